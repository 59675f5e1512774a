#pragma once

// Page set-up of a print (units, margins, orientation, lines per inch, paper, the right-to-left
// column table of the report's layout row, the reset of the running totals) and the title band
// every header prints first: the firm's logo, the rotated advertising line, the firm's name and
// the report's title. The roll of the point-of-sale receipt has its own set-up and band.

#include "reports/ReportContext.h"

// The web address that opens the advertising line along the left edge of printed pages.
extern const QString ReportMakerWebAddress;

// Lines per inch for the lines per page and orientation; 0 for a count outside every band.
int LinesPerInchFor(int linesPerPage, TMyOrientation orientation, bool thermal = false);
// Paper width and height in portrait, centimetres; the roll's are rollWidth and rollLength.
void PaperDimensions(TPaperSizes size, double &width, double &height, double rollWidth = 8, double rollLength = 100);
// The roll length a receipt of rowCount rows asks for: half a centimetre per two rows plus 12 cm.
double ThermalReceiptLength(int rowCount);
// The business's own row (the seller of the invoices, the roll's address line), read once per print.
const ReportQuery &SellerRow(TReportContext &ctx);

void SetupReportPage(TReportContext &ctx, TMyOrientation orientation);
void SetupThermalReportPage(TReportContext &ctx, TMyOrientation orientation);
void InitializeReportLayout(TReportContext &ctx, TMyOrientation orientation, Byte rpStandard);
void InitializeThermalReportLayout(TReportContext &ctx, TMyOrientation orientation, Byte rpStandard);

void PrintReportTitleBand(TReportContext &ctx, const QString &title);
void PrintReportLogo(TReportContext &ctx);
