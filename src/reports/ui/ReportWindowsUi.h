#pragma once

// The report windows as the print protocol meets them: set-up, status, preview and options.

#include <optional>

#include "reports/DmReportsUnit.h"

// Installs the report windows for the program's prints (once, at start-up).
void InstallReportWindows();

// The trade windows' print buttons print through the document prints from here on; every print
// goes to Output when one is given, else through the set-up window or the preview.
void InstallTradePrinting(std::optional<TPrintSetup> Output = std::nullopt);
