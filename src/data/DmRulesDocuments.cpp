/*
 * Attaches to the tables of numbered documents, and to those of their rows, the events that check,
 * number, store and delete them; what differs by document comes in as a table of names and
 * functions and a few callbacks. A post runs in stages: BeforePost validates, InPostStart takes a
 * number or finds the document again, InPost moves codes or updates totals, and AfterPost shows
 * the result. Write notes on the table carry findings from the stages inside the write to
 * AfterPost. Codes move when a document is inserted before others, so a shown document is
 * recognised by code and cross-reference number together.
 */
#include "data/DmRulesDocuments.h"

#include <QSqlRecord>

#include <cmath>
#include <utility>

#include "common/AmountUnit.h"
#include "common/DataTypesUnit.h"
#include "common/DataWindowUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmUnit.h"
#include "data/MethodsLookups.h"
#include "data/MethodsNumbering.h"
#include "data/storage/GoodsStockScale.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TableNames.h"
#include "data/storage/TemplateRowAmounts.h"
#include "data/storage/TemplateTrade.h"

// CheckDocumentDate joins this text, the period's first day, the next text, its last day and the
// closing text into one message.
const QString MsgDateOutOfPeriodOpen = QStringLiteral("تاريخ فعلي با دوره مالي متناظر (  ");
const QString MsgDateOutOfPeriodTo = QStringLiteral(" تا ");
const QString MsgDateOutOfPeriodClose = QStringLiteral(") تناسب ندارد!");
const QString MsgDateBeforePrevious = QStringLiteral("تاريخ سند جاري نبايد از تاريخ سندهاي پيشين کوچکتر باشد!");
const QString MsgDateAfterNext = QStringLiteral("تاريخ سند جاري نبايد از تاريخ سندهاي بعدي بزرگتر باشد!");
const QString MsgFinishRowsFirst = QStringLiteral("لطفاً نخست تغييرات مشخصات ريز فاکتور را نهايي کنيد!");
const QString MsgFinishHeaderFirst = QStringLiteral("لطفاً نخست تغييرات مشخصات کلي را نهايي کنيد!");
const QString MsgNoRightToDeleteDocuments = QStringLiteral("کاربر گرامي، شما مجوز حذف اسناد را نداريد!");
const QString MsgConfirmDocumentDelete = QStringLiteral("همه رديفهاي سند حذف  مي شوند! موافقيد؟");
const QString MsgGeneralAccountEmpty = QStringLiteral("لطفاً حساب کل را انتخاب نماييد!");
const QString MsgSubAccountEmpty = QStringLiteral("لطفاً حساب معين را انتخاب نماييد!");
const QString MsgQuantityEmpty = QStringLiteral("لطفاً مقدار را وارد نماييد!");
const QString MsgAmountNotWhole = QStringLiteral("مبلغ بايد عددي صحيح و بدون اعشار باشد!");
const QString MsgAmountTooLarge = QStringLiteral("مبلغ وارد شده بيش از حد مجاز است!");
const QString MsgQuantityTooLarge = QStringLiteral("مقدار وارد شده بيش از حد مجاز است!");
const QString MsgQuantityTooFine = QStringLiteral("مقدار بايد دست کم يک ده هزارم (0.0001) باشد!");
const QString MsgLargestIs = QStringLiteral("بيشترين مقدار مجاز: %s");
const QString MsgAmountEmpty = QStringLiteral("لطفاً مبلغ را وارد نماييد!");
const QString MsgDocumentMovedElsewhere = QStringLiteral("سند جاري در اين فاصله در پايانه ديگري جابجا يا حذف شده است!");
const QString MsgDocumentMovedReadAgain = QStringLiteral("لطفاً فهرست اسناد را بازخواني کنيد (F5) و دوباره سعي نماييد.");
const QString MsgDocumentNotPosted = QStringLiteral("تغييرات سند نهايي نشده يا سند خالي است!");
const QString MsgRowsNotPosted = QStringLiteral("تغييرات ريز سند نهايي نشده يا ريز سند خالي است!");
const QString DocTypeTemporary = QStringLiteral("موقت");

