#pragma once

// The print buttons of the sale, sale review, purchase, purchase review, expense and
// depreciation windows: each prints one document through the print protocol (PrintReport).

#include "common/DataTypesUnit.h"
#include "reports/ReportRun.h"

// A sale invoice as the official invoice (DisplaySaleInvoice), the simple invoice
// (DisplaySimpleSaleInvoice) or the roll receipt (PrintOnThermalPrinter). False when nothing was
// printed (no rows, cancelled, another print under way).
bool PrintSaleDocument(int SaleCode, TReportType Type, const TPrintHow &How = {});
bool PrintPurchaseDocument(int PurchaseCode, const TPrintHow &How = {});
bool PrintExpenseDocument(int ExpenseCode, const TPrintHow &How = {});
bool PrintDepreciationDocument(int DepreciationCode, const TPrintHow &How = {});
