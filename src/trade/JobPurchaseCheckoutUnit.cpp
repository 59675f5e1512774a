/*
 * Chooses the input groups for a payment's kind and writes new-row defaults and a picked cheque
 * leaf into the payment row. Cash places and the defaults come from helpers shared with receipts.
 */
#include "trade/JobPurchaseCheckoutUnit.h"

#include "data/DmRulesCheckout.h"
#include "data/MethodsCheques.h"
#include "platform/DataSet.h"

const QString MsgNoPaymentPerson = QStringLiteral("طرف حساب پرداخت تعیین نشده است!");

TCheckoutGroups PaymentGroups(int Kind, const QString &PaymentType)
{
    TCheckoutGroups groups;
    switch (Kind) {
    case pkCash:
    case pkDeposit:
        // CashGroups returns a whole new value, so Cash has to be set after it or it would be
        // lost.
        groups = CashGroups(PaymentType);
        groups.Cash = true;
        break;
    case pkIssueCheque:
    case pkGuaranteeCheque:
        groups.OwnCheque = true;
        break;
    case pkSpendCheque:
        groups.ReceivedCheque = true;
        break;
    case pkCardReader:
        groups.Card = true;
        break;
    // A kind outside the list, such as -1, gets the groups as constructed.
    default:
        break;
    }
    return groups;
}

bool FillNewPayment(DataSet &Payments, std::int64_t PersonCode)
{
    return FillNewCheckoutRow(Payments, PersonCode, MsgNoPaymentPerson);
}

SqlCondition PaymentChequePickCondition()
{
    return SqlCondition::equals(QStringLiteral("Cheque_Status"), ChequeStateHeld);
}

bool TakeLeaf(DataSet &Payments, const TCheckInfo &Picked)
{
    // The row must accept edit before the first field is set; the leaf's values are then left
    // unposted.
    if (!Payments.isEditing() && !Payments.edit())
        return false;
    Payments.fieldByName(QStringLiteral("Serial_No")).setValue(Picked.SerialNo.text());
    Payments.fieldByName(QStringLiteral("BookNo")).setValue(qlonglong(Picked.BookNo));
    Payments.fieldByName(QStringLiteral("Amount")).setValue(qlonglong(Picked.ChequeAmount));
    Payments.fieldByName(QStringLiteral("Due_Date")).setValue(Picked.DueDate.text());
    return true;
}
