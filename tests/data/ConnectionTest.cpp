/*
 * Opens real connections through ConnectToDataBase and checks what comes of them, on SQLite files
 * and on a PostgreSQL server. The fixture first makes a main database with one firm and a year
 * with an empty table. A test then takes a record from server.on, connects the module's ADOConn
 * with it and reads single values back through ask. Failures are judged by the scripted dialogs,
 * DBErrorFlag and the error log.
 */
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include "DataTestSupport.h"

namespace {

const QString Year = QStringLiteral("TGM1403");
// SetUp makes Year but not this one, which serves as a well-formed name with no database behind
// it.
const QString OtherYear = QStringLiteral("TGM1404");

class EngineFixture : public ::testing::Test
{
protected:
    explicit EngineFixture(DbEngine engine) : server(engine) {}
    void SetUp() override
    {
        ResetSharedGlobals();
        // An ASSERT inside start returns from start alone. The wrapper ends SetUp as well, so
        // nothing below runs without a server.
        ASSERT_NO_FATAL_FAILURE(server.start());
        CurrentConnInfo = server.on(Year);
        // On PostgreSQL this first call makes the server's database again as a copy of a template.
        // The call for Year then finds it touched and adds its schema by running the statements.
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(
            MainDataBaseName, {QStringLiteral("CREATE TABLE Firm2 (Firm_Code INTEGER PRIMARY KEY, Firm_Name VARCHAR(50))"),
                               QStringLiteral("INSERT INTO Firm2 VALUES (100, 'TGM')")}));
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(
            Year, {QStringLiteral("CREATE TABLE Units (Unit_Code INTEGER PRIMARY KEY, Unit_Name VARCHAR(50))")}));
    }

    // Gives the first column of the first row. A failed statement and a result without rows both
    // come back as text beginning "failed: ", so that a failing comparison prints the reason.
    QVariant ask(QSqlDatabase db, const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("failed: ") + q.lastError().text();
        return q.value(0);
    }

    // Declared first and so destroyed last: the module is gone before the server closes the
    // connections, drops its database and removes its files.
    TestServer server;
    ScriptedDialogs dialogs;
    TDataModule module;
};

// EngineFixture is a plain Test so that the single-engine suites can share it; the parameter comes
// in through the second base. It is already set when the constructor runs, so GetParam may be
// called there.
class Connection : public EngineFixture, public ::testing::WithParamInterface<DbEngine>
{
protected:
    Connection() : EngineFixture(GetParam()) {}
};

class SQLiteConnection : public EngineFixture
{
protected:
    SQLiteConnection() : EngineFixture(DbEngine::SQLite) {}
};

class PostgreSQLConnection : public EngineFixture
{
protected:
    PostgreSQLConnection() : EngineFixture(DbEngine::PostgreSQL) {}
};

} // namespace

