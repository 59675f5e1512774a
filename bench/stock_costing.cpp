// The stock valuation of a busy year: 10,000 goods items, 1,000,000 sale rows in 100,000 invoices and
// 100,000 purchase rows at changing prices in two warehouses, valued by FIFO and by the moving
// average (the closing stock, cost of sales and profit of every item), from the year's start and
// from the checkpoint a repeated valuation finds, beside one bare ordered scan of the sale rows that
// the valuation reads. The card of one item beside the bare read of its rows.
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchYear.h"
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

// Every sale row with its header's columns, in document order, each column read.
void ScanBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT h.Sale_Code, h.Sale_Date, h.ExitType_Tag, h.Warehouse_Code, d.Sub_Code, d.Quantity, "
                             "d.Price, d.NetAmount FROM Jobs_Sale h JOIN Jobs_Sale_Detail d ON d.Sale_Code = h.Sale_Code "
                             "ORDER BY h.Sale_Code, d.Entry_No"));
    qint64 rows = 0;
    for (auto _ : state) {
        if (!q.exec())
            return state.SkipWithError("scan failed");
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
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, RegisterOn);
}
