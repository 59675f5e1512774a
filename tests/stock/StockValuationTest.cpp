// The goods movements read from a year and valued through the costing engine, on both engines.

#include <gtest/gtest.h>

#include "data/Terminal.h"
#include "data/YearTestSupport.h"
#include "data/storage/CostCheckpoints.h"
#include "stock/StockValuation.h"

using namespace Stock;

namespace {

// One whole unit in the engine's scaled integers, so 14 * U reads as fourteen units and quantities
// compare exactly, with no tolerance.
constexpr Quantity U = QuantityScale;
constexpr qint64 Rice = 4010001;
constexpr qint64 Tea = 4010002;
// An account under 301 rather than a goods item. It takes a row in the opening stock, yet no
// movement is expected for it.
constexpr qint64 Repair = 3010001;

// Builds an expected movement for the first month of 1403. Quantity and amount carry the sign the
// reader should give them, so returns are passed as negatives.
TStockMovement Movement(bool entry, qint64 document, int day, int tag, qint64 warehouse, qint64 goods, double qty,
                        qint64 price, qint64 amount)
{
    TStockMovement m;
    m.Entry = entry;
    m.Document = document;
    // The day is a number in year, month, day order: day 5 becomes 14030105, which sorts as the
    // date does.
    m.Day = 14030100 + day;
    m.Tag = std::int16_t(tag);
    m.Warehouse = warehouse;
    m.Goods = goods;
    // The scaled product is rounded, not cut, so a fraction that a double holds slightly low still
    // gives the intended integer.
    m.Quantity = std::llround(qty * U);
    m.Price = price;
    m.Amount = amount;
    return m;
}

// Lists the movements one to a line, so that a failed comparison shows which one differs and where
// in the order it stands.
std::string Describe(const std::vector<TStockMovement> &movements)
{
    std::string text;
    for (const TStockMovement &m : movements)
        text += (m.Entry ? "in " : "out ") + std::to_string(m.Document) + " day " + std::to_string(m.Day) + " tag "
            + std::to_string(m.Tag) + " wh " + std::to_string(m.Warehouse) + " goods " + std::to_string(m.Goods) + " qty "
            + std::to_string(m.Quantity) + " price " + std::to_string(m.Price) + " amount " + std::to_string(m.Amount) + "\n";
    return text;
}

// count codes from first, step apart.
QList<std::int64_t> CodeList(std::int64_t first, int count, int step)
{
    QList<std::int64_t> codes;
    // The index is widened before it is multiplied, so the offset is worked out in 64 bits like
    // the codes themselves.
    for (int i = 0; i < count; ++i)
        codes << first + std::int64_t(i) * step;
    return codes;
}

// Sets up one small month of rice and tea whose figures can be followed by hand, and wraps the
// reader and the valuation so that tests can compare whole results. The documents written in SetUp
// and the movements held as members describe the same events twice, once as typed and once as they
// should be read. A change to one needs the same change in the other, and in the worked figures of
// the tests below.
class StockValuation : public YearDataBase
{
protected:
    void SetUp() override
    {
        YearDataBase::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // looked for here before anything is written to the year.
        if (HasFatalFailure())
            return;
        year.goods(Rice, QStringLiteral("برنج"), QStringLiteral("کیلوگرم"))
            .goods(Tea, QStringLiteral("چای"), QStringLiteral("بسته"))
            .account(3, 301, Repair, QStringLiteral("تعمیر"));
        // One person stands on every document here, as buyer and as seller; the expected movements
        // carry no person.
        const qint64 seller = year.person(QStringLiteral("مریم"), QStringLiteral("احمدی"));
        // Opening stock, then a sale and a purchase of one day (the sale's document the earlier),
        // a return to the supplier, a transfer from warehouse 1 to 2, a customer's return, and tea
        // sold before it was bought.
        year.openingStock(QStringLiteral("1403/01/01"), {{1, {{401, Rice, QStringLiteral("کیلوگرم"), 10, 100},
                                                              {301, Repair, QStringLiteral("عدد"), 1, 500}}}});
        // The two rice rows have the same price, so they should be read as one movement of 2 for
        // 300. Tea keeps its own movement of 1 for 80.
        sale(1, "1403/01/05", 1, seller, {{1, 150, 0, 0, 0, Rice}, {1, 150, 0, 0, 0, Rice}, {1, 80, 0, 0, 0, Tea}});
        purchase(2, "1403/01/05", 1, seller, {{5, 120, 0, 0, 0, Rice}});
        // The quantity is typed as a positive 1; tag 4 marks the return, and the reader is
        // expected to turn it into -1 for -120.
        purchase(3, "1403/01/06", 1, seller, {{1, 120, 0, 0, 0, Rice}}, 4);
        // Tag 6 marks both halves of the transfer. This half has no price, and the receiving half
        // below has a typed price of 130 that should not decide its cost.
        sale(2, "1403/01/07", 1, seller, {{3, 0, 0, 0, 0, Rice}}, 6);
        purchase(4, "1403/01/07", 2, seller, {{3, 130, 0, 0, 0, Rice}}, 6);
        sale(3, "1403/01/08", 2, seller, {{1, 150, 0, 0, 0, Rice}}, 4);
        purchase(5, "1403/01/09", 2, seller, {{4, 90, 0, 0, 0, Tea}});
    }

