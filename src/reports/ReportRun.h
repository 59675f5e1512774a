#pragma once

// Printing a declared report: the request of a window (its parameters, and how it wants the
// print) through the whole protocol of the report data module. The declarations themselves know
// nothing of it (ReportKit.h); this is the one place where a declaration meets the print session,
// the stored settings and the report windows.

#include <QString>

#include <cstdint>

#include "data/ReportParams.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportKit.h"

struct TPrintHow {
    // Where to: nullptr goes through the set-up window or the preview, as the settings say.
    const TPrintSetup *Output = nullptr;
    // The window's "نمايش تنظيمات چاپ" check box: the options dialog first, printing only on OK.
    bool ShowOptions = false;
    // The warning of an empty result in place of the declaration's (a selection window's own).
    QString EmptyMessage = {};
};

enum class TPrintOutcome : std::uint8_t {
    Printed,   // the pages went to their destination
    Empty,     // no rows (or the rows could not be read): the warning was shown
    Cancelled, // there were rows, but the options or set-up window was cancelled or delivery failed
    Refused,   // not declared, parameters missing, or another print under way: nothing was read
};

// Prints a registered report through the whole protocol: its rows (every query of the previous
// request closed first), the warning when there are none, the stored settings, the options
// dialog when asked, the pages and their destination, and the report type back to rest whatever
// happens. False when nothing was printed (no rows, cancelled, another print under way, missing
// parameters).
bool PrintReport(const TReportParams &params, const TPrintHow &how = {});
// The same for a declaration made for one print (the chart with the picture it prints).
bool PrintReport(const TReportSpec &spec, const TReportParams &params, const TPrintHow &how = {});
// The same, saying how it ended: a selection window keeps its entries after an empty result and
// empties them after a print.
TPrintOutcome RunReport(const TReportParams &params, const TPrintHow &how = {});
// The same for a declaration made for one print, saying how it ended.
TPrintOutcome RunReport(const TReportSpec &spec, const TReportParams &params, const TPrintHow &how = {});
