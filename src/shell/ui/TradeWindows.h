#pragma once

// The sale and purchase windows and their reviews: long-lived windows of the main window, made
// once and kept between uses; a review opens its invoices in its own invoice window.

#include <QWidget>

class TMainRibbon;
class TfrmJobSale;
class TfrmJobPurchase;
class TfrmJobSaleReview;
class TfrmJobPurchaseReview;

TfrmJobSale *SaleWindow(QWidget *Main);
TfrmJobPurchase *PurchaseWindow(QWidget *Main);
TfrmJobSaleReview *SaleReviewWindow(QWidget *Main);
TfrmJobPurchaseReview *PurchaseReviewWindow(QWidget *Main);

void WireTradeCommands(TMainRibbon &Ribbon, QWidget *Main);