    // Writes the document first and then sets its warehouse by an update on its code, so the code
    // must be unique among purchases. Code 1 is taken by the opening stock, which is why the
    // purchases above start at 2.
    void purchase(int code, const char *date, qint64 warehouse, qint64 person, const QList<TestDocRow> &rows, int tag = 3)
    {
        year.purchase(code, QString::fromLatin1(date), person, rows, tag);
        exec(QStringLiteral("UPDATE Jobs_Purchase SET Warehouse_Code = ? WHERE Purchase_Code = ?"), {warehouse, code});
    }
    void sale(int code, const char *date, qint64 warehouse, qint64 person, const QList<TestDocRow> &rows, int tag = 3)
    {
        year.sale(code, QString::fromLatin1(date), person, rows, QString(), tag);
        exec(QStringLiteral("UPDATE Jobs_Sale SET Warehouse_Code = ? WHERE Sale_Code = ?"), {warehouse, code});
    }

    // Reads the movements under a filter; the default filter leaves nothing out. An error fails
    // the test without stopping it, and whatever was read is still returned.
    std::vector<TStockMovement> read(const TStockMovementFilter &filter = {})
    {
        std::vector<TStockMovement> movements;
        const QSqlError error = ReadStockMovements(module.ADOConn, filter, movements);
        EXPECT_FALSE(error.isValid()) << error.text().toStdString();
        return movements;
    }

    // Values the request and returns one entry per goods item, or per goods item and warehouse
    // when the scope asks for that. An error does not stop the test, so callers check the size
    // before they index the result.
    std::vector<TGoodsFigures> value(const TValuationRequest &request)
    {
        std::vector<TGoodsFigures> figures;
        const QSqlError error = ValueStock(module.ADOConn, request, figures);
        EXPECT_FALSE(error.isValid()) << error.text().toStdString();
        return figures;
    }

