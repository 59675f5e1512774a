/*
 * Sends a laid-out report to a QPrinter and lets the user pick the printer and its two-sided mode.
 * The default-printer route builds a QPrinter from the options and passes it to
 * PrintReportDocument, which sets layout, copies and duplex and then draws the selected pages
 * through one painter. Those settings come before QPainter::begin, because that call starts the
 * job. Failure comes back as false, and the error pointer may be null.
 */
#include "reports/ui/ReportPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <algorithm>

bool SystemHasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool PrintReportDocument(const ReportDocument &doc, QPrinter &printer, const PrintOptions &options, QString *error)
{
    const QList<int> pages = SelectedReportPages(options.pages, doc.pageCount());
    // An empty selection ends here, before a job is started on the printer.
    if (pages.isEmpty()) {
        if (error)
            *error = QStringLiteral("no page to print");
        return false;
    }
    printer.setFullPage(true);
    printer.setPageLayout(ReportPageLayout(doc));
    printer.setDocName(doc.title);
    // A copy count of 0 or less is raised to 1.
    printer.setCopyCount(std::max(1, options.copies));
    printer.setCollateCopies(options.collate);
    switch (options.duplex) {
    case ReportDuplex::None: printer.setDuplex(QPrinter::DuplexNone); break;
    case ReportDuplex::LongSide: printer.setDuplex(QPrinter::DuplexLongSide); break;
    case ReportDuplex::ShortSide: printer.setDuplex(QPrinter::DuplexShortSide); break;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("the printer cannot print");
        return false;
    }
    const double dpi = printer.resolution();
    bool first = true;
    for (int p : pages) {
        // begin() has already opened the first sheet, so newPage() is called only between pages:
        // for pages 2, 5 and 6 it runs twice. Calling it before the first page as well would put
        // out a blank sheet.
        if (!first && !printer.newPage()) {
            if (error)
                *error = QStringLiteral("the printer stopped");
            painter.end();
            return false;
        }
        first = false;
        PaintReportPage(painter, doc, p, dpi);
    }
    return painter.end();
}

bool PrintReportOnDefaultPrinter(const ReportDocument &doc, const PrintOptions &options, QString *error)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!options.printerName.isEmpty())
        printer.setPrinterName(options.printerName);
    if (!options.outputFile.isEmpty()) {
        // What the printer's driver would be sent, kept in the file (set after the printer, which
        // would otherwise clear it).
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setOutputFileName(options.outputFile);
    }
    return PrintReportDocument(doc, printer, options, error);
}

bool RunPrinterSetupDialog(QWidget *Parent, QString &PrinterName, ReportDuplex &Duplex)
{
    QPrinter printer;
    if (!PrinterName.isEmpty())
        printer.setPrinterName(PrinterName);
    printer.setDuplex(Duplex == ReportDuplex::LongSide    ? QPrinter::DuplexLongSide
                      : Duplex == ReportDuplex::ShortSide ? QPrinter::DuplexShortSide
                                                          : QPrinter::DuplexNone);
    QPrintDialog dialog(&printer, Parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's printer name and duplex are written only once the dialog was accepted, so a
    // cancel leaves both as they were.
    PrinterName = printer.printerName();
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide: Duplex = ReportDuplex::LongSide; break;
    case QPrinter::DuplexShortSide: Duplex = ReportDuplex::ShortSide; break;
    // Automatic duplex is kept as long side.
    case QPrinter::DuplexAuto: Duplex = ReportDuplex::LongSide; break;
    case QPrinter::DuplexNone: Duplex = ReportDuplex::None; break;
    }
    return true;
}
