#pragma once

// The rows of the stock reports, each a pure function of the report's parameters: the goods with
// their quantities in and out (the balances, the reorder list), the goods bought and sold with
// their average prices (profit, dead stock), the goods statistics the statistics window made, and
// the goods list with bar codes. Goods are the subsidiary accounts of group 4, listed at the goods
// item's level, by code. The parameters' dates, document numbers and warehouses choose the
// movements; their goods-code terms (codes of the goods level: goods items, general accounts or
// groups) and barcode terms choose the goods. A return counts against its
// side: a purchase return lowers what was bought, a sale return what was sold.

#include "data/ReportParams.h"
#include "platform/SqlCondition.h"

// The columns of the stock report rows, named once.
namespace StockRows {
inline const QString AccCode = QStringLiteral("AccCode");
inline const QString AccName = QStringLiteral("AccName"); // the goods item's name (statistics)
inline const QString AccName1 = QStringLiteral("AccName1"); // the goods' general account
inline const QString AccName2 = QStringLiteral("AccName2"); // the goods item
inline const QString Unit_Name = QStringLiteral("Unit_Name");
inline const QString PlaceHolder = QStringLiteral("PlaceHolder");
inline const QString ReorderLimit = QStringLiteral("ReorderLimit");
inline const QString SumEntryQuatity = QStringLiteral("SumEntryQuatity");
inline const QString SumExitQuatity = QStringLiteral("SumExitQuatity");
inline const QString GoodsBalance = QStringLiteral("GoodsBalance");
inline const QString LessBalance = QStringLiteral("LessBalance");
inline const QString OnHandQuatity = QStringLiteral("OnHandQuatity");
inline const QString EntAveragePrice = QStringLiteral("EntAveragePrice");
inline const QString ExtAveragePrice = QStringLiteral("ExtAveragePrice");
} // namespace StockRows

namespace TMethods {

// Per goods item moved in the parameters' range: AccCode, AccName1, AccName2, Unit_Name,
// ReorderLimit, SumEntryQuatity, SumExitQuatity (NULL for a side without rows) and GoodsBalance.
// Without the ZeroStock flag only the goods whose balance is not zero.
SqlCondition GoodsBalanceRows(const TReportParams &Params);

// Every goods item, moved or not, whose balance in the range is zero or below its reorder limit:
// the columns of GoodsBalanceRows (quantities 0 where nothing moved) and LessBalance, what is
// missing up to the limit.
SqlCondition GoodsReorderRows(const TReportParams &Params);

// Per goods item: SumEntryQuatity and EntAveragePrice of the purchases up to the end date (from
// the start of the records, whatever the start date), SumExitQuatity and ExtAveragePrice of the
// sales in the range (with the ApplyDiscounts flag the average of their net amounts), AccCode,
// AccName1, AccName2, Unit_Name. GoodsProfit and GoodsFIFOProfitSummary: the goods both bought
// and sold; GoodsDeadStock: the goods bought whose sales are at most DeadStockPercent percent of
// their purchases, with OnHandQuatity, what is left of them at the end date.
SqlCondition GoodsProfitRows(const TReportParams &Params);

// The goods statistics the statistics window made last on the connection, by name.
SqlCondition GoodsStatisticsRows(const TReportParams &Params);

// The goods under the parameters' goods terms with Barcode, Sub_Code, AccName, Unit_Name,
// Expire_Date, PurchasePrice and SalePrice, by code.
SqlCondition GoodsDetailRows(const TReportParams &Params);

} // namespace TMethods
