#include "trade/JobSaleCheckoutUnit.h"

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRulesCheckout.h"
#include "data/MethodsCheques.h"
#include "platform/DataSet.h"

const QString MsgNoReceiptPerson = QStringLiteral("طرف حساب دریافت تعیین نشده است!");

// The place list and, on a bank, the bank group go with the kinds whose money has a place to choose.
TCheckoutGroups CashGroups(const QString &PaymentType)
{
    TCheckoutGroups groups;
    groups.Place = true;
    groups.Bank = PaymentType.trimmed() == PaymentTypeBank;
    return groups;
}

// A new row of the person, in cash from or into the cash box, today; nothing without a person.
bool FillNewCheckoutRow(DataSet &Rows, std::int64_t PersonCode, const QString &NoPersonMessage)
{
    if (PersonCode == 0) {
        ShowMessageDlg(NoPersonMessage, mtWarning, mbOK);
        return false;
    }
    Rows.fieldByName(QStringLiteral("Person_Code")).setValue(qlonglong(PersonCode));
    Rows.fieldByName(QStringLiteral("Amount_Type")).setValue(AmountTypeCash);
    Rows.fieldByName(QStringLiteral("PaymentType")).setValue(PaymentTypeCashBox);
    Rows.fieldByName(QStringLiteral("PayOff_Date")).setValue(TFarDate::GetFarsiDateNow());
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
