// The stock valuation of a busy year: 10,000 goods items, 1,000,000 sale rows in 100,000 invoices and
// 100,000 purchase rows at changing prices in two warehouses, valued by FIFO and by the moving
// average (the closing stock, cost of sales and profit of every item), from the year's start and
// from the checkpoint a repeated valuation finds, beside the bare reads of the documents and rows
// that the valuation reads. The card of one item beside the bare read of its rows.
// A year of 100,000 goods items with one purchase of a row for each and then 100 purchases of
// 1,000 rows: the long document valued beside the hundred short ones, and the movements of 50,000
// goods items named one by one read beside the bare read of the same rows.
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include <tuple>

#include "BenchKit.h"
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

// What the valuation reads, as plainly as SQL reads it: each side's documents (code, date, kind,
// warehouse) and its rows of goods (code, goods item, quantity, price, amount), each in the order
// of their keys, every column read; under an optional condition on the rows.
QList<SqlCondition> MovementsBare(const QString &rowsWhere = QString(), const QVariantList &values = {})
{
    QList<SqlCondition> statements;
    for (const auto &[header, rows, code, date, tag, amount] :
         {std::tuple{"Jobs_Purchase", "Jobs_Purchase_Detail", "Purchase_Code", "Purchase_Date", "EntryType_Tag", "TotalPrice"},
          std::tuple{"Jobs_Sale", "Jobs_Sale_Detail", "Sale_Code", "Sale_Date", "ExitType_Tag", "NetAmount"}}) {
        statements << SqlCondition(QStringLiteral("SELECT %1, %2, %3, Warehouse_Code FROM %4 ORDER BY %1")
                                       .arg(QLatin1String(code), QLatin1String(date), QLatin1String(tag), QLatin1String(header)))
                   << SqlCondition(QStringLiteral("SELECT %1, Sub_Code, Quantity, Price, %2 FROM %3 WHERE Sub_Code IS NOT NULL%4 "
                                                  "ORDER BY %1, Entry_No")
                                       .arg(QLatin1String(code), QLatin1String(amount), QLatin1String(rows), rowsWhere),
                                   values);
    }
    return statements;
}

void ScanBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    BareRowsRead(state, db, MovementsBare());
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

// What the card's valuation reads: the item's rows of both sides with their documents.
void CardOfOneItemBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    BareRowsRead(state, db, MovementsBare(QStringLiteral(" AND Sub_Code = ?"), {4000001 + Goods / 2}));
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
    BareRowsRead(state, db,
                 SqlCondition(QStringLiteral("SELECT h.Purchase_Code, h.Purchase_Date, h.EntryType_Tag, h.Warehouse_Code, d.Sub_Code, "
                                             "d.Quantity, d.Price, d.TotalPrice FROM Jobs_Purchase h JOIN Jobs_Purchase_Detail d "
                                             "ON d.Purchase_Code = h.Purchase_Code WHERE ")
                              + where + QStringLiteral(" ORDER BY h.Purchase_Code, d.Entry_No")));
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
