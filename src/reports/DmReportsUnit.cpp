/*
 * Generates report documents and sends them to a preview, a printer or a file. A
 * TReportPrintSession must be alive around PrintReport(), which settles the output options, has
 * GenerateReportPages() run the report's header, body and footer procedures over the queries, and
 * then either feeds a preview page by page or passes the finished document to deliver(). Windows
 * are reached through a TReportWindows pointer that may be null, and each step copes with that.
 * The running flag and the window pointer are globals shared by the whole file.
 */
#include "reports/DmReportsUnit.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "data/storage/Session.h"
#include "reports/ReportKit.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportParts.h"
#include "reports/ReportRender.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/ReportSnapshot.h"

const QString MsgNoPrinter = QStringLiteral("هيچ دستگاه چاپگري روي سيستم نصب نشده است!") + QStringLiteral("\r\n")
                             + QStringLiteral("لطفاً براي مشاهده گزارش، دستگاه چاپگري را نصب نماييد.");
const QString MsgNoPrinterForOutput = QStringLiteral("هيچ چاپگري متصل نيست!");
const QString ReportSetupTitle = QStringLiteral("گزينه هاي خروجي");
const QString ReportStatusTitle = QStringLiteral("وضعيت گزارش");
const QString ReportPreviewTitle = QStringLiteral("پيش نمايش گزارش");
// PrintReport() puts the page number in place of %p.
const QString ReportGenerationStatus = QStringLiteral("سيستم در حال تهيه گزارش مي باشد. لطفاً منتظر بمانيد. ايجاد صفحه شماره  %p");
const QString ReportPrintingStatus = QStringLiteral("درحال چاپ %p");

namespace {

TReportWindows *g_windows = nullptr;
// True while one print session is active; that session sets and clears it.
bool g_printing = false;

// The lowest point printed on a page, cm.
double contentBottom(const ReportPage &page)
{
    // Texts flagged baseline are not measured, and a page with nothing else gives 0.
    double bottom = 0;
    for (const ReportCell &c : page.cells)
        bottom = std::max(bottom, c.y + c.height);
    for (const ReportText &t : page.texts)
        if (!t.baseline)
            bottom = std::max(bottom, t.y + t.lineHeight);
    return bottom;
}

} // namespace

// Hands back the previous pointer so that a caller can put it back later.
TReportWindows *SetReportWindows(TReportWindows *windows)
{
    return std::exchange(g_windows, windows);
}

TReportWindows *CurrentReportWindows()
{
    return g_windows;
}

// Without a session the firm details stay at their defaults, and the report can still be made.
TPrintSurroundings PrintSurroundingsOf(const TSession *Session)
{
    TPrintSurroundings around;
    if (Session)
        around.Firm = {Session->Firm().CompanyName, Session->FirmLogo(), Session->Period().BeginDate.text()};
    around.Settings = ReportSettings;
    around.Windows = g_windows;
    return around;
}

bool HasPhysicalPrinter()
{
    return g_windows && g_windows->hasPrinter();
}

// Adds the extension of the format unless the file name already has a dot: "sales" becomes
// "sales.pdf", while "sales.v2" stays as it is. Dots in the folder part don't count, so
// "a.b/sales" still gets one. An empty name stays empty.
QString ReportOutputFileName(const QString &name, ReportFileFormat format)
{
    QString file = name.trimmed();
    if (file.isEmpty() || QFileInfo(file).fileName().contains(QLatin1Char('.')))
        return file;
    switch (format) {
    case ReportFileFormat::Pdf: return file + QStringLiteral(".pdf");
    case ReportFileFormat::Xlsx: return file + QStringLiteral(".xlsx");
    case ReportFileFormat::Snapshot: return file + QLatin1Char('.') + ReportSnapshotExtension;
    case ReportFileFormat::PrinterOutput: return file + QStringLiteral(".prn");
    }
    return file;
}

