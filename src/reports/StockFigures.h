#pragma once

// The stock costing's figures in the stock reports' rows, added in code once the rows are read:
// every goods item of a print valued in one ordered pass. The priced balance gains each goods
// item's quantity and value at the end date, the first-in-first-out profit what was sold, its cost
// and its sales, and the goods card has its rows replaced by the lines of each item's card.

#include <QString>

#include "data/ReportParams.h"
#include "data/ReportQuery.h"
#include "platform/SqlCondition.h"
#include "stock/StockValuation.h"

// The columns the costing adds to the priced balance and the profit rows.
namespace CostColumns {
inline const QString Qty = QStringLiteral("CostQty");
inline const QString Value = QStringLiteral("CostValue");
inline const QString Sales = QStringLiteral("CostSales");
} // namespace CostColumns

// The columns of a goods card's line, after the goods item's own (AccCode, AccName1, AccName2 and
// Unit_Name). Quantities are exact (1 / 10,000); the last four are what the line adds to the totals.
namespace CardLine {
inline const QString Date = QStringLiteral("CDate");
inline const QString Description = QStringLiteral("CDescription");
inline const QString EntryNo = QStringLiteral("CEntryNo");
inline const QString EntryQty = QStringLiteral("CEntryQty");
inline const QString EntryRate = QStringLiteral("CEntryRate");
inline const QString EntryAmount = QStringLiteral("CEntryAmount");
inline const QString ExitNo = QStringLiteral("CExitNo");
inline const QString ExitQty = QStringLiteral("CExitQty");
inline const QString ExitRate = QStringLiteral("CExitRate");
inline const QString ExitAmount = QStringLiteral("CExitAmount");
inline const QString BuyRate = QStringLiteral("CBuyRate");
inline const QString SaleRate = QStringLiteral("CSaleRate");
inline const QString Profit = QStringLiteral("CProfit");
inline const QString BalanceQty = QStringLiteral("CBalanceQty");
inline const QString BalanceRate = QStringLiteral("CBalanceRate");
inline const QString BalanceAmount = QStringLiteral("CBalanceAmount");
inline const QString QtyChange = QStringLiteral("CQtyChange");
inline const QString ValueChange = QStringLiteral("CValueChange");
inline const QString Cost = QStringLiteral("CCost");
inline const QString Sales = QStringLiteral("CSales");
} // namespace CardLine

// The goods moved up to the parameters' end date in their warehouses, a zero balance kept: the
// goods the priced balance and the card value.
SqlCondition GoodsMovedUpToEnd(const TReportParams &Params);
// The costing of the rows' goods items (their AccCode) up to the parameters' end date in their
// warehouses, by the parameters' method.
Stock::TValuationRequest ValuationOfRows(const TReportParams &Params, const ReportQuery &Rows);
// A quantity as the costing counts it, in 1 / 10,000.
Stock::Quantity ExactQuantityOf(double Qty);

// CostColumns::Qty and Value of each goods item at the end date; a goods item out of stock is
// left out unless the parameters keep zero stock. False after an error it has shown.
bool AddPricedBalance(const TReportParams &Params, ReportQuery &Rows);
// CostColumns::Qty, Value and Sales: what was sold over the dates, at the cost of the layers first
// in. False after an error it has shown.
bool AddFifoProfit(const TReportParams &Params, ReportQuery &Rows);
// The rows' goods items replaced by the lines of their cards, by the moving average or first in
// first out (always for the card of profit). False after an error it has shown.
bool ReplaceByCardLines(const TReportParams &Params, ReportQuery &Rows);
