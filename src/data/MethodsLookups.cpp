/*
 * Answers small questions about the tables, such as how many rows match, the highest code or a
 * document's date, and splits a typed code into prefix and number. Table and column names go into
 * the SQL as text, so those given by callers are checked against the template first, while values
 * are bound. Counts and maxima are assembled in SharedSQLList and run by ExecuteRecCountQuery, so
 * one must finish before the next starts.
 */
#include "data/MethodsLookups.h"

#include <QSqlQuery>

#include "data/storage/DbConnection.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/TemplateCatalog.h"
#include "data/storage/TableNames.h"
#include "platform/LatinDigits.h"

namespace {

// A name that is not the template's own never reaches SQL; the caller sees a failed query.
bool refuseName(const QString &what)
{
    // Sets the flag and reports as for a statement error, and returns false so that the call can
    // stand on the right of || in the checks below.
    SQLErrorFlag = true;
    ReportDatabaseError(QueryErrorText, QSqlError(QString(), QStringLiteral("unknown ") + what, QSqlError::StatementError));
    return false;
}

bool checkTable(const QString &table)
{
    return IsTemplateTable(table) || refuseName(QStringLiteral("table: ") + table);
}

bool checkColumn(const QString &table, const QString &column)
{
    return IsTemplateColumn(table, column) || refuseName(QStringLiteral("column: ") + table + QLatin1Char('.') + column);
}

std::int64_t countRows(const QString &table, const SqlCondition &where)
{
    // Emptied before the name check, so that a refused name leaves no earlier statement behind in
    // the shared list.
    SharedSQLList.Clear();
    if (!checkTable(table))
        return -1;
    SharedSQLList.Add(QStringLiteral("Select count(*) As RecCount From ") + table);
    if (!where.isEmpty())
        SharedSQLList.Add(where.whereClause(), where.values());
    return TMethods::ExecuteRecCountQuery();
}

// The column may be an expression, as in maxEntryNo, and neither name is checked here, so pass
// only text fixed in the code.
std::int64_t maxOf(const QString &table, const QString &column, const SqlCondition &where = SqlCondition())
{
    SharedSQLList.Clear();
    SharedSQLList.Add(QStringLiteral("Select max(%1) As RecCount From %2").arg(column, table));
    if (!where.isEmpty())
        SharedSQLList.Add(where.whereClause(), where.values());
    return TMethods::ExecuteRecCountQuery();
}

std::int64_t maxDocumentCode(const QString &table, const QString &codeColumn, int IsConjunction)
{
    // 0 picks the document's own code and 1 its Conjunction_No; another value is refused rather
    // than taken for one of them.
    if (IsConjunction != 0 && IsConjunction != 1) {
        SharedSQLList.Clear();
        refuseName(QStringLiteral("IsConjunction: ") + QString::number(IsConjunction));
        return -1;
    }
    return maxOf(table, IsConjunction == 0 ? codeColumn : QStringLiteral("Conjunction_No"));
}

std::int64_t maxEntryNo(const QString &table, const QString &codeColumn, std::int64_t code)
{
    // A row without a number counts as 0: for Entry_No NULL, 1 and 3 the result is 3, and for rows
    // that are all unnumbered it is 0.
    return maxOf(table, QStringLiteral("COALESCE(Entry_No, 0)"), SqlCondition::equals(codeColumn, qlonglong(code)));
}

// The first column of the first row as text, into value; empty for no row or NULL.
bool readText(const SqlCondition &statement, QString &value)
{
    QVariantList row;
    const bool ok = TMethods::ReadFirstRow(statement, row);
    // No row and a NULL look the same in value; a failed read shows in the result instead.
    value = row.isEmpty() ? QString() : row.first().toString();
    SharedSQLList.Clear();
    return ok;
}

bool documentDate(const QString &table, const QString &codeColumn, const QString &dateColumn, std::int64_t code,
                  QString &EDate)
{
    // Cleared here so that an error left by an earlier call is not taken for this one's.
    SQLErrorFlag = false;
    return readText(SqlCondition(QStringLiteral("Select %1 From %2 Where %3 = ?").arg(dateColumn, table, codeColumn),
                                 {qlonglong(code)}),
                    EDate);
}

} // namespace

