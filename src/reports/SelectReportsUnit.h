#pragma once

// The accounting reports window's engine: which report its tab and choices ask for, and how its
// entries become the report's parameters. Each check answers a verdict (its message and the
// control at fault); the window only reads its controls into TAccountingReportEntries, shows the
// refusal and prints the parameters.
//
//     TAccountingReportEntries entries;                  // as the window opens
//     entries.LedgerType = 1;                            // the general ledger
//     entries.ByNumber = true;
//     entries.FromDoc = QStringLiteral("50");
//     const TAccountingReportRequest request = BuildAccountingReportRequest(entries, context);
//     if (request.Refused) ... else PrintReport(request.Params, ...);

#include <QString>

#include <cstdint>
#include <optional>

#include "data/ReportParams.h"
#include "platform/DataSet.h"
#include "reports/SelectionChecks.h"
#include "reports/StatementRequests.h"

extern const QString SelectReportsCaption;   // " گزارشهای جامع مالی"
extern const QString MsgSixColumnsStartDate; // "لطفاً تاريخ شروع براي تراز شش ستوني را تعيين نماييد!"

// The tabs of the window, in their order.
enum class TAccountingReportPage : std::uint8_t { Ledgers, TrialBalance, ComparativeBalance, Chart, CapitalBill };

// Everything the user enters, as the controls hold it. Levels and choices are item indexes.
struct TAccountingReportEntries {
    TAccountingReportPage Page = TAccountingReportPage::Ledgers;
    // ledgers
    int LedgerType = 0; // journal, general, subsidiary, detail ledger
    QString AccFrom, AccTo;
    bool Summary = false, SummaryByDocument = true; // the journal or general ledger summed per document or date
    // trial balances; their level and code range serve the comparative balance too
    int BalanceLevel = 0; // group, general, subsidiary, detail
    QString BalanceFrom, BalanceTo;
    int BalanceColumns = 0; // two, four, six
    bool Debit = true, Credit = true, Zero = false, HigherLevels = false;
    // the documents the ledgers and trial balances read: dates, or numbers, or neither (all)
    bool ByDate = false, ByNumber = false;
    QString FromDate, ToDate; // valid dates in normal form, or empty
    QString FromDoc, ToDoc;
    bool Temporary = true, Final = true;
    // the comparative balance and the chart
    TMonthSet Months; // months 1..12 ticked
    bool ByBalance = false;
    int ChartLevel = 0;
    QString ChartAccount;
    int AmountSide = 0; // debit, credit, both
    bool ShowTable = false;
    // the amounts' unit of the monthly reports and the capital statement
    int MoneyUnit = 0;
    // the capital statement
    int CapitalMonth = 1;
    bool CompareCapital = false, CompareAtYearEnd = false;
};

// What the checks read of the program: the open fiscal period and year.
struct TAccountingReportContext {
    QString PeriodBegin, PeriodEnd;
    TOpenYear Year;
};

// The report the tab and its choices ask for (NonReport when none).
TReportType AccountingReportType(const TAccountingReportEntries &E);

// The comparative balance's or the chart's choice.
TMonthlyChoice MonthlyChoiceOf(const TAccountingReportEntries &E);

// The parameters of the report, or the first check that failed: its message and the object name
// of the control to focus (none for a refusal that names no control). SelectField: the control
// holds what reads as no number, and its text is selected for typing again.
struct TAccountingReportRequest {
    std::optional<Refusal> Refused;
    bool SelectField = false;
    TReportParams Params;
};
TAccountingReportRequest BuildAccountingReportRequest(const TAccountingReportEntries &E, const TAccountingReportContext &Context);
