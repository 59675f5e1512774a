// The business ledger, the balances of the trade accounts, value added tax and the monthly
// summary over a year of 1,000,000 sale rows in 100,000 invoices (one row in ten on a service
// account, the rest goods) and 10,000 purchases of services: the report from its parameters to the preview, the time to its first page (the status
// window's first page), beside bare SQL computing the same sums over the tables. SQLite always;
// PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchKit.h"
#include "BenchYear.h"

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
               << BenchTaxedSales(Invoices, RowsPerInvoice, QStringLiteral("1"),
                                  QStringLiteral("CASE WHEN i % 10 = 0 THEN 201 + i % 20 / 10 ELSE 401 + (((i % 100000) * 7919) % 100000) % 100 END"))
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

// The reports of the benchmark: the ledger, the general and the group balances, value added tax
// per quarter and the monthly summary of income and costs.
const TReportType Reports[] = {JobsLedger, JobsGeneralBalance, JobsGroupBalance, ValueAddedTax, JobsExpenseInComeSummary};

// The same sums as bare SQL over the tables: per sale document its net amount and tax; per
// general account and group the sales and purchases outside goods; per quarter the tax and duty
// of sales and purchases; per month the sales and purchases.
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
    "SELECT (CAST(SUBSTR(H.Sale_Date, 6, 2) AS INTEGER) + 2) / 3, SUM(CASE WHEN H.ExitType_Tag = 4 THEN -D.Tax ELSE D.Tax END), "
    "SUM(CASE WHEN H.ExitType_Tag = 4 THEN -D.Duty ELSE D.Duty END) FROM Jobs_Sale H JOIN Jobs_Sale_Detail D "
    "ON D.Sale_Code = H.Sale_Code GROUP BY 1 UNION ALL SELECT (CAST(SUBSTR(H.Purchase_Date, 6, 2) AS INTEGER) + 2) / 3, "
    "SUM(D.Tax), SUM(D.Duty) FROM Jobs_Purchase H JOIN Jobs_Purchase_Detail D ON D.Purchase_Code = H.Purchase_Code GROUP BY 1",
    "SELECT CAST(SUBSTR(H.Sale_Date, 6, 2) AS INTEGER), SUM(CASE WHEN H.ExitType_Tag = 4 THEN -D.NetAmount ELSE D.NetAmount END) "
    "FROM Jobs_Sale H JOIN Jobs_Sale_Detail D ON D.Sale_Code = H.Sale_Code GROUP BY 1 UNION ALL "
    "SELECT CAST(SUBSTR(H.Purchase_Date, 6, 2) AS INTEGER), SUM(D.TotalPrice) FROM Jobs_Purchase H "
    "JOIN Jobs_Purchase_Detail D ON D.Purchase_Code = H.Purchase_Code GROUP BY 1",
};

// Ours: the parameters to the preview, every page generated.
void ToPreview(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    TReportParams params;
    params.Type = Reports[state.range(0)];
    ReportToPreview(state, params);
}

// Bare SQL: the same sums read whole.
void BareSums(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    BareRowsRead(state, db, SqlCondition(QString::fromUtf8(BareSql[state.range(0)])));
}

void registerOn(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    for (auto [label, run] : {std::pair{"BareSqlSums", &BareSums}, {"TaxBookToPreview", &ToPreview}})
        add(label, run)->ArgName("ledger0_general1_group2_vat3_monthly4")->DenseRange(0, 4)->Iterations(3);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, registerOn, TBenchApp::Gui);
}
