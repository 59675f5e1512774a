/*
 * Carries the quantity and value of one stock through entries, exits and returns, in integers
 * only. An entry first settles owed goods through cover, and only the rest reaches the layers
 * through push; an exit drains the layers from the front and books any shortfall in m_owed at the
 * price in m_last. Goods coming in have to settle the debt before a layer is added, since layers
 * and owed goods are not meant to stand together. A negative quantity is handed to the opposite
 * method with its sign turned.
 */
#include "stock/CostPool.h"

#include <algorithm>

namespace Stock {

// The product is taken in 128 bits because value times part can pass the 64-bit range. Going to
// the floor first lets one rule round both signs: 5 x 1 / 2 has floor 2 and an exact half and
// stays at 2, while -5 x 1 / 2 has floor -3 and an exact half and goes up to -2.
Money PartOf(Money value, Quantity part, Quantity whole)
{
    if (whole == 0)
        return 0;
    __int128 n = __int128(value) * part;
    __int128 d = whole;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) { // to the floor, so that 0 <= r < d
        q -= 1;
        r += d;
    }
    if (2 * r > d || (2 * r == d && q % 2 != 0))
        q += 1;
    return Money(q);
}

Money TCostLayer::CostOf(Quantity qty) const
{
    if (qty == Qty)
        return Value;
    // With 5 units priced and valued at 3, units taken singly round 0.6 up to 1 three times; the
    // clamp then holds the fourth to 0, and the fifth takes the 0 left.
    const Money cost = PartOf(PriceValue, qty, PriceQty);
    // Rounding up, part after part, must not take more than the layer holds.
    return Value >= 0 ? std::clamp<Money>(cost, 0, Value) : cost;
}

bool TCostLayer::SamePrice(const TCostLayer &other) const
{
    // Cross-multiplying compares the fractions without dividing, so 10 for 4 equals 5 for 2, while
    // prices that merely round alike stay different.
    return __int128(PriceValue) * other.PriceQty == __int128(other.PriceValue) * PriceQty;
}

Quantity TCostPool::OnHand() const
{
    Quantity qty = -m_owed.Qty;
    for (const TCostLayer &layer : m_layers)
        qty += layer.Qty;
    return qty;
}

Money TCostPool::Value() const
{
    Money value = -m_owed.Value;
    for (const TCostLayer &layer : m_layers)
        value += layer.Value;
    return value;
}

// Owed goods covered by an entry of qty at value: both lose the part used. Answers the entry's
// price of the owed goods less the value they were costed at.
Money TCostPool::cover(Quantity &qty, Money &value)
{
    if (m_owed.Qty <= 0 || qty <= 0)
        return 0;
    // With 4 owed at 40 and an entry of 10 at 150, price is 60, released is 40 and the answer 20,
    // and the caller goes on with 6 at 90. A side that is used up gives its whole value, not a
    // rounded part, so no value is left without quantity.
    const Quantity covered = std::min(qty, m_owed.Qty);
    const Money price = covered == qty ? value : PartOf(value, covered, qty);
    const Money released = covered == m_owed.Qty ? m_owed.Value : PartOf(m_owed.Value, covered, m_owed.Qty);
    m_owed.Qty -= covered;
    m_owed.Value -= released;
    if (m_owed.Qty == 0)
        m_owed = {};
    qty -= covered;
    value -= price;
    return price - released;
}

void TCostPool::push(const TCostLayer &layer, bool atFront)
{
    if (m_method == TCostMethod::MovingAverage) {
        if (m_layers.empty()) {
            m_layers.push_back(TCostLayer::At(layer.Qty, layer.Value));
            return;
        }
        // The price is fixed here from the whole stock, and later exits lower Qty and Value
        // without touching it: 10 at 100 joined by 10 at 200 become 20 priced at 300.
        TCostLayer &average = m_layers.front();
        average.Qty += layer.Qty;
        average.Value += layer.Value;
        average.PriceQty = average.Qty;
        average.PriceValue = average.Value;
        return;
    }
    if (!m_layers.empty()) {
        // Only the neighbour at the receiving end may merge; joining an equal price further in
        // would change the order in which exits reach the goods.
        TCostLayer &neighbour = atFront ? m_layers.front() : m_layers.back();
        if (neighbour.SamePrice(layer)) {
            neighbour.Qty += layer.Qty;
            neighbour.Value += layer.Value;
            return;
        }
    }
    if (atFront) {
        m_layers.push_front(layer);
    } else {
        m_layers.push_back(layer);
    }
}

