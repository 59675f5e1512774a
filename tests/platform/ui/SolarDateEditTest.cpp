/*
 * Drives the solar date box by key events sent to its inner line edit and its popup calendar, then
 * compares the text shown, the value held, the invalid mark and the dateChanged signals. The
 * fixture pins the clock to 16 December 2026, which is 1405/09/25, so tests that depend on today
 * are repeatable. Text and value are separate: rejected typing stays visible while the last
 * accepted date is kept. Moving in the calendar leaves the value alone until Return or Enter takes
 * the selected day. Two tests use a calendar on its own, without the box.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "common/DateUnit.h"
#include "platform/ui/SolarDateEdit.h"
#include "support/PinnedClock.h"

namespace {

class SolarDateEditTest : public ::testing::Test
{
protected:
    SolarDateEditTest() : clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0))), spy(&edit, &SolarDateEdit::dateChanged)
    {
        edit.show();
        line = edit.findChild<QLineEdit *>();
        line->setFocus();
    }

    // Types over the whole text, as a user who selects it all first.
    void type(const QString &keys)
    {
        // With everything selected, the first key replaces the old text. An empty string would
        // send no key at all through keyClicks, so clearing needs Delete.
        line->selectAll();
        if (keys.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
        else
            QTest::keyClicks(line, keys);
    }

    // Looked up on each call; the result is null while the box has no such child, so tests open
    // the popup first.
    SolarMonthCalendar *calendar() { return edit.findChild<SolarMonthCalendar *>(); }

    // Members are built in this order: the clock is pinned before the box exists, and the spy
    // needs a finished box to connect to. Keep the order when adding members.
    PinnedClock clock;
    SolarDateEdit edit;
    QSignalSpy spy;
    QLineEdit *line = nullptr;
};

} // namespace

TEST_F(SolarDateEditTest, IsRightToLeftAndMaskedAsSolarDate)
{
    EXPECT_EQ(edit.layoutDirection(), Qt::RightToLeft);
    // In a Qt mask 0 allows a digit without requiring it, and the part after the semicolon is the
    // character shown for blanks. Incomplete text can therefore be typed, and the box itself has
    // to judge it.
    EXPECT_EQ(line->inputMask(), QStringLiteral("0000/00/00;_"));
    EXPECT_TRUE(edit.date().isEmpty());
    EXPECT_FALSE(edit.isValidDate());
}

TEST_F(SolarDateEditTest, TypedDigitsBecomeTheValue)
{
    // Seven digits fill the mask up to 1403/12/3; the slashes are passed over while typing. The
    // eighth key makes it 1403/12/30, which exists because 1403 is a leap year.
    type(QStringLiteral("1403123"));
    EXPECT_FALSE(edit.isValidDate()) << "1403/12/3 is not yet a date";
    EXPECT_TRUE(edit.date().isEmpty());
    QTest::keyClick(line, Qt::Key_0);
    EXPECT_TRUE(edit.isValidDate());
    EXPECT_EQ(edit.date(), QStringLiteral("1403/12/30"));
    // One signal for eight keys: the incomplete steps before the last digit announce nothing.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("1403/12/30"));
    EXPECT_FALSE(edit.property("invalidDate").toBool());
    // The value is the user property a binding reads.
    EXPECT_EQ(edit.metaObject()->userProperty().read(&edit).toString(), QStringLiteral("1403/12/30"));
}

TEST_F(SolarDateEditTest, InvalidTextIsMarkedAndNotTaken)
{
    type(QStringLiteral("14050925"));
    // Drops the signal of the valid date, so that the count below covers only the rejected one.
    spy.clear();
    // 1404 is not a leap year and its Esfand ends on the 29th, so a full mask is still no date.
    type(QStringLiteral("14041230"));
    EXPECT_FALSE(edit.isValidDate());
    EXPECT_TRUE(edit.property("invalidDate").toBool());
    EXPECT_EQ(line->toolTip(), TFarDate::InvalidDateText);
    EXPECT_EQ(edit.date(), QStringLiteral("1405/09/25"));
    EXPECT_EQ(line->text(), QStringLiteral("1404/12/30")); // the typed text stays for the user to mend
    EXPECT_EQ(spy.count(), 0);

    // Incomplete text is treated like an impossible date: marked, with the earlier value kept.
    type(QStringLiteral("140"));
    EXPECT_FALSE(edit.isValidDate());
    EXPECT_TRUE(edit.property("invalidDate").toBool());
    EXPECT_EQ(edit.date(), QStringLiteral("1405/09/25"));

    // The next valid text replaces the value and removes the mark.
    type(QStringLiteral("14041229"));
    EXPECT_FALSE(edit.property("invalidDate").toBool());
    EXPECT_EQ(edit.date(), QStringLiteral("1404/12/29"));
}

TEST_F(SolarDateEditTest, ClearedTextIsTheEmptyValue)
{
    type(QStringLiteral("14050925"));
    type(QString());
    EXPECT_TRUE(edit.date().isEmpty());
    EXPECT_FALSE(edit.property("invalidDate").toBool());
    // One signal for the date and one for its removal: an emptied box is a valid change to no
    // date, unlike incomplete text.
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(SolarDateEditTest, SetDateNormalisesOrMarks)
{
    edit.setDate(QStringLiteral("1400/1/5"));
    EXPECT_EQ(edit.date(), QStringLiteral("1400/01/05"));
    EXPECT_EQ(line->text(), QStringLiteral("1400/01/05"));
    EXPECT_EQ(spy.count(), 1);

    // 1400 has no 30 Esfand. Unlike rejected typing, a rejected setDate empties the value instead
    // of keeping 1400/01/05, though the text is still shown.
    edit.setDate(QStringLiteral("1400/12/30"));
    EXPECT_TRUE(edit.date().isEmpty());
    EXPECT_FALSE(edit.isValidDate());
    EXPECT_TRUE(edit.property("invalidDate").toBool());
    EXPECT_EQ(line->text(), QStringLiteral("1400/12/30"));
}

TEST_F(SolarDateEditTest, PopupPicksByKeyboard)
{
    edit.setDate(QStringLiteral("1403/12/28"));
    spy.clear();
    QTest::keyClick(line, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit.isPopupVisible());
    SolarMonthCalendar *cal = calendar();
    EXPECT_EQ(cal->selectedDate(), QStringLiteral("1403/12/28"));

    QTest::keyClick(cal, Qt::Key_Left);  // next day, the weeks running right to left
    QTest::keyClick(cal, Qt::Key_Left);  // 1403/12/30: Esfand of a leap year
    EXPECT_EQ(cal->selectedDate(), QStringLiteral("1403/12/30"));
    QTest::keyClick(cal, Qt::Key_Left);
    EXPECT_EQ(cal->selectedDate(), QStringLiteral("1404/01/01"));
    // Right goes back to 1403/12/30, and seven days from there, across the year's end, is
    // 1404/01/07.
    QTest::keyClick(cal, Qt::Key_Right);
    QTest::keyClick(cal, Qt::Key_Down); // a week on
    EXPECT_EQ(cal->selectedDate(), QStringLiteral("1404/01/07"));
    QTest::keyClick(cal, Qt::Key_PageUp); // Esfand 1403 has the 7th
    EXPECT_EQ(cal->selectedDate(), QStringLiteral("1403/12/07"));
    // A week before the 7th is the last day of the month before, here 30 Bahman.
    QTest::keyClick(cal, Qt::Key_Up);
    EXPECT_EQ(cal->selectedDate(), QStringLiteral("1403/11/30"));
    // The first step lands on 1403/12/30, a day only a leap year has, so the second still reaches
    // the 30th.
    QTest::keyClick(cal, Qt::Key_PageDown);
    QTest::keyClick(cal, Qt::Key_PageDown);
    EXPECT_EQ(cal->selectedDate(), QStringLiteral("1404/01/30"));
    EXPECT_EQ(spy.count(), 0) << "moving in the calendar changes nothing yet";

    // Return closes the popup and hands over the selected day, with a single signal for all the
    // moves before it.
    QTest::keyClick(cal, Qt::Key_Return);
    EXPECT_FALSE(edit.isPopupVisible());
    EXPECT_EQ(edit.date(), QStringLiteral("1404/01/30"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(line->text(), QStringLiteral("1404/01/30"));
}

TEST_F(SolarDateEditTest, EscapeClosesThePopupWithoutChange)
{
    edit.setDate(QStringLiteral("1405/01/10"));
    spy.clear();
    edit.showPopup();
    // Moves the selection off the held date, so that Escape has something to discard.
    QTest::keyClick(calendar(), Qt::Key_PageDown);
    QTest::keyClick(calendar(), Qt::Key_Escape);
    EXPECT_FALSE(edit.isPopupVisible());
    EXPECT_EQ(edit.date(), QStringLiteral("1405/01/10"));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(SolarDateEditTest, PopupOpensOnTodayWhenThereIsNoDate)
{
    edit.showPopup();
    EXPECT_EQ(calendar()->selectedDate(), QStringLiteral("1405/09/25"));
    // Accepting without moving takes today as the value; the keypad's Enter works here as Return
    // does above.
    QTest::keyClick(calendar(), Qt::Key_Enter);
    EXPECT_EQ(edit.date(), QStringLiteral("1405/09/25"));
}

TEST_F(SolarDateEditTest, MonthStepsKeepTheDayWithinTheMonth)
{
    SolarMonthCalendar cal;
    // The first six months have 31 days and the seventh has 30, so the day is cut to the month's
    // last.
    cal.setSelectedDate(QStringLiteral("1404/06/31"));
    QTest::keyClick(&cal, Qt::Key_PageDown);
    EXPECT_EQ(cal.selectedDate(), QStringLiteral("1404/07/30"));
    cal.setSelectedDate(QStringLiteral("1404/11/30"));
    QTest::keyClick(&cal, Qt::Key_PageDown);
    EXPECT_EQ(cal.selectedDate(), QStringLiteral("1404/12/29"));
    // The cut day is not remembered: going back gives the 29th, not the 30th it started from.
    QTest::keyClick(&cal, Qt::Key_PageUp);
    EXPECT_EQ(cal.selectedDate(), QStringLiteral("1404/11/29"));
}

TEST_F(SolarDateEditTest, CalendarStaysWithinTheAcceptedYears)
{
    SolarMonthCalendar cal;
    // The last accepted day. A step past either end, by day, week or month, leaves the selection
    // where it was.
    cal.setSelectedDate(QStringLiteral("1500/12/29"));
    QTest::keyClick(&cal, Qt::Key_Left);
    QTest::keyClick(&cal, Qt::Key_PageDown);
    EXPECT_EQ(cal.selectedDate(), QStringLiteral("1500/12/29"));
    cal.setSelectedDate(QStringLiteral("1300/01/01"));
    QTest::keyClick(&cal, Qt::Key_Right);
    QTest::keyClick(&cal, Qt::Key_Up);
    EXPECT_EQ(cal.selectedDate(), QStringLiteral("1300/01/01"));
    // A date that does not exist is ignored, and the previous selection stays.
    cal.setSelectedDate(QStringLiteral("1400/12/30"));
    EXPECT_EQ(cal.selectedDate(), QStringLiteral("1300/01/01"));
}

TEST_F(SolarDateEditTest, ReadOnlyKeepsTheDate)
{
    edit.setDate(QStringLiteral("1405/09/25"));
    edit.setReadOnly(true);
    // Both ways of changing the date are tried, typing and the popup's shortcut; neither may have
    // an effect once the box is read-only.
    QTest::keyClicks(line, QStringLiteral("1111"));
    QTest::keyClick(line, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(edit.isPopupVisible());
    EXPECT_EQ(edit.date(), QStringLiteral("1405/09/25"));
    EXPECT_EQ(line->text(), QStringLiteral("1405/09/25"));
}
