#pragma once

// The year database's procedures: totals, renumbering and deletes of the trade documents.
// Each runs its statements on the connection it is given inside one transaction (a
// savepoint when the caller already holds one) and answers the error that stopped it,
// an invalid QSqlError on success; a failure leaves the database as it was.
//
// Codes and row numbers move in two phases, first to negative values and then to their
// final ones, so the unique keys hold after every row; the rows and the receipts or
// payments of a document are moved with its code by the same procedure, and the keys
// between them are checked once for the whole move (at the commit, or in one pass).

#include <QSqlDatabase>
#include <QSqlError>

class QSqlRecord;

#include <cstdint>

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The document tables whose codes run 1..n without gaps (the accounting documents too).
enum class TJobDocument { Sale, Purchase, Expense, Depreciation, Accounting };

// Every change of a kind of document's codes (a new code, an insertion before a document, a
// delete that closes the gap) takes this lock first, in its own transaction, so terminals that
// share the year change them one at a time.
QSqlError LockJobDocumentNumbering(QSqlDatabase &db, TJobDocument document);

// Stores a new document with the next free code (the highest plus one), taken under the
// numbering lock; a code another writer took meanwhile is refused by the key and the next one
// is tried. Columns are the header's own (checked against the template); code is the new code.
using TColumnValues = QList<QPair<QString, QVariant>>;
QSqlError InsertJobDocument(QSqlDatabase &db, TJobDocument document, const TColumnValues &columns, std::int64_t &code);

// delta +1: the document stored under insertedCode (its own key, the code it was stored with
// in this transaction) takes code n, and the documents n .. insertedCode-1 move up by one; the
// documents above it keep their codes. delta -1: codes from n up move down by one (after a
// delete); insertedCode is not used.
QSqlError ShiftJobDocumentCodes(QSqlDatabase &db, TJobDocument document, std::int64_t n, int delta,
                                std::int64_t insertedCode);

QSqlError Proc_ResetAllJobsTableData(QSqlDatabase &db);

// A document's totals from its rows; Header, when given, receives the header row as stored after.
QSqlError Proc_UpdateSaleAmounts(QSqlDatabase &db, std::int64_t SaleCode, QSqlRecord *Header = nullptr);
QSqlError Proc_UpdatePurchaseAmounts(QSqlDatabase &db, std::int64_t PurchaseCode, QSqlRecord *Header = nullptr);
QSqlError Proc_UpdateExpenseAmounts(QSqlDatabase &db, std::int64_t ExpenseCode, QSqlRecord *Header = nullptr);
// Every sale, purchase and expense document's totals from its rows, in one transaction (after a
// restore, which takes the rows from the file and nothing derived from them).
QSqlError Proc_RebuildDocumentTotals(QSqlDatabase &db);

// IsInsert +1: the row stored last becomes row CurEntryNo and the rows from CurEntryNo up
// move up by one. IsInsert -1: after row CurEntryNo was deleted the rows above it move down.
QSqlError Proc_UpdateEnteryNoAfterSaleInsertDelete(QSqlDatabase &db, std::int64_t SaleCode,
                                                   std::int64_t CurEntryNo, int IsInsert);
QSqlError Proc_UpdateEnteryNoAfterPurchaseInsertDelete(QSqlDatabase &db, std::int64_t PurchaseCode,
                                                       std::int64_t CurEntryNo, int IsInsert);
QSqlError Proc_UpdateEnteryNoAfterExpenseInsertDelete(QSqlDatabase &db, std::int64_t ExpenseCode,
                                                      std::int64_t CurEntryNo, int IsInsert);

// The document goes with its rows and its receipts or payments; the later documents move down one code.
QSqlError Proc_DeleteJobSale(QSqlDatabase &db, std::int64_t SaleCode);
QSqlError Proc_DeleteJobPurchase(QSqlDatabase &db, std::int64_t PurchaseCode);
QSqlError Proc_DeleteJobExpense(QSqlDatabase &db, std::int64_t ExpenseCode);
QSqlError Proc_DeleteJobDepreciationExpense(QSqlDatabase &db, std::int64_t DepreciationCode);

// An accounting document: its debit and credit totals from its rows, its rows renumbered after
// an insert or delete, and its delete with its rows (the later documents move down one code).
QSqlError Proc_UpdateAccDocumentTotals(QSqlDatabase &db, std::int64_t GenDocCode, QSqlRecord *Header = nullptr);
QSqlError Proc_UpdateEntryNoAfterAccDocumentInsertDelete(QSqlDatabase &db, std::int64_t GenDocCode,
                                                         std::int64_t CurEntryNo, int IsInsert);
QSqlError Proc_DeleteAccDocument(QSqlDatabase &db, std::int64_t GenDocCode);
