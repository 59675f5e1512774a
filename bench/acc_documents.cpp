// The accounting reports over a year of 100,000 accounting documents of ten rows each (a million
// rows on 100 general and 1,000 subsidiary accounts): the trial balance of the general accounts
// in two and six columns, one general account's ledger (10,000 rows), and what a journal of
// 1,000 documents from document 50,001 reads before its first page (the sums of the 500,000 rows
// before it and its own 10,000 rows), each beside bare SQL doing the same work (BenchKit.h).
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchKit.h"
#include "BenchYear.h"
#include "data/MethodsAccountingReports.h"
#include "data/ReportQuery.h"

namespace {

const QString Year = QStringLiteral("BNA1403");
constexpr int Documents = 100000;
constexpr int RowsPerDocument = 10;
constexpr int Generals = 100;
constexpr int Subsidiaries = 1000;
constexpr qint64 Ledgered = 142; // a general account with a hundredth of the rows

bool seed(QSqlDatabase db, QString &error)
{
    const QStringList statements{
        QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (1, 'دارایی'), (2, 'بدهی'), (3, 'هزینه'), (4, 'درآمد')"),
        BenchNumbers(Generals) + QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) "
                                                "SELECT 1 + i % 4, 100 + i, 'حساب کل ' || CAST(i AS TEXT) FROM n"),
        BenchNumbers(Subsidiaries) + QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) "
                                                    "SELECT 1 + i % 4, 100 + i % 100, 1000000 + i, 'معین ' || CAST(i AS TEXT) FROM n"),
        BenchNumbers(Documents) + QStringLiteral("INSERT INTO GeneralAcc_Document (GenDoc_Code, Conjunction_No, Event_Date, Doc_Type, "
                                                 "Method, Total_Debit, Total_Credit) SELECT i + 1, i + 1, '1403/' || "
                                                 "CASE WHEN i / 8334 < 9 THEN '0' ELSE '' END || CAST(i / 8334 + 1 AS TEXT) || '/15', "
                                                 "CASE WHEN i % 3 = 0 THEN 'موقت' ELSE 'قطعي' END, 'عادي', 0, 0 FROM n"),
        // Row pairs balance: an even row's debit is the next row's credit.
        BenchNumbers(Documents * RowsPerDocument)
            + QStringLiteral("INSERT INTO DetailAcc_Document (GenDoc_Code, Entry_No, Group_Code, General_Code, Sub_Code, Debit, Credit) "
                             "SELECT i / 10 + 1, i % 10 + 1, 1 + ((i * 37) % 1000) % 4, 100 + ((i * 37) % 1000) % 100, "
                             "1000000 + (i * 37) % 1000, CASE WHEN i % 2 = 0 THEN 1000 + (i / 2) % 5000 ELSE 0 END, "
                             "CASE WHEN i % 2 = 1 THEN 1000 + (i / 2) % 5000 ELSE 0 END FROM n"),
        QStringLiteral("ANALYZE"),
    };
    return RunBenchSql(db, statements, error);
}

void TrialBalanceOurs(benchmark::State &state, DbEngine engine, bool sixColumns)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    TReportParams request;
    request.Type = AllGeneralBalance;
    request.TrialBalanceColumns = sixColumns ? 2 : 0;
    if (sixColumns)
        request.FromDate = QStringLiteral("1403/07/01");
    QVector<TBalanceRow> rows;
    ReportRowsRead(state, [&] { return ReadTrialBalance(request, rows) ? int(rows.size()) : -1; }, Generals);
}

// The same sums by account straight from the rows of the books' documents (and, for six columns,
// the sums before the range in the same pass), the accounts' names joined to the sums.
void TrialBalanceBare(benchmark::State &state, DbEngine engine, bool sixColumns)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    const QString sums = sixColumns
        ? QStringLiteral("SELECT D.General_Code, SUM(CASE WHEN G.Event_Date >= ? THEN D.Debit ELSE 0 END) AS A, "
                         "SUM(CASE WHEN G.Event_Date >= ? THEN D.Credit ELSE 0 END) AS B, SUM(CASE WHEN G.Event_Date < ? THEN D.Debit ELSE 0 END) AS C, "
                         "SUM(CASE WHEN G.Event_Date < ? THEN D.Credit ELSE 0 END) AS E FROM DetailAcc_Document D "
                         "JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code WHERE G.Doc_Type IN (?, ?) GROUP BY D.General_Code")
        : QStringLiteral("SELECT D.General_Code, SUM(D.Debit) AS A, SUM(D.Credit) AS B FROM DetailAcc_Document D "
                         "JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code WHERE G.Doc_Type IN (?, ?) GROUP BY D.General_Code");
    const QString from = QStringLiteral("1403/07/01");
    const QVariantList values = (sixColumns ? QVariantList{from, from, from, from} : QVariantList{}) + BookStates();
    BareRowsRead(state, db,
                 SqlCondition(QStringLiteral("SELECT S.*, N.GenAcc_Name FROM (%1) S LEFT JOIN General_Accounts N ON N.General_Code = S.General_Code")
                                  .arg(sums),
                              values),
                 Generals);
}

