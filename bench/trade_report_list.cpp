// A filtered list of sale invoices from the trade report window over a year of 1,000,000 sale
// rows in 100,000 invoices: the entries of the window (a month, a range of people, a warehouse,
// the kinds ticked) become the report's parameters, the rows are read and the invoices' pages
// generated for the preview, each invoice on its own pages. Beside it, bare SQL reads the same
// rows. The figures: the time to the preview, to its first page (the status window's first
// page) and the bare read. SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include <chrono>

#include "BenchReports.h"
#include "BenchYear.h"
#include "data/MethodsReports.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportKit.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/SelectJobsReportsUnit.h"
#include "reports/printing/TradeDocumentPrints.h"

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
               << BenchNumbers(Invoices)
                      + QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Doc_Type, Person_Code, "
                                       "Exit_Type, ExitType_Tag, Warehouse_Code, BuyerType, SaleDocuments) SELECT i + 1, i + 1, "
                                       "'1403/' || CASE WHEN i / 8334 < 9 THEN '0' ELSE '' END || CAST(i / 8334 + 1 AS TEXT) || '/' "
                                       "|| CASE WHEN i % 8334 / 278 < 9 THEN '0' ELSE '' END || CAST(i % 8334 / 278 + 1 AS TEXT), "
                                       "'موقت', 1 + i % 1000, CASE WHEN i % 50 = 0 THEN 'برگشت از فروش کالا' ELSE 'فروش کالا' END, "
                                       "CASE WHEN i % 50 = 0 THEN 4 ELSE 3 END, 1 + i % 3, '2', 'فاکتور ' || CAST(i AS TEXT) FROM n")
               << BenchNumbers(Invoices * RowsPerInvoice)
                      + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, "
                                       "Quantity, Price, DiscountAmount, Tax, Duty) SELECT i / 10 + 1, i % 10 + 1, 401 + "
                                       "(((i % 100000) * 7919) % 100000) % 100, 4000001 + ((i % 100000) * 7919) % 100000, 'عدد', 1 + i % 3, 1500 + i % 700, "
                                       "CASE WHEN i % 4 = 0 THEN 100 ELSE 0 END, 90, 30 FROM n")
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

#define YEAR_OR_SKIP(engine)                                                                                 \
    QuietDialogs quiet;                                                                                      \
    TBenchYear &year = BoundBenchYearOn(engine, Year, seed);                                                 \
    if (!year.error.isEmpty())                                                                               \
        return state.SkipWithError(year.error.toStdString().c_str())

// Ours: the window's parameters to the preview, the invoices' pages generated.
void ListToPreview(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    InstallReportPrinting();
    LoadReportSettings(ReportSettings);
    BenchReportWindows windows;
    const TReportParams params = listParams(state.range(0) == 1);
    double firstPageSeconds = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (RunReport(params) != TPrintOutcome::Printed)
            return state.SkipWithError("the list did not print");
        firstPageSeconds = std::chrono::duration<double>(windows.firstPage - start).count();
        pages = windows.previewed->pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["first_page_ms"] = firstPageSeconds * 1000;
}

// Bare SQL: the same rows read whole, with the same filter and order.
void BareRows(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    const SqlCondition statement = TMethods::SaleInvoiceRows(listParams(state.range(0) == 1));
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(year.module->ADOConn);
        q.setForwardOnly(true);
        q.prepare(statement.sql());
        for (int i = 0; i < statement.values().size(); ++i)
            q.bindValue(i, statement.values().at(i));
        if (!q.exec())
            return state.SkipWithError(q.lastError().text().toStdString().c_str());
        rows = ReadAllRows(q);
    }
    state.counters["rows"] = rows;
}

void registerOn(DbEngine engine, const char *engineName)
{
    const std::string name(engineName);
    for (auto [label, run] : {std::pair{"BareSqlRows", &BareRows}, {"InvoiceListToPreview", &ListToPreview}})
        benchmark::RegisterBenchmark((std::string(label) + "/" + name).c_str(),
                                     [run, engine](benchmark::State &state) { run(state, engine); })
            ->ArgName("simple")
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, registerOn, TBenchApp::Gui);
}
