/*
 * Follows the program from a first run on an empty installation to leaving the main window, and
 * checks that a second copy gives way to the first. StartupTest scripts the dialogs, the selection
 * and the sign-in, then compares the steps TProgram recorded. MainWindowTest skips all that: it
 * connects to a year, grants the rights itself and works on a shown main window. Both pass state
 * through globals such as AccessRights and SystemSettingsRecord, so they reset them around each
 * test. The closing tests have no fixture, and one starts the built program as a separate process.
 */
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QWheelEvent>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "common/CodesUnit.h"
#include "common/DateUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "shell/MainFormUnit.h"
#include "shell/ShellTestSupport.h"
#include "accounting/ui/SubsidiaryAccountsForm.h"
#include "data/ui/UnitsForm.h"
#include "shell/ui/ConfirmCloseForm.h"
#include "shell/ui/DefineUsersForm.h"
#include "shell/ui/MainForm.h"
#include "shell/ui/ProgramStartup.h"
#include "shell/ui/RibbonBuilder.h"
#include "shell/ui/SingleInstance.h"
#include "shell/ui/TarnolisApplication.h"
#include "support/PinnedClock.h"
#include "trade/ui/JobPurchaseForm.h"
#include "trade/ui/JobPurchaseReviewForm.h"
#include "trade/ui/JobSaleReviewForm.h"
#include "support/ScriptedDialogs.h"

namespace {

// Database name of the year 1403; the backup test expects the file name to begin with it.
const QString kYear = QStringLiteral("TGM1403");

// Lists files at any depth, hidden ones too. Folders are not listed, so a tree of empty folders
// counts as empty.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Runs the selection window's work as the user would on a first run: the firm form adds the
// year 1403 and its database, then the firm and year are chosen.
int defineYearAndChoose(ShellDataBases &dbs)
{
    FirmPeriod::PrepareSelection();
    dbs.addPeriod(DefaultFirmCode, QStringLiteral("1403"));
    dbs.createYear(kYear);
    // The year was written straight to the database, past the open data sets. Without the two
    // requeries locate would search the old rows.
    DM_Tables->Tbl_Firm.requery();
    DM_Tables->Tbl_Period.requery();
    EXPECT_TRUE(DM_Tables->Tbl_Period.locate(QStringLiteral("Fiscal_Year"), QStringLiteral("1403")));
    // The caller expects a modal result, as from a real window, so the bool is turned into one.
    return FirmPeriod::ConfirmSelection(true, true, false) ? mrOk : mrCancel;
}

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        SystemSettingsRecord = TSystemSettings();
        ASSERT_NO_FATAL_FAILURE(dbs.start());
        QFile::remove(ServerInfoFilePath()); // a fresh embedded installation has none
    }
    void TearDown() override { ResetSharedGlobals(); }

    ShellDataBases dbs{DbEngine::SQLite};
    ScriptedDialogs dialogs;
    RecordedEndProgram ended;
    ScriptedLoginView login;
    ScriptedSelectionView selection;
};

} // namespace

TEST_F(StartupTest, AFirstRunOnAnEmptyDataRootReachesTheMainWindow)
{
    // The main database's administrator, then the new year's.
    for (int i = 0; i < 2; ++i)
        dialogs.expectInput(QStringLiteral("owner")).expectInput(QStringLiteral("pw")).expectInput(QStringLiteral("pw"));
    // Only stored here; it runs when Start reaches the selection. Its createYear is what brings on
    // the second round of administrator questions.
    selection.actions.append([this] { return defineYearAndChoose(dbs); });
    // The same name and password as typed for the administrators above, or the sign-in would be
    // refused.
    login.answer(QStringLiteral("owner"), QStringLiteral("pw"));

    TProgram program;
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(program.Steps(), (QStringList{StartingLine, ChoosingLine, AuthorisedLine}));
    EXPECT_FALSE(program.MainWindow()->isVisible()) << "shown only after the long-lived windows";
    program.ShowMainWindow();

    TfrmMain &main = *program.MainWindow();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.StatusPanelText(0), StatusFiscalYearLabel + QStringLiteral("1403"));
    EXPECT_EQ(main.StatusPanelText(1), StatusUserLabel + DefaultAdminFullName);
    EXPECT_TRUE(main.StatusPanelText(3).startsWith(StatusTodayLabel));
    EXPECT_EQ(MoneyUnitName, MoneyUnitRial);
    EXPECT_TRUE(main.MainRibbon().action(QStringLiteral("ActBackupDB"))->isEnabled());
    // The long-lived windows, each once: the invoice windows, their reviews, the users and units windows.
    const auto once = [&main](const QMetaObject &kind) {
        // The exact class is compared, so a derived window would not count, and children() gives
        // direct children alone. Each window must therefore belong to the main window itself.
        int count = 0;
        for (QObject *child : main.children())
            count += child->metaObject() == &kind;
        return count;
    };
    for (const QMetaObject *kind : {&TfrmJobSale::staticMetaObject, &TfrmJobPurchase::staticMetaObject,
                                    &TfrmJobSaleReview::staticMetaObject, &TfrmJobPurchaseReview::staticMetaObject,
                                    &TFrmDefineUsers::staticMetaObject, &TfrmUnits::staticMetaObject})
        EXPECT_EQ(once(*kind), 1) << kind->className();
    // The program was never told to end, and no message came up on the way.
    EXPECT_TRUE(ended.codes.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastText().toStdString();
}

