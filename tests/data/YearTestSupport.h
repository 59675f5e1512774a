#pragma once

// A fiscal-year database made from the template on either engine, bound as the program's
// connection, with a few helpers to write and read its rows.

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "DataTestSupport.h"
#include "data/storage/TemplateUnit.h"
#include "support/YearBuilder.h"

inline const QString TestYear = QStringLiteral("TNB1403");

class YearDataBase : public ::testing::TestWithParam<DbEngine>
{
protected:
    YearDataBase() : server(GetParam()) {}

    void SetUp() override
    {
        ResetSharedGlobals();
        ASSERT_NO_FATAL_FAILURE(server.start());
        ASSERT_NO_FATAL_FAILURE(year.make());
        CurrentConnInfo = server.on(TestYear);
        ASSERT_TRUE(TMethods::ConnectToDataBase(server.on(TestYear), module.ADOConn));
        ASSERT_TRUE(AttachDataBase(module.ADOConn, MainDataBaseName));
        year.writeThrough(module.ADOConn);
    }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(module.ADOConn);
        ASSERT_TRUE(RunStatement(q, SqlCondition(sql, values))) << sql.toStdString() << ": "
                                                                  << q.lastError().text().toStdString();
    }

    // Drops a table to make its queries fail; PostgreSQL keeps a table that views read, so the
    // views that read it go with it there.
    void dropTable(const QString &table)
    {
        exec(QStringLiteral("DROP TABLE %1%2").arg(table, GetParam() == DbEngine::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
    }

    // Every row of a query, each as its columns joined by "|".
    QStringList rows(const QString &sql) { return QueryRows(module.ADOConn, sql); }

    QVariant value(const QString &sql)
    {
        QSqlQuery q(module.ADOConn);
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("failed: ") + q.lastError().text();
        return q.value(0);
    }

    TestServer server;
    ScriptedDialogs dialogs;
    TDataModule module;
    YearBuilder year{server, TestYear};
};
