/*
 * Checks how a connection record and a database name turn into a connection target. Record fills
 * the input, GetConnectionString picks the engine and gives either a file path or a host, port,
 * user and schema, and the expectations read those fields back. The local database, the system
 * user's login and the SQL login are covered in turn, and the last test feeds names that must give
 * no target on either engine.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include "common/SettingsFileUnit.h"
#include "data/MethodsConnection.h"

namespace {

// The instance, user and password are filled in whatever the flags, so that a test can tell which
// of them the chosen mode passes over.
TConnectionInfo Record(bool localDB, bool windows, const QString &dataSource = QString())
{
    TConnectionInfo info;
    info.LocalDBConnection = localDB;
    info.WindowsSecurity = windows;
    info.DataSource = dataSource;
    info.InstanceName = QStringLiteral("tarnolis");
    info.UserName = QStringLiteral("clerk");
    info.PassWord = QStringLiteral("s3cret-pass");
    return info;
}

struct ServerCase {
    const char *dataSource;
    const char *host;
    int port;
};

class SqlLoginTarget : public ::testing::TestWithParam<ServerCase> {};

} // namespace

TEST(ConnectionString, LocalDbWinsOverWindowsAuthenticationAndNamesAFileUnderTheDataRoot)
{
    QTemporaryDir root;
    SetDataRoot(root.path());
    const TConnectionString target = TMethods::GetConnectionString(Record(true, true), QStringLiteral("TGM1403"));
    EXPECT_EQ(target.Engine, DbEngine::SQLite);
    EXPECT_TRUE(target.IsValid());
    // The name is put in lower case before .db is added: TGM1403 becomes tgm1403.db.
    EXPECT_EQ(target.FilePath, QDir(root.path()).filePath(QStringLiteral("tgm1403.db")));
    EXPECT_EQ(TMethods::GetConnectionString(Record(true, false), MainDataBaseName).FilePath,
              QDir(root.path()).filePath(QStringLiteral("master.db")));
    // The data root outlives the test, while the directory goes with root at the end of this
    // scope.
    SetDataRoot(QString());
}

TEST(ConnectionString, WindowsAuthenticationIsTheLocalSocketAsTheSystemUser)
{
    const TConnectionString target =
        TMethods::GetConnectionString(Record(false, true, QStringLiteral("far-host:6000")), QStringLiteral("TGM1403"));
    EXPECT_EQ(target.Engine, DbEngine::PostgreSQL);
    // Neither far-host nor 6000 from the record may show up here. An empty host and port -1 leave
    // both to libpq's defaults.
    EXPECT_TRUE(target.HostName.isEmpty());
    EXPECT_EQ(target.Port, -1);
    EXPECT_EQ(target.UserName, QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    // On PostgreSQL the instance name is the server's database, and the program's database is a
    // schema inside it.
    EXPECT_EQ(target.ServerDataBase, QStringLiteral("tarnolis"));
    EXPECT_EQ(target.Schema, QStringLiteral("tgm1403"));
}

TEST_P(SqlLoginTarget, TakesHostAndPortFromTheServerName)
{
    const TConnectionString target = TMethods::GetConnectionString(
        Record(false, false, QString::fromUtf8(GetParam().dataSource)), MainDataBaseName);
    EXPECT_EQ(target.Engine, DbEngine::PostgreSQL);
    EXPECT_EQ(target.HostName, QString::fromUtf8(GetParam().host));
    EXPECT_EQ(target.Port, GetParam().port);
    EXPECT_EQ(target.UserName, QStringLiteral("clerk"));
    EXPECT_EQ(target.Schema, MainDataBaseName);
    EXPECT_FALSE(target.Text().contains(QStringLiteral("s3cret-pass")));
}

// Port -1 means that none was given. A colon or a comma splits off a port and blanks around the
// name are dropped, but a suffix that is not a number stays: "db.example:port" is all host.
INSTANTIATE_TEST_SUITE_P(Servers, SqlLoginTarget,
                         ::testing::Values(ServerCase{"db.example", "db.example", -1},
                                           ServerCase{"db.example:5433", "db.example", 5433},
                                           ServerCase{"10.0.0.5,1433", "10.0.0.5", 1433},
                                           ServerCase{" db.example ", "db.example", -1},
                                           ServerCase{"db.example:port", "db.example:port", -1}));

TEST(ConnectionString, RefusesNamesThatAreNotDatabaseNames)
{
    // "main" and "temp" are SQLite's own schema names. The last name has eleven letters before its
    // digits, one more than the ten accepted below.
    for (const char *name : {"", "../etc1405", "TGM1403; DROP", "Tar14", "main", "temp", "TGM1403.db", "ABCDEFGHIJK1403"}) {
        for (bool localDB : {true, false}) {
            const TConnectionString target = TMethods::GetConnectionString(Record(localDB, false), QString::fromUtf8(name));
            EXPECT_FALSE(target.IsValid()) << name;
            EXPECT_TRUE(target.FilePath.isEmpty() && target.Schema.isEmpty()) << name;
        }
    }
    EXPECT_TRUE(IsAcceptedDataBaseName(QStringLiteral("master")));
    EXPECT_TRUE(IsAcceptedDataBaseName(QStringLiteral("ABCDEFGHIJ1403")));
}
