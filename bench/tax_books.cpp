// The business ledger and the balances of the trade accounts over a year of 1,000,000 sale rows in
// 100,000 invoices (one row in ten on a service account, the rest goods) and 10,000 purchases of
// services: the report from its parameters to the preview, the time to its first page (the status
// window's first page), beside bare SQL computing the same sums over the tables. SQLite always;
// PostgreSQL too when TARNOLIS_PG_HOST is set.

#include <chrono>

#include "BenchReports.h"
#include "BenchYear.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportKit.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/printing/TradeDocumentPrints.h"

namespace {

const QString Year = QStringLiteral("BNT1403");
constexpr int Invoices = 100000;
constexpr int RowsPerInvoice = 10;
constexpr int Purchases = 10000;

bool seed(QSqlDatabase db, QString &error)
{
    QStringList statements = BenchGoodsAndPeople(100000, 1000);
    statements << QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (4, 'کالاها'), (2, 'خدمات')")
               << QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (2, 201, 'خدمات فنی'), "
                                 "(2, 202, 'خدمات نصب')")
               << QStringLiteral("INSERT INTO Jobs (Job_Code, FirstName, LastName) VALUES (1, 'فروشگاه', 'نمونه')")
               << BenchNumbers(Invoices)
                      + QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Doc_Type, Person_Code, "
                                       "Exit_Type, ExitType_Tag, Warehouse_Code, BuyerType, SaleDocuments) SELECT i + 1, i + 1, "
                                       "'1403/' || CASE WHEN i / 8334 < 9 THEN '0' ELSE '' END || CAST(i / 8334 + 1 AS TEXT) || '/' "
                                       "|| CASE WHEN i % 8334 / 278 < 9 THEN '0' ELSE '' END || CAST(i % 8334 / 278 + 1 AS TEXT), "
                                       "'موقت', 1 + i % 1000, CASE WHEN i % 50 = 0 THEN 'برگشت از فروش کالا' ELSE 'فروش کالا' END, "
                                       "CASE WHEN i % 50 = 0 THEN 4 ELSE 3 END, 1, '2', 'فاکتور ' || CAST(i AS TEXT) FROM n")
               << BenchNumbers(Invoices * RowsPerInvoice)
                      + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, "
                                       "Quantity, Price, DiscountAmount, Tax, Duty) SELECT i / 10 + 1, i % 10 + 1, "
                                       "CASE WHEN i % 10 = 0 THEN 201 + i % 20 / 10 ELSE 401 + (((i % 100000) * 7919) % 100000) % 100 END, "
                                       "4000001 + ((i % 100000) * 7919) % 100000, 'عدد', 1 + i % 3, 1500 + i % 700, "
                                       "CASE WHEN i % 4 = 0 THEN 100 ELSE 0 END, 90, 30 FROM n")
               << BenchNumbers(Purchases)
                      + QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Doc_Type, Person_Code, "
                                       "Entry_Type, EntryType_Tag, Warehouse_Code, SellerType, PurchaseDocuments) SELECT i + 1, i + 1, "
                                       "'1403/' || CASE WHEN i / 834 < 9 THEN '0' ELSE '' END || CAST(i / 834 + 1 AS TEXT) || '/01', "
                                       "'موقت', 1 + i % 1000, 'خريد خدمات', 1, 1, '1', '' FROM n")
               << BenchNumbers(Purchases)
                      + QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, UnitName, "
                                       "Quantity, Price, Tax, Duty) SELECT i + 1, 1, 201 + i % 2, NULL, 'عدد', 1, 5000 + i % 300, 450, 0 FROM n")
               << QStringLiteral("ANALYZE");
    return RunBenchSql(db, statements, error);
}

// The three reports of the benchmark: the ledger, the general and the group balances.
const TReportType Reports[] = {JobsLedger, JobsGeneralBalance, JobsGroupBalance};

// The same sums as bare SQL over the tables: per sale document its net amount and tax, and per
// general account and group the sales and purchases outside goods.
const char *const BareSql[] = {
    "SELECT H.Sale_Code, H.Sale_Date, H.Exit_Type, H.SaleDocuments, SUM(CASE WHEN H.ExitType_Tag = 4 THEN -D.NetAmount "
    "ELSE D.NetAmount END), SUM(CASE WHEN H.ExitType_Tag = 4 THEN -D.SumTaxDuty ELSE D.SumTaxDuty END) FROM Jobs_Sale H "
    "JOIN Jobs_Sale_Detail D ON D.Sale_Code = H.Sale_Code GROUP BY H.Sale_Code, H.Sale_Date, H.Exit_Type, H.SaleDocuments "
    "ORDER BY H.Sale_Date, H.Sale_Code",
    "SELECT G.General_Code, G.GenAcc_Name, SUM(D.NetAmount) FROM Jobs_Sale_Detail D JOIN General_Accounts G ON "
    "G.General_Code = D.General_Code WHERE G.Group_Code <> 4 GROUP BY G.General_Code, G.GenAcc_Name UNION ALL "
    "SELECT G.General_Code, G.GenAcc_Name, SUM(D.TotalPrice) FROM Jobs_Purchase_Detail D JOIN General_Accounts G ON "
    "G.General_Code = D.General_Code WHERE G.Group_Code <> 4 GROUP BY G.General_Code, G.GenAcc_Name",
    "SELECT G.Group_Code, SUM(D.NetAmount) FROM Jobs_Sale_Detail D JOIN General_Accounts G ON G.General_Code = D.General_Code "
    "WHERE G.Group_Code <> 4 GROUP BY G.Group_Code UNION ALL SELECT G.Group_Code, SUM(D.TotalPrice) FROM Jobs_Purchase_Detail D "
    "JOIN General_Accounts G ON G.General_Code = D.General_Code WHERE G.Group_Code <> 4 GROUP BY G.Group_Code",
};

#define YEAR_OR_SKIP(engine)                                                                                 \
    QuietDialogs quiet;                                                                                      \
    TBenchYear &year = BoundBenchYearOn(engine, Year, seed);                                                 \
    if (!year.error.isEmpty())                                                                               \
        return state.SkipWithError(year.error.toStdString().c_str())

// Ours: the parameters to the preview, every page generated.
void ToPreview(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    InstallReportPrinting();
    LoadReportSettings(ReportSettings);
    BenchReportWindows windows;
    TReportParams params;
    params.Type = Reports[state.range(0)];
    double firstPageSeconds = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (RunReport(params) != TPrintOutcome::Printed)
            return state.SkipWithError("the report did not print");
        firstPageSeconds = std::chrono::duration<double>(windows.firstPage - start).count();
        pages = windows.previewed->pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["first_page_ms"] = firstPageSeconds * 1000;
}

// Bare SQL: the same sums read whole.
void BareSums(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(year.module->ADOConn);
        q.setForwardOnly(true);
        if (!q.exec(QString::fromUtf8(BareSql[state.range(0)])))
            return state.SkipWithError(q.lastError().text().toStdString().c_str());
        rows = ReadAllRows(q);
    }
    state.counters["rows"] = rows;
}

void registerOn(DbEngine engine, const char *engineName)
{
    const std::string name(engineName);
    for (auto [label, run] : {std::pair{"BareSqlSums", &BareSums}, {"TaxBookToPreview", &ToPreview}})
        benchmark::RegisterBenchmark((std::string(label) + "/" + name).c_str(),
                                     [run, engine](benchmark::State &state) { run(state, engine); })
            ->ArgName("ledger0_general1_group2")
            ->Arg(0)
            ->Arg(1)
            ->Arg(2)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, registerOn, TBenchApp::Gui);
}
