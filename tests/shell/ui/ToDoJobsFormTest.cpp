/*
 * Tests the notes window and the reminder that lists notes by day and status, over a real
 * database. The first test works by keys, so each step relies on where the one before left the
 * focus. The reminder tests insert rows by SQL or leave the table empty, then count what the query
 * holds or which messages were shown.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/DataTypesUnit.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "data/ui/MasterWindowsFixture.h"
#include "shell/ui/ToDoJobsForm.h"
#include "shell/ui/WarnToDoJobsForm.h"
#include "support/PinnedClock.h"

namespace {

using ToDoWindow = MasterWindows;

// The Solar Hijri date of 1 June 2024, the day the first test pins its clock to.
const QString Today = QStringLiteral("1403/03/12");

TEST_P(ToDoWindow, ANewNoteIsDatedNowAndClosingWithoutADescriptionKeepsTheWindowOpen)
{
    // Pinned before the note is made, since its date and time come from the clock. The single
    // digits of 9:05:07 show that the time is padded to 09:05:07.
    PinnedClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 5, 7))};
    TfrmToDoJobs *window = open<TfrmToDoJobs>();
    EXPECT_EQ(window->windowTitle(), ToDoJobsCaption);
    key(Qt::Key_F3);
    EXPECT_EQ(QApplication::focusWidget(), window->editor(QStringLiteral("ToDoDescription")));
    EXPECT_EQ(module.Tbl_ToDoJobs.value(QStringLiteral("ToDoDate")).asString(), Today);
    EXPECT_EQ(window->editor<QLineEdit>(QStringLiteral("ToDoTime"))->text(), QStringLiteral("09:05:07"));
    EXPECT_EQ(window->editor<QComboBox>(QStringLiteral("ToDoStatus"))->currentText(), ToDoNotDone);
    window->SpeedBtnExit->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList{MsgToDoDescriptionEmpty});
    // The refused exit puts the focus back on the description, and the typing below goes into that
    // field because of it.
    EXPECT_EQ(QApplication::focusWidget(), window->editor(QStringLiteral("ToDoDescription")));
    type(QStringLiteral("تماس با تامین کننده"));
    key(Qt::Key_F2);
    EXPECT_EQ(count(QStringLiteral("ToDoJobs")), 1);
}

TEST_P(ToDoWindow, TheReminderListsTheNotesOfTheDayAndFiltersThemByStatus)
{
    // Two notes of the day with different statuses and one of the next day, so the day and the
    // status can each be seen to filter.
    exec(QStringLiteral("INSERT INTO ToDoJobs (ToDoDescription, ToDoPlace, ToDoDate, ToDoTime, ToDoStatus) VALUES "
                        "('الف', 'دفتر', ?, '08:00:00', ?), ('ب', 'انبار', ?, '10:00:00', ?), "
                        "('ج', 'بانک', '1403/03/13', '09:00:00', ?)"),
         {Today, ToDoNotDone, Today, ToDoInProgress, ToDoNotDone});
    TFrmWarnToDoJobs reminder;
    ASSERT_TRUE(reminder.OpenList(Today));
    EXPECT_EQ(reminder.AdoDueDateQuery.recordCount(), 2);
    reminder.CmbBoxStatus->setCurrentIndex(3); // done: none of them
    EXPECT_EQ(reminder.AdoDueDateQuery.recordCount(), 0);
    // Index 2 is the status in progress, held by one of the day's two notes; index 0 below lifts
    // the status filter.
    reminder.CmbBoxStatus->setCurrentIndex(2);
    ASSERT_EQ(reminder.AdoDueDateQuery.recordCount(), 1);
    EXPECT_EQ(reminder.AdoDueDateQuery.value(QStringLiteral("ToDoDescription")).asString(), QStringLiteral("ب"));
    reminder.CmbBoxStatus->setCurrentIndex(0);
    EXPECT_EQ(reminder.AdoDueDateQuery.recordCount(), 2);
    // An empty date lifts the day filter as well, so the next day's note joins the other two.
    ASSERT_TRUE(reminder.OpenList(QString()));
    EXPECT_EQ(reminder.AdoDueDateQuery.recordCount(), 3);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_P(ToDoWindow, AnEmptyListIsSaidOnlyWhenNotSilent)
{
    // Set once here and not reset by the test, yet found false at the end: the silence does not
    // last, and the review button's empty list is announced.
    SilentIfEmpty = true;
    TFrmWarnToDoJobs::OnShowForm(Today);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    TfrmToDoJobs *window = open<TfrmToDoJobs>();
    window->BitBtnReview->click();
    EXPECT_EQ(dialogs.texts(), QStringList{MsgToDoListEmpty});
    EXPECT_FALSE(SilentIfEmpty);
}

INSTANTIATE_ON_SQLITE(ToDoWindow);

} // namespace
