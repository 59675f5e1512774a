#pragma once

// The financial statements and the monthly comparisons, printed with the renderer's parts: the
// profit and loss statement and the balance sheet (each alone or beside the year before), the
// capital statement, the monthly comparative balance and the chart page, and the statement
// footer they share (the signature block after the last row). Their rows are read by the data
// layer (MethodsStatements.h); their parameters are made by StatementRequests.h.

#include <QImage>

#include "reports/ReportKit.h"

extern const QString MsgChartEmpty; // "گزارش درخواست شده خالي است و قابل چاپ نمی باشد!"

// Registers the statements' declarations (22 to 25, 30 and 31); safe to repeat.
void InstallStatementPrinting();

TReportSpec ProfitLossReport(TReportType Type);  // ProfitLossStatement, ComparativeProfitLossStatement
TReportSpec BalanceSheetReport(TReportType Type); // BalanceSheet, ComparativeBalanceSheet
TReportSpec CapitalBillReport();
TReportSpec ComparativeBalanceReport();
// The chart page with the chart's picture stretched over it (and, when asked, the month table).
TReportSpec ComparativeChartReport(QImage Chart);

// Prints the chart of the parameters' account with its picture.
bool PrintComparativeChart(const TReportParams &Params, const QImage &Chart, const TPrintHow &How = {});

// The percent of change a comparative balance sheet prints: (current - previous) x 100 over the
// previous amount's size; none when the previous amount is 0.
std::optional<double> ChangePercent(std::int64_t Current, std::int64_t Previous);
