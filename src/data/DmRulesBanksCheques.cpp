/*
 * Checks and completes the rows of bank accounts, own cheque books, received cheques and
 * installment plans through the events of their tables. A before-post step refuses the row with a
 * message and a field, aborts, or lets it pass after writing trimmed, normalised or calculated
 * values back into it. For books and plans it also settles, with the user's consent, whether the
 * dependent rows are built again, and leaves that decision in a note on the write. The in-post
 * step reads the note and the completed row, so it relies on before-post having run first. Delete
 * steps look for uses of the row before they ask the user.
 */
#include "data/DmRulesBanksCheques.h"

#include <utility>

#include "common/DataTypesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmRulesCheckout.h"
#include "data/DmUnit.h"
#include "data/InstallmentPlan.h"
#include "data/MethodsCheques.h"
#include "data/MethodsLookups.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TableNames.h"
#include "platform/DataSet.h"

const QString MsgBankNameEmpty = QStringLiteral("لطفاً نام بانک را وارد کنيد");
const QString MsgBranchEmpty = QStringLiteral("لطفاً کد و نام شعبه بانک را وارد کنيد");
const QString MsgAccountNumberEmpty = QStringLiteral("لطفاً شماره حساب را وارد کنيد");
const QString MsgAccountOwnerEmpty = QStringLiteral("لطفاً نام صاحب حساب را وارد کنيد");
const QString MsgBankDuplicate = QStringLiteral("نام بانک و شعبه و حساب تكراري است. لطفاً نامي ديگر انتخاب نماييد.");
const QString MsgUsedBankKeyFixed = QStringLiteral("تغيير مقادير بانک،شعبه و شماره حساب، به دليل استفاده در \r\nچکهاي پرداختني، عمليات دريافت و پرداخت، مقدور نيست!");
// The %s is filled by BankBeforeDelete with the bank's name and branch joined by " - ".
const QString MsgUsedBankNoDelete = QStringLiteral("حذف رديف بانک «%s» به دليل استفاده در  \r\nچکهاي پرداختني، عمليات دريافت و پرداخت، مقدور نيست!");
const QString MsgFirstSheetEmpty = QStringLiteral("لطفاً شماره سريال اولين برگ دسته چك را وارد نماييد.");
const QString MsgFirstSheetDuplicate = QStringLiteral("شماره سريال اولين برگه اين دسته چک، تکراري است!\r\nلطفاً شماره صحيح را وارد نماييد.");
const QString MsgSheetsEmpty = QStringLiteral("لطفاً تعداد برگه هاي دسته چك را وارد نماييد.");
const QString MsgBookBankEmpty = QStringLiteral("لطفاً بانک مرتبط را انتخاب نماييد.");
const QString MsgBookIssueDateEmpty = QStringLiteral("لطفاً تاريخ صدور دسته چك را وارد نماييد.");
const QString MsgLeafSerialsDuplicate = QStringLiteral("شماره سريال تکراري در ليست چکها بوجود مي آيد!\r\nلطفاً شماره سريال اولين برگه و تعداد برگه ها را کنترل نماييد.");
const QString MsgUsedBookNoEdit = QStringLiteral("به دليل وجود چکهاي با وضعيت استفاده شده، ويرايش دسته چک، مقدور نيست!");
const QString MsgRegenerateLeaves = QStringLiteral("مقادير اصلي دسته چک تغيير يافته اند!\r\nآيا ليست جديد چکها صادر گردد؟");
const QString MsgUsedBookNoDelete = QStringLiteral("به دليل وجود چکهاي با وضعيت استفاده شده، حذف دسته چک، مقدور نيست!");
const QString MsgReceivedSerialDuplicate = QStringLiteral("شماره سريال چک تكراري است. لطفاً شماره سريال ديگر وارد نماييد.");
const QString MsgReceivedAccountEmpty = QStringLiteral("لطفاً شماره حساب مرتبط با چک را وارد نماييد!");
const QString MsgReceivedOwnerEmpty = QStringLiteral("لطفاً نام صاحب حساب مرتبط با چک را وارد نماييد!");
const QString MsgReceivedStatusEmpty = QStringLiteral("لطفاً وضعيت چک را تعيين نماييد!");
const QString MsgReceivedChequeTakenNoEdit = QStringLiteral("چك متناظر اين رديف، در عمليات دريافت استفاده شده و ويرايش مقدور نيست!");
const QString MsgReceivedChequeTakenNoDelete = QStringLiteral("چك متناظر اين رديف، در عمليات دريافت استفاده شده و حذف مقدور نيست!");
const QString MsgConfirmReceivedChequeDelete = QStringLiteral("رديف حذف شود؟");
const QString MsgPlanPersonEmpty = QStringLiteral("لطفاً طرف حساب را مشخص کنيد");
const QString MsgPlanDateEmpty = QStringLiteral("لطفاً تاريخ ثبت را وارد کنيد");
// Left open on purpose: CheckPlanDate appends the period's first date, PlanPeriodTo, its last date
// and PlanPeriodClose, so the four parts must keep reading as one sentence.
const QString MsgPlanDateOutOfPeriod = QStringLiteral("تاريخ فعلي با دوره مالي متناظر (  ");
const QString PlanPeriodTo = QStringLiteral(" تا ");
const QString PlanPeriodClose = QStringLiteral(") تناسب ندارد!");
const QString MsgPlanTotalEmpty = QStringLiteral("لطفاً مبلغ کل را وارد کنيد");
const QString MsgPlanPrePaidEmpty = QStringLiteral("لطفاً مبلغ پيش دريافت را وارد کنيد");
const QString MsgPlanCountEmpty = QStringLiteral("لطفاً تعداد کل اقساط را وارد کنيد");
const QString MsgPlanFirstDueEmpty = QStringLiteral("لطفاً تاريخ اولين سررسيد را وارد کنيد");
const QString MsgCollectedPlanFixed = QStringLiteral("به دليل وجود اقساط وصول شده، تغيير در مقادير اصلي اقساط، مقدور نيست!");
const QString MsgRecalculatePlan = QStringLiteral("مقادير اصلي اقساط تغيير يافته اند!\r\nآيا محاسبات اقساط دوباره انجام وليست جديد صادر گردد؟");
const QString MsgCollectedPlanNoDelete = QStringLiteral("به دليل وجود اقساط وصول شده، حذف دفترچه اقساط، مقدور نيست!");
const QString MsgPlanPrePaidAboveTotal = QStringLiteral("مبلغ پيش دريافت نبايد از مبلغ کل بيشتر باشد!");