namespace {

// Every numbered document names these columns alike (those of rows with taxes: sale, purchase,
// expense); the sale's tables name them here.
namespace H = Db::Jobs_Sale;
namespace R = Db::Jobs_Sale_Detail;

// SetRowTaxes works out tax and duty for a row with this value; a row with another value, or a
// blank one, gets the figures of an empty TRowTaxes.
const QString TaxApplies = QStringLiteral("2");

// What a header's post carries to its after-post: whether it moved codes (an insertion before a
// document), which the windows then follow.
struct TDocumentPostNote {
    bool CodesMoved = false;
};

// What a row's post carries to its after-post: its document's header as the write left it.
struct TStoredHeaderNote {
    QSqlRecord Header;
};

// What a row's post carries to its after-post when another terminal had moved its document: the
// code the row followed it to (0 when it did not move).
struct TFollowedDocumentNote {
    std::int64_t Code = 0;
};

std::int64_t Number(DataSet &table, const QString &field)
{
    return table.value(field).asInt64();
}

// ---- the document a window shows ----

// The document a window shows, told apart by its cross-reference number: an insertion before it
// at another terminal moves its code, never its cross-reference number.
struct TShownDocument {
    std::int64_t Code = 0;
    // Null when the header's table lacks the column or the document has no number; then only the
    // code can find it.
    QVariant Conjunction;
};

// With Stored the values come from before the edit, because the fields of an edited header may
// already hold something the table does not. The cast is there because oldValue is reached through
// a fieldByName that a const data set does not offer.
TShownDocument ShownDocument(const DataSet &Header, const TDocumentTable &Document, bool Stored)
{
    const auto value = [&](const QString &field) {
        return Stored ? const_cast<DataSet &>(Header).fieldByName(field).oldValue() : Header.value(field).value();
    };
    return {value(Document.CodeField).toLongLong(), Header.hasField(H::Conjunction_No) ? value(H::Conjunction_No) : QVariant()};
}

// Where the shown document is now, under the document numbering's lock (so no renumbering runs
// meanwhile): its code, the same one when it has not moved; 0 when it is gone or its
// cross-reference number no longer tells it apart.
QSqlError FindShownDocument(QSqlDatabase &db, const TDocumentTable &Document, const TShownDocument &Shown, std::int64_t &Now)
{
    // Cleared before any step that can fail, so that an early return reads as not found.
    Now = 0;
    if (QSqlError error = LockJobDocumentNumbering(db, Document.Document); error.isValid())
        return error;
    // In SQL a null equals nothing, not even another null. Both sides therefore turn a missing
    // number into -1, and a document without one can still be matched by its code.
    const qlonglong conjunction = Shown.Conjunction.isNull() ? -1 : Shown.Conjunction.toLongLong();
    std::int64_t same = 0;
    if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND COALESCE(%3, -1) = ?")
                                                               .arg(Document.Table, Document.CodeField, H::Conjunction_No),
                                                           {qlonglong(Shown.Code), conjunction}),
                                         same);
        error.isValid())
        return error;
    // Both the code and the number match, so the document has not moved. Had another document
    // taken over the code, its different number would have given a count of 0.
    if (same > 0) {
        Now = Shown.Code;
        return QSqlError();
    }
    if (Shown.Conjunction.isNull())
        return QSqlError();
    // Looks for the new place by the number alone. A window shows code 7 with number 40; another
    // terminal inserts a document before 5. Nothing is left at 7 with number 40, and this query
    // returns 8.
    QList<QVariantList> found;
    if (QSqlError error = ProcReadRows(db, SqlCondition(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(Document.CodeField, Document.Table, H::Conjunction_No),
                                                        {conjunction}),
                                       found);
        error.isValid())
        return error;
    // Two documents with the same number leave the result at 0, as if the document were gone,
    // rather than picking one of them.
    if (found.size() == 1)
        Now = found.first().value(0).toLongLong();
    return QSqlError();
}

Verdict RefuseMovedDocument()
{
    return Verdict::Refuse(MsgDocumentMovedElsewhere + MsgLineBreak + MsgDocumentMovedReadAgain);
}

// InPostStart of a document's row: the row goes on the document its window shows. A new row on
// a document that another terminal has moved follows it to its new code; an edited row of a
// moved document is refused. A new row takes the next entry number of its document when the
// one it was given is taken meanwhile. Followed receives the new code (0 when it did not move).
Verdict PlaceRowOnShownDocument(DataSet &Row, DataSet &Header, const TDocumentTable &Document, std::int64_t &Followed)
{
    Followed = 0;
    TShownDocument shown = ShownDocument(Header, Document, false);
    // The code is the one the row itself holds; only the cross-reference number comes from the
    // header.
    shown.Code = Number(Row, Document.CodeField);
    const bool inserting = Row.state() == DataSet::State::Insert;
    std::int64_t now = 0;
    std::int64_t entry = Number(Row, R::Entry_No);
    if (Verdict v = RunRuleWork(Row, [&](QSqlDatabase &db) {
            // An edited row keeps its entry number, so the rest of the work is for new rows on a
            // document that was found.
            if (QSqlError error = FindShownDocument(db, Document, shown, now); error.isValid() || now == 0 || !inserting)
                return error;
            std::int64_t taken = 0;
            if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND Entry_No = ?")
                                                                       .arg(Row.tableName(), Document.CodeField),
                                                                   {qlonglong(now), qlonglong(entry)}),
                                                 taken);
                error.isValid())
                return error;
            // The given number stays only when it is positive, still free, and the document is
            // where it was. On a moved document it is always worked out again.
            if (taken == 0 && now == shown.Code && entry > 0)
                return QSqlError();
            // Rows 1 to 3 were stored when the window gave the new row 4; another terminal has
            // stored its own 4 since, so the highest is now 4 and this row becomes 5. A document
            // without rows gives 1.
            return ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COALESCE(MAX(Entry_No), 0) + 1 FROM %1 WHERE %2 = ?")
                                                       .arg(Row.tableName(), Document.CodeField),
                                                   {qlonglong(now)}),
                                  entry);
        });
        !v.accepted())
        return v;
    if (now == 0 || (now != shown.Code && !inserting))
        return RefuseMovedDocument();
    if (inserting) {
        Row.fieldByName(Document.CodeField).setValue(qlonglong(now));
        Row.fieldByName(R::Entry_No).setValue(qlonglong(entry));
    }
    // Followed stays 0 when the code is unchanged, and AfterPost then refreshes only the totals
    // instead of both lists.
    if (now != shown.Code)
        Followed = now;
    return Verdict::Accept();
}