    // The fixture's documents as the reader should give them: P for entries and S for exits, with
    // the document's number. Amount is quantity times price, and both returns, P3 and S3, are
    // negative on their own side instead of changing sides.
    TStockMovement P1 = Movement(true, 1, 1, 5, 1, Rice, 10, 100, 1000);
    TStockMovement S1Rice = Movement(false, 1, 5, 3, 1, Rice, 2, 150, 300);
    TStockMovement S1Tea = Movement(false, 1, 5, 3, 1, Tea, 1, 80, 80);
    TStockMovement P2 = Movement(true, 2, 5, 3, 1, Rice, 5, 120, 600);
    TStockMovement P3 = Movement(true, 3, 6, 4, 1, Rice, -1, 120, -120);
    TStockMovement S2 = Movement(false, 2, 7, 6, 1, Rice, 3, 0, 0);
    TStockMovement P4 = Movement(true, 4, 7, 6, 2, Rice, 3, 130, 390);
    TStockMovement S3 = Movement(false, 3, 8, 4, 2, Rice, -1, 150, -150);
    TStockMovement P5 = Movement(true, 5, 9, 3, 2, Tea, 4, 90, 360);
};

TEST_P(StockValuation, MovementsComeInCostingOrderSignedAndSummedPerDocumentAndPrice)
{
    // On day 5 purchase 2 comes before sale 1 although its number is higher, so the day's goods
    // are there to be sold. On day 7 the transfer's exit S2 comes before its entry P4, since the
    // entry takes its cost from the exit.
    const std::vector<TStockMovement> expected{P1, P2, S1Rice, S1Tea, P3, S2, P4, S3, P5};
    const std::vector<TStockMovement> movements = read();
    EXPECT_EQ(movements, expected) << Describe(movements);
}

TEST_P(StockValuation, MovementsUnderAFilter)
{
    struct Case {
        const char *name;
        TStockMovementFilter filter;
        std::vector<TStockMovement> expected;
    };
    // ToDate includes its own day: the 6th still brings P3. AfterMonth leaves its own month out:
    // 1403/00 keeps all of month 1, and 1403/01 keeps nothing.
    const std::vector<Case> cases{
        {"up to a date", {.ToDate = QStringLiteral("1403/01/06")}, {P1, P2, S1Rice, S1Tea, P3}},
        {"after a month", {.AfterMonth = QStringLiteral("1403/00")}, {P1, P2, S1Rice, S1Tea, P3, S2, P4, S3, P5}},
        {"after the last month", {.AfterMonth = QStringLiteral("1403/01")}, {}},
        {"one goods item", {.Goods = {Tea}}, {S1Tea, P5}},
        {"a goods range", {.GoodsRange = TCodeRange{Tea, Tea + 10}}, {S1Tea, P5}},
        {"a service is no goods item", {.Goods = {Repair}}, {}},
        {"a warehouse range", {.WarehouseRange = TCodeRange{2, 5}}, {P4, S3, P5}},
        // More codes than SQLite binds in one statement (32,766 by default, 250,000 as some
        // systems build it), in runs and scattered.
        {"a long run of codes", {.Goods = CodeList(Rice - 150000, 300000, 1)}, {P1, P2, S1Rice, S1Tea, P3, S2, P4, S3, P5}},
        {"a long scattered list", {.Goods = CodeList(Tea, 300000, 2)}, {S1Tea, P5}},
        {"a few scattered codes", {.Goods = CodeList(Tea, 300, 2)}, {S1Tea, P5}},
        // A long list is read by its span: an item inside it that the list does not name stays out.
        {"a long list passing over an item", {.Goods = CodeList(Tea - 2000, 2000, 2)}, {S1Tea, P5}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.filter), c.expected) << c.name << "\n" << Describe(read(c.filter));
}

TEST_P(StockValuation, DatesDecideWhereCodesRunOutOfOrder)
{
    // Sale 1 now has the latest date but still the lowest number. Both its movements should go to
    // the end, rice before tea, with only their day changed.
    exec(QStringLiteral("UPDATE Jobs_Sale SET Sale_Date = '1403/01/10' WHERE Sale_Code = 1"));
    TStockMovement late = S1Rice, lateTea = S1Tea;
    late.Day = lateTea.Day = 14030110;
    EXPECT_EQ(read(), (std::vector<TStockMovement>{P1, P2, P3, S2, P4, S3, P5, late, lateTea})) << Describe(read());
}

// FIFO sells 2 rice at 100 and takes 1 back at 100, so the cost is 100 and 1480 - 100 = 1380 is
// left. The average is 1600 / 15, so the sale costs 213 and leaves 1387, or 1267 after the return
// at 120. Three of those 12 units move at 317, and the buyer's return puts back 106, giving a cost
// of 107 and a closing value of 1373. Pooled figures have warehouse 0.
TEST_P(StockValuation, ValuesEveryGoodsItemByEitherMethod)
{
    struct Case {
        TCostMethod method;
        TGoodsFigures rice, tea;
    };
    // Rice: 10 at 100, 5 at 120, 2 sold, 1 returned at 120, 3 moved to warehouse 2 and back at their
    // cost, 1 brought back by the buyer. Tea: 1 sold before 4 came in at 90.
    const std::vector<Case> cases{
        {TCostMethod::Fifo,
         {Rice, 0, 0, 0, 14 * U, 1480, 3 * U, 300, 3 * U, 300, 1 * U, 150, 100, 13 * U, 1380},
         {Tea, 0, 0, 0, 4 * U, 360, 0, 0, 0, 0, 1 * U, 80, 90, 3 * U, 270}},
        {TCostMethod::MovingAverage,
         {Rice, 0, 0, 0, 14 * U, 1480, 3 * U, 317, 3 * U, 317, 1 * U, 150, 107, 13 * U, 1373},
         {Tea, 0, 0, 0, 4 * U, 360, 0, 0, 0, 0, 1 * U, 80, 90, 3 * U, 270}},
    };
    for (const Case &c : cases) {
        TValuationRequest request;
        request.Method = c.method;
        EXPECT_EQ(value(request), (std::vector<TGoodsFigures>{c.rice, c.tea}));
    }
}

TEST_P(StockValuation, ALongListOfGoodsValuesAsTheGoodsItNames)
{
    // With no goods named, the valuation covers every item that moved. The result is ordered by
    // code, so expected[1] below is tea.
    TValuationRequest every;
    const std::vector<TGoodsFigures> expected = value(every);
    ASSERT_EQ(expected.size(), 2u);
    struct Case {
        const char *name;
        QList<std::int64_t> goods;
        std::vector<TGoodsFigures> expected;
    };
    QList<std::int64_t> repeated; // names every goods item, many times over
    for (int i = 0; i < 400; ++i)
        repeated << Tea << Rice;
    // Codes with no movements should add no entry, and a code named 400 times should count its
    // movements once.
    const std::vector<Case> cases{
        {"every goods item among 300,000 codes", CodeList(Rice - 1, 300000, 1), expected},
        {"every goods item named over and over", repeated, expected},
        {"tea among 300,000 scattered codes", CodeList(Tea, 300000, 2), {expected[1]}},
    };
    for (const Case &c : cases) {
        TValuationRequest request;
        request.Goods = c.goods;
        EXPECT_EQ(value(request), c.expected) << c.name;
    }
}

TEST_P(StockValuation, APeriodOpensWithTheStockBeforeIt)
{
    TValuationRequest request;
    // Four rice movements fall before the 7th: 10 + 5 - 2 - 1 = 12 units, worth 1000 + 600 - 200 -
    // 120 = 1280. Within the period the only sale document besides the transfer is the buyer's
    // return, so cost of sales and sales are both negative.
    request.FromDate = QStringLiteral("1403/01/07");
    request.Goods = {Rice};
    const std::vector<TGoodsFigures> figures = value(request);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].OpeningQty, 12 * U);
    EXPECT_EQ(figures[0].OpeningValue, 1280);
    EXPECT_EQ(figures[0].CostOfSales, -100);
    EXPECT_EQ(figures[0].Sales, -150);
    EXPECT_EQ(figures[0].ClosingValue, 1380);

    // Clearing the goods brings tea into the totals. Its purchase on the 9th lies after the new
    // end date, so at closing the unit sold is still owed and worth 0.
    request.Goods.clear();
    request.ToDate = QStringLiteral("1403/01/08");
    TStockAmounts amounts;
    ASSERT_FALSE(StockAmounts(module.ADOConn, request, amounts).isValid());
    EXPECT_EQ(amounts.Opening, 1280 + 0);   // tea: one owed at no price yet
    EXPECT_EQ(amounts.Closing, 1380 + 0);
    // Without a start date nothing comes before the period, so the opening is 0. Up to the 5th
    // rice holds 1600 - 200 = 1400, before the return to the supplier.
    request.FromDate.clear();
    request.ToDate = QStringLiteral("1403/01/05");
    ASSERT_FALSE(StockAmounts(module.ADOConn, request, amounts).isValid());
    EXPECT_EQ(amounts.Opening, 0);
    EXPECT_EQ(amounts.Closing, 1400);
}

