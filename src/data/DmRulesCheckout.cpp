/*
 * Guards the storing and deleting of receipt and payment rows and keeps installments, received
 * cheques and own cheque leaves in step with them. A before-event checks the row, fills or clears
 * fields by its kind, asks the user where needed, and puts the resulting state changes into the
 * row's write note. The in-write event applies that note in the row's transaction, and the
 * after-event requeries the table groups named in it. The note is the one link between the three
 * steps, so a change missing from it reaches neither the database nor the screen.
 */
#include "data/DmRulesCheckout.h"
#include "data/storage/TableNames.h"

#include <QSqlQuery>

#include <utility>

#include "common/AmountUnit.h"
#include "common/CodesUnit.h"
#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "data/DmRowRules.h"
#include "data/DmRulesDocuments.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsCheques.h"
#include "data/MethodsLookups.h"
#include "data/MethodsNumbering.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/ProcedureSupport.h"
#include "platform/DataSet.h"

// These texts are stored in the rows and compared whole with them, so changing a letter here makes
// rows already stored an unknown kind.
const QString AmountTypeCash = QStringLiteral("نقدي");
const QString AmountTypeReceivedCheque = QStringLiteral("دريافت چک");
const QString AmountTypeGuaranteeCheque = QStringLiteral("چک تضميني");
const QString AmountTypeInstallment = QStringLiteral("دريافت قسط");
const QString AmountTypeCardReader = QStringLiteral("کارتخوان");
const QString AmountTypeDeposit = QStringLiteral("واريز به حساب");
const QString AmountTypeIssueCheque = QStringLiteral("صدور چک");
const QString AmountTypeSpendCheque = QStringLiteral("خرج چک ديگران");
const QString MsgReceivedChequePaidNoEdit = QStringLiteral("چك متناظر اين رديف، در عمليات پرداخت خرج شده و ويرايش مقدور نيست!");
const QString MsgReceivedChequePaidNoDelete = QStringLiteral("چك متناظر اين رديف، در عمليات پرداخت خرج شده و حذف مقدور نيست!");
const QString MsgCheckoutPersonEmpty = QStringLiteral("لطفاً شخص طرف حساب را تعيين نماييد!");
const QString MsgReceiptKindEmpty = QStringLiteral("لطفاً نوع دريافت را تعيين نماييد!");
const QString MsgCheckoutBankNotChosen = QStringLiteral("نام بانک مرتبط را انتخاب نماييد");
const QString MsgReceiptKindFromCheque = QStringLiteral("تغيير نوع دريافت از چک به نقدي، قسط و ... ممکن نيست!\r\nرديف را حذف کرده و مجدداً رديف جديد با مشخصات مورد نظر ايجاد نماييد");
const QString MsgReceiptKindFromInstallment = QStringLiteral("تغيير نوع دريافت از قسط به نقدي، چک و ... ممکن نيست!\r\nرديف را حذف کرده و مجدداً رديف جديد با مشخصات مورد نظر ايجاد نماييد");
const QString MsgReceiptDateEmpty = QStringLiteral("لطفاً تاريخ دريافت را وارد نماييد!");
const QString MsgChequeSerialEmpty = QStringLiteral("لطفاً شماره سريال چک را وارد نماييد!");
const QString MsgReceiptAmountEmpty = QStringLiteral("لطفاً مبلغ دريافت را وارد نماييد!");
const QString MsgReceiptSerialDuplicate = QStringLiteral("شماره سريال چک تکراري است و قبلاً در عمليات دريافت استفاده شده است!");
const QString MsgInstallmentNotChosen = QStringLiteral("لطفاً شماره قسط را تعيين نماييد!");
// The first %s takes the installment's due date, the second the date of the receipt.
const QString MsgInstallmentNotDue = QStringLiteral("تاريخ وصول قسط هنوز فرا نرسيده است!\r\nتاريخ وصول = %s و تاريخ سند دريافت = %s\r\nآيا با اعلام دريافت قسط موافقيد؟");
const QString MsgCardBankEmpty = QStringLiteral("لطفاً نام بانک را وارد نماييد!");
const QString MsgCardNumberEmpty = QStringLiteral("لطفاً شماره کارت را وارد نماييد!");
const QString MsgConfirmInfoDelete = QStringLiteral("اطلاعات اين رديف حذف گردد؟");
const QString MsgDeleteCollectedCheque = QStringLiteral("چک اين رديف «پاس شده» است، آيا با حذف آن موافقيد؟");
const QString MsgDeleteCollectedInstallment = QStringLiteral("قسط اين رديف «وصول شده» است، آيا با حذف آن موافقيد؟");
const QString MsgPaymentKindEmpty = QStringLiteral("لطفاً نوع پرداخت را تعيين نماييد!");
const QString MsgNoCashOpeningBalance = QStringLiteral("موجودي اوليه صندوق ثبت نشده است!\r\nلطفاً در بخش تنظيمات اوليه، موجودي اوليه صندوق را ثبت نماييد");
const QString MsgNoBankOpeningBalance = QStringLiteral("موجودي اوليه بانک ثبت نشده است!\r\nلطفاً در بخش تنظيمات اوليه، موجودي اوليه بانک «%s» را ثبت نماييد");
// Joins the bank name and the account number into the single text that fills the one %s of the
// message above.
const QString AccountLabel = QStringLiteral(" :حساب");
const QString MsgPaymentKindFromCheque = QStringLiteral("تغيير نوع پرداخت از چک به نقدي، کارت و ... ممکن نيست!\r\nرديف را حذف کرده و مجدداً رديف جديد با مشخصات مورد نظر ايجاد نماييد");
const QString MsgPaymentDateEmpty = QStringLiteral("لطفاً تاريخ پرداخت را وارد نماييد!");
const QString MsgPaymentAmountEmpty = QStringLiteral("لطفاً مبلغ پرداخت را وارد نماييد!");
const QString MsgChequeDueDateEmpty = QStringLiteral("لطفاً تاريخ سررسيد چک را وارد نماييد!");
const QString MsgDueDateBeforeDocument = QStringLiteral("تاريخ سررسيد چک بايد بزرگتر از تاريخ سند باشد!");
const QString MsgChequeAmountFixed = QStringLiteral("تغيير مبلغ چک ممکن نيست!");
const QString MsgPaymentSerialDuplicate = QStringLiteral("شماره سريال چک تکراري است و قبلاً در عمليات پرداخت استفاده شده است!");
const QString MsgCashBalanceShort = QStringLiteral("موجودي صندوق براي پرداخت کافي نيست\r\nمبلغ موجودي = %s و مبلغ پرداختي = %s");
// The three places are filled in this order: bank name, balance, amount of the payment.
const QString MsgBankBalanceShort = QStringLiteral("موجودي بانک «%s» براي پرداخت کافي نيست\r\nمبلغ موجودي = %s و مبلغ پرداختي = %s");
const QString MsgPaymentStoredDespiteShortage = QStringLiteral("پرداخت با وجود کمبود موجودي ثبت مي شود.");
const QString MsgChosenChequeState = QStringLiteral("چک انتخابي بايد در وضعيت «%s» باشد!");
// Names the two states in which PaymentBeforePost accepts a newly chosen leaf, so it has to change
// together with that check.
const QString ChosenLeafStates = QStringLiteral("سفيد و مسترد شده");
const QString MsgChosenInstallmentState = QStringLiteral("قسط انتخابي بايد در وضعيت «%s» باشد!");

