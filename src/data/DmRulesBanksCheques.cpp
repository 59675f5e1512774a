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
#include "platform/DataSet.h"

const QString MsgBankNameEmpty = QStringLiteral("لطفاً نام بانک را وارد کنيد");
const QString MsgBranchEmpty = QStringLiteral("لطفاً کد و نام شعبه بانک را وارد کنيد");
const QString MsgAccountNumberEmpty = QStringLiteral("لطفاً شماره حساب را وارد کنيد");
const QString MsgAccountOwnerEmpty = QStringLiteral("لطفاً نام صاحب حساب را وارد کنيد");
const QString MsgBankDuplicate = QStringLiteral("نام بانک و شعبه و حساب تكراري است. لطفاً نامي ديگر انتخاب نماييد.");
const QString MsgUsedBankKeyFixed = QStringLiteral("تغيير مقادير بانک،شعبه و شماره حساب، به دليل استفاده در \r\nچکهاي پرداختني، عمليات دريافت و پرداخت، مقدور نيست!");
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

const QString BankCode = QStringLiteral("Bank_Code");
const QString BankName = QStringLiteral("Bank_Name");
const QString Branch = QStringLiteral("Branch");
const QString AccountNumber = QStringLiteral("AccountNumber");
const QString AccountOwner = QStringLiteral("AccountOwner");
const QString BookNo = QStringLiteral("BookNo");
const QString FirstSheetSerialNo = QStringLiteral("FirstSheetSerialNo");
const QString NumberOfSheets = QStringLiteral("NumberOfSheets");
const QString IssuedDate = QStringLiteral("Issued_Date");
const QString SerialNo = QStringLiteral("Serial_No");
const QString PersonCode = QStringLiteral("Person_Code");
const QString ChequeType = QStringLiteral("Cheque_Type");
const QString DueDate = QStringLiteral("Due_Date");
const QString ChequeAmount = QStringLiteral("Cheque_Amount");
const QString ChequeBankName = QStringLiteral("Bank_Name");
const QString ChequeAccountNumber = QStringLiteral("Account_Number");
const QString ChequeAccountOwner = QStringLiteral("Account_Owner");
const QString ChequeStatus = QStringLiteral("Cheque_Status");
const QString ListCode = QStringLiteral("InstallmentList_Code");
const QString InstallmentDate = QStringLiteral("Installment_Date");
const QString TotalAmount = QStringLiteral("Total_Amount");
const QString PrePaidAmount = QStringLiteral("PrePaid_Amount");
const QString TotalInstallment = QStringLiteral("Total_Installment");
const QString InterestRate = QStringLiteral("Interest_Rate");
const QString FirstDueDate = QStringLiteral("First_DueDate");

constexpr int ReceivedSerialLength = 20;

// A changed book or plan whose leaves or installments are to be given again, from its
// before-post to its after-post.
// What a book's or a plan's post carries from its before-post to its writes and after-post:
// whether the user agreed to give it its leaves or installments again.
struct TRegenerateNote {
    bool Regenerate = false;
};

bool Inserting(DataSet &row)
{
    return row.state() == DataSet::State::Insert;
}

// ---- Bank accounts ----

Verdict BankBeforePost(TDM_Tables &module, DataSet &bank)
{
    const struct {
        const QString &field, &message;
    } required[] = {{BankName, MsgBankNameEmpty},
                    {Branch, MsgBranchEmpty},
                    {AccountNumber, MsgAccountNumberEmpty},
                    {AccountOwner, MsgAccountOwnerEmpty}};
    for (const auto &r : required)
        if (TrimmedText(bank, r.field).isEmpty())
            return Verdict::Refuse(r.message, r.field);
    const QString name = TrimmedText(bank, BankName), branch = TrimmedText(bank, Branch), account = TrimmedText(bank, AccountNumber);
    const bool stored = !Inserting(bank);
    // Stored keys are compared trimmed too, so an account number kept with its blanks is no change.
    const bool keyChanged = !stored || name != StoredText(bank, BankName) || branch != StoredText(bank, Branch)
                            || account != StoredText(bank, AccountNumber);
    if (keyChanged) {
        const SqlCondition sameKey(QStringLiteral("TRIM(Bank_Name) = ? AND TRIM(Branch) = ? AND TRIM(AccountNumber) = ?"),
                                   {name, branch, account});
        if (Verdict v = RefuseWhenFound(TMethods::CodeExistsInTable(QStringLiteral("Jobs_Bank"), sameKey), MsgBankDuplicate,
                                        BankName);
            !v.accepted())
            return v;
        if (stored)
            if (Verdict v = module.BankCodeIsUsed(StoredNumber(bank, BankCode)).Guard(MsgUsedBankKeyFixed, BankName);
                !v.accepted())
                return v;
    }
    bank.fieldByName(BankName).setValue(name);
    bank.fieldByName(Branch).setValue(branch);
    return ConfirmRowChanges(bank);
}