TEST_P(StockValuation, PerWarehouseAndWarehouseScopes)
{
    TValuationRequest request;
    // Each warehouse now keeps its own stock. Tea bought into warehouse 2 does not cover the unit
    // warehouse 1 sold, so warehouse 1 stays at -1 worth 0 and warehouse 2 holds 4 at 360, where
    // the pooled figures give 3 at 270.
    request.Scope.PerWarehouse = true;
    std::vector<TGoodsFigures> figures = value(request);
    ASSERT_EQ(figures.size(), 4u);
    EXPECT_EQ(std::make_tuple(figures[0].Goods, figures[0].Warehouse, figures[0].ClosingQty, figures[0].ClosingValue),
              std::make_tuple(Rice, qint64(1), 9 * U, Money(980)));
    EXPECT_EQ(std::make_tuple(figures[1].Goods, figures[1].Warehouse, figures[1].ClosingQty, figures[1].ClosingValue),
              std::make_tuple(Rice, qint64(2), 4 * U, Money(400)));
    // What leaves one warehouse must reach the other at the same value, or a transfer would create
    // or lose stock value.
    EXPECT_EQ(figures[0].TransferOutValue, figures[1].TransferInValue);
    EXPECT_EQ(std::make_tuple(figures[2].Goods, figures[2].Warehouse, figures[2].ClosingQty, figures[2].ClosingValue),
              std::make_tuple(Tea, qint64(1), -1 * U, Money(0)));
    EXPECT_EQ(std::make_tuple(figures[3].Goods, figures[3].Warehouse, figures[3].ClosingQty, figures[3].ClosingValue),
              std::make_tuple(Tea, qint64(2), 4 * U, Money(360)));

    // Warehouse 2 alone: the rice came in at the cost it left warehouse 1 with, not the typed 130.
    request.Scope = TStockScope{{2}, {}, false};
    request.Goods = {Rice};
    figures = value(request);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].TransferInValue, 300);
    // The 300 that came in by transfer, plus the buyer's returned unit at its cost of 100 and not
    // its sale price of 150.
    EXPECT_EQ(figures[0].ClosingValue, 400);
}

