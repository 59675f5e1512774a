/*
 * Turns the renumbering, total, delete and installment procedures into calls that answer true or
 * false. Each TMethods function here wraps its arguments in a lambda over the database and hands
 * it to ExecuteSQLCommand or ExecuteStoredProcCommand, and the QSqlError the lambda returns
 * decides the answer. ProcUpdateInstallmentStatus can also be called directly by code that already
 * has a transaction open. The insertion points InsertBeforeDocCode and InsertBeforeEntryNo are
 * shared state: the Take functions read and reset them, and ClearInsertBeforeState drops both.
 */
#include "data/MethodsNumbering.h"

#include "data/storage/MethodsSql.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TemplateProcedures.h"

namespace {

// delta is the caller's IsInsert unchanged. With n 5, delta +1 and insertedCode 9, document 9
// becomes 5 and the old 5 to 8 become 6 to 9; with delta -1, codes from 5 up each drop by one.
bool shiftCodes(TJobDocument document, std::int64_t n, int delta, std::int64_t insertedCode)
{
    return TMethods::ExecuteSQLCommand(
        [=](QSqlDatabase &db) { return ShiftJobDocumentCodes(db, document, n, delta, insertedCode); });
}

} // namespace

QSqlError ProcUpdateInstallmentStatus(QSqlDatabase &db, std::int64_t InstallmentListCode, std::int64_t InstallmentCode,
                                      std::int64_t FineAmount, const QString &Status, const QString &CurDate)
{
    // A null text would be stored as NULL; no receipt date is stored as an empty text.
    const QString receiptDate = CurDate.isNull() ? QStringLiteral("") : CurDate;
    // ProcExec fills this with the number of rows the UPDATE touched. The bound values below
    // follow the order of the placeholders: the three new values first, then the two codes of the
    // WHERE.
    int changed = 0;
    if (QSqlError error = ProcExec(db,
                                   SqlCondition(QStringLiteral("UPDATE Jobs_Installment SET Installment_Status = ?, "
                                                               "Installment_ReceiptDate = ?, Installment_FineAmount = ? "
                                                               "WHERE InstallmentList_Code = ? AND Installment_Code = ?"),
                                                {Status, receiptDate, QVariant::fromValue<qlonglong>(FineAmount),
                                                 QVariant::fromValue<qlonglong>(InstallmentListCode),
                                                 QVariant::fromValue<qlonglong>(InstallmentCode)}),
                                   changed);
        error.isValid())
        return error;
    // An UPDATE that matches no row is not a database error, so only the row count shows that the
    // installment is missing. The refusal is returned as an error so that the caller's transaction
    // fails as well.
    return changed == 1 ? QSqlError() : ProcRefusal(QStringLiteral("no such installment"));
}

