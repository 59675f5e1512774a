/*
 * Turns an ordered run of stock movements into period figures and goods card lines. TStockCosting
 * routes a movement to the TGoodsCosting of its goods item, which picks a unit, has that unit's
 * pool cost the movement and adds the result to running totals. Transferred goods pass through a
 * queue shared by the units of the item, so an exit has to be applied before its entry for the
 * cost to travel along. The totals run on across the period's start; a copy taken at that moment
 * is subtracted when figures are asked for.
 */
#include "stock/StockCosting.h"

#include <algorithm>
#include <limits>

namespace Stock {

namespace {

// The key of the one stock of a pooled scope (no warehouse code is this).
constexpr std::int64_t PooledKey = std::numeric_limits<std::int64_t>::min();

} // namespace

// A warehouse must pass both the list and the range when both are given; both ends of the range
// belong to it.
bool TStockScope::Contains(std::int64_t warehouse) const
{
    if (!Warehouses.empty() && std::find(Warehouses.begin(), Warehouses.end(), warehouse) == Warehouses.end())
        return false;
    return !WarehouseRange || (warehouse >= WarehouseRange->From && warehouse <= WarehouseRange->To);
}

TGoodsCosting::TGoodsCosting(std::int64_t goods, TCostMethod method, const TStockScope &scope, std::int32_t fromDay,
                             bool keepCard)
    : m_goods(goods), m_method(method), m_scope(scope), m_fromDay(fromDay), m_keepCard(keepCard)
{
}

TGoodsCosting::TUnit &TGoodsCosting::unitOf(std::int64_t warehouse)
{
    const bool inScope = m_scope.Contains(warehouse);
    // Warehouses of a pooled scope share one unit, while one outside the scope is keyed by its own
    // code, so its stock and cost stay apart.
    const std::int64_t key = inScope && !m_scope.PerWarehouse ? PooledKey : warehouse;
    for (TUnit &unit : m_units)
        if (unit.Key == key)
            return unit;
    // Growing m_units can move the units, so a reference from an earlier call must not be used
    // after this.
    TUnit &unit = m_units.emplace_back();
    unit.Key = key;
    unit.InScope = inScope;
    unit.Pool = TCostPool(m_method);
    // A period that opens with the year opens on nothing.
    unit.Opened = m_fromDay == 0;
    return unit;
}

// Whether a movement falls in the period rather than making its opening stock.
bool TGoodsCosting::counts(const TStockMovement &movement) const
{
    // Only the first day needs a closer look: its opening-stock entries belong to the opening, its
    // other movements to the period.
    if (movement.Day != m_fromDay)
        return movement.Day > m_fromDay;
    return !(movement.Entry && movement.Tag == OpeningStockTag);
}

// Goods in from transit: the layers of the same stock go back to its front, others to the back,
// and what transit lacks comes at the movement's own value. Answers the value brought in.
Money TGoodsCosting::transferIn(TUnit &unit, const TStockMovement &movement, Money &adjustment)
{
    Quantity needed = movement.Quantity;
    std::vector<TCostLayer> back, elsewhere;
    Money value = 0;
    while (needed > 0 && !m_transit.empty()) {
        TTransit &transit = m_transit.front();
        // The piece keeps the price of the transit layer and gets its own share of quantity and
        // value. CostOf gives the last piece all that is left, so the pieces add up to what went
        // out.
        TCostLayer piece = transit.Layer;
        piece.Qty = std::min(needed, transit.Layer.Qty);
        piece.Value = transit.Layer.CostOf(piece.Qty);
        transit.Layer.Qty -= piece.Qty;
        transit.Layer.Value -= piece.Value;
        (transit.From == unit.Key ? back : elsewhere).push_back(piece);
        if (transit.Layer.Qty == 0)
            m_transit.pop_front();
        needed -= piece.Qty;
        value += piece.Value;
    }
    // Exits take from the front, so layers returning to the unit they left go there to regain
    // their turn; those from another unit queue at the back.
    adjustment = unit.Pool.ReceiveLayers(back, true) + unit.Pool.ReceiveLayers(elsewhere, false);
    if (needed > 0) {
        // A transfer of 10 at 200 that finds only 6 in transit brings in the other 4 at 80.
        const Money own = needed == movement.Quantity ? movement.Amount : PartOf(movement.Amount, needed, movement.Quantity);
        adjustment += unit.Pool.Receive(needed, own);
        value += own;
    }
    return value;
}

void TGoodsCosting::transferOut(TUnit &unit, const std::vector<TCostStep> &steps)
{
    for (const TCostStep &step : steps) {
        // From supplies only the price; quantity and value are what the step took. An owed step
        // travels too, at the last price the pool held, so the full quantity goes into transit.
        TCostLayer layer = step.From;
        layer.Qty = step.Qty;
        layer.Value = step.Cost;
        m_transit.push_back({layer, unit.Key});
    }
}

void TGoodsCosting::Apply(const TStockMovement &movement)
{
    TUnit &unit = unitOf(movement.Warehouse);
    const bool counted = unit.InScope && counts(movement);
    // The opening must be taken before the pool or the totals see this movement, or the movement
    // would count in its own opening stock.
    if (counted && !unit.Opened)
        open(unit);
    TGoodsFigures &total = unit.Total;
    TCardRow row;
    row.Movement = movement;
    const bool transfer = movement.Tag == TransferTag && movement.Quantity > 0;
    if (movement.Entry) {
        Money adjustment = 0;
        Money value = movement.Amount;
        if (transfer)
            value = transferIn(unit, movement, adjustment);
        else
            adjustment = unit.Pool.Receive(movement.Quantity, movement.Amount);
        row.InQty = movement.Quantity;
        row.InValue = value;
        row.Adjustment = adjustment;
        (transfer ? total.TransferInQty : total.InQty) += movement.Quantity;
        (transfer ? total.TransferInValue : total.InValue) += value;
        // The adjustment goes to the cost of sales while the entry keeps its full value, which
        // keeps the period in balance: 4 sold unbought at 40, then 10 received at 150, give 150
        // in, 60 cost of sales and 90 left.
        total.CostOfSales += adjustment;
    } else {
        std::vector<TCostStep> steps;
        // A transfer needs its steps even when no card is kept, because transferOut builds the
        // transit layers from them.
        const bool keepSteps = transfer || (counted && m_keepCard);
        const Money cost = unit.Pool.Issue(movement.Quantity, keepSteps ? &steps : nullptr);
        row.OutQty = movement.Quantity;
        row.OutCost = cost;
        if (transfer) {
            transferOut(unit, steps);
            total.TransferOutQty += movement.Quantity;
            total.TransferOutValue += cost;
        } else {
            row.Sales = movement.Amount;
            total.SoldQty += movement.Quantity;
            total.Sales += movement.Amount;
            total.CostOfSales += cost;
        }
        row.Steps = std::move(steps);
    }
    // This runs after the pool has changed, so the row shows the stock after the movement. Its
    // layers are those of this unit alone, unlike the balance.
    if (counted && m_keepCard) {
        row.BalanceQty = row.BalanceValue = 0;
        for (const TUnit &other : m_units)
            if (other.InScope) { // the card's balance is the whole scope's
                row.BalanceQty += other.Pool.OnHand();
                row.BalanceValue += other.Pool.Value();
            }
        row.Layers.assign(unit.Pool.Layers().begin(), unit.Pool.Layers().end());
        m_card.push_back(std::move(row));
    }
}

// The period starts for a stock: its state and its totals so far open it.
void TGoodsCosting::open(TUnit &unit) const
{
    unit.Opened = true;
    unit.AtOpening = unit.Total;
    unit.AtOpening.OpeningQty = unit.Pool.OnHand();
    unit.AtOpening.OpeningValue = unit.Pool.Value();
}

std::vector<TGoodsFigures> TGoodsCosting::Figures() const
{
    std::vector<TGoodsFigures> figures;
    for (const TUnit &unit : m_units) {
        if (!unit.InScope)
            continue;
        // A unit without a counted movement has not been opened yet. Opening a copy gives it zero
        // movements and an opening equal to its closing, and leaves the unit itself unchanged.
        TUnit opened = unit;
        if (!opened.Opened)
            open(opened);
        const TGoodsFigures &a = opened.Total;
        const TGoodsFigures &b = opened.AtOpening;
        // The values are given by position and must follow the field order of TGoodsFigures.
        // PooledKey is turned into 0 so that the internal key stays inside.
        TGoodsFigures f{m_goods, unit.Key == PooledKey ? 0 : unit.Key, b.OpeningQty, b.OpeningValue,
                        a.InQty - b.InQty, a.InValue - b.InValue, a.TransferInQty - b.TransferInQty,
                        a.TransferInValue - b.TransferInValue, a.TransferOutQty - b.TransferOutQty,
                        a.TransferOutValue - b.TransferOutValue, a.SoldQty - b.SoldQty, a.Sales - b.Sales,
                        a.CostOfSales - b.CostOfSales, unit.Pool.OnHand(), unit.Pool.Value()};
        figures.push_back(f);
    }
    std::sort(figures.begin(), figures.end(),
              [](const TGoodsFigures &a, const TGoodsFigures &b) { return a.Warehouse < b.Warehouse; });
    return figures;
}

namespace {

// The totals a state keeps, in its order.
constexpr Quantity TGoodsFigures::*StateQuantities[] = {&TGoodsFigures::InQty, &TGoodsFigures::TransferInQty,
                                                        &TGoodsFigures::TransferOutQty, &TGoodsFigures::SoldQty};
// State writes and SetState reads both lists in array order, so reordering them changes what a
// stored text means. The minimum length in SetState counts four quantities and five amounts by
// hand and must follow any change here.
constexpr Money TGoodsFigures::*StateAmounts[] = {&TGoodsFigures::InValue, &TGoodsFigures::TransferInValue,
                                                  &TGoodsFigures::TransferOutValue, &TGoodsFigures::Sales,
                                                  &TGoodsFigures::CostOfSales};
constexpr std::int64_t StateFormat = 1;

} // namespace

QString TGoodsCosting::State() const
{
    std::vector<std::int64_t> numbers{StateFormat};
    // Only the first unit is written, which is the whole stock only when every warehouse is
    // pooled. Before any movement, zero totals and an empty pool are written, a text that SetState
    // can still read.
    const TUnit *unit = m_units.empty() ? nullptr : &m_units.front();
    const TUnit none;
    const TUnit &pooled = unit ? *unit : none;
    for (auto field : StateQuantities)
        numbers.push_back(pooled.Total.*field);
    for (auto field : StateAmounts)
        numbers.push_back(pooled.Total.*field);
    (unit ? unit->Pool : TCostPool(m_method)).SaveTo(numbers);
    // The unit a transit layer left is not written, because a pool of every warehouse has just
    // one; SetState fills in PooledKey again.
    numbers.push_back(std::int64_t(m_transit.size()));
    for (const TTransit &transit : m_transit)
        numbers.insert(numbers.end(), {transit.Layer.Qty, transit.Layer.Value, transit.Layer.PriceValue, transit.Layer.PriceQty});
    QStringList text;
    for (std::int64_t number : numbers)
        text << QString::number(number);
    return text.join(QLatin1Char(' '));
}

bool TGoodsCosting::SetState(const QString &state)
{
    std::vector<std::int64_t> numbers;
    for (const QStringView part : QStringView(state).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        numbers.push_back(part.toLongLong(&ok));
        if (!ok)
            return false;
    }
    const std::int64_t *next = numbers.data();
    const std::int64_t *end = next + numbers.size();
    if (end - next < 1 + 4 + 5 || *next++ != StateFormat)
        return false;
    TGoodsFigures total;
    for (auto field : StateQuantities)
        total.*field = *next++;
    for (auto field : StateAmounts)
        total.*field = *next++;
    TCostPool pool(m_method);
    if (!pool.LoadFrom(next, end) || next == end)
        return false;
    const std::int64_t count = *next++;
    // The loop below steps by four until it meets end exactly, so the numbers left must be four
    // for each transit layer.
    if (count < 0 || end - next != count * 4)
        return false;
    std::deque<TTransit> transit;
    for (; next != end; next += 4)
        transit.push_back({TCostLayer{next[0], next[1], next[2], next[3]}, PooledKey});
    // No member has changed up to here, so a refusal above leaves the costing as it was.
    m_units.clear();
    TUnit &unit = m_units.emplace_back();
    unit.Key = PooledKey;
    unit.InScope = true;
    // With a later first day the loaded totals and stock become the opening, taken when the first
    // counted movement arrives or when Figures is asked.
    unit.Opened = m_fromDay == 0;
    unit.Pool = pool;
    unit.Total = total;
    m_transit = std::move(transit);
    return true;
}

TStockCosting::TStockCosting(TCostMethod method, TStockScope scope, std::int32_t fromDay, std::vector<std::int64_t> card)
    : m_method(method), m_scope(std::move(scope)), m_fromDay(fromDay), m_cardGoods(card.begin(), card.end())
{
}

void TStockCosting::Apply(const TStockMovement &movement)
{
    auto found = m_goods.find(movement.Goods);
    if (found == m_goods.end()) {
        const bool card = m_cardGoods.contains(movement.Goods);
        found = m_goods.try_emplace(movement.Goods, movement.Goods, m_method, m_scope, m_fromDay, card).first;
    }
    found->second.Apply(movement);
}

void TStockCosting::Apply(const std::vector<TStockMovement> &movements)
{
    for (const TStockMovement &movement : movements)
        Apply(movement);
}

std::vector<TGoodsFigures> TStockCosting::Figures(const std::vector<std::int64_t> &goods) const
{
    std::vector<TGoodsFigures> figures;
    figures.reserve(goods.size());
    for (std::int64_t code : goods) {
        const auto found = m_goods.find(code);
        std::vector<TGoodsFigures> own = found == m_goods.end() ? std::vector<TGoodsFigures>() : found->second.Figures();
        // A pooled scope answers one line for each goods item asked for, zeros if nothing moved in
        // it; a scope per warehouse has no warehouse to name and adds no line.
        if (own.empty() && !m_scope.PerWarehouse) {
            TGoodsFigures none;
            none.Goods = code;
            own.push_back(none);
        }
        figures.insert(figures.end(), own.begin(), own.end());
    }
    return figures;
}

bool TStockCosting::KeepsCheckpoints() const
{
    // State describes a single unit, and only this scope is sure to have no more: a list or a
    // range can leave warehouses outside it with units of their own.
    return !m_scope.PerWarehouse && m_scope.Warehouses.empty() && !m_scope.WarehouseRange;
}

QString TStockCosting::State(std::int64_t goods) const
{
    const auto found = m_goods.find(goods);
    // An item that has not moved is answered from a temporary costing, so asking does not add it
    // to m_goods.
    return found != m_goods.end() ? found->second.State() : TGoodsCosting(goods, m_method, m_scope, m_fromDay, false).State();
}

bool TStockCosting::SetState(std::int64_t goods, const QString &state)
{
    const bool card = m_cardGoods.contains(goods);
    // Loading into a separate costing keeps the present one if the text is refused.
    TGoodsCosting costing(goods, m_method, m_scope, m_fromDay, card);
    if (!KeepsCheckpoints() || !costing.SetState(state))
        return false;
    // TGoodsCosting has a reference member and cannot be assigned, so the old entry is erased
    // before the new one goes in. The item's card starts again from empty.
    m_goods.erase(goods);
    m_goods.emplace(goods, std::move(costing));
    return true;
}

std::vector<TCardRow> TStockCosting::Card(std::int64_t goods) const
{
    const auto found = m_goods.find(goods);
    return found == m_goods.end() ? std::vector<TCardRow>() : found->second.Card();
}

std::vector<TCardRow> TStockCosting::TakeCard(std::int64_t goods)
{
    const auto found = m_goods.find(goods);
    // The lines leave the item, so a later call cannot count on them; figures and state do not use
    // the card.
    return found == m_goods.end() ? std::vector<TCardRow>() : found->second.TakeCard();
}

} // namespace Stock
