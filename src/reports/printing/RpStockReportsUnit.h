#pragma once

// The stock reports: the goods balances (priced, by quantity, and the reorder list), the profit
// per goods item at average prices or first in first out, the dead stock, the goods statistics
// and the goods list with bar codes. The priced balance and the first-in-first-out profit take
// their figures from the stock costing, every goods item of the print in one ordered pass.

#include "reports/ReportRun.h"
#include "reports/StockFigures.h"

// GoodsPriceQtyBasedBalance, GoodsQtyBasedBalance or GoodsReorderLimit.
TReportSpec GoodsBalanceReport(TReportType Type);
// GoodsProfit, GoodsFIFOProfitSummary or GoodsDeadStock.
TReportSpec GoodsProfitReport(TReportType Type);
TReportSpec GoodsStatisticsReport();
TReportSpec GoodsDetailReport();

// The valuation method as the stock reports print it.
QString ValuationMethodText(bool Fifo);

// The priced balance of one goods item in every warehouse (the subsidiary account window).
bool PrintGoodsItemBalance(std::int64_t GoodsCode, bool Fifo, const TPrintHow &How = {});
// The goods list with bar codes: every goods item, or those of the codes given.
bool PrintGoodsList(const QList<std::int64_t> &GoodsCodes = {}, const TPrintHow &How = {});
// The goods at or below their reorder limit up to a date (the stock-shortage warning).
bool PrintReorderList(const QString &ToDate, const TPrintHow &How = {});
// The goods statistics the statistics window made last.
bool PrintGoodsStatistics(const TPrintHow &How = {});
