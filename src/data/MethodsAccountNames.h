#pragma once

// Single values read from the year database: the name of an account at any level, the
// unit of a goods item, and one field of the first row of a template table. A missing
// row, a NULL and a failed query all read as an empty text or 0; a failed query has
// shown its error and set SQLErrorFlag.

#include <QString>

#include <cstdint>

#include "platform/SqlCondition.h"

namespace TMethods {

void GetGroupAccountName(std::int64_t GroupCode, QString &Name);
void GetGenAccountName(std::int64_t GeneralCode, QString &Name);
void GetSubAccountName(std::int64_t SubCode, QString &Name);
void GetSubAccountUnitName(std::int64_t SubCode, QString &UnitName);
void GetDetAccountName(std::int64_t DetailCode, QString &Name);

// FieldName is a column of TableName, or COUNT(*), or COUNT, SUM, MIN, MAX or AVG of one
// of its columns; other names are refused as a failed query before any SQL is built.
std::int64_t GetFieldAsInteger(const QString &TableName, const QString &FieldName);
std::int64_t GetFieldAsLargeInt(const QString &TableName, const QString &FieldName,
                                const SqlCondition &Condition = SqlCondition());
void GetFieldAsString(const QString &TableName, const QString &FieldName, QString &Value,
                      const SqlCondition &Condition = SqlCondition());
// The field of the row whose CodeFieldName equals Code.
void GetFieldAsString(const QString &TableName, const QString &CodeFieldName, QString &Value, std::int64_t Code,
                      const QString &FieldName);

} // namespace TMethods
