#pragma once

// Commands that keep document numbers and totals consistent: renumbering after an
// insertion before a document or a row, totals of an invoice from its rows, deletes that
// close the gap, emptying the trade data and the state of an installment. Each runs in one
// transaction; a failure is reported by the runner, rolled back, and answered False.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <cstdint>

#include "common/DataTypesUnit.h"
#include "data/storage/TemplateProcedures.h"

// The state of one installment, run on db inside the caller's transaction; an installment
// that is not there is refused.
QSqlError ProcUpdateInstallmentStatus(QSqlDatabase &db, std::int64_t InstallmentListCode, std::int64_t InstallmentCode,
                                      std::int64_t FineAmount, const QString &Status, const QString &CurDate);

namespace TMethods {

bool ResetAllJobsTableData();
bool UpdateIntallmentStatus(std::int64_t InstallmentListCode, std::int64_t InstallmentCode, std::int64_t FineAmount,
                            const QString &Status, const QString &CurDate);

bool UpdateSaleTotalAmounts(std::int64_t SaleCode);
bool UpdatePurchaseTotalAmounts(std::int64_t PurchaseCode);
bool UpdateExpenseTotalAmounts(std::int64_t ExpenseCode);

// IsInsert +1: the document stored under InsertedCode (the code its post gave it, in the same
// transaction) takes code n and the documents from n up to it move up by one; documents that
// other terminals stored after it keep theirs. IsInsert -1: codes from n up move down by one
// (InsertedCode is not used). Every change of codes of one kind of document is serialised
// between terminals.
bool UpdateSaleCodesAfterInsertDelete(std::int64_t SaleCode, int IsInsert, std::int64_t InsertedCode);
bool UpdatePurchaseCodesAfterInsertDelete(std::int64_t PurchaseCode, int IsInsert, std::int64_t InsertedCode);
bool UpdateExpenseCodesAfterInsertDelete(std::int64_t ExpenseCode, int IsInsert, std::int64_t InsertedCode);

// Stores a new document with the next free code, taken under the numbering lock and retried
// when another writer took the code meanwhile; NewCode is the code it got.
bool InsertNewJobDocument(TJobDocument Document, const TColumnValues &Columns, std::int64_t &NewCode);

bool UpdateEntryNoAfterSaleInsertDelete(std::int64_t SaleCode, std::int64_t CurEntryNo, int IsInsert);
bool UpdateEntryNoAfterPurchaseInsertDelete(std::int64_t PurchaseCode, std::int64_t CurEntryNo, int IsInsert);
bool UpdateEntryNoAfterExpenseInsertDelete(std::int64_t ExpenseCode, std::int64_t CurEntryNo, int IsInsert);

bool DeleteJobSale(std::int64_t SaleCode);
bool DeleteJobPurchase(std::int64_t PurchaseCode);
bool DeleteJobExpense(std::int64_t ExpenseCode);
bool DeleteJobDepreciationExpense(std::int64_t DepreciationCode);

} // namespace TMethods

// The insertion points are read once: taking one clears it, so it never reaches the next document.
int TakeInsertBeforeDocCode();
Word TakeInsertBeforeEntryNo();
// For a cancelled insert or delete.
void ClearInsertBeforeState();
