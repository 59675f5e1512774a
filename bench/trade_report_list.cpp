// A filtered list of sale invoices from the trade report window over a year of 1,000,000 sale
// rows in 100,000 invoices: the entries of the window (a month, a range of people, a warehouse,
// the kinds ticked) become the report's parameters, the rows are read and the invoices' pages
// generated for the preview, each invoice on its own pages. Beside it, bare SQL reads the same
// rows. The figures: the time to the preview, to its first page (the status window's first
// page) and the bare read. SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchKit.h"
#include "BenchYear.h"
#include "data/MethodsReports.h"
#include "reports/SelectJobsReportsUnit.h"

namespace {

const QString Year = QStringLiteral("BNR1403");
constexpr int Invoices = 100000;
constexpr int RowsPerInvoice = 10;
constexpr int People = 1000;

bool seed(QSqlDatabase db, QString &error)
{
    // A sale a few minutes apart through the year: the month of invoice i is i / 8334 + 1. Every
    // 50th invoice is a return, the warehouses take turns, people 1..1000 in turn.
    QStringList statements = BenchGoodsAndPeople(100000, People);
    statements << QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (4, 'کالاها')")
               << QStringLiteral("INSERT INTO Jobs (Job_Code, FirstName, LastName) VALUES (1, 'فروشگاه', 'نمونه')")
               << QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Name) VALUES ('مرکزی'), ('شعبه یک'), ('شعبه دو')")
               << BenchTaxedSales(Invoices, RowsPerInvoice, QStringLiteral("1 + i % 3"),
                                  QStringLiteral("401 + (((i % 100000) * 7919) % 100000) % 100"))
               << QStringLiteral("ANALYZE");
    return RunBenchSql(db, statements, error);
}

// The window's entries: the sale invoices of the second month, people 1 to 50, the first
// warehouse, returns unticked; the official form (range 0) or the simple one (range 1).
TReportParams listParams(bool simple)
{
    TTradeReportContext context;
    context.FiscalYear = QStringLiteral("1403");
    context.PeriodBegin = QStringLiteral("1403/01/01");
    context.Today = QStringLiteral("1403/12/29");
    context.WarehouseCodes = {1, 2, 3};
    context.WarehouseNames = {QStringLiteral("مرکزی"), QStringLiteral("شعبه یک"), QStringLiteral("شعبه دو")};
    TTradeReportEntries e = ArrangeTradeReports(TTradeReportMode::BillOfSale, context);
    e.DisplayFactor = simple ? 0 : 1;
    e.ByDate = true;
    e.FromDate = QStringLiteral("1403/02/01");
    e.ToDate = QStringLiteral("1403/02/31");
    e.PersonFrom = QStringLiteral("1");
    e.PersonTo = QStringLiteral("50");
    e.WarehouseFrom = e.WarehouseTo = 1;
    e.ExitKinds.Ticked.removeAll(QStringLiteral("برگشت از فروش کالا"));
    return BuildTradeReportRequest(e, context).Params;
}

// Ours: the window's parameters to the preview, the invoices' pages generated.
void ListToPreview(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    ReportToPreview(state, listParams(state.range(0) == 1));
}

// Bare SQL: the same rows read whole, with the same filter and order.
void BareRows(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    BareRowsRead(state, db, TMethods::SaleInvoiceRows(listParams(state.range(0) == 1)));
}

void registerOn(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    for (auto [label, run] : {std::pair{"BareSqlRows", &BareRows}, {"InvoiceListToPreview", &ListToPreview}})
        add(label, run)->ArgName("simple")->Arg(0)->Arg(1)->Iterations(5);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, registerOn, TBenchApp::Gui);
}
