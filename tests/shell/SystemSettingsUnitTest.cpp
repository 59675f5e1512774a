/*
 * Checks how a choice made in the clock settings becomes a new system time. ClockTimeOf merges the
 * changed parts with a fixed Now, and ApplyClockChoice hands the result to a replaceable setter
 * and reports the outcome. The tests install their own setter, so the machine's clock is not
 * touched, and put the previous one back afterwards.
 */
#include <gtest/gtest.h>

#include "common/DateUnit.h"
#include "shell/SystemSettingsUnit.h"
#include "support/ScriptedDialogs.h"

namespace {

const QDateTime Now(QDate(2024, 6, 1), QTime(9, 30, 15)); // 1403/03/12

TEST(SystemSettingsUnit, TheYearListIsBuiltAroundTheCurrentYear)
{
    // Ten years on either side of the current one: 1403 gives 1393 to 1413, which is 21 entries.
    const QStringList years = ClockYearList(1403);
    EXPECT_EQ(years.first(), QStringLiteral("1393"));
    EXPECT_EQ(years.last(), QStringLiteral("1413"));
    EXPECT_EQ(years.size(), 21);
}

TEST(SystemSettingsUnit, TheBoxesNameTheClockTimeOfWhatWasChanged)
{
    ScriptedDialogs dialogs;
    // An unchanged part comes from Now even when its boxes hold values. Only the hour: the date
    // stays 1 June, and the unset minute and second make 17:00:00. Only the date: 1403/01/01 is 20
    // March 2024, and 09:30:15 is kept despite hour 3. Both: 1402/12/29 is the day before, as 1402
    // has no day 30 in its last month.
    const struct {
        const char *name;
        TClockChoice choice;
        QDateTime expected;
    } cases[] = {
        {"only the hour",
         {.TimeChanged = true, .Year = "1390", .Month = 1, .Day = "01", .Hour = 17},
         QDateTime(QDate(2024, 6, 1), QTime(17, 0, 0))},
        {"only the date",
         {.DateChanged = true, .Year = "1403", .Month = 1, .Day = "01", .Hour = 3},
         QDateTime(QDate(2024, 3, 20), QTime(9, 30, 15))},
        {"both",
         {.DateChanged = true,
          .TimeChanged = true,
          .Year = "1402",
          .Month = 12,
          .Day = "29",
          .Hour = 23,
          .Minute = 59,
          .Second = 58},
         QDateTime(QDate(2024, 3, 19), QTime(23, 59, 58))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDateTime target;
        ASSERT_TRUE(ClockTimeOf(c.choice, Now, target));
        EXPECT_EQ(target, c.expected);
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST(SystemSettingsUnit, ANoDateWarnsAndLeavesTheClockAlone)
{
    ScriptedDialogs dialogs;
    int set = 0;
    // Counts calls, so zero proves that the setter was not reached.
    const TClockSetter previous = SetClockSetter([&](const QDateTime &) { return ++set > 0; });
    // No year selected (outside the list), the day changed.
    EXPECT_FALSE(ApplyClockChoice({.DateChanged = true, .Year = "", .Month = 2, .Day = "31"}, Now));
    EXPECT_EQ(dialogs.texts(), QStringList{TFarDate::InvalidDateText});
    EXPECT_EQ(set, 0);
    // Nothing changed: nothing set, nothing said.
    dialogs.clear();
    EXPECT_FALSE(ApplyClockChoice({}, Now));
    EXPECT_EQ(set, 0);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    SetClockSetter(previous);
}

TEST(SystemSettingsUnit, TheClockIsSetOrItsRefusalIsSaid)
{
    ScriptedDialogs dialogs;
    QDateTime setTo;
    bool accepts = true;
    // The setter refers to local variables, so it must be replaced again before the test returns.
    const TClockSetter previous = SetClockSetter([&](const QDateTime &t) {
        setTo = t;
        return accepts;
    });
    EXPECT_TRUE(ApplyClockChoice({.TimeChanged = true, .Hour = 8}, Now));
    EXPECT_EQ(setTo, QDateTime(QDate(2024, 6, 1), QTime(8, 0, 0)));
    accepts = false;
    EXPECT_FALSE(ApplyClockChoice({.TimeChanged = true, .Hour = 8}, Now));
    EXPECT_EQ(dialogs.texts(), (QStringList{MsgClockChanged, MsgClockNotChanged}));
    SetClockSetter(previous);
}

} // namespace
