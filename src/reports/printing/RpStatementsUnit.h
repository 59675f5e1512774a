#pragma once

// The financial statements: the profit and loss statement and the balance sheet (each alone or
// beside the year before) and the capital statement, declared with the renderer's page top and
// bodies of their own that print their lines. Their rows are read by the data layer
// (MethodsStatements.h); their parameters are made by StatementRequests.h. The monthly
// comparisons catalogued with them are RpComparativeBalanceUnit's.

#include "reports/ReportKit.h"
#include "reports/printing/RpComparativeBalanceUnit.h"

TReportSpec ProfitLossReport(TReportType Type);  // ProfitLossStatement, ComparativeProfitLossStatement
TReportSpec BalanceSheetReport(TReportType Type); // BalanceSheet, ComparativeBalanceSheet
TReportSpec CapitalBillReport();

// The percent of change a comparative balance sheet prints: (current - previous) x 100 over the
// previous amount's size; none when the previous amount is 0.
std::optional<double> ChangePercent(std::int64_t Current, std::int64_t Previous);