// Follows rice through the pooled card, where the transfer takes the balance from 1280 down to 980
// and back to 1280. The card and the valuation must close on the same figure, 1380.
TEST_P(StockValuation, TheCardListsEveryMovementWithTheStockAfterIt)
{
    TValuationRequest request;
    std::vector<TCardRow> rows;
    TGoodsFigures totals;
    ASSERT_FALSE(GoodsCard(module.ADOConn, request, Rice, rows, totals).isValid());
    // Purchases and sales are numbered separately, so a document number alone is ambiguous; the
    // entry flag tells purchase 1 from sale 1.
    std::vector<std::tuple<qint64, bool, Quantity, Money>> lines;
    for (const TCardRow &row : rows)
        lines.emplace_back(row.Movement.Document, row.Movement.Entry, row.BalanceQty, row.BalanceValue);
    EXPECT_EQ(lines, (std::vector<std::tuple<qint64, bool, Quantity, Money>>{{1, true, 10 * U, 1000},
                                                                           {2, true, 15 * U, 1600},
                                                                           {1, false, 13 * U, 1400},
                                                                           {3, true, 12 * U, 1280},
                                                                           {2, false, 9 * U, 980},
                                                                           {4, true, 12 * U, 1280},
                                                                           {3, false, 13 * U, 1380}}));
    // The same day's purchase came first: the sale took the oldest layer.
    EXPECT_EQ(rows[2].OutCost, 200);
    EXPECT_EQ(rows[2].Sales, 300);
    EXPECT_EQ(totals.ClosingValue, 1380);

    // Tea's sale, made before any purchase, is priced by the purchase that covers it.
    ASSERT_FALSE(GoodsCard(module.ADOConn, request, Tea, rows, totals).isValid());
    // The vector still held the seven rice rows, so a size of 2 also shows that the card replaces
    // its output and does not add to it.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].OutCost, 0);
    // The sale's own row stays at cost 0. The 90 appears as an adjustment on the purchase that
    // covers it, and reaches the cost of sales through the totals.
    EXPECT_EQ(rows[1].Adjustment, 90);
    EXPECT_EQ(totals.CostOfSales, 90);
}

TEST_P(StockValuation, AFailedReadIsAnError)
{
    // Purchases can still be read after this, so a valuation that passed over the failed half
    // would give figures without sales. An error and an empty result are expected instead.
    dropTable(QStringLiteral("Jobs_Sale_Detail"));
    std::vector<TGoodsFigures> figures;
    EXPECT_TRUE(ValueStock(module.ADOConn, {}, figures).isValid());
    EXPECT_TRUE(figures.empty());
}

