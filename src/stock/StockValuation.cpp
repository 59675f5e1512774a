#include "stock/StockValuation.h"

namespace Stock {

namespace {

// The movements of the request's goods up to its last day, in every warehouse: those outside the
// scope price the transfers into it.
TStockMovementFilter filterOf(const TValuationRequest &request)
{
    TStockMovementFilter filter;
    filter.ToDate = request.ToDate;
    filter.Goods = request.Goods;
    filter.GoodsRange = request.GoodsRange;
    return filter;
}

// Runs the costing of the request over its movements; goods: the goods items it covers.
QSqlError run(QSqlDatabase &db, const TValuationRequest &request, TStockCosting &costing, std::vector<std::int64_t> &goods)
{
    const TStockMovementFilter filter = filterOf(request);
    if (QSqlError error = ReadGoodsCodes(db, filter, goods); error.isValid())
        return error;
    std::vector<TStockMovement> movements;
    if (QSqlError error = ReadStockMovements(db, filter, movements); error.isValid())
        return error;
    costing.Apply(movements);
    return QSqlError();
}

} // namespace

QSqlError ValueStock(QSqlDatabase &db, const TValuationRequest &request, std::vector<TGoodsFigures> &figures)
{
    figures.clear();
    TStockCosting costing(request.Method, request.Scope, DayOfDate(request.FromDate));
    std::vector<std::int64_t> goods;
    if (QSqlError error = run(db, request, costing, goods); error.isValid())
        return error;
    figures = costing.Figures(goods);
    return QSqlError();
}

QSqlError StockAmounts(QSqlDatabase &db, const TValuationRequest &request, TStockAmounts &amounts)
{
    amounts = {};
    std::vector<TGoodsFigures> figures;
    if (QSqlError error = ValueStock(db, request, figures); error.isValid())
        return error;
    for (const TGoodsFigures &f : figures) {
        amounts.Opening += f.OpeningValue;
        amounts.Closing += f.ClosingValue;
    }
    return QSqlError();
}

QSqlError GoodsCard(QSqlDatabase &db, const TValuationRequest &request, std::int64_t goods, std::vector<TCardRow> &rows,
                    TGoodsFigures &totals)
{
    rows.clear();
    totals = {};
    totals.Goods = goods;
    TValuationRequest one = request;
    one.Goods = {goods};
    one.GoodsRange.reset();
    one.Scope.PerWarehouse = false;
    TStockCosting costing(one.Method, one.Scope, DayOfDate(one.FromDate), {goods});
    std::vector<std::int64_t> codes;
    if (QSqlError error = run(db, one, costing, codes); error.isValid())
        return error;
    rows = costing.Card(goods);
    if (const std::vector<TGoodsFigures> figures = costing.Figures({goods}); !figures.empty())
        totals = figures.front();
    return QSqlError();
}

} // namespace Stock