TEST_F(StartupTest, CancellingTheChoiceEndsBeforeTheLongLivedWindows)
{
    // The main database and a user exist already, so no administrator is asked for and the
    // cancelled selection alone decides the outcome.
    dbs.createMain();
    dbs.addUser(MainDataBaseName, QStringLiteral("boss"), HashPassword(QStringLiteral("pw")), 0);
    selection.cancel();

    TProgram program;
    EXPECT_FALSE(program.Start());
    EXPECT_EQ(program.Steps().last(), NotAuthorisedLine);
    // The main window object exists even after a refused start; it is just never shown.
    EXPECT_FALSE(program.MainWindow()->isVisible());
}

namespace {

// A signed-in year with the backup right, its main window shown.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        SystemSettingsRecord = TSystemSettings();
        ASSERT_NO_FATAL_FAILURE(dbs.start());
        ASSERT_NO_FATAL_FAILURE(dbs.createYear(kYear));
        // The connection record must be complete before ConnectToDataBaseAll reads it below.
        CurrentConnInfo = dbs.on(kYear);
        CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
        CurrentUserInfo.UserFullName = QStringLiteral("حسابدار");
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
        // No sign-in takes place here, so the rights are granted by hand. A test that needs one
        // missing clears it afterwards.
        AccessRights.fill(true);
        QDir().mkpath(backupFolder.path());
        LoadSystemSettings(SystemSettingsRecord);
        SystemSettingsRecord.BackupPath = backupFolder.path();
        // The folder is written to the settings file before the window is made, so a later reload
        // of the settings still points backups at the temporary folder.
        SaveSystemSettings(SystemSettingsRecord);
        window = std::make_unique<TfrmMain>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown. Without this the window would still be alive
        // while the globals are reset.
        window.reset();
        ResetSharedGlobals();
    }
    QStringList backupFiles() const { return QDir(backupFolder.path()).entryList(QDir::Files); }

    ShellDataBases dbs{DbEngine::SQLite};
    ScriptedDialogs dialogs;
    TDataModule module;
    QTemporaryDir backupFolder;
    std::unique_ptr<TfrmMain> window;
};

} // namespace

TEST_F(MainWindowTest, StatusBarShowsYearUserActiveWindowAndClock)
{
    // 20 March 2024 is the first day of the solar year 1403, so the date panel must read
    // 1403/01/01. The pinned clock also fixes the seconds, which lets the whole text be compared.
    PinnedClock clock(QDateTime(QDate(2024, 3, 20), QTime(9, 30, 0)));
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window.get());
    window->RefreshStatusBar();
    EXPECT_EQ(window->StatusPanelText(0), StatusFiscalYearLabel + QStringLiteral("1403"));
    EXPECT_EQ(window->StatusPanelText(1), StatusUserLabel + QStringLiteral("حسابدار"));
    EXPECT_EQ(window->StatusPanelText(2), window->windowTitle());
    EXPECT_EQ(window->StatusPanelText(3),
              StatusTodayLabel + QStringLiteral("1403/01/01") + StatusTimeLabel + QStringLiteral("09:30:00"));
}

