/*
 * Holds the installed TTradeWindows without owning it, so the object must outlive its use or be
 * replaced first.
 */
#include "trade/TradeWindows.h"

#include <QtGlobal>

#include <utility>

namespace {

TTradeWindows *g_installed = nullptr;

} // namespace

TTradeWindows &TradeWindows()
{
    if (!g_installed)
        qFatal("A trade window was asked for before the trade windows were installed (InstallTradeWindows)");
    return *g_installed;
}

TTradeWindows *InstallTradeWindows(TTradeWindows *Windows)
{
    return std::exchange(g_installed, Windows);
}