void LedgerOurs(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    TReportParams filter;
    filter.Type = GeneralLedger;
    filter.FromAccount = filter.ToAccount = Ledgered;
    ReportQuery rows;
    ReportRowsRead(
        state,
        [&] {
            std::int64_t debit = 0, credit = 0;
            return CalculateLedgerBalance(filter, debit, credit) && rows.open(AccountingLedgerStatement(filter)) ? rows.recordCount() : -1;
        },
        Documents * RowsPerDocument / Generals);
}

// The account's rows with their documents' columns and the account's name, in document order.
void LedgerBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    BareRowsRead(state, db,
                 SqlCondition(QStringLiteral("SELECT G.GenDoc_Code, G.Conjunction_No, G.Event_Date, G.Attachments, G.Doc_Type, G.Method, "
                                             "G.Description, G.User_Code, D.Entry_No, D.Group_Code, D.General_Code, D.Sub_Code, "
                                             "D.Detail_Code, D.Debit, D.Credit, D.Event_Description, A.GenAcc_Name FROM DetailAcc_Document D "
                                             "JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code "
                                             "LEFT JOIN General_Accounts A ON A.General_Code = D.General_Code "
                                             "WHERE D.General_Code = ? ORDER BY D.GenDoc_Code, D.Entry_No"),
                              {Ledgered}),
                 Documents * RowsPerDocument / Generals);
}

constexpr qint64 JournalFrom = 50001, JournalTo = 51000;

void JournalOurs(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    TReportParams request;
    request.Type = Journal;
    request.FromDocCode = JournalFrom;
    request.ToDocCode = JournalTo;
    ReportQuery opening, rows;
    ReportRowsRead(
        state,
        [&] {
            return opening.open(TMethods::JournalOpening(request)) && rows.open(TMethods::JournalRows(request))
                ? opening.recordCount() + rows.recordCount()
                : -1;
        },
        1 + int(JournalTo - JournalFrom + 1) * RowsPerDocument);
}

// The sums of the rows before the range (their documents joined, as a state or date would need),
// then the range's rows with every column of their documents and the names of their accounts of
// each level (the print's export offers them all), debits first within a document.
void JournalBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    BareRowsRead(state, db,
                 {SqlCondition(QStringLiteral("SELECT SUM(D.Debit), SUM(D.Credit) FROM DetailAcc_Document D "
                                              "JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code WHERE G.GenDoc_Code < ?"),
                               {JournalFrom}),
                  SqlCondition(QStringLiteral("SELECT G.GenDoc_Code, G.Conjunction_No, G.Event_Date, G.Attachments, G.Doc_Type, G.Method, "
                                              "G.Description, G.User_Code, D.Entry_No, D.Group_Code, D.General_Code, D.Sub_Code, "
                                              "D.Detail_Code, D.Debit, D.Credit, D.Event_Description, A.GenAcc_Name, S.SubAcc_Name, "
                                              "T.DetAcc_Name FROM DetailAcc_Document D JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code "
                                              "LEFT JOIN General_Accounts A ON A.General_Code = D.General_Code "
                                              "LEFT JOIN Subsidiary_Accounts S ON S.Sub_Code = D.Sub_Code "
                                              "LEFT JOIN Detail_Accounts T ON T.Detail_Code = D.Detail_Code "
                                              "WHERE D.GenDoc_Code BETWEEN ? AND ? ORDER BY D.GenDoc_Code, D.Credit, D.Entry_No"),
                               {JournalFrom, JournalTo})},
                 1 + int(JournalTo - JournalFrom + 1) * RowsPerDocument);
}

void RegisterOn(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    add("TrialBalance", TrialBalanceOurs, false);
    add("TrialBalance_BareSQL", TrialBalanceBare, false);
    add("TrialBalanceSixColumns", TrialBalanceOurs, true);
    add("TrialBalanceSixColumns_BareSQL", TrialBalanceBare, true);
    add("GeneralLedger", LedgerOurs);
    add("GeneralLedger_BareSQL", LedgerBare);
    add("Journal", JournalOurs);
    add("Journal_BareSQL", JournalBare);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, RegisterOn);
}
