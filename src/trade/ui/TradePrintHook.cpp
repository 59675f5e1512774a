#include "trade/ui/TradePrintHook.h"

#include <utility>

namespace {

TTradePrinter &InstalledPrinter()
{
    static TTradePrinter printer;
    return printer;
}

} // namespace

TTradePrinter SetTradePrinter(TTradePrinter Printer)
{
    return std::exchange(InstalledPrinter(), std::move(Printer));
}

bool TradePrinterInstalled()
{
    return bool(InstalledPrinter());
}

bool PrintTradeDocument(const TTradePrintRequest &Request)
{
    // A copy: the print may run a preview loop during which the printer is replaced.
    const TTradePrinter printer = InstalledPrinter();
    return printer && printer(Request);
}