// InDelete of a row, and InPostStart of an edited header: the document is still where its
// window shows it.
Verdict RefuseWhenMoved(DataSet &Table, const TDocumentTable &Document, const TShownDocument &Shown)
{
    std::int64_t now = 0;
    if (Verdict v = RunRuleWork(Table, [&](QSqlDatabase &db) { return FindShownDocument(db, Document, Shown, now); }); !v.accepted())
        return v;
    // A document that is gone comes back as 0, so it is refused in the same way as one that moved.
    return now == Shown.Code ? Verdict::Accept() : RefuseMovedDocument();
}

// Totals and row numbers of the documents with rows; header, when given, receives the header as stored.
QSqlError UpdateTotals(QSqlDatabase &db, TJobDocument document, std::int64_t code, QSqlRecord *header = nullptr)
{
    // A depreciation document has no rows to add up, so it falls through to the empty error, which
    // means success.
    switch (document) {
    case TJobDocument::Sale: return Proc_UpdateSaleAmounts(db, code, header);
    case TJobDocument::Purchase: return Proc_UpdatePurchaseAmounts(db, code, header);
    case TJobDocument::Expense: return Proc_UpdateExpenseAmounts(db, code, header);
    case TJobDocument::Accounting: return Proc_UpdateAccDocumentTotals(db, code, header);
    case TJobDocument::Depreciation: break;
    }
    return QSqlError();
}

QSqlError CloseRowGap(QSqlDatabase &db, TJobDocument document, std::int64_t code, std::int64_t entry)
{
    // The -1 moves the later rows down by one: with entry 3 deleted, 4 and 5 become 3 and 4.
    switch (document) {
    case TJobDocument::Sale: return Proc_UpdateEnteryNoAfterSaleInsertDelete(db, code, entry, -1);
    case TJobDocument::Purchase: return Proc_UpdateEnteryNoAfterPurchaseInsertDelete(db, code, entry, -1);
    case TJobDocument::Expense: return Proc_UpdateEnteryNoAfterExpenseInsertDelete(db, code, entry, -1);
    case TJobDocument::Accounting: return Proc_UpdateEntryNoAfterAccDocumentInsertDelete(db, code, entry, -1);
    case TJobDocument::Depreciation: break;
    }
    return QSqlError();
}

// The document's totals as they now are: beside its own row, a row's post changes only them.
// The header as the totals' statement stored it, when there is one, is shown without reading it again.
void ShowTotalsAgain(TDM_Tables &module, DataSet &header, const QSqlRecord &stored = QSqlRecord())
{
    // The former value is kept and put back, not simply set to false, so a caller that had already
    // raised the flag still finds it raised.
    const bool wasScrolled = std::exchange(module.ScrolledBySystem, true);
    // The header is read again only when the write brought none back or the data set could not
    // take the one it brought.
    if (stored.isEmpty() || !header.takeStoredRow(stored))
        header.refreshRow();
    module.ScrolledBySystem = wasScrolled;
}

// The document's totals and its rows as they now are; the row at Entry (or the one before) is current.
void ShowRowsAgain(TDM_Tables &module, DataSet &header, DataSet &rows, std::int64_t entry)
{
    ShowTotalsAgain(module, header);
    const bool wasScrolled = std::exchange(module.ScrolledBySystem, true);
    rows.requery(DataSet::Position::First);
    // Deleting a row in the middle leaves its follower at this number. After deleting entry 5 of 5
    // nothing is found at 5, so 4 becomes current; for entry 1 there is none before it to try.
    if (!rows.locate(R::Entry_No, qlonglong(entry)) && entry > 1)
        rows.locate(R::Entry_No, qlonglong(entry - 1));
    module.ScrolledBySystem = wasScrolled;
}

} // namespace

// ---- documents ----

const TDocumentTable &SaleDocument()
{
    // Built once, at the first call, and kept until the program ends, so the rules can hold its
    // address. The same goes for the three documents below. The plain number is the refresh group
    // that is requeried after a post or a delete.
    static const TDocumentTable document{TJobDocument::Sale, QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code"),
                                         QStringLiteral("Sale_Date"), TMethods::GetSaleDate, 12, TMethods::GetMaxSaleCode};
    return document;
}

const TDocumentTable &PurchaseDocument()
{
    static const TDocumentTable document{TJobDocument::Purchase, QStringLiteral("Jobs_Purchase"),
                                         QStringLiteral("Purchase_Code"), QStringLiteral("Purchase_Date"),
                                         TMethods::GetPurchaseDate, 13, TMethods::GetMaxPurchaseCode};
    return document;
}

