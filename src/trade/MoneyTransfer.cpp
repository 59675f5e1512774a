/*
 * Moves money between the cash box and a bank, or between two banks, by storing a receipt row for
 * the side that gains and a payment row for the side that gives. TransferMoney checks the request
 * field by field, reports the paying side's balance when it is short, asks for a yes, writes both
 * rows and refreshes the tables. The transfer type drives it all: it decides which banks are
 * required and picks the texts and row values from arrays in type order. When a field is refused,
 * Focus tells the window where to put the cursor.
 */
#include "trade/MoneyTransfer.h"

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmUnit.h"
#include "data/MasterDataCommands.h"
#include "data/MethodsCheques.h"
#include "data/storage/MethodsSql.h"

static const QString TransferType0 = QStringLiteral("صندوق به بانک");
static const QString TransferType1 = QStringLiteral("بانک به صندوق");
static const QString TransferType2 = QStringLiteral("بانک به بانک");
const QString MsgTransferTypeEmpty = QStringLiteral("نوع انتقال تعيين نشده است!");
const QString MsgTransferAmountEmpty = QStringLiteral("مبلغ انتقال وارد نشده است!");
const QString MsgTransferSourceEmpty = QStringLiteral("بانک مبدأ برای انتقال تعیین نشده است!");
const QString MsgTransferDestinationEmpty = QStringLiteral("بانک مقصد برای انتقال تعیین نشده است!");
const QString MsgCashShortForTransfer = QStringLiteral("موجودي صندوق براي انتقال کافي نيست\r\nمبلغ موجودي = %s و مبلغ انتقال = %s");
const QString MsgBankShortForTransfer = QStringLiteral("موجودي بانک «%s» براي انتقال کافي نيست\r\nمبلغ موجودي = %s و مبلغ انتقال = %s");
// Places are filled in this order: the amount, the source bank, the destination bank, with the
// cash box side having no place. The argument lists in TransferMoney must keep to it.
const QString ConfirmCashToBank = QStringLiteral("انتقال مبلغ «%d» از صندوق به بانک «%s» انجام می شود، موافق هستید؟");
const QString ConfirmBankToCash = QStringLiteral("انتقال مبلغ «%d» از بانک «%s» به صندوق انجام می شود، موافق هستید؟");
const QString ConfirmBankToBank = QStringLiteral("انتقال مبلغ «%d» از بانک «%s» به بانک «%s» انجام می شود، موافق هستید؟");
const QString DoneCashToBank = QStringLiteral("انتقال مبلغ «%d» از صندوق به بانک «%s» انجام شد.");
const QString DoneBankToCash = QStringLiteral("انتقال مبلغ «%d» از بانک «%s» به صندوق انجام شد.");
const QString DoneBankToBank = QStringLiteral("انتقال مبلغ «%d» از بانک «%s» به بانک «%s» انجام شد.");
// Its order is that of the transfer type's values. It must stay below the three texts, because
// globals of one file are initialized from top to bottom.
const QStringList TransferTypes{TransferType0, TransferType1, TransferType2};

namespace {

// The two names differ only in case: focus is the field to point at, Focus the caller's variable
// that receives it.
bool Refuse(const QString &message, TTransferFocus focus, TTransferFocus &Focus)
{
    ShowMessageDlg(message, mtWarning, mbOK);
    Focus = focus;
    return false;
}

// A bank as the transfer's messages name it: its name, its branch and its account number, each
// in its own direction, so that a branch or an account number of digits and dashes is not
// turned round by the Persian words around it.
QString BankLabel(const TBankRec &bank)
{
    return bank.BankName + QLatin1Char('-') + IsolatedText(bank.Branch) + QLatin1Char('/') + LeftToRightText(bank.AccountNumber);
}

QString BankAndAccount(const TBankRec &bank)
{
    return bank.BankName + QLatin1Char('/') + LeftToRightText(bank.AccountNumber);
}

// Code 0 stands for no bank and becomes an empty QVariant, which Qt binds as NULL, so no row
// refers to a bank numbered 0.
QVariant BankCodeOf(const TBankRec &bank)
{
    return bank.BankCode == 0 ? QVariant() : QVariant(qlonglong(bank.BankCode));
}

} // namespace