// The way back from a name to its format, ignoring case: "sales.XLSX" is Xlsx. An unknown or
// absent extension means Pdf.
ReportFileFormat ReportFormatOfFile(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return ReportFileFormat::Xlsx;
    if (suffix == ReportSnapshotExtension)
        return ReportFileFormat::Snapshot;
    if (suffix == QLatin1String("prn"))
        return ReportFileFormat::PrinterOutput;
    return ReportFileFormat::Pdf;
}

// ---- print session ----

TReportPrintSession::TReportPrintSession(TReportType type)
{
    // A session opened while another runs stays inactive, and its destructor then does nothing, so
    // the outer print keeps its report type and open queries.
    if (g_printing)
        return;
    g_printing = true;
    m_active = true;
    CurrentReportType = type;
}

TReportPrintSession::~TReportPrintSession()
{
    if (!m_active)
        return;
    CurrentReportType = NonReport;
    DM_Reports().Queries.closeAll();
    // Cleared before the settings are read again, so even if that fails and a message comes up,
    // the next print can start.
    g_printing = false;
    // An exception that left a destructor would end the program, so a file error is logged and
    // shown here.
    try {
        LoadReportSettings(ReportSettings);
    } catch (const EInOutError &e) { // the stored file could not be rewritten: say so, the print is over
        LogError(e);
        ShowMessageDlg(QString::fromStdString(e.what()), mtError, mbOK);
    }
}

bool TReportPrintSession::printing()
{
    return g_printing;
}

// ---- generation ----

std::shared_ptr<ReportDocument> GenerateReport(const TReportSpec &spec, const TReportParams &params,
                                               const TReportSettings &stored, TReportQueries &queries,
                                               const TReportFirm &firm, const std::function<bool(int page)> &pageDone)
{
    // Adapts the simpler callback by dropping the document argument. Without a callback, done
    // stays empty and no page event is hooked up. Holding pageDone by reference is fine because
    // generation ends before this call returns.
    TReportPageDone done;
    if (pageDone)
        done = [&pageDone](const std::shared_ptr<const ReportDocument> &, int page) { return pageDone(page); };
    return GenerateReportPages(spec, params, stored, queries, firm, done);
}

// Runs the report on a fresh canvas, and for a roll at most once more on a longer one. The queries
// must already hold their rows, as HelpQuery's record count gives the first roll length.
std::shared_ptr<ReportDocument> GenerateReportPages(const TReportSpec &spec, const TReportParams &params,
                                                    const TReportSettings &stored, TReportQueries &queries,
                                                    const TReportFirm &firm, const TReportPageDone &pageDone)
{
    // The forced page and the built-in widths are applied to a copy, so the caller's stored
    // settings stay as they were.
    TReportSettings settings = stored;
    ApplyForcedPage(settings, spec.Page);
    if (spec.Page.BuiltInWidths)
        ResetReportColumnWidths(spec.Type, settings, params.MonthCount());
    const bool roll = spec.Page.Roll;
    double rollLength = ThermalReceiptLength(queries.HelpQuery.recordCount());
    for (int attempt = 0;; ++attempt) {
        // Canvas and context are new in each pass, so nothing of a roll that proved too short is
        // left. The event handlers below refer to them and must not outlive the pass.
        ReportCanvas rp;
        TReportContext ctx{rp, settings, params, queries, spec, {}, firm};
        // Divided by ten for the layout: a paper width of 80 becomes 8.0.
        ctx.State.RollWidth = ValidThermalPaperWidth(settings.MyThermalPaperWidth) / 10.0;
        ctx.State.RollLength = rollLength;
        if (roll)
            InitializeThermalReportLayout(ctx, settings.PageOrient, settings.RpStandard);
        else
            InitializeReportLayout(ctx, settings.PageOrient, settings.RpStandard);
        rp.setTitle(ReportColumnPageName(spec.Type));
        rp.setTabShadeColor(TColorToRgb(settings.RowShadeColor));
        ctx.State.FirstHeaderPending = true;
        const TReportProcedures procs = TableProcedures(spec);
        rp.events.printHeader = [&](ReportCanvas &) {
            // The starting shades are set for the first header only; the first footer clears the
            // flag, so later pages carry on with the shades the body has reached.
            if (ctx.State.FirstHeaderPending) {
                rp.setTabShadeColor(TColorToRgb(settings.RowShadeColor));
                ctx.State.HeaderShade = 10;
                ctx.State.BodyShade = 0;
                ctx.State.RowShadeStep = 5;
            }
            if (procs.Header)
                procs.Header(ctx);
        };
        rp.events.print = [&](ReportCanvas &) {
            if (procs.Body)
                procs.Body(ctx);
        };
        rp.events.printFooter = [&](ReportCanvas &) {
            if (procs.Footer)
                procs.Footer(ctx);
            ctx.State.FirstHeaderPending = false;
        };
        // A roll that is made twice reports its page twice, so a callback must not take the first
        // report as final.
        if (pageDone)
            rp.events.pageDone = [&rp, &pageDone](int page) { return pageDone(rp.sharedDocument(), page); };
        // Each pass reads from the first row; without this a second pass would start where the
        // first one stopped.
        for (ReportQuery *q : {&queries.HelpQuery, &queries.HelpQuery2, &queries.HelpQuery3, &queries.HelpQuery4})
            q->first();
        rp.execute();
        std::shared_ptr<ReportDocument> doc = rp.takeDocument();
        // The roll is one page: when its rows at the chosen font run past the length asked for, it
        // is printed again on a roll long enough for them.
        if (roll && attempt == 0 && doc->pageCount() == 1) {
            // The bottom margin belongs to the length needed. The small tolerance keeps rounding
            // noise from causing a second pass, and the new length is rounded up to a tenth: 23.42
            // becomes 23.5. Testing attempt == 0 keeps this from looping.
            const double needed = contentBottom(doc->pages.front()) + ctx.State.RpMarginBottom;
            if (needed > doc->pageHeight + 1e-6) {
                rollLength = std::ceil(needed * 10) / 10;
                continue;
            }
        }
        return doc;
    }
}

