/*
 * Turns the entries into report parameters or the first refusal, touching no control itself.
 * BuildAccountingReportRequest splits on the page: ledgers and trial balances fill one
 * TReportParams here step by step, while the other three pages go through monthlyRequest to
 * request functions that take the open year. On the ledger path the report type and column form
 * must be set first, because the range steps read them from the parameters. Those steps answer
 * nullopt when all is well, otherwise a finished refusal that is returned at once.
 */
#include "reports/SelectReportsUnit.h"

#include <algorithm>

#include "data/MethodsAccountingReports.h"

const QString SelectReportsCaption = QStringLiteral(" گزارشهای جامع مالی");
const QString MsgSixColumnsStartDate = QStringLiteral("لطفاً تاريخ شروع براي تراز شش ستوني را تعيين نماييد!");

namespace {

using Page = TAccountingReportPage;

// The object names of the controls a refusal puts the focus on.
const QString ToBalanceControl = QStringLiteral("EditToCodeBalance"); // its start is FieldAccountFromCode
const QString ChartAccountControl = QStringLiteral("EditAccountCode");

// The six-column form is the third.
constexpr int SixColumns = 2;

// Holds only while TReportType keeps the ranged and unranged balances in one unbroken run.
bool isTrialBalance(TReportType type)
{
    return type >= GroupBalance && type <= AllDetailBalance;
}

// A refusal of reading a number: its field's text is selected.
TAccountingReportRequest unreadable(Refusal refused)
{
    // The parameters are left empty, so nothing read before the failure reaches the caller.
    return {std::move(refused), true, {}};
}

TAccountingReportRequest refused(Refusal refused)
{
    return {std::move(refused), false, {}};
}

// The documents read: a range of dates in the fiscal period or of document numbers, and their
// states.
std::optional<TAccountingReportRequest> documentRange(const TAccountingReportEntries &E, const TAccountingReportContext &C,
                                                      TReportParams &p)
{
    // Dates win when both buttons are set; with neither, no document range is stored.
    if (E.ByDate) {
        TOpenYear period;
        period.BeginDate = C.PeriodBegin;
        period.EndDate = C.PeriodEnd;
        // The tuples hold pointers, so the checked date is written through to p although each
        // tuple is a copy. An empty text is skipped and leaves its end open.
        for (auto [text, control, date] : {std::tuple{&E.FromDate, &FieldFromDate, &p.FromDate},
                                           std::tuple{&E.ToDate, &FieldToDate, &p.ToDate}})
            if (!text->isEmpty())
                if (TStatementRequest r = CheckDateInFiscalPeriod(*text, period, *control, *date); !r.ok())
                    return refused(*r.Refused);
        if (auto reversed = CheckDateOrder(p.FromDate, p.ToDate, FieldFromDate))
            return refused(*reversed);
        // Six columns open the period: an empty date is its start or end.
        if (isTrialBalance(p.Type) && p.TrialBalanceColumns == SixColumns) {
            // Filled only when dates are chosen: six columns by number, or with no range, keep an
            // empty start and are refused in BuildAccountingReportRequest.
            if (p.FromDate.isEmpty())
                p.FromDate = C.PeriodBegin;
            if (p.ToDate.isEmpty())
                p.ToDate = C.PeriodEnd;
        }
    } else if (E.ByNumber) {
        std::int64_t from = 0, to = 0;
        // Document numbers are read with their own 32-bit box, account codes with the default one.
        if (auto bad = ReadNumberFields(E.FromDoc, E.ToDoc, FieldFromDocument, FieldToDocument, from, to, DocumentNumberBox))
            return unreadable(*bad);
        if (auto reversed = CheckCodeOrder(from, to, FieldFromDocument))
            return refused(*reversed);
        p.FromDocCode = from;
        p.ToDocCode = to;
    }
    AddDocumentStates(p, E.Temporary, E.Final);
    return std::nullopt;
}

// The account range of the report's level.
std::optional<TAccountingReportRequest> accountRange(const TAccountingReportEntries &E, TReportParams &p)
{
    // Set for the journal and the unranged balances too, which then leave without codes because
    // from stays null.
    p.AccountLevel = TAccountKind(AccountLevelOf(p.Type));
    const QString *from = nullptr, *to = nullptr, *fromControl = nullptr, *toControl = nullptr;
    if (p.Type >= GeneralLedger && p.Type <= DetailLedger) {
        from = &E.AccFrom;
        to = &E.AccTo;
        fromControl = &FieldFromAccount;
        toControl = &FieldToAccount;
    } else if (p.Type >= GroupBalance && p.Type <= DetailBalance) {
        from = &E.BalanceFrom;
        to = &E.BalanceTo;
        fromControl = &FieldAccountFromCode;
        toControl = &ToBalanceControl;
    }
    if (!from)
        return std::nullopt;
    if (auto bad = ReadNumberFields(*from, *to, *fromControl, *toControl, p.FromAccount, p.ToAccount))
        return unreadable(*bad);
    if (auto reversed = CheckCodeOrder(p.FromAccount, p.ToAccount, *fromControl))
        return refused(*reversed);
    return std::nullopt;
}

// The comparative balance, the chart or the capital statement.
TAccountingReportRequest monthlyRequest(const TAccountingReportEntries &E, const TOpenYear &Year)
{
    // The page's code fields read as typed, or refused at the field: never read as none.
    std::int64_t code = 0;
    // Only the verdict counts: both ends go into one throwaway variable, and MonthlyChoiceOf reads
    // the texts again.
    if (E.Page == Page::ComparativeBalance)
        if (auto bad = ReadNumberFields(E.BalanceFrom, E.BalanceTo, FieldAccountFromCode, ToBalanceControl, code, code))
            return unreadable(*bad);
    if (E.Page == Page::Chart)
        if (auto bad = ReadNumberField(E.ChartAccount, ChartAccountControl, code))
            return unreadable(*bad);
    TStatementRequest r;
    switch (E.Page) {
    case Page::ComparativeBalance: r = ComparativeBalanceRequest(MonthlyChoiceOf(E), Year); break;
    case Page::Chart: r = ComparativeChartRequest(MonthlyChoiceOf(E), Year); break;
    default: {
        std::optional<TCompareWith> compare;
        if (E.CompareCapital)
            compare = E.CompareAtYearEnd ? TCompareWith::YearEnd : TCompareWith::SamePeriod;
        // An empty compare means no comparison, so CompareAtYearEnd has no effect without
        // CompareCapital.
        r = CapitalBillRequest(E.CapitalMonth, E.MoneyUnit, Year, compare);
    }
    }
    return {r.Refused, false, r.Params};
}

} // namespace

