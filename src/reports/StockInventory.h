#pragma once

// The value of the goods in stock for the income and expense account: at the start of a range
// (the period's first day when none is given, that day's movements included) or at its end (every
// movement when none is given), each warehouse's stock of each goods item at the moving average,
// summed whatever its sign. Each valuation rewrites its trace in the year's folder: a line
// "Wh= %d, GoodsCode = %d, Amount=%d" for each warehouse's goods item of a positive value, then
// "SumAmount=%d" with the total.

#include <QString>

#include <cstdint>
#include <optional>

#include "common/DataTypesUnit.h"

enum class TInventoryKind : std::uint8_t { Beginning, Ending };

extern const QString MsgDateOutsidePeriod; // its two "%s": the period's first and last day

// The trace of the latest valuation: kardex.txt in the open year's folder under the data root.
QString StockTraceFilePath();

// The value, or nothing after a date that is no date or lies outside the period (its message shown)
// or a database error (shown): the caller then keeps what it had.
std::optional<std::int64_t> CalcInventory(TInventoryKind Kind, const QString &FromDate, const QString &ToDate,
                                          const TRecPeriod &Period);