// Checkpoints: the months after the fixture's first one.
class CostCheckpoints : public StockValuation
{
protected:
    // Adds a rice purchase in month 3 and a sale in month 4, so that whole months lie closed
    // behind the last movement and there is something to checkpoint. Tea has no movements after
    // month 1.
    void SetUp() override
    {
        StockValuation::SetUp();
        if (HasFatalFailure())
            return;
        const qint64 buyer = year.person(QStringLiteral("علی"), QStringLiteral("رضایی"));
        purchase(6, "1403/03/05", 1, buyer, {{2, 110, 0, 0, 0, Rice}});
        sale(4, "1403/04/02", 1, buyer, {{5, 200, 0, 0, 0, Rice}});
    }

    // The same valuation without checkpoints: a scope that names every warehouse keeps none.
    std::vector<TGoodsFigures> withoutCheckpoints(TValuationRequest request)
    {
        // The fixture uses only these two warehouses, so the named scope covers the same movements
        // as the open one. The request is a copy, and the caller's scope stays as it was.
        request.Scope.Warehouses = {1, 2};
        return value(request);
    }

    // Each line is goods code, cost method and month. Method 0 is the moving average and 1 is
    // FIFO.
    QStringList checkpoints()
    {
        return rows(QStringLiteral("SELECT Sub_Code, Cost_Method, Checkpoint_Month FROM Jobs_CostCheckpoint "
                                   "ORDER BY Sub_Code, Cost_Method, Checkpoint_Month"));
    }
};

TEST_P(CostCheckpoints, AValuationKeepsTheLastMonthItPassedAndTheNextStartsThere)
{
    for (TCostMethod method : {TCostMethod::Fifo, TCostMethod::MovingAverage}) {
        TValuationRequest request;
        request.Method = method;
        const std::vector<TGoodsFigures> expected = withoutCheckpoints(request);
        // This run starts with no checkpoint for the method and leaves one for month 3. The repeat
        // below must give the same figures when it starts from there.
        EXPECT_EQ(value(request), expected);
        EXPECT_EQ(value(request), expected); // from the checkpoint
        // The period opens exactly where the month 3 checkpoint ends, so its opening stock can
        // come straight from the stored state.
        request.FromDate = QStringLiteral("1403/04/01");
        EXPECT_EQ(value(request), withoutCheckpoints(request));
        request.FromDate.clear();
        // An end date inside month 3 cannot use a checkpoint that already holds the whole month;
        // this run is the one that leaves the month 2 checkpoints.
        request.ToDate = QStringLiteral("1403/03/31");
        EXPECT_EQ(value(request), withoutCheckpoints(request));
    }
    // Month 3 closes before the last movement's month, month 2 before the last day asked for.
    EXPECT_EQ(checkpoints(), QStringList({QStringLiteral("4010001|0|1403/02"), QStringLiteral("4010001|0|1403/03"),
                                          QStringLiteral("4010001|1|1403/02"), QStringLiteral("4010001|1|1403/03"),
                                          QStringLiteral("4010002|0|1403/02"), QStringLiteral("4010002|0|1403/03"),
                                          QStringLiteral("4010002|1|1403/02"), QStringLiteral("4010002|1|1403/03")}));

    // The valuation reads the checkpoint: given tea's state for rice, rice is valued from it.
    exec(QStringLiteral("UPDATE Jobs_CostCheckpoint SET Cost_State = (SELECT t.Cost_State FROM Jobs_CostCheckpoint t "
                        "WHERE t.Sub_Code = ? AND t.Cost_Method = 1 AND t.Checkpoint_Month = '1403/03') "
                        "WHERE Sub_Code = ? AND Cost_Method = 1"),
         {Tea, Rice});
    // The default method is FIFO, stored as 1, the rows just overwritten. Equal results here would
    // mean that the checkpoint was never read.
    TValuationRequest request;
    request.Goods = {Rice};
    EXPECT_NE(value(request), withoutCheckpoints(request));
    // A state it cannot read is no checkpoint.
    exec(QStringLiteral("UPDATE Jobs_CostCheckpoint SET Cost_State = 'x'"));
    EXPECT_EQ(value(request), withoutCheckpoints(request));
}