const TDocumentTable &ExpenseDocument()
{
    static const TDocumentTable document{TJobDocument::Expense, QStringLiteral("Jobs_Expense"), QStringLiteral("Expense_Code"),
                                         QStringLiteral("Expense_Date"), TMethods::GetExpenseDate, 14, TMethods::GetMaxExpenseCode};
    return document;
}

const TDocumentTable &DepreciationDocument()
{
    static const TDocumentTable document{TJobDocument::Depreciation, QStringLiteral("Jobs_Depreciation_Expense"),
                                         QStringLiteral("Depreciation_Code"), QStringLiteral("Depreciation_Date"),
                                         TMethods::GetDepreciationExpenseDate, 15, TMethods::GetMaxDepreciationCode};
    return document;
}

// The year is the first four characters. With today 1403/02/10 and fiscal year 1402, a last
// invoice of 1402/12/28 gives that date; with no invoice yet, the result is 1402/02/10. Without a
// fiscal year, or when it is the current one, today is used.
QString NewInvoiceDate(const QString &Today, const QString &FiscalYear, const QString &LastInvoiceDate)
{
    if (FiscalYear.isEmpty() || Today.left(4) == FiscalYear)
        return Today;
    if (!LastInvoiceDate.isEmpty())
        return LastInvoiceDate;
    return ReplaceFirst(Today, Today.left(4), FiscalYear);
}

void FillNewDocument(DataSet &Header, const TDocumentTable &Document, const QString &Today)
{
    // Both numbers are only proposals for the window, read without the numbering lock;
    // TakeNewDocumentCode replaces them when the document is stored. MaxCode(0) looks up the
    // highest code, MaxCode(1) the highest cross-reference number.
    Header.fieldByName(Document.CodeField).setValue(qlonglong(Document.MaxCode(0) + 1));
    Header.fieldByName(H::Conjunction_No).setValue(qlonglong(Document.MaxCode(1) + 1));
    Header.fieldByName(H::Doc_Type).setValue(DocTypeTemporary);
    // A period without a fiscal year of its own takes the year from the first four characters of
    // its begin date.
    QString fiscalYear = CurrentConnInfo.CurrentPeriod.FiscalYear.text();
    if (fiscalYear.isEmpty())
        fiscalYear = CurrentConnInfo.CurrentPeriod.BeginDate.text().left(4);
    // Stays empty for the very first document, and NewInvoiceDate then puts today's month and day
    // into the fiscal year.
    QString lastDate;
    if (const std::int64_t last = Document.MaxCode(0); last > 0)
        Document.DateOf(last, lastDate);
    Header.fieldByName(Document.DateField).setValue(NewInvoiceDate(Today, fiscalYear, lastDate));
}

// Header and rows must both be posted and not empty. The header is tested first and the first
// failure returns, so the user sees one message at a time.
bool DocumentReady(const DataSet &Header, const DataSet &Rows)
{
    if (Header.isEditing() || Header.isEmpty()) {
        ShowMessageDlg(MsgDocumentNotPosted, mtWarning, mbOK);
        return false;
    }
    if (Rows.isEditing() || Rows.isEmpty()) {
        ShowMessageDlg(MsgRowsNotPosted, mtWarning, mbOK);
        return false;
    }
    return true;
}

Verdict CheckDocumentDate(TDM_Tables &Module, DataSet &Header, const TDocumentTable &Document, std::int64_t InsertBefore)
{
    // The date is cut to ten characters and written back to the field, so what is compared below
    // is also what is stored.
    QString date = FieldText(Header, Document.DateField).left(10);
    if (!TFarDate::CheckStrDateValid(date, Shamsi))
        return Verdict::Refuse(QString(), Document.DateField);
    Header.fieldByName(Document.DateField).setValue(date);
    const TRecPeriod &period = Module.Session.Period();
    const QString begin = period.BeginDate.text();
    const QString end = period.EndDate.text();
    // Dates are compared as text, which orders them rightly only while each is written year first
    // with months and days in two digits. The first and last day of the period count as inside it.
    if (date < begin || date > end)
        return Verdict::Refuse(MsgDateOutOfPeriodOpen + begin + MsgDateOutOfPeriodTo + end + MsgDateOutOfPeriodClose,
                               Document.DateField);
    std::int64_t code = Number(Header, Document.CodeField);
    if (Header.state() == DataSet::State::Insert && InsertBefore <= 0) {
        // Its code is taken as it is written: the next one, after the last document.
        const std::int64_t last = Document.MaxCode(0);
        // A negative highest code is taken as a failed lookup: the post stops instead of checking
        // against wrong neighbours.
        if (last < 0)
            return Verdict::Abort();
        code = last + 1;
    }
    // An insertion before 5 lies between 4 and 5, since the present 5 moves up behind it. An
    // edited 5 lies between 4 and 6, and a new document after nine others gets 10, with 9 before
    // it and nothing yet at 11.
    const std::int64_t previous = InsertBefore > 0 ? InsertBefore - 1 : code - 1;
    const std::int64_t next = InsertBefore > 0 ? InsertBefore : code + 1;
    QString neighbour;
    // The first document has none before it. A neighbour with an empty date sets no limit, and one
    // with the same date is accepted.
    if (previous > 0) {
        if (!Document.DateOf(previous, neighbour))
            return Verdict::Abort();
        if (!neighbour.isEmpty() && neighbour > date)
            return Verdict::Refuse(MsgDateBeforePrevious, Document.DateField);
    }
    if (!Document.DateOf(next, neighbour))
        return Verdict::Abort();
    if (!neighbour.isEmpty() && neighbour < date)
        return Verdict::Refuse(MsgDateAfterNext, Document.DateField);
    return Verdict::Accept();
}

