#include "shell/ui/TradeReportCommands.h"

#include <utility>

#include "reports/printing/RpTaxBooksUnit.h"
#include "reports/ui/SelectJobsReportsForm.h"
#include "shell/ui/RibbonBuilder.h"

void WireTradeReportCommands(TMainRibbon &Ribbon, QWidget *Main)
{
    using M = TTradeReportMode;
    static const std::pair<const char *, M> commands[] = {
        {"ActJobBalances", M::Balances},
        {"ActJobPersons", M::PersonsLedger},
        {"ActJobPeopleInvoicePayoff", M::PeopleInvoicePayoff},
        {"ActJobSellerBuyer", M::SellerBuyerList},
        {"ActJobGoodsBalance", M::GoodsBalance},
        {"ActJobGoodsLedger", M::GoodsLedger},
        {"ActJobStatistics", M::GoodsStatistics},
        {"ActJobIncomeExpenseAccount", M::IncomeExpenseAccount},
        {"ActJobGoodsProfit", M::GoodsProfit},
        {"ActJobDisplayInvoices", M::DisplayInvoices},
        {"ActJobCashTurnover2", M::CashBankTurnover},
        {"ActJobCashTurnover", M::CashBankTurnover},
        {"ActJobSeasonalDeals", M::SeasonalDeals},
        {"ActBillOfSale", M::BillOfSale},
        {"ActJobSalePayOff", M::Receipts},
        {"ActJobPurchasePayOff", M::Payments},
        {"ActJobAllPeoplePayOff", M::PayOffList},
    };
    for (const auto &[name, mode] : commands)
        Ribbon.Wire(QLatin1String(name), [Main, mode] { OpenTradeReports(mode, Main); });
    // The year's tax books print at once, without a selection.
    Ribbon.Wire(QStringLiteral("ActJobIncomeExpenseStatement"), [] { PrintExpenseIncomeSummary(); });
    Ribbon.Wire(QStringLiteral("ActJobsLedger"), [] { PrintJobsLedger(); });
    Ribbon.Wire(QStringLiteral("ActJobValueAddedTax"), [] { PrintValueAddedTax(); });
}