// The position of a text is cast to its TReceiptKind value, so the order here has to follow the
// enum: the card reader, at index 4, must be the value 4. The list copies the constants above and
// has to stay below them, as they are initialised in the order of this file.
const QStringList ReceiptKinds{AmountTypeCash,        AmountTypeReceivedCheque, AmountTypeGuaranteeCheque,
                               AmountTypeInstallment, AmountTypeCardReader,     AmountTypeDeposit};
// Same rule as for the receipts, with TPaymentKind. Both lists agree at 0, 2, 4 and 5 but differ
// at 1 and 3, so an index of one list must not be read with the other.
const QStringList PaymentKinds{AmountTypeCash,        AmountTypeIssueCheque, AmountTypeGuaranteeCheque,
                               AmountTypeSpendCheque, AmountTypeCardReader,  AmountTypeDeposit};

// A text that is not in the list, an empty one included, gives -1; the before-post rule counts on
// that being rkNone.
TReceiptKind ReceiptKindOf(const QString &AmountType)
{
    return TReceiptKind(ReceiptKinds.indexOf(AmountType.trimmed()));
}

// The payment counterpart, with the same -1 for an empty or unknown text, tested as pkNone.
TPaymentKind PaymentKindOf(const QString &AmountType)
{
    return TPaymentKind(PaymentKinds.indexOf(AmountType.trimmed()));
}

QSqlError TTreasuryStateChanges::Apply(QSqlDatabase &db) const
{
    // The first error leaves the lambda at once, so the changes after it are not tried and
    // ProcInTransaction is given the error.
    return ProcInTransaction(db, [&] {
        for (const TInstallmentChange &c : Installments)
            if (QSqlError error = ProcUpdateInstallmentStatus(db, c.ListCode, c.Code, c.FineAmount, c.Status, c.ReceiptDate);
                error.isValid())
                return error;
        // A cheque newly taken by a row carries the state it was checked to have; one that is
        // given back carries an empty ExpectedStatus.
        for (const TReceivedChequeChange &c : ReceivedCheques)
            if (QSqlError error = ProcUpdateReceivedCheckStatus(db, c.SerialNo, c.Status, QString(), 0, nullptr, c.ExpectedStatus);
                error.isValid())
                return error;
        // A leaf that is given back comes with empty dates, no recipient and amount 0, so nothing
        // of the former payment is passed on.
        for (const TLeafChange &c : Leaves)
            if (QSqlError error = ProcUpdateCheckStatus(db, c.BookNo, c.SerialNo, c.Status, c.IssueDate, c.DueDate, QString(),
                                                        c.Recipient, c.Amount);
                error.isValid())
                return error;
        // A default QSqlError is not valid, which means success here.
        return QSqlError();
    });
}

std::int64_t InstallmentLateFine(bool ApplyFine, std::int64_t Amount, const QString &DueDate, const QString &ReceiptDate,
                                 double MonthlyRate)
{
    // The dates are compared as texts, which gives the right order only when both have the same
    // year-first form with leading zeros. A receipt on the due date itself bears no fine.
    if (!ApplyFine || DueDate.isEmpty() || ReceiptDate <= DueDate)
        return 0;
    // The interest function is given twelve times the monthly rate: a MonthlyRate of 1.5 goes in
    // as 18.
    return InstallmentInterest(Amount, DueDate, ReceiptDate, float(12 * MonthlyRate));
}

