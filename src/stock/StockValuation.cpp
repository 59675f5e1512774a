#include "stock/StockValuation.h"

#include <algorithm>
#include <unordered_map>

#include "data/storage/CostCheckpoints.h"
#include "platform/SqlCodes.h"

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

// Months as yyyymm.
int monthOf(std::int32_t day) { return day / 100; }
int previousMonth(int month) { return month % 100 == 1 ? (month / 100 - 1) * 100 + 12 : month - 1; }
QString monthText(int month) { return QStringLiteral("%1/%2").arg(month / 100, 4, 10, QLatin1Char('0')).arg(month % 100, 2, 10, QLatin1Char('0')); }
int monthOfText(const QString &month) { return DayOfDate(month + QStringLiteral("/01")) / 100; }

// Runs the costing of the request over its movements; goods: the goods items it covers. A scope of
// every warehouse starts from the latest checkpoint before the period (before its last month when
// the period opens with the year, so its totals come with it; not at all for a card of the whole
// year, whose lines it would skip) and keeps the latest month it passes as a checkpoint.
QSqlError run(QSqlDatabase &db, const TValuationRequest &request, TStockCosting &costing, std::vector<std::int64_t> &goods,
              bool card = false)
{
    TStockMovementFilter filter = filterOf(request);
    if (QSqlError error = ReadGoodsCodes(db, filter, goods); error.isValid())
        return error;
    // A long list that names every goods item bounds nothing: the statements go without it.
    if (filter.Goods.size() > MaxBoundCodes) {
        TStockMovementFilter every = filter;
        every.Goods.clear();
        std::vector<std::int64_t> all;
        if (QSqlError error = ReadGoodsCodes(db, every, all); error.isValid())
            return error;
        if (all.size() == goods.size())
            filter.Goods.clear();
    }
    const std::int32_t fromDay = DayOfDate(request.FromDate);
    const std::int32_t toDay = DayOfDate(request.ToDate);
    const bool checkpoints = costing.KeepsCheckpoints() && !(card && fromDay == 0) && !goods.empty();
    const int method = int(request.Method);
    // The last month a checkpoint may close: one before the period's and before its last day's.
    int limit = 999912;
    if (fromDay)
        limit = std::min(limit, previousMonth(monthOf(fromDay)));
    if (toDay)
        limit = std::min(limit, previousMonth(monthOf(toDay)));
    std::int64_t stamp = 0;
    int restored = 0;
    if (checkpoints) {
        QString month;
        if (QSqlError error = ReadCheckpointStamp(db, stamp); error.isValid())
            return error;
        if (QSqlError error = FindCheckpointMonth(db, method, monthText(limit), filter, std::int64_t(goods.size()), month);
            error.isValid())
            return error;
        std::vector<TCheckpointState> states;
        if (!month.isEmpty())
            if (QSqlError error = ReadCheckpoints(db, method, month, filter, states); error.isValid())
                return error;
        bool whole = !month.isEmpty();
        for (const TCheckpointState &state : states)
            whole = costing.SetState(state.first, state.second) && whole;
        if (whole) {
            restored = monthOfText(month);
            filter.AfterMonth = month;
        } else {
            costing.Reset();
            // States it cannot read are no checkpoints: they go, and this valuation writes true ones.
            if (!month.isEmpty())
                if (QSqlError error = RemoveCheckpointsOfMonth(db, method, month); error.isValid())
                    return error;
        }
    }
    std::vector<TStockMovement> movements;
    if (QSqlError error = ReadStockMovements(db, filter, movements); error.isValid())
        return error;
    // The month to keep: the latest within the limit that the movements go past.
    const int keep = movements.empty() ? 0 : std::min(limit, previousMonth(monthOf(movements.back().Day)));
    std::vector<TCheckpointState> kept;
    const auto keepStates = [&] {
        kept.reserve(goods.size());
        for (std::int64_t item : goods)
            kept.emplace_back(item, costing.State(item));
    };
    for (const TStockMovement &movement : movements) {
        if (checkpoints && keep > restored && kept.empty() && monthOf(movement.Day) > keep)
            keepStates();
        costing.Apply(movement);
    }
    if (checkpoints && keep > restored) {
        if (kept.empty())
            keepStates();
        bool written = false; // a checkpoint not written is only work for the next valuation
        WriteCheckpoints(db, method, monthText(keep), stamp, kept, written);
    }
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
    if (QSqlError error = run(db, one, costing, codes, true); error.isValid())
        return error;
    rows = costing.TakeCard(goods);
    if (const std::vector<TGoodsFigures> figures = costing.Figures({goods}); !figures.empty())
        totals = figures.front();
    return QSqlError();
}

QSqlError GoodsCards(QSqlDatabase &db, const TValuationRequest &request, std::vector<std::vector<TCardRow>> &cards)
{
    cards.clear();
    if (request.Goods.isEmpty())
        return QSqlError();
    TValuationRequest all = request;
    all.GoodsRange.reset();
    all.Scope.PerWarehouse = false;
    const std::vector<std::int64_t> goods(request.Goods.begin(), request.Goods.end());
    TStockCosting costing(all.Method, all.Scope, DayOfDate(all.FromDate), goods);
    std::vector<std::int64_t> codes;
    if (QSqlError error = run(db, all, costing, codes, true); error.isValid())
        return error;
    // Each card moved out once; a goods item asked for again gets a copy of its first.
    std::unordered_map<std::int64_t, std::size_t> first;
    cards.reserve(goods.size());
    for (std::int64_t item : goods) {
        const auto [at, added] = first.try_emplace(item, cards.size());
        cards.push_back(added ? costing.TakeCard(item) : cards[at->second]);
    }
    return QSqlError();
}

} // namespace Stock