// Reads the highest code and cross-reference number and returns the next of each. The lock must
// come before both reads: otherwise two terminals could both read 41 and both store a document 42.
QSqlError TakeNextDocumentCode(QSqlDatabase &db, const TDocumentTable &Document, std::int64_t &Code, std::int64_t &Conjunction)
{
    if (QSqlError error = LockJobDocumentNumbering(db, Document.Document); error.isValid())
        return error;
    if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT MAX(%1) FROM %2").arg(Document.CodeField, Document.Table)), Code);
        error.isValid())
        return error;
    if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT MAX(Conjunction_No) FROM %1").arg(Document.Table)),
                                         Conjunction);
        error.isValid())
        return error;
    // Reached only when both reads succeeded; after an error neither value is a number to use.
    ++Code;
    ++Conjunction;
    return QSqlError();
}

// An edited document keeps its numbers. A new one gets them here, inside the write, in place of
// the proposals that FillNewDocument showed, which another terminal may have used by now.
Verdict TakeNewDocumentCode(DataSet &Header, const TDocumentTable &Document)
{
    if (Header.state() != DataSet::State::Insert)
        return Verdict::Accept();
    std::int64_t code = 0;
    std::int64_t conjunction = 0;
    if (Verdict v = RunRuleWork(Header, [&](QSqlDatabase &db) { return TakeNextDocumentCode(db, Document, code, conjunction); });
        !v.accepted())
        return v;
    Header.fieldByName(Document.CodeField).setValue(qlonglong(code));
    Header.fieldByName(H::Conjunction_No).setValue(qlonglong(conjunction));
    return Verdict::Accept();
}

// A document to be inserted is first stored at the end and then moved. With nine documents and an
// insertion before 5, it is stored as 10; then 5 to 9 become 6 to 10 and it takes 5. Without a
// position it stays where it was stored.
Verdict PlaceInsertedDocument(DataSet &Header, const TDocumentTable &Document, std::int64_t InsertBefore)
{
    if (InsertBefore <= 0)
        return Verdict::Accept();
    const std::int64_t stored = Number(Header, Document.CodeField);
    return RunRuleWork(Header, [&](QSqlDatabase &db) { return ShiftJobDocumentCodes(db, Document.Document, InsertBefore, +1, stored); });
}

void AfterDocumentPost(TDM_Tables &Module, DataSet &Header, const TDocumentTable &Document, bool CodesMoved,
                       int CheckoutRefreshGroup)
{
    // The waiting position is taken at every post, whether or not codes moved. After a move it is
    // the document's new code, while the field may still hold the code it was first stored under.
    const std::int64_t insertBefore = TakeInsertBeforeDocCode();
    const std::int64_t code = CodesMoved && insertBefore > 0 ? insertBefore : Number(Header, Document.CodeField);
    // This group is requeried only when codes moved; a group of 0 means the document has none.
    if (CodesMoved && CheckoutRefreshGroup > 0)
        Module.RefreshTables(CheckoutRefreshGroup);
    Module.RefreshTables(Document.RefreshGroup);
    const bool wasScrolled = std::exchange(Module.ScrolledBySystem, true);
    if (!Header.isEmpty())
        Header.locate(Document.CodeField, qlonglong(code));
    Module.ScrolledBySystem = wasScrolled;
    CurrentDataSetState = mdsBrowse;
}

// Asks for the right, then the question, then the optional Confirm, and only then runs Delete. It
// returns Abort even after a successful delete: Delete has already removed the document and the
// lists are requeried here, so the data set must not go on to delete its current row itself.
Verdict DeleteWholeDocument(TDM_Tables &Module, DataSet &Header, const TDocumentTable &Document, const QString &Question,
                            const std::function<bool(std::int64_t Code)> &Delete, const QList<int> &AlsoRefresh,
                            const std::function<bool(std::int64_t Code)> &Confirm)
{
    if (!Module.Session.HasRight(DeleteDocumentsRight))
        return Verdict::Refuse(MsgNoRightToDeleteDocuments);
    // With the question switched off the answer counts as yes, and it is still left in
    // MsgDlgResult.
    MsgDlgResult = ConfirmRowDelete ? ShowMessageDlg(Question, mtWarning, mbYes | mbNo) : mrYes;
    if (MsgDlgResult != mrYes)
        return Verdict::Abort();
    const std::int64_t code = Number(Header, Document.CodeField);
    if (Confirm && !Confirm(code))
        return Verdict::Abort();
    if (!Delete(code))
        return Verdict::Abort();
    for (int group : AlsoRefresh)
        Module.RefreshTables(group);
    Module.RefreshTables(Document.RefreshGroup);
    const bool wasScrolled = std::exchange(Module.ScrolledBySystem, true);
    // The later documents have closed the gap, so the same code now finds the follower. After
    // deleting 9 of 9 nothing has that code, and 8 becomes current.
    if (!Header.locate(Document.CodeField, qlonglong(code)) && !Header.isEmpty())
        Header.locate(Document.CodeField, qlonglong(code - 1));
    Module.ScrolledBySystem = wasScrolled;
    return Verdict::Abort();
}

