#pragma once

// The dates the program fills in for the user: they lie inside the open fiscal year, whatever
// the clock says. A new row takes today while today is inside the year, else the year's last
// day; an opening balance takes the year's first day.

#include <QString>

#include "common/DataTypesUnit.h"

// Date inside Period's first and last day (both "yyyy/mm/dd"); a period without dates holds any.
bool DateInPeriod(const QString &Date, const TRecPeriod &Period);
// Today when it lies inside Period, else Period's last day (today for a period without dates).
QString DefaultDateInPeriod(const TRecPeriod &Period);
// Period's first day (today for a period without dates).
QString PeriodFirstDay(const TRecPeriod &Period);

// The same for the open year (the connection's current period).
QString OpenYearDefaultDate();
QString OpenYearFirstDay();
