/*
 * Checks and picks dates against a fiscal period by comparing texts, which orders them correctly
 * only while they are zero-padded with the year first. The open-year functions apply the same
 * rules to the connection's current period.
 */
#include "common/OpenYearDates.h"

#include "common/DateUnit.h"

namespace {

bool hasDates(const TRecPeriod &Period)
{
    return !Period.BeginDate.text().isEmpty() && !Period.EndDate.text().isEmpty();
}

} // namespace

bool DateInPeriod(const QString &Date, const TRecPeriod &Period)
{
    // Both ends count as inside; a period lacking either one is unbounded.
    return !hasDates(Period) || (Date >= Period.BeginDate.text() && Date <= Period.EndDate.text());
}

QString DefaultDateInPeriod(const TRecPeriod &Period)
{
    const QString today = TFarDate::GetFarsiDateNow();
    return DateInPeriod(today, Period) ? today : Period.EndDate.text();
}

QString PeriodFirstDay(const TRecPeriod &Period)
{
    return hasDates(Period) ? Period.BeginDate.text() : TFarDate::GetFarsiDateNow();
}

QString OpenYearDefaultDate()
{
    return DefaultDateInPeriod(CurrentConnInfo.CurrentPeriod);
}

QString OpenYearFirstDay()
{
    return PeriodFirstDay(CurrentConnInfo.CurrentPeriod);
}
