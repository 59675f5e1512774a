// The catalog of printed reports: each row declares its own type once and agrees with the
// settings file's layout row of that type, and every type a selection window can ask for is in it.

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>
#include <random>

#include "common/DateUnit.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportParts.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/SelectJobsReportsUnit.h"
#include "reports/SelectReportsUnit.h"
#include "reports/StatementRequests.h"
#include "reports/printing/ReportCatalog.h"

namespace {

bool catalogued(TReportType type)
{
    for (const TReportCatalogRow &row : ReportCatalog())
        if (row.Type == type)
            return true;
    return false;
}

TEST(ReportCatalog, EachRowDeclaresItsOwnTypeOnceAndIsRegistered)
{
    QSet<int> seen;
    for (const TReportCatalogRow &row : ReportCatalog()) {
        SCOPED_TRACE(int(row.Type));
        EXPECT_FALSE(seen.contains(row.Type)) << "catalogued twice";
        seen.insert(row.Type);
        EXPECT_EQ(row.Declare(row.Type).Type, row.Type);
        const TReportSpec *registered = FindReport(row.Type);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->Type, row.Type);
    }
    EXPECT_EQ(FindReport(NonReport), nullptr);
}

TEST(ReportCatalog, EachDeclarationAgreesWithTheSettingsFileOfItsType)
{
    TReportSettings defaults;
    SetDefaultReportSettings(defaults);
    for (const TReportCatalogRow &row : ReportCatalog()) {
        SCOPED_TRACE(int(row.Type));
        const TReportSpec spec = row.Declare(row.Type);
        EXPECT_TRUE(spec.Query || spec.Read || spec.ReadQueries);
        EXPECT_EQ(spec.LayoutRow, ReportLayoutRow(row.Type, defaults));
        if (spec.IsTable())
            EXPECT_EQ(int(spec.Columns.size()), int(std::lround(defaults.row(spec.LayoutRow)[1])));
        if (spec.Page.Roll)
            continue;
        TReportSettings forced = defaults, adjusted = defaults;
        ApplyForcedPage(forced, spec.Page);
        AdjustReportSettingsForType(adjusted, row.Type);
        EXPECT_EQ(forced.PageOrient, adjusted.PageOrient);
        EXPECT_EQ(forced.LinesPerPage, adjusted.LinesPerPage);
    }
    // A family made for its parameters agrees too: the trial balances in four and six columns.
    for (Byte columns : {Byte(1), Byte(2)}) {
        TReportParams balance;
        balance.Type = AllGeneralBalance;
        balance.TrialBalanceColumns = columns;
        const TReportSpec made = FindReport(AllGeneralBalance)->ForParams(balance);
        EXPECT_EQ(made.LayoutRow, ReportLayoutRow(AllGeneralBalance, defaults, columns));
        EXPECT_EQ(int(made.Columns.size()), int(std::lround(defaults.row(made.LayoutRow)[1])));
    }
    TReportParams lists;
    lists.Type = BuyersList;
    EXPECT_FALSE(HasNeededParams(*FindReport(BuyersList), lists));
    lists.FromDate = lists.ToDate = QStringLiteral("1403/01/01");
    EXPECT_TRUE(HasNeededParams(*FindReport(BuyersList), lists));
}