// The handlers run long after this call returns, so they hold their own copy of Rules. They hold
// only a reference to the module, which must outlive them, as must the tables Rules points to.
void InstallDocumentHeaderRules(TDM_Tables &Module, const TDocumentRules &Rules)
{
    DataSetEvents &events = Rules.Header->events;
    events.BeforeInsert = [](DataSet &table) {
        if (Verdict v = CheckEditOnEmptyTable(table); !v.accepted())
            return v;
        CurrentDataSetState = mdsInsert;
        return Verdict::Accept();
    };
    events.BeforeEdit = [Rules](DataSet &) {
        if (Rules.Rows)
            if (Verdict v = RefuseWhileEditing(*Rules.Rows, MsgFinishRowsFirst); !v.accepted())
                return v;
        CurrentDataSetState = mdsEdit;
        return Verdict::Accept();
    };
    // 0 means the document goes at the end. A position counts only for documents that allow
    // insertion and only while a new one is being posted, so an edit ignores one left waiting.
    const auto insertBefore = [Rules](const DataSet &table) -> std::int64_t {
        return Rules.InsertsBefore && table.state() == DataSet::State::Insert ? InsertBeforeDocCode : 0;
    };
    // The date comes first because the document's own checks may end with a question to the user,
    // which should not be asked for a date that is refused anyway.
    events.BeforePost = [&Module, Rules, insertBefore](DataSet &table) {
        if (Verdict v = CheckDocumentDate(Module, table, *Rules.Document, insertBefore(table)); !v.accepted())
            return v;
        return Rules.Checks(table);
    };
    events.InPostStart = [Rules](DataSet &table) {
        // An edited document is written where its window shows it, or not at all.
        if (table.state() == DataSet::State::Edit)
            return RefuseWhenMoved(table, *Rules.Document, ShownDocument(table, *Rules.Document, true));
        return TakeNewDocumentCode(table, *Rules.Document);
    };
    events.InPost = [Rules, insertBefore](DataSet &table) {
        const std::int64_t n = insertBefore(table);
        Verdict v = PlaceInsertedDocument(table, *Rules.Document, n);
        // True only when codes were really shifted; AfterDocumentPost picks the code to return to
        // by it.
        table.writeNote<TDocumentPostNote>().CodesMoved = v.accepted() && n > 0;
        return v;
    };
    events.AfterPost = [&Module, Rules](DataSet &table) {
        AfterDocumentPost(Module, table, *Rules.Document, table.writeNote<TDocumentPostNote>().CodesMoved,
                          Rules.CheckoutRefreshGroup);
    };
    // A cancelled insertion must give up its position, or the next new document would be placed
    // there.
    events.AfterCancel = [](DataSet &) {
        ClearInsertBeforeState();
        CurrentDataSetState = mdsBrowse;
    };
    events.BeforeDelete = [&Module, Rules](DataSet &table) {
        // Noted before the question is asked, so the document looked for later is the one that was
        // on screen when the delete began.
        const TShownDocument shown = ShownDocument(table, *Rules.Document, false);
        return DeleteWholeDocument(Module, table, *Rules.Document, Rules.DeleteQuestion,
                                   [&Rules, shown](std::int64_t code) {
                                       // The search and the delete run in one command under the
                                       // numbering lock, so the document cannot be renumbered
                                       // between them. Rules may be held by reference here because
                                       // DeleteWholeDocument calls this before it returns.
                                       return TMethods::ExecuteStoredProcCommand([&](QSqlDatabase &db) {
                                           // The document its window shows, or none.
                                           std::int64_t now = 0;
                                           if (QSqlError error = FindShownDocument(db, *Rules.Document, shown, now); error.isValid())
                                               return error;
                                           if (now != code)
                                               return ProcRefusal(MsgDocumentMovedElsewhere + MsgLineBreak + MsgDocumentMovedReadAgain);
                                           return Rules.Delete(db, code);
                                       });
                                   },
                                   Rules.DeleteRefreshes, Rules.ConfirmDelete);
    };
}

