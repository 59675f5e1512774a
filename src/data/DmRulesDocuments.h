#pragma once

// The rules every numbered document shares: sale and purchase invoices, expenses, depreciation
// and the accounting documents. A header's date lies in the fiscal period and between its
// neighbours; a new document takes the next code under the numbering lock, and one inserted
// before another is renumbered in the same transaction; a row and the document's totals are
// written together or not at all; a document that another terminal moved meanwhile is followed
// by a new row and refused to an edit.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <cstdint>
#include <functional>

#include "data/storage/TemplateProcedures.h"
#include "platform/DataSet.h"

class TDM_Tables;

extern const QString MsgDateOutOfPeriodOpen; // + begin + MsgDateOutOfPeriodTo + end + MsgDateOutOfPeriodClose
extern const QString MsgDateOutOfPeriodTo;
extern const QString MsgDateOutOfPeriodClose;
extern const QString MsgDateBeforePrevious;
extern const QString MsgDateAfterNext;
extern const QString MsgFinishRowsFirst;
extern const QString MsgFinishHeaderFirst;
extern const QString MsgNoRightToDeleteDocuments;
extern const QString MsgConfirmDocumentDelete;
extern const QString MsgGeneralAccountEmpty;
extern const QString MsgSubAccountEmpty;
extern const QString MsgQuantityEmpty;
extern const QString MsgAmountNotWhole;
extern const QString MsgAmountTooLarge;     // + line break + MsgLargestIs
extern const QString MsgQuantityTooLarge;   // + line break + MsgLargestIs
extern const QString MsgQuantityTooFine;
extern const QString MsgLargestIs;          // %s the largest figure
extern const QString MsgAmountEmpty;
// A document moved or deleted at another terminal while its window showed it;
// + line break + MsgDocumentMovedReadAgain.
extern const QString MsgDocumentMovedElsewhere;
extern const QString MsgDocumentMovedReadAgain;
extern const QString MsgDocumentNotPosted;
extern const QString MsgRowsNotPosted;
extern const QString DocTypeTemporary;

// The right to delete purchase and sale documents (and expense and depreciation documents).
inline constexpr int DeleteDocumentsRight = 18;

// A document table whose codes run 1..n in date order.
struct TDocumentTable {
    TJobDocument Document;
    QString Table;
    QString CodeField;
    QString DateField;
    // The date of document n; false when the query failed.
    std::function<bool(std::int64_t, QString &)> DateOf;
    int RefreshGroup = 0;
    // The highest code (argument 0) or cross-reference number (1); -1 when the query failed.
    std::function<std::int64_t(int)> MaxCode;
};
const TDocumentTable &SaleDocument();
const TDocumentTable &PurchaseDocument();
const TDocumentTable &ExpenseDocument();
const TDocumentTable &DepreciationDocument();

// The edges of a row's figures. Money is whole units up to MaxRowAmount, where the engines'
// arithmetic (SQLite's is in doubles) is still exact; quantities count in the stock figures'
// units of 1/10,000, up to MaxQuantity.
inline constexpr std::int64_t MaxRowAmount = 999'999'999'999'999;
inline constexpr double MaxQuantity = 1'000'000'000;
// Price times quantity rounded to a whole unit, as the row tables derive it; -1 past the edges.
std::int64_t RowAmount(std::int64_t Price, double Quantity);
// A money field of a row read before any arithmetic: empty reads 0; a fraction or a text that
// is no number, or a figure past MaxRowAmount, is refused at the field. Written back whole.
Verdict CheckRowAmount(DataSet &Row, const QString &Field, std::int64_t &Amount);
// A quantity field of a row read before any arithmetic: refused when empty, not above zero or
// past MaxQuantity, or when it counts no 1/10,000; rounded to 1/10,000 and written back so.
Verdict CheckRowQuantity(DataSet &Row, const QString &Field, double &Quantity);
// The line that names the largest row amount, after a refusal of a figure past it.
QString LargestAmountText();

// A new document's date: today, or in another fiscal year the last document's date, or today's
// day and month in the fiscal year when there is none yet.
QString NewInvoiceDate(const QString &Today, const QString &FiscalYear, const QString &LastInvoiceDate);

// A document header just put in insert: the next code and cross-reference number, the
// temporary state and the new document's date (NewInvoiceDate over the document's own dates).
void FillNewDocument(DataSet &Header, const TDocumentTable &Document, const QString &Today);

// The header and its rows are stored and neither is empty (else said to the user).
bool DocumentReady(const DataSet &Header, const DataSet &Rows);

