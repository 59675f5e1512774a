#pragma once

// What the stock reports, the income and expense account and the year opening ask of the
// costing: the movements read once, in order, and costed by the one engine (StockCosting.h).
//
//   TValuationRequest request;               // FIFO, every goods item, every warehouse pooled
//   request.Method = TCostMethod::MovingAverage;
//   request.FromDate = "1403/01/01";         // opening stock before it, cost of sales from it
//   request.ToDate = "1403/06/31";           // closing stock on it
//   ValueStock(db, request, figures);        // per goods item: quantities, values, cost, profit
//
// StockAmounts sums the opening and closing values; GoodsCard gives the lines of one item's card.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <vector>

#include "stock/StockCosting.h"

namespace Stock {

struct TValuationRequest {
    TCostMethod Method = TCostMethod::Fifo;
    QString FromDate; // the period's first day; empty: the period opens with the year
    QString ToDate;   // its last day; empty: every movement
    QList<std::int64_t> Goods;           // these goods items only (empty: every one)
    std::optional<TCodeRange> GoodsRange; // goods codes in the range
    TStockScope Scope;                    // the warehouses
};

// The figures of every goods item of the request (and per warehouse when the scope says so), by
// goods code: its opening stock, its movements of the period with their cost, its closing stock.
QSqlError ValueStock(QSqlDatabase &db, const TValuationRequest &request, std::vector<TGoodsFigures> &figures);

// The value of the whole stock of the request at the start and at the end of its period.
struct TStockAmounts {
    Money Opening = 0;
    Money Closing = 0;
};
QSqlError StockAmounts(QSqlDatabase &db, const TValuationRequest &request, TStockAmounts &amounts);

// The card of one goods item over the request's period: a line per movement of the scope with the
// stock after it, and the item's figures (its opening stock to carry forward, its totals).
QSqlError GoodsCard(QSqlDatabase &db, const TValuationRequest &request, std::int64_t goods, std::vector<TCardRow> &rows,
                    TGoodsFigures &totals);

// The cards of the request's goods items (request.Goods, in their order) over one ordered read of
// their movements: a card per goods item, as GoodsCard gives it.
QSqlError GoodsCards(QSqlDatabase &db, const TValuationRequest &request, std::vector<std::vector<TCardRow>> &cards);

} // namespace Stock
