/*
 * Holds one process-wide pointer that callers borrow: asking while it is null ends the program
 * through qFatal, and installing swaps it and returns the old one for restoring.
 */
#include "data/ui/AccountingWindowRequests.h"

#include <utility>

namespace {

TAccountingWindowRequests *g_installed = nullptr;

} // namespace

TAccountingWindowRequests &AskAccountingWindows()
{
    if (!g_installed)
        qFatal("An accounting window was asked for before the accounting windows were installed "
               "(InstallAccountingWindowRequests)");
    return *g_installed;
}

TAccountingWindowRequests *InstallAccountingWindowRequests(TAccountingWindowRequests *Windows)
{
    return std::exchange(g_installed, Windows);
}
