#pragma once

// The report windows as the print protocol meets them: set-up, status, preview and options.

#include "reports/DmReportsUnit.h"

// Installs the report windows for the program's prints (once, at start-up).
void InstallReportWindows();
