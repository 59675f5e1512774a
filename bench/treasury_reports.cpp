// The person statement and the bank turnover over a busy year: 10,000 people, 1,000,000 sale rows
// in 100,000 invoices (one in fifty a return), and 500,000 receipts and 500,000 payments through
// ten banks. Our figures read the report's rows, then also generate its first page; beside them
// bare SQL reads the same rows, prepared once.
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchKit.h"
#include "BenchYear.h"
#include "data/MethodsCheques.h"
#include "reports/MethodsTreasuryReports.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportKit.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/printing/ReportCatalog.h"

#include <algorithm>
#include <cstring>

namespace {

// Names the database that both the report benchmarks and the bare SQL ones bind to, so the two
// sides read identical rows. The seeded dates carry the same year, 1403.
const QString Year = QStringLiteral("BNT1403");
// The SQL text in seed repeats some of these sizes as plain numbers (10000 people, 10 rows, 10
// banks), and its month divisors 8334 and 41667 are a twelfth of Invoices and Moves rounded up. A
// change here has to be carried into that text by hand.
constexpr int People = 10000;
constexpr int Invoices = 100000;
constexpr int RowsPerInvoice = 10;
constexpr int Moves = 500000; // receipts, and as many payments
constexpr int Banks = 10;

// Fills the year in one list of statements, parents before the rows that name them, and ends with
// ANALYZE so that the planner's statistics describe the full tables.
bool seed(QSqlDatabase db, QString &error)
{
    QStringList statements = BenchGoodsAndPeople(1000, People);
    // Bank_Code is not given here, while the receipts and payments below use codes 1 to 10, so the
    // table has to number these ten rows from 1.
    statements << BenchNumbers(Banks)
                      + QStringLiteral("INSERT INTO Jobs_Bank (Bank_Name, Branch, AccountNumber, AccountOwner) "
                                       "SELECT 'bank ' || CAST(i AS TEXT), 'b', CAST(i AS TEXT), 'owner' FROM n");
    // Rounding the divisor up keeps the month within 12: the last invoice, i = 99999, gives 99999
    // / 8334 = 11, month 12, where 8333 would give month 13. The added '0' makes months 1 to 9 two
    // digits wide, so that dates sort correctly as text. Where a statement ends in arg, the space
    // after each SQL % matters, since %10 would be read as a place marker.
    statements << QStringList{
        BenchNumbers(Invoices) + QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Person_Code, Exit_Type, "
                                           "ExitType_Tag) SELECT i + 1, i + 1, '1403/' || "
                                           "CASE WHEN i / 8334 < 9 THEN '0' ELSE '' END || CAST(i / 8334 + 1 AS TEXT) || '/10', "
                                           "1 + i % 10000, 'x', CASE WHEN i % 50 = 0 THEN 4 ELSE 3 END FROM n"),
        BenchNumbers(Invoices * RowsPerInvoice)
            + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, Price, "
                             "DiscountAmount, Tax) SELECT i / 10 + 1, i % 10 + 1, 401, 4000001 + i % 1000, 'عدد', 1 + i % 3, 1500, "
                             "i % 7, 90 FROM n"),
        BenchNumbers(Moves) + QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, "
                                        "PaymentType, Bank_Code) SELECT 1 + i % 10000, 'x', 1000 + i % 500, '1403/' || "
                                        "CASE WHEN i / 41667 < 9 THEN '0' ELSE '' END || CAST(i / 41667 + 1 AS TEXT) || '/05', "
                                        "'%1', 1 + i % 10 FROM n")
                                .arg(PaymentTypeBank),
        BenchNumbers(Moves) + QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, "
                                        "PaymentType, Bank_Code) SELECT 1 + i % 10000, 'x', 900 + i % 500, '1403/' || "
                                        "CASE WHEN i / 41667 < 9 THEN '0' ELSE '' END || CAST(i / 41667 + 1 AS TEXT) || '/06', "
                                        "'%1', 1 + i % 10 FROM n")
                                .arg(PaymentTypeBank),
        QStringLiteral("ANALYZE"),
    };
    return RunBenchSql(db, statements, error);
}

// Person 1 is the customer of every 10,000th invoice: 10 invoices with 100 rows, plus 50 receipts
// and 50 payments, so 200 seeded rows stand behind this statement.
TReportParams statement()
{
    TReportParams params;
    params.Type = PeopleInvoicePayoff;
    params.Persons = {1};
    return params;
}

