#include "reports/ui/ReportWindowsUi.h"

#include <memory>

#include "reports/printing/TradeDocumentPrints.h"
#include "reports/ui/ReportOptionsForm.h"
#include "reports/ui/ReportPrinter.h"
#include "reports/ui/RpPreviewForm.h"
#include "reports/ui/RpSetupForm.h"
#include "reports/ui/RpStatusForm.h"

namespace {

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
    bool updateStatus(const QString &text) override { return !m_status || m_status->update(text); }
    void endStatus() override { m_status.reset(); }
    void showPreview(const std::shared_ptr<ReportDocument> &doc) override
    {
        TRpFrmPreview preview(doc);
        preview.exec();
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
    return false;
}
