#pragma once

// The report data module: the report queries, the print protocol of every request (a print
// session that owns the report type and puts back the stored settings whatever happens, page
// set-up, generation through the report type's procedures, delivery to the preview, a printer
// or a file) and the seam through which the report windows (set-up, status, preview, options)
// take part without the engine knowing them.

#include <QString>

#include <memory>

#include "reports/ReportContext.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRender.h"
#include "reports/ReportSettingsUnit.h"

class TSession;
struct TReportSpec;

extern const QString MsgNoPrinter;     // no printer installed, with the advice on a second line
extern const QString MsgNoPrinterForOutput; // the printer's output to a file without a printer
extern const QString ReportSetupTitle;   // set-up window caption
extern const QString ReportStatusTitle;  // status window caption
extern const QString ReportPreviewTitle; // preview window caption
// The status text while pages are generated; %p is the page number.
extern const QString ReportGenerationStatus;
extern const QString ReportPrintingStatus;

enum class ReportDestination { Preview, Printer, File };
// A file's format: a PDF, the rows as an Excel sheet, the preview's own file of the pages (opened
// in the preview again), or what the printer would be sent, written to the file instead.
enum class ReportFileFormat { Pdf, Xlsx, Snapshot, PrinterOutput };

// Where a print goes and how: chosen in the set-up window, or given by the caller.
struct TPrintSetup {
    ReportDestination Destination = ReportDestination::Preview;
    QString FileName;
    ReportFileFormat Format = ReportFileFormat::Pdf;
    int Copies = 1;
    bool Collate = true;
    ReportDuplex Duplex = ReportDuplex::None;
    QString PrinterName;   // the printer chosen in its set-up dialog; empty for the default
    QString PageSelection; // "1-3,5"; empty for every page
};

// The file a print writes: the trimmed name, with the format's extension when it has no "." of its own.
QString ReportOutputFileName(const QString &name, ReportFileFormat format);
// The format named by a file's extension (.xlsx is the spreadsheet, anything else PDF).
ReportFileFormat ReportFormatOfFile(const QString &fileName);

// A preview shown while the rest of a report's pages are generated.
class TReportPreviewStream
{
public:
    virtual ~TReportPreviewStream() = default;
    // Pages 1..page of the document are final (a later one may be under way); false once the user
    // has closed the preview, which stops the generation there.
    virtual bool pageReady(int page) = 0;
    // Every page is generated: the preview does what waited for the last page, and this returns
    // when the user has closed it.
    virtual void finished() = 0;
};

// The report windows, installed by the windows library.
class TReportWindows
{
public:
    virtual ~TReportWindows() = default;
    // The set-up window before the pages are generated; false when the user cancels.
    virtual bool runPrintSetup(TPrintSetup &setup) = 0;
    // The status window while pages are generated: shown, updated per page (false = cancel), closed.
    virtual void beginStatus() = 0;
    virtual bool updateStatus(const QString &text) = 0;
    virtual void endStatus() = 0;
    // Shows the generated report and returns when the user has closed the preview.
    virtual void showPreview(const std::shared_ptr<ReportDocument> &doc) = 0;
    // Shows the first page of a document whose later pages are still being generated (it grows in
    // place); nullptr for windows that show a document only once it is whole (showPreview then
    // follows the generation).
    virtual std::unique_ptr<TReportPreviewStream> openPreview(const std::shared_ptr<const ReportDocument> &doc)
    {
        (void)doc;
        return nullptr;
    }
    // The report options dialog for a report type: 1 for OK, 2 for Cancel.
    virtual int showReportOptions(TReportType type) = 0;
    // True when the operating system knows a printer.
    virtual bool hasPrinter() = 0;
    // Sends the pages to the system's default printer; false with the reason when it cannot.
    virtual bool printDocument(const ReportDocument &doc, const PrintOptions &options, QString *error) = 0;
};

// Installs the windows (not owned); nullptr leaves none. Returns the previous ones.
TReportWindows *SetReportWindows(TReportWindows *windows);
TReportWindows *CurrentReportWindows();

// What a print reads of the program around it, gathered once before its pages are made and
// handed down to them: the firm as the session has it, the report settings the print works on
// (its own copy: making the pages never edits the settings in memory or stored), and the report
// windows installed (none in a headless run).
struct TPrintSurroundings {
    TReportFirm Firm;
    TReportSettings Settings;
    TReportWindows *Windows = nullptr;
};

// The surroundings of a print in Session: its firm (name, logo and the open period's first day;
// none without a session), the report settings in memory (as the options dialog left them) and
// the installed report windows.
TPrintSurroundings PrintSurroundingsOf(const TSession *Session);

// True when the installed report windows know a printer of the operating system; false with no
// windows installed (headless runs print to files only).
bool HasPhysicalPrinter();

// One print under way, from setting the report type to the end of the print. It refuses to start
// while another is under way; when it ends, on every path, the report type rests again, the stored
// settings are reloaded and the report queries are closed.
class TReportPrintSession
{
public:
    explicit TReportPrintSession(TReportType type);
    ~TReportPrintSession();
    TReportPrintSession(const TReportPrintSession &) = delete;
    TReportPrintSession &operator=(const TReportPrintSession &) = delete;
    bool active() const { return m_active; }
    static bool printing();

private:
    bool m_active = false;
};

class TDM_Reports
{
public:
    TReportQueries Queries;
    ReportQuery &HelpQuery = Queries.HelpQuery;
    ReportQuery &HelpQuery2 = Queries.HelpQuery2;
    ReportQuery &HelpQuery3 = Queries.HelpQuery3;
    ReportQuery &HelpQuery4 = Queries.HelpQuery4;

    // Prints a declared report over the rows in HelpQuery, within an active print session: asks
    // the set-up window where to (or takes output), generates the pages on a copy of the settings
    // in memory and delivers them. False when the user cancelled or delivery failed (after its
    // message).
    bool PrintReport(const TReportSpec &spec, const TReportParams &params, const TPrintSurroundings &around,
                     const TPrintSetup *output = nullptr);

    // Sends a generated document to a printer or a file (the preview's print and save use it).
    bool Deliver(const ReportDocument &doc, const TPrintSetup &setup);

    // The document of the last print (tests and the preview read it).
    std::shared_ptr<ReportDocument> LastDocument() const { return m_last; }
    QString LastError() const { return m_lastError; }

private:
    bool deliver(const ReportDocument &doc, const TPrintSetup &setup, TReportWindows *windows);

    std::shared_ptr<ReportDocument> m_last;
    QString m_lastError;
};

// The one report data module of the program.
TDM_Reports &DM_Reports();

// Generates the pages of a declared report from queries already open, for the firm given, on its
// own copy of settings with the page the report forces: page set-up, then its header, body and footer (the
// tabular renderer's, or the report's own procedures) through the engine. pageDone may cancel
// (answer false), which raises ReportAborted.
std::shared_ptr<ReportDocument> GenerateReport(const TReportSpec &spec, const TReportParams &params,
                                               const TReportSettings &settings, TReportQueries &queries,
                                               const TReportFirm &firm,
                                               const std::function<bool(int page)> &pageDone = {});
// The same, telling pageDone the document the pages go into (final up to the page told), which is
// the document returned.
using TReportPageDone = std::function<bool(const std::shared_ptr<const ReportDocument> &doc, int page)>;
std::shared_ptr<ReportDocument> GenerateReportPages(const TReportSpec &spec, const TReportParams &params,
                                                    const TReportSettings &settings, TReportQueries &queries,
                                                    const TReportFirm &firm, const TReportPageDone &pageDone);
