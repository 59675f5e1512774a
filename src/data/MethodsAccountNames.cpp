/*
 * Reads a single value, such as an account name or a total, from a table and field given by name.
 * Names cannot be bound as SQL values, so readField checks them against the template catalog
 * before putting them in the query text, while codes travel as bound values. The public functions
 * are thin wrappers over readText and readNumber, which drop the success result: a failure looks
 * like an empty text or 0, and SQLErrorFlag must be checked right after the call to tell them
 * apart.
 */
#include "data/MethodsAccountNames.h"

#include <QRegularExpression>

#include "data/storage/MethodsSql.h"
#include "data/storage/TemplateCatalog.h"

namespace {

// Treats an unknown name like a failed query, with the flag set and the error reported, so callers
// need only one way of checking.
bool refuseName(const QString &what)
{
    SQLErrorFlag = true;
    ReportDatabaseError(QueryErrorText, QSqlError(QString(), QStringLiteral("unknown ") + what, QSqlError::StatementError));
    return false;
}

// A column of the table, or an aggregate of one; COUNT(*) counts rows.
bool isFieldOf(const QString &table, const QString &field)
{
    // Group 1 is the function and group 2 its argument, which must be one plain name or a star.
    // SUM(Amount) is accepted if Amount is a column, COUNT(*) is accepted and SUM(*) is not; any
    // other expression is looked up whole as a column name.
    static const QRegularExpression aggregate(QStringLiteral(R"(^\s*(COUNT|SUM|MIN|MAX|AVG)\s*\(\s*(\*|\w+)\s*\)\s*$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = aggregate.match(field);
    if (!m.hasMatch())
        return IsTemplateColumn(table, field.trimmed());
    if (m.captured(2) == QLatin1String("*"))
        return m.captured(1).compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0;
    return IsTemplateColumn(table, m.captured(2));
}

// The field of the first row under the condition, read from the query into value; false
// (value left empty) when the names are not the template's or the query failed.
bool readField(const QString &table, const QString &field, const SqlCondition &condition, QVariant &value)
{
    value = QVariant();
    // Cleared at the start, so that an error left by an earlier read is not blamed on this one.
    SQLErrorFlag = false;
    if (!IsTemplateTable(table))
        return refuseName(QStringLiteral("table: ") + table);
    if (!isFieldOf(table, field))
        return refuseName(QStringLiteral("field: ") + table + QLatin1Char('.') + field);
    SharedSQLList.Clear();
    SharedSQLList.Add(QStringLiteral("SELECT %1 AS FieldValue FROM %2").arg(field.trimmed(), table));
    // Only table and field are checked here; the column names inside the condition are the
    // caller's responsibility.
    if (!condition.isEmpty())
        SharedSQLList.Add(condition.whereClause(), condition.values());
    // There is no ORDER BY, so when several rows match, the database decides which comes first.
    SharedSQLList.Add(QStringLiteral("LIMIT 1"));
    QVariantList row;
    const bool ok = TMethods::ReadFirstRow(SharedSQLList, row);
    // No matching row is not a failure: the value stays null and the result is still that of the
    // query.
    if (!row.isEmpty())
        value = row.first();
    SharedSQLList.Clear();
    return ok;
}

QString readText(const QString &table, const QString &field, const SqlCondition &condition)
{
    QVariant value;
    readField(table, field, condition, value);
    // No row, a NULL field and a failed read all end as an empty text.
    return value.isNull() ? QString() : value.toString();
}

std::int64_t readNumber(const QString &table, const QString &field, const SqlCondition &condition)
{
    QVariant value;
    readField(table, field, condition, value);
    // Null becomes 0, which also covers a SUM over no rows.
    return value.isNull() ? 0 : value.toLongLong();
}

QString accountText(const QString &table, const QString &codeColumn, std::int64_t code, const QString &field)
{
    return readText(table, field, SqlCondition::equals(codeColumn, qlonglong(code)));
}

} // namespace

namespace TMethods {

void GetGroupAccountName(std::int64_t GroupCode, QString &Name)
{
    Name = accountText(QStringLiteral("Group_Accounts"), QStringLiteral("Group_Code"), GroupCode, QStringLiteral("Group_Name"));
}

void GetGenAccountName(std::int64_t GeneralCode, QString &Name)
{
    Name = accountText(QStringLiteral("General_Accounts"), QStringLiteral("General_Code"), GeneralCode,
                       QStringLiteral("GenAcc_Name"));
}

void GetSubAccountName(std::int64_t SubCode, QString &Name)
{
    Name = accountText(QStringLiteral("Subsidiary_Accounts"), QStringLiteral("Sub_Code"), SubCode, QStringLiteral("SubAcc_Name"));
}

void GetSubAccountUnitName(std::int64_t SubCode, QString &UnitName)
{
    UnitName = accountText(QStringLiteral("Subsidiary_Accounts"), QStringLiteral("Sub_Code"), SubCode, QStringLiteral("Unit_Name"));
}

void GetDetAccountName(std::int64_t DetailCode, QString &Name)
{
    Name = accountText(QStringLiteral("Detail_Accounts"), QStringLiteral("Detail_Code"), DetailCode, QStringLiteral("DetAcc_Name"));
}

std::int64_t GetFieldAsInteger(const QString &TableName, const QString &FieldName)
{
    // With no condition this reads the first row, or the whole table when the field is an
    // aggregate. The result is 64-bit, as in GetFieldAsLargeInt.
    return readNumber(TableName, FieldName, SqlCondition());
}

std::int64_t GetFieldAsLargeInt(const QString &TableName, const QString &FieldName, const SqlCondition &Condition)
{
    return readNumber(TableName, FieldName, Condition);
}

void GetFieldAsString(const QString &TableName, const QString &FieldName, QString &Value, const SqlCondition &Condition)
{
    Value = readText(TableName, FieldName, Condition);
}

void GetFieldAsString(const QString &TableName, const QString &CodeFieldName, QString &Value, std::int64_t Code,
                      const QString &FieldName)
{
    // Emptied before the check, so that a refused column does not leave the caller's old text in
    // place.
    Value.clear();
    // Checked here because the column goes into the condition, which readField does not examine.
    if (!IsTemplateColumn(TableName, CodeFieldName)) {
        refuseName(QStringLiteral("column: ") + TableName + QLatin1Char('.') + CodeFieldName);
        return;
    }
    Value = readText(TableName, FieldName, SqlCondition::equals(CodeFieldName, qlonglong(Code)));
}

} // namespace TMethods
