// The stock valuation of a busy year: 10,000 goods items, 1,000,000 sale rows in 100,000 invoices and
// 100,000 purchase rows at changing prices in two warehouses, valued by FIFO and by the moving
// average (the closing stock, cost of sales and profit of every item), from the year's start and
// from the checkpoint a repeated valuation finds, beside one bare ordered scan of the sale rows that
// the valuation reads. The card of one item beside the bare read of its rows.
// A year of 100,000 goods items with one purchase of a row for each and then 100 purchases of
// 1,000 rows: the long document valued beside the hundred short ones, and the movements of 50,000
// goods items named one by one read beside the bare read of the same rows.
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchYear.h"
#include "stock/StockCosting.h"
#include "stock/StockValuation.h"

namespace {

const QString Year = QStringLiteral("BNC1403");
constexpr int Goods = 10000;
constexpr int Invoices = 100000;
constexpr int RowsPerInvoice = 10;
constexpr int Purchases = 20000;
constexpr int RowsPerPurchase = 5;

bool seed(QSqlDatabase db, QString &error)
{
    QStringList statements = BenchGoodsAndPeople(Goods, 1000);
    statements << BenchTrade(Goods, Purchases, RowsPerPurchase, Invoices, RowsPerInvoice) << BenchSettled(db);
    return RunBenchSql(db, statements, error);
}

// cold: every run from the year's start (no checkpoint kept); warm: from the checkpoint of the
// month before the last, as a valuation repeated at the year's end finds it.
void Value(benchmark::State &state, DbEngine engine, Stock::TCostMethod method, bool warm)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    Stock::TValuationRequest request;
    request.Method = method;
    std::vector<Stock::TGoodsFigures> figures;
    QSqlQuery forget(db);
    for (auto _ : state) {
        state.PauseTiming();
        const bool cleared = warm || forget.exec(QStringLiteral("DELETE FROM Jobs_CostCheckpoint"));
        if (warm && figures.empty())
            Stock::ValueStock(db, request, figures); // makes the checkpoint
        state.ResumeTiming();
        if (!cleared || Stock::ValueStock(db, request, figures).isValid())
            return state.SkipWithError("valuation failed");
    }
    Stock::Money cost = 0;
    for (const Stock::TGoodsFigures &f : figures)
        cost += f.CostOfSales;
    state.counters["goods"] = double(figures.size());
    state.counters["cost"] = double(cost);
}

void ValueFifo(benchmark::State &state, DbEngine engine) { Value(state, engine, Stock::TCostMethod::Fifo, false); }
void ValueAverage(benchmark::State &state, DbEngine engine) { Value(state, engine, Stock::TCostMethod::MovingAverage, false); }
void ValueFifoWarm(benchmark::State &state, DbEngine engine) { Value(state, engine, Stock::TCostMethod::Fifo, true); }
void ValueAverageWarm(benchmark::State &state, DbEngine engine) { Value(state, engine, Stock::TCostMethod::MovingAverage, true); }

// The rows of a statement that names a document's code, date, tag and warehouse and a row's goods
// item, quantity, price and amount, run on every iteration, each column read.
void ReadRowsBare(benchmark::State &state, QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    qint64 rows = 0;
    for (auto _ : state) {
        if (!q.exec())
            return state.SkipWithError("read failed");
        qint64 sum = 0;
        rows = 0;
        while (q.next()) {
            sum += q.value(0).toLongLong() + q.value(1).toString().size() + q.value(2).toInt() + q.value(3).toLongLong()
                + q.value(4).toLongLong() + qint64(q.value(5).toDouble()) + q.value(6).toLongLong() + q.value(7).toLongLong();
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = double(rows);
}

// Every sale row with its header's columns, in document order.
void ScanBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    ReadRowsBare(state, db,
                 QStringLiteral("SELECT h.Sale_Code, h.Sale_Date, h.ExitType_Tag, h.Warehouse_Code, d.Sub_Code, d.Quantity, "
                                "d.Price, d.NetAmount FROM Jobs_Sale h JOIN Jobs_Sale_Detail d ON d.Sale_Code = h.Sale_Code "
                                "ORDER BY h.Sale_Code, d.Entry_No"));
}

void CardOfOneItem(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    std::vector<Stock::TCardRow> rows;
    Stock::TGoodsFigures totals;
    for (auto _ : state)
        if (Stock::GoodsCard(db, {}, 4000001 + Goods / 2, rows, totals).isValid())
            return state.SkipWithError("card failed");
    state.counters["rows"] = double(rows.size());
}

// The item's sale rows with their headers, in document order.
void CardOfOneItemBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT h.Sale_Code, h.Sale_Date, h.ExitType_Tag, h.Warehouse_Code, d.Sub_Code, d.Quantity, "
                             "d.Price, d.NetAmount FROM Jobs_Sale h JOIN Jobs_Sale_Detail d ON d.Sale_Code = h.Sale_Code "
                             "WHERE d.Sub_Code = ? ORDER BY h.Sale_Code, d.Entry_No"));
    for (auto _ : state) {
        q.bindValue(0, 4000001 + Goods / 2);
        if (!q.exec())
            return state.SkipWithError("read failed");
        qint64 sum = 0;
        while (q.next())
            sum += q.value(0).toLongLong() + q.value(5).toDouble();
        benchmark::DoNotOptimize(sum);
    }
}

const QString LongYear = QStringLiteral("BND1403");
constexpr int ManyGoods = 100000;
constexpr int ShortDocuments = 100;

