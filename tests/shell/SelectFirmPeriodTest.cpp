/*
 * Drives the choice of firm and year from start to sign-in against real test databases, on SQLite
 * and on PostgreSQL. A test prepares the databases and the saved connection, queues the answers of
 * the selection window, the dialogs and the login, and then calls one FirmPeriod function. The
 * results are read from the database, from the saved files and from the global records such as
 * CurrentConnInfo and AccessRights. Those records outlive a test, so the fixture resets them
 * first. The answers must be queued in the order in which the program asks.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/CodesUnit.h"
#include "common/ScramblerUnit.h"
#include "ShellTestSupport.h"

namespace {

const QString Secret = QStringLiteral("رمز-اول");

// The parameter is the database engine, so a test body here runs once per engine and must not rely
// on one of them unless it checks GetParam().
class ChoiceTest : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        // Set back explicitly because tests here change it: ConfirmSelection stores a firm code in
        // it and the clean-up test a backup path.
        SystemSettingsRecord = TSystemSettings();
        ASSERT_NO_FATAL_FAILURE(dbs.start());
    }

    // A main database with two firms, TGM with 1402 and 1403, SHOP with 1403, and a main user.
    void makeFirms()
    {
        ASSERT_NO_FATAL_FAILURE(dbs.createMain());
        dbs.addFirm(100, QStringLiteral("شرکت اول"), QStringLiteral("TGM"));
        dbs.addFirm(200, QStringLiteral("فروشگاه"), QStringLiteral("SHOP"));
        dbs.addPeriod(100, QStringLiteral("1402"));
        dbs.addPeriod(100, QStringLiteral("1403"));
        dbs.addPeriod(200, QStringLiteral("1403"));
        // This user lives in the main database and may edit firms. It is separate from the admin
        // that makeYear puts in a year's own database.
        dbs.addUser(MainDataBaseName, QStringLiteral("boss"), HashPassword(Secret), 0);
    }
    // Creates the database of one year, named by the firm's Latin name and the year, as in
    // TGM1403. Without the admin its Users table stays empty, which makes the program ask for a
    // first administrator.
    void makeYear(const QString &name, bool withAdmin = true)
    {
        ASSERT_NO_FATAL_FAILURE(dbs.createYear(name));
        if (withAdmin)
            dbs.addUser(name, QStringLiteral("admin"), HashPassword(Secret), DefaultAdminRightsMask(50));
    }
    // The connection the program would read from its file: the test server, nothing chosen.
    void saveServerConnection()
    {
        TConnectionInfo info = dbs.on(QString());
        // Clears the password before the connection is written, so the file holds none.
        info.PassWord = QString();
        SaveConnectionInfo(info);
    }

    // The parameter is set before the fixture is constructed, so GetParam() can already be used in
    // a member initializer. The modules below are built after the databases and destroyed before
    // them.
    ShellDataBases dbs{GetParam()};
    ScriptedDialogs dialogs;
    RecordedEndProgram ended;
    TDataModule module;
    ScriptedLoginView login;
    ScriptedSelectionView window;
};

} // namespace

TEST_P(ChoiceTest, FirstRunMakesTheMainDatabaseAsksTheAdministratorAndStoresAHash)
{
    // No main database is made here, and its absence is what turns this start into a first run.
    saveServerConnection();
    // The blanks around the name are deliberate: the stored name is expected without them.
    dialogs.expectInput(QStringLiteral("  manager  "))
        .expectInput(QStringLiteral("first-pass"))
        .expectInput(QStringLiteral("first-pass"));
    // Cancelling makes the call return false, but the main database, its user and the default firm
    // have been written by then and are checked below.
    window.cancel();
    EXPECT_FALSE(FirmPeriod::SystemSelectFirmPeriod());

    const auto users = dbs.rows(MainDataBaseName,
                                QStringLiteral("SELECT Name_Family, User_Name, PassWord, UserControl, UserState FROM Users"));
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0][0], DefaultAdminFullName);
    EXPECT_EQ(users[0][1], QStringLiteral("manager"));
    EXPECT_TRUE(IsPasswordHash(users[0][2]));
    EXPECT_NE(users[0][2], QStringLiteral("first-pass"));
    // The password must be stored neither as typed nor in scrambled form; VerifyPassword on the
    // next line accepts the typed one against the stored hash.
    EXPECT_NE(users[0][2], ScrambleWithProductKey(QStringLiteral("first-pass")));
    EXPECT_EQ(VerifyPassword(QStringLiteral("first-pass"), users[0][2]), TPasswordCheck::Accepted);
    EXPECT_EQ(users[0][3], QStringLiteral("0"));
    EXPECT_EQ(users[0][4], ActiveUserState);
    EXPECT_EQ(dbs.rows(MainDataBaseName, QStringLiteral("SELECT Firm_Code, Firm_Name, Latin_Name, Firm_Type FROM Firm2")),
              (QList<QStringList>{{QStringLiteral("100"), DefaultFirmName, QStringLiteral("TGM"), DefaultFirmType}}));
    // Name, password and repeated password: three inputs, of which the two passwords are masked.
    ASSERT_EQ(dialogs.queries().size(), 3);
    EXPECT_EQ(dialogs.queries()[0].prompt, LoginUserNameLabel);
    EXPECT_FALSE(dialogs.queries()[0].masked);
    EXPECT_TRUE(dialogs.queries()[1].masked && dialogs.queries()[2].masked);
    // Leaving the selection window is a normal way out and must not ask for the end of the
    // program.
    EXPECT_TRUE(ended.codes.isEmpty());
}

TEST_P(ChoiceTest, AnEmptyYearGetsTheDefaultAdministratorWhoThenSignsIn)
{
    ASSERT_NO_FATAL_FAILURE(makeFirms());
    // The year exists but has no users, so the program asks for an administrator before the login.
    ASSERT_NO_FATAL_FAILURE(makeYear(QStringLiteral("TGM1403"), false));
    saveServerConnection();
    window.choose(100, QStringLiteral("1403"));
    // Making the administrator does not sign anyone in, so the same name and password are given
    // once more to the login.
    dialogs.expectInput(QStringLiteral("owner")).expectInput(QStringLiteral("pw")).expectInput(QStringLiteral("pw"));
    login.answer(QStringLiteral("owner"), QStringLiteral("pw"));
    ASSERT_TRUE(FirmPeriod::SystemSelectFirmPeriod());

    const auto users = dbs.rows(QStringLiteral("TGM1403"), QStringLiteral("SELECT User_Name, PassWord, UserControl, UserState FROM Users"));
    ASSERT_EQ(users.size(), 1);
    EXPECT_TRUE(IsPasswordHash(users[0][1]));
    EXPECT_EQ(users[0][2].toLongLong(), DefaultAdminRightsMask(50));
    EXPECT_EQ(users[0][3], ActiveUserState);
    // The default administrator does not hold every right: flag 2 is set and flag 4 is not.
    EXPECT_TRUE(AccessRights[2]);
    EXPECT_FALSE(AccessRights[4]);
    EXPECT_EQ(CurrentConnInfo.DataBaseName, QStringLiteral("TGM1403"));
    EXPECT_EQ(CurrentConnInfo.CurrentPeriod.FiscalYear, QStringLiteral("1403"));
    EXPECT_EQ(CurrentConnInfo.CurrentPeriod.BeginDate, QStringLiteral("1403/01/01"));
    EXPECT_EQ(CurrentConnInfo.CurrentPeriod.FirmLatin, QStringLiteral("TGM"));
    EXPECT_EQ(CompanyInfo.CompanyName, QStringLiteral("شرکت اول"));
    EXPECT_TRUE(module.Open(module.Tbl_Jobs)) << "the year's tables are bound";
    // One entry means the window was shown once. At program start its button for editing firms is
    // enabled; on a change of year it is not.
    EXPECT_EQ(window.editEnabled, QList<bool>{true});
}

TEST_P(ChoiceTest, AKeptChoiceIsSavedAndThenUsedWithoutTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(makeFirms());
    ASSERT_NO_FATAL_FAILURE(makeYear(QStringLiteral("SHOP1403")));
    saveServerConnection();
    // The inner block ends the life of the buffer that writes into this array before the bytes are
    // passed to the database.
    QByteArray jpeg;
    {
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(logo.save(&buffer, "JPEG"));
    }
    // Firm 200 alone gets a logo, so a logo after the second start shows that the kept firm was
    // loaded and not firm 100.
    dbs.run(MainDataBaseName, QStringLiteral("UPDATE Firm2 SET Arm = ? WHERE Firm_Code = 200"), {jpeg});

    // The third argument ticks the box that keeps the choice.
    window.choose(200, QStringLiteral("1403"), true);
    login.answer(QStringLiteral("admin"), Secret);
    ASSERT_TRUE(FirmPeriod::SystemSelectFirmPeriod());
    TConnectionInfo saved;
    LoadConnectionInfo(saved);
    EXPECT_EQ(saved.DataBaseName, QStringLiteral("SHOP1403"));
    QFile file(ConnectionFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Covers bytes 606 to 706 of the file. A file that ends earlier fails as well, because mid()
    // then returns fewer than 101 bytes.
    EXPECT_EQ(file.readAll().mid(606, 101), QByteArray(101, '\0'));
    file.close();

    // Next start: the settings of the kept database keep the choice (written by the settings window).
    CurrentConnInfo.DataBaseName = QStringLiteral("SHOP1403");
    TSystemSettings settings;
    LoadSystemSettings(settings);
    settings.SaveFirmPeriodSelection = true;
    settings.SavedFirmCode = 200;
    SaveSystemSettings(settings);
    // Closing the connections and clearing the globals imitates a new process: what the second
    // start knows must come from the files and databases.
    TMethods::CloseDataBaseConnections();
    ResetSharedGlobals();
    // No window choice is queued this time. The kept choice skips the selection window but not the
    // sign-in.
    login.answer(QStringLiteral("admin"), Secret);
    ASSERT_TRUE(FirmPeriod::SystemSelectFirmPeriod());
    EXPECT_EQ(CompanyInfo.CompanyName, QStringLiteral("فروشگاه")) << "the kept firm, not the first one";
    EXPECT_FALSE(FirmLogo.isNull());
    EXPECT_EQ(CurrentConnInfo.DataBaseName, QStringLiteral("SHOP1403"));
    EXPECT_EQ(CurrentUserInfo.UserName, QStringLiteral("admin"));
}

TEST_P(ChoiceTest, AMissingYearOffersRetryAndOkEndsTheChoice)
{
    ASSERT_NO_FATAL_FAILURE(makeFirms());
    ASSERT_NO_FATAL_FAILURE(makeYear(QStringLiteral("TGM1403")));
    saveServerConnection();
    // Two choices are queued because Retry opens the window again. TGM1402 has a period in the
    // main database but no database of its own, so the first choice fails and the second succeeds.
    window.choose(100, QStringLiteral("1402")).choose(100, QStringLiteral("1403"));
    dialogs.expectMessage(mrRetry, MsgYearDataBaseMissing);
    login.answer(QStringLiteral("admin"), Secret);
    ASSERT_TRUE(FirmPeriod::SystemSelectFirmPeriod());
    EXPECT_EQ(dialogs.messages().first().buttons, mbOK | mbRetry);
    EXPECT_EQ(dialogs.messages().first().kind, mtError);

    // The second half starts from closed connections. With OK there is no second window, and no
    // login is reached.
    TMethods::CloseDataBaseConnections();
    window.choose(100, QStringLiteral("1402"));
    dialogs.expectMessage(mrOk, MsgYearDataBaseMissing);
    EXPECT_FALSE(FirmPeriod::SystemSelectFirmPeriod());
}

TEST_P(ChoiceTest, TheSelectButtonRefusesUntilFirmAndYearAreChosen)
{
    ASSERT_NO_FATAL_FAILURE(makeFirms());
    // A firm without a single period, to reach the refusal that differs from having chosen
    // nothing.
    dbs.addFirm(300, QStringLiteral("بی دوره"), QStringLiteral("NOYEAR"));
    ASSERT_TRUE(TMethods::ConnectToMainDataBase(dbs.on(MainDataBaseName)));
    CurrentConnInfo = dbs.on(QString());
    ASSERT_TRUE(module.Open(module.Tbl_Period)); // the selection window lists them
    // ConfirmSelection judges the current row of the firm table. The same arguments are refused
    // here on firm 300 and accepted further down on firm 100.
    ASSERT_TRUE(module.Tbl_Firm.locate(QStringLiteral("Firm_Code"), 300));
    EXPECT_FALSE(FirmPeriod::ConfirmSelection(true, true, false));
    ASSERT_TRUE(module.Tbl_Firm.locate(QStringLiteral("Firm_Code"), 100));
    // The year is not chosen but the box to keep the choice is ticked. The call is refused, and
    // still the firm code and the tick are stored, as the checks below show.
    EXPECT_FALSE(FirmPeriod::ConfirmSelection(true, false, true));
    EXPECT_EQ(dialogs.texts(), (QStringList{MsgNoPeriod, MsgChooseFirmPeriod}));
    EXPECT_EQ(SystemSettingsRecord.SavedFirmCode, 100) << "kept in every case";
    TSystemSettings saved;
    LoadSystemSettings(saved);
    EXPECT_TRUE(saved.SaveFirmPeriodSelection);
    EXPECT_EQ(saved.SavedFirmCode, 100);
    // Clears the two refusals, so the last check sees messages of the accepted call alone.
    dialogs.clear();
    EXPECT_TRUE(FirmPeriod::ConfirmSelection(true, true, false));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(ChoiceTest, TheFirmButtonOpensTheFirmFormOnlyForAConfirmedMainUser)
{
    ASSERT_NO_FATAL_FAILURE(makeFirms());
    ASSERT_TRUE(TMethods::ConnectToMainDataBase(dbs.on(MainDataBaseName)));
    int opened = 0;
    ScriptedWindows windows;
    // Counts instead of opening a form; the count has to stay at 0 after the failed sign-in.
    windows.firmForm = [&] { ++opened; };
    // One answer per call: after the wrong password the first EditFirmPeriod gives up and does not
    // ask again, or it would have taken the second answer and succeeded.
    login.answer(QStringLiteral("boss"), QStringLiteral("wrong")).answer(QStringLiteral("boss"), Secret);
    EXPECT_FALSE(FirmPeriod::EditFirmPeriod());
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(FirmPeriod::EditFirmPeriod());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(login.presets, (QStringList{QString(), QString()}));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgLoginWrong});
}

TEST_P(ChoiceTest, ChangingTheYearOffersTheCurrentFirmOnlyAndSignsInAgain)
{
    ASSERT_NO_FATAL_FAILURE(makeFirms());
    ASSERT_NO_FATAL_FAILURE(makeYear(QStringLiteral("TGM1402")));
    ASSERT_NO_FATAL_FAILURE(makeYear(QStringLiteral("TGM1403")));
    saveServerConnection();
    window.choose(100, QStringLiteral("1403"));
    login.answer(QStringLiteral("admin"), Secret);
    ASSERT_TRUE(FirmPeriod::SystemSelectFirmPeriod());

    // Runs while the selection window is open, which is the one moment when the filter on the firm
    // table can be observed.
    window.actions.append([&] {
        FirmPeriod::PrepareSelection();
        // Two firms exist, but the table is filtered to the current one, so locating firm 200 on
        // the next line must fail.
        EXPECT_EQ(module.Tbl_Firm.recordCount(), 1);
        EXPECT_FALSE(module.Tbl_Firm.locate(QStringLiteral("Firm_Code"), 200));
        EXPECT_TRUE(module.Tbl_Period.locate(QStringLiteral("Fiscal_Year"), QStringLiteral("1402")));
        return FirmPeriod::ConfirmSelection(true, true, false) ? mrOk : mrCancel;
    });
    login.answer(QStringLiteral("admin"), Secret);
    ASSERT_TRUE(FirmPeriod::SystemChangeFirmPeriod());
    EXPECT_EQ(CurrentConnInfo.DataBaseName, QStringLiteral("TGM1402"));
    EXPECT_EQ(window.editEnabled.last(), false);
    // The filter must be gone after the change, or later users of the table would see one firm
    // only.
    EXPECT_FALSE(module.Tbl_Firm.isFiltered());

    // The choice is confirmed but the sign-in is not, which brings the warning. Below, the window
    // itself is cancelled and no warning may appear.
    window.choose(100, QStringLiteral("1403"));
    login.cancel();
    EXPECT_FALSE(FirmPeriod::SystemChangeFirmPeriod());
    EXPECT_EQ(dialogs.lastText(), MsgNoFiscalYearChosen);

    dialogs.clear();
    window.cancel();
    EXPECT_FALSE(FirmPeriod::SystemChangeFirmPeriod());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "no choice confirmed: no warning";
}

// The server information file concerns a server installation only: each engine's own case runs on it alone.
namespace {
// A separate fixture type lets these tests have their own list of engines; under ChoiceTest they
// would run on both.
class ServerChoiceTest : public ChoiceTest
{
};
class EmbeddedChoiceTest : public ChoiceTest
{
};
} // namespace

TEST_P(ServerChoiceTest, AMissingServerInformationFileEndsTheChoiceOnAServer)
{
    saveServerConnection();
    // Removed after the connection is saved, so the missing server information is the one thing
    // that stops the start.
    QFile::remove(ServerInfoFilePath());
    EXPECT_FALSE(FirmPeriod::SystemSelectFirmPeriod());
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_P(EmbeddedChoiceTest, TheEmbeddedEngineStartsWithoutServerInformation)
{
    // The firms are made beforehand so that no first-run questions appear and the message list can
    // be expected empty.
    ASSERT_NO_FATAL_FAILURE(makeFirms());
    saveServerConnection();
    QFile::remove(ServerInfoFilePath());
    window.cancel();
    EXPECT_FALSE(FirmPeriod::SystemSelectFirmPeriod());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "no message about the file";
    EXPECT_EQ(window.editEnabled.size(), 1) << "the selection window was shown";
}

// Server cases run on PostgreSQL and embedded cases on SQLite. The fixtures add nothing else to
// ChoiceTest.
INSTANTIATE_TEST_SUITE_P(Engines, ServerChoiceTest, ::testing::Values(DbEngine::PostgreSQL), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, EmbeddedChoiceTest, ::testing::Values(DbEngine::SQLite), EngineName);

TEST_P(ChoiceTest, TheStartRemovesWhatAKilledRunLeftBehind)
{
    ASSERT_NO_FATAL_FAILURE(makeFirms());
    saveServerConnection();
    // A half-written copy with its journal and a half-written backup that no living job holds.
    const QString backups = DataRoot() + QStringLiteral("backups");
    ASSERT_TRUE(QDir().mkpath(backups));
    SystemSettingsRecord.BackupPath = backups;
    CurrentConnInfo = dbs.on(QString());
    // The start has to learn the backup folder from the saved settings, so the path is written out
    // before the call and not just left in the global record.
    SaveSystemSettings(SystemSettingsRecord);
    // The leftovers lie in two places, the data root and the backup folder, and both have to be
    // cleaned.
    const QStringList leftovers{DataRoot() + QStringLiteral(".tarnolis-Ab12Cd.partial"),
                                DataRoot() + QStringLiteral(".tarnolis-Ab12Cd.partial-wal"),
                                backups + QStringLiteral("/.tarnolis-Zz99yY.partial")};
    for (const QString &file : leftovers) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
    }
    // And on a server, the scratch schema of a restore and its role.
    const QString scratch = NewScratchName(QStringLiteral("restore"));
    // Schemas and roles exist on PostgreSQL alone. Dropping the schema does not remove the role,
    // because roles belong to the whole server, so the two are created and checked separately.
    if (GetParam() == DbEngine::PostgreSQL) {
        dbs.run(MainDataBaseName, QStringLiteral("CREATE SCHEMA ") + QuoteIdentifier(scratch));
        dbs.run(MainDataBaseName, QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(QuoteIdentifier(scratch)));
    }
    // The clean-up must not depend on a completed choice: the window is cancelled and the
    // leftovers have to be gone all the same.
    window.cancel();
    EXPECT_FALSE(FirmPeriod::SystemSelectFirmPeriod());
    for (const QString &file : leftovers)
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    if (GetParam() == DbEngine::PostgreSQL) {
        EXPECT_EQ(dbs.rows(MainDataBaseName, QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = '%1'").arg(scratch)),
                  QList<QStringList>{{QStringLiteral("0")}});
        EXPECT_EQ(dbs.rows(MainDataBaseName, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = '%1'").arg(scratch)),
                  QList<QStringList>{{QStringLiteral("0")}});
    }
}

// The tests below this line are covered too, because parameterized tests are expanded when the
// test program starts and not at this point in the file.
INSTANTIATE_TEST_SUITE_P(Engines, ChoiceTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);

// A change of year that does not complete (a wrong sign-in, a cancelled one, a missing
// database) leaves the program on the previous year with its user and rights: not attached to
// the main database, not with the rights of nobody.
TEST_P(ChoiceTest, AChangeOfYearThatDoesNotCompleteLeavesThePreviousYearAndUser)
{
    ASSERT_NO_FATAL_FAILURE(makeFirms());
    ASSERT_NO_FATAL_FAILURE(makeYear(QStringLiteral("TGM1403")));
    saveServerConnection();
    window.choose(100, QStringLiteral("1403"));
    login.answer(QStringLiteral("admin"), Secret);
    ASSERT_TRUE(FirmPeriod::SystemSelectFirmPeriod());
    // Copies taken while signed in. The failed changes below are compared with these, so they must
    // not follow the globals.
    const TUserInfo user = CurrentUserInfo;
    const auto rights = AccessRights;
    // Makes sure that at least one right is set; otherwise rights wiped by a failed change could
    // look the same as the copy.
    ASSERT_TRUE(rights[2]);

    // Called after each failed change. It clears the dialogs at its end, so the warning found by
    // the next call is the one from that change.
    const auto stillOnThePreviousYear = [&](const char *how) {
        EXPECT_EQ(CurrentConnInfo.DataBaseName, QStringLiteral("TGM1403")) << how;
        EXPECT_EQ(CurrentConnInfo.CurrentPeriod.FiscalYear, QStringLiteral("1403")) << how;
        EXPECT_EQ(CurrentUserInfo.UserName, user.UserName) << how;
        EXPECT_EQ(CurrentUserInfo.CurrentUser, user.CurrentUser) << how;
        EXPECT_EQ(AccessRights, rights) << how;
        EXPECT_EQ(module.Session.Bound(), TBoundDataBase::Year) << how;
        EXPECT_TRUE(module.IsBound(module.Tbl_Jobs)) << how << ": the year's tables are bound again";
        // The table is opened again first, since the check that it is active concerns a working
        // connection to the year and not a leftover state.
        module.Open(module.Tbl_Jobs);
        EXPECT_TRUE(module.Tbl_Jobs.isActive()) << how << ": and open on the year";
        EXPECT_EQ(dialogs.lastText(), MsgNoFiscalYearChosen) << how;
        dialogs.clear();
    };

    window.choose(100, QStringLiteral("1402"));
    dialogs.expectMessage(mrOk, MsgYearDataBaseMissing);
    EXPECT_FALSE(FirmPeriod::SystemChangeFirmPeriod());
    stillOnThePreviousYear("a missing year database");

    // Made only now because the case above needs this database to be missing. From here on the
    // change gets as far as the login.
    ASSERT_NO_FATAL_FAILURE(makeYear(QStringLiteral("TGM1402")));
    window.choose(100, QStringLiteral("1402"));
    // The third wrong password ends the change, so three answers are queued and no fourth login is
    // expected.
    login.answer(QStringLiteral("admin"), QStringLiteral("wrong"))
        .answer(QStringLiteral("admin"), QStringLiteral("wrong"))
        .answer(QStringLiteral("admin"), QStringLiteral("wrong"));
    EXPECT_FALSE(FirmPeriod::SystemChangeFirmPeriod());
    stillOnThePreviousYear("three wrong passwords");

    window.choose(100, QStringLiteral("1402"));
    login.cancel();
    EXPECT_FALSE(FirmPeriod::SystemChangeFirmPeriod());
    stillOnThePreviousYear("a cancelled sign-in");
    // None of the three failures may ask for the end of the program, as the user still has the
    // previous year to work in.
    EXPECT_TRUE(ended.codes.isEmpty());
}

// An empty first-run password would make an administrator nobody can sign in as: it is
// refused with a word and asked again, and so is an empty name.
TEST_P(ChoiceTest, AnEmptyFirstRunNameOrPasswordIsRefusedAndAskedAgain)
{
    saveServerConnection();
    // Five inputs: a blank name, a good name, an empty password, a good password and its
    // repetition. The empty password is refused at once, before its repetition is asked for.
    dialogs.expectInput(QStringLiteral("  "))
        .expectInput(QStringLiteral("manager"))
        .expectInput(QString())
        .expectInput(QStringLiteral("first-pass"))
        .expectInput(QStringLiteral("first-pass"));
    window.cancel();
    EXPECT_FALSE(FirmPeriod::SystemSelectFirmPeriod());
    // The two refusals appear in the order of the questions, one for each bad entry.
    EXPECT_EQ(dialogs.texts(), (QStringList{MsgAdminNameEmpty, MsgAdminPasswordEmpty}));
    const auto users = dbs.rows(MainDataBaseName, QStringLiteral("SELECT User_Name, PassWord FROM Users"));
    // The refused entries must leave no rows behind: a single user is stored, with the accepted
    // name and password.
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0][0], QStringLiteral("manager"));
    EXPECT_EQ(VerifyPassword(QStringLiteral("first-pass"), users[0][1]), TPasswordCheck::Accepted);
}
