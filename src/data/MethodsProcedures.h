#pragma once

// Commands that change data through the year database's procedures (the suggested chart
// of accounts, a sale's total discount, the default units and banks) or through a
// caller's statement, the next free account codes, and the seasonal-deals exports, which
// this platform cannot write. Each command runs in one transaction and answers False
// after its error has been shown and logged.

#include <QString>

#include <cstdint>

#include "data/storage/MethodsSql.h"
#include "platform/SqlCondition.h"

namespace TMethods {

bool InsertJobsDefaultCoding(std::int64_t JobCode);
bool DeleteJobsDefaultCoding();
bool ProrateSaleTotalDiscount(std::int64_t SaleCode, std::int64_t TotalDiscount);

// The tax office's Access file cannot be written here: each says so and answers False.
bool ExportPurchaseDataToAccess(int YearNumber, int SeasonNumber, const QString &Path);
bool ExportSaleDataToAccess(int YearNumber, int SeasonNumber, const QString &Path);
bool ExportRefusalDataToAccess(int YearNumber, int SeasonNumber, const QString &Path);

// The caller's statements with their bound values (MyExecuteSQLCommand is in MethodsSql).
bool InsertRowData(const SqlBatch &SQLCmd);
bool InsertRowData(const SqlCondition &SQLCmd);
// Deletes the rows of a template table that meet Condition, every row when it is empty.
bool DeleteFromTable(const QString &TableName, const SqlCondition &Condition = SqlCondition());

// Units and banks replaced by the default lists, or all units deleted, numbered from 1 again.
bool InsertDefaultUnits();
bool InsertDefaultBanks();
bool DeleteAllUnits();

// The next free general code of a group and subsidiary code of a general account; 0 when
// the range is full, -1 after a database error.
std::int64_t FindDefaultGeneralCode(std::int64_t GroupCode);
std::int64_t FindDefaultSubCode(std::int64_t GenCode);

} // namespace TMethods
