// The stock reports and the invoice prints of a busy year: 100,000 goods items, 1,000,000 sale rows
// in 100,000 invoices and 100,000 purchase rows in 20,000 purchases, in two warehouses. Each report
// from its parameters to the preview (its first page as a counter) beside bare SQL doing the same
// work: the stock balance by quantity and the goods profit beside the sums of the stock figures
// with the goods' names, one item's card beside the read of that item's rows, the priced balance
// and the cards of every goods item beside the ordered read of every movement row, and a month's
// sale invoices (8,334) beside the read of their rows and the people's sums in one statement.
// TARNOLIS_BENCH_DIVISOR=n builds a year n times smaller (for trying; the figures are read at 1).
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchKit.h"
#include "BenchYear.h"
#include "data/MethodsReports.h"
#include "data/storage/MethodsSql.h"
#include "reports/MethodsStockReports.h"
#include "reports/StockFigures.h"

#include <algorithm>

namespace {

const QString Year = QStringLiteral("BSR1403");

int divisor()
{
    return std::max(1, qEnvironmentVariableIntValue("TARNOLIS_BENCH_DIVISOR"));
}

int goods()
{
    return 100000 / divisor();
}

int invoices()
{
    return 100000 / divisor();
}

qint64 oneItem()
{
    return 4000001 + goods() / 2;
}

bool seed(QSqlDatabase db, QString &error)
{
    QStringList statements = BenchGoodsAndPeople(goods(), 1000);
    statements << QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (4, 'کالاها')")
               << QStringLiteral("INSERT INTO Jobs (Job_Code, FirstName, LastName) VALUES (1, 'فروشگاه', 'نمونه')")
               << QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Name) VALUES ('مرکزی'), ('شعبه یک')")
               << BenchTrade(goods(), invoices() / 5, 5, invoices(), 10) << BenchSettled(db);
    return RunBenchSql(db, statements, error);
}

TReportParams stockParams(TReportType type)
{
    TReportParams params;
    params.Type = type;
    params.ToDate = QStringLiteral("1403/12/29");
    return params;
}

TReportParams oneItemsCard()
{
    TReportParams params = stockParams(GoodsPriceQtyCardIndex);
    params.Filter << TFilterTerm::equals(TFilterRole::GoodsCode, oneItem());
    return params;
}

// The sale invoices of the second month, the official form.
TReportParams monthsInvoices()
{
    TReportParams params;
    params.Type = DisplaySaleInvoice;
    params.FromDate = QStringLiteral("1403/02/01");
    params.ToDate = QStringLiteral("1403/02/31");
    return params;
}

void Report(benchmark::State &state, DbEngine engine, TReportParams (*params)())
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    ReportToPreview(state, params());
}

TReportParams quantityBalance()
{
    return stockParams(GoodsQtyBasedBalance);
}
TReportParams goodsProfit()
{
    return stockParams(GoodsProfit);
}
TReportParams pricedBalance()
{
    return stockParams(GoodsPriceQtyBasedBalance);
}

// Our statement alone, every row read: what the report reads before its first page.
void Statement(benchmark::State &state, DbEngine engine, SqlCondition (*rows)(const TReportParams &), TReportParams (*params)())
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    BareRowsRead(state, db, rows(params()));
}

// Bare: every goods item with its names and its figures' sums of both sides, by code.
void FigureSumsBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    BareRowsRead(state, db,
                 SqlCondition(QStringLiteral(
                     "SELECT s.Sub_Code, g.GenAcc_Name, s.SubAcc_Name, s.Unit_Name, s.ReorderLimit, f.EntryUnits, f.ExitUnits, "
                     "f.EntryValue, f.ExitValue FROM Subsidiary_Accounts s JOIN General_Accounts g ON g.General_Code = s.General_Code "
                     "JOIN (SELECT Sub_Code, SUM(Entry_Quantity) AS EntryUnits, SUM(Exit_Quantity) AS ExitUnits, "
                     "SUM(Entry_Value) AS EntryValue, SUM(Exit_Value) AS ExitValue FROM Jobs_GoodsStock GROUP BY Sub_Code) f "
                     "ON f.Sub_Code = s.Sub_Code WHERE s.Group_Code = 4 ORDER BY s.Sub_Code")));
}

