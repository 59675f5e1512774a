#include "shell/ui/MoneyWindows.h"

#include "common/DataTypesUnit.h"
#include "common/SettingsFileUnit.h"
#include "platform/ui/Ribbon.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/RibbonBuilder.h"
#include "trade/WarnDueDateUnit.h"
#include "trade/JobSaleUnit.h"
#include "trade/ui/JobPurchaseCheckoutForm.h"
#include "trade/ui/JobSaleCheckoutForm.h"
#include "trade/ui/MoneyTransferForm.h"
#include "trade/ui/WarnDueDateForm.h"
#include "trade/ui/WarnStockShortageForm.h"

namespace {

// The ribbon's receipts and payments: a person first; without one the window stays closed.
template <typename Window> void ShowForPickedPerson(QWidget *Main)
{
    std::int64_t person = 0;
    QString name;
    if (PickTradePerson(person, name))
        LongLivedWindow<Window>(Main)->ShowForPerson(person, false);
}

// The ribbon's due-date lists: said so when the warning is off or the list is empty.
void ShowDueDateList(QWidget *Main, bool Payable)
{
    IsPayableWarning = Payable;
    if (DueDateWarningEnabled(SystemSettingsRecord.WarnDueDate))
        TFrmWarnDueDate::OnShowForm(Main);
    IsPayableWarning = false;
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
    Ribbon.Wire(QStringLiteral("ActPayableCheques"), [Main] { ShowDueDateList(Main, true); });
    Ribbon.Wire(QStringLiteral("ActRecievableCheques"), [Main] { ShowDueDateList(Main, false); });
}

void ShowStartupMoneyWarnings(QWidget *Main)
{
    for (TStartupWarning warning : StartupWarnings(SystemSettingsRecord.WarnDueDate, SystemSettingsRecord.WarnReorderLimit,
                                                   BusinessKind))
        ShowStartupMoneyWarning(warning, Main);
}

void ShowStartupMoneyWarning(TStartupWarning Warning, QWidget *Main)
{
    // The flags are put back whatever the list does, so a warning that fails leaves the next as it finds it.
    struct Flags {
        Flags(bool payable) { SilentIfEmpty = true, IsPayableWarning = payable; }
        ~Flags() { SilentIfEmpty = false, IsPayableWarning = false; }
    } flags(Warning == TStartupWarning::PayableDue);
    if (Warning == TStartupWarning::StockShortage)
        TFrmWarnStockShortage::OnShowForm(Main);
    else
        TFrmWarnDueDate::OnShowForm(Main);
}
