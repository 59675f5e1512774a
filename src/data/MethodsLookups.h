#pragma once

// One-value questions asked before an operation: how many rows match, the highest code of
// a document table, the date of a document. Counts and maxima answer -1 after a database
// error (its message already shown) and the caller must then refuse: -1 is never "none",
// and a failed maximum never numbers a document 0. Table and column names are checked
// against the template's own; values are always bound.

#include <QString>

#include <cstdint>

#include "common/DataTypesUnit.h"
#include "platform/SqlCondition.h"

namespace TMethods {

// Counts (a count means found only when greater than 0).
std::int64_t CodeExistsInTable(const QString &TableName, const QString &FieldName, std::int64_t Code);
std::int64_t CodeExistsInTable(const QString &TableName, const SqlCondition &Condition);
std::int64_t TableHasValues(const QString &TableName);
std::int64_t TableHasValues(const QString &TableName, const SqlCondition &Condition);
std::int64_t NameExistsInTable(const QString &TableName, const QString &FieldName, const QString &Name);
std::int64_t NameExistsInTable(const QString &TableName, const QString &FieldName, const QString &CodeFieldName,
                               const QString &NameValue, std::int64_t CodeValue);
// On the main database.
std::int64_t IsFiscalYearDuplicate(std::int16_t FirmCode, const QString &FiscalYear);
// All rows of a table in the database that ConnInfo names, over a connection of its own.
std::int64_t TableHasValues(const TConnectionInfo &ConnInfo, const QString &TableName);

// Highest codes: 0 for no rows. IsConjunction 0 reads the code, 1 the cross-reference number.
std::int64_t GetMaxDocCode(int IsConjunction);
std::int64_t GetMaxSaleCode(int IsConjunction);
std::int64_t GetMaxPurchaseCode(int IsConjunction);
std::int64_t GetMaxExpenseCode(int IsConjunction);
std::int64_t GetMaxDepreciationCode(int IsConjunction);
std::int64_t GetMaxSaleDetailCode(std::int64_t SaleCode);
std::int64_t GetMaxPurchaseDetailCode(std::int64_t PurchaseCode);
std::int64_t GetMaxExpenseDetailCode(std::int64_t ExpenseCode);
// The next free firm code on the main database: 1 for no firm.
std::int64_t FindDefaultFirmCode();

// The date of a document; EDate is empty when there is no such document or the query failed.
bool GetEventDate(std::int64_t DocCode, QString &EDate);
bool GetSaleDate(std::int64_t SaleCode, QString &EDate);
bool GetPurchaseDate(std::int64_t PurchaseCode, QString &EDate);
bool GetExpenseDate(std::int64_t ExpenseCode, QString &EDate);
bool GetDepreciationExpenseDate(std::int64_t DepreciationCode, QString &EDate);
QString GetAccDocDate(std::int64_t GenDoc_Code);

// Accounting documents around a date.
bool GetLastEventDate(QString &EDate);
bool GetFirstEventDate(QString &EDate);
// The smallest code of the first date after EventDate; 0 when none.
std::int64_t GetAccDocCode(const QString &EventDate);

} // namespace TMethods

// "AB/123" gives "AB/" and 123; text without "/" is all number. The number part is read as a
// string of digits (Persian and Arabic-Indic ones too) that fits 64 bits: true when it is one;
// otherwise Number is 0 and the answer false.
bool SplitCodeAndNumber(const QString &Text, QString &Prefix, std::int64_t &Number);