TEST_P(Connection, OpensTheMainDatabaseAndAYearAndReachesTheMainOneByItsName)
{
    ASSERT_TRUE(TMethods::ConnectToDataBase(server.on(MainDataBaseName), module.ADOConn));
    EXPECT_EQ(ask(module.ADOConn, QStringLiteral("SELECT Firm_Name FROM Firm2")).toString(), QStringLiteral("TGM"));

    ASSERT_TRUE(TMethods::ConnectToDataBase(server.on(Year), module.ADOConn));
    EXPECT_EQ(ask(module.ADOConn, QStringLiteral("SELECT COUNT(*) FROM Units")).toInt(), 0);
    ASSERT_TRUE(AttachDataBase(module.ADOConn, MainDataBaseName));
    ASSERT_TRUE(AttachDataBase(module.ADOConn, MainDataBaseName)); // a second time is harmless
    // One statement serves both engines: master is an attached file on SQLite and a schema of the
    // same server database on PostgreSQL.
    EXPECT_EQ(ask(module.ADOConn, QStringLiteral("SELECT Firm_Name FROM master.Firm2")).toString(), QStringLiteral("TGM"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(DBErrorFlag);
}

TEST_P(Connection, SetsUpEachEngine)
{
    ASSERT_TRUE(TMethods::ConnectToDataBase(server.on(Year), module.ADOConn));
    EXPECT_EQ(EngineOf(module.ADOConn), GetParam());
    // SQLite leaves foreign keys off unless a connection asks for them. It reads a negative
    // cache_size as KiB instead of pages, hence the minus sign before the constant.
    if (GetParam() == DbEngine::SQLite) {
        EXPECT_EQ(ask(module.ADOConn, QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        EXPECT_EQ(ask(module.ADOConn, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        EXPECT_GT(ask(module.ADOConn, QStringLiteral("PRAGMA busy_timeout")).toInt(), 0);
        // A page cache and a memory map sized for a busy year, not SQLite's 2 MiB.
        EXPECT_EQ(ask(module.ADOConn, QStringLiteral("PRAGMA cache_size")).toLongLong(), -SqliteCacheKiB);
        EXPECT_EQ(ask(module.ADOConn, QStringLiteral("PRAGMA mmap_size")).toLongLong(), SqliteMapBytes);
    } else {
        EXPECT_EQ(ask(module.ADOConn, QStringLiteral("SELECT current_schema()")).toString(), QStringLiteral("tgm1403"));
        // The PostgreSQL record does carry a password, so an empty one here shows that it is not
        // kept on the connection.
        EXPECT_TRUE(module.ADOConn.password().isEmpty());
    }
}

TEST_P(Connection, AMissingDatabaseIsReportedAndNotCreated)
{
    // The names ending in a line break matter because a pattern closed with $ also matches just
    // before a final newline.
    for (const QString &name : {OtherYear, QStringLiteral("../TGM1403"), QStringLiteral("TGM1403; DROP"), QStringLiteral("TGM1403\n"),
                                QStringLiteral("TGM1403\n;")}) {
        dialogs.clear();
        // Starts as the opposite of the expected answer, so that the call itself must set it. The
        // return value only says that the question could be answered.
        bool exists = true;
        EXPECT_TRUE(TMethods::CheckDataBaseExists(server.on(name), exists));
        EXPECT_FALSE(exists) << name.toStdString();
        EXPECT_FALSE(TMethods::ConnectToDataBase(server.on(name), module.ADOConn));
        EXPECT_EQ(dialogs.texts(), QStringList{DataBaseMissingText}) << name.toStdString();
        EXPECT_EQ(dialogs.messages().first().kind, mtError);
    }
    bool exists = false;
    EXPECT_TRUE(TMethods::CheckDataBaseExists(server.on(Year), exists));
    EXPECT_TRUE(exists);
    // SQLite by default creates a missing file when it opens it, so the attempts above could have
    // left one behind.
    if (GetParam() == DbEngine::SQLite)
        EXPECT_FALSE(QFileInfo::exists(DataBaseFilePath(OtherYear)));
}

TEST_P(Connection, AFailedConnectionShowsTheServersTextSetsTheFlagAndLogs)
{
    TConnectionInfo broken = server.on(Year);
    if (GetParam() == DbEngine::SQLite) {
        // The file still exists, so the failure is not the missing-database one: 4096 bytes of x
        // have no SQLite header. The bytes are flushed when garbage closes at the end of this
        // block, before the connection is tried.
        QFile garbage(DataBaseFilePath(Year));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
        garbage.write(QByteArray(4096, 'x'));
    } else {
        broken.DataSource = QStringLiteral("127.0.0.1:1"); // nothing listens there
    }
    EXPECT_FALSE(TMethods::ConnectToDataBase(broken, module.ADOConn));
    EXPECT_TRUE(DBErrorFlag);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    const QString shown = dialogs.messages().last().text;
    EXPECT_TRUE(shown.startsWith(ConnectErrorText + QLatin1Char('\n'))) << shown.toStdString();
    // The 1 is the line break after the heading; what goes beyond it is the engine's own text.
    EXPECT_GT(shown.size(), ConnectErrorText.size() + 1);
    EXPECT_EQ(dialogs.messages().last().kind, mtError);
    // PostgreSQL first fails to ask whether the database exists, then to connect.
    EXPECT_EQ(ErrorLogEntries(), GetParam() == DbEngine::SQLite ? 1 : 2);
    for (const QString &text : dialogs.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("never-sent-secret")));

    ASSERT_TRUE(TMethods::ConnectToDataBase(server.on(MainDataBaseName), module.ADOConn));
    EXPECT_FALSE(DBErrorFlag); // cleared by the next attempt
}

TEST_F(SQLiteConnection, ADatabaseFileMadeHereIsReadableByItsOwnerOnly)
{
    // The main database as the first start makes it, and the journal a connection keeps beside it.
    const QString main = DataBaseFilePath(MainDataBaseName);
    ASSERT_TRUE(TMethods::ConnectToDataBase(server.on(MainDataBaseName), module.ADOConn));
    ASSERT_EQ(ask(module.ADOConn, QStringLiteral("SELECT COUNT(*) FROM Firm2")).toInt(), 1);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // ReadUser and WriteUser tell what the user running the test may do, so they are masked out.
    // Mode 0600 then leaves just the two owner flags, and a group or other bit would break the
    // equality.
    EXPECT_EQ(QFileInfo(main).permissions() & ~QFileDevice::ReadUser & ~QFileDevice::WriteUser, ownerOnly);
    // SQLite removes this file when the last connection closes, so ADOConn has to be open still.
    ASSERT_TRUE(QFileInfo::exists(main + QStringLiteral("-wal")));
    EXPECT_EQ(QFileInfo(main + QStringLiteral("-wal")).permissions() & ~QFileDevice::ReadUser & ~QFileDevice::WriteUser, ownerOnly);
}

TEST_F(PostgreSQLConnection, WindowsAuthenticationUsesTheLocalSocketAsTheSystemUser)
{
    // The test server listens on a socket in /tmp; libpq finds it through its own variables.
    const QString user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    {
        // The inner block ends the query and the handle before removeDatabase, which needs the
        // connection to be out of use.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("role-admin"));
        admin.setHostName(qEnvironmentVariable("TARNOLIS_PG_HOST"));
        admin.setPort(qEnvironmentVariable("TARNOLIS_PG_PORT").toInt());
        admin.setUserName(qEnvironmentVariable("TARNOLIS_PG_USER"));
        admin.setDatabaseName(server.pgDataBase());
        ASSERT_TRUE(admin.open());
        QSqlQuery q(admin);
        q.exec(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = '%1'").arg(user));
        // Roles belong to the whole server and not to this test's database, so an earlier run may
        // have left this one.
        if (!q.next())
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE ROLE \"%1\" LOGIN SUPERUSER").arg(user)));
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("role-admin"));
    qputenv("PGHOST", "/tmp");
    qputenv("PGPORT", qgetenv("TARNOLIS_PG_PORT"));
    TConnectionInfo windows = server.on(Year);
    windows.WindowsSecurity = true;
    // Port 1 and the user nobody-else would both fail if they were used, so connecting at all
    // shows that the record's server and login are passed over.
    windows.DataSource = QStringLiteral("127.0.0.1:1");
    windows.UserName = QStringLiteral("nobody-else");
    // Kept and asserted only after the variables are unset, since a failing ASSERT returns at once
    // and would leave them to later tests.
    const bool connected = TMethods::ConnectToDataBase(windows, module.ADOConn);
    qunsetenv("PGHOST");
    qunsetenv("PGPORT");
    ASSERT_TRUE(connected) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ask(module.ADOConn, QStringLiteral("SELECT current_user")).toString(), user);
    EXPECT_EQ(ask(module.ADOConn, QStringLiteral("SELECT current_schema()")).toString(), QStringLiteral("tgm1403"));
}

// EngineName ends each test's name with its engine, as in
// Engines/Connection.SetsUpEachEngine/SQLite.
INSTANTIATE_TEST_SUITE_P(Engines, Connection, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