TEST_P(CostCheckpoints, AChangeToAGoodsItemsMovementsRemovesItsCheckpointsFromThatMonthOn)
{
    TValuationRequest request;
    request.Method = TCostMethod::MovingAverage;
    // Starts each case from fresh checkpoints, one for rice and one for tea, then makes the change
    // and compares what is left. The changes themselves are not undone, so each case works on the
    // data the earlier ones left behind.
    const auto changed = [&](const QString &sql, const QVariantList &values, const QStringList &left) {
        exec(QStringLiteral("DELETE FROM Jobs_CostCheckpoint"));
        ASSERT_FALSE(value(request).empty());
        ASSERT_EQ(checkpoints().size(), 2);
        std::int64_t before = 0, after = 0;
        ASSERT_FALSE(ReadCheckpointStamp(module.ADOConn, before).isValid());
        exec(sql, values);
        ASSERT_FALSE(ReadCheckpointStamp(module.ADOConn, after).isValid());
        // The stamp must rise even when no checkpoint is removed, since a valuation already under
        // way can only notice the change by it.
        EXPECT_GT(after, before) << sql.toStdString();
        EXPECT_EQ(checkpoints(), left) << sql.toStdString();
        // The figures must follow the change. A checkpoint wrongly left in place would still carry
        // the old cost into this valuation.
        EXPECT_EQ(value(request), withoutCheckpoints(request)) << sql.toStdString();
    };
    const QStringList teaOnly{QStringLiteral("4010002|0|1403/03")};
    const QStringList both{QStringLiteral("4010001|0|1403/03"), QStringLiteral("4010002|0|1403/03")};
    changed(QStringLiteral("UPDATE Jobs_Purchase_Detail SET Price = 95 WHERE Purchase_Code = 1 AND Sub_Code = ?"), {Rice}, teaOnly);
    // A change after the checkpoint's month leaves it.
    changed(QStringLiteral("UPDATE Jobs_Sale_Detail SET Quantity = 4 WHERE Sale_Code = 4"), {}, both);
    // Purchase 6 lies in month 3, the checkpoint's own month, which counts as covered by it.
    // Removing the document's header alone is enough to drop the rice checkpoint.
    changed(QStringLiteral("DELETE FROM Jobs_Purchase WHERE Purchase_Code = 6"), {}, teaOnly);
    // The sale's old date in month 4 lies after the checkpoint and its new one in month 2 lies
    // before it, so the new date has to count as well.
    changed(QStringLiteral("UPDATE Jobs_Sale SET Sale_Date = '1403/02/01' WHERE Sale_Code = 4"), {}, teaOnly);
}

TEST_P(CostCheckpoints, NoneIsWrittenAfterAChangeItDidNotRead)
{
    std::int64_t stamp = 0;
    ASSERT_FALSE(ReadCheckpointStamp(module.ADOConn, stamp).isValid());
    // This sale is in month 4, after the checkpoint's month, and yet the write below is refused:
    // the stamp is compared as a whole, without asking which month changed.
    exec(QStringLiteral("UPDATE Jobs_Sale_Detail SET Quantity = 4 WHERE Sale_Code = 4"));
    // Starts as true so that the false checked below can only have been set by the call. A refused
    // write is a normal outcome, not an error.
    bool written = true;
    EXPECT_FALSE(WriteCheckpoints(module.ADOConn, 1, QStringLiteral("1403/03"), stamp, {{Rice, QStringLiteral("1")}}, written).isValid());
    EXPECT_FALSE(written);
    EXPECT_TRUE(checkpoints().isEmpty());
    // With the stamp read again after the change, the same write goes through.
    ASSERT_FALSE(ReadCheckpointStamp(module.ADOConn, stamp).isValid());
    EXPECT_FALSE(WriteCheckpoints(module.ADOConn, 1, QStringLiteral("1403/03"), stamp, {{Rice, QStringLiteral("1")}}, written).isValid());
    EXPECT_TRUE(written);
    EXPECT_EQ(checkpoints(), QStringList{QStringLiteral("4010001|1|1403/03")});
}