namespace TMethods {

bool ResetAllJobsTableData()
{
    return ExecuteStoredProcCommand([](QSqlDatabase &db) { return Proc_ResetAllJobsTableData(db); });
}

bool UpdateIntallmentStatus(std::int64_t InstallmentListCode, std::int64_t InstallmentCode, std::int64_t FineAmount,
                            const QString &Status, const QString &CurDate)
{
    return ExecuteSQLCommand([&](QSqlDatabase &db) {
        return ProcUpdateInstallmentStatus(db, InstallmentListCode, InstallmentCode, FineAmount, Status, CurDate);
    });
}

bool UpdateSaleTotalAmounts(std::int64_t SaleCode)
{
    return ExecuteStoredProcCommand([=](QSqlDatabase &db) { return Proc_UpdateSaleAmounts(db, SaleCode); });
}

bool UpdatePurchaseTotalAmounts(std::int64_t PurchaseCode)
{
    return ExecuteStoredProcCommand([=](QSqlDatabase &db) { return Proc_UpdatePurchaseAmounts(db, PurchaseCode); });
}

bool UpdateExpenseTotalAmounts(std::int64_t ExpenseCode)
{
    return ExecuteStoredProcCommand([=](QSqlDatabase &db) { return Proc_UpdateExpenseAmounts(db, ExpenseCode); });
}

// SaleCode is the position n where the numbering opens or closes, not the code of the document
// that moves there; that one is InsertedCode.
bool UpdateSaleCodesAfterInsertDelete(std::int64_t SaleCode, int IsInsert, std::int64_t InsertedCode)
{
    return shiftCodes(TJobDocument::Sale, SaleCode, IsInsert, InsertedCode);
}

bool UpdatePurchaseCodesAfterInsertDelete(std::int64_t PurchaseCode, int IsInsert, std::int64_t InsertedCode)
{
    return shiftCodes(TJobDocument::Purchase, PurchaseCode, IsInsert, InsertedCode);
}

bool UpdateExpenseCodesAfterInsertDelete(std::int64_t ExpenseCode, int IsInsert, std::int64_t InsertedCode)
{
    return shiftCodes(TJobDocument::Expense, ExpenseCode, IsInsert, InsertedCode);
}

bool InsertNewJobDocument(TJobDocument Document, const TColumnValues &Columns, std::int64_t &NewCode)
{
    std::int64_t code = 0;
    // The lambda writes to a local because an attempt may set a code and still fail afterwards.
    const bool stored = ExecuteSQLCommand([&](QSqlDatabase &db) { return InsertJobDocument(db, Document, Columns, code); });
    // A failed insert hands back 0, so a code that was tried but not stored never reaches the
    // caller.
    NewCode = stored ? code : 0;
    return stored;
}

bool UpdateEntryNoAfterSaleInsertDelete(std::int64_t SaleCode, std::int64_t CurEntryNo, int IsInsert)
{
    return ExecuteStoredProcCommand([=](QSqlDatabase &db) {
        return Proc_UpdateEnteryNoAfterSaleInsertDelete(db, SaleCode, CurEntryNo, IsInsert);
    });
}

bool UpdateEntryNoAfterPurchaseInsertDelete(std::int64_t PurchaseCode, std::int64_t CurEntryNo, int IsInsert)
{
    return ExecuteStoredProcCommand([=](QSqlDatabase &db) {
        return Proc_UpdateEnteryNoAfterPurchaseInsertDelete(db, PurchaseCode, CurEntryNo, IsInsert);
    });
}

bool UpdateEntryNoAfterExpenseInsertDelete(std::int64_t ExpenseCode, std::int64_t CurEntryNo, int IsInsert)
{
    return ExecuteStoredProcCommand([=](QSqlDatabase &db) {
        return Proc_UpdateEnteryNoAfterExpenseInsertDelete(db, ExpenseCode, CurEntryNo, IsInsert);
    });
}

bool DeleteJobSale(std::int64_t SaleCode)
{
    return ExecuteStoredProcCommand([=](QSqlDatabase &db) { return Proc_DeleteJobSale(db, SaleCode); });
}

bool DeleteJobPurchase(std::int64_t PurchaseCode)
{
    return ExecuteStoredProcCommand([=](QSqlDatabase &db) { return Proc_DeleteJobPurchase(db, PurchaseCode); });
}

bool DeleteJobExpense(std::int64_t ExpenseCode)
{
    return ExecuteStoredProcCommand([=](QSqlDatabase &db) { return Proc_DeleteJobExpense(db, ExpenseCode); });
}

bool DeleteJobDepreciationExpense(std::int64_t DepreciationCode)
{
    return ExecuteStoredProcCommand(
        [=](QSqlDatabase &db) { return Proc_DeleteJobDepreciationExpense(db, DepreciationCode); });
}

} // namespace TMethods

// Reads and resets in one step: with 12 waiting, the first call gives 12 and a second gives 0.
int TakeInsertBeforeDocCode()
{
    return std::exchange(InsertBeforeDocCode, 0);
}

Word TakeInsertBeforeEntryNo()
{
    return std::exchange(InsertBeforeEntryNo, Word(0));
}

// Both points go together, since one left behind would be taken by the next document or row.
void ClearInsertBeforeState()
{
    InsertBeforeDocCode = 0;
    InsertBeforeEntryNo = 0;
}
