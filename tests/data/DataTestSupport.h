#pragma once

// A database server for the data-layer tests on either engine: SQLite files in a temporary
// data root, or a PostgreSQL database of its own on the test server (one per test, so tests
// may run side by side), with a connection record that reaches it.

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include "common/DataTypesUnit.h"
#include "common/DataWindowUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "data/DataModule.h"
#include "data/DmUnit.h"
#include "data/MethodsUnit.h"
#include "data/storage/TemplateUnit.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedWindows.h"

// Stands in for the end of the program and records the exit codes asked for.
class RecordedEndProgram
{
public:
    RecordedEndProgram()
    {
        m_windows.endProgram = [this](int code) { codes.append(code); };
    }
    QList<int> codes;

private:
    ScriptedWindows m_windows;
};

inline std::string EngineName(const ::testing::TestParamInfo<DbEngine> &info)
{
    return info.param == DbEngine::SQLite ? "SQLite" : "PostgreSQL";
}

// Suites that read or write SQL, numbers, procedures, migrations or backups run on both engines;
// suites of rule verdicts alone run on SQLite only.
#define INSTANTIATE_ON_BOTH_ENGINES(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName)
#define INSTANTIATE_ON_SQLITE(Suite)                                                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(DbEngine::SQLite), EngineName)

class TestServer
{
public:
    explicit TestServer(DbEngine engine) : m_engine(engine) {}
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    // Fails the test (never skips it) when the PostgreSQL test server cannot be reached.
    void start()
    {
        ASSERT_TRUE(m_root.isValid());
        SetDataRoot(m_root.path());
        info = TConnectionInfo();
        if (m_engine == DbEngine::SQLite) {
            info.LocalDBConnection = true;
            return;
        }
        const QString host = qEnvironmentVariable("TARNOLIS_PG_HOST");
        const QString port = qEnvironmentVariable("TARNOLIS_PG_PORT");
        ASSERT_FALSE(host.isEmpty() || port.isEmpty())
            << "TARNOLIS_PG_HOST/PORT are not set: source tools/pg-test-server.sh";
        // Named after this run's own database too, so runs against other databases never share a name.
        static int serial = 0;
        QString owner = qEnvironmentVariable("TARNOLIS_PG_DATABASE").toLower();
        owner.remove(QRegularExpression(QStringLiteral("[^a-z0-9_]")));
        m_pgDataBase = QStringLiteral("tarnolis_conn_%1_%2_%3").arg(owner.left(24)).arg(getpid()).arg(++serial);
        m_adminName = QStringLiteral("admin-") + m_pgDataBase;
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_adminName);
            admin.setHostName(host);
            admin.setPort(port.toInt());
            admin.setUserName(qEnvironmentVariable("TARNOLIS_PG_USER"));
            admin.setDatabaseName(qEnvironmentVariable("TARNOLIS_PG_DATABASE"));
            ASSERT_TRUE(admin.open()) << admin.lastError().text().toStdString();
            QSqlQuery q(admin);
            // A run killed before its clean-up leaves its database behind under a pid that comes round again.
            ASSERT_TRUE(q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDataBase)))
                << q.lastError().text().toStdString();
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE DATABASE ") + m_pgDataBase)) << q.lastError().text().toStdString();
        }
        info.DataSource = host + QLatin1Char(':') + port;
        info.UserName = qEnvironmentVariable("TARNOLIS_PG_USER");
        info.InstanceName = m_pgDataBase;
        info.PassWord = QStringLiteral("never-sent-secret");
    }

    ~TestServer()
    {
        TMethods::CloseDataBaseConnections();
        for (const QString &name : std::as_const(m_setupNames))
            QSqlDatabase::removeDatabase(name);
        if (!m_adminName.isEmpty()) {
            {
                QSqlDatabase admin = QSqlDatabase::database(m_adminName);
                QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDataBase));
                admin.close();
            }
            QSqlDatabase::removeDatabase(m_adminName);
        }
        SetDataRoot(QString());
    }

    DbEngine engine() const { return m_engine; }
    const QString &pgDataBase() const { return m_pgDataBase; }

    // The connection record for a database of this server.
    TConnectionInfo on(const QString &dataBaseName) const
    {
        TConnectionInfo copy = info;
        copy.DataBaseName = dataBaseName;
        return copy;
    }

    // Makes a database (an SQLite file or a PostgreSQL schema) holding the tables of ddl.
    void createDataBase(const QString &name, const QStringList &ddl)
    {
        const QString connection = QStringLiteral("setup-%1-%2").arg(name).arg(m_setupNames.size());
        m_setupNames << connection;
        QSqlDatabase db = QSqlDatabase::addDatabase(
            m_engine == DbEngine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), connection);
        if (m_engine == DbEngine::PostgreSQL) {
            QSqlDatabase admin = QSqlDatabase::database(m_adminName);
            QSqlDatabase server = QSqlDatabase::cloneDatabase(admin, connection + QStringLiteral("-server"));
            m_setupNames << server.connectionName();
            server.setDatabaseName(m_pgDataBase);
            ASSERT_TRUE(server.open());
            QSqlQuery q(server);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE SCHEMA ") + name.toLower())) << q.lastError().text().toStdString();
            server.close();
        }
        QSqlError error;
        ASSERT_TRUE(OpenDatabase(db, TMethods::GetConnectionString(info, name), &error, true))
            << error.text().toStdString();
        QSqlQuery q(db);
        for (const QString &sql : ddl)
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        db.close();
    }

    TConnectionInfo info;

