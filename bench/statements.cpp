// The balance sheet beside the year before, over an open year of 100,000 accounting documents of
// ten rows each (a million rows) and a year before of 20,000 documents (200,000 rows), on 100
// general accounts in five statement classes, beside bare SQL summing both years' rows by account
// with a statement prepared once. SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include <QDir>

#include "BenchKit.h"
#include "BenchYear.h"
#include "data/MethodsAccountingReports.h"
#include "data/MethodsConnection.h"
#include "reports/MethodsStatements.h"

namespace {

const QString Year = QStringLiteral("BNS1403");
const QString PreviousYear = QStringLiteral("BNS1402");
constexpr int Documents = 100000;
constexpr int PreviousDocuments = 20000;
constexpr int RowsPerDocument = 10;
constexpr int Generals = 100;

// A year's chart and documents; the groups carry the classes 1 (assets), 3 (liabilities),
// 5 (equity), 6 (income) and 8 (expenses).
QStringList yearStatements(const QString &fiscalYear, int documents)
{
    return {
        QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name, Group_Class) VALUES (1, 'دارایی', 1), "
                       "(2, 'بدهی', 3), (3, 'سرمایه', 5), (4, 'درآمد', 6), (5, 'هزینه', 8)"),
        BenchNumbers(Generals) + QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) "
                                                "SELECT 1 + i % 5, 100 + i, 'حساب کل ' || CAST(i AS TEXT) FROM n"),
        BenchNumbers(documents) + QStringLiteral("INSERT INTO GeneralAcc_Document (GenDoc_Code, Conjunction_No, Event_Date, Doc_Type, "
                                                 "Method, Total_Debit, Total_Credit) SELECT i + 1, i + 1, '%1/' || "
                                                 "CASE WHEN i % 12 < 9 THEN '0' ELSE '' END || CAST(i % 12 + 1 AS TEXT) || '/15', "
                                                 "'قطعي', 'عادي', 0, 0 FROM n")
                                      .arg(fiscalYear),
        // Row pairs balance: an even row's debit is the next row's credit.
        BenchNumbers(documents * RowsPerDocument)
            + QStringLiteral("INSERT INTO DetailAcc_Document (GenDoc_Code, Entry_No, Group_Code, General_Code, Debit, Credit) "
                             "SELECT i / 10 + 1, i % 10 + 1, 1 + ((i * 37) % 100) % 5, 100 + (i * 37) % 100, "
                             "CASE WHEN i % 2 = 0 THEN 1000 + (i / 2) % 5000 ELSE 0 END, "
                             "CASE WHEN i % 2 = 1 THEN 1000 + (i / 2) % 5000 ELSE 0 END FROM n"),
        QStringLiteral("ANALYZE"),
    };
}

// The open year, and the year before as a database of its own beside it (a file, or a schema).
bool seed(QSqlDatabase db, QString &error)
{
    if (!RunBenchSql(db, yearStatements(QStringLiteral("1403"), Documents), error))
        return false;
    if (db.driverName() == QStringLiteral("QSQLITE")) {
        TConnectionInfo info;
        info.LocalDBConnection = true;
        if (!CreateSqliteYearDatabase(QDir(DataRoot()).filePath(QStringLiteral("year-template.db")), DataBaseFilePath(PreviousYear),
                                      &error))
            return false;
        QSqlDatabase previous = OwnConnection(TMethods::GetConnectionString(info, PreviousYear));
        return RunBenchSql(previous, yearStatements(QStringLiteral("1402"), PreviousDocuments), error);
    }
    // PostgreSQL: the year before's schema beside the open one's, filled through the same
    // connection with the search path pointed at it for the while
    QSqlQuery path(db);
    if (!path.exec(QStringLiteral("SHOW search_path")) || !path.next())
        return error = QStringLiteral("no search path"), false;
    const QString openPath = path.value(0).toString();
    const QString schema = PreviousYear.toLower();
    return RunBenchSql(db, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema), error)
           && ApplyTemplate(db, TemplateKind::Year, schema, &error)
           && RunBenchSql(db, QStringLiteral("SET search_path TO %1").arg(schema), error)
           && RunBenchSql(db, yearStatements(QStringLiteral("1402"), PreviousDocuments), error)
           && RunBenchSql(db, QStringLiteral("SET search_path TO %1").arg(openPath), error);
}

TReportParams comparedSheet()
{
    TReportParams p;
    p.Type = ComparativeBalanceSheet;
    p.FiscalYear = 1403;
    p.ToDate = QStringLiteral("1403/12/29");
    p.CompareToDate = QStringLiteral("1402/12/29");
    p.CompareDataBase = PreviousYear;
    return p;
}

void BalanceSheetOurs(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    const TReportParams params = comparedSheet();
    ReportQuery assets, liabilities, profit;
    ReportRowsRead(state, [&] {
        return ReadBalanceSheet(params, assets, liabilities, profit) && !assets.isEmpty() && !liabilities.isEmpty()
            ? assets.recordCount() + liabilities.recordCount() + profit.recordCount()
            : -1;
    });
}

// Each year's sums by general account over the books' documents up to its date, then the chart's
// name, group and class joined to the sums, as the sheet needs them.
void BalanceSheetBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    QString prefix;
    if (!ReachYearDataBase(PreviousYear, prefix))
        return state.SkipWithError("no year before");
    const QString sql = QStringLiteral("SELECT R.Group_Class, A.Group_Code, R.Group_Name, S.General_Code, A.GenAcc_Name, S.Debit, S.Credit "
                                       "FROM (SELECT D.General_Code, SUM(D.Debit) AS Debit, SUM(D.Credit) AS Credit "
                                       "FROM %1DetailAcc_Document D JOIN %1GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code "
                                       "WHERE G.Event_Date <= ? AND G.Doc_Type IN (?, ?) GROUP BY D.General_Code) S "
                                       "JOIN %1General_Accounts A ON A.General_Code = S.General_Code "
                                       "JOIN %1Group_Accounts R ON R.Group_Code = A.Group_Code");
    BareRowsRead(state, db,
                 {SqlCondition(sql.arg(QString()), QVariantList{QStringLiteral("1403/12/29")} + BookStates()),
                  SqlCondition(sql.arg(prefix), QVariantList{QStringLiteral("1402/12/29")} + BookStates())},
                 2 * Generals);
}

void RegisterOn(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    add("ComparativeBalanceSheet", BalanceSheetOurs);
    add("ComparativeBalanceSheet_BareSQL", BalanceSheetBare);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, RegisterOn);
}
