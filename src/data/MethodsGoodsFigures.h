#pragma once

// Figures of one goods item up to a date, for the price proposals and statistics hints of
// the trade windows: its last price, its average price and its stock over all warehouses.

#include <QString>

#include <cstdint>

namespace TMethods {

// EntryKind 1 purchase, 2 sale. The price of the latest such row up to InvoiceDate (0 when
// none); -1 after a database error or for another kind.
std::int64_t GetLastPrice(int EntryKind, std::int64_t GoodsCode, const QString &InvoiceDate);

// EntryKind 1 purchase, 2 sale (kind 7 aside): SUM(Quantity x Price) / SUM(Quantity) of the
// item's rows up to InvoiceDate, rounded to a whole unit; 0 when there are none or the
// query failed (SQLErrorFlag tells which).
std::int64_t GetAvgPrice(int EntryKind, std::int64_t GoodsCode, const QString &InvoiceDate);

// Bought minus sold up to InvoiceDate over all warehouses, returns counting against their
// side; 0 for an item outside group 4 and after a failed query (SQLErrorFlag set).
double GetGoodsBalance(std::int64_t GoodsCode, const QString &InvoiceDate);

} // namespace TMethods
