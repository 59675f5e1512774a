#pragma once

// The stock of one goods item in one place, in cost layers: a layer is a quantity that came in
// at one price, held as its quantity and its whole value, so that every price is exact and the
// value of a part is rounded once, halves to even. FIFO keeps a layer per price, oldest first,
// and takes exits from the front; the moving average keeps a single layer whose rate every
// entry moves. Either way:
//
// - what came in equals what was costed plus what is left: the last unit out takes the value
//   left, and a layer of no quantity carries no value;
// - goods sold before they are bought are owed: costed for now at the last price the stock held
//   and priced again when an entry covers them, at the entry's own price, the difference going to
//   the cost of sales then; what is left after that is valued at the prices it was bought at;
// - nothing divides by a zero quantity.
//
// Pure arithmetic: no database, no Qt.

#include <cstdint>
#include <deque>
#include <vector>

namespace Stock {

using Quantity = std::int64_t; // in units of 1 / QuantityScale
using Money = std::int64_t;    // whole currency units
inline constexpr Quantity QuantityScale = 10000;

enum class TCostMethod { MovingAverage, Fifo };

// value x part / whole to the nearest whole unit, an exact half to the even neighbour; 0 for a
// zero whole.
Money PartOf(Money value, Quantity part, Quantity whole);

// A quantity of goods at a value, and the price it is costed at: the value of PriceQty units
// (the entry it came from; for the moving average, the stock right after the last entry). An
// exit takes round(price x quantity), and the last unit out the value left.
struct TCostLayer {
    Quantity Qty = 0;
    Money Value = 0;
    Money PriceValue = 0;
    Quantity PriceQty = 0;

    // qty at value, priced at value / qty.
    static TCostLayer At(Quantity qty, Money value) { return {qty, value, value, qty}; }

    // The price of one unit (not rounded); 0 for no price.
    double Rate() const { return PriceQty == 0 ? 0.0 : double(PriceValue) * double(QuantityScale) / double(PriceQty); }
    // The same to a whole unit, halves to even.
    Money RoundedRate() const { return PartOf(PriceValue, QuantityScale, PriceQty); }
    // The cost of qty units of the layer.
    Money CostOf(Quantity qty) const;
    // Whether two layers have the same price, exactly.
    bool SamePrice(const TCostLayer &other) const;
    bool operator==(const TCostLayer &) const = default;
};

// What one exit took: from a layer (its quantity and value before), or owed when the stock ran out.
struct TCostStep {
    Quantity Qty = 0;
    Money Cost = 0;
    TCostLayer From; // the layer taken from; for an owed step, the last price the stock held
    bool Owed = false;
    bool operator==(const TCostStep &) const = default;
};

class TCostPool
{
public:
    explicit TCostPool(TCostMethod method = TCostMethod::Fifo) : m_method(method) {}

    TCostMethod Method() const { return m_method; }

    // Goods in at their value (qty >= 0). Answers what the cost of sales grows by: owed goods
    // covered now at this entry's price instead of the price they were costed at, or the whole
    // value when no quantity comes with it.
    Money Receive(Quantity qty, Money value);
    // Layers in, each at its own value (goods moved from another place); at the front, in their
    // order, when they come back where they left from. Answers as Receive.
    Money ReceiveLayers(const std::vector<TCostLayer> &layers, bool atFront);
    // Goods back to their supplier (qty > 0), leaving the stock by their own value: layers of the
    // same price give first, then the newest. Answers what the cost of sales grows by (the
    // difference when no stock is left to carry it).
    Money ReturnToSupplier(Quantity qty, Money value);
    // Goods out (qty > 0); answers their cost, and when asked the steps it took.
    Money Issue(Quantity qty, std::vector<TCostStep> *steps = nullptr);
    // Goods back from a customer (qty > 0), at the price of the front layer (of the last price
    // held when there is none); answers the cost they give back.
    Money TakeBack(Quantity qty);

    Quantity OnHand() const;
    Money Value() const;
    const std::deque<TCostLayer> &Layers() const { return m_layers; }
    // Goods sold before they were bought, at the value they were costed at.
    const TCostLayer &Owed() const { return m_owed; }

    bool operator==(const TCostPool &) const = default;

    // The pool as numbers, and back (false, the pool unchanged, for numbers that are no pool).
    void SaveTo(std::vector<std::int64_t> &numbers) const;
    bool LoadFrom(const std::int64_t *&next, const std::int64_t *end);

private:
    Money cover(Quantity &qty, Money &value);
    void push(const TCostLayer &layer, bool atFront);
    Money take(Quantity qty, const TCostLayer &price);

    TCostMethod m_method;
    std::deque<TCostLayer> m_layers; // quantities above 0; none while goods are owed
    TCostLayer m_owed;               // owed quantity and the value it was costed at
    TCostLayer m_last;               // the last price the stock held, for goods sold before they are bought
};

} // namespace Stock
