// The dates the program fills in lie inside the open year, whatever the clock says.

#include <gtest/gtest.h>

#include "common/OpenYearDates.h"
#include "support/PinnedClock.h"

namespace {

TRecPeriod period1404()
{
    TRecPeriod period;
    period.FiscalYear = QStringLiteral("1404");
    period.BeginDate = QStringLiteral("1404/01/01");
    period.EndDate = QStringLiteral("1404/12/29");
    return period;
}

TEST(OpenYearDates, ANewRowTakesTodayInsideTheYearAndTheYearsLastDayAfterIt)
{
    const struct {
        const char *label;
        QDateTime now;
        QString date;
    } cases[] = {
        {"inside the year", QDateTime(QDate(2025, 8, 16), QTime(10, 0)), QStringLiteral("1404/05/25")},
        {"the year's first day", QDateTime(QDate(2025, 3, 21), QTime(10, 0)), QStringLiteral("1404/01/01")},
        {"after the year", QDateTime(QDate(2026, 12, 18), QTime(10, 0)), QStringLiteral("1404/12/29")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        PinnedClock clock(c.now);
        EXPECT_EQ(DefaultDateInPeriod(period1404()), c.date);
        // An opening balance stands at the year's first day, whatever today is.
        EXPECT_EQ(PeriodFirstDay(period1404()), QStringLiteral("1404/01/01"));
    }
    PinnedClock clock(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
    EXPECT_EQ(DefaultDateInPeriod(TRecPeriod()), QStringLiteral("1405/09/27")); // no year open: today
    EXPECT_TRUE(DateInPeriod(QStringLiteral("1404/12/29"), period1404()));
    EXPECT_FALSE(DateInPeriod(QStringLiteral("1405/01/01"), period1404()));
    EXPECT_FALSE(DateInPeriod(QStringLiteral("1403/12/30"), period1404()));
}

} // namespace