// ---- the data module ----

TDM_Reports &DM_Reports()
{
    // Created at the first call and shared from then on, so the queries and the last document
    // outlive a single print.
    static TDM_Reports module;
    return module;
}

// Returns false when no session is active, the user cancels the setup, no printer is there or
// delivery fails. Errors other than a user's abort are passed on to the caller.
bool TDM_Reports::PrintReport(const TReportSpec &spec, const TReportParams &params, const TPrintSurroundings &around,
                              const TPrintSetup *output)
{
    m_lastError.clear();
    if (!TReportPrintSession::printing())
        return false;
    TReportWindows *windows = around.Windows;
    TPrintSetup setup;
    // A given output skips the setup window. With neither that nor a window to ask in, the
    // defaults of TPrintSetup apply.
    if (output) {
        setup = *output;
    } else if (around.Settings.ShowPrintSetup && windows) {
        if (!windows->runPrintSetup(setup))
            return false;
    }
    // Checked before generating, so the user doesn't wait for a report that can't be printed.
    if (setup.Destination == ReportDestination::Printer && !(windows && windows->hasPrinter())) {
        ShowMessageDlg(MsgNoPrinter, mtWarning, mbOK);
        return false;
    }
    if (windows)
        windows->beginStatus();
    // A preview shows the first page as soon as it is generated and the rest as they come (the
    // roll is one page, and may be generated again on a longer roll: it is shown whole).
    bool streamAsked = setup.Destination != ReportDestination::Preview || !windows || spec.Page.Roll;
    std::unique_ptr<TReportPreviewStream> stream;
    try {
        // m_last is replaced only when generation completes; after an abort or an error it still
        // holds the earlier document.
        m_last = GenerateReportPages(spec, params, around.Settings, Queries, around.Firm,
                                     [&](const std::shared_ptr<const ReportDocument> &doc, int page) {
            // The preview is asked for once, at the first page. The flag starts out true when
            // there are no windows, so the pointer is never used while null. If no stream comes
            // back, the status window stays and the preview is shown whole at the end.
            if (!streamAsked) {
                streamAsked = true;
                stream = windows->openPreview(doc);
                if (stream)
                    windows->endStatus();
            }
            // From here the answer to each page comes from the preview; before that, or without
            // one, it comes from the status window.
            if (stream)
                return stream->pageReady(page);
            return !windows
                   || windows->updateStatus(QString(ReportGenerationStatus).replace(QStringLiteral("%p"), QString::number(page)));
        });
    } catch (const ReportAborted &) {
        if (windows)
            windows->endStatus();
        // The user closed the preview before its last page: the pages it showed were the print.
        return stream != nullptr;
    } catch (...) {
        // The status window must not stay on screen when generation fails.
        if (windows)
            windows->endStatus();
        throw;
    }
    // With a streamed preview this is the second endStatus() call, so an implementation must
    // accept being told twice.
    if (windows)
        windows->endStatus();
    if (setup.Destination == ReportDestination::Preview) {
        // A stream already shows the pages and only needs to hear that no more will come.
        if (stream)
            stream->finished();
        else if (windows)
            windows->showPreview(m_last);
        return true;
    }
    return deliver(*m_last, setup, windows);
}

