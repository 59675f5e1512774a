#include "reports/printing/TradeDocumentPrints.h"

#include "common/MessageDlgUnit.h"
#include "data/MethodsReports.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/printing/RpPurchaseInvoiceUnit.h"
#include "reports/printing/RpSaleInvoiceUnit.h"
#include "reports/printing/RpThermalReceiptUnit.h"

void InstallReportPrinting()
{
    static const bool once = [] {
        RegisterReportProcedures(DisplaySaleInvoice, {PrintSaleInvoiceHeader, PrintSaleInvoiceBody, PrintSaleInvoiceFooter, {}});
        RegisterReportProcedures(DisplaySimpleSaleInvoice, {PrintSimpleSaleInvoiceHeader, PrintSimpleSaleInvoiceBody,
                                                            PrintSimpleSaleInvoiceFooter, {}});
        RegisterReportProcedures(PrintOnThermalPrinter, {PrintThermalInvoiceHeader, PrintThermalReceiptBody,
                                                         PrintThermalInvoiceFooter, {}});
        RegisterReportProcedures(DisplayPurchaseInvoice, {PrintPurchaseInvoiceHeader, PrintPurchaseInvoiceBody,
                                                          PrintPurchaseInvoiceFooter, {}});
        RegisterReportProcedures(DisplayExpenseInvoice, {PrintExpenseInvoiceHeader, PrintExpenseInvoiceBody,
                                                         PrintExpenseInvoiceFooter, {}});
        RegisterReportProcedures(DisplayDepreciationExpense, {PrintDepreciationExpenseHeader, PrintDepreciationExpenseBody,
                                                              PrintDepreciationExpenseFooter, {}});
        return true;
    }();
    (void)once;
}

namespace {

// The protocol after the session has started: rows, empty check, settings, options, print.
bool printDocument(TReportType type, const QString &codeColumn, int code, const TDocumentPrint &how,
                   const std::function<void(TDM_Reports &)> &prepare = {})
{
    InstallReportPrinting();
    TReportPrintSession session(type);
    if (!session.active())
        return false;
    TDM_Reports &dm = DM_Reports();
    TReportRequest request;
    request.Type = type;
    request.Condition = SqlCondition::equals(codeColumn, code);
    if (type == DisplaySaleInvoice || type == DisplaySimpleSaleInvoice || type == PrintOnThermalPrinter)
        TMethods::OpenJobsSellerQuery(dm.HelpQuery2);
    if (!TMethods::OpenLedgerReportQuery(dm.HelpQuery, type, request.Condition))
        return false;
    if (dm.HelpQuery.isEmpty()) {
        ShowMessageDlg(MsgReportEmpty, mtWarning, mbOK);
        return false;
    }
    LoadReportSettings(ReportSettings);
    if (prepare)
        prepare(dm);
    if (how.ShowOptions && CurrentReportWindows() && CurrentReportWindows()->showReportOptions(type) != mrOk)
        return false;
    return dm.PrintReport(request, how.Output);
}

} // namespace

bool PrintSaleDocument(int SaleCode, TReportType Type, const TDocumentPrint &How)
{
    if (Type != DisplaySaleInvoice && Type != DisplaySimpleSaleInvoice && Type != PrintOnThermalPrinter)
        return false;
    return printDocument(Type, QStringLiteral("Sale_Code"), SaleCode, How, [Type](TDM_Reports &dm) {
        if (Type != PrintOnThermalPrinter)
            return;
        // The roll, for this print only: the session reloads the stored settings afterwards.
        ThermalPaperWidth = ValidThermalPaperWidth(ReportSettings.MyThermalPaperWidth) / 10.0;
        ThermalPaperLength = ThermalReceiptLength(dm.HelpQuery.recordCount());
        ReportSettings.PaperSize = PaperSizeThermal;
        ReportSettings.LinesPerPage = 40;
        ReportSettings.PageOrient = poPortrait;
        ReportSettings.TitlesColor = ReportSettings.ColumnsColor = ReportSettings.BodyColor = 0;
    });
}

bool PrintPurchaseDocument(int PurchaseCode, const TDocumentPrint &How)
{
    return printDocument(DisplayPurchaseInvoice, QStringLiteral("Purchase_Code"), PurchaseCode, How);
}

bool PrintExpenseDocument(int ExpenseCode, const TDocumentPrint &How)
{
    return printDocument(DisplayExpenseInvoice, QStringLiteral("Expense_Code"), ExpenseCode, How);
}

bool PrintDepreciationDocument(int DepreciationCode, const TDocumentPrint &How)
{
    return printDocument(DisplayDepreciationExpense, QStringLiteral("Depreciation_Code"), DepreciationCode, How);
}
