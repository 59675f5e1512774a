#pragma once

// Sending a generated report to a printer of the operating system.

#include <QString>

#include "reports/ReportRender.h"

class QPrinter;
class QWidget;

// The printer's own set-up dialog (printer, its properties, both sides), starting from the
// printer and duplex given; false when cancelled.
bool RunPrinterSetupDialog(QWidget *Parent, QString &PrinterName, ReportDuplex &Duplex);

// True when the operating system knows a printer.
bool SystemHasPrinter();

// Prints the pages on a printer already chosen and set up. False with *error on failure.
bool PrintReportDocument(const ReportDocument &doc, QPrinter &printer, const PrintOptions &options = {},
                         QString *error = nullptr);

// Prints the pages on the printer the options name, else on the system's default printer.
bool PrintReportOnDefaultPrinter(const ReportDocument &doc, const PrintOptions &options, QString *error);
