#pragma once

// A fiscal-year database made from the template on either engine, with the data module's
// tables bound to it as the program binds them.

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "DataTestSupport.h"
#include "data/storage/TemplateUnit.h"
#include "support/YearBuilder.h"

class DmFrameYear : public ::testing::TestWithParam<DbEngine>
{
protected:
    static inline const QString Year = QStringLiteral("TDM1403");

    DmFrameYear() : server(GetParam()) {}

    void SetUp() override
    {
        ResetSharedGlobals();
        SystemSettingsRecord = TSystemSettings();
        ASSERT_NO_FATAL_FAILURE(server.start());
        ASSERT_NO_FATAL_FAILURE(year.make());
        CurrentConnInfo = server.on(Year);
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
        year.writeThrough(module.ADOConn);
        // The windows of the year attach to every table, which opens it now and at each rebinding.
        for (const TTableDeclaration &d : TableRegistry()) {
            QObject::connect(&(module.*d.Source), &DataSource::dataReset, &windows, [] {});
            if (module.IsBound(module.*d.Table))
                ASSERT_TRUE((module.*d.Table).isActive()) << d.TableName.toStdString();
        }
    }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(module.ADOConn);
        ASSERT_TRUE(RunStatement(q, SqlCondition(sql, values)))
            << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    qint64 count(const QString &table)
    {
        QSqlQuery q(module.ADOConn);
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !q.next())
            return -1;
        return q.value(0).toLongLong();
    }

    TestServer server;
    ScriptedDialogs dialogs;
    RecordedEndProgram ended;
    TDataModule module;
    QObject windows; // stands in for the windows' controls
    YearBuilder year{server, Year};
};
