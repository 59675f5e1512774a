/*
 * Runs the sale review on the purchase side, forwarding the invoice callback.
 */
#include "trade/ui/JobPurchaseReviewForm.h"

TfrmJobPurchaseReview::TfrmJobPurchaseReview(std::function<void(std::int64_t)> OpenInvoice, QWidget *parent)
    : TfrmJobSaleReview(PurchaseReviewSide(), std::move(OpenInvoice), parent)
{
}