// ---- steps the document rules share ----

// The rules of a document header (sale, purchase, expense, depreciation). Checks are the
// table's own, after the date's, ending with the row-save question.
struct TDocumentRules {
    const TDocumentTable *Document = nullptr;
    DataSet *Header = nullptr;
    DataSet *Rows = nullptr;    // none for a document without rows
    bool InsertsBefore = false; // whether a document can be inserted before another
    DataSetEvents::Before Checks;
    QString DeleteQuestion;
    // The document with all that goes with it, the later codes closed up; in one transaction.
    std::function<QSqlError(QSqlDatabase &, std::int64_t Code)> Delete;
    QList<int> DeleteRefreshes;   // refresh groups requeried after a delete
    int CheckoutRefreshGroup = 0; // requeried when codes moved
    // Asked after the delete question, before the delete (none: nothing more to ask).
    std::function<bool(std::int64_t Code)> ConfirmDelete;
};
void InstallDocumentHeaderRules(TDM_Tables &Module, const TDocumentRules &Rules);

// The rules of a document's rows. Checks are the row's own, ending with the row-save
// question; InWriteChecks run inside the row's write before the totals (the stock); Ended
// runs once a row is saved or cancelled.
struct TDocumentRowRules {
    const TDocumentTable *Document = nullptr;
    DataSet *Header = nullptr;
    DataSet *Rows = nullptr;
    DataSetEvents::Before Checks;
    DataSetEvents::InWrite InWriteChecks;
    DataSetEvents::After Ended;
};
void InstallDocumentRowRules(TDM_Tables &Module, const TDocumentRowRules &Rules);

// A row's general and subsidiary accounts are chosen.
Verdict CheckRowAccounts(DataSet &Row);
// The row's Tax and Duty from its net amount when its tax applies ("2"), else 0.
void SetRowTaxes(TDM_Tables &Module, DataSet &Row, std::int64_t Price, double Quantity, std::int64_t Discount);

// The header's date: a text that is no date refuses silently at the date; a valid one is
// written back as "yyyy/mm/dd" and must lie in the fiscal period and between the dates of
// the neighbouring documents (those around InsertBefore when it is set, else around its own
// code; a new document's code is the next one).
Verdict CheckDocumentDate(TDM_Tables &Module, DataSet &Header, const TDocumentTable &Document, std::int64_t InsertBefore);

// InPostStart of a header: a new document takes the next code, and the next cross-reference
// number, under the numbering lock, so that terminals sharing the year never take one code twice.
Verdict TakeNewDocumentCode(DataSet &Header, const TDocumentTable &Document);
// The next code and cross-reference number on db, under the numbering lock, which is held
// to the end of db's transaction: the caller writes the document before it commits.
QSqlError TakeNextDocumentCode(QSqlDatabase &db, const TDocumentTable &Document, std::int64_t &Code, std::int64_t &Conjunction);

// InPost of a header: a new document inserted before document n takes n, the later ones move
// up with their rows and receipts or payments, in the header's own transaction.
Verdict PlaceInsertedDocument(DataSet &Header, const TDocumentTable &Document, std::int64_t InsertBefore);

// After a header's post: the tables requeried (the receipts or payments too when codes moved),
// the posted document located, the insertion point cleared.
void AfterDocumentPost(TDM_Tables &Module, DataSet &Header, const TDocumentTable &Document, bool CodesMoved,
                       int CheckoutRefreshGroup);

// The delete of a whole document: the right, the question (and Confirm when given), then
// Delete (the document with its rows and what follows it, the later codes closed up, in one transaction); on success
// the tables are requeried and the same code (now the next document) or the one before is
// located. The dataset's own delete never runs: the answer is always a silent abort.
Verdict DeleteWholeDocument(TDM_Tables &Module, DataSet &Header, const TDocumentTable &Document,
                            const QString &Question, const std::function<bool(std::int64_t Code)> &Delete,
                            const QList<int> &AlsoRefresh, const std::function<bool(std::int64_t Code)> &Confirm = {});

// Rule work inside the row's write transaction (an InPost, InDelete or InPostStart hook) on the
// dataset's connection. A database error is logged and becomes the refusal, which the dataset
// shows once everything has been rolled back.
Verdict RunRuleWork(DataSet &DataSet, const std::function<QSqlError(QSqlDatabase &)> &Work);

// Refusal of a document or row edit while the other side is being edited.
Verdict RefuseWhileEditing(const DataSet &Other, const QString &Message);