// The rows' counterpart of the header rules. Header and rows are never edited at the same time:
// each side refuses to start while the other has unfinished changes, since a row's post also
// rewrites the header's totals.
void InstallDocumentRowRules(TDM_Tables &Module, const TDocumentRowRules &Rules)
{
    DataSetEvents &events = Rules.Rows->events;
    events.BeforeInsert = [Rules](DataSet &table) {
        if (Verdict v = RefuseWhileEditing(*Rules.Header, MsgFinishHeaderFirst); !v.accepted())
            return v;
        // Clears an entry number that a delete may have left behind when it did not reach
        // AfterDelete.
        InsertBeforeEntryNo = 0;
        return CheckEditOnEmptyTable(table);
    };
    events.BeforeEdit = [Rules](DataSet &) {
        InsertBeforeEntryNo = 0;
        return RefuseWhileEditing(*Rules.Header, MsgFinishHeaderFirst);
    };
    events.BeforePost = Rules.Checks;
    // The code of the document a new row followed when another terminal had moved it.
    events.InPostStart = [Rules](DataSet &table) {
        return PlaceRowOnShownDocument(table, *Rules.Header, *Rules.Document, table.writeNote<TFollowedDocumentNote>().Code);
    };
    // The row, what it takes from stock and the document's totals: together or not at all. The
    // header as the write left it travels with the row's post, shown once the write has committed.
    events.InPost = [Rules](DataSet &table) {
        // These checks run inside the write and before the totals, so a refusal leaves the totals
        // untouched.
        if (Rules.InWriteChecks)
            if (Verdict v = Rules.InWriteChecks(table); !v.accepted())
                return v;
        const std::int64_t code = Number(table, Rules.Document->CodeField);
        QSqlRecord *stored = &table.writeNote<TStoredHeaderNote>().Header;
        return RunRuleWork(table, [&](QSqlDatabase &db) { return UpdateTotals(db, Rules.Document->Document, code, stored); });
    };
    events.AfterPost = [&Module, Rules](DataSet &table) {
        if (const std::int64_t code = table.writeNote<TFollowedDocumentNote>().Code; code > 0) {
            // The document moved and the row with it: both shown again at their new place.
            const std::int64_t entry = Number(table, R::Entry_No);
            Module.RefreshTables(Rules.Document->RefreshGroup);
            const bool wasScrolled = std::exchange(Module.ScrolledBySystem, true);
            // The header is placed first, because the row can only be found among the rows of the
            // current document.
            Rules.Header->locate(Rules.Document->CodeField, qlonglong(code));
            table.locate(R::Entry_No, qlonglong(entry));
            Module.ScrolledBySystem = wasScrolled;
        } else {
            ShowTotalsAgain(Module, *Rules.Header, table.writeNote<TStoredHeaderNote>().Header);
        }
        // Ended runs after a post and after a cancel alike, so what it does must suit both.
        if (Rules.Ended)
            Rules.Ended(table);
    };
    events.AfterCancel = [Rules](DataSet &table) {
        if (Rules.Ended)
            Rules.Ended(table);
    };
    events.BeforeDelete = [&Module](DataSet &table) {
        if (!Module.Session.HasRight(DeleteDocumentsRight))
            return Verdict::Refuse(MsgNoRightToDeleteDocuments);
        if (Verdict v = AskRowDelete(); !v.accepted())
            return v;
        // The number is kept here because the row is gone by the time AfterDelete needs its place
        // in the list.
        InsertBeforeEntryNo = Word(Number(table, R::Entry_No));
        CurrentDataSetState = mdsDelete;
        return Verdict::Accept();
    };
    // The later rows close the gap and the totals follow, with the delete or not at all.
    events.InDelete = [Rules](DataSet &table) {
        const std::int64_t code = Number(table, Rules.Document->CodeField);
        const std::int64_t entry = Number(table, R::Entry_No);
        // As with a new row, the code is the row's own and only the cross-reference number is the
        // header's.
        TShownDocument shown = ShownDocument(*Rules.Header, *Rules.Document, false);
        shown.Code = code;
        if (Verdict v = RefuseWhenMoved(table, *Rules.Document, shown); !v.accepted())
            return v;
        return RunRuleWork(table, [&](QSqlDatabase &db) {
            // The totals are updated only after the gap is closed without an error; the first
            // error is the one returned.
            const QSqlError error = CloseRowGap(db, Rules.Document->Document, code, entry);
            return error.isValid() ? error : UpdateTotals(db, Rules.Document->Document, code);
        });
    };
    events.AfterDelete = [&Module, Rules](DataSet &table) {
        CurrentDataSetState = mdsBrowse;
        // The row that followed the deleted one now has its number.
        ShowRowsAgain(Module, *Rules.Header, table, std::exchange(InsertBeforeEntryNo, Word(0)));
    };
}

Verdict CheckRowAccounts(DataSet &Row)
{
    if (Number(Row, R::General_Code) == 0)
        return Verdict::Refuse(MsgGeneralAccountEmpty, R::General_Code);
    if (Number(Row, R::Sub_Code) == 0)
        return Verdict::Refuse(MsgSubAccountEmpty, R::Sub_Code);
    return Verdict::Accept();
}

// Both fields are written every time, so a row whose tax setting was switched off does not keep
// its earlier tax and duty.
void SetRowTaxes(TDM_Tables &Module, DataSet &Row, std::int64_t Price, double Quantity, std::int64_t Discount)
{
    const TTaxSettings &percents = Module.Session.Tax();
    const TRowTaxes taxes = FieldText(Row, R::TaxValueApplied).trimmed() == TaxApplies
        ? RowTaxes(Price, Quantity, Discount, percents.TaxPercentValue, percents.DutyPercentValue)
        : TRowTaxes();
    Row.fieldByName(R::Tax).setValue(qlonglong(taxes.Tax));
    Row.fieldByName(R::Duty).setValue(qlonglong(taxes.Duty));
}

