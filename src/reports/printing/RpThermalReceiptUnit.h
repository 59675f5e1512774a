#pragma once

// The point-of-sale receipt on a roll printer: one sale invoice on one page as long as its rows
// need, with the firm's name, address and telephone, the buyer, the remarks, five columns at net
// unit prices and the total in figures and words.

#include "reports/ReportContext.h"

void PrintThermalInvoiceHeader(TReportContext &ctx);
void PrintThermalReceiptBody(TReportContext &ctx);
void PrintThermalInvoiceFooter(TReportContext &ctx);

// The roll length the sale window asks for: half a centimetre per two rows plus 12 cm.
double ThermalReceiptLength(int rowCount);
// Characters of a remarks line across the printable width at the font size.
int ThermalRemarksWidth(double printableWidth, int fontSize);