Money TCostPool::Receive(Quantity qty, Money value)
{
    if (qty < 0)
        return ReturnToSupplier(-qty, -value);
    if (qty == 0) // no goods to carry it
        return value;
    // Recorded before cover changes qty and value, so the entry's price is remembered even when
    // owed goods use up all of it.
    m_last = TCostLayer::At(qty, value);
    const Money adjustment = cover(qty, value);
    if (qty > 0)
        push(TCostLayer::At(qty, value), false);
    return adjustment;
}

Money TCostPool::ReceiveLayers(const std::vector<TCostLayer> &layers, bool atFront)
{
    Money adjustment = 0;
    std::vector<TCostLayer> kept;
    for (TCostLayer layer : layers) {
        if (layer.Qty <= 0)
            continue;
        m_last = layer;
        adjustment += cover(layer.Qty, layer.Value);
        if (layer.Qty > 0)
            kept.push_back(layer);
    }
    // Each push to the front lands before the previous one, so the last layer goes in first to
    // keep the given order.
    if (atFront)
        std::for_each(kept.rbegin(), kept.rend(), [&](const TCostLayer &layer) { push(layer, true); });
    else
        std::for_each(kept.begin(), kept.end(), [&](const TCostLayer &layer) { push(layer, false); });
    return adjustment;
}

// Takes qty out of the layers: those at price first (newest first), then the newest. Answers the
// value they were carried at.
Money TCostPool::take(Quantity qty, const TCostLayer &price)
{
    Money carried = 0;
    const auto takeFrom = [&](TCostLayer &layer) {
        const Quantity part = std::min(qty, layer.Qty);
        const Money cost = layer.CostOf(part);
        layer.Qty -= part;
        layer.Value -= cost;
        carried += cost;
        qty -= part;
    };
    // Emptied layers stay until both passes are over, since erasing inside the loops would
    // invalidate the iterators.
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend() && qty > 0; ++layer)
        if (layer->SamePrice(price))
            takeFrom(*layer);
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend() && qty > 0; ++layer)
        takeFrom(*layer);
    std::erase_if(m_layers, [](const TCostLayer &layer) { return layer.Qty == 0; });
    return carried;
}

Money TCostPool::ReturnToSupplier(Quantity qty, Money value)
{
    if (qty <= 0)
        return Receive(-qty, -value);
    Quantity held = 0;
    for (const TCostLayer &layer : m_layers)
        held += layer.Qty;
    const Quantity fromStock = std::min(qty, held);
    const Money valueFromStock = fromStock == qty ? value : PartOf(value, fromStock, qty);
    Money adjustment = 0;
    if (fromStock > 0) {
        // From 10 held at 100, returning 4 at 50 takes out 40, so the difference of -10 brings the
        // 6 left from 60 down to 50. Returning all 10 at 90 leaves no layer to carry the
        // difference, and 10 is answered instead.
        const Money difference = take(fromStock, TCostLayer::At(qty, value)) - valueFromStock;
        if (m_layers.empty()) {
            adjustment = difference;
        } else if (difference != 0 || m_method == TCostMethod::MovingAverage) {
            // The stock left keeps what the return did not take back: the newest layer carries it
            // and is priced again (the moving average always is, after a return).
            TCostLayer &newest = m_layers.back();
            newest.Value += difference;
            newest.PriceQty = newest.Qty;
            newest.PriceValue = newest.Value;
        }
    }
    if (qty > fromStock) { // more goes back than is held: owed at the return's own price
        m_owed.Qty += qty - fromStock;
        m_owed.Value += value - valueFromStock;
    }
    return adjustment;
}