// Bare: the movement rows of both sides with their headers' columns, in document order (of one
// goods item, or of all).
void MovementRowsBare(benchmark::State &state, DbEngine engine, bool one)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    const QString item = one ? QStringLiteral(" WHERE d.Sub_Code = %1").arg(oneItem()) : QString();
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QString &sql :
             {QStringLiteral("SELECT h.Purchase_Code, h.Purchase_Date, h.EntryType_Tag, h.Warehouse_Code, d.Sub_Code, d.Quantity, "
                             "d.Price, d.TotalPrice FROM Jobs_Purchase h JOIN Jobs_Purchase_Detail d ON d.Purchase_Code = "
                             "h.Purchase_Code%1 ORDER BY h.Purchase_Code, d.Entry_No")
                  .arg(item),
              QStringLiteral("SELECT h.Sale_Code, h.Sale_Date, h.ExitType_Tag, h.Warehouse_Code, d.Sub_Code, d.Quantity, d.Price, "
                             "d.NetAmount FROM Jobs_Sale h JOIN Jobs_Sale_Detail d ON d.Sale_Code = h.Sale_Code%1 "
                             "ORDER BY h.Sale_Code, d.Entry_No")
                  .arg(item)}) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(sql))
                return state.SkipWithError(q.lastError().text().toStdString().c_str());
            qint64 sum = 0;
            while (q.next()) {
                sum += q.value(0).toLongLong() + q.value(1).toString().size() + q.value(2).toInt() + q.value(3).toLongLong()
                    + q.value(4).toLongLong() + qint64(q.value(5).toDouble()) + q.value(6).toLongLong() + q.value(7).toLongLong();
                ++rows;
            }
            benchmark::DoNotOptimize(sum);
        }
    }
    state.counters["rows"] = rows;
}

void OneItemsRowsBare(benchmark::State &state, DbEngine engine)
{
    MovementRowsBare(state, engine, true);
}
void EveryRowBare(benchmark::State &state, DbEngine engine)
{
    MovementRowsBare(state, engine, false);
}

// Ours: the cards of every goods item as the card report derives them (its goods, their
// valuation and every line), without laying out their pages.
void EveryCardsLines(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    const TReportParams params = stockParams(GoodsPriceQtyCardIndex);
    int lines = 0;
    // One pass before the clock, as the bare read beside it runs warm.
    for (bool warm = false; auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            ReportQuery rows;
            rows.open(GoodsMovedUpToEnd(params)) && ReplaceByCardLines(params, rows);
            warm = true;
            state.ResumeTiming();
        }
        ReportQuery rows;
        if (!rows.open(GoodsMovedUpToEnd(params)) || !ReplaceByCardLines(params, rows))
            return state.SkipWithError("the cards failed");
        lines = rows.recordCount();
    }
    state.counters["lines"] = lines;
}

// Bare: the month's invoice rows as the print reads them, and every person's balance up to the
// month's end in one statement.
void InvoiceRowsAndSumsBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    const TReportParams params = monthsInvoices();
    const SqlCondition rows = TMethods::SaleInvoiceRows(params);
    const SqlCondition sums = TMethods::CalculateAllSalePurchasePayOffAmount(QStringLiteral("1403/01/01"), params.ToDate);
    int read = 0;
    for (auto _ : state) {
        read = 0;
        for (const SqlCondition &statement : {rows, sums}) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!RunStatement(q, statement))
                return state.SkipWithError(q.lastError().text().toStdString().c_str());
            read += ReadAllRows(q);
        }
    }
    state.counters["rows"] = read;
}

void registerOn(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    add("QuantityBalance", Report, &quantityBalance)->Iterations(3);
    add("GoodsProfit", Report, &goodsProfit)->Iterations(3);
    add("QuantityBalanceStatement", Statement, &TMethods::GoodsBalanceRows, &quantityBalance)->Iterations(3);
    add("GoodsProfitStatement", Statement, &TMethods::GoodsProfitRows, &goodsProfit)->Iterations(3);
    add("QuantityBalanceAndProfit_BareSQL", FigureSumsBare)->Iterations(3);
    add("OneItemsCard", Report, &oneItemsCard)->Iterations(5);
    add("OneItemsCard_BareSQL", OneItemsRowsBare)->Iterations(5);
    add("PricedBalance", Report, &pricedBalance)->Iterations(2);
    add("EveryGoodsCardsLines", EveryCardsLines)->Iterations(1);
    add("PricedBalanceAndCards_BareSQL", EveryRowBare)->Iterations(2);
    add("MonthsSaleInvoices", Report, &monthsInvoices)->Iterations(2);
    add("MonthsSaleInvoices_BareSQL", InvoiceRowsAndSumsBare)->Iterations(2);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, registerOn, TBenchApp::Gui);
}
