// The buyers list over a busy year: 100,000 people, 1,000,000 sale rows in 100,000 invoices (one
// in fifty a return) and 200,000 receipts into the cash box and the banks. Our figure reads the
// list's statement (the per-person sums of sales, returns, cash and bank within the dates)
// whole; beside it bare SQL runs the two grouped sums it is made of. Then the list printed from
// its parameters to the preview, every page made.
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchKit.h"
#include "BenchYear.h"
#include "data/MethodsCheques.h"
#include "data/MethodsReports.h"

namespace {

const QString Year = QStringLiteral("BNL1403");
constexpr int People = 100000;
constexpr int Invoices = 100000;
constexpr int RowsPerInvoice = 10;
constexpr int Receipts = 200000;

bool seed(QSqlDatabase db, QString &error)
{
    QStringList statements = BenchGoodsAndPeople(1000, People);
    statements << QStringList{
        BenchNumbers(Invoices) + QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Person_Code, Exit_Type, "
                                           "ExitType_Tag) SELECT i + 1, i + 1, '1403/' || "
                                           "CASE WHEN i / 8334 < 9 THEN '0' ELSE '' END || CAST(i / 8334 + 1 AS TEXT) || '/10', "
                                           "1 + i % 100000, 'x', CASE WHEN i % 50 = 0 THEN 4 ELSE 3 END FROM n"),
        BenchNumbers(Invoices * RowsPerInvoice)
            + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, Price, "
                             "DiscountAmount) SELECT i / 10 + 1, i % 10 + 1, 401, 4000001 + i % 1000, 'عدد', 1 + i % 3, 1500, "
                             "i % 7 FROM n"),
        BenchNumbers(Receipts) + QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, "
                                           "PaymentType) SELECT 1 + i % 100000, 'x', 1000 + i % 500, '1403/06/01', "
                                           "CASE WHEN i % 2 = 0 THEN '%1' ELSE '%2' END FROM n")
                                   .arg(PaymentTypeCashBox, PaymentTypeBank),
        QStringLiteral("ANALYZE"),
    };
    return RunBenchSql(db, statements, error);
}

TReportParams buyersList()
{
    TReportParams params;
    params.Type = BuyersList;
    params.FromDate = QStringLiteral("1403/01/01");
    params.ToDate = QStringLiteral("1403/12/29");
    return params;
}

void BM_BuyersListRows(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    ReportQuery q;
    ReportRowsRead(state, [&] { return q.open(TMethods::PartySumsRows(buyersList())) ? q.recordCount() : -1; });
}

// The same sums as two grouped statements, read to the end.
void BM_BareSqlGroupedSums(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    const QString from = QStringLiteral("1403/01/01"), to = QStringLiteral("1403/12/29");
    BareRowsRead(state, db,
                 {SqlCondition(QStringLiteral("SELECT H.Person_Code, SUM(CASE WHEN H.ExitType_Tag = 4 THEN 0 ELSE D.SumAmount END), "
                                              "SUM(CASE WHEN H.ExitType_Tag = 4 THEN D.SumAmount ELSE 0 END) FROM Jobs_Sale H "
                                              "JOIN Jobs_Sale_Detail D ON D.Sale_Code = H.Sale_Code WHERE H.Sale_Date BETWEEN ? AND ? "
                                              "GROUP BY H.Person_Code"),
                               {from, to}),
                  SqlCondition(QStringLiteral("SELECT Person_Code, SUM(CASE WHEN PaymentType = ? THEN Amount ELSE 0 END), "
                                              "SUM(CASE WHEN PaymentType = ? THEN Amount ELSE 0 END) FROM Jobs_SaleCheckout "
                                              "WHERE PayOff_Date BETWEEN ? AND ? GROUP BY Person_Code"),
                               {PaymentTypeCashBox, PaymentTypeBank, from, to})});
}

// The list printed: from its parameters to the preview, every page made.
void BM_BuyersListPages(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    ReportToPreview(state, buyersList());
}

void registerOn(DbEngine engine, const char *name)
{
    const TBenchOn add(engine, name);
    add("BM_BuyersListRows", BM_BuyersListRows)->Iterations(3);
    add("BM_BareSqlGroupedSums", BM_BareSqlGroupedSums)->Iterations(3);
    add("BM_BuyersListPages", BM_BuyersListPages)->Iterations(1);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, registerOn, TBenchApp::Gui);
}
