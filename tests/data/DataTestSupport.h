#pragma once

// A database server for the data-layer tests on either engine: SQLite files in a temporary
// data root, or a PostgreSQL database of its own on the test server (one per test, so tests
// may run side by side), with a connection record that reaches it.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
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
#include "support/TestProgramSetup.h"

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
        static int serial = 0;
        m_pgDataBase = QStringLiteral("tarnolis_conn_%1_%2_%3").arg(runTag()).arg(getpid()).arg(++serial);
        m_adminName = QStringLiteral("admin-") + m_pgDataBase;
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_adminName);
            admin.setHostName(host);
            admin.setPort(port.toInt());
            admin.setUserName(qEnvironmentVariable("TARNOLIS_PG_USER"));
            admin.setDatabaseName(qEnvironmentVariable("TARNOLIS_PG_DATABASE"));
            ASSERT_TRUE(admin.open()) << admin.lastError().text().toStdString();
            ASSERT_NO_FATAL_FAILURE(remakeServerDataBase(m_pgDataBase));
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
    // A test program runs the same statements once (a year's template is thousands of them, which
    // cost a case more than its own work): on SQLite a new file is a copy of the first one they
    // made; on PostgreSQL see createDataBases.
    void createDataBase(const QString &name, const QStringList &ddl)
    {
        if (m_engine == DbEngine::PostgreSQL) {
            if (ddl.isEmpty() || !untouched())
                ASSERT_NO_FATAL_FAILURE(runDdl(m_pgDataBase, name, ddl));
            else
                ASSERT_NO_FATAL_FAILURE(copyPgTemplate({{name, ddl}}));
            return;
        }
        const QString path = TMethods::GetConnectionString(info, name).FilePath;
        if (ddl.isEmpty() || QFileInfo::exists(path)) {
            ASSERT_NO_FATAL_FAILURE(runDdl(m_pgDataBase, name, ddl));
            return;
        }
        PreparedCopies &copies = preparedCopies();
        const QString copy = copies.sqliteFiles.filePath(QString::fromLatin1(ddlKey({{QString(), ddl}}).toHex()));
        if (!QFileInfo::exists(copy)) {
            ASSERT_NO_FATAL_FAILURE(runDdl(m_pgDataBase, name, ddl));
            // Kept only when the file holds the whole database (its write-ahead log folded back in).
            const QString half = copy + QStringLiteral(".part");
            if (!QFileInfo::exists(path + QStringLiteral("-wal")) && QFile::copy(path, half))
                QFile::rename(half, copy);
            return;
        }
        ASSERT_TRUE(QFile::copy(copy, path)) << path.toStdString();
    }

    // Makes several databases, as createDataBase would each. On PostgreSQL, while nothing has
    // been made in the server's database nor connected to it, a test program runs the same
    // statements once, into a template database of its own, and the server's database is made
    // again as a copy of that.
    void createDataBases(const QList<std::pair<QString, QStringList>> &databases)
    {
        if (m_engine == DbEngine::PostgreSQL && untouched()) {
            ASSERT_NO_FATAL_FAILURE(copyPgTemplate(databases));
            return;
        }
        for (const auto &[name, ddl] : databases)
            ASSERT_NO_FATAL_FAILURE(createDataBase(name, ddl));
    }

    TConnectionInfo info;

