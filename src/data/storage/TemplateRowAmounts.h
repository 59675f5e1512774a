#pragma once

// A row's amount, price times quantity, in whole units: the quantity counts in 1/10,000 of a unit
// and the product is rounded to the nearest unit with an exact half going to the even neighbour,
// as the row's tax and duty are. The year database derives the sale and purchase rows' amounts
// (TotalPrice, NetAmount, SumAmount) by RowTotalPriceSql; the program computes the same figure by
// RowTotalPrice where it checks a row before the database has it, and the tax from the same rule.

#include <QString>
#include <QStringList>

#include <cstdint>

#include "platform/DbEngine.h"

// The year schema version from which the rows' amounts round halves to even.
inline constexpr int RowAmountsSchemaVersion = 10;

// value / divisor, to the nearest whole number, halves to the even one (divisor > 0).
std::int64_t DivideHalfEven(__int128 value, __int128 divisor);

// Price times the quantity counted in 1/10,000, rounded halves to even.
std::int64_t RowTotalPrice(std::int64_t Price, double Quantity);

// The same as an SQL expression over the columns named, exact on both engines for every row the
// rules admit (no product past 64 bits on the way, no reals).
QString RowTotalPriceSql(const QString &Price, const QString &Quantity);

// What the version adds to its section of the template on an engine, for the year that yearBefore
// makes (the template's statements before the version): the sale and purchase rows' derived
// columns made anew with the rounding above (SQLite rebuilds the two tables with their rows,
// indexes and triggers; PostgreSQL drops the columns and adds them again, computing every row),
// then the views that the section dropped made again by their latest definitions. The documents'
// totals are the program's to compute again.
QStringList RowAmountsStatements(DbEngine engine, const QStringList &yearBefore, const QStringList &droppedViews);
