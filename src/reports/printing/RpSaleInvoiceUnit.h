#pragma once

// The sale invoice in its printed forms: the official invoice (seller and buyer blocks, eleven
// columns with discount, tax and duty, five carried totals), the simple invoice (seller block,
// seven columns at net unit prices, one total) and the point-of-sale receipt on the roll; a new
// page per invoice, each row printing its own amount so the rows add up to the total.

#include "reports/ReportKit.h"

TReportSpec OfficialSaleInvoiceReport(); // DisplaySaleInvoice
TReportSpec SimpleSaleInvoiceReport();   // DisplaySimpleSaleInvoice
TReportSpec ThermalReceiptReport();      // PrintOnThermalPrinter

// Characters of a remarks line across the printable width at the font size.
int ThermalRemarksWidth(double printableWidth, int fontSize);
