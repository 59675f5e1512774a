#pragma once

// What the stock-shortage warning decides apart from its window: the goods whose stock up to a
// date is at or under their reorder limit, or nothing at all.

#include <QString>

#include "platform/SqlCondition.h"

class DataSet;

extern const QString StockLimitLabel; // + date + "»"

// Goods (subsidiary accounts of group 4) moved up to ToDate with AccCode, AccName1 (the general
// account), AccName2, Unit_Name, SumEntryQuatity, SumExitQuatity, GoodsBalance, ReorderLimit and
// LessBalance; a return counts against its side. Kept when the balance is under the reorder limit
// or 0; unique by AccCode, in no order of its own (the list is read in pages by code).
SqlCondition StockShortageStatement(const QString &ToDate);

// Fills List for today, ordered by code and read a page at a time; true when it has rows (an
// empty list shows nothing). LimitLabel is set.
bool LoadStockShortage(DataSet &List, QString &LimitLabel);
