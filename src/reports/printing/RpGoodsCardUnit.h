#pragma once

// The goods card: for each goods item chosen, every entry and exit in the order the costing takes
// them, with the stock after each, valued by the moving average or first in first out; and the
// first-in-first-out card with the profit of every sale, layer by layer. Each goods item starts a
// page of its own and closes with its totals and its end stock.

#include "reports/ReportKit.h"

// GoodsPriceQtyCardIndex or GoodsFIFOProfit.
TReportSpec GoodsCardReport(TReportType Type);