// The trade report window asks for the type its page and choices name: every type reached from
// entries drawn at random (seeded) is catalogued, but the seasonal statements, which go to the
// tax office's file and never to paper.
TEST(ReportCatalog, HoldsEveryTypeTheTradeReportWindowCanAskFor)
{
    std::mt19937 random(40);
    const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
    QSet<int> asked;
    for (int draw = 0; draw < 20000; ++draw) {
        TTradeReportEntries e;
        e.Page = TTradeReportPage(pick(TradeReportPageCount));
        if (pick(2)) {
            e.Placed.set();
            e.Visible.set();
        }
        e.LedgerAccLevel = pick(3);
        e.PaymentType = pick(4);
        e.PeopleDetail = pick(2);
        e.LedgerType = pick(4);
        e.DisplayFactor = pick(2);
        e.CashBankType = pick(2);
        e.ReportKind = pick(6);
        e.ByValue = pick(2);
        e.EvalMethod = pick(2);
        e.FifoProfitDetail = pick(2);
        e.PayOffType = pick(3);
        e.DealType = pick(4);
        e.SeasonalReport = pick(2);
        asked.insert(DetermineReportType(e));
    }
    EXPECT_GT(asked.size(), 30);
    for (int type : asked)
        if (type != NonReport && !IsSeasonalExport(TReportType(type)))
            EXPECT_TRUE(catalogued(TReportType(type))) << "the trade report window can ask for type " << type;
}

// So does the accounting reports window, whatever its tab and choices.
TEST(ReportCatalog, HoldsEveryTypeTheAccountingReportsWindowCanAskFor)
{
    std::mt19937 random(41);
    const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
    QSet<int> asked;
    for (int draw = 0; draw < 5000; ++draw) {
        TAccountingReportEntries e;
        e.Page = TAccountingReportPage(pick(5));
        e.LedgerType = pick(4);
        e.Summary = pick(2);
        e.SummaryByDocument = pick(2);
        e.BalanceLevel = pick(4);
        e.BalanceColumns = pick(3);
        e.ByBalance = pick(2);
        e.ChartLevel = pick(4);
        e.AmountSide = pick(3);
        e.ShowTable = pick(2);
        e.CompareCapital = pick(2);
        e.CompareAtYearEnd = pick(2);
        asked.insert(AccountingReportType(e));
    }
    EXPECT_GT(asked.size(), 8);
    // The chart is printed by its own preview with the picture drawn there, not through the catalog.
    EXPECT_TRUE(asked.contains(DrawComparativeBalanceChart));
    for (int type : asked)
        if (type != NonReport && type != DrawComparativeBalanceChart)
            EXPECT_TRUE(catalogued(TReportType(type))) << "the accounting reports window can ask for type " << type;
}

// So do the financial statements window and the monthly panels of the accounting report window.
TEST(ReportCatalog, HoldsEveryStatementTheStatementWindowsCanAskFor)
{
    TOpenYear year;
    year.FiscalYear = 1403;
    year.BeginDate = QStringLiteral("1403/01/01");
    year.EndDate = MonthEndDate(1403, 12);
    year.Previous.FiscalYear = QStringLiteral("1402");
    year.Previous.DataBaseName = QStringLiteral("TNB1402");
    year.Previous.Exists = true;
    QList<TStatementRequest> requests;
    for (TStatementTab tab : {TStatementTab::ProfitLoss, TStatementTab::BalanceSheet})
        for (bool compare : {false, true})
            for (TBalanceSheetKind kind : {TBalanceSheetKind::CurrentYear, TBalanceSheetKind::Interim, TBalanceSheetKind::YearEnd}) {
                TStatementChoice choice;
                choice.Tab = tab;
                choice.Compare = compare;
                choice.SheetKind = kind;
                choice.SheetDate = QStringLiteral("1403/06/31");
                requests << FinancialStatementRequest(choice, year);
            }
    TMonthlyChoice months;
    months.Months.set(3);
    months.Months.set(5);
    requests << ComparativeBalanceRequest(months, year) << CapitalBillRequest(12, 0, year)
             << CapitalBillRequest(12, 0, year, TCompareWith::SamePeriod);
    QSet<int> asked;
    for (const TStatementRequest &request : requests) {
        ASSERT_TRUE(request.ok()) << request.Refused->message.toStdString();
        asked.insert(request.Params.Type);
    }
    EXPECT_EQ(asked.size(), 6);
    for (int type : asked)
        EXPECT_TRUE(catalogued(TReportType(type))) << "a statement window can ask for type " << type;
}

} // namespace
