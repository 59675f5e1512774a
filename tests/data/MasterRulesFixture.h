#pragma once

// A year database with the data module bound to it and the rules of its master data
// installed, as the data windows see it: the navigator's buttons, the values a user types,
// and what the user was told.

#include "DmFrameFixture.h"
#include "common/DataWindowUnit.h"

class MasterRulesYear : public DmFrameYear
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DmFrameYear::SetUp());
        BusinessKind = TradingBusiness;
        module.LoadInitialValues(module.Tbl_Settings);
    }
    void TearDown() override { BusinessKind = TradingBusiness; }

    void set(DataSet &table, const QString &field, const QVariant &value)
    {
        ASSERT_TRUE(table.fieldByName(field).setValue(value)) << field.toStdString();
    }
    // The navigator's buttons, as a data window presses them.
    bool pressInsert(DataSet &table)
    {
        PushNavAction(NavigatorActionStack, nbInsert);
        return table.append();
    }
    bool pressPost(DataSet &table)
    {
        PushNavAction(NavigatorActionStack, nbPost);
        return table.post();
    }
    // A new row with the given values, saved with the navigator's Post button.
    bool postNew(DataSet &table, const QList<std::pair<QString, QVariant>> &values)
    {
        EXPECT_TRUE(pressInsert(table));
        for (const auto &[field, value] : values)
            set(table, field, value);
        return pressPost(table);
    }
    // What the user was told: the dialogs shown, then the refusal the window shows.
    QStringList said(const DataSet &table) const
    {
        QStringList texts = dialogs.texts();
        if (!table.lastRefusal().isSilent())
            texts << table.lastRefusal().message;
        return texts;
    }
    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(module.ADOConn);
        if (!RunStatement(q, SqlCondition(sql, values)) || !q.next())
            return QVariant(QStringLiteral("<no row>"));
        return q.value(0);
    }
};