// Purchase 1 on the year's first day holds one row of every goods item; purchases 2 .. 101, from
// the second month on, hold 1,000 rows each, the same goods again.
bool seedLong(QSqlDatabase db, QString &error)
{
    QStringList statements = BenchGoodsAndPeople(ManyGoods, 10);
    const int perShort = ManyGoods / ShortDocuments;
    statements << QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Person_Code, "
                                 "Entry_Type, EntryType_Tag, Warehouse_Code) VALUES (1, 1, '1403/01/01', 1, 'x', 3, 1)")
               << BenchNumbers(ShortDocuments)
                      + QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Person_Code, "
                                       "Entry_Type, EntryType_Tag, Warehouse_Code) SELECT i + 2, i + 2, '1403/02/' || "
                                       "CASE WHEN i / 4 < 9 THEN '0' ELSE '' END || CAST(i / 4 + 1 AS TEXT), 1, 'x', 3, 1 FROM n")
               << BenchNumbers(ManyGoods)
                      + QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, "
                                       "UnitName, Quantity, Price) SELECT 1, i + 1, 401, 4000001 + i, 'عدد', 10, 1000 + i % 50 FROM n")
               << BenchNumbers(ManyGoods)
                      + QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, "
                                       "UnitName, Quantity, Price) SELECT 2 + i / %1, i % %1 + 1, 401, 4000001 + i, 'عدد', 5, "
                                       "1100 + i % 50 FROM n")
                            .arg(perShort)
               << BenchSettled(db);
    return RunBenchSql(db, statements, error);
}

// The movements of the filter read and costed, as a valuation takes them.
void ValueMovements(benchmark::State &state, DbEngine engine, const Stock::TStockMovementFilter &filter)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, LongYear, seedLong));
    std::size_t count = 0;
    Stock::Money value = 0;
    // One pass before the clock: the first allocations of a fresh heap would weigh on whichever
    // of the compared runs came first.
    for (bool warm = false; auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            std::vector<Stock::TStockMovement> movements;
            Stock::ReadStockMovements(db, filter, movements);
            Stock::TStockCosting(Stock::TCostMethod::Fifo, {}, 0).Apply(movements);
            warm = true;
            state.ResumeTiming();
        }
        std::vector<Stock::TStockMovement> movements;
        if (Stock::ReadStockMovements(db, filter, movements).isValid())
            return state.SkipWithError("read failed");
        Stock::TStockCosting costing(Stock::TCostMethod::Fifo, {}, 0);
        costing.Apply(movements);
        count = movements.size();
        value = 0;
        for (const Stock::TGoodsFigures &f : costing.Figures({4000001, 4000000 + ManyGoods}))
            value += f.ClosingValue;
    }
    state.counters["movements"] = double(count);
    benchmark::DoNotOptimize(value);
}

void OneLongDocument(benchmark::State &state, DbEngine engine)
{
    ValueMovements(state, engine, {.ToDate = QStringLiteral("1403/01/31")});
}

void HundredShortDocuments(benchmark::State &state, DbEngine engine)
{
    ValueMovements(state, engine, {.AfterMonth = QStringLiteral("1403/01")});
}

// Every other goods item, named one by one.
void FiftyThousandGoods(benchmark::State &state, DbEngine engine)
{
    Stock::TStockMovementFilter filter;
    for (int i = 0; i < ManyGoods; i += 2)
        filter.Goods << 4000001 + i;
    ValueMovements(state, engine, filter);
}

// The purchase rows with their headers' columns in document order, each column read: of the
// documents on the dates, or of the goods items of odd codes (those FiftyThousandGoods names).
void PurchaseRowsBare(benchmark::State &state, DbEngine engine, const QString &where)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, LongYear, seedLong));
    ReadRowsBare(state, db,
                 QStringLiteral("SELECT h.Purchase_Code, h.Purchase_Date, h.EntryType_Tag, h.Warehouse_Code, d.Sub_Code, "
                                "d.Quantity, d.Price, d.TotalPrice FROM Jobs_Purchase h JOIN Jobs_Purchase_Detail d "
                                "ON d.Purchase_Code = h.Purchase_Code WHERE ")
                     + where + QStringLiteral(" ORDER BY h.Purchase_Code, d.Entry_No"));
}

void OneLongDocumentBare(benchmark::State &state, DbEngine engine)
{
    PurchaseRowsBare(state, engine, QStringLiteral("h.Purchase_Date <= '1403/01/31'"));
}

void HundredShortDocumentsBare(benchmark::State &state, DbEngine engine)
{
    PurchaseRowsBare(state, engine, QStringLiteral("h.Purchase_Date > '1403/01/31'"));
}

void FiftyThousandGoodsBare(benchmark::State &state, DbEngine engine)
{
    PurchaseRowsBare(state, engine, QStringLiteral("d.Sub_Code % 2 = 1"));
}

void RegisterOn(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    add("ValueStockFifo", ValueFifo);
    add("ValueStockAverage", ValueAverage);
    add("ValueStockFifoFromCheckpoint", ValueFifoWarm);
    add("ValueStockAverageFromCheckpoint", ValueAverageWarm);
    add("SaleRowsScan_BareSQL", ScanBare);
    add("GoodsCard", CardOfOneItem);
    add("GoodsCard_BareSQL", CardOfOneItemBare);
    add("OneDocumentOf100000Rows", OneLongDocument);
    add("OneDocumentOf100000Rows_BareSQL", OneLongDocumentBare);
    add("100DocumentsOf1000Rows", HundredShortDocuments);
    add("100DocumentsOf1000Rows_BareSQL", HundredShortDocumentsBare);
    add("50000GoodsCodesBound", FiftyThousandGoods);
    add("50000GoodsCodesBound_BareSQL", FiftyThousandGoodsBare);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, RegisterOn);
}
