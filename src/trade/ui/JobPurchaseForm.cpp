/*
 * Runs the sale window's whole implementation on the purchase side.
 */
#include "trade/ui/JobPurchaseForm.h"

TfrmJobPurchase::TfrmJobPurchase(QWidget *parent) : TfrmJobSale(PurchaseWindowSide(), parent) {}
