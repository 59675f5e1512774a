/*
 * Drives the system settings window by its controls and checks what reaches the settings file, the
 * record in memory and the system clock. The answer to the save question is scripted before the OK
 * button is pressed, and the file is then read back through onFile(). The clock test pins the
 * current time and puts in a setter that only records what it is given.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/SettingsFileUnit.h"
#include "OwnDataRoot.h"
#include "shell/SystemSettingsUnit.h"
#include "shell/ui/SystemSettingsForm.h"
#include "support/PinnedClock.h"
#include "support/ScriptedDialogs.h"

namespace {

using SystemSettingsWindow = OwnDataRoot;

TEST_F(SystemSettingsWindow, UncheckingTheSaveQuestionAndApplyingWithYesSavesTheFile)
{
    TFrmSystemSettings window;
    EXPECT_EQ(window.windowTitle(), SystemSettingsCaption);
    // A new database asks before a row is saved.
    EXPECT_TRUE(window.ChkBoxDefaultConfirmPost->isChecked());
    window.ChkBoxDefaultConfirmPost->click();
    // Hours chosen with their check box unticked are stored too.
    window.CmbBoxBackupHourSchedule->setCurrentIndex(5);
    EXPECT_FALSE(window.CmbBoxBackupHourSchedule->isEnabled());
    dialogs.expectMessage(mrYes, MsgSaveSettingsChanges);
    window.BitBtnOK->click();
    // The box and the stored flag are opposites: a ticked box means ask first, so the unticked one
    // is stored as true.
    EXPECT_TRUE(onFile().DefaultConfirmPost);
    // The stored hours are one more than the list index: index 5 gives 6.
    EXPECT_EQ(onFile().BackupHours, 6);
    EXPECT_TRUE(SystemSettingsRecord.DefaultConfirmPost);
}

TEST_F(SystemSettingsWindow, NoAfterApplyLeavesTheFileUnchangedAndClosesTheWindow)
{
    TFrmSystemSettings window;
    window.show();
    window.ChkBoxAutoBackup->click();
    dialogs.expectMessage(mrNo, MsgSaveSettingsChanges);
    window.BitBtnOK->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
    // The whole record is compared, so the auto backup click above must leave no trace in it.
    EXPECT_EQ(onFile(), stored);
}

TEST_F(SystemSettingsWindow, TheClockPageSetsOnlyTheTimeWhenOnlyTheHourChanged)
{
    PinnedClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0))};
    QDateTime setTo;
    // The setter writes to a local of this test, so the previous one has to be put back before the
    // test returns.
    const TClockSetter previous = SetClockSetter([&](const QDateTime &t) {
        setTo = t;
        return true;
    });
    TFrmSystemSettings window;
    EXPECT_FALSE(window.PnlDate->isEnabled());
    EXPECT_FALSE(window.BitbtnSet->isEnabled());
    window.ChkBoxChange->click();
    EXPECT_TRUE(window.PnlTime->isEnabled());
    window.CmbBoxHour->setCurrentIndex(7);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal
    // is sent by hand.
    emit window.CmbBoxHour->activated(7);
    window.BitbtnSet->click();
    // The date is still the pinned one, and only the hour went from 9 to 7.
    EXPECT_EQ(setTo.date(), QDate(2024, 6, 1));
    EXPECT_EQ(setTo.time().hour(), 7);
    EXPECT_EQ(dialogs.texts(), QStringList{MsgClockChanged});
    EXPECT_FALSE(window.BitbtnSet->isEnabled());
    SetClockSetter(previous);
}

} // namespace
