#include "reports/ui/ReportPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

bool SystemHasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool PrintReportDocument(const ReportDocument &doc, QPrinter &printer, const PrintOptions &options, QString *error)
{
    const QList<int> pages = SelectedReportPages(options.pages, doc.pageCount());
    if (pages.isEmpty()) {
        if (error)
            *error = QStringLiteral("no page to print");
        return false;
    }
    printer.setFullPage(true);
    printer.setPageLayout(ReportPageLayout(doc));
    printer.setDocName(doc.title);
    printer.setCopyCount(std::max(1, options.copies));
    printer.setCollateCopies(options.collate);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("the printer cannot print");
        return false;
    }
    const double dpi = printer.resolution();
    bool first = true;
    for (int p : pages) {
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
    return PrintReportDocument(doc, printer, options, error);
}
