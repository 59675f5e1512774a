#pragma once

// The monthly comparisons: the comparative balance of the chosen months and the chart page of one
// account. Their rows are read by the data layer (MethodsStatements.h); their parameters are made
// by StatementRequests.h.

#include <QImage>

#include "reports/ReportKit.h"

extern const QString MsgChartEmpty; // "گزارش درخواست شده خالي است و قابل چاپ نمی باشد!"

TReportSpec ComparativeBalanceReport();
// The chart page with the chart's picture stretched over it (and, when asked, the month table).
TReportSpec ComparativeChartReport(QImage Chart);

// Prints the chart of the parameters' account with its picture.
bool PrintComparativeChart(const TReportParams &Params, const QImage &Chart, const TPrintHow &How = {});
