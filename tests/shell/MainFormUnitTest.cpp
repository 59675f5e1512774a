/*
 * Checks the main window's helpers as plain calls, without showing a window: backup ticks, error
 * texts, status bar texts, the data reset and the roll-up heights. Most cases are free-standing,
 * but the status bar and reset cases work on global records, so they call ResetSharedGlobals
 * before and after. The reset cases also need a connected year and queue their dialog answers
 * before the call that asks for them.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/CodesUnit.h"
#include "common/DataTypesUnit.h"
#include "shell/MainFormUnit.h"
#include "shell/ShellTestSupport.h"
#include "support/PinnedClock.h"
#include "support/ScriptedDialogs.h"

TEST(BackupTicker, ScheduledBackupFallsDueEverySixTicksPerHour)
{
    struct Case {
        bool on;
        Word hours;
        int ticks;
        QList<int> dueAt; // ticks (1-based) at which the backup falls due
    };
    // An hour is six ticks, so 2 hours fall due at tick 12; the count then restarts and tick 24 is
    // the second. Runs end one tick or more past the last due tick to catch an early repeat. Zero
    // hours means no schedule, not a backup at each tick.
    const Case cases[] = {
        {true, 2, 25, {12, 24}},
        {true, 1, 13, {6, 12}},
        {false, 2, 30, {}},
        {true, 0, 30, {}},
    };
    for (const Case &c : cases) {
        // A fresh ticker per case, because the count would otherwise carry over and shift the next
        // case's due ticks.
        TBackupTicker ticker;
        QList<int> due;
        for (int t = 1; t <= c.ticks; ++t)
            if (ticker.Tick(c.on, c.hours))
                due << t;
        EXPECT_EQ(due, c.dueAt) << "hours " << c.hours << " on " << c.on;
    }
}

TEST(BackupTicker, ASchedulePassedAlreadyFallsDueAtTheNextTick)
{
    TBackupTicker ticker;
    // Ticks are counted while the schedule is off. After 20 of them the limit of 2 * 6 = 12 is
    // already passed, so switching on fires at once and sets the count back to 0.
    for (int t = 0; t < 20; ++t)
        EXPECT_FALSE(ticker.Tick(false, 2));
    EXPECT_TRUE(ticker.Tick(true, 2)) << "switched on after the count passed 12";
    EXPECT_EQ(ticker.Ticks(), 0);
}

TEST(ApplicationError, ReportNamesMessageClassAndSender)
{
    EXPECT_EQ(ApplicationErrorText(QStringLiteral("boom"), QStringLiteral("EInOutError"), QStringLiteral("DBGrid")),
              MsgApplicationError + QStringLiteral("boom\r\n") + ErrorClassLabel + QStringLiteral("EInOutError\r\n")
                  + ErrorSenderLabel + QStringLiteral("DBGrid"));
}

TEST(ApplicationError, ReloadNoticeOnlyForARefusedDelete)
{
    struct Case {
        const char *cls;
        const char *message;
        TReloadNotice notice;
    };
    // The second row shows that the class name is matched without regard to case. A delete message
    // alone is not enough: the last row has one but an unrelated class.
    const Case cases[] = {
        {"EDatabaseError", "could not delete row", TReloadNotice::Row},
        {"edatabaseerror", "delete refused", TReloadNotice::Row},
        {"EOleException", "the delete statement conflicted", TReloadNotice::Rows},
        {"EDatabaseError", "update refused", TReloadNotice::None},
        {"std::runtime_error", "delete", TReloadNotice::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReloadNoticeFor(QString::fromLatin1(c.cls), QString::fromLatin1(c.message)), c.notice) << c.cls;
    EXPECT_EQ(ReloadNoticeText(TReloadNotice::Row), MsgRowChangedByOthers);
    EXPECT_EQ(ReloadNoticeText(TReloadNotice::Rows), MsgRowsChangedByOthers);
}

TEST(StatusBar, PanelsShowYearUserAndSolarClock)
{
    ResetSharedGlobals();
    // 20 March 2024 is the first day of the solar year 1403, hence 1403/01/01 below. The clock is
    // pinned because the text includes seconds.
    PinnedClock clock(QDateTime(QDate(2024, 3, 20), QTime(14, 5, 9)));
    CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
    CurrentUserInfo.UserFullName = QStringLiteral("مدير سيستم");
    EXPECT_EQ(StatusFiscalYearText(), StatusFiscalYearLabel + QStringLiteral("1403"));
    EXPECT_EQ(StatusUserText(), StatusUserLabel + QStringLiteral("مدير سيستم"));
    EXPECT_EQ(StatusClockText(), StatusTodayLabel + QStringLiteral("1403/01/01") + StatusTimeLabel + QStringLiteral("14:05:09"));
    ResetSharedGlobals();
}

namespace {

// A year bound to the data module.
class ResetDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        // A fatal assertion inside a helper leaves just that helper; this wrapper makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(dbs.start());
        ASSERT_NO_FATAL_FAILURE(dbs.createYear(QStringLiteral("TGM1403")));
        CurrentConnInfo = dbs.on(QStringLiteral("TGM1403"));
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
    }
    void TearDown() override { ResetSharedGlobals(); }

    ShellDataBases dbs{DbEngine::SQLite};
    ScriptedDialogs dialogs;
    TDataModule module;
};

} // namespace

TEST_F(ResetDataTest, ResetAsksTwiceAndStopsAtTheFirstNo)
{
    // Round 0 answers No at once, so the second question must not appear; round 1 answers Yes,
    // then No.
    for (int firstNo : {0, 1}) {
        dialogs.expectMessage(firstNo == 0 ? mrNo : mrYes, MsgAskResetData);
        if (firstNo == 1)
            dialogs.expectMessage(mrNo, MsgResetDeletesEverything);
        EXPECT_FALSE(RunResetAllData());
    }
}

TEST_F(ResetDataTest, TwoYesAnswersBackUpAndEmptyTheYear)
{
    QTemporaryDir backups;
    // Points the backup at an empty folder, so the single file counted at the end can come from
    // this reset alone.
    SystemSettingsRecord.BackupPath = backups.path();
    dbs.run(QStringLiteral("TGM1403"), QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/01/05')"));
    dialogs.expectMessage(mrYes, MsgAskResetData).expectMessage(mrYes, MsgResetDeletesEverything);
    EXPECT_TRUE(RunResetAllData());
    EXPECT_EQ(dbs.rows(QStringLiteral("TGM1403"), QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale")),
              (QList<QStringList>{{QStringLiteral("0")}}));
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files).size(), 1) << "the year was backed up first";
}

TEST(RollUp, ARightClickRollsTheWholeWindowUpInStepsOfFiveAndTheNextRollsItBack)
{
    // RollTarget keeps the height to return to in this variable: 766 is stored on the way up and
    // handed back by the second call.
    int old = 0;
    EXPECT_EQ(RollTarget(766, 800, old), RolledUpHeight);
    EXPECT_EQ(old, 766);
    const QList<int> up = RollSteps(766, RolledUpHeight);
    EXPECT_EQ(up.first(), 761);
    EXPECT_EQ(up.last(), RolledUpHeight);
    EXPECT_EQ(up.size(), 148); // 761, 756, ... 31, then 27
    EXPECT_EQ(RollTarget(RolledUpHeight, 800, old), 766);
    const QList<int> down = RollSteps(RolledUpHeight, 766);
    EXPECT_EQ(down.first(), 32);
    EXPECT_EQ(down.last(), 766);
    EXPECT_TRUE(RollSteps(400, 400).isEmpty());
    // A window the user made smaller than the work area, never rolled up, stays as it is.
    int none = 0;
    // With no remembered height, 500 of 800 is left alone, whereas 766 of 800 above counted as a
    // full window.
    EXPECT_EQ(RollTarget(500, 800, none), 500);
}
