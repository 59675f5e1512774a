// The costing engine on its own: cost layers, the moving average, FIFO and its profit, over
// movements given by hand.

#include <gtest/gtest.h>

#include <random>

#include "stock/StockCosting.h"

using namespace Stock;

namespace {

constexpr Quantity U = QuantityScale; // one unit
constexpr std::int64_t Item = 4010001;

TCostLayer Layer(Quantity qty, Money value) { return TCostLayer::At(qty * U, value); }

// The layers as {quantity in units, value} pairs.
std::vector<std::pair<double, Money>> Shape(const TCostPool &pool)
{
    std::vector<std::pair<double, Money>> shape;
    for (const TCostLayer &layer : pool.Layers())
        shape.emplace_back(double(layer.Qty) / U, layer.Value);
    return shape;
}

TStockMovement Move(bool entry, int day, double qty, Money amount, int tag = 3, std::int64_t warehouse = 1, std::int64_t goods = Item)
{
    TStockMovement m;
    m.Entry = entry;
    m.Day = 14030100 + day;
    m.Quantity = std::llround(qty * U);
    m.Amount = amount;
    m.Tag = std::int16_t(tag);
    m.Warehouse = warehouse;
    m.Goods = goods;
    m.Document = day;
    return m;
}
TStockMovement Buy(int day, double qty, Money value, int tag = 3, std::int64_t warehouse = 1) { return Move(true, day, qty, value, tag, warehouse); }
TStockMovement Sell(int day, double qty, Money sales = 0, int tag = 3, std::int64_t warehouse = 1) { return Move(false, day, qty, sales, tag, warehouse); }

TGoodsFigures FiguresOf(TCostMethod method, const std::vector<TStockMovement> &moves, int fromDay = 0, TStockScope scope = {})
{
    TStockCosting costing(method, std::move(scope), fromDay ? 14030100 + fromDay : 0);
    costing.Apply(moves);
    return costing.Figures({Item}).front();
}

// Bought (with transfers in) equals costed (with transfers out) plus what is left.
void ExpectBalanced(const TGoodsFigures &f)
{
    EXPECT_EQ(f.OpeningValue + f.InValue + f.TransferInValue, f.CostOfSales + f.TransferOutValue + f.ClosingValue);
    EXPECT_EQ(f.OpeningQty + f.InQty + f.TransferInQty, f.SoldQty + f.TransferOutQty + f.ClosingQty);
}

TEST(CostPool, PartOfRoundsHalvesToEven)
{
    struct Case {
        Money value;
        Quantity part, whole;
        Money expected;
    };
    for (const Case &c : std::vector<Case>{{5, 1, 2, 2},       // 2.5
                                           {15, 1, 2, 8},      // 7.5
                                           {-5, 1, 2, -2},     // -2.5
                                           {-15, 1, 2, -8},    // -7.5
                                           {7, 1, 3, 2},       // 2.33
                                           {8, 1, 3, 3},       // 2.67
                                           {1000, 0, 7, 0},
                                           {1000, 3, 0, 0},    // no whole: nothing divides by zero
                                           {INT64_MAX / 2, 4, 4, INT64_MAX / 2}})
        EXPECT_EQ(PartOf(c.value, c.part, c.whole), c.expected) << c.value << " x " << c.part << " / " << c.whole;
}

TEST(CostPool, EqualPricesNextToEachOtherBecomeOneLayer)
{
    TCostPool fifo(TCostMethod::Fifo);
    fifo.Receive(5 * U, 500);
    fifo.Receive(3 * U, 300);
    fifo.Receive(2 * U, 240);
    EXPECT_EQ(Shape(fifo), (std::vector<std::pair<double, Money>>{{8, 800}, {2, 240}}));
    EXPECT_EQ(fifo.Value(), 1040);

    TCostPool apart(TCostMethod::Fifo);
    apart.Receive(5 * U, 500);
    apart.Receive(3 * U, 360);
    apart.Receive(4 * U, 400);
    EXPECT_EQ(Shape(apart), (std::vector<std::pair<double, Money>>{{5, 500}, {3, 360}, {4, 400}}));
    EXPECT_EQ(apart.Value(), 1260);
}

TEST(CostPool, FifoExitTakesTheOldestLayersFirst)
{
    TCostPool pool(TCostMethod::Fifo);
    pool.Receive(10 * U, 1000);
    pool.Receive(10 * U, 1200);
    std::vector<TCostStep> steps;
    EXPECT_EQ(pool.Issue(15 * U, &steps), 1600);
    EXPECT_EQ(steps, (std::vector<TCostStep>{{10 * U, 1000, Layer(10, 1000), false}, {5 * U, 600, Layer(10, 1200), false}}));
    EXPECT_EQ(Shape(pool), (std::vector<std::pair<double, Money>>{{5, 600}}));
    EXPECT_EQ(pool.Layers().front().RoundedRate(), 120);
}

TEST(CostPool, MovingAverageMovesItsRateWithEveryEntry)
{
    TCostPool pool(TCostMethod::MovingAverage);
    pool.Receive(10 * U, 1000);
    EXPECT_EQ(pool.Issue(4 * U), 400);
    EXPECT_EQ(Shape(pool), (std::vector<std::pair<double, Money>>{{6, 600}}));
    EXPECT_DOUBLE_EQ(pool.Layers().front().Rate(), 100.0);
    pool.Receive(5 * U, 650);
    EXPECT_EQ(Shape(pool), (std::vector<std::pair<double, Money>>{{11, 1250}}));
    EXPECT_NEAR(pool.Layers().front().Rate(), 113.6363636, 1e-6);
    EXPECT_EQ(pool.Layers().front().RoundedRate(), 114);
}

// The rate stays between entries; the last unit out takes what is left, so nothing stays on an
// empty stock and nothing of what was bought goes uncosted.
TEST(CostPool, TheLastUnitOutTakesTheValueLeft)
{
    for (TCostMethod method : {TCostMethod::MovingAverage, TCostMethod::Fifo}) {
        TCostPool pool(method);
        pool.Receive(3 * U, 100);
        EXPECT_EQ(pool.Issue(1 * U), 33);
        EXPECT_EQ(pool.Issue(1 * U), 33);
        EXPECT_EQ(pool.Issue(1 * U), 34);
        EXPECT_EQ(pool.OnHand(), 0);
        EXPECT_EQ(pool.Value(), 0);
        EXPECT_TRUE(pool.Layers().empty());
    }
}

// Goods sold before they are bought: costed for now at the last price held (0 when none was),
// then priced again at the covering entry's price; what is left is at the price it was bought at.
TEST(CostPool, GoodsSoldBeforeTheyAreBoughtArePricedByTheEntryThatCoversThem)
{
    struct Case {
        const char *name;
        TCostMethod method;
        Money firstValue; // of 10 units, 0: none bought first
        Money shortCost;  // the cost of the exit of 12
        Money adjustment; // when 10 come in at 120
    };
    for (const Case &c : std::vector<Case>{{"fifo", TCostMethod::Fifo, 1000, 1200, 40},
                                           {"average", TCostMethod::MovingAverage, 1000, 1200, 40},
                                           {"fifo, nothing bought", TCostMethod::Fifo, 0, 0, 1200},
                                           {"average, nothing bought", TCostMethod::MovingAverage, 0, 0, 1200}}) {
        SCOPED_TRACE(c.name);
        TCostPool pool(c.method);
        if (c.firstValue)
            pool.Receive(10 * U, c.firstValue);
        EXPECT_EQ(pool.Issue(12 * U), c.shortCost);
        EXPECT_EQ(pool.OnHand(), c.firstValue ? -2 * U : -12 * U);
        EXPECT_EQ(pool.Value(), c.firstValue ? -200 : 0);
        const Money adjustment = pool.Receive(10 * U, 1200);
        EXPECT_EQ(adjustment, c.adjustment);
        if (c.firstValue) {
            EXPECT_EQ(Shape(pool), (std::vector<std::pair<double, Money>>{{8, 960}}));
            EXPECT_EQ(pool.Layers().front().RoundedRate(), 120);
        } else {
            EXPECT_EQ(pool.OnHand(), -2 * U);
            EXPECT_EQ(pool.Receive(2 * U, 240), 240);
            EXPECT_EQ(pool.Value(), 0);
        }
    }
}

// An exit that empties the stock exactly, then another before any entry: costed at the price the
// stock last held, whichever figures are asked for (the cost and the profit agree).
TEST(CostPool, AnExitAfterTheStockRanOutIsCostedAtTheLastPrice)
{
    const std::vector<TStockMovement> moves{Buy(1, 10, 1000), Sell(2, 10, 1400), Sell(3, 2, 300), Buy(4, 10, 1200)};
    for (TCostMethod method : {TCostMethod::MovingAverage, TCostMethod::Fifo}) {
        const TGoodsFigures all = FiguresOf(method, moves);
        EXPECT_EQ(all.CostOfSales, 1000 + 200 + 40);
        EXPECT_EQ(all.ClosingQty, 8 * U);
        EXPECT_EQ(all.ClosingValue, 960);
        EXPECT_EQ(all.Profit(), 1700 - 1240);
        ExpectBalanced(all);
        const TGoodsFigures upToTheSale = FiguresOf(method, {moves[0], moves[1], moves[2]});
        EXPECT_EQ(upToTheSale.CostOfSales, 1200);
        EXPECT_EQ(upToTheSale.ClosingValue, -200);
    }
}

TEST(CostPool, AReturnToTheSupplierLeavesByItsOwnValue)
{
    struct Case {
        const char *name;
        TCostMethod method;
        Quantity qty;
        Money value;
        std::vector<std::pair<double, Money>> left;
        Money adjustment;
    };
    for (const Case &c : std::vector<Case>{
             {"the newest layer's price", TCostMethod::Fifo, 5, 600, {{10, 1000}, {5, 600}}, 0},
             {"an older layer's price", TCostMethod::Fifo, 5, 500, {{5, 500}, {10, 1200}}, 0},
             {"no layer's price", TCostMethod::Fifo, 5, 550, {{10, 1000}, {5, 650}}, 0},
             {"everything", TCostMethod::Fifo, 20, 2100, {}, 100},
             {"more than is held", TCostMethod::Fifo, 22, 2420, {}, 0},
             {"average", TCostMethod::MovingAverage, 5, 600, {{15, 1600}}, 0},
         }) {
        SCOPED_TRACE(c.name);
        TCostPool pool(c.method);
        pool.Receive(10 * U, 1000);
        pool.Receive(10 * U, 1200);
        EXPECT_EQ(pool.ReturnToSupplier(c.qty * U, c.value), c.adjustment);
        EXPECT_EQ(Shape(pool), c.left);
        // What left is what it was returned for, and what stays owed is owed at the return's price.
        EXPECT_EQ(pool.Value() + c.value + c.adjustment, 2200);
    }
}

TEST(CostPool, ACustomersReturnComesBackAtTheFrontLayersPrice)
{
    TCostPool pool(TCostMethod::Fifo);
    pool.Receive(10 * U, 1000);
    pool.Receive(10 * U, 1200);
    EXPECT_EQ(pool.Issue(5 * U), 500);
    EXPECT_EQ(pool.TakeBack(2 * U), 200);
    EXPECT_EQ(Shape(pool), (std::vector<std::pair<double, Money>>{{7, 700}, {10, 1200}}));
    // On an empty stock, at the last price it held.
    TCostPool empty(TCostMethod::MovingAverage);
    empty.Receive(4 * U, 400);
    empty.Issue(4 * U);
    EXPECT_EQ(empty.TakeBack(1 * U), 100);
    EXPECT_EQ(Shape(empty), (std::vector<std::pair<double, Money>>{{1, 100}}));
}

TEST(CostPool, NoQuantityNoDivision)
{
    TCostPool pool(TCostMethod::Fifo);
    EXPECT_EQ(pool.Receive(0, 0), 0);
    EXPECT_EQ(pool.Receive(0, 50), 50); // a value with no goods goes to the cost of sales
    EXPECT_EQ(pool.Issue(0), 0);
    EXPECT_TRUE(pool.Layers().empty());
    EXPECT_EQ(TCostLayer().Rate(), 0.0);
    EXPECT_EQ(TCostLayer().RoundedRate(), 0);
    EXPECT_EQ(TGoodsFigures().ClosingRate(), 0);
    const TGoodsFigures f = FiguresOf(TCostMethod::Fifo, {Buy(1, 0, 0), Sell(2, 0, 0), Buy(3, 0, 70)});
    EXPECT_EQ(f.CostOfSales, 70);
    ExpectBalanced(f);
}

TEST(StockCosting, FifoProfitIsSalesLessTheCostOfTheLayersTaken)
{
    const TGoodsFigures f = FiguresOf(TCostMethod::Fifo, {Buy(1, 10, 1000), Sell(2, 5, 700)});
    EXPECT_EQ(f.Sales, 700);
    EXPECT_EQ(f.CostOfSales, 500);
    EXPECT_EQ(f.Profit(), 200);
}

// Over a range, the exits inside it are costed on the layers that everything before built.
TEST(StockCosting, APeriodCostsItsExitsOnTheLayersBuiltBeforeIt)
{
    const std::vector<TStockMovement> moves{Buy(1, 10, 1000), Sell(2, 5, 700), Buy(3, 10, 1200), Sell(4, 10, 1500)};
    struct Case {
        TCostMethod method;
        Money cost;
        Money closing;
    };
    for (const Case &c : {Case{TCostMethod::Fifo, 500 + 600, 600}, Case{TCostMethod::MovingAverage, 1133, 567}}) {
        const TGoodsFigures f = FiguresOf(c.method, moves, 3);
        EXPECT_EQ(f.OpeningQty, 5 * U);
        EXPECT_EQ(f.OpeningValue, 500);
        EXPECT_EQ(f.InValue, 1200);
        EXPECT_EQ(f.SoldQty, 10 * U);
        EXPECT_EQ(f.Sales, 1500);
        EXPECT_EQ(f.CostOfSales, c.cost);
        EXPECT_EQ(f.ClosingValue, c.closing);
        ExpectBalanced(f);
    }
}

// The opening-stock document of the period's first day is its opening stock, not an entry of it.
TEST(StockCosting, TheFirstDaysOpeningStockOpensThePeriod)
{
    const TGoodsFigures f = FiguresOf(TCostMethod::Fifo, {Buy(1, 10, 1000, 5), Buy(1, 2, 240), Sell(1, 3, 450)}, 1);
    EXPECT_EQ(f.OpeningValue, 1000);
    EXPECT_EQ(f.InValue, 240);
    EXPECT_EQ(f.CostOfSales, 300);
    ExpectBalanced(f);
}

// A transfer between two warehouses of the scope moves the goods at their cost: the typed price of
// the transfer's entry does not count while the goods it carries are in transit.
TEST(StockCosting, ATransferInsideTheScopeChangesNoValue)
{
    const std::vector<TStockMovement> moves{Buy(1, 10, 1000, 3, 1), Buy(1, 10, 1200, 3, 1), Sell(2, 12, 0, 6, 1),
                                            Buy(2, 12, 99999, 6, 2), Sell(3, 1, 150, 3, 2)};
    for (TCostMethod method : {TCostMethod::MovingAverage, TCostMethod::Fifo}) {
        const TGoodsFigures pooled = FiguresOf(method, {moves[0], moves[1], moves[2], moves[3]});
        EXPECT_EQ(pooled.ClosingQty, 20 * U);
        EXPECT_EQ(pooled.ClosingValue, 2200);
        EXPECT_EQ(pooled.CostOfSales, 0);

        TStockCosting perWarehouse(method, TStockScope{{}, {}, true});
        perWarehouse.Apply(moves);
        const std::vector<TGoodsFigures> each = perWarehouse.Figures({Item});
        ASSERT_EQ(each.size(), 2u);
        EXPECT_EQ(each[0].ClosingValue + each[1].ClosingValue + each[1].CostOfSales, 2200);
        EXPECT_EQ(each[0].TransferOutValue, each[1].TransferInValue);
        for (const TGoodsFigures &f : each)
            ExpectBalanced(f);

        // Warehouse 2 alone: the goods come in at the cost they left warehouse 1 with.
        const TGoodsFigures second = FiguresOf(method, moves, 0, TStockScope{{2}, {}, false});
        EXPECT_EQ(second.TransferInValue, method == TCostMethod::Fifo ? 1000 + 240 : 1320);
        EXPECT_EQ(second.CostOfSales, method == TCostMethod::Fifo ? 100 : 110);
        ExpectBalanced(second);
    }
    // FIFO: what comes back into the stock it left goes back to its front, so the next exit takes it first.
    TStockCosting fifo(TCostMethod::Fifo, {}, 0, {Item});
    fifo.Apply({Buy(1, 10, 1000), Buy(1, 10, 1200), Sell(2, 5, 0, 6, 1), Buy(2, 5, 1, 6, 2)});
    const std::vector<TCardRow> card = fifo.Card(Item);
    ASSERT_EQ(card.size(), 4u);
    EXPECT_EQ(card.back().Layers, (std::vector<TCostLayer>{Layer(10, 1000), Layer(10, 1200)}));
    EXPECT_EQ(card.back().InValue, 500);
}

TEST(StockCosting, CardLinesFollowTheStock)
{
    TStockCosting costing(TCostMethod::Fifo, {}, 0, {Item});
    costing.Apply({Buy(1, 10, 1000), Buy(2, 10, 1200), Sell(3, 15, 2400)});
    const std::vector<TCardRow> card = costing.Card(Item);
    ASSERT_EQ(card.size(), 3u);
    EXPECT_EQ(card[0].BalanceQty, 10 * U);
    EXPECT_EQ(card[0].BalanceValue, 1000);
    EXPECT_EQ(card[1].Layers, (std::vector<TCostLayer>{Layer(10, 1000), Layer(10, 1200)}));
    EXPECT_EQ(card[1].BalanceValue, 2200);
    EXPECT_EQ(card[2].OutQty, 15 * U);
    EXPECT_EQ(card[2].OutCost, 1600);
    EXPECT_EQ(card[2].Sales, 2400);
    EXPECT_EQ(card[2].Steps.size(), 2u);
    EXPECT_EQ(card[2].Layers, (std::vector<TCostLayer>{TCostLayer{5 * U, 600, 1200, 10 * U}}));
    EXPECT_EQ(card[2].BalanceValue, 600);
    EXPECT_TRUE(costing.Card(Item + 1).empty());
}

// Whatever the order of entries, exits, returns and transfers, the figures add up, no empty layer
// is left and every layer holds goods.
TEST(StockCosting, BoughtIsCostedPlusLeftForAnyStory)
{
    std::mt19937 random(24);
    for (TCostMethod method : {TCostMethod::MovingAverage, TCostMethod::Fifo})
        for (int story = 0; story < 200; ++story) {
            std::vector<TStockMovement> moves;
            for (int day = 1; day <= 30; ++day) {
                const double qty = double(random() % 50000 + 1) / 1000; // up to 50 units, three decimals
                const Money price = Money(random() % 300 + 1);
                const std::int64_t warehouse = 1 + random() % 2;
                switch (random() % 6) {
                case 0: case 1: moves.push_back(Buy(day, qty, std::llround(qty * double(price)), 3, warehouse)); break;
                case 2: moves.push_back(Buy(day, -qty, -std::llround(qty * double(price)), 4, warehouse)); break;
                case 3: moves.push_back(Sell(day, qty, Money(price) * 2, 3, warehouse)); break;
                case 4: moves.push_back(Sell(day, -qty, -Money(price), 4, warehouse)); break;
                default:
                    moves.push_back(Sell(day, qty, 0, 6, warehouse));
                    moves.push_back(Buy(day, qty, 7, 6, 3 - warehouse));
                }
            }
            for (bool perWarehouse : {false, true}) {
                TStockCosting costing(method, TStockScope{{}, {}, perWarehouse}, 14030115, {Item});
                costing.Apply(moves);
                for (const TGoodsFigures &f : costing.Figures({Item}))
                    ExpectBalanced(f);
                for (const TCardRow &row : costing.Card(Item))
                    for (const TCostLayer &layer : row.Layers)
                        EXPECT_GT(layer.Qty, 0);
                if (HasFailure())
                    return;
            }
        }
}

} // namespace
