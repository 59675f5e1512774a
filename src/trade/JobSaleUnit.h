#pragma once

// What the sale window decides beside its datasets' rules: the total discount of an invoice,
// spread over its rows in place of their own discounts.

#include <QString>

class TDM_Tables;

extern const QString TotalDiscountCaption;
extern const QString TotalDiscountPrompt;
extern const QString MsgTotalDiscountAboveTotal;
extern const QString MsgTotalDiscountConfirm;     // %d amount; + line break + MsgTotalDiscountConfirmHow
extern const QString MsgTotalDiscountConfirmHow;
extern const QString MsgTotalDiscountApplied;     // %d amount

// The total discount of the current sale: asked (the current sum of discounts proposed),
// refused below 0 or above the invoice's total, confirmed, spread over the rows with their
// tax and duty and the totals in one transaction, then the invoice shown again. Not for a
// stock-shortage invoice, which has no prices. True when the discount was applied.
bool ApplySaleTotalDiscount(TDM_Tables &Module);