Verdict BankBeforeDelete(TDM_Tables &module, DataSet &bank)
{
    const QString label = TrimmedText(bank, BankName) + QStringLiteral(" - ") + TrimmedText(bank, Branch);
    if (Verdict v = module.BankCodeIsUsed(bank.value(BankCode).asInt64())
                        .Guard(FormatMessageText(MsgUsedBankNoDelete, {label}));
        !v.accepted())
        return v;
    return AskYesNo(MsgConfirmInfoDelete);
}

// ---- Own cheque books ----

// How many leaves of the book are no longer blank; -1 after a database error.
std::int64_t UsedLeaves(std::int64_t book)
{
    return TMethods::CodeExistsInTable(QStringLiteral("Jobs_DetailChecks"),
                                       SqlCondition(QStringLiteral("BookNo = ? AND COALESCE(Cheque_Status, '') <> ?"),
                                                    {qlonglong(book), ChequeStateBlank}));
}

Verdict ChecksBookBeforePost(DataSet &book)
{
    const QString first = TrimmedText(book, FirstSheetSerialNo);
    if (first.isEmpty())
        return Verdict::Refuse(MsgFirstSheetEmpty, FirstSheetSerialNo);
    const bool firstChanged = first != StoredText(book, FirstSheetSerialNo);
    if (firstChanged)
        if (Verdict v = RefuseWhenFound(TMethods::IsFirstSheetNoDuplicate(first), MsgFirstSheetDuplicate, FirstSheetSerialNo);
            !v.accepted())
            return v;
    book.fieldByName(FirstSheetSerialNo).setValue(first);
    const int sheets = book.value(NumberOfSheets).asInteger();
    if (sheets <= 0)
        return Verdict::Refuse(MsgSheetsEmpty, NumberOfSheets);
    if (!ChequeSerialsFit(first, sheets))
        return Verdict::Refuse(MsgFirstSheetNotNumber, FirstSheetSerialNo);
    if (book.value(BankCode).asInt64() == 0)
        return Verdict::Refuse(MsgBookBankEmpty, BankCode);
    if (TrimmedText(book, IssuedDate).isEmpty())
        return Verdict::Refuse(MsgBookIssueDateEmpty, IssuedDate);
    if (!NormaliseDate(book, IssuedDate))
        return Verdict::Refuse(QString(), IssuedDate);
    const std::int64_t bookNo = book.value(BookNo).asInt64();
    const bool sheetsChanged = sheets != StoredNumber(book, NumberOfSheets);
    // The book's own leaves are the ones the new leaves replace; another book's may not overlap.
    if (firstChanged || sheetsChanged)
        if (Verdict v = RefuseWhenFound(TMethods::IsChequeSerialNoDuplicate(first, sheets, Inserting(book) ? 0 : bookNo),
                                        MsgLeafSerialsDuplicate, FirstSheetSerialNo);
            !v.accepted())
            return v;
    const bool mainChanged = (firstChanged || sheetsChanged) && !Inserting(book);
    if (!Inserting(book)) {
        if (Verdict v = RefuseWhenFound(UsedLeaves(bookNo), MsgUsedBookNoEdit); !v.accepted())
            return v;
        if (mainChanged) {
            const std::int64_t leaves = TMethods::CodeExistsInTable(QStringLiteral("Jobs_DetailChecks"), BookNo, bookNo);
            if (leaves < 0)
                return Verdict::Abort();
            if (leaves > 0) {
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
    const QString first = TrimmedText(book, FirstSheetSerialNo);
    const int sheets = book.value(NumberOfSheets).asInteger();
    const std::int64_t bookNo = book.value(BookNo).asInt64();
    return RunInWrite(book, [&](QSqlDatabase &db) { return ProcCreateCheckSerials(db, first, sheets, bookNo); });
}

Verdict ChecksBookBeforeDelete(DataSet &book)
{
    if (Verdict v = RefuseWhenFound(UsedLeaves(book.value(BookNo).asInt64()), MsgUsedBookNoDelete); !v.accepted())
        return v;
    // The leaves go with their book in the same statement (the key cascades).
    return AskYesNo(MsgConfirmInfoDelete);
}

// ---- Received cheques ----

// A received cheque that a payment has spent, or a receipt has taken, is refused with the error
// of the one that uses it.
Verdict RefuseWhenChequeUsed(const QString &serial, const QString &paidMessage, const QString &takenMessage)
{
    const struct {
        QString table, message;
    } users[] = {{QStringLiteral("Jobs_PurchaseCheckout"), paidMessage}, {QStringLiteral("Jobs_SaleCheckout"), takenMessage}};
    for (const auto &u : users) {
        const std::int64_t count = TMethods::NameExistsInTable(u.table, SerialNo, serial);
        if (count < 0)
            return Verdict::Abort();
        if (count > 0)
            return RefuseWithError(u.message, SerialNo);
    }
    return Verdict::Accept();
}

Verdict ReceivedChequeBeforePost(DataSet &cheque)
{
    if (cheque.value(PersonCode).asInt64() == 0)
        return Verdict::Refuse(MsgCheckoutPersonEmpty, PersonCode);
    const QString serial = TrimmedText(cheque, SerialNo).left(ReceivedSerialLength);
    if (serial.isEmpty())
        return Verdict::Refuse(MsgChequeSerialEmpty, SerialNo);
    const QString oldSerial = StoredText(cheque, SerialNo);
    if (serial != oldSerial)
        if (Verdict v = RefuseWhenFound(TMethods::NameExistsInTable(QStringLiteral("Jobs_ReceivedCheques"), SerialNo, serial),
                                        MsgReceivedSerialDuplicate, SerialNo);
            !v.accepted())
            return v;
    cheque.fieldByName(SerialNo).setValue(serial);
    const QString type = TrimmedText(cheque, ChequeType);
    if (type == ChequeTypeOrdinary) {
        if (TrimmedText(cheque, DueDate).isEmpty())
            return Verdict::Refuse(MsgChequeDueDateEmpty, DueDate);
        if (!NormaliseDate(cheque, DueDate))
            return Verdict::Refuse(QString(), DueDate);
    } else if (type == ChequeTypeGuarantee) {
        cheque.fieldByName(DueDate).clear();
    }
    const struct {
        const QString &field, &message;
    } required[] = {{ChequeBankName, MsgCardBankEmpty},
                    {ChequeAccountNumber, MsgReceivedAccountEmpty},
                    {ChequeAccountOwner, MsgReceivedOwnerEmpty},
                    {ChequeStatus, MsgReceivedStatusEmpty}};
    for (const auto &r : required)
        if (TrimmedText(cheque, r.field).isEmpty())
            return Verdict::Refuse(r.message, r.field);
    if (!Inserting(cheque)
        && (serial != oldSerial || TrimmedText(cheque, DueDate) != StoredText(cheque, DueDate)
            || cheque.value(ChequeAmount).asInt64() != StoredNumber(cheque, ChequeAmount))) {
        return RefuseWhenChequeUsed(oldSerial, MsgReceivedChequePaidNoEdit, MsgReceivedChequeTakenNoEdit);
    }
    return Verdict::Accept();
}

Verdict ReceivedChequeBeforeDelete(DataSet &cheque)
{
    if (Verdict v = RefuseWhenChequeUsed(TrimmedText(cheque, SerialNo), MsgReceivedChequePaidNoDelete,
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
    const QString date = TrimmedText(plan, field);
    const QString begin = period.BeginDate.text();
    const QString end = period.EndDate.text();
    if (date < begin || date > end)
        return Verdict::Refuse(MsgPlanDateOutOfPeriod + begin + PlanPeriodTo + end + PlanPeriodClose, field);
    return Verdict::Accept();
}

Verdict PlanBeforePost(const TRecPeriod &period, DataSet &plan)
{
    const std::int64_t person = plan.value(PersonCode).asInt64();
    if (person == 0)
        return Verdict::Refuse(MsgPlanPersonEmpty, PersonCode);
    if (Verdict v = CheckPlanDate(period, plan, InstallmentDate, MsgPlanDateEmpty); !v.accepted())
        return v;
    const std::int64_t total = plan.value(TotalAmount).asInt64();
    if (total <= 0)
        return Verdict::Refuse(MsgPlanTotalEmpty, TotalAmount);
    const std::int64_t prePaid = plan.value(PrePaidAmount).asInt64();
    if (plan.value(PrePaidAmount).isNull() || prePaid < 0)
        return Verdict::Refuse(MsgPlanPrePaidEmpty, PrePaidAmount);
    if (prePaid > total)
        return Verdict::Refuse(MsgPlanPrePaidAboveTotal, PrePaidAmount);
    const int count = plan.value(TotalInstallment).asInteger();
    if (count <= 0)
        return Verdict::Refuse(MsgPlanCountEmpty, TotalInstallment);
    if (plan.value(InterestRate).isNull())
        plan.fieldByName(InterestRate).setValue(0.0);
    const double rate = plan.value(InterestRate).asFloat();
    if (Verdict v = CheckPlanDate(period, plan, FirstDueDate, MsgPlanFirstDueEmpty); !v.accepted())
        return v;
    const bool mainChanged = !Inserting(plan)
                             && (total != StoredNumber(plan, TotalAmount) || prePaid != StoredNumber(plan, PrePaidAmount)
                                 || count != StoredNumber(plan, TotalInstallment) || person != StoredNumber(plan, PersonCode)
                                 || float(rate) != float(FieldValue(plan.fieldByName(InterestRate).oldValue()).asFloat())
                                 || TrimmedText(plan, FirstDueDate) != StoredText(plan, FirstDueDate));
    if (mainChanged) {
        const std::int64_t list = plan.value(ListCode).asInt64();
        if (Verdict v = RefuseWhenFound(TMethods::CollectedInstallments(list), MsgCollectedPlanFixed); !v.accepted())
            return v;
        const std::int64_t installments = TMethods::CodeExistsInTable(QStringLiteral("Jobs_Installment"), ListCode, list);
        if (installments < 0)
            return Verdict::Abort();
        if (installments > 0) {
            MsgDlgResult = ShowMessageDlg(MsgRecalculatePlan, mtConfirmation, mbYes | mbNo);
            if (MsgDlgResult != mrYes)
                return Verdict::Abort();
            plan.writeNote<TRegenerateNote>().Regenerate = true;
        }
    }
    const TInstallmentPlanFigures figures = *CalculateInstallmentFigures(total, prePaid, count, rate);
    plan.fieldByName(QStringLiteral("Total_Rate")).setValue(qlonglong(figures.Interest));
    plan.fieldByName(QStringLiteral("Total_NotPaid")).setValue(qlonglong(figures.NotPaid));
    plan.fieldByName(QStringLiteral("Installment_Amount")).setValue(qlonglong(figures.Installment));
    plan.fieldByName(QStringLiteral("Installment_LastAmount")).setValue(qlonglong(figures.LastInstallment));
    return ConfirmRowChanges(plan);
}

// A plan whose main values changed gets its installments again with the change.
Verdict PlanInPost(DataSet &plan)
{
    if (!plan.writeNote<TRegenerateNote>().Regenerate)
        return Verdict::Accept();
    const std::int64_t list = plan.value(ListCode).asInt64();
    const int count = plan.value(TotalInstallment).asInteger();
    const std::int64_t installment = plan.value(QStringLiteral("Installment_Amount")).asInt64();
    const std::int64_t last = plan.value(QStringLiteral("Installment_LastAmount")).asInt64();
    const QString first = TrimmedText(plan, FirstDueDate);
    return RunInWrite(plan, [&](QSqlDatabase &db) { return ProcCreateInstallmentList(db, list, count, installment, last, first); });
}

Verdict PlanBeforeDelete(DataSet &plan)
{
    if (Verdict v = RefuseWhenFound(TMethods::CollectedInstallments(plan.value(ListCode).asInt64()), MsgCollectedPlanNoDelete);
        !v.accepted())
        return v;
    // The installments go with their plan in the same statement (the key cascades).
    return AskYesNo(MsgConfirmInfoDelete);
}

} // namespace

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
    book.AfterPost = [&Module](DataSet &) { Module.RefreshTables(8); };
    book.BeforeDelete = ChecksBookBeforeDelete;
    Module.Tbl_DetailChecks.events.BeforeInsert = checkEmpty;

    DataSetEvents &received = Module.Tbl_JobsReceivedCheques.events;
    received.BeforeInsert = checkEmpty;
    received.BeforePost = ReceivedChequeBeforePost;
    received.BeforeDelete = ReceivedChequeBeforeDelete;

    DataSetEvents &plan = Module.Tbl_JobsInstallmentList.events;
    plan.BeforeInsert = checkEmpty;
    plan.BeforePost = [&Module](DataSet &table) { return PlanBeforePost(Module.Session.Period(), table); };
    plan.InPost = PlanInPost;
    plan.AfterPost = [&Module](DataSet &table) {
        if (table.writeNote<TRegenerateNote>().Regenerate)
            Module.RefreshTables(16);
    };
    plan.BeforeDelete = PlanBeforeDelete;
}
