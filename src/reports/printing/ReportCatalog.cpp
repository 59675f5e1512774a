/*
 * Ties each printable report type to the function that builds its declaration, and hands the
 * finished declarations to the report kit's registry. The declaring functions come in three shapes
 * (no argument, the type, the whole print parameters), and three small template adapters bring
 * them to the single function pointer signature a catalog row holds. The table is made at its
 * first use and holds types and function addresses, so no declaration is built by reading it.
 * Installation walks the table once and calls each row's function with that row's own type.
 */
#include "reports/printing/ReportCatalog.h"

#include "reports/printing/RpAccDocumentUnit.h"
#include "reports/printing/RpComparativeBalanceUnit.h"
#include "reports/printing/RpGoodsCardUnit.h"
#include "reports/printing/RpJournalLedgerUnit.h"
#include "reports/printing/RpPeopleListUnit.h"
#include "reports/printing/RpPeopleStatementsUnit.h"
#include "reports/printing/RpPurchaseInvoiceUnit.h"
#include "reports/printing/RpSaleInvoiceUnit.h"
#include "reports/printing/RpStatementsUnit.h"
#include "reports/printing/RpStockReportsUnit.h"
#include "reports/printing/RpTaxBooksUnit.h"
#include "reports/printing/RpTreasuryUnit.h"
#include "reports/printing/RpTrialBalanceUnit.h"

namespace {

// A declaration of one type only.
template <TReportSpec (*Declare)()>
TReportSpec single(TReportType)
{
    // The type handed in is dropped, so the row's type and the Type that Declare writes into its
    // spec have to be kept equal by hand. The row of DisplayDocument fits AccDocumentReport
    // because that function itself sets Type to DisplayDocument.
    return Declare();
}

// A family declared per type.
template <TReportSpec (*Declare)(TReportType)>
TReportSpec ofType(TReportType type)
{
    // Declare is a template argument and not a captured value, so each instance is an ordinary
    // function whose address fits the row's pointer; a lambda with a capture would not convert to
    // it.
    return Declare(type);
}

// A family made for the print's parameters: the type's form for default ones.
template <TReportSpec (*Declare)(const TReportParams &)>
TReportSpec forDefaults(TReportType type)
{
    // Everything but the type keeps the value of a default-constructed TReportParams, so
    // LedgerReport, called here for GeneralLedger and for DetailLedger, can tell the two apart by
    // the type alone.
    TReportParams params;
    params.Type = type;
    return Declare(params);
}

} // namespace

