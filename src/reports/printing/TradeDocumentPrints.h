#pragma once

// The print buttons of the sale, sale review, purchase, purchase review, expense and depreciation
// windows: each prints one document through the print protocol (its report type, the document's
// rows, the warning when there are none, the stored settings, the options dialog when the window
// asks for it, the print, and the report type back to rest whatever happens).

#include "common/DataTypesUnit.h"
#include "reports/DmReportsUnit.h"

// Registers the header, body and footer of every report type printed by this folder; safe to repeat.
void InstallReportPrinting();

struct TDocumentPrint {
    // Where to: nullptr goes through the set-up window or the preview, as the settings say.
    const TPrintSetup *Output = nullptr;
    // The window's "نمايش تنظيمات چاپ" check box: the options dialog first, printing only on OK.
    bool ShowOptions = false;
};

// A sale invoice as the official invoice (DisplaySaleInvoice), the simple invoice
// (DisplaySimpleSaleInvoice) or the roll receipt (PrintOnThermalPrinter). False when nothing was
// printed (no rows, cancelled, another print under way).
bool PrintSaleDocument(int SaleCode, TReportType Type, const TDocumentPrint &How = {});
bool PrintPurchaseDocument(int PurchaseCode, const TDocumentPrint &How = {});
bool PrintExpenseDocument(int ExpenseCode, const TDocumentPrint &How = {});
bool PrintDepreciationDocument(int DepreciationCode, const TDocumentPrint &How = {});
