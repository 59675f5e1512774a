#pragma once

// The purchase review: the sale review's implementation with the purchase side (its tables,
// columns, captions, right and help page).

#include "trade/ui/JobSaleReviewForm.h"

class TfrmJobPurchaseReview : public TfrmJobSaleReview
{
    Q_OBJECT
public:
    // OpenInvoice shows the purchase window on an invoice (none: the button is disabled).
    explicit TfrmJobPurchaseReview(std::function<void(std::int64_t PurchaseCode)> OpenInvoice = {}, QWidget *parent = nullptr);
};
