#include "shell/ui/TradeWindows.h"

#include <cstdint>

#include "common/ui/LongLivedWindow.h"
#include "shell/ui/RibbonBuilder.h"
#include "trade/JobSaleUnit.h"
#include "trade/ui/JobDepreciationExpenseForm.h"
#include "trade/ui/JobExpenseForm.h"
#include "trade/ui/JobPurchaseForm.h"
#include "trade/ui/JobPurchaseReviewForm.h"
#include "trade/ui/JobSaleForm.h"
#include "trade/ui/JobSaleReviewForm.h"

namespace {

// An invoice window shown on one invoice, as a review opens it.
void ShowInvoiceIn(TfrmJobSale *window, std::int64_t code)
{
    window->DocumentToShow = code;
    window->exec();
    window->DocumentToShow = 0;
}

} // namespace

TfrmJobSale *SaleWindow(QWidget *Main)
{
    return LongLivedWindow<TfrmJobSale>(Main, SaleWindowSide());
}

TfrmJobPurchase *PurchaseWindow(QWidget *Main)
{
    return LongLivedWindow<TfrmJobPurchase>(Main);
}

TfrmJobSaleReview *SaleReviewWindow(QWidget *Main)
{
    return LongLivedWindow<TfrmJobSaleReview>(
        Main, [Main](std::int64_t code) { ShowInvoiceIn(SaleWindow(Main), code); });
}

TfrmJobPurchaseReview *PurchaseReviewWindow(QWidget *Main)
{
    return LongLivedWindow<TfrmJobPurchaseReview>(
        Main, [Main](std::int64_t code) { ShowInvoiceIn(PurchaseWindow(Main), code); });
}

void WireTradeCommands(TMainRibbon &Ribbon, QWidget *Main)
{
    Ribbon.Wire(QStringLiteral("ActJobSale"), [Main] { SaleWindow(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActJobPurchase"), [Main] { PurchaseWindow(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActJobSaleReview"), [Main] { SaleReviewWindow(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActJobPurchaseReview"), [Main] { PurchaseReviewWindow(Main)->exec(); });
    // The expense and depreciation windows, made at start-up (or on first use) and kept.
    Ribbon.Wire(QStringLiteral("ActJobExpense"), [Main] { LongLivedWindow<TfrmJobExpense>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActJobDepreciationExpense"),
                [Main] { LongLivedWindow<TfrmJobDepreciationExpense>(Main)->exec(); });
}