const QList<TReportCatalogRow> &ReportCatalog()
{
    // As a static inside the function the list is made at the first call, so it is ready even for
    // a caller that runs during static initialisation, when a list at namespace level might not be
    // built yet.
    static const QList<TReportCatalogRow> rows{
        // The trade documents.
        {DisplaySaleInvoice, single<OfficialSaleInvoiceReport>},
        {DisplaySimpleSaleInvoice, single<SimpleSaleInvoiceReport>},
        {PrintOnThermalPrinter, single<ThermalReceiptReport>},
        {DisplayPurchaseInvoice, single<PurchaseInvoiceReport>},
        {DisplayExpenseInvoice, single<ExpenseInvoiceReport>},
        {DisplayDepreciationExpense, single<DepreciationExpenseReport>},
        // The people.
        {DisplayPeopleList, single<PeopleListReport>},
        {SellerBuyerList, ofType<PartyListReport>},
        {SellersList, ofType<PartyListReport>},
        {BuyersList, ofType<PartyListReport>},
        {SellerExpenseList, ofType<PartyListReport>},
        {PeopleLedger, ofType<PeopleLedgerReport>},
        {PeopleDetailLedger, ofType<PeopleLedgerReport>},
        // The accounting documents and books.
        {DisplayDocument, single<AccDocumentReport>},
        {DisplayClassifiedDocument, single<ClassifiedAccDocumentReport>},
        {DisplayDocumentList, single<AccDocumentListReport>},
        {DisplaySearchInDocs, single<SearchInDocsReport>},
        {DisplayLedgerDocs, single<LedgerDocsReport>},
        {Journal, forDefaults<JournalReport>},
        {GeneralLedger, forDefaults<LedgerReport>},
        {SubsidiaryLedger, forDefaults<LedgerReport>},
        {DetailLedger, forDefaults<LedgerReport>},
        {GroupBalance, forDefaults<TrialBalanceReport>},
        {GeneralBalance, forDefaults<TrialBalanceReport>},
        {SubsidiaryBalance, forDefaults<TrialBalanceReport>},
        {DetailBalance, forDefaults<TrialBalanceReport>},
        {AllGroupBalance, forDefaults<TrialBalanceReport>},
        {AllGeneralBalance, forDefaults<TrialBalanceReport>},
        {AllSubsidiaryBalance, forDefaults<TrialBalanceReport>},
        {AllDetailBalance, forDefaults<TrialBalanceReport>},
        // The financial statements and the monthly comparison.
        {ProfitLossStatement, ofType<ProfitLossReport>},
        {ComparativeProfitLossStatement, ofType<ProfitLossReport>},
        {BalanceSheet, ofType<BalanceSheetReport>},
        {ComparativeBalanceSheet, ofType<BalanceSheetReport>},
        {CapitalBill, single<CapitalBillReport>},
        {ComparativeBalance, single<ComparativeBalanceReport>},
        // The trade's books and taxes.
        {JobsExpenseInComeSummary, single<ExpenseIncomeSummaryReport>},
        {JobsExpenseInCome, single<ExpenseIncomeAccountReport>},
        {JobsLedger, single<JobsLedgerReport>},
        {ValueAddedTax, single<ValueAddedTaxReport>},
        {JobsGroupBalance, ofType<TradeBalanceReport>},
        {JobsGeneralBalance, ofType<TradeBalanceReport>},
        {JobsSubBalance, ofType<TradeBalanceReport>},
        // The stock.
        {GoodsPriceQtyBasedBalance, ofType<GoodsBalanceReport>},
        {GoodsQtyBasedBalance, ofType<GoodsBalanceReport>},
        {GoodsReorderLimit, ofType<GoodsBalanceReport>},
        {GoodsProfit, ofType<GoodsProfitReport>},
        {GoodsFIFOProfitSummary, ofType<GoodsProfitReport>},
        {GoodsDeadStock, ofType<GoodsProfitReport>},
        {GoodsStatistics, single<GoodsStatisticsReport>},
        {DisplayGoodsDetail, single<GoodsDetailReport>},
        {GoodsPriceQtyCardIndex, ofType<GoodsCardReport>},
        {GoodsFIFOProfit, ofType<GoodsCardReport>},
        {GoodsLedger, single<GoodsLedgerReport>},
        // The treasury.
        {PeopleInvoicePayoff, single<PersonStatementReport>},
        {ChequeStatusReport, single<ChequeStatusReportSpec>},
        {WarnOnDueDate, ofType<ChequeListReport>},
        {PrintReceivableCheques, ofType<ChequeListReport>},
        {DisplayAllPeoplePayOff, single<AllPeoplePayOffReport>},
        {PurchasePayOff, ofType<PayOffReport>},
        {SalePayOff, ofType<PayOffReport>},
        {CashBoxTurnover, ofType<TurnoverReport>},
        {BankTurnover, ofType<TurnoverReport>},
        {JobsInstallment, single<InstallmentPlansReport>},
        {JobsInstallmentDetail, single<InstallmentDetailReport>},
    };
    return rows;
}

void InstallReportCatalog()
{
    // The initialiser runs at the first call only, and a second thread that arrives meanwhile
    // waits for it to end. If a registration throws, the static stays unset, and the next call
    // starts again from the first row, the rows already registered included.
    static const bool once = [] {
        for (const TReportCatalogRow &row : ReportCatalog())
            RegisterReport(row.Declare(row.Type));
        // The lambda returns a value only because a static needs something to be initialised from;
        // nothing reads it, and the cast to void below keeps the compiler from warning about that.
        return true;
    }();
    (void)once;
}