namespace {

// What the printer is asked for: the pages, copies, collation, sides and the printer chosen.
PrintOptions printerOptions(const TPrintSetup &setup, const QList<int> &pages)
{
    PrintOptions options;
    options.pages = pages;
    options.copies = setup.Copies;
    options.collate = setup.Collate;
    options.duplex = setup.Duplex;
    options.printerName = setup.PrinterName;
    return options;
}

} // namespace

bool TDM_Reports::Deliver(const ReportDocument &doc, const TPrintSetup &setup)
{
    // Uses the windows set at this moment, while PrintReport() uses those in the surroundings it
    // was given.
    return deliver(doc, setup, g_windows);
}

bool TDM_Reports::deliver(const ReportDocument &doc, const TPrintSetup &setup, TReportWindows *windows)
{
    // A blank selection skips the parser and leaves the list empty. The list is used for the
    // printer, printer output and Pdf; Xlsx and snapshots are made from the whole document.
    const QList<int> pages = setup.PageSelection.trimmed().isEmpty()
                                 ? QList<int>()
                                 : ParsePageSelection(setup.PageSelection, doc.pageCount());
    bool ok = false;
    switch (setup.Destination) {
    case ReportDestination::Preview:
        // A preview needs no delivery, and leaving here also skips the error message at the end.
        return true;
    case ReportDestination::Printer: {
        const PrintOptions options = printerOptions(setup, pages);
        if (windows)
            ok = windows->printDocument(doc, options, &m_lastError);
        else
            m_lastError = QStringLiteral("no printer");
        break;
    }
    case ReportDestination::File:
        switch (setup.Format) {
        case ReportFileFormat::Xlsx:
            // This writer reports failure by exception, the others by false and a text; turning it
            // into m_lastError lets all of them share the message below.
            try {
                WriteRowsToXlsx(doc.table, setup.FileName);
                ok = true;
            } catch (const EInOutError &e) {
                m_lastError = QString::fromStdString(e.what());
            }
            break;
        case ReportFileFormat::Snapshot: ok = SaveReportSnapshot(doc, setup.FileName, &m_lastError); break;
        case ReportFileFormat::PrinterOutput: {
            // The printer's own output needs the printer it is made for.
            if (!windows || !windows->hasPrinter()) {
                m_lastError = MsgNoPrinterForOutput;
                break;
            }
            PrintOptions options = printerOptions(setup, pages);
            // The same options as for paper, with a file to receive the printer's output.
            options.outputFile = setup.FileName;
            ok = windows->printDocument(doc, options, &m_lastError);
            break;
        }
        case ReportFileFormat::Pdf: {
            PdfOptions options;
            options.pages = pages;
            ok = WriteReportPdf(doc, setup.FileName, options, &m_lastError);
            break;
        }
        }
        break;
    }
    // The one place where a failed delivery is shown, so each branch above only has to leave its
    // reason in m_lastError.
    if (!ok)
        ShowMessageDlg(m_lastError, mtError, mbOK);
    return ok;
}