bool TransferMoney(TDM_Tables &Module, const TTransferRequest &Request, TTransferFocus &Focus)
{
    // Cleared first, so a false with None means that no field is to blame: the user said no, or
    // the database failed.
    Focus = TTransferFocus::None;
    const int type = Request.Type;
    // The type is an index into the three-entry arrays below, so this range test must come before
    // them.
    if (type < ttCashToBank || type > ttBankToBank)
        return Refuse(MsgTransferTypeEmpty, TTransferFocus::Type, Focus);
    const std::int64_t amount = ReadTypedAmount(Request.AmountText);
    if (amount <= 0)
        return Refuse(MsgTransferAmountEmpty, TTransferFocus::Amount, Focus);
    // The request is const, so the date is checked in a copy, and that copy is what both rows
    // store.
    QString date = Request.Date;
    if (!TFarDate::CheckStrDateValid(date, Shamsi)) {
        Focus = TTransferFocus::Date;
        return false;
    }
    // From bank to cash box gives fromBank true and toBank false, so only the source bank is
    // required; between banks both are.
    const bool fromBank = type != ttCashToBank, toBank = type != ttBankToCash;
    if (fromBank && Request.Source.BankCode == 0)
        return Refuse(MsgTransferSourceEmpty, TTransferFocus::Source, Focus);
    if (toBank && Request.Destination.BankCode == 0)
        return Refuse(MsgTransferDestinationEmpty, TTransferFocus::Destination, Focus);
    const QString source = BankLabel(Request.Source), destination = BankLabel(Request.Destination);

    std::int64_t balance = 0;
    // Only the paying side's balance matters: the source bank's, or the cash box's when no bank
    // pays.
    if (!TMethods::GetCashAndBankBalance(fromBank ? TMethods::BankFilter(Request.Source.BankCode) : TMethods::CashBoxFilter(),
                                         balance))
        return false;
    // A shortage is told but does not end the command. With 500 in the cash box and 800 to move,
    // the user sees both amounts and still gets the question below.
    if (amount > balance)
        ShowMessageDlg(fromBank ? FormatMessageText(MsgBankShortForTransfer, {source, AmountInMessage(balance), AmountInMessage(amount)})
                                : FormatMessageText(MsgCashShortForTransfer, {AmountInMessage(balance), AmountInMessage(amount)}),
                       mtWarning, mbOK);
    const QString number = AmountInMessage(amount);
    const QStringList question[] = {{number, destination}, {number, source}, {number, source, destination}};
    const QString confirm[] = {ConfirmCashToBank, ConfirmBankToCash, ConfirmBankToBank};
    if (!AskYesNo(FormatMessageText(confirm[type], question[type])).accepted())
        return false;

    // Both rows of a transfer carry the same kind, which marks them as a transfer.
    const QString kinds[] = {AmountTypeTransferFromCashBox, AmountTypeTransferToCashBox, AmountTypeTransferBetweenBanks};
    const QString row = QStringLiteral(" (Amount_Type, Amount, PayOff_Date, PaymentType, Bank_Code) VALUES (?, ?, ?, ?, ?)");
    // Moving 500 from the cash box to bank 7 stores a receipt of 500 with PaymentTypeBank and code
    // 7, and a payment of 500 with PaymentTypeCashBox and a NULL code. Both rows go in one batch,
    // since one alone would change a single balance.
    const SqlBatch rows{
        SqlCondition(QStringLiteral("INSERT INTO Jobs_SaleCheckout") + row,
                     {kinds[type], qlonglong(amount), date, toBank ? PaymentTypeBank : PaymentTypeCashBox,
                      toBank ? BankCodeOf(Request.Destination) : QVariant()}),
        SqlCondition(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout") + row,
                     {kinds[type], qlonglong(amount), date, fromBank ? PaymentTypeBank : PaymentTypeCashBox,
                      fromBank ? BankCodeOf(Request.Source) : QVariant()}),
    };
    if (!TMethods::MyExecuteSQLCommand(rows))
        return false;
    Module.RefreshTables(18);
    Module.RefreshTables(19);
    const QString done[] = {DoneCashToBank, DoneBankToCash, DoneBankToBank};
    const QStringList told[] = {{number, BankAndAccount(Request.Destination)},
                                {number, source},
                                {number, source, destination}};
    ShowMessageDlg(FormatMessageText(done[type], told[type]), mtInformation, mbOK);
    return true;
}