// Every tenth receipt and payment goes through bank 1, so this turnover covers 50,000 of each,
// 100,000 rows in all, against the 200 of the person statement.
TReportParams turnover()
{
    TReportParams params;
    params.Type = BankTurnover;
    params.Filter = {TFilterTerm::equals(TFilterRole::Bank, 1)};
    return params;
}

// Takes the function that builds the parameters, not the parameters themselves, so they are built
// only after the year is bound.
void BM_Report(benchmark::State &state, DbEngine engine, TReportParams (*params)(), bool firstPage)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    if (firstPage)
        ReportFirstPage(state, params());
    else
        ReportQueryRowsRead(state, params());
}

// The same rows by bare SQL (the person or bank of code 1).
void BM_BareSql(benchmark::State &state, DbEngine engine, const char *sql)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    // Counting the question marks lets one function run both queries: BareStatement has three and
    // gets 1, 1, 1, BareTurnover has two and gets 1, 1. A question mark inside a quoted SQL text
    // would be counted too. The value 1 has to stay the code used in statement() and turnover().
    const int placeholders = int(std::count(sql, sql + std::strlen(sql), '?'));
    BareRowsRead(state, db, SqlCondition(QString::fromUtf8(sql), QVariantList(placeholders, 1)));
}

// UNION ALL keeps rows that are equal in every column, such as two receipts of one amount on one
// day, which UNION would merge and so read fewer rows. Receipts and payments put their amount in
// the price column and zeros in the others, so the three parts have the same shape. ORDER BY 1
// sorts the joined result by date.
const char *const BareStatement =
    "SELECT H.Sale_Date, D.Quantity, D.Price, D.DiscountAmount, D.Tax FROM Jobs_Sale H "
    "JOIN Jobs_Sale_Detail D ON D.Sale_Code = H.Sale_Code WHERE H.Person_Code = ? "
    "UNION ALL SELECT PayOff_Date, 0, Amount, 0, 0 FROM Jobs_SaleCheckout WHERE Person_Code = ? "
    "UNION ALL SELECT PayOff_Date, 0, Amount, 0, 0 FROM Jobs_PurchaseCheckout WHERE Person_Code = ? ORDER BY 1";
// The turnover's own work: both sides whole, the bank's and the person's names, in the report's order.
const char *const BareTurnover =
    "SELECT T.*, P.FullName FROM ("
    "SELECT 1 AS CreditDebit, C.Row_No, C.Person_Code, C.Amount_Type, C.Amount, C.PayOff_Date, C.Bank_Code, "
    "B.Bank_Name, C.PaymentType, B.AccountNumber, B.AccountOwner FROM Jobs_SaleCheckout C "
    "LEFT JOIN Jobs_Bank B ON B.Bank_Code = C.Bank_Code WHERE C.Bank_Code = ? "
    "UNION ALL SELECT 2, C.Row_No, C.Person_Code, C.Amount_Type, C.Amount, C.PayOff_Date, C.Bank_Code, "
    "B.Bank_Name, C.PaymentType, B.AccountNumber, B.AccountOwner FROM Jobs_PurchaseCheckout C "
    "LEFT JOIN Jobs_Bank B ON B.Bank_Code = C.Bank_Code WHERE C.Bank_Code = ?"
    ") T LEFT JOIN Jobs_People P ON P.Person_Code = T.Person_Code "
    "ORDER BY T.Bank_Code, T.PayOff_Date, T.CreditDebit, T.Row_No";

// The values after each function are handed on to it at every run. The iteration count is fixed at
// three, so the library does not choose its own count for these long reads.
void registerOn(DbEngine engine, const char *name)
{
    const TBenchOn add(engine, name);
    add("BM_PersonStatementFirstPage", BM_Report, statement, true)->Iterations(3);
    add("BM_PersonStatementRows", BM_Report, statement, false)->Iterations(3);
    add("BM_BareSqlPersonRows", BM_BareSql, BareStatement)->Iterations(3);
    add("BM_BankTurnoverFirstPage", BM_Report, turnover, true)->Iterations(3);
    add("BM_BankTurnoverRows", BM_Report, turnover, false)->Iterations(3);
    add("BM_BareSqlBankRows", BM_BareSql, BareTurnover)->Iterations(3);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, registerOn, TBenchApp::Gui);
}
