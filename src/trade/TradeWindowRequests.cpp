/*
 * Keeps one pointer to the installed windows; install before the first request, and pass the
 * returned pointer back to restore the earlier ones.
 */
#include "trade/TradeWindowRequests.h"

#include <QtGlobal>

#include <utility>

namespace {

TTradeWindowRequests *g_installed = nullptr;

} // namespace

TTradeWindowRequests &AskTradeWindows()
{
    if (!g_installed)
        qFatal("A trade window was asked for before the trade windows were installed (InstallTradeWindowRequests)");
    return *g_installed;
}

TTradeWindowRequests *InstallTradeWindowRequests(TTradeWindowRequests *Windows)
{
    return std::exchange(g_installed, Windows);
}
