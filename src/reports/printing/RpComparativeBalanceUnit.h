#pragma once

// The monthly comparisons: the comparative balance of the chosen months and the chart page of one
// account. Their rows are read by the data layer (MethodsStatements.h); their parameters are made
// by StatementRequests.h.

#include <QImage>

#include <functional>

#include "reports/ReportRun.h"

extern const QString MsgChartEmpty; // "گزارش درخواست شده خالي است و قابل چاپ نمی باشد!"

// The chart's picture drawn for a place of the given size (centimetres): laid out for the place's
// own proportions, so that neither it nor its texts are stretched.
using TChartPicture = std::function<QImage(QSizeF Centimetres)>;

TReportSpec ComparativeBalanceReport();
// The chart page with the chart's picture over it below the title (and, when asked, the month
// table beside it); a picture of other proportions than its place is fitted whole, centred.
TReportSpec ComparativeChartReport(TChartPicture Chart);

// Prints the chart of the parameters' account with its picture.
bool PrintComparativeChart(const TReportParams &Params, const TChartPicture &Chart, const TPrintHow &How = {});
