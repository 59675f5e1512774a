#include "shell/ui/MoneyWindows.h"

#include "platform/ui/Ribbon.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/RibbonBuilder.h"
#include "trade/JobSaleUnit.h"
#include "trade/ui/JobPurchaseCheckoutForm.h"
#include "trade/ui/JobSaleCheckoutForm.h"
#include "trade/ui/JobSaleForm.h"
#include "trade/ui/MoneyTransferForm.h"

namespace {

// The ribbon's receipts and payments: a person first; without one the window stays closed.
template <typename Window> void ShowForPickedPerson(QWidget *Main)
{
    std::int64_t person = 0;
    QString name;
    if (PickTradePerson(person, name))
        LongLivedWindow<Window>(Main)->ShowForPerson(person, false);
}

} // namespace

void WireMoneyCommands(TMainRibbon &Ribbon, QWidget *Main)
{
    Ribbon.Wire(QStringLiteral("actJobReceipt"), [Main] { ShowForPickedPerson<TFrmJobSaleCheckout>(Main); });
    Ribbon.Wire(QStringLiteral("ActJobPayment"), [Main] { ShowForPickedPerson<TFrmJobPurchaseCheckout>(Main); });
    Ribbon.Wire(QStringLiteral("ActJobMoneyTransfer"), [Main] {
        TFrmMoneyTransfer transfer(Main);
        transfer.exec();
    });
    // The invoice windows show their person's receipts or payments, every row again afterwards.
    TfrmJobSale::SetPayoffWindow(SaleWindowSide(), [Main](std::int64_t person) {
        LongLivedWindow<TFrmJobSaleCheckout>(Main)->ShowForPerson(person, true);
    });
    TfrmJobSale::SetPayoffWindow(PurchaseWindowSide(), [Main](std::int64_t person) {
        LongLivedWindow<TFrmJobPurchaseCheckout>(Main)->ShowForPerson(person, true);
    });
}