namespace {

namespace B = Db::Jobs_Bank;
namespace K = Db::Jobs_ChecksBook;
namespace C = Db::Jobs_ReceivedCheques;
namespace L = Db::Jobs_InstallmentList;

// Longest serial kept for a received cheque; ReceivedChequeBeforePost cuts the text to it before
// comparing and storing.
constexpr int ReceivedSerialLength = 20;

// A changed book or plan whose leaves or installments are to be given again, from its
// before-post to its after-post.
// What a book's or a plan's post carries from its before-post to its writes and after-post:
// whether the user agreed to give it its leaves or installments again.
struct TRegenerateNote {
    // Starts false, so a post that reaches no question, such as an insert or an edit of a remark,
    // leaves the existing leaves or installments alone.
    bool Regenerate = false;
};

// Tells a row being added from a stored one being edited; checks against old values and dependent
// rows make sense for the latter only.
bool Inserting(DataSet &row)
{
    return row.state() == DataSet::State::Insert;
}

// ---- Bank accounts ----

Verdict BankBeforePost(TDM_Tables &module, DataSet &bank)
{
    // The order of the entries is the order in which the user is told about empty fields. A field
    // holding nothing but blanks counts as empty, because the test is on the trimmed text.
    const struct {
        const QString &field, &message;
    } required[] = {{B::Bank_Name, MsgBankNameEmpty},
                    {B::Branch, MsgBranchEmpty},
                    {B::AccountNumber, MsgAccountNumberEmpty},
                    {B::AccountOwner, MsgAccountOwnerEmpty}};
    for (const auto &r : required)
        if (TrimmedText(bank, r.field).isEmpty())
            return Verdict::Refuse(r.message, r.field);
    const QString name = TrimmedText(bank, B::Bank_Name), branch = TrimmedText(bank, B::Branch), account = TrimmedText(bank, B::AccountNumber);
    const bool stored = !Inserting(bank);
    // Stored keys are compared trimmed too, so an account number kept with its blanks is no change.
    const bool keyChanged = !stored || name != StoredText(bank, B::Bank_Name) || branch != StoredText(bank, B::Branch)
                            || account != StoredText(bank, B::AccountNumber);
    // Name, branch and account number together form the key. The owner is not part of it, so
    // correcting the owner of a bank already used in documents skips both the duplicate and the
    // usage check.
    if (keyChanged) {
        // The query needs no exclusion for the row's own record: it runs for a new row, or for one
        // whose trimmed key differs from the stored one. TRIM on the columns lets it find accounts
        // that were stored with surrounding blanks.
        const SqlCondition sameKey(QStringLiteral("TRIM(Bank_Name) = ? AND TRIM(Branch) = ? AND TRIM(AccountNumber) = ?"),
                                   {name, branch, account});
        if (Verdict v = RefuseWhenFound(TMethods::CodeExistsInTable(QStringLiteral("Jobs_Bank"), sameKey), MsgBankDuplicate,
                                        B::Bank_Name);
            !v.accepted())
            return v;
        // A new bank cannot be in use yet, so usage is looked up for stored rows only, and by the
        // stored code, which is the one existing documents refer to.
        if (stored)
            if (Verdict v = module.BankCodeIsUsed(StoredNumber(bank, B::Bank_Code)).Guard(MsgUsedBankKeyFixed, B::Bank_Name);
                !v.accepted())
                return v;
    }
    // Name and branch are stored trimmed, while the account number stays as typed; comparisons of
    // the account number therefore have to trim both sides.
    bank.fieldByName(B::Bank_Name).setValue(name);
    bank.fieldByName(B::Branch).setValue(branch);
    return ConfirmRowChanges(bank);
}

Verdict BankBeforeDelete(TDM_Tables &module, DataSet &bank)
{
    const QString label = TrimmedText(bank, B::Bank_Name) + QStringLiteral(" - ") + TrimmedText(bank, B::Branch);
    if (Verdict v = module.BankCodeIsUsed(bank.value(B::Bank_Code).asInt64())
                        .Guard(FormatMessageText(MsgUsedBankNoDelete, {label}));
        !v.accepted())
        return v;
    // Asked last, so the user is not made to confirm a delete that the usage check would refuse
    // anyway.
    return AskYesNo(MsgConfirmInfoDelete);
}

// ---- Own cheque books ----

// How many leaves of the book are no longer blank; -1 after a database error.
std::int64_t UsedLeaves(std::int64_t book)
{
    // COALESCE matters here: in SQL a NULL status compared with <> yields unknown and the leaf
    // would drop out of the count, so NULL is compared as an empty text instead.
    return TMethods::CodeExistsInTable(QStringLiteral("Jobs_DetailChecks"),
                                       SqlCondition(QStringLiteral("BookNo = ? AND COALESCE(Cheque_Status, '') <> ?"),
                                                    {qlonglong(book), ChequeStateBlank}));
}

// Checks a book in order of cost: the typed values first, then overlaps with other books, then the
// state of its own leaves. The question about new leaves comes after these, so an agreed
// regeneration is not followed by a refusal for a wrong value.
Verdict ChecksBookBeforePost(DataSet &book)
{
    const QString first = TrimmedText(book, K::FirstSheetSerialNo);
    if (first.isEmpty())
        return Verdict::Refuse(MsgFirstSheetEmpty, K::FirstSheetSerialNo);
    // Taken before the trimmed serial is written back, and used three times: for the duplicate
    // check on first serials, for the overlap check and for deciding whether the leaves must be
    // given again.
    const bool firstChanged = first != StoredText(book, K::FirstSheetSerialNo);
    if (firstChanged)
        if (Verdict v = RefuseWhenFound(TMethods::IsFirstSheetNoDuplicate(first), MsgFirstSheetDuplicate, K::FirstSheetSerialNo);
            !v.accepted())
            return v;
    book.fieldByName(K::FirstSheetSerialNo).setValue(first);
    const int sheets = book.value(K::NumberOfSheets).asInteger();
    // The same message covers a missing, a zero and a negative number of sheets. Later steps can
    // count on at least one leaf.
    if (sheets <= 0)
        return Verdict::Refuse(MsgSheetsEmpty, K::NumberOfSheets);
    // Must stay ahead of the overlap check and of the leaf creation, since both work from the
    // first serial and the number of sheets.
    if (!ChequeSerialsFit(first, sheets))
        return Verdict::Refuse(MsgFirstSheetNotNumber, K::FirstSheetSerialNo);
    if (book.value(K::Bank_Code).asInt64() == 0)
        return Verdict::Refuse(MsgBookBankEmpty, K::Bank_Code);
    if (TrimmedText(book, K::Issued_Date).isEmpty())
        return Verdict::Refuse(MsgBookIssueDateEmpty, K::Issued_Date);
    // The refusal carries no text of its own, only the field to return to.
    if (!NormaliseDate(book, K::Issued_Date))
        return Verdict::Refuse(QString(), K::Issued_Date);
    const std::int64_t bookNo = book.value(K::BookNo).asInt64();
    const bool sheetsChanged = sheets != StoredNumber(book, K::NumberOfSheets);
    // The book's own leaves are the ones the new leaves replace; another book's may not overlap.
    if (firstChanged || sheetsChanged)
        if (Verdict v = RefuseWhenFound(TMethods::IsChequeSerialNoDuplicate(first, sheets, Inserting(book) ? 0 : bookNo),
                                        MsgLeafSerialsDuplicate, K::FirstSheetSerialNo);
            !v.accepted())
            return v;
    // A new book has no leaves to replace, so it does not count as changed and no question is
    // asked for it.
    const bool mainChanged = (firstChanged || sheetsChanged) && !Inserting(book);
    if (!Inserting(book)) {
        // Applies to each edit of a stored book, not just to a new serial or sheet count: once one
        // leaf is no longer blank, even a corrected issue date is refused.
        if (Verdict v = RefuseWhenFound(UsedLeaves(bookNo), MsgUsedBookNoEdit); !v.accepted())
            return v;
        if (mainChanged) {
            // Counts all leaves, blank or not. With none there is nothing to replace, so the edit
            // passes without a question and without creating leaves.
            const std::int64_t leaves = TMethods::CodeExistsInTable(Db::Jobs_DetailChecks::Table, Db::Jobs_DetailChecks::BookNo, bookNo);
            if (leaves < 0)
                return Verdict::Abort();
            if (leaves > 0) {
                // For example, a stored book of 25 blank leaves changed to 50 sheets gets here
                // with leaves = 25. Yes sets the note and the post goes on; any other answer stops
                // the whole post, so the book cannot be saved with 50 sheets beside its 25 old
                // leaves.
                MsgDlgResult = ShowMessageDlg(MsgRegenerateLeaves, mtConfirmation, mbYes | mbNo);
                if (MsgDlgResult != mrYes)
                    return Verdict::Abort();
                book.writeNote<TRegenerateNote>().Regenerate = true;
            }
        }
    }
    return ConfirmRowChanges(book);
}

// A book whose first serial or number of sheets changed gets its leaves again with the change.
Verdict ChecksBookInPost(DataSet &book)
{
    if (!book.writeNote<TRegenerateNote>().Regenerate)
        return Verdict::Accept();
    // Read from the row and not from the note: before-post has already trimmed the serial and
    // checked it together with the sheet count, so these are the values being saved.
    const QString first = TrimmedText(book, K::FirstSheetSerialNo);
    const int sheets = book.value(K::NumberOfSheets).asInteger();
    const std::int64_t bookNo = book.value(K::BookNo).asInt64();
    return RunInWrite(book, [&](QSqlDatabase &db) { return ProcCreateCheckSerials(db, first, sheets, bookNo); });
}

Verdict ChecksBookBeforeDelete(DataSet &book)
{
    if (Verdict v = RefuseWhenFound(UsedLeaves(book.value(K::BookNo).asInt64()), MsgUsedBookNoDelete); !v.accepted())
        return v;
    // The leaves go with their book in the same statement (the key cascades).
    return AskYesNo(MsgConfirmInfoDelete);
}

// ---- Received cheques ----

// A received cheque that a payment has spent, or a receipt has taken, is refused with the error
// of the one that uses it.
Verdict RefuseWhenChequeUsed(const QString &serial, const QString &paidMessage, const QString &takenMessage)
{
    // The table names and messages are held by value because the names are built in place.
    // Payments come first, so a cheque found in both tables is reported with the payment's
    // message.
    const struct {
        QString table, message;
    } users[] = {{QStringLiteral("Jobs_PurchaseCheckout"), paidMessage}, {QStringLiteral("Jobs_SaleCheckout"), takenMessage}};
    for (const auto &u : users) {
        // Checkouts are matched by the serial text, under the same column name in both tables.
        // Callers must pass the serial the documents know, not one the user has just typed.
        const std::int64_t count = TMethods::NameExistsInTable(u.table, C::Serial_No, serial);
        // A negative count means the lookup failed. Stopping here keeps a failed query from being
        // taken for "not used".
        if (count < 0)
            return Verdict::Abort();
        if (count > 0)
            return RefuseWithError(u.message, C::Serial_No);
    }
    return Verdict::Accept();
}

Verdict ReceivedChequeBeforePost(DataSet &cheque)
{
    if (cheque.value(C::Person_Code).asInt64() == 0)
        return Verdict::Refuse(MsgCheckoutPersonEmpty, C::Person_Code);
    // Cut before every comparison, so the check sees exactly what will be stored. A serial of 23
    // characters is looked up and saved as its first 20, and is refused as a duplicate if another
    // cheque already has those 20.
    const QString serial = TrimmedText(cheque, C::Serial_No).left(ReceivedSerialLength);
    if (serial.isEmpty())
        return Verdict::Refuse(MsgChequeSerialEmpty, C::Serial_No);
    // Kept for two purposes: to see whether the serial changed, and to find the documents that
    // still refer to the cheque by its former serial.
    const QString oldSerial = StoredText(cheque, C::Serial_No);
    if (serial != oldSerial)
        if (Verdict v = RefuseWhenFound(TMethods::NameExistsInTable(QStringLiteral("Jobs_ReceivedCheques"), C::Serial_No, serial),
                                        MsgReceivedSerialDuplicate, C::Serial_No);
            !v.accepted())
            return v;
    cheque.fieldByName(C::Serial_No).setValue(serial);
    const QString type = TrimmedText(cheque, C::Cheque_Type);
    // An ordinary cheque needs a valid due date and a guarantee cheque has its date removed. For
    // another type the due date is left as it is, unchecked.
    if (type == ChequeTypeOrdinary) {
        if (TrimmedText(cheque, C::Due_Date).isEmpty())
            return Verdict::Refuse(MsgChequeDueDateEmpty, C::Due_Date);
        if (!NormaliseDate(cheque, C::Due_Date))
            return Verdict::Refuse(QString(), C::Due_Date);
    } else if (type == ChequeTypeGuarantee) {
        cheque.fieldByName(C::Due_Date).clear();
    }
    const struct {
        const QString &field, &message;
    } required[] = {{C::Bank_Name, MsgCardBankEmpty},
                    {C::Account_Number, MsgReceivedAccountEmpty},
                    {C::Account_Owner, MsgReceivedOwnerEmpty},
                    {C::Cheque_Status, MsgReceivedStatusEmpty}};
    for (const auto &r : required)
        if (TrimmedText(cheque, r.field).isEmpty())
            return Verdict::Refuse(r.message, r.field);
    // Serial, due date and amount are frozen once a document uses the cheque; bank, account, owner
    // and status stay editable. The test must follow the date handling above: the date is
    // normalised by then, and turning a dated ordinary cheque into a guarantee cheque clears it
    // and so counts as a change.
    if (!Inserting(cheque)
        && (serial != oldSerial || TrimmedText(cheque, C::Due_Date) != StoredText(cheque, C::Due_Date)
            || cheque.value(C::Cheque_Amount).asInt64() != StoredNumber(cheque, C::Cheque_Amount))) {
        // The old serial is passed because checkouts hold that one. Looking up the new serial
        // would find no use and let a spent cheque be renumbered.
        return RefuseWhenChequeUsed(oldSerial, MsgReceivedChequePaidNoEdit, MsgReceivedChequeTakenNoEdit);
    }
    return Verdict::Accept();
}

Verdict ReceivedChequeBeforeDelete(DataSet &cheque)
{
    if (Verdict v = RefuseWhenChequeUsed(TrimmedText(cheque, C::Serial_No), MsgReceivedChequePaidNoDelete,
                                         MsgReceivedChequeTakenNoDelete);
        !v.accepted())
        return v;
    return AskYesNo(MsgConfirmReceivedChequeDelete);
}

// ---- Installment plans ----

// A Solar date of the plan: present, valid (written back in full) and inside the fiscal period.
Verdict CheckPlanDate(const TRecPeriod &period, DataSet &plan, const QString &field, const QString &emptyMessage)
{
    if (TrimmedText(plan, field).isEmpty())
        return Verdict::Refuse(emptyMessage, field);
    if (!NormaliseDate(plan, field))
        return Verdict::Refuse(QString(), field);
    // Read again after NormaliseDate, because the limits are compared as text. That gives the
    // right order only with full, zero-padded, year-first dates: unpadded 1402/9/5 would sort
    // after 1402/12/01. Both ends of the period are allowed.
    const QString date = TrimmedText(plan, field);
    const QString begin = period.BeginDate.text();
    const QString end = period.EndDate.text();
    if (date < begin || date > end)
        return Verdict::Refuse(MsgPlanDateOutOfPeriod + begin + PlanPeriodTo + end + PlanPeriodClose, field);
    return Verdict::Accept();
}

// Validates the plan, settles whether its installments are given again, and fills in the
// calculated amounts. PlanInPost later takes those amounts from the row, so they have to be set
// here.
Verdict PlanBeforePost(const TRecPeriod &period, DataSet &plan)
{
    const std::int64_t person = plan.value(L::Person_Code).asInt64();
    if (person == 0)
        return Verdict::Refuse(MsgPlanPersonEmpty, L::Person_Code);
    if (Verdict v = CheckPlanDate(period, plan, L::Installment_Date, MsgPlanDateEmpty); !v.accepted())
        return v;
    const std::int64_t total = plan.value(L::Total_Amount).asInt64();
    if (total <= 0)
        return Verdict::Refuse(MsgPlanTotalEmpty, L::Total_Amount);
    const std::int64_t prePaid = plan.value(L::PrePaid_Amount).asInt64();
    // Null and zero are told apart: a plan without prepayment must say 0, while an empty field is
    // refused.
    if (plan.value(L::PrePaid_Amount).isNull() || prePaid < 0)
        return Verdict::Refuse(MsgPlanPrePaidEmpty, L::PrePaid_Amount);
    // Equality is allowed: with a total of 1000, a prepayment of 1000 passes and 1001 is refused.
    if (prePaid > total)
        return Verdict::Refuse(MsgPlanPrePaidAboveTotal, L::PrePaid_Amount);
    const int count = plan.value(L::Total_Installment).asInteger();
    if (count <= 0)
        return Verdict::Refuse(MsgPlanCountEmpty, L::Total_Installment);
    // An empty rate is stored as zero, so the comparison and the calculation below work with a
    // real number.
    if (plan.value(L::Interest_Rate).isNull())
        plan.fieldByName(L::Interest_Rate).setValue(0.0);
    const double rate = plan.value(L::Interest_Rate).asFloat();
    if (Verdict v = CheckPlanDate(period, plan, L::First_DueDate, MsgPlanFirstDueEmpty); !v.accepted())
        return v;
    // These six values shape the installments or say who owes them. The registration date is not
    // among them, so changing it keeps the list. Rates are compared as float because a value that
    // has been through single precision, such as 1.1, no longer equals its double but still equals
    // it after rounding to float.
    const bool mainChanged = !Inserting(plan)
                             && (total != StoredNumber(plan, L::Total_Amount) || prePaid != StoredNumber(plan, L::PrePaid_Amount)
                                 || count != StoredNumber(plan, L::Total_Installment) || person != StoredNumber(plan, L::Person_Code)
                                 || float(rate) != float(FieldValue(plan.fieldByName(L::Interest_Rate).oldValue()).asFloat())
                                 || TrimmedText(plan, L::First_DueDate) != StoredText(plan, L::First_DueDate));
    if (mainChanged) {
        const std::int64_t list = plan.value(L::InstallmentList_Code).asInt64();
        // Comes before the question, since a plan with collected installments may not have its
        // main values changed whatever the user answers.
        if (Verdict v = RefuseWhenFound(TMethods::CollectedInstallments(list), MsgCollectedPlanFixed); !v.accepted())
            return v;
        const std::int64_t installments = TMethods::CodeExistsInTable(QStringLiteral("Jobs_Installment"), L::InstallmentList_Code, list);
        if (installments < 0)
            return Verdict::Abort();
        if (installments > 0) {
            // Declining cancels the post as a whole; otherwise the plan's new amounts would stand
            // beside installments worked out from the old ones.
            MsgDlgResult = ShowMessageDlg(MsgRecalculatePlan, mtConfirmation, mbYes | mbNo);
            if (MsgDlgResult != mrYes)
                return Verdict::Abort();
            plan.writeNote<TRegenerateNote>().Regenerate = true;
        }
    }
    // Runs on each post, even when no main value changed or the plan is new. By now the total and
    // the count are above zero and the prepayment lies between 0 and the total.
    const TInstallmentPlanFigures figures = *CalculateInstallmentFigures(total, prePaid, count, rate);
    plan.fieldByName(L::Total_Rate).setValue(qlonglong(figures.Interest));
    plan.fieldByName(L::Total_NotPaid).setValue(qlonglong(figures.NotPaid));
    plan.fieldByName(L::Installment_Amount).setValue(qlonglong(figures.Installment));
    plan.fieldByName(L::Installment_LastAmount).setValue(qlonglong(figures.LastInstallment));
    return ConfirmRowChanges(plan);
}

// A plan whose main values changed gets its installments again with the change.
Verdict PlanInPost(DataSet &plan)
{
    if (!plan.writeNote<TRegenerateNote>().Regenerate)
        return Verdict::Accept();
    // The count, both amounts and the first due date are those before-post has just checked or
    // calculated, so the new list agrees with the totals saved in the plan.
    const std::int64_t list = plan.value(L::InstallmentList_Code).asInt64();
    const int count = plan.value(L::Total_Installment).asInteger();
    const std::int64_t installment = plan.value(L::Installment_Amount).asInt64();
    const std::int64_t last = plan.value(L::Installment_LastAmount).asInt64();
    const QString first = TrimmedText(plan, L::First_DueDate);
    return RunInWrite(plan, [&](QSqlDatabase &db) { return ProcCreateInstallmentList(db, list, count, installment, last, first); });
}

Verdict PlanBeforeDelete(DataSet &plan)
{
    // Deleting a plan would take its collected installments with it, so one collected installment
    // is enough to refuse.
    if (Verdict v = RefuseWhenFound(TMethods::CollectedInstallments(plan.value(L::InstallmentList_Code).asInt64()), MsgCollectedPlanNoDelete);
        !v.accepted())
        return v;
    // The installments go with their plan in the same statement (the key cascades).
    return AskYesNo(MsgConfirmInfoDelete);
}

} // namespace

