#pragma once

// The costing of goods over their movements, in the order the reader gives them: movements in,
// layers and figures out. One engine for every valuation: the stock at a date, the opening and
// closing stock of a period, the cost of sales and profit per goods item, the goods card.
//
// A valuation covers a scope of warehouses, pooled (one stock per goods item over all of them) or
// per warehouse. Movements of warehouses outside the scope are costed too, each warehouse on its
// own, but not counted: a transfer into the scope then brings the goods at the cost they left the
// other warehouse with. A transfer out puts the goods in transit at their cost; a transfer in takes
// them from there, at the prices they were bought at, and only what it finds nothing for at its
// own value. So a transfer between two warehouses of the scope changes no value, and one back
// into the stock it left on the same day puts the layers back where they were.
//
// A period counts the movements from its first day; those before it, and the opening-stock
// documents of its first day, make its opening stock. Over a period, per goods item:
//   opening + in + transferred in = cost of sales + transferred out + closing.

#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/storage/StockMovements.h"
#include "stock/CostPool.h"

namespace Stock {

// The warehouses a valuation covers (every one when neither a list nor a range is given).
struct TStockScope {
    std::vector<std::int64_t> Warehouses;
    std::optional<TCodeRange> WarehouseRange;
    bool PerWarehouse = false; // a stock per warehouse, else one over the scope

    bool Contains(std::int64_t warehouse) const;
};

// The figures of a goods item (of one warehouse when the scope is per warehouse) over a period.
struct TGoodsFigures {
    std::int64_t Goods = 0;
    std::int64_t Warehouse = 0; // per-warehouse figures only
    Quantity OpeningQty = 0;
    Money OpeningValue = 0;
    Quantity InQty = 0; // entries, net of returns to suppliers
    Money InValue = 0;
    Quantity TransferInQty = 0;
    Money TransferInValue = 0;
    Quantity TransferOutQty = 0;
    Money TransferOutValue = 0;
    Quantity SoldQty = 0; // exits, net of customers' returns
    Money Sales = 0;      // their net sale amounts
    Money CostOfSales = 0;
    Quantity ClosingQty = 0;
    Money ClosingValue = 0;

    Money Profit() const { return Sales - CostOfSales; }
    // The closing value of one unit, to a whole unit; 0 without stock.
    Money ClosingRate() const { return PartOf(ClosingValue, QuantityScale, ClosingQty); }
    bool operator==(const TGoodsFigures &) const = default;
};

// One line of a goods card: a movement of the scope and the stock after it.
struct TCardRow {
    TStockMovement Movement;
    Quantity InQty = 0;
    Money InValue = 0; // what it brought into the stock (a transfer: the cost it carried)
    Quantity OutQty = 0;
    Money OutCost = 0;
    Money Sales = 0;      // a sale's net amount
    Money Adjustment = 0; // goods sold before they were bought, priced now at this entry's price
    std::vector<TCostStep> Steps; // what an exit took, layer by layer
    Quantity BalanceQty = 0;
    Money BalanceValue = 0;
    std::vector<TCostLayer> Layers; // the stock's layers after it (one for the moving average)
    bool operator==(const TCardRow &) const = default;
};

// The costing of one goods item.
class TGoodsCosting
{
public:
    TGoodsCosting(std::int64_t goods, TCostMethod method, const TStockScope &scope, std::int32_t fromDay, bool keepCard);

    void Apply(const TStockMovement &movement);

    // The figures of the scope: one, or one per warehouse that moved.
    std::vector<TGoodsFigures> Figures() const;
    const std::vector<TCardRow> &Card() const { return m_card; }
    std::vector<TCardRow> TakeCard() { return std::move(m_card); }

    // The stock of a scope of every warehouse pooled, with its totals from the year's start, as
    // text; and back (false, nothing changed, for a text that is no such state). What a checkpoint
    // keeps.
    QString State() const;
    bool SetState(const QString &state);

private:
    struct TUnit {
        std::int64_t Key = 0;
        bool InScope = false;
        bool Opened = false;
        TCostPool Pool;
        TGoodsFigures Total;     // every movement's, from the year's start
        TGoodsFigures AtOpening; // the totals and the stock when the period opened
    };
    struct TTransit {
        TCostLayer Layer;
        std::int64_t From = 0; // the unit it left
    };

    TUnit &unitOf(std::int64_t warehouse);
    void open(TUnit &unit) const;
    bool counts(const TStockMovement &movement) const;
    Money transferIn(TUnit &unit, const TStockMovement &movement, Money &adjustment);
    void transferOut(TUnit &unit, const std::vector<TCostStep> &steps);

    std::int64_t m_goods;
    TCostMethod m_method;
    const TStockScope &m_scope;
    std::int32_t m_fromDay;
    bool m_keepCard;
    std::vector<TUnit> m_units;
    std::deque<TTransit> m_transit;
    std::vector<TCardRow> m_card;
};

// The costing of many goods items over one ordered run of movements.
class TStockCosting
{
public:
    // fromDay: the first day of the period (0: the period holds every movement); card: the goods
    // items whose card lines are kept.
    TStockCosting(TCostMethod method, TStockScope scope, std::int32_t fromDay = 0, std::vector<std::int64_t> card = {});
    // Its goods items hold on to its scope.
    TStockCosting(const TStockCosting &) = delete;
    TStockCosting &operator=(const TStockCosting &) = delete;

    void Apply(const TStockMovement &movement);
    void Apply(const std::vector<TStockMovement> &movements);

    // The figures of each goods item, in the order given; zeros for one that never moved.
    std::vector<TGoodsFigures> Figures(const std::vector<std::int64_t> &goods) const;
    // The card of a goods item kept by the constructor (empty for another).
    std::vector<TCardRow> Card(std::int64_t goods) const;
    // The same, moved out: a card of a year holds a line per movement, too many to copy.
    std::vector<TCardRow> TakeCard(std::int64_t goods);

    // Whether the scope is every warehouse pooled, the one whose states checkpoints keep.
    bool KeepsCheckpoints() const;
    // A goods item's state (TGoodsCosting::State), and the state it starts from.
    QString State(std::int64_t goods) const;
    bool SetState(std::int64_t goods, const QString &state);
    // Back to no movement at all.
    void Reset() { m_goods.clear(); }

private:
    TCostMethod m_method;
    TStockScope m_scope;
    std::int32_t m_fromDay;
    std::unordered_set<std::int64_t> m_cardGoods; // looked up once for every goods item
    std::unordered_map<std::int64_t, TGoodsCosting> m_goods;
};

} // namespace Stock