// Works on the data set's own connection, so that what it changes belongs to the same transaction
// as the row's write. An error is logged, raises SQLErrorFlag and becomes a refusal, which stops
// the write.
Verdict RunRuleWork(DataSet &DataSet, const std::function<QSqlError(QSqlDatabase &)> &Work)
{
    QSqlDatabase db = DataSet.connection();
    const QSqlError error = Work(db);
    if (!error.isValid())
        return Verdict::Accept();
    SQLErrorFlag = true;
    LogDatabaseError(error);
    // The database's own text is preferred; the driver's is used when that is blank.
    const QString server = error.databaseText().trimmed();
    return Verdict::Refuse(StoredProcErrorText + MsgLineBreak + (server.isEmpty() ? error.driverText().trimmed() : server));
}

Verdict RefuseWhileEditing(const DataSet &Other, const QString &Message)
{
    return Other.isEditing() ? Verdict::Refuse(Message) : Verdict::Accept();
}

// ---- the edges of a row's figures ----

QString LargestAmountText()
{
    return FormatMessageText(MsgLargestIs, {AmountInMessage(MaxRowAmount)});
}

// Returns -1 for figures outside the limits, so callers must test for it before using the result;
// 0 is a valid amount. The isfinite test is needed because a quantity that is not a number would
// pass both comparisons.
std::int64_t RowAmount(std::int64_t Price, double Quantity)
{
    if (Price < 0 || Price > MaxRowAmount || !std::isfinite(Quantity) || Quantity < 0 || Quantity > MaxQuantity)
        return -1;
    // Measured exactly in 128 bits first; within the edge, the figure the tables compute.
    const __int128 product = __int128(Price) * std::llround(Quantity * GoodsStockScale);
    if (product > __int128(MaxRowAmount) * GoodsStockScale)
        return -1;
    return RowTotalPrice(Price, Quantity);
}

Verdict CheckRowAmount(DataSet &Row, const QString &Field, std::int64_t &Amount)
{
    Amount = 0;
    const QVariant value = Row.value(Field).value();
    // An empty amount is accepted and reported as 0, and the field stays null; a caller that needs
    // an amount must check for it.
    if (value.isNull())
        return Verdict::Accept();
    bool whole = false;
    long double number = 0;
    // The value may arrive as a floating number, as text or as an integer, so each kind is brought
    // to one number and a mark that says whether it is whole.
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        whole = std::isfinite(d) && std::trunc(d) == d;
        number = d;
        break;
    }
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        // Read as an integer first, because a double holds whole numbers exactly only up to 2^53.
        // Text such as 12.0 fails here, passes as a double and counts as 12; 12.5 is refused as
        // not whole.
        qlonglong n = text.toLongLong(&whole);
        number = n;
        if (!whole) {
            bool isNumber = false;
            const double d = text.toDouble(&isNumber);
            if (!isNumber)
                return Verdict::Refuse(MsgAmountNotWhole, Field);
            whole = std::isfinite(d) && std::trunc(d) == d;
            number = d;
        }
        break;
    }
    default:
        whole = true;
        number = value.toLongLong();
        break;
    }
    if (!whole)
        return Verdict::Refuse(MsgAmountNotWhole, Field);
    // Must come before the conversion below, which is undefined for a number beyond 64 bits.
    // Negative amounts are allowed down to the same limit.
    if (number > MaxRowAmount || number < -MaxRowAmount)
        return Verdict::Refuse(MsgAmountTooLarge + MsgLineBreak + LargestAmountText(), Field);
    Amount = std::int64_t(number);
    // Stored as the whole number it is, on either engine.
    if (value.metaType().id() != QMetaType::LongLong)
        Row.fieldByName(Field).setValue(qlonglong(Amount));
    return Verdict::Accept();
}

Verdict CheckRowQuantity(DataSet &Row, const QString &Field, double &Quantity)
{
    Quantity = Row.value(Field).asFloat();
    // A quantity below zero would turn a sale into a purchase past every stock check.
    if (std::isnan(Quantity) || Quantity <= 0)
        return Verdict::Refuse(MsgQuantityEmpty, Field);
    // An infinite quantity passes the test for more than zero and is stopped here.
    if (!std::isfinite(Quantity) || Quantity > MaxQuantity)
        return Verdict::Refuse(MsgQuantityTooLarge + MsgLineBreak
                                   + FormatMessageText(MsgLargestIs, {AmountInMessage(std::int64_t(MaxQuantity))}),
                               Field);
    // Counted in the stock figures' units of 1/10,000, and stored as counted.
    const double counted = double(std::llround(Quantity * GoodsStockScale)) / GoodsStockScale;
    if (counted <= 0)
        return Verdict::Refuse(MsgQuantityTooFine, Field);
    if (counted != Quantity)
        Row.fieldByName(Field).setValue(counted);
    // The caller goes on with the rounded figure, so the amounts it works out agree with the
    // stored quantity.
    Quantity = counted;
    return Verdict::Accept();
}