namespace {

// Closes each modal window as it comes, noting its name and whether the tip was still open, until
// Armed is cleared.
struct ModalRecord {
    bool armed = true;
    QStringList names;
    // Runs in step with names: entry i tells whether the tip was visible when dialog i was found.
    QList<bool> tipOpen;
};
void CloseEachModal(std::shared_ptr<ModalRecord> Record)
{
    // The lambda holds its own share of the record, so a shot still queued never points at a
    // destroyed one.
    QTimer::singleShot(0, [Record] {
        if (!Record->armed)
            return;
        if (auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            Record->names << window->objectName();
            // Kept in a variable because begin and end must come from the same list; two calls
            // would give two separate copies.
            const auto tips = QApplication::topLevelWidgets();
            Record->tipOpen << std::any_of(tips.begin(), tips.end(), [](QWidget *w) {
                return w->objectName() == QStringLiteral("frmTipOfTheDay") && w->isVisible();
            });
            // Closed before the next shot is queued, so the same dialog is not noted twice.
            window->reject();
        }
        CloseEachModal(Record);
    });
}

} // namespace

TEST_F(MainWindowTest, TheTipComesFirstThenEachReminderAloneAfterTheOneBefore)
{
    QDir().mkpath(QFileInfo(TipsFilePath()).absolutePath());
    QFile tips(TipsFilePath());
    ASSERT_TRUE(tips.open(QIODevice::WriteOnly));
    tips.write(QStringLiteral("[Tips]\n1=کلید F3 ردیف جدید می سازد.\n").toUtf8());
    tips.close();
    SystemSettingsRecord.ShowTipOfTheDayOnStartup = true;
    SystemSettingsRecord.WarnReorderLimit = true;
    SaveSystemSettings(SystemSettingsRecord);
    BusinessKind = TradingBusiness;
    // A failed ASSERT leaves the lambda, not the test, so later statements still run after one
    // that fails.
    const auto run = [this](const QString &sql) {
        QSqlQuery query(module.Session.Connection());
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    };
    // Dated today by the program's own calendar, so the job is due on whatever day the test runs.
    run(QStringLiteral("INSERT INTO ToDoJobs (ToDoDescription, ToDoDate, ToDoTime, ToDoStatus) VALUES ('call', '")
        + TFarDate::GetFarsiDateNow() + QStringLiteral("', '09:00:00', 'x')"));
    run(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, 'kala')"));
    run(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name, "
                       "ReorderLimit) VALUES (4, 401, 40101, 'rice', 'kg', 10)"));
    run(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, EntryType_Tag) VALUES (1, '1403/02/01', 1)"));
    // 4 bought against a reorder limit of 10 makes the rice short, which gives the second reminder
    // its row.
    run(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, Sub_Code, Quantity, Price) VALUES (1, 1, 40101, 4, 1)"));

    const auto firstShowing = [] {
        auto record = std::make_shared<ModalRecord>();
        CloseEachModal(record);
        {
            // The tip and the reminders must have come and gone by the end of this block, because
            // polling stops right after it.
            TfrmMain main;
            main.show();
        }
        record->armed = false;
        // Lets the shot still queued see the cleared flag and end, so the next showing starts with
        // a single poll.
        QCoreApplication::processEvents();
        return record;
    };
    auto seen = firstShowing();
    EXPECT_EQ(seen->names, (QStringList{"frmTipOfTheDay", "FrmWarnToDoJobs", "FrmWarnStockShortage"}));
    // The tip sees itself open, hence the first true. Either reminder would give true if it came
    // up over the tip.
    EXPECT_EQ(seen->tipOpen, (QList<bool>{true, false, false})) << "the tip is closed before the first reminder";

    // A reminder that fails does not keep back the next one; without tips there is no tip window.
    tips.remove();
    // With its table gone the to-do reminder fails on its query, while the stock reminder still
    // has its row.
    run(QStringLiteral("DROP TABLE ToDoJobs"));
    seen = firstShowing();
    EXPECT_EQ(seen->names, QStringList{"FrmWarnStockShortage"});
    EXPECT_FALSE(SilentIfEmpty);
}

TEST_F(MainWindowTest, TheInstallationsBarcodeSettingShowsTheGoodsWindowsBarcodeBox)
{
    const auto goodsBarcodeBoxShown = [this] {
        // The configuration is read again on each call and the goods window is built after it, so
        // the second call picks up the file written in between.
        window->InitConfigurationValues();
        TfrmSubsidiaryAccounts goods(window.get());
        goods.show();
        return goods.EditBarcode->isVisible();
    };
    EXPECT_FALSE(goodsBarcodeBoxShown()) << "off unless the installation asks";
    QDir().mkpath(QFileInfo(InstallationFilePath()).absolutePath());
    QFile file(InstallationFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Installation]\nBarcode=1\n");
    file.close();
    EXPECT_TRUE(goodsBarcodeBoxShown());
    EXPECT_TRUE(BarcodeEnabled);
    file.remove();
}

