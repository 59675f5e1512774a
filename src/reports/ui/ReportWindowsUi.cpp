/*
 * Connects the print protocol to the real windows: one ReportWindows object is installed and then
 * opens set-up, status, preview and options on request. A streamed preview is shown with its first
 * page, told of each further page through pageReady, and turned into a blocking dialog by
 * finished. PrintTradeDocument is a separate entry that maps a trade request to the matching
 * document print.
 */
#include "reports/ui/ReportWindowsUi.h"

#include <QCoreApplication>

#include <memory>

#include "reports/printing/TradeDocumentPrints.h"
#include "reports/ui/ReportOptionsForm.h"
#include "reports/ui/ReportPrinter.h"
#include "reports/ui/RpPreviewForm.h"
#include "reports/ui/RpSetupForm.h"
#include "reports/ui/RpStatusForm.h"

namespace {

// The preview shown at the first page, kept alive while the rest are generated, then held open
// until the user closes it.
class PreviewStream : public TReportPreviewStream
{
public:
    explicit PreviewStream(const std::shared_ptr<const ReportDocument> &doc) : m_preview(doc)
    {
        // show() alone does not block the other windows, so the modality is set by hand. Page 1 is
        // announced as ready before the window appears, and the events are run once so that it can
        // be painted before generation goes on.
        m_preview.setWindowModality(Qt::ApplicationModal);
        m_preview.setLayingOut(1);
        m_preview.show();
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    }
    bool pageReady(int page) override { return m_preview.pageLaidOut(page); }
    void finished() override
    {
        m_preview.layoutFinished();
        // A window closed during generation must not come back, which exec() would cause by
        // showing it again.
        if (!m_preview.closedByUser())
            m_preview.exec();
    }

private:
    TRpFrmPreview m_preview;
};

class ReportWindows : public TReportWindows
{
public:
    bool runPrintSetup(TPrintSetup &setup) override
    {
        TRpFrmSetup window(false, 0);
        return window.run(setup);
    }
    void beginStatus() override
    {
        m_status = std::make_unique<TRpFrmStatus>();
        m_status->show();
    }
    // Without a status window the text is dropped and the answer is true.
    bool updateStatus(const QString &text) override { return !m_status || m_status->update(text); }
    void endStatus() override { m_status.reset(); }
    void showPreview(const std::shared_ptr<ReportDocument> &doc) override
    {
        TRpFrmPreview preview(doc);
        preview.exec();
    }
    std::unique_ptr<TReportPreviewStream> openPreview(const std::shared_ptr<const ReportDocument> &doc) override
    {
        return std::make_unique<PreviewStream>(doc);
    }
    int showReportOptions(TReportType type) override { return TFrmReportOptions::ShowReportSettingsDialog(type); }
    bool hasPrinter() override { return SystemHasPrinter(); }
    bool printDocument(const ReportDocument &doc, const PrintOptions &options, QString *error) override
    {
        return PrintReportOnDefaultPrinter(doc, options, error);
    }

private:
    std::unique_ptr<TRpFrmStatus> m_status;
};

} // namespace

void InstallReportWindows()
{
    // SetReportWindows is given an address, so the object is static and outlives this call.
    static ReportWindows windows;
    SetReportWindows(&windows);
}

bool PrintTradeDocument(const TTradePrintRequest &Request)
{
    const TPrintHow how{nullptr, Request.ShowPrintSettings};
    const int code = int(Request.Code);
    switch (Request.Document) {
    case TTradeDocument::SaleInvoice:
        return PrintSaleDocument(code, DisplaySaleInvoice, how);
    case TTradeDocument::SimpleSaleInvoice:
        return PrintSaleDocument(code, DisplaySimpleSaleInvoice, how);
    case TTradeDocument::ThermalReceipt:
        return PrintSaleDocument(code, PrintOnThermalPrinter, how);
    case TTradeDocument::PurchaseInvoice:
        return PrintPurchaseDocument(code, how);
    case TTradeDocument::ExpenseInvoice:
        return PrintExpenseDocument(code, how);
    case TTradeDocument::DepreciationList:
        return PrintDepreciationDocument(code, how);
    }
    // Reached only by a value outside the cases above, and reported as nothing printed.
    return false;
}
