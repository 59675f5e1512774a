#pragma once

// How a trade window asks for its document's print without knowing the report folder: the
// report windows install a printer here at start-up. With none installed the print buttons
// are not shown.

#include <cstdint>
#include <functional>

// The printed documents of the trade windows.
enum class TTradeDocument {
    SaleInvoice,       // the official sale invoice
    SimpleSaleInvoice, // the simple sale invoice
    ThermalReceipt,    // the sale on the roll printer
    PurchaseInvoice,
    ExpenseInvoice,
    DepreciationList,
};

struct TTradePrintRequest {
    TTradeDocument Document = TTradeDocument::SimpleSaleInvoice;
    std::int64_t Code = 0; // the document's number (sale, purchase, expense or depreciation code)
    // The window's print-settings check box: the report options come first, printing only on OK.
    bool ShowPrintSettings = false;
    bool operator==(const TTradePrintRequest &) const = default;
};

// Prints a request; false when nothing was printed (no rows, cancelled, another print under way),
// after the printer's own message.
using TTradePrinter = std::function<bool(const TTradePrintRequest &Request)>;

// Installs the printer (empty: none); returns the one installed before.
TTradePrinter SetTradePrinter(TTradePrinter Printer);
bool TradePrinterInstalled();
// Through the installed printer; false when none is installed or nothing was printed.
bool PrintTradeDocument(const TTradePrintRequest &Request);
