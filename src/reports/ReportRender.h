#pragma once

// The back ends of the report engine: a generated document painted page by page on a preview
// image, written to a PDF file or sent to a printer. The recording back end is the document
// itself (ReportEngine.h): its cells and texts keep what was printed where.

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include "reports/ReportEngine.h"

class QPainter;

// Paints page (1-based) with the painter's origin at the page's top-left corner, dpi device
// pixels per inch (the device's own resolution, which also sizes the fonts).
void PaintReportPage(QPainter &painter, const ReportDocument &doc, int page, double dpi);

// The page as a picture at dpi (96 is a screen's 100 %), white background.
QImage RenderReportPage(const ReportDocument &doc, int page, double dpi);

// The paper of the document's pages: a standard size in its orientation, or a custom size (the roll).
QPageLayout ReportPageLayout(const ReportDocument &doc);

// Pages of a selection such as "1-3,5" within 1..pageCount, in order; empty for a text that names
// no page of the document. Numbers past the document are clamped to it.
QList<int> ParsePageSelection(const QString &selection, int pageCount);
// The pages of a document that a selection keeps: those within 1..pageCount, or every page when
// the selection is empty.
QList<int> SelectedReportPages(const QList<int> &pages, int pageCount);

struct PdfOptions {
    QString creator = QStringLiteral("Tarnovelis");
    QList<int> pages; // empty: all
};

// Writes the pages to a PDF file (fonts embedded, compressed). False with *error on failure.
bool WriteReportPdf(const ReportDocument &doc, const QString &path, const PdfOptions &options = {},
                    QString *error = nullptr);

// Printing on both sides of the sheet: off, or turned on the long or the short edge.
enum class ReportDuplex { None, LongSide, ShortSide };

struct PrintOptions {
    QList<int> pages; // empty: all
    int copies = 1;
    bool collate = true;
    ReportDuplex duplex = ReportDuplex::None;
    QString printerName; // empty: the system's default printer
    QString outputFile;  // the printer's own output goes into this file rather than to the printer
};