TEST_F(MainWindowTest, AnsweringNoToTheCloseQuestionKeepsTheWindow)
{
    int asked = 0;
    // Asks for a backup but refuses to leave. The empty folder then shows that the refusal
    // outweighs the ticked box.
    window->SetCloseConfirmation([&](bool &doBackUp) {
        ++asked;
        doBackUp = true;
        return false;
    });
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(backupFiles().isEmpty()) << "no backup without leaving";
}

TEST_F(MainWindowTest, LeavingWithTheBackupBoxMakesABackupFirst)
{
    // One expression does both jobs: it ticks the backup box and returns true, the consent to
    // leave.
    window->SetCloseConfirmation([](bool &doBackUp) { return doBackUp = true; });
    EXPECT_TRUE(window->close());
    // Read straight after close returns, so the backup has to be finished by then and not merely
    // started.
    const QStringList files = backupFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(kYear)) << files[0].toStdString();
}

TEST_F(MainWindowTest, WithoutTheBackupRightTheBackupCommandsDoNothing)
{
    // Changing the right does not touch the commands by itself; ManageMenues carries it over to
    // the ribbon.
    AccessRights[7] = false;
    window->ManageMenues();
    EXPECT_FALSE(window->MainRibbon().action(QStringLiteral("ActBackupDB"))->isEnabled());
    EXPECT_FALSE(window->MainRibbon().action(QStringLiteral("ActRestoreDB"))->isEnabled());
    EXPECT_TRUE(window->MainRibbon().action(QStringLiteral("ActChangeUser"))->isEnabled()) << "tag 0";

    SystemSettingsRecord.BackupHourSchedule = true;
    SystemSettingsRecord.BackupHours = 1;
    // Six ticks complete one scheduled hour, as the next test shows, so a backup would be made
    // here if the right were there.
    for (int tick = 0; tick < 6; ++tick)
        window->BackupTimerTick();
    // The second way to a backup, the ticked box on leaving, must be held back by the missing
    // right as well.
    window->SetCloseConfirmation([](bool &doBackUp) { return doBackUp = true; });
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(backupFiles().isEmpty());
}

TEST_F(MainWindowTest, TheTimedBackupRunsAfterTheScheduledHours)
{
    SystemSettingsRecord.BackupHourSchedule = true;
    SystemSettingsRecord.BackupHours = 1;
    // With BackupHours at 1, five ticks are still too few and the sixth makes the file, so six
    // ticks count as an hour.
    for (int tick = 0; tick < 5; ++tick)
        window->BackupTimerTick();
    EXPECT_TRUE(backupFiles().isEmpty());
    window->BackupTimerTick();
    EXPECT_EQ(backupFiles().size(), 1);
}

TEST_F(MainWindowTest, AnEscapedExceptionIsShownWithItsClassAndLogged)
{
    QObject sender;
    // The return type is written out because a lambda that only throws would be deduced as void.
    // Guarded catches the exception and gives false, so nothing reaches the test.
    const bool handled = TApplication::Guarded(&sender, []() -> bool { throw EInOutError(QStringLiteral("disk full")); });
    EXPECT_FALSE(handled);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The text joins the message, the exception's class and the sender's class, here a plain
    // QObject.
    EXPECT_EQ(dialogs.messages()[0].text,
              ApplicationErrorText(QStringLiteral("disk full"), QStringLiteral("EInOutError"), QStringLiteral("QObject")));
    EXPECT_EQ(dialogs.messages()[0].kind, mtWarning);
    QFile log(ErrorLogFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Error Class: EInOutError")));
    EXPECT_TRUE(text.contains(QStringLiteral("Error Message: disk full")));
}

TEST_F(MainWindowTest, TheWheelActsAsTheArrowKeys)
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    // Notes key presses in the order they arrive and returns false, so they still reach the edit
    // box.
    struct Recorder : QObject {
        QList<int> keys;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress)
                keys << static_cast<QKeyEvent *>(e)->key();
            return false;
        }
    } recorder;
    edit.installEventFilter(&recorder);
    // 120 is one notch of a wheel: -120, towards the user, must come out as Down and 120 as Up.
    for (int delta : {-120, 120}) {
        QWheelEvent wheel(QPointF(5, 5), edit.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so the keys are complete when the loop ends.
        QApplication::sendEvent(&edit, &wheel);
    }
    EXPECT_EQ(recorder.keys, (QList<int>{Qt::Key_Down, Qt::Key_Up}));
}