Money TCostPool::Issue(Quantity qty, std::vector<TCostStep> *steps)
{
    if (qty < 0)
        return -TakeBack(-qty);
    Money cost = 0;
    while (qty > 0 && !m_layers.empty()) {
        TCostLayer &front = m_layers.front();
        // The step reports the layer as it was, and m_last needs its full price and quantity after
        // the layer has been used up.
        const TCostLayer before = front;
        const Quantity part = std::min(qty, front.Qty);
        const Money partCost = front.CostOf(part);
        if (steps)
            steps->push_back({part, partCost, before, false});
        front.Qty -= part;
        front.Value -= partCost;
        if (front.Qty == 0) {
            m_last = before;
            m_layers.pop_front();
        }
        qty -= part;
        cost += partCost;
    }
    if (qty > 0) {
        // If m_last is 10 at 150, 4 units short cost 60 for now. A pool that has held no price yet
        // has a zero PriceQty, and PartOf then answers 0.
        const Money owedCost = PartOf(m_last.PriceValue, qty, m_last.PriceQty);
        if (steps)
            steps->push_back({qty, owedCost, m_last, true});
        m_owed.Qty += qty;
        m_owed.Value += owedCost;
        cost += owedCost;
    }
    return cost;
}

Money TCostPool::TakeBack(Quantity qty)
{
    if (qty < 0)
        return -Issue(-qty);
    Money back = 0;
    // Returned goods cancel owed ones first, at the value they were costed at, so that the debt is
    // gone before any layer grows.
    if (m_owed.Qty > 0) {
        const Quantity covered = std::min(qty, m_owed.Qty);
        const Money released = covered == m_owed.Qty ? m_owed.Value : PartOf(m_owed.Value, covered, m_owed.Qty);
        m_owed.Qty -= covered;
        m_owed.Value -= released;
        if (m_owed.Qty == 0)
            m_owed = {};
        back += released;
        qty -= covered;
    }
    if (qty > 0) {
        if (m_layers.empty()) {
            TCostLayer layer = m_last;
            layer.Qty = qty;
            layer.Value = PartOf(m_last.PriceValue, qty, m_last.PriceQty);
            m_layers.push_back(layer);
            back += layer.Value;
        } else {
            TCostLayer &front = m_layers.front();
            // Uses the layer's price, not Value over Qty, which rounding on earlier exits may have
            // shifted; the price itself stays as it was.
            const Money value = PartOf(front.PriceValue, qty, front.PriceQty);
            front.Qty += qty;
            front.Value += value;
            back += value;
        }
    }
    return back;
}

namespace {

void saveLayer(const TCostLayer &layer, std::vector<std::int64_t> &numbers)
{
    numbers.insert(numbers.end(), {layer.Qty, layer.Value, layer.PriceValue, layer.PriceQty});
}

bool loadLayer(TCostLayer &layer, const std::int64_t *&next, const std::int64_t *end)
{
    if (end - next < 4)
        return false;
    layer = {next[0], next[1], next[2], next[3]};
    next += 4;
    return true;
}

} // namespace

void TCostPool::SaveTo(std::vector<std::int64_t> &numbers) const
{
    saveLayer(m_last, numbers);
    saveLayer(m_owed, numbers);
    numbers.push_back(std::int64_t(m_layers.size()));
    for (const TCostLayer &layer : m_layers)
        saveLayer(layer, numbers);
}

bool TCostPool::LoadFrom(const std::int64_t *&next, const std::int64_t *end)
{
    // Reading into a separate pool leaves this one as it was on failure, though next may already
    // have moved on. The costing method is not among the numbers, so the caller must pair them
    // with a pool of the right method.
    TCostPool pool(m_method);
    if (!loadLayer(pool.m_last, next, end) || !loadLayer(pool.m_owed, next, end) || next == end)
        return false;
    const std::int64_t count = *next++;
    if (count < 0 || count > (end - next) / 4)
        return false;
    for (std::int64_t i = 0; i < count; ++i) {
        TCostLayer layer;
        if (!loadLayer(layer, next, end) || layer.Qty <= 0)
            return false;
        pool.m_layers.push_back(layer);
    }
    *this = pool;
    return true;
}

} // namespace Stock
