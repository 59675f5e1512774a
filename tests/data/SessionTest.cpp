/*
 * Runs the TMethods query helpers against a SQLite test server and checks which session they
 * follow. A TDataModule makes its own session current, countNotes then counts through that
 * session's connection, and SetCurrent redirects later counts. Shared records such as
 * CurrentConnInfo and AccessRights are checked to be the session's own storage. They outlive a
 * single test, so SetUp resets them before it creates the databases.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/storage/Session.h"

namespace {

const QString Year = QStringLiteral("TSS1403");

class Session : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        SQLErrorFlag = false;
        ASSERT_NO_FATAL_FAILURE(server.start());
        // Year holds three notes and TSS1404 has an empty table of the same name, so the count
        // alone, 3 or 0, tells which database answered.
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(
            Year, {QStringLiteral("CREATE TABLE Notes (Id INTEGER PRIMARY KEY)"),
                   QStringLiteral("INSERT INTO Notes (Id) VALUES (1), (2), (3)")}));
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(
            QStringLiteral("TSS1404"), {QStringLiteral("CREATE TABLE Notes (Id INTEGER PRIMARY KEY)")}));
    }

    // Passes no connection: the runner takes the current session's. The shared list is cleared
    // first so that no line of an earlier query remains in it.
    static std::int64_t countNotes()
    {
        SharedSQLList.Clear();
        SharedSQLList.Add(QStringLiteral("SELECT COUNT(*) AS RecCount FROM Notes"));
        return TMethods::ExecuteRecCountQuery();
    }

    TestServer server{DbEngine::SQLite};
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(Session, TheDataModulesSessionIsCurrentAndItsConnectionIsTheOneTheRunnersUse)
{
    TDataModule module;
    ASSERT_EQ(TSession::Current(), &module.Session);
    ASSERT_TRUE(TMethods::ConnectToDataBase(server.on(Year), module.ADOConn));
    EXPECT_TRUE(module.Session.IsOpen());
    EXPECT_EQ(module.Session.Engine(), DbEngine::SQLite);
    EXPECT_EQ(countNotes(), 3);

    // Another session, made current, takes the runners to its own connection.
    TSession other(QStringLiteral("other-session"));
    EXPECT_EQ(TSession::Current(), &module.Session); // the first one stays current
    QSqlError error;
    ASSERT_TRUE(OpenDatabase(other.Connection(), TMethods::GetConnectionString(server.on(Year), QStringLiteral("TSS1404")),
                             &error));
    // SetCurrent returns the session it replaces. That pointer is put back before the test ends,
    // because other is destroyed before module and must not be left current.
    TSession *previous = TSession::SetCurrent(&other);
    EXPECT_EQ(previous, &module.Session);
    EXPECT_EQ(countNotes(), 0);
    TSession::SetCurrent(previous);
    EXPECT_EQ(countNotes(), 3);
}

TEST_F(Session, WithoutASessionARunnerFailsWithItsMessageInsteadOfCrashing)
{
    // No TDataModule is built here, so no session is current. The result -1 marks a failure,
    // distinct from 0 for an empty table.
    ASSERT_EQ(TSession::Current(), nullptr);
    EXPECT_EQ(countNotes(), -1);
    EXPECT_TRUE(SQLErrorFlag);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastText().startsWith(QueryErrorText));
}

TEST_F(Session, TheSharedRecordsAreTheSessionsOwnStorage)
{
    TDataModule module;
    TSession &session = module.Session;
    CurrentConnInfo.DataBaseName = Year;
    CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
    EXPECT_EQ(session.DataBaseName(), Year);
    EXPECT_EQ(session.Period().FiscalYear.text(), QStringLiteral("1403"));

    session.User().UserName = QStringLiteral("cashier");
    EXPECT_EQ(CurrentUserInfo.UserName, QStringLiteral("cashier"));
    session.Firm().CompanyName = QStringLiteral("فروشگاه");
    EXPECT_EQ(CompanyInfo.CompanyName, QStringLiteral("فروشگاه"));
    session.Tax().TaxPercentValue = 9;
    EXPECT_EQ(TaxSettings.TaxPercentValue, 9);
    session.Settings().DefaultConfirmPost = true;
    EXPECT_TRUE(SystemSettingsRecord.DefaultConfirmPost);

    // Rights 2..49 only; the flags the older callers read follow.
    session.SetRight(8, true);
    EXPECT_TRUE(AccessRights[8]);
    EXPECT_TRUE(session.HasRight(8));
    AccessRights[9] = true;
    EXPECT_TRUE(session.HasRight(9));
    // The flag is set in the array itself, yet HasRight(1) stays false: the range is tested as
    // well as the stored value.
    AccessRights[1] = true;
    EXPECT_FALSE(session.HasRight(1));
    EXPECT_FALSE(session.HasRight(50));
    EXPECT_FALSE(session.HasRight(-1));
}
