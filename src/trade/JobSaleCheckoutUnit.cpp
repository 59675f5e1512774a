/*
 * Handles the rows of the receipt window and the parts it shares with the payment window: the
 * groups a kind shows, the defaults of a new row, the filter by person and the writing of picked
 * items into a row. Each Take function first makes sure the row is in edit, then sets its fields
 * without posting them. A false result means that nothing was written.
 */
#include "trade/JobSaleCheckoutUnit.h"

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "data/DmRowRules.h"
#include "data/DmRulesCheckout.h"
#include "data/MethodsCheques.h"
#include "platform/DataSet.h"

const QString MsgNoReceiptPerson = QStringLiteral("طرف حساب دریافت تعیین نشده است!");

namespace {

// A picker's choice is written into the current row, which goes into edit first unless it is.
bool EditRow(DataSet &rows)
{
    // The order matters: edit is called only on a row that is not yet in edit or insert.
    return rows.isEditing() || rows.edit();
}

void Set(DataSet &rows, const QString &field, const QVariant &value)
{
    rows.fieldByName(field).setValue(value);
}

} // namespace

// The place list and, on a bank, the bank group go with the kinds whose money has a place to choose.
TCheckoutGroups CashGroups(const QString &PaymentType)
{
    TCheckoutGroups groups;
    groups.Place = true;
    // The stored text is trimmed before comparing, so padding around it does not hide the bank
    // group.
    groups.Bank = PaymentType.trimmed() == PaymentTypeBank;
    return groups;
}

// A new row of the person, in cash from or into the cash box, today; nothing without a person.
bool FillNewCheckoutRow(DataSet &Rows, std::int64_t PersonCode, const QString &NoPersonMessage)
{
    // Checked before any field is set, so a refused row gets no defaults.
    if (PersonCode == 0) {
        ShowMessageDlg(NoPersonMessage, mtWarning, mbOK);
        return false;
    }
    Rows.fieldByName(QStringLiteral("Person_Code")).setValue(qlonglong(PersonCode));
    Rows.fieldByName(QStringLiteral("Amount_Type")).setValue(AmountTypeCash);
    Rows.fieldByName(QStringLiteral("PaymentType")).setValue(PaymentTypeCashBox);
    Rows.fieldByName(QStringLiteral("PayOff_Date")).setValue(OpenYearDefaultDate());
    return true;
}

TCheckoutGroups ReceiptGroups(int Kind, const QString &PaymentType)
{
    TCheckoutGroups groups;
    switch (Kind) {
    case rkCash:
    case rkDeposit:
        groups = CashGroups(PaymentType);
        groups.Cash = true;
        break;
    // An installment has a place for its money like cash does, but shows the installment group in
    // place of the cash group.
    case rkInstallment:
        groups = CashGroups(PaymentType);
        groups.Installment = true;
        break;
    case rkReceivedCheque:
    case rkGuaranteeCheque:
        groups.ReceivedCheque = true;
        break;
    case rkCardReader:
        groups.Card = true;
        break;
    default:
        break;
    }
    return groups;
}

bool FillNewReceipt(DataSet &Receipts, std::int64_t PersonCode)
{
    return FillNewCheckoutRow(Receipts, PersonCode, MsgNoReceiptPerson);
}

// Person 0 stands for everyone: the filter is removed, where filtering on 0 would show only rows
// with that code.
void FilterCheckoutRows(DataSet &Rows, std::int64_t PersonCode)
{
    if (PersonCode == 0) {
        Rows.clearFilter();
        return;
    }
    Rows.setFilter(FieldFilter{QStringLiteral("Person_Code"), qlonglong(PersonCode)});
    Rows.setFiltered(true);
}

// Refuses while a row is in edit or insert, so unfinished changes are settled before another
// person is searched for.
bool MaySearchCheckoutPerson(DataSet &Rows)
{
    if (!Rows.isEditing())
        return true;
    ShowMessageDlg(MsgFinishChanges, mtWarning, mbOK);
    return false;
}

bool TakeCheckoutPerson(DataSet &Rows, std::int64_t WindowPerson, std::int64_t Picked)
{
    // A window opened for one person keeps that person, and an empty pick changes nothing. EditRow
    // stands last so that neither case puts the row into edit.
    if (WindowPerson != 0 || Picked == 0 || !EditRow(Rows))
        return false;
    Set(Rows, QStringLiteral("Person_Code"), qlonglong(Picked));
    return true;
}

// All three conditions must hold: this person's cheques, in the issued state, of the type that
// fits the kind. The guarantee kind asks for guarantee cheques, and every other kind for ordinary
// ones.
SqlCondition ReceiptChequePickCondition(std::int64_t PersonCode, int Kind)
{
    return SqlCondition::equals(QStringLiteral("Person_Code"), qlonglong(PersonCode))
        .andAlso(SqlCondition::equals(QStringLiteral("Cheque_Status"), ChequeStateIssued))
        .andAlso(SqlCondition::equals(QStringLiteral("Cheque_Type"),
                                      Kind == rkGuaranteeCheque ? ChequeTypeGuarantee : ChequeTypeOrdinary));
}

bool TakeReceivedCheque(DataSet &Rows, const TCheckInfo &Picked, bool ForPayment)
{
    if (!EditRow(Rows))
        return false;
    Set(Rows, QStringLiteral("Serial_No"), Picked.SerialNo.text());
    Set(Rows, QStringLiteral("Amount"), qlonglong(Picked.ChequeAmount));
    // The due date is copied for payments only; a receipt row keeps its own field untouched.
    if (ForPayment)
        Set(Rows, QStringLiteral("Due_Date"), Picked.DueDate.text());
    return true;
}

bool TakeInstallment(DataSet &Receipts, const TPickedInstallment &Picked)
{
    if (!EditRow(Receipts))
        return false;
    // The list code and the installment code are written together, so the row names both the plan
    // and the installment it collects.
    Set(Receipts, QStringLiteral("InstallmentList_Code"), qlonglong(Picked.ListCode));
    Set(Receipts, QStringLiteral("Installment_Code"), qlonglong(Picked.Code));
    Set(Receipts, QStringLiteral("Amount"), qlonglong(Picked.Amount));
    return true;
}

bool TakeBank(DataSet &Rows, const TBankRec &Bank, bool NeedsAccount)
{
    // The account check runs only when asked for. Blanks count as empty, so a bank with a name and
    // branch but a number of spaces is refused with the message.
    if (NeedsAccount
        && (Bank.BankName.trimmed().isEmpty() || Bank.Branch.trimmed().isEmpty() || Bank.AccountNumber.trimmed().isEmpty())) {
        ShowMessageDlg(MsgBankNotChosen, mtWarning, mbOK);
        return false;
    }
    // A bank code of 0 means none was picked and ends without a message; the row is not put into
    // edit for it.
    if (Bank.BankCode == 0 || !EditRow(Rows))
        return false;
    Set(Rows, QStringLiteral("Bank_Code"), qlonglong(Bank.BankCode));
    return true;
}
