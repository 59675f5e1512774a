/*
 * Runs the data-changing commands of the year database and answers whether they succeeded.
 * Procedures and caller's statements go to the runners of MethodsSql as lambdas or bound
 * statements, code searches go through findCode, and the seasonal exports end in one shared
 * warning.
 */
#include "data/MethodsProcedures.h"

#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "data/storage/TemplateCatalog.h"
#include "data/storage/TemplateDefaults.h"
#include "data/storage/TemplateTrade.h"

namespace {

// Gives back false itself, so that each export can warn and fail in a single return.
bool seasonalDealsNotWritable()
{
    ShowMessageDlg(MsgSeasonalDealsUnsupported, mtWarning, mbOK);
    return false;
}

// Keeps two outcomes apart: a 0 set by the function is passed on as its answer, while a failed run
// gives -1 whatever code holds.
std::int64_t findCode(const std::function<QSqlError(QSqlDatabase &, std::int64_t &)> &function)
{
    std::int64_t code = 0;
    const bool ok = TMethods::ExecuteSQLCommand([&](QSqlDatabase &db) { return function(db, code); });
    return ok ? code : -1;
}

} // namespace

namespace TMethods {

bool InsertJobsDefaultCoding(std::int64_t JobCode)
{
    return ExecuteStoredProcCommand([=](QSqlDatabase &db) { return Proc_SetJobsDefaultCoding(db, JobCode); });
}

bool DeleteJobsDefaultCoding()
{
    return ExecuteStoredProcCommand([](QSqlDatabase &db) { return Proc_DeleteJobsDefaultCoding(db); });
}

bool ProrateSaleTotalDiscount(std::int64_t SaleCode, std::int64_t TotalDiscount)
{
    return ExecuteStoredProcCommand(
        [=](QSqlDatabase &db) { return Proc_ProrateSaleTotalDiscount(db, SaleCode, TotalDiscount); });
}

bool ExportPurchaseDataToAccess(int, int, const QString &)
{
    return seasonalDealsNotWritable();
}

bool ExportSaleDataToAccess(int, int, const QString &)
{
    return seasonalDealsNotWritable();
}

bool ExportRefusalDataToAccess(int, int, const QString &)
{
    return seasonalDealsNotWritable();
}

bool InsertRowData(const SqlBatch &SQLCmd)
{
    return MyExecuteSQLCommand(SQLCmd);
}

bool InsertRowData(const SqlCondition &SQLCmd)
{
    return MyExecuteSQLCommand(SQLCmd);
}

bool DeleteFromTable(const QString &TableName, const SqlCondition &Condition)
{
    // A table name cannot be a bound value and is joined into the statement text, so it must be a
    // known template table first.
    if (!IsTemplateTable(TableName)) {
        // The runner is not reached on this path, so the error flag and the message are set here.
        SQLErrorFlag = true;
        ReportDatabaseError(QueryErrorText,
                            QSqlError(QString(), QStringLiteral("unknown table: ") + TableName, QSqlError::StatementError));
        return false;
    }
    // Text and values must come from the same Condition, or the placeholders and values no longer
    // match.
    return ExecuteSQLCommand(SqlCondition(QStringLiteral("DELETE FROM ") + TableName + Condition.whereClause(), Condition.values()));
}

bool InsertDefaultUnits()
{
    return ExecuteSQLCommand([](QSqlDatabase &db) { return Proc_InsertDefaultUnits(db); });
}

bool InsertDefaultBanks()
{
    return ExecuteSQLCommand([](QSqlDatabase &db) { return Proc_InsertDefaultBanks(db); });
}

bool DeleteAllUnits()
{
    return ExecuteSQLCommand([](QSqlDatabase &db) { return Proc_DeleteAllUnits(db); });
}

std::int64_t FindDefaultGeneralCode(std::int64_t GroupCode)
{
    return findCode([=](QSqlDatabase &db, std::int64_t &code) { return Func_FindDefaultJobGeneralCode(db, GroupCode, code); });
}

std::int64_t FindDefaultSubCode(std::int64_t GenCode)
{
    return findCode([=](QSqlDatabase &db, std::int64_t &code) { return Func_FindDefaultJobSubCode(db, GenCode, code); });
}

} // namespace TMethods