private:
    DbEngine m_engine;
    QTemporaryDir m_root;
    QString m_pgDataBase;
    QString m_adminName;
    QStringList m_setupNames;
};

// Entries in today's error log of the current database.
inline int ErrorLogEntries()
{
    QFile file(ErrorLogFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n")).count(QStringLiteral("**************"));
}

// The schema version, and the columns of each bound table: its key, sort order and the fields that
// link it to its master and details.
inline QStringList BindingTablesDdl(const QList<TTableBinding> &bindings, const QString &skipTable = QString())
{
    // The schema version the program reads, so that the binding takes the database for its own.
    QStringList ddl{QStringLiteral("CREATE TABLE SchemaInfo (Kind TEXT NOT NULL PRIMARY KEY, Version INTEGER NOT NULL)"),
                    QStringLiteral("INSERT INTO SchemaInfo (Kind, Version) VALUES ('main', %1), ('year', %2)")
                        .arg(MainSchemaVersion)
                        .arg(YearSchemaVersion)};
    for (const TTableBinding &b : bindings) {
        if (b.TableName == skipTable)
            continue;
        QStringList fields = b.KeyFields;
        for (const QString &f : b.OrderBy + QStringList{b.MasterField})
            if (!f.isEmpty() && !fields.contains(f))
                fields << f;
        for (const TTableBinding &detail : bindings)
            if (detail.MasterSource && detail.MasterSource->dataSet() == b.Table && !fields.contains(detail.MasterField))
                fields << detail.MasterField;
        QString sql = QStringLiteral("CREATE TABLE %1 (Id INTEGER").arg(b.TableName);
        for (const QString &f : fields)
            sql += QStringLiteral(", %1 INTEGER").arg(f);
        ddl << sql + QStringLiteral(", PRIMARY KEY (%1))").arg(b.KeyFields.join(QStringLiteral(", ")));
    }
    return ddl;
}

// Every row of a query on db, each as its columns joined by "|" (NULL for a null).
inline QStringList QueryRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QStringList out;
    QSqlQuery q(db);
    if (!RunStatement(q, SqlCondition(sql, values)))
        return {QStringLiteral("failed: ") + q.lastError().text()};
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            cols << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

// The navigator's buttons, as a data window presses them.
inline bool PressInsert(DataSet &table)
{
    PushNavAction(NavigatorActionStack, nbInsert);
    return table.append();
}
inline bool PressPost(DataSet &table)
{
    PushNavAction(NavigatorActionStack, nbPost);
    return table.post();
}

// What the user was told: the dialogs shown, then the refusal the window shows.
inline QStringList Said(const ScriptedDialogs &dialogs, const DataSet &table)
{
    QStringList texts = dialogs.texts();
    if (!table.lastRefusal().isSilent())
        texts << table.lastRefusal().message;
    return texts;
}
