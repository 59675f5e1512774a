#include "reports/printing/TradeDocumentPrints.h"

#include "reports/printing/RpAccDocumentUnit.h"
#include "reports/printing/RpJournalLedgerUnit.h"
#include "reports/printing/RpPeopleListUnit.h"
#include "reports/printing/RpPeopleStatementsUnit.h"
#include "reports/printing/RpPurchaseInvoiceUnit.h"
#include "reports/printing/RpSaleInvoiceUnit.h"
#include "reports/printing/RpGoodsCardUnit.h"
#include "reports/printing/RpStockReportsUnit.h"
#include "reports/printing/RpTaxBooksUnit.h"
#include "reports/printing/RpTreasuryUnit.h"

void InstallReportPrinting()
{
    static const bool once = [] {
        for (TReportSpec (*declare)() : {OfficialSaleInvoiceReport, SimpleSaleInvoiceReport, ThermalReceiptReport,
                                         PurchaseInvoiceReport, ExpenseInvoiceReport, DepreciationExpenseReport,
                                         PeopleListReport, AccDocumentReport, ClassifiedAccDocumentReport,
                                         AccDocumentListReport, SearchInDocsReport, LedgerDocsReport,
                                         PersonStatementReport, ChequeStatusReportSpec, AllPeoplePayOffReport,
                                         InstallmentPlansReport, InstallmentDetailReport, ExpenseIncomeSummaryReport,
                                         ExpenseIncomeAccountReport, JobsLedgerReport, ValueAddedTaxReport})
            RegisterReport(declare());
        // The books are families made for their parameters; each type registers its default form.
        for (int type = Journal; type <= AllDetailBalance; ++type) {
            TReportParams params;
            params.Type = TReportType(type);
            if (type == Journal)
                RegisterReport(JournalReport(params));
            else if (type >= GeneralLedger && type <= DetailLedger)
                RegisterReport(LedgerReport(params));
            else if (type >= GroupBalance)
                RegisterReport(TrialBalanceReport(params));
        }
        for (TReportType type : PartyListTypes)
            RegisterReport(PartyListReport(type));
        for (TReportType type : TradeBalanceTypes)
            RegisterReport(TradeBalanceReport(type));
        for (TReportType type : {GoodsPriceQtyBasedBalance, GoodsQtyBasedBalance, GoodsReorderLimit})
            RegisterReport(GoodsBalanceReport(type));
        for (TReportType type : {GoodsProfit, GoodsFIFOProfitSummary, GoodsDeadStock})
            RegisterReport(GoodsProfitReport(type));
        RegisterReport(GoodsStatisticsReport());
        RegisterReport(GoodsDetailReport());
        for (TReportType type : {GoodsPriceQtyCardIndex, GoodsFIFOProfit})
            RegisterReport(GoodsCardReport(type));
        for (TReportType type : {WarnOnDueDate, PrintReceivableCheques})
            RegisterReport(ChequeListReport(type));
        for (TReportType type : {PurchasePayOff, SalePayOff})
            RegisterReport(PayOffReport(type));
        for (TReportType type : {CashBoxTurnover, BankTurnover})
            RegisterReport(TurnoverReport(type));
        for (TReportType type : {PeopleLedger, PeopleDetailLedger})
            RegisterReport(PeopleLedgerReport(type));
        RegisterReport(GoodsLedgerReport());
        return true;
    }();
    (void)once;
}

namespace {

bool printDocument(TReportType type, int code, const TPrintHow &how)
{
    InstallReportPrinting();
    return PrintReport(DocumentParams(type, code), how);
}

} // namespace

bool PrintSaleDocument(int SaleCode, TReportType Type, const TPrintHow &How)
{
    if (Type != DisplaySaleInvoice && Type != DisplaySimpleSaleInvoice && Type != PrintOnThermalPrinter)
        return false;
    return printDocument(Type, SaleCode, How);
}

bool PrintPurchaseDocument(int PurchaseCode, const TPrintHow &How)
{
    return printDocument(DisplayPurchaseInvoice, PurchaseCode, How);
}

bool PrintExpenseDocument(int ExpenseCode, const TPrintHow &How)
{
    return printDocument(DisplayExpenseInvoice, ExpenseCode, How);
}

bool PrintDepreciationDocument(int DepreciationCode, const TPrintHow &How)
{
    return printDocument(DisplayDepreciationExpense, DepreciationCode, How);
}
