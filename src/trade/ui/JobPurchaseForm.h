#pragma once

// The purchase invoice window: the sale window's implementation with the purchase side
// (its tables, kinds, captions and prices).

#include "trade/ui/JobSaleForm.h"

class TfrmJobPurchase : public TfrmJobSale
{
    Q_OBJECT
public:
    explicit TfrmJobPurchase(QWidget *parent = nullptr);
};
