#include "shell/ui/TreasuryWindows.h"

#include "accounting/ui/JobBankForm.h"
#include "data/ui/AccountingWindowRequests.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/RibbonBuilder.h"
#include "trade/TradeWindowRequests.h"
#include "trade/ui/JobReviewInstallmentForm.h"

void WireTreasuryCommands(TMainRibbon &Ribbon, QWidget *Main)
{
    Ribbon.Wire(QStringLiteral("ActJobsBank"), [Main] { LongLivedWindow<TfrmJobsBank>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActJobDefineCheques"), [] { AskAccountingWindows().ShowChequeBooks(); });
    Ribbon.Wire(QStringLiteral("ActJobReceivableCheque"), [] { AskTradeWindows().ShowReceivedCheques(QString()); });
    Ribbon.Wire(QStringLiteral("ActJobInstallment"), [Main] {
        auto *review = LongLivedWindow<TfrmJobReviewInstallment>(Main);
        review->InstallmentPickMode = false;
        review->exec();
    });
}
