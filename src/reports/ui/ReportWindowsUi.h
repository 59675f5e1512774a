#pragma once

// The report windows as the print protocol meets them: set-up, status, preview and options.

#include "reports/DmReportsUnit.h"
#include "trade/TradeWindowRequests.h"

// Installs the report windows for the program's prints (once, at start-up).
void InstallReportWindows();

// A trade window's document through the document prints (the set-up window or the preview, as
// the settings say); false when nothing was printed.
bool PrintTradeDocument(const TTradePrintRequest &Request);
