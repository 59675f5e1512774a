#pragma once

// The trial balances of every level, of a chosen range of accounts or of all of them, in two, four
// or six columns, with the higher levels boxing their accounts when asked.

#include "reports/ReportKit.h"

// A trial balance (GroupBalance .. AllDetailBalance) for its parameters.
TReportSpec TrialBalanceReport(const TReportParams &Params);