// Call once the module's tables exist. The handlers hold a reference to the module, so it must
// outlive their use.
void InstallBankChequeRules(TDM_Tables &Module)
{
    const DataSetEvents::Before checkEmpty = [](DataSet &table) { return CheckEditOnEmptyTable(table); };

    DataSetEvents &bank = Module.Tbl_JobsBank.events;
    bank.BeforeInsert = checkEmpty;
    bank.BeforePost = [&Module](DataSet &table) { return BankBeforePost(Module, table); };
    bank.BeforeDelete = [&Module](DataSet &table) { return BankBeforeDelete(Module, table); };

    DataSetEvents &book = Module.Tbl_ChecksBook.events;
    book.BeforeInsert = checkEmpty;
    book.BeforePost = ChecksBookBeforePost;
    book.InPost = ChecksBookInPost;
    // Runs after each post of a book, whether or not its leaves were given again.
    book.AfterPost = [&Module](DataSet &) { Module.RefreshTables(8); };
    book.BeforeDelete = ChecksBookBeforeDelete;
    Module.Tbl_DetailChecks.events.BeforeInsert = checkEmpty;

    DataSetEvents &received = Module.Tbl_JobsReceivedCheques.events;
    received.BeforeInsert = checkEmpty;
    received.BeforePost = ReceivedChequeBeforePost;
    received.BeforeDelete = ReceivedChequeBeforeDelete;

    DataSetEvents &plan = Module.Tbl_JobsInstallmentList.events;
    plan.BeforeInsert = checkEmpty;
    // The period is fetched at each post and not once at installation, so dates are checked
    // against the session's period at that moment.
    plan.BeforePost = [&Module](DataSet &table) { return PlanBeforePost(Module.Session.Period(), table); };
    plan.InPost = PlanInPost;
    // Refreshes only when the installments were given again, so the note must still be readable
    // after the post.
    plan.AfterPost = [&Module](DataSet &table) {
        if (table.writeNote<TRegenerateNote>().Regenerate)
            Module.RefreshTables(16);
    };
    plan.BeforeDelete = PlanBeforeDelete;
}
