#include "trade/JobPurchaseCheckoutUnit.h"

#include "data/DmRulesCheckout.h"

const QString MsgNoPaymentPerson = QStringLiteral("طرف حساب پرداخت تعیین نشده است!");

TCheckoutGroups PaymentGroups(int Kind, const QString &PaymentType)
{
    TCheckoutGroups groups;
    switch (Kind) {
    case pkCash:
    case pkDeposit:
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
    default:
        break;
    }
    return groups;
}

bool FillNewPayment(DataSet &Payments, std::int64_t PersonCode)
{
    return FillNewCheckoutRow(Payments, PersonCode, MsgNoPaymentPerson);
}