// AutoBackup ticks the box in both cases, so only the right differs: without it the answer is
// false in spite of the tick, with it true.
TEST(CloseConfirmation, TheBackupBoxNeedsTheBackupRight)
{
    ResetSharedGlobals();
    SystemSettingsRecord.AutoBackup = true;
    struct Case {
        bool right;
        bool doBackUp;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        AccessRights[7] = c.right;
        // Starts as the opposite of the expected answer, so a call that left the variable alone
        // would fail the test.
        bool doBackUp = !c.doBackUp;
        // Queued before the call, because ShowCloseConfirmation blocks and only its own event loop
        // can run this.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<TFrmClose *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), CloseCaption);
            EXPECT_TRUE(dialog->ChkBoxBackup->isChecked()) << "AutoBackup ticks it";
            dialog->BitBtnYes->click();
        });
        EXPECT_TRUE(TFrmClose::ShowCloseConfirmation(doBackUp));
        EXPECT_EQ(doBackUp, c.doBackUp) << "right " << c.right;
    }
    QTimer::singleShot(0, [] { qobject_cast<TFrmClose *>(QApplication::activeModalWidget())->BitBtnNo->click(); });
    bool doBackUp = false;
    EXPECT_FALSE(TFrmClose::ShowCloseConfirmation(doBackUp));
    // This test has no fixture to tidy up after it; AutoBackup and the right would otherwise carry
    // over into later tests.
    ResetSharedGlobals();
    SystemSettingsRecord = TSystemSettings();
}

TEST(SingleInstance, OnlyTheFirstCopyHoldsTheMutexAndALaterOneBringsItForward)
{
    // The process number keeps test runs going on at the same time from taking each other's mutex.
    const QString name = QStringLiteral("OneCopyMutexTest%1").arg(QCoreApplication::applicationPid());
    auto first = std::make_unique<TOneCopyMutex>(name);
    ASSERT_TRUE(first->Acquire());
    ASSERT_TRUE(first->Listen());
    // The spy has to be in place before the second copy signals, or an early signal would go
    // uncounted.
    QSignalSpy activated(first.get(), &TOneCopyMutex::ActivationRequested);

    TOneCopyMutex second(name);
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.SignalRunningInstance());
    // wait sees only signals that arrive after it starts, so one that has already come is looked
    // for first.
    EXPECT_TRUE(activated.count() > 0 || activated.wait(5000));

    // Destroying the holder frees the name. The second object is still alive, but its Acquire
    // failed, so it does not stand in the third one's way.
    first.reset();
    TOneCopyMutex third(name);
    EXPECT_TRUE(third.Acquire()) << "the mutex goes with its holder";
}

TEST(SingleInstance, ASecondProgramShowsTheMessageAndEndsWithoutOpeningADatabase)
{
    // The built program is expected one folder above the test's own.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../tarnolis");
    ASSERT_TRUE(QFileInfo::exists(program)) << "build the program first";
    QTemporaryDir runtime, dataRoot, logs;
    const QString dialogLog = logs.filePath(QStringLiteral("dialogs.txt"));

    // This test process plays the running copy, in a runtime folder of its own.
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    TOneCopyMutex running;
    // Listen is tried only once the mutex is held.
    const bool acquired = running.Acquire() && running.Listen();
    // The variable is needed only while the mutex is set up. It is put back before the check
    // below, which would otherwise leave the test early with the temporary folder still set.
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    ASSERT_TRUE(acquired);
    QSignalSpy activated(&running, &TOneCopyMutex::ActivationRequested);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The same runtime folder as above is what makes the child meet this process; the data folder
    // starts empty so that any file in it is the child's doing.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("TARNOLIS_DATA_ROOT"), dataRoot.path());
    env.insert(QStringLiteral("TARNOLIS_DIALOG_LOG"), dialogLog);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start(program, {});
    ASSERT_TRUE(second.waitForStarted(10000));
    // Keeps this process's event loop turning while it waits, so the running copy can take the
    // child's request. A blocking wait would not handle it.
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 30000);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    // Giving way to the running copy is an ordinary end, not an error.
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(activated.count() > 0 || activated.wait(5000)) << "the running copy was asked to come forward";

    QFile log(dialogLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The whole log is compared, so any further dialog from the child would fail here.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).trimmed(), MsgAnotherInstanceRunning);
    EXPECT_TRUE(filesBelow(dataRoot.path()).isEmpty()) << "no database, settings or log was touched";
}