namespace TMethods {

// Gives the number of matching rows, not a yes or no: test for above 0, since -1 for a refused
// name would also pass as true.
std::int64_t CodeExistsInTable(const QString &TableName, const QString &FieldName, std::int64_t Code)
{
    if (!checkColumn(TableName, FieldName))
        return -1;
    return countRows(TableName, SqlCondition::equals(FieldName, qlonglong(Code)));
}

std::int64_t CodeExistsInTable(const QString &TableName, const SqlCondition &Condition)
{
    return countRows(TableName, Condition);
}

std::int64_t TableHasValues(const QString &TableName)
{
    return countRows(TableName, SqlCondition());
}

std::int64_t TableHasValues(const QString &TableName, const SqlCondition &Condition)
{
    return countRows(TableName, Condition);
}

std::int64_t NameExistsInTable(const QString &TableName, const QString &FieldName, const QString &Name)
{
    if (!checkColumn(TableName, FieldName))
        return -1;
    return countRows(TableName, SqlCondition::equals(FieldName, Name));
}

// Counts the rows where name and code match together; a row with the name under another code is
// not counted.
std::int64_t NameExistsInTable(const QString &TableName, const QString &FieldName, const QString &CodeFieldName,
                               const QString &NameValue, std::int64_t CodeValue)
{
    if (!checkColumn(TableName, FieldName) || !checkColumn(TableName, CodeFieldName))
        return -1;
    SqlCondition where = SqlCondition::equals(FieldName, NameValue);
    return countRows(TableName, where.andAlso(SqlCondition::equals(CodeFieldName, qlonglong(CodeValue))));
}

std::int64_t IsFiscalYearDuplicate(std::int16_t FirmCode, const QString &FiscalYear)
{
    SqlCondition where = SqlCondition::equals(Db::Financial_Period2::Firm_Code, int(FirmCode));
    return countRows(Db::Financial_Period2::Table,
                     where.andAlso(SqlCondition::equals(Db::Financial_Period2::Fiscal_Year, FiscalYear)));
}

std::int64_t TableHasValues(const TConnectionInfo &ConnInfo, const QString &TableName)
{
    // Cleared before the name check, because a refused name sets it.
    SQLErrorFlag = false;
    if (!checkTable(TableName))
        return -1;
    QSqlQuery mainQuery;
    const SqlCondition count(QStringLiteral("Select count(*) As RecCount From ") + TableName);
    if (!OpenSQLQuery(mainQuery, GetConnectionString(ConnInfo, ConnInfo.DataBaseName), count))
        return -1;
    const std::int64_t rows = mainQuery.next() ? mainQuery.value(0).toLongLong() : 0;
    mainQuery.finish();
    return rows;
}

std::int64_t GetMaxDocCode(int IsConjunction)
{
    return maxDocumentCode(Db::GeneralAcc_Document::Table, Db::GeneralAcc_Document::GenDoc_Code, IsConjunction);
}

std::int64_t GetMaxSaleCode(int IsConjunction)
{
    return maxDocumentCode(Db::Jobs_Sale::Table, Db::Jobs_Sale::Sale_Code, IsConjunction);
}

std::int64_t GetMaxPurchaseCode(int IsConjunction)
{
    return maxDocumentCode(Db::Jobs_Purchase::Table, Db::Jobs_Purchase::Purchase_Code, IsConjunction);
}

std::int64_t GetMaxExpenseCode(int IsConjunction)
{
    return maxDocumentCode(Db::Jobs_Expense::Table, Db::Jobs_Expense::Expense_Code, IsConjunction);
}

std::int64_t GetMaxDepreciationCode(int IsConjunction)
{
    return maxDocumentCode(Db::Jobs_Depreciation_Expense::Table, Db::Jobs_Depreciation_Expense::Depreciation_Code,
                           IsConjunction);
}

std::int64_t GetMaxSaleDetailCode(std::int64_t SaleCode)
{
    return maxEntryNo(Db::Jobs_Sale_Detail::Table, Db::Jobs_Sale_Detail::Sale_Code, SaleCode);
}

std::int64_t GetMaxPurchaseDetailCode(std::int64_t PurchaseCode)
{
    return maxEntryNo(Db::Jobs_Purchase_Detail::Table, Db::Jobs_Purchase_Detail::Purchase_Code, PurchaseCode);
}

std::int64_t GetMaxExpenseDetailCode(std::int64_t ExpenseCode)
{
    return maxEntryNo(Db::Jobs_Expense_Detail::Table, Db::Jobs_Expense_Detail::Expense_Code, ExpenseCode);
}

std::int64_t FindDefaultFirmCode()
{
    const std::int64_t highest = maxOf(Db::Firm2::Table, Db::Firm2::Firm_Code);
    // A highest code of 4 proposes 5. A failure is passed on as -1, since adding 1 to it would
    // look like a valid 0.
    return highest < 0 ? -1 : highest + 1;
}

bool GetEventDate(std::int64_t DocCode, QString &EDate)
{
    return documentDate(Db::GeneralAcc_Document::Table, Db::GeneralAcc_Document::GenDoc_Code, Db::GeneralAcc_Document::Event_Date,
                        DocCode, EDate);
}

bool GetSaleDate(std::int64_t SaleCode, QString &EDate)
{
    return documentDate(Db::Jobs_Sale::Table, Db::Jobs_Sale::Sale_Code, Db::Jobs_Sale::Sale_Date, SaleCode,
                        EDate);
}

bool GetPurchaseDate(std::int64_t PurchaseCode, QString &EDate)
{
    return documentDate(Db::Jobs_Purchase::Table, Db::Jobs_Purchase::Purchase_Code,
                        Db::Jobs_Purchase::Purchase_Date, PurchaseCode, EDate);
}

bool GetExpenseDate(std::int64_t ExpenseCode, QString &EDate)
{
    return documentDate(Db::Jobs_Expense::Table, Db::Jobs_Expense::Expense_Code, Db::Jobs_Expense::Expense_Date,
                        ExpenseCode, EDate);
}

bool GetDepreciationExpenseDate(std::int64_t DepreciationCode, QString &EDate)
{
    return documentDate(Db::Jobs_Depreciation_Expense::Table, Db::Jobs_Depreciation_Expense::Depreciation_Code,
                        Db::Jobs_Depreciation_Expense::Depreciation_Date, DepreciationCode, EDate);
}

// The result of GetEventDate is dropped, so an empty date can mean no document, no date or a
// failed query.
QString GetAccDocDate(std::int64_t GenDoc_Code)
{
    QString date;
    GetEventDate(GenDoc_Code, date);
    return date;
}

// MAX without GROUP BY yields one row even from an empty table, holding NULL, so EDate is then
// empty.
bool GetLastEventDate(QString &EDate)
{
    SQLErrorFlag = false;
    return readText(SqlCondition(QStringLiteral("SELECT Max(Event_Date) AS MaxDate FROM GeneralAcc_Document")), EDate);
}

bool GetFirstEventDate(QString &EDate)
{
    SQLErrorFlag = false;
    return readText(SqlCondition(QStringLiteral("SELECT Min(Event_Date) AS MinDate FROM GeneralAcc_Document")), EDate);
}

// Finds the first date strictly after EventDate, then the lowest code on it: with documents 15 and
// 12 on that day it gives 12. Without a later date the inner MIN is NULL, the comparison matches
// no row and COALESCE makes the answer 0.
std::int64_t GetAccDocCode(const QString &EventDate)
{
    SharedSQLList.Clear();
    SharedSQLList.Add(QStringLiteral("SELECT COALESCE(MIN(GenDoc_Code), 0) AS RecCount FROM GeneralAcc_Document"));
    SharedSQLList.Add(QStringLiteral(" WHERE Event_Date = (SELECT MIN(Event_Date) FROM GeneralAcc_Document"
                                     " WHERE Event_Date > ?)"),
                      {EventDate});
    return ExecuteRecCountQuery();
}

} // namespace TMethods

// Splits at the first slash: "A/007" gives Prefix "A/" and Number 7. Without a slash indexOf gives
// -1, so mid starts at 0 and the whole text is the number. "1/2/3" fails, because the rest "2/3"
// still holds a slash. On failure Number is 0, but Prefix is already set.
bool SplitCodeAndNumber(const QString &Text, QString &Prefix, std::int64_t &Number)
{
    const int slash = Text.indexOf(QLatin1Char('/'));
    Prefix = slash < 0 ? QString() : Text.left(slash + 1);
    Number = 0;
    // Digits only: no sign, blank or exponent inside, which toLongLong would take.
    const QString digits = LatinDigits(Text.mid(slash + 1).trimmed());
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    const qlonglong number = digits.toLongLong(&ok);
    // A text of digits alone can still overflow: a number above 9223372036854775807 is refused.
    if (!ok)
        return false;
    Number = number;
    return true;
}
