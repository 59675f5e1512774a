/*
 * Prints one trade document by turning its type and code into report parameters with
 * DocumentParams and passing them to PrintReport, whose answer goes straight back to the caller.
 */
#include "reports/printing/TradeDocumentPrints.h"

namespace {

bool printDocument(TReportType type, int code, const TPrintHow &how)
{
    return PrintReport(DocumentParams(type, code), how);
}

} // namespace

bool PrintSaleDocument(int SaleCode, TReportType Type, const TPrintHow &How)
{
    // Only this function lets its caller choose the type, so another type is refused before any
    // printing starts.
    if (Type != DisplaySaleInvoice && Type != DisplaySimpleSaleInvoice && Type != PrintOnThermalPrinter)
        return false;
    return printDocument(Type, SaleCode, How);
}

bool PrintPurchaseDocument(int PurchaseCode, const TPrintHow &How)
{
    return printDocument(DisplayPurchaseInvoice, PurchaseCode, How);
}

bool PrintExpenseDocument(int ExpenseCode, const TPrintHow &How)
{
    return printDocument(DisplayExpenseInvoice, ExpenseCode, How);
}

bool PrintDepreciationDocument(int DepreciationCode, const TPrintHow &How)
{
    return printDocument(DisplayDepreciationExpense, DepreciationCode, How);
}
