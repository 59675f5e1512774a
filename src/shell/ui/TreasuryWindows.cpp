#include "shell/ui/TreasuryWindows.h"

#include "accounting/ui/JobBankForm.h"
#include "data/ui/AccountingWindows.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/RibbonBuilder.h"
#include "trade/TradeWindows.h"
#include "trade/ui/JobReviewInstallmentForm.h"

void WireTreasuryCommands(TMainRibbon &Ribbon, QWidget *Main)
{
    Ribbon.Wire(QStringLiteral("ActJobsBank"), [Main] { LongLivedWindow<TfrmJobsBank>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActJobDefineCheques"), [] { AccountingWindows().ShowChequeBooks(); });
    Ribbon.Wire(QStringLiteral("ActJobReceivableCheque"), [] { TradeWindows().ShowReceivedCheques(QString()); });
    Ribbon.Wire(QStringLiteral("ActJobInstallment"), [Main] {
        auto *review = LongLivedWindow<TfrmJobReviewInstallment>(Main);
        review->InstallmentPickMode = false;
        review->exec();
    });
}