TEST_P(CostCheckpoints, AChangeThatMovesNoGoodsKeepsThem)
{
    TValuationRequest request;
    ASSERT_FALSE(value(request).empty());
    const QStringList kept = checkpoints();
    ASSERT_FALSE(kept.isEmpty());
    // These updates touch every detail row, but neither quantity, price, date nor goods item, so
    // the stored costs still hold.
    exec(QStringLiteral("UPDATE Jobs_Sale_Detail SET Barcode = 'x'"));
    exec(QStringLiteral("UPDATE Jobs_Purchase_Detail SET Barcode = 'x'"));
    EXPECT_EQ(checkpoints(), kept);
}

// A valuation writing its checkpoints beside a post on another terminal: the post goes on, and the
// checkpoints that missed it are not kept.
using ServerCostCheckpoints = CostCheckpoints;

// Three steps overlap here: the valuation stops halfway through its write, a sale row is posted,
// and the valuation is let go. Its stamp was read before the post, so it must end without an error
// and without a checkpoint.
TEST_P(ServerCostCheckpoints, APostGoesOnWhileAValuationWritesAndItsCheckpointsGiveWay)
{
    std::int64_t stamp = 0;
    ASSERT_FALSE(ReadCheckpointStamp(module.ADOConn, stamp).isValid());
    const TConnectionInfo info = server.on(TestYear);
    // A third terminal holds the key of one checkpoint, so the valuation's write stops there.
    Terminal holder(info, TestYear, QStringLiteral("holder"));
    ASSERT_TRUE(holder.error().isEmpty()) << holder.error().toStdString();
    // The row has to stay uncommitted. Another insert of the same key then waits to see whether
    // this one stands, which holds the valuation inside its write.
    ASSERT_TRUE(holder.db().transaction());
    QSqlQuery hold(holder.db());
    ASSERT_TRUE(hold.exec(QStringLiteral("INSERT INTO Jobs_CostCheckpoint (Sub_Code, Cost_Method, Checkpoint_Month, Cost_State) "
                                         "VALUES (%1, 1, '1403/03', 'held')")
                              .arg(Tea)));
    QSqlError error;
    bool written = true;
    // The thread opens its own terminal because a Qt database connection may only be used in the
    // thread that created it. It sets error and written by reference, so neither may be read
    // before the thread has ended.
    QThread *valuation = QThread::create([&] {
        Terminal t(info, TestYear, QStringLiteral("valuation"));
        error = WriteCheckpoints(t.db(), 1, QStringLiteral("1403/03"), stamp, {{Rice, QStringLiteral("r")}, {Tea, QStringLiteral("t")}},
                                 written);
    });
    valuation->start();
    Terminal watch(info, TestYear, QStringLiteral("watch"));
    // Posting before the valuation is really waiting on the lock would not test the overlap.
    ASSERT_TRUE(WaitForActivity(watch.db(), QStringLiteral("wait_event_type = 'Lock'")));

    // A sale row posted meanwhile: waiting for the valuation, it would give up after the timeout.
    Terminal post(info, TestYear, QStringLiteral("post"));
    QSqlQuery row(post.db());
    // The time is in milliseconds, so 20 seconds. The holder lets go only after this insert, so
    // without a limit a post blocked by the valuation would hang the test instead of failing it.
    ASSERT_TRUE(row.exec(QStringLiteral("SET lock_timeout = 20000")));
    EXPECT_TRUE(row.exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, Quantity, Price) "
                                        "VALUES (4, 2, 401, %1, 1, 200)")
                             .arg(Rice)))
        << row.lastError().text().toStdString();

    // The rollback removes the held row and frees its key, so the valuation can finish its write.
    // It comes after the post so that the stamp has already moved by then.
    ASSERT_TRUE(holder.db().rollback());
    valuation->wait();
    delete valuation;
    EXPECT_FALSE(error.isValid()) << error.text().toStdString();
    EXPECT_FALSE(written);
    // The rice checkpoint, whose key nobody held, must be gone too: the write is kept as a whole
    // or not at all.
    EXPECT_TRUE(checkpoints().isEmpty());
}

INSTANTIATE_ON_BOTH_ENGINES(StockValuation);
INSTANTIATE_ON_BOTH_ENGINES(CostCheckpoints);
// The alias gives this test a suite name of its own, so it can run on PostgreSQL alone; it depends
// on that server's lock waits and lock_timeout.
INSTANTIATE_TEST_SUITE_P(Engines, ServerCostCheckpoints, ::testing::Values(DbEngine::PostgreSQL), EngineName);

} // namespace
