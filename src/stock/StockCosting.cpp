#include "stock/StockCosting.h"

#include <algorithm>
#include <limits>

namespace Stock {

namespace {

// The key of the one stock of a pooled scope (no warehouse code is this).
constexpr std::int64_t PooledKey = std::numeric_limits<std::int64_t>::min();

} // namespace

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
    const std::int64_t key = inScope && !m_scope.PerWarehouse ? PooledKey : warehouse;
    for (TUnit &unit : m_units)
        if (unit.Key == key)
            return unit;
    TUnit &unit = m_units.emplace_back();
    unit.Key = key;
    unit.InScope = inScope;
    unit.Pool = TCostPool(m_method);
    unit.Figures.Goods = m_goods;
    unit.Figures.Warehouse = key == PooledKey ? 0 : key;
    return unit;
}

// Whether a movement falls in the period rather than making its opening stock.
bool TGoodsCosting::counts(const TStockMovement &movement) const
{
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
    adjustment = unit.Pool.ReceiveLayers(back, true) + unit.Pool.ReceiveLayers(elsewhere, false);
    if (needed > 0) {
        const Money own = needed == movement.Quantity ? movement.Amount : PartOf(movement.Amount, needed, movement.Quantity);
        adjustment += unit.Pool.Receive(needed, own);
        value += own;
    }
    return value;
}

void TGoodsCosting::transferOut(TUnit &unit, const std::vector<TCostStep> &steps)
{
    for (const TCostStep &step : steps) {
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
    TGoodsFigures &f = unit.Figures;
    if (counted && !unit.Opened) {
        unit.Opened = true;
        f.OpeningQty = unit.Pool.OnHand();
        f.OpeningValue = unit.Pool.Value();
    }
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
        if (counted) {
            (transfer ? f.TransferInQty : f.InQty) += movement.Quantity;
            (transfer ? f.TransferInValue : f.InValue) += value;
            f.CostOfSales += adjustment;
        }
    } else {
        std::vector<TCostStep> steps;
        const bool keepSteps = transfer || (counted && m_keepCard);
        const Money cost = unit.Pool.Issue(movement.Quantity, keepSteps ? &steps : nullptr);
        row.OutQty = movement.Quantity;
        row.OutCost = cost;
        if (transfer) {
            transferOut(unit, steps);
        } else {
            row.Sales = movement.Amount;
        }
        if (counted) {
            (transfer ? f.TransferOutQty : f.SoldQty) += movement.Quantity;
            (transfer ? f.TransferOutValue : f.CostOfSales) += cost;
            if (!transfer)
                f.Sales += movement.Amount;
        }
        row.Steps = std::move(steps);
    }
    if (counted && m_keepCard) {
        row.BalanceQty = unit.Pool.OnHand();
        row.BalanceValue = unit.Pool.Value();
        if (m_scope.PerWarehouse) { // the card's balance is the whole scope's
            row.BalanceQty = row.BalanceValue = 0;
            for (const TUnit &other : m_units)
                if (other.InScope) {
                    row.BalanceQty += other.Pool.OnHand();
                    row.BalanceValue += other.Pool.Value();
                }
        }
        row.Layers.assign(unit.Pool.Layers().begin(), unit.Pool.Layers().end());
        m_card.push_back(std::move(row));
    }
}

std::vector<TGoodsFigures> TGoodsCosting::Figures() const
{
    std::vector<TGoodsFigures> figures;
    for (const TUnit &unit : m_units) {
        if (!unit.InScope)
            continue;
        TGoodsFigures f = unit.Figures;
        if (!unit.Opened) {
            f.OpeningQty = unit.Pool.OnHand();
            f.OpeningValue = unit.Pool.Value();
        }
        f.ClosingQty = unit.Pool.OnHand();
        f.ClosingValue = unit.Pool.Value();
        figures.push_back(f);
    }
    std::sort(figures.begin(), figures.end(),
              [](const TGoodsFigures &a, const TGoodsFigures &b) { return a.Warehouse < b.Warehouse; });
    return figures;
}

TStockCosting::TStockCosting(TCostMethod method, TStockScope scope, std::int32_t fromDay, std::vector<std::int64_t> card)
    : m_method(method), m_scope(std::move(scope)), m_fromDay(fromDay), m_cardGoods(std::move(card))
{
}

void TStockCosting::Apply(const TStockMovement &movement)
{
    auto found = m_goods.find(movement.Goods);
    if (found == m_goods.end()) {
        const bool card = std::find(m_cardGoods.begin(), m_cardGoods.end(), movement.Goods) != m_cardGoods.end();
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
        if (own.empty() && !m_scope.PerWarehouse) {
            TGoodsFigures none;
            none.Goods = code;
            own.push_back(none);
        }
        figures.insert(figures.end(), own.begin(), own.end());
    }
    return figures;
}

std::vector<TCardRow> TStockCosting::Card(std::int64_t goods) const
{
    const auto found = m_goods.find(goods);
    return found == m_goods.end() ? std::vector<TCardRow>() : found->second.Card();
}

} // namespace Stock
