#pragma once

// The rows of the financial statements and of the monthly comparisons: the profit and loss
// statement and the balance sheet (each alone or beside the year before), the capital statement,
// the monthly comparative balance and the chart of one account across months.
//
// The statements read the general accounts' sums up to a date from the balance-sheet view, once
// per year, and split them into their sections here: a group row (AccLevel 1) before the rows of
// its general accounts (AccLevel 2), each section in class, group and account order, a row found
// only in the year before in its place among them. Amounts are divided by the money divisor after
// they are summed and then rounded, halves away from zero.
//
// The year before is read from its own database, found through the period table: on SQLite its
// file attached by a bound path, on PostgreSQL its schema, named as a quoted identifier.

#include <QString>

#include <cstdint>

#include "data/AccountNamePhrases.h"
#include "data/ReportParams.h"
#include "data/ReportQuery.h"

// The columns of the statements' rows, named once.
namespace StatementColumns {
inline const QString AccLevel = QStringLiteral("AccLevel"); // 1 a group's row, 2 a general account's
inline const QString Group_Class = QStringLiteral("Group_Class");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code"); // a group's row: its group code
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");  // a group's row: its group name
inline const QString SumDebit = QStringLiteral("SumDebit");
inline const QString SumCredit = QStringLiteral("SumCredit");
inline const QString SumDebit2 = QStringLiteral("SumDebit2"); // the year before
inline const QString SumCredit2 = QStringLiteral("SumCredit2");
inline const QString TotalProfitLoss = QStringLiteral("TotalProfitLoss");
inline const QString TotalProfitLoss1 = QStringLiteral("TotalProfitLoss1");
inline const QString TotalProfitLoss2 = QStringLiteral("TotalProfitLoss2");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString SubAcc_Name = QStringLiteral("SubAcc_Name");
inline const QString AccCode = QStringLiteral("AccCode");
inline const QString AccName = QStringLiteral("AccName");
inline const QString ControlKind = QStringLiteral("ControlKind");
inline const QString RowCode = QStringLiteral("RowCode");
inline const QString MonthName = QStringLiteral("mMonthName");
inline const QString Balance = QStringLiteral("Balance");
// The monthly comparative balance's column of month m (1..12).
QString BalanceOfMonth(int Month);
} // namespace StatementColumns

// ---- the year compared with ----

struct TComparedYear {
    QString FiscalYear;   // the year before the open one
    QString DataBaseName; // its database, from the period table; empty when the firm has no such period
    bool Exists = false;  // its database is there to be read
};

// The firm's period of the year before the open one (its period code in the connection record),
// and whether its database exists. False when a question failed (said).
bool FindPreviousYear(const TConnectionInfo &ConnInfo, TComparedYear &Year);

// Makes another year's database readable on the program's connection, its objects as
// Prefix + name. False (said) for a name the program refuses or a database that cannot be reached.
bool ReachYearDataBase(const QString &DataBaseName, QString &Prefix);

// An amount in the money unit of a print: divided, then rounded, halves away from zero.
std::int64_t DividedAmount(std::int64_t Amount, std::int64_t Divisor);

// The last day of a Solar month as "yyyy/mm/dd" (Esfand's 30th in a leap year).
QString MonthEndDate(int Year, int Month);

// ---- the rows ----

// The profit and loss statement (ProfitLossStatement, ComparativeProfitLossStatement up to
// CompareToDate in CompareDataBase) up to ToDate: the rows that add (group classes 6 and 7), the
// rows that subtract (8 and 9) and, for a business that is no non-profit body, the general
// accounts of the lines below the operating result, which the first two leave out. False after a
// failure (said).
bool ReadProfitLossStatement(const TReportParams &Params, ReportQuery &Income, ReportQuery &Expenses,
                             ReportQuery &ResultLines);

// The balance sheet (BalanceSheet, ComparativeBalanceSheet): assets (classes 1 and 2), liabilities
// and equity (3 to 5), and the period's net profit (credit minus debit of 6 to 9) in one row.
bool ReadBalanceSheet(const TReportParams &Params, ReportQuery &Assets, ReportQuery &Liabilities, ReportQuery &Profit);

// The capital statement up to ToDate: the subsidiary accounts whose name holds one of the capital
// phrases (none for a non-profit body), and the net profit.
bool ReadCapitalBill(const TReportParams &Params, ReportQuery &Capital, ReportQuery &Profit);

// The monthly comparative balance: per account of AccountLevel within FromAccount..ToAccount,
// AccCode, a balance column per chosen month (credit minus debit up to the month's end, or its
// turnover in the month), AccName and ControlKind; by code.
bool ReadComparativeBalance(const TReportParams &Params, ReportQuery &Rows);

// The chart of the account FromAccount of AccountLevel over the chosen months: RowCode, the month's
// name, AccCode, AccName and Balance on the side AmountSide asks for. By balance a row per
// chosen month from the first with movements, numbered among the chosen months; by turnover a
// row per chosen month with movements, its RowCode the month ("03").
bool ReadComparativeChart(const TReportParams &Params, ReportQuery &Rows);
