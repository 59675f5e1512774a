/*
 * Holds the process-wide pointer to the installed accounting windows; asking while it is null
 * aborts through qFatal, and installing returns the pointer it replaces.
 */
#include "data/ui/AccountingWindows.h"

#include <utility>

namespace {

TAccountingWindows *g_installed = nullptr;

} // namespace

TAccountingWindows &AccountingWindows()
{
    if (!g_installed)
        qFatal("An accounting window was asked for before the accounting windows were installed "
               "(InstallAccountingWindows)");
    return *g_installed;
}

TAccountingWindows *InstallAccountingWindows(TAccountingWindows *Windows)
{
    return std::exchange(g_installed, Windows);
}