TReportType AccountingReportType(const TAccountingReportEntries &E)
{
    switch (E.Page) {
    case Page::Ledgers: {
        static const TReportType ledgers[] = {Journal, GeneralLedger, SubsidiaryLedger, DetailLedger};
        // Clamping keeps an index of -1 inside the table, where it gives the journal.
        return ledgers[std::clamp(E.LedgerType, 0, 3)];
    }
    case Page::TrialBalance: {
        const int level = std::clamp(E.BalanceLevel, 0, 3);
        const bool range = !E.BalanceFrom.isEmpty() || !E.BalanceTo.isEmpty();
        // One filled end is enough for a ranged type: level 2 with "12" in BalanceFrom gives
        // GroupBalance + 2, with both fields empty AllGroupBalance + 2. The sum needs the four
        // types of each family to follow one another in level order.
        return TReportType((range ? GroupBalance : AllGroupBalance) + level);
    }
    case Page::ComparativeBalance: return ComparativeBalance;
    case Page::Chart: return DrawComparativeBalanceChart;
    case Page::CapitalBill: return CapitalBill;
    }
    return NonReport;
}

// Takes the codes without asking whether their reading succeeded; monthlyRequest has by then
// refused unreadable text in the current page's fields, and another caller must do the same.
TMonthlyChoice MonthlyChoiceOf(const TAccountingReportEntries &E)
{
    TMonthlyChoice c;
    for (int m = 1; m <= 12; ++m)
        c.Months.set(m, E.Months.test(m));
    // The item index is one below the account kind: index 2 becomes kind 3.
    c.Level = TAccountKind((E.Page == Page::Chart ? E.ChartLevel : E.BalanceLevel) + 1);
    c.FromCode = ReadBoxNumber(E.BalanceFrom).Whole;
    c.ToCode = ReadBoxNumber(E.BalanceTo).Whole;
    c.AccountCode = ReadBoxNumber(E.ChartAccount).Whole;
    c.ByBalance = E.ByBalance;
    c.AmountSide = Byte(E.AmountSide);
    c.ShowTable = E.ShowTable;
    c.MoneyUnit = E.MoneyUnit;
    return c;
}

TAccountingReportRequest BuildAccountingReportRequest(const TAccountingReportEntries &E, const TAccountingReportContext &Context)
{
    if (E.Page != Page::Ledgers && E.Page != Page::TrialBalance)
        return monthlyRequest(E, Context.Year);
    TReportParams p;
    p.Type = AccountingReportType(E);
    if (p.Type == NonReport)
        return refused({MsgChooseReportType, {}});
    const bool trialBalance = isTrialBalance(p.Type);
    if (trialBalance) {
        // No choice (-1) becomes 0, the two-column form, before the narrowing cast.
        p.TrialBalanceColumns = Byte(std::max(E.BalanceColumns, 0));
        // One bit per kind of balance; the opening entries, debit and credit ticked, give 2 + 4 =
        // 6.
        p.BalanceKinds = Byte((E.Credit ? 4 : 0) + (E.Debit ? 2 : 0) + (E.Zero ? 1 : 0));
        // A ticked box has no effect once a code range is entered, since the type is then a ranged
        // one.
        p.Flags.set(TReportFlag::HigherLevels, E.HigherLevels && (p.Type == AllGeneralBalance || p.Type == AllSubsidiaryBalance));
    } else if (E.Summary && (p.Type == Journal || p.Type == GeneralLedger)) {
        p.Flags.set(TReportFlag::SummaryForm);
        p.Flags.set(TReportFlag::SummaryByDocument, E.SummaryByDocument);
    }
    // Must precede the six-column test below, because it may fill the start date from the period.
    if (auto refusal = documentRange(E, Context, p))
        return *refusal;
    // The opening columns are the amounts before the start date: without one there are none.
    if (trialBalance && p.TrialBalanceColumns == SixColumns && p.FromDate.isEmpty())
        return refused({MsgSixColumnsStartDate, {}});
    if (auto refusal = accountRange(E, p))
        return *refusal;
    return {std::nullopt, false, p};
}