namespace {

// The names taken from the receipts table are used on payment rows as well, so the columns that
// both tables share must keep the same names in both.
const QString &PersonCode = Db::Jobs_SaleCheckout::Person_Code;
const QString &AmountType = Db::Jobs_SaleCheckout::Amount_Type;
const QString &Amount = Db::Jobs_SaleCheckout::Amount;
const QString &PayOffDate = Db::Jobs_SaleCheckout::PayOff_Date;
const QString &PaymentType = Db::Jobs_SaleCheckout::PaymentType;
const QString &BankCode = Db::Jobs_SaleCheckout::Bank_Code;
const QString &SerialNo = Db::Jobs_SaleCheckout::Serial_No;
const QString &BookNo = Db::Jobs_PurchaseCheckout::BookNo;
const QString &DueDate = Db::Jobs_PurchaseCheckout::Due_Date;
const QString &InstallmentListCode = Db::Jobs_SaleCheckout::InstallmentList_Code;
const QString &InstallmentCode = Db::Jobs_SaleCheckout::Installment_Code;
// Cleared as a group for the kinds that use no card. The first entry is the field that a card row
// must have filled, so reordering the list would change which field is required.
const QStringList CardFields{QStringLiteral("Card_Number"), QStringLiteral("CardPursueNumber"), QStringLiteral("CardTerminal")};
const QString CardNumber = CardFields.first();
const QString &ReceiptsTable = Db::Jobs_SaleCheckout::Table;
const QString &PaymentsTable = Db::Jobs_PurchaseCheckout::Table;

// What the row being posted or deleted changes beside itself, from its before-event to its after-event.

std::int64_t Number(DataSet &row, const QString &field)
{
    // For the code fields the rules read 0 as "nothing chosen".
    return row.value(field).asInt64();
}

// Fields that are already null are passed over, so a row is not written to where there is nothing
// to remove.
void Clear(DataSet &row, const QStringList &fields)
{
    for (const QString &field : fields)
        if (!row.value(field).isNull())
            row.fieldByName(field).clear();
}

// One text of the first row that matches; false when the query failed (its error shown).
bool ReadText(const QString &table, const QString &field, const SqlCondition &condition, QString &value)
{
    // A failure is reported through the global SQLErrorFlag, which is why it is read right after
    // the call.
    TMethods::GetFieldAsString(table, field, value, condition);
    value = value.trimmed();
    return !SQLErrorFlag;
}

// The cheque is found by its serial number alone. Callers read an empty state as "no such cheque",
// apart from the false of a failed query.
bool ReceivedChequeState(const QString &serial, QString &state)
{
    return ReadText(QStringLiteral("Jobs_ReceivedCheques"), QStringLiteral("Cheque_Status"),
                    SqlCondition::equals(SerialNo, serial), state);
}

// Here the serial counts only together with its book: the same serial in another book is another
// leaf.
bool LeafState(std::int64_t book, const QString &serial, QString &state)
{
    return ReadText(QStringLiteral("Jobs_DetailChecks"), QStringLiteral("Cheque_Status"),
                    SqlCondition(QStringLiteral("BookNo = ? AND Serial_No = ?"), {qlonglong(book), serial}), state);
}

// What a receipt needs to know of an installment, together with the fine terms of its plan. Found
// tells a missing row from one whose values are zero or empty.
struct TInstallmentFacts {
    bool Found = false;
    QString DueDate, Status;
    std::int64_t Amount = 0;
    bool ApplyFine = false;
    double MonthlyRate = 0;
};

// Returns true also when no row matches; false is left for a failed query. The caller therefore
// refuses on a missing installment but aborts on false.
bool ReadInstallment(std::int64_t listCode, std::int64_t code, TInstallmentFacts &facts)
{
    // Reset first, so a caller's earlier values cannot pass for those of this installment.
    facts = TInstallmentFacts();
    QSqlQuery query;
    if (!TMethods::OpenSQLQuery(
            query, SqlCondition(QStringLiteral("SELECT i.Installment_DueDate, i.Installment_Status, i.Installment_Amount, "
                                               "l.ApplyFineDelay, l.Interest_Rate FROM Jobs_Installment i "
                                               "JOIN Jobs_InstallmentList l ON l.InstallmentList_Code = i.InstallmentList_Code "
                                               "WHERE i.InstallmentList_Code = ? AND i.Installment_Code = ?"),
                                {qlonglong(listCode), qlonglong(code)})))
        return false;
    if (query.next()) {
        facts.Found = true;
        facts.DueDate = query.value(0).toString().trimmed();
        facts.Status = query.value(1).toString().trimmed();
        facts.Amount = query.value(2).toLongLong();
        facts.ApplyFine = query.value(3).toBool();
        facts.MonthlyRate = query.value(4).toDouble();
    }
    // Releases the result set before the caller goes on.
    query.finish();
    return true;
}

// The receipt row of the opening balance of a place (the kind, not any row of the place).
std::int64_t OpeningBalanceRows(const QString &place, std::int64_t bank)
{
    // Opening balances are kept as receipt rows, so this table is asked for payments too. The
    // caller treats a negative count as a failed query.
    SqlCondition condition = SqlCondition::equals(AmountType, OpeningBalanceKind)
                                 .andAlso(SqlCondition::equals(PaymentType, place));
    // There is one cash box, but each bank account has its own opening balance, so the account is
    // part of the condition for a bank.
    if (place == PaymentTypeBank)
        condition.andAlso(SqlCondition::equals(BankCode, qlonglong(bank)));
    return TMethods::TableHasValues(ReceiptsTable, condition);
}

// A receipt or payment belongs to the open year: a date typed outside it is refused with the
// year's range. A row carried from an earlier year (an open cheque) keeps its own date as long as
// nobody changes it.
Verdict CheckDateInOpenYear(DataSet &row)
{
    // The date must have been normalised before this is called, because it is compared as text
    // with the stored one. The leave to keep an old date does not cover an inserted row, which has
    // no earlier date to keep.
    const QString date = TrimmedText(row, PayOffDate);
    const TRecPeriod &period = CurrentConnInfo.CurrentPeriod;
    if ((row.state() != DataSet::State::Insert && date == StoredText(row, PayOffDate)) || DateInPeriod(date, period))
        return Verdict::Accept();
    return Verdict::Refuse(MsgDateOutOfPeriodOpen + period.BeginDate.text() + MsgDateOutOfPeriodTo + period.EndDate.text()
                               + MsgDateOutOfPeriodClose,
                           PayOffDate);
}

Verdict RefuseChosenState(const QString &states, const QString &field)
{
    return Verdict::Refuse(FormatMessageText(MsgChosenChequeState, {states}), field);
}

// A received cheque that a row names anew: in no other row of the table (the serial is asked
// on insert as well as on change), and in the state the row takes it from.
Verdict CheckNewReceivedCheque(const QString &table, const QString &serial, const QString &duplicateMessage,
                               const QString &requiredState)
{
    // The serial is looked for in the given table only, so one cheque may stand once among the
    // receipts and once among the payments: received first, then spent.
    if (Verdict v = RefuseWhenFound(TMethods::NameExistsInTable(table, SerialNo, serial), duplicateMessage, SerialNo);
        !v.accepted())
        return v;
    QString state;
    if (!ReceivedChequeState(serial, state))
        return Verdict::Abort();
    // A serial with no cheque behind it has an empty state, which differs from the required one,
    // and so is refused as well.
    return state == requiredState ? Verdict::Accept() : RefuseChosenState(requiredState, SerialNo);
}

// ---- Receipts ----

Verdict ReceiptBeforePost(DataSet &row)
{
    // The row is checked from the general to the particular: person, kind, place, old cheque,
    // date, then the fields of its kind. The state changes are worked out last, by comparing the
    // row with its stored values.
    if (Number(row, PersonCode) == 0)
        return Verdict::Refuse(MsgCheckoutPersonEmpty, PersonCode);
    const QString kindText = TrimmedText(row, AmountType);
    const TReceiptKind kind = ReceiptKindOf(kindText);
    if (kind == rkNone)
        return Verdict::Refuse(MsgReceiptKindEmpty, AmountType);
    // A kind that cannot change is refused before anything is asked of the new one.
    const QString oldKind = StoredText(row, AmountType);
    // On a new row the stored kind is empty and nothing is locked. Changing between the two cheque
    // kinds is refused too: with the serial unchanged, no state change would be noted further down
    // and the cheque would keep the state of the old kind.
    if ((oldKind == AmountTypeReceivedCheque || oldKind == AmountTypeGuaranteeCheque) && kindText != oldKind)
        return Verdict::Refuse(MsgReceiptKindFromCheque, AmountType);
    // The lock works one way: a cash receipt may still become an installment or a cheque.
    if (oldKind == AmountTypeInstallment && kindText != oldKind)
        return Verdict::Refuse(MsgReceiptKindFromInstallment, AmountType);
    const bool cheque = kind == rkReceivedCheque || kind == rkGuaranteeCheque;
    // A cheque receipt carries no place, while card reader and deposit get the bank whatever was
    // typed. Cash and installments keep the place the user chose.
    if (cheque)
        Clear(row, {PaymentType});
    else if (kind == rkCardReader || kind == rkDeposit)
        row.fieldByName(PaymentType).setValue(PaymentTypeBank);
    // The card reader is left out because its own case below asks for the bank with another
    // message.
    if ((kind == rkCash || kind == rkInstallment || kind == rkDeposit) && TrimmedText(row, PaymentType) == PaymentTypeBank
        && Number(row, BankCode) == 0)
        return Verdict::Refuse(MsgCheckoutBankNotChosen, BankCode);
    // A receipt whose cheque has been paid out stays as it is while the cheque is spent.
    const QString oldSerial = StoredText(row, SerialNo);
    // The stored serial is asked, not the typed one; otherwise entering a different serial would
    // release a cheque that has already been paid out.
    if (!oldSerial.isEmpty()) {
        QString state;
        if (!ReceivedChequeState(oldSerial, state))
            return Verdict::Abort();
        if (state == ChequeStateSpent)
            return RefuseWithError(MsgReceivedChequePaidNoEdit, SerialNo);
    }
    if (TrimmedText(row, PayOffDate).isEmpty())
        return Verdict::Refuse(MsgReceiptDateEmpty, PayOffDate);
    if (!NormaliseDate(row, PayOffDate))
        return Verdict::Refuse(QString(), PayOffDate);
    if (Verdict v = CheckDateInOpenYear(row); !v.accepted())
        return v;
    // Read again after the normalising, so the comparisons below and the installment's receipt
    // date use the normalised text.
    const QString date = TrimmedText(row, PayOffDate);

    // Stays 0 for the kinds other than an installment.
    std::int64_t fine = 0;
    switch (kind) {
    case rkReceivedCheque:
    case rkGuaranteeCheque: {
        const QString serial = TrimmedText(row, SerialNo);
        if (serial.isEmpty())
            return Verdict::Refuse(MsgChequeSerialEmpty, SerialNo);
        if (Number(row, Amount) <= 0)
            return Verdict::Refuse(MsgReceiptAmountEmpty, Amount);
        // The trimmed serial is written back, so the row stores the same text that the look-ups
        // and the state change use.
        row.fieldByName(SerialNo).setValue(serial);
        // An unchanged serial must skip this check: it would find its own row as a duplicate, and
        // its cheque has left the issued state through this very receipt.
        if (serial != oldSerial)
            if (Verdict v = CheckNewReceivedCheque(ReceiptsTable, serial, MsgReceiptSerialDuplicate, ChequeStateIssued);
                !v.accepted())
                return v;
        // Besides tidying up, this sets the installment codes to nothing, which the comparison
        // with the stored codes below relies on.
        Clear(row, CardFields + QStringList{InstallmentListCode, InstallmentCode});
        break;
    }
    case rkInstallment: {
        const std::int64_t list = Number(row, InstallmentListCode);
        const std::int64_t code = Number(row, InstallmentCode);
        if (list == 0)
            return Verdict::Refuse(MsgInstallmentNotChosen, InstallmentListCode);
        TInstallmentFacts installment;
        // A failed query aborts without a message of its own; a missing installment is the user's
        // choice to correct and is refused at the field.
        if (!ReadInstallment(list, code, installment))
            return Verdict::Abort();
        if (!installment.Found)
            return Verdict::Refuse(MsgInstallmentNotChosen, InstallmentListCode);
        // An installment that this row already holds was set to collected by it, so the issued
        // state is asked only of a newly chosen one.
        const bool sameInstallment = list == StoredNumber(row, InstallmentListCode) && code == StoredNumber(row, InstallmentCode);
        if (!sameInstallment && installment.Status != ChequeStateIssued)
            return Verdict::Refuse(FormatMessageText(MsgChosenInstallmentState, {ChequeStateIssued}), InstallmentListCode);
        // An early receipt is a question, not an error: a no stops the post. A receipt on the due
        // date asks nothing.
        if (date < installment.DueDate)
            // Each date kept whole on its side of "=" in the right-to-left line.
            if (Verdict v = AskYesNo(FormatMessageText(MsgInstallmentNotDue, {RLM + installment.DueDate + RLM, RLM + date + RLM}));
                !v.accepted())
                return v;
        // Based on the installment's own amount, not on the Amount of the row. The fine goes into
        // the installment's state change; the row itself is left as it is.
        fine = InstallmentLateFine(installment.ApplyFine, installment.Amount, installment.DueDate, date,
                                   installment.MonthlyRate);
        Clear(row, CardFields + QStringList{SerialNo});
        break;
    }
    case rkCardReader:
        if (Number(row, Amount) <= 0)
            return Verdict::Refuse(MsgReceiptAmountEmpty, Amount);
        if (Number(row, BankCode) == 0)
            return Verdict::Refuse(MsgCardBankEmpty, BankCode);
        if (TrimmedText(row, CardNumber).isEmpty())
            return Verdict::Refuse(MsgCardNumberEmpty, CardNumber);
        Clear(row, {SerialNo, InstallmentListCode, InstallmentCode});
        break;
    // An unknown kind cannot arrive here, as it was refused at the top.
    default: // cash and deposits
        if (Number(row, Amount) <= 0)
            return Verdict::Refuse(MsgReceiptAmountEmpty, Amount);
        Clear(row, CardFields + QStringList{SerialNo, InstallmentListCode, InstallmentCode});
        break;
    }
    // Asked after the filling and clearing above, so the changes put to the user are those of the
    // row as it will be stored.
    if (Verdict v = ConfirmRowChanges(row); !v.accepted())
        return v;

    // Nothing is written to the other tables yet; the changes are only collected for the in-write
    // event.
    TTreasuryStateChanges changes;
    const std::int64_t list = Number(row, InstallmentListCode), code = Number(row, InstallmentCode);
    const std::int64_t oldList = StoredNumber(row, InstallmentListCode), oldCode = StoredNumber(row, InstallmentCode);
    // Moving a receipt from installment 2 to 3 of plan 5 gives two changes: 5/2 goes back to
    // issued without date or fine, and 5/3 becomes collected. A new row has stored codes of 0 and
    // gives only the second.
    if (list != oldList || code != oldCode) {
        if (oldList != 0)
            changes.Installments << TInstallmentChange{oldList, oldCode, ChequeStateIssued, QString(), 0};
        if (list != 0)
            changes.Installments << TInstallmentChange{list, code, ChequeStateCollected, date, fine};
    } else if (list != 0 && date != StoredText(row, PayOffDate)) {
        // The same installment with another receipt date is sent again, because its fine depends
        // on that date.
        changes.Installments << TInstallmentChange{list, code, ChequeStateCollected, date, fine};
    }
    // A refresh group is added only along with a change, so a post that touches no installment
    // does not requery them.
    if (!changes.Installments.isEmpty())
        changes.RefreshGroups << 16;
    const QString serial = TrimmedText(row, SerialNo);
    // The old cheque goes back to issued and the new one takes the state of the kind: held for a
    // received cheque, guarantee for a guarantee cheque. With the serial unchanged, the cheque is
    // left alone.
    if (cheque && serial != oldSerial) {
        if (!oldSerial.isEmpty())
            changes.ReceivedCheques << TReceivedChequeChange{oldSerial, ChequeStateIssued, QString()};
        // The last value repeats the state checked above, because that check ran before the write
        // and the cheque may have changed in between.
        changes.ReceivedCheques << TReceivedChequeChange{
            serial, kind == rkReceivedCheque ? ChequeStateHeld : ChequeStateGuarantee, ChequeStateIssued};
        changes.RefreshGroups << 17;
    }
    // Assigned even when empty, so the note describes this post and nothing before it.
    row.writeNote<TTreasuryStateChanges>() = changes;
    return Verdict::Accept();
}

// A spent cheque is refused before the user is asked anything. Once the questions are answered,
// the note takes the reverse of what the post did: the installment or cheque goes back to issued.
Verdict ReceiptBeforeDelete(DataSet &row)
{
    const QString kindText = TrimmedText(row, AmountType);
    const QString serial = TrimmedText(row, SerialNo);
    QString state;
    if (!serial.isEmpty()) {
        if (!ReceivedChequeState(serial, state))
            return Verdict::Abort();
        // A receipt whose cheque has been paid out stays as it is while the cheque is spent.
        if (state == ChequeStateSpent)
            return RefuseWithError(MsgReceivedChequePaidNoDelete, SerialNo);
    }
    if (Verdict v = AskYesNo(MsgConfirmInfoDelete); !v.accepted())
        return v;
    // A second question on top of the general one. Without a serial the state is empty and the
    // question does not come up.
    if (kindText == AmountTypeReceivedCheque && state == ChequeStateCollected)
        if (Verdict v = AskYesNo(MsgDeleteCollectedCheque); !v.accepted())
            return v;
    TTreasuryStateChanges changes;
    if (kindText == AmountTypeInstallment) {
        if (Verdict v = AskYesNo(MsgDeleteCollectedInstallment); !v.accepted())
            return v;
        // A row without a plan code has no installment to give back.
        if (const std::int64_t list = Number(row, InstallmentListCode); list != 0) {
            changes.Installments << TInstallmentChange{list, Number(row, InstallmentCode), ChequeStateIssued, QString(), 0};
            changes.RefreshGroups << 16;
        }
    }
    // An empty state means no serial or no cheque with that serial, so there is nothing to set
    // back.
    if ((kindText == AmountTypeReceivedCheque || kindText == AmountTypeGuaranteeCheque) && !state.isEmpty()) {
        changes.ReceivedCheques << TReceivedChequeChange{serial, ChequeStateIssued, QString()};
        changes.RefreshGroups << 17;
    }
    row.writeNote<TTreasuryStateChanges>() = changes;
    return Verdict::Accept();
}

// ---- Payments ----

Verdict PaymentBeforePost(DataSet &row)
{
    // Runs in the order kind, place, opening balance, person, date, fields of the kind, balance.
    // As with receipts, the leaf and cheque changes are worked out at the end against the stored
    // values.
    const QString kindText = TrimmedText(row, AmountType);
    const TPaymentKind kind = PaymentKindOf(kindText);
    if (kind == pkNone)
        return Verdict::Refuse(MsgPaymentKindEmpty, AmountType);
    // A kind that cannot change is refused before anything is asked of the new one.
    const QString oldKind = StoredText(row, AmountType);
    // The three cheque kinds cannot be exchanged for one another either. An issued cheque turned
    // into a guarantee cheque on the same leaf would match neither branch that writes the leaf
    // below, leaving it in its old state.
    if ((oldKind == AmountTypeIssueCheque || oldKind == AmountTypeSpendCheque || oldKind == AmountTypeGuaranteeCheque)
        && kindText != oldKind)
        return Verdict::Refuse(MsgPaymentKindFromCheque, AmountType);
    // Cheques written on a leaf of an own book; a spent cheque is someone else's and is tracked
    // among the received cheques instead.
    const bool ownCheque = kind == pkIssueCheque || kind == pkGuaranteeCheque;
    // An issued cheque and a card payment are set to the bank. Guarantee and spent cheques lose
    // their place, which also keeps them out of both balance checks.
    if (kind == pkIssueCheque || kind == pkCardReader)
        row.fieldByName(PaymentType).setValue(PaymentTypeBank);
    else if (kind == pkGuaranteeCheque || kind == pkSpendCheque)
        Clear(row, {PaymentType});
    const std::int64_t bank = Number(row, BankCode);
    const QString place = TrimmedText(row, PaymentType);
    // Unlike on the receipts side, a deposit keeps its chosen place here, so it can be paid from
    // the cash box as well as from a bank.
    if ((kind == pkCash || kind == pkDeposit) && place == PaymentTypeBank && bank == 0)
        return Verdict::Refuse(MsgCheckoutBankNotChosen, BankCode);
    QString bankName, accountNumber;
    // Name and account number serve the messages below; without a bank code there is nothing to
    // read.
    if (bank != 0 && !TMethods::GetBankInformation(bank, bankName, accountNumber))
        return Verdict::Abort();
    // Money leaves the cash box or a bank only after that place's opening balance (own and
    // guarantee cheques count from their collection on).
    const bool bankBalance = place == PaymentTypeBank && !ownCheque;
    // In effect this covers cash, deposits and card payments. An issued cheque has the bank as its
    // place too, but ownCheque takes it out.
    if (place == PaymentTypeCashBox || bankBalance) {
        const std::int64_t openings = OpeningBalanceRows(place, bank);
        // Tested before the zero, so a failed query is not reported to the user as a missing
        // opening balance.
        if (openings < 0)
            return Verdict::Abort();
        if (openings == 0 && place == PaymentTypeCashBox)
            return Verdict::Refuse(MsgNoCashOpeningBalance, PaymentType);
        if (openings == 0)
            return Verdict::Refuse(FormatMessageText(MsgNoBankOpeningBalance, {bankName + AccountLabel + accountNumber}), BankCode);
    }
    const std::int64_t person = Number(row, PersonCode);
    if (person == 0)
        return Verdict::Refuse(MsgCheckoutPersonEmpty, PersonCode);
    if (TrimmedText(row, PayOffDate).isEmpty())
        return Verdict::Refuse(MsgPaymentDateEmpty, PayOffDate);
    if (!NormaliseDate(row, PayOffDate))
        return Verdict::Refuse(QString(), PayOffDate);
    if (Verdict v = CheckDateInOpenYear(row); !v.accepted())
        return v;
    const QString date = TrimmedText(row, PayOffDate);
    const std::int64_t amount = Number(row, Amount);
    const QString serial = TrimmedText(row, SerialNo);
    const QString oldSerial = StoredText(row, SerialNo);
    const std::int64_t book = Number(row, BookNo), oldBook = StoredNumber(row, BookNo);
    // Both parts must match, since the same serial in a different book is a different leaf.
    const bool sameLeaf = book == oldBook && serial == oldSerial;
    // Filled in the own cheque case only. An empty oldLeafState later means that there is no
    // former leaf to set back.
    QString oldLeafState, recipient;

    switch (kind) {
    case pkIssueCheque:
    case pkGuaranteeCheque: {
        if (serial.isEmpty())
            return Verdict::Refuse(MsgChequeSerialEmpty, SerialNo);
        if (amount <= 0)
            return Verdict::Refuse(MsgPaymentAmountEmpty, Amount);
        // A guarantee cheque needs no due date and is later written to its leaf without one.
        if (kind == pkIssueCheque) {
            if (TrimmedText(row, DueDate).isEmpty())
                return Verdict::Refuse(MsgChequeDueDateEmpty, DueDate);
            if (!NormaliseDate(row, DueDate))
                return Verdict::Refuse(QString(), DueDate);
            // A due date equal to the date of the payment passes.
            if (TrimmedText(row, DueDate) < date)
                return Verdict::Refuse(MsgDueDateBeforeDocument, PayOffDate);
        }
        // Read for the stored leaf, not the typed one, and skipped for a new row, which has
        // neither book nor serial stored.
        if (oldBook != 0 && !oldSerial.isEmpty() && !LeafState(oldBook, oldSerial, oldLeafState))
            return Verdict::Abort();
        // The leaf's own state tells whether its amount may still change: only while it is as
        // the payment left it.
        const std::int64_t oldAmount = StoredNumber(row, Amount);
        // With 500 stored and 700 typed, a collected leaf refuses the change, while an issued or
        // guarantee leaf lets it through. A new row has a stored amount of 0 and is not held back.
        if (oldAmount != 0 && oldAmount != amount && !oldLeafState.isEmpty() && oldLeafState != ChequeStateIssued
            && oldLeafState != ChequeStateGuarantee)
            return Verdict::Refuse(MsgChequeAmountFixed, Amount);
        // Asked only for a changed serial, as an unchanged one would be found in this very row.
        if (serial != oldSerial)
            if (Verdict v = RefuseWhenFound(TMethods::NameExistsInTable(PaymentsTable, SerialNo, serial),
                                            MsgPaymentSerialDuplicate, SerialNo);
                !v.accepted())
                return v;
        // A leaf the payment already holds is no longer blank, so its state is not asked again.
        // Without a book the serial belongs to no leaf and this check does not apply.
        if (!sameLeaf && book != 0) {
            QString state;
            if (!LeafState(book, serial, state))
                return Verdict::Abort();
            // A serial that does not exist in the book has an empty state and is refused here too.
            if (state != ChequeStateBlank && state != ChequeStateReturned)
                return RefuseChosenState(ChosenLeafStates, SerialNo);
        }
        // The person's full name is written on the leaf as recipient. The flag is cleared first,
        // so the test after the call tells of this read alone.
        SQLErrorFlag = false;
        TMethods::GetFieldAsString(QStringLiteral("Jobs_People"), PersonCode, recipient, person, QStringLiteral("FullName"));
        if (SQLErrorFlag)
            return Verdict::Abort();
        Clear(row, CardFields);
        break;
    }
    case pkSpendCheque: {
        if (serial.isEmpty())
            return Verdict::Refuse(MsgChequeSerialEmpty, SerialNo);
        if (amount <= 0)
            return Verdict::Refuse(MsgPaymentAmountEmpty, Amount);
        if (TrimmedText(row, DueDate).isEmpty())
            return Verdict::Refuse(MsgChequeDueDateEmpty, DueDate);
        if (!NormaliseDate(row, DueDate))
            return Verdict::Refuse(QString(), DueDate);
        if (TrimmedText(row, DueDate) < date)
            return Verdict::Refuse(MsgDueDateBeforeDocument, DueDate);
        // The cheque must be held, the state that a receipt of the received cheque kind gives it;
        // one taken as a guarantee cannot be spent. An unchanged serial is passed over, since its
        // cheque is already spent by this row.
        if (serial != oldSerial)
            if (Verdict v = CheckNewReceivedCheque(PaymentsTable, serial, MsgPaymentSerialDuplicate, ChequeStateHeld);
                !v.accepted())
                return v;
        // The serial stays, as it names the received cheque, but the book belongs to own cheques
        // alone.
        Clear(row, CardFields + QStringList{BookNo});
        break;
    }
    case pkCardReader:
        if (amount <= 0)
            return Verdict::Refuse(MsgPaymentAmountEmpty, Amount);
        if (bank == 0)
            return Verdict::Refuse(MsgCardBankEmpty, BankCode);
        if (TrimmedText(row, CardNumber).isEmpty())
            return Verdict::Refuse(MsgCardNumberEmpty, CardNumber);
        // A card payment has no cheque, so any serial, book and due date left from another kind
        // are removed.
        Clear(row, {SerialNo, BookNo, DueDate});
        break;
    // An unknown kind was refused at the top, so cash and deposits are what remains.
    default: // cash and transfers into the other party's account
        if (amount <= 0)
            return Verdict::Refuse(MsgPaymentAmountEmpty, Amount);
        Clear(row, CardFields + QStringList{SerialNo, BookNo, DueDate});
        break;
    }

    // The same places as in the opening balance check, now that the amount is known to be above
    // zero.
    if (place == PaymentTypeCashBox || bankBalance) {
        std::int64_t balance = 0;
        // A cash payment of 300 is raised to 1200 while the box shows 1000: the stored 300 is
        // added back, and 1300 covers the new amount without a warning. If the payment moves to
        // another place, nothing is added, because the new place has not paid it yet.
        if (!TMethods::GetCashAndBankBalance(place == PaymentTypeCashBox ? TMethods::CashBoxFilter() : TMethods::BankFilter(bank),
                                             balance))
            return Verdict::Abort();
        // The stored payment already counts in the balance it is compared with.
        if (StoredText(row, PaymentType) == place && (place == PaymentTypeCashBox || StoredNumber(row, BankCode) == bank))
            balance += StoredNumber(row, Amount);
        // Only a warning: the payment goes on, and the warning says so.
        if (amount > balance)
            ShowMessageDlg((place == PaymentTypeCashBox
                                ? FormatMessageText(MsgCashBalanceShort, {AmountInMessage(balance), AmountInMessage(amount)})
                                : FormatMessageText(MsgBankBalanceShort, {bankName, AmountInMessage(balance), AmountInMessage(amount)}))
                               + QStringLiteral("\r\n") + MsgPaymentStoredDespiteShortage,
                           mtWarning, mbOK);
    }
    // Comes after the shortage warning, so the user knows of it when deciding on the changes.
    if (Verdict v = ConfirmRowChanges(row); !v.accepted())
        return v;

    TTreasuryStateChanges changes;
    if (ownCheque) {
        const QString status = kind == pkIssueCheque ? ChequeStateIssued : ChequeStateGuarantee;
        // What the leaf should say once the payment is stored; a guarantee cheque leaves the due
        // date empty.
        const TLeafChange written{book, serial, status, date, kind == pkIssueCheque ? TrimmedText(row, DueDate) : QString(),
                                  recipient, amount};
        // When a payment moves from one leaf to another, the old leaf is blanked and the new one
        // written. A new payment has no old leaf state and gives only the second change.
        if (!sameLeaf) {
            if (!oldLeafState.isEmpty())
                changes.Leaves << TLeafChange{oldBook, oldSerial, ChequeStateBlank, QString(), QString(), QString(), 0};
            // A cheque entered without a book has no leaf to write.
            if (book != 0)
                changes.Leaves << written;
        } else if (book != 0 && oldLeafState == status
                   && (amount != StoredNumber(row, Amount) || date != StoredText(row, PayOffDate)
                       || written.DueDate != StoredText(row, DueDate) || person != StoredNumber(row, PersonCode))) {
            // Reached only while the leaf still has the state its payment gave it. A leaf
            // collected since then is left out, as writing it would set it back to issued.
            changes.Leaves << written; // the leaf keeps what its payment says
        }
        if (!changes.Leaves.isEmpty())
            changes.RefreshGroups << 8;
    }
    // The cheque formerly spent by the row is held again and the new one becomes spent, provided
    // it is still held when the change is applied.
    if (kind == pkSpendCheque && serial != oldSerial) {
        if (!oldSerial.isEmpty())
            changes.ReceivedCheques << TReceivedChequeChange{oldSerial, ChequeStateHeld, QString()};
        changes.ReceivedCheques << TReceivedChequeChange{serial, ChequeStateSpent, ChequeStateHeld};
        changes.RefreshGroups << 17;
    }
    row.writeNote<TTreasuryStateChanges>() = changes;
    return Verdict::Accept();
}

// Unlike a receipt, a payment is not refused for the state of its cheque: the user is asked, and
// the leaf or received cheque is then set back through the note.
Verdict PaymentBeforeDelete(DataSet &row)
{
    const TPaymentKind kind = PaymentKindOf(TrimmedText(row, AmountType));
    const QString serial = TrimmedText(row, SerialNo);
    const std::int64_t book = Number(row, BookNo);
    if (Verdict v = AskYesNo(MsgConfirmInfoDelete); !v.accepted())
        return v;
    TTreasuryStateChanges changes;
    if ((kind == pkIssueCheque || kind == pkGuaranteeCheque) && book != 0 && !serial.isEmpty()) {
        QString state;
        if (!LeafState(book, serial, state))
            return Verdict::Abort();
        // A collected cheque gets a second question, because deleting its payment also blanks the
        // leaf.
        if (state == ChequeStateCollected)
            if (Verdict v = AskYesNo(MsgDeleteCollectedCheque); !v.accepted())
                return v;
        // A returned leaf keeps its state; the others that were found become blank and can be
        // chosen for a new payment.
        if (!state.isEmpty() && state != ChequeStateReturned) {
            changes.Leaves << TLeafChange{book, serial, ChequeStateBlank, QString(), QString(), QString(), 0};
            changes.RefreshGroups << 8;
        }
    }
    // The received cheque goes back to held, the state it had before it was spent, so it can be
    // spent again.
    if (kind == pkSpendCheque && !serial.isEmpty()) {
        QString state;
        if (!ReceivedChequeState(serial, state))
            return Verdict::Abort();
        // If no cheque has this serial, the payment is deleted without a state change.
        if (!state.isEmpty()) {
            changes.ReceivedCheques << TReceivedChequeChange{serial, ChequeStateHeld, QString()};
            changes.RefreshGroups << 17;
        }
    }
    row.writeNote<TTreasuryStateChanges>() = changes;
    return Verdict::Accept();
}

// The changes a row's before-post or before-delete worked out travel with the write: applied in
// its transaction, then the tables they touch requeried.
void InstallTable(TDM_Tables &module, DataSetEvents &events, DataSetEvents::Before beforePost,
                  DataSetEvents::Before beforeDelete)
{
    events.BeforeInsert = [](DataSet &table) { return CheckEditOnEmptyTable(table); };
    events.BeforePost = std::move(beforePost);
    events.BeforeDelete = std::move(beforeDelete);
    // The cheques and installments change with the row, in its transaction, or not at all.
    const DataSetEvents::InWrite apply = [](DataSet &table) {
        // Relies on the before-event of the same write having filled the note. The note already
        // says what each item becomes, so one handler serves posting and deleting alike.
        const TTreasuryStateChanges &changes = table.writeNote<TTreasuryStateChanges>();
        return RunInWrite(table, [&](QSqlDatabase &db) { return changes.Apply(db); });
    };
    events.InPost = apply;
    events.InDelete = apply;
    const DataSetEvents::After refresh = [&module](DataSet &table) {
        // Taken as a copy, so the loop does not depend on the note while tables are being
        // requeried.
        const QList<int> groups = table.writeNote<TTreasuryStateChanges>().RefreshGroups;
        for (int group : groups)
            module.RefreshTables(group);
    };
    events.AfterPost = refresh;
    events.AfterDelete = refresh;
}

} // namespace

// Both tables get the same wiring and differ only in their before-rules. The after-events keep a
// reference to Module, so it has to live as long as they can fire.
void InstallCheckoutRules(TDM_Tables &Module)
{
    InstallTable(Module, Module.Tbl_JobSaleCheckout.events, ReceiptBeforePost, ReceiptBeforeDelete);
    InstallTable(Module, Module.Tbl_JobPurchaseCheckout.events, PaymentBeforePost, PaymentBeforeDelete);
}