private:
    // What the servers of a test program share: the SQLite files by the key of the statements
    // that made them, and the PostgreSQL template databases by the key of their schemas'.
    struct PreparedCopies {
        QTemporaryDir sqliteFiles{QDir::tempPath() + QStringLiteral("/tarnolis-test-copies-XXXXXX")};
        QHash<QByteArray, QString> pgTemplates;
        QSet<QByteArray> pgUnfinished;
    };
    static PreparedCopies &preparedCopies()
    {
        static PreparedCopies copies;
        return copies;
    }
    static QByteArray ddlKey(const QList<std::pair<QString, QStringList>> &databases)
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const auto &[name, ddl] : databases) {
            hash.addData(name.toUtf8());
            for (const QString &sql : ddl) {
                hash.addData(QByteArrayView("\0", 1));
                hash.addData(sql.toUtf8());
            }
            hash.addData(QByteArrayView("\1", 1));
        }
        return hash.result();
    }

    // This run's own database name, so runs against other databases never share a name.
    static QString runTag()
    {
        QString owner = qEnvironmentVariable("TARNOLIS_PG_DATABASE").toLower();
        owner.remove(QRegularExpression(QStringLiteral("[^a-z0-9_]")));
        return owner.left(24);
    }

    // Drops a server database (a run killed before its clean-up leaves its database behind under
    // a pid that comes round again) and creates it, empty or as a copy of a template database.
    void remakeServerDataBase(const QString &name, const QString &from = QString())
    {
        QSqlQuery q(QSqlDatabase::database(m_adminName));
        ASSERT_TRUE(q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)))
            << q.lastError().text().toStdString();
        const QString create = QStringLiteral("CREATE DATABASE ") + name
                               + (from.isEmpty() ? QString() : QStringLiteral(" TEMPLATE ") + from);
        ASSERT_TRUE(q.exec(create)) << create.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // Nothing made in the server's database yet, and no connection to it: it may be made again.
    bool untouched()
    {
        if (m_pgTouched)
            return false;
        QSqlQuery q(QSqlDatabase::database(m_adminName));
        return RunStatement(q, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?"),
                                            {m_pgDataBase}))
               && q.next() && q.value(0).toInt() == 0;
    }

    // The server's database made again as a copy of the template database of these databases,
    // which is made first when this program has none.
    void copyPgTemplate(const QList<std::pair<QString, QStringList>> &databases)
    {
        m_pgTouched = true;
        PreparedCopies &copies = preparedCopies();
        const QByteArray key = ddlKey(databases);
        if (!copies.pgTemplates.contains(key)) {
            const QString made = QStringLiteral("tarnolis_tpl_%1_%2_%3").arg(runTag()).arg(getpid()).arg(copies.pgTemplates.size() + 1);
            if (copies.pgTemplates.isEmpty())
                AtTestProgramEnd().push_back([] { dropPgTemplates(); });
            // Listed before it is filled, so that one failing midway is dropped at the end too.
            copies.pgTemplates.insert(key, made);
            copies.pgUnfinished.insert(key);
            ASSERT_NO_FATAL_FAILURE(remakeServerDataBase(made));
            for (const auto &[name, ddl] : databases)
                ASSERT_NO_FATAL_FAILURE(runDdl(made, name, ddl));
            copies.pgUnfinished.remove(key);
        }
        ASSERT_FALSE(copies.pgUnfinished.contains(key)) << "the template database failed earlier";
        ASSERT_NO_FATAL_FAILURE(remakeServerDataBase(m_pgDataBase, copies.pgTemplates.value(key)));
    }

    static void dropPgTemplates()
    {
        const QString connection = QStringLiteral("drop-test-templates");
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
            admin.setHostName(qEnvironmentVariable("TARNOLIS_PG_HOST"));
            admin.setPort(qEnvironmentVariableIntValue("TARNOLIS_PG_PORT"));
            admin.setUserName(qEnvironmentVariable("TARNOLIS_PG_USER"));
            admin.setDatabaseName(qEnvironmentVariable("TARNOLIS_PG_DATABASE"));
            if (admin.open())
                for (const QString &name : std::as_const(preparedCopies().pgTemplates))
                    QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
            admin.close();
        }
        QSqlDatabase::removeDatabase(connection);
        preparedCopies().pgTemplates.clear();
    }

    // Runs ddl in a database: an SQLite file, or a schema of the server database serverDataBase.
    void runDdl(const QString &serverDataBase, const QString &name, const QStringList &ddl)
    {
        if (serverDataBase == m_pgDataBase)
            m_pgTouched = true;
        const QString connection = QStringLiteral("setup-%1-%2").arg(name).arg(m_setupNames.size());
        m_setupNames << connection;
        QSqlDatabase db = QSqlDatabase::addDatabase(
            m_engine == DbEngine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), connection);
        TConnectionInfo on = info;
        if (m_engine == DbEngine::PostgreSQL) {
            QSqlDatabase admin = QSqlDatabase::database(m_adminName);
            QSqlDatabase server = QSqlDatabase::cloneDatabase(admin, connection + QStringLiteral("-server"));
            m_setupNames << server.connectionName();
            server.setDatabaseName(serverDataBase);
            ASSERT_TRUE(server.open());
            QSqlQuery q(server);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE SCHEMA ") + name.toLower())) << q.lastError().text().toStdString();
            server.close();
            on.InstanceName = serverDataBase;
        }
        QSqlError error;
        ASSERT_TRUE(OpenDatabase(db, TMethods::GetConnectionString(on, name), &error, true))
            << error.text().toStdString();
        QSqlQuery q(db);
        for (const QString &sql : ddl)
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        q = QSqlQuery();
        db.close();
    }

    DbEngine m_engine;
    QTemporaryDir m_root;
    QString m_pgDataBase;
    bool m_pgTouched = false;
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
