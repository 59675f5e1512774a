/*
 * Checks the step that turns a user's report choices and an open fiscal year into either print
 * parameters or a refusal, without opening a database. The tests fill a choice struct, pass it
 * with a year made by yearOf to a request function, then read Params when ok() holds, or the
 * message and field name in Refused when it does not. The later tests cover the text rules beside
 * the requests: chart titles, matching account names to result lines, and the institution type
 * shown. Expected dates are written out as literals, so a wrong month length or leap year shows up
 * as a plain text difference.
 */
#include <gtest/gtest.h>

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "reports/StatementRequests.h"

namespace {

// Builds the open year in memory. With previous set to false, Previous keeps its default state,
// which the refusal test relies on to stand for a firm without a year before.
TOpenYear yearOf(int fiscal, bool previous = true)
{
    TOpenYear y;
    y.FiscalYear = fiscal;
    y.BeginDate = QStringLiteral("%1/01/01").arg(fiscal);
    // The end depends on the leap year: 1403 ends on 1403/12/30 but 1402 on 1402/12/29. The period
    // message expected further down carries this date.
    y.EndDate = MonthEndDate(fiscal, 12);
    if (previous) {
        y.Previous.FiscalYear = QString::number(fiscal - 1);
        // The same TNB-plus-year pattern is rebuilt in the CompareDataBase expectation, so the two
        // must change together.
        y.Previous.DataBaseName = QStringLiteral("TNB%1").arg(fiscal - 1);
        y.Previous.Exists = true;
    }
    return y;
}

// Every statement ends on its month's true last day, Esfand's 30th in a leap year (1399, 1403)
// and its 29th otherwise (1400, 1402).
TEST(StatementRequests, StatementsEndOnTheirMonthsTrueLastDay)
{
    // An empty compareTo means that no comparison is expected, neither a date nor a database. An
    // empty title means that the request leaves StatementTitle empty.
    struct Case {
        TStatementChoice choice;
        int year;
        TReportType type;
        QString to, compareTo, title;
    };
    TStatementChoice esfand;
    esfand.Month = 12;
    // Each choice is copied from the one before and inherits its settings: khordad and yearEnd
    // both have Compare on through samePeriod, and yearEnd keeps month 3. Changing an earlier
    // choice therefore changes the later ones.
    TStatementChoice samePeriod = esfand;
    samePeriod.Compare = true;
    TStatementChoice khordad = samePeriod;
    khordad.Month = 3;
    TStatementChoice yearEnd = khordad;
    yearEnd.CompareWith = TCompareWith::YearEnd;
    TStatementChoice interim;
    interim.Tab = TStatementTab::BalanceSheet;
    interim.SheetKind = TBalanceSheetKind::Interim;
    // Compare stays unset here, yet the expected type is the comparative sheet: an interim balance
    // sheet is set beside the end of the year before, so six months of 1404 give 1404/06/31
    // against 1403/12/30.
    interim.InterimMonths = 6;
    TStatementChoice nine = interim;
    nine.InterimMonths = 9;
    const Case cases[] = {
        {esfand, 1400, ProfitLossStatement, QStringLiteral("1400/12/29"), QString(), QString()},
        {esfand, 1403, ProfitLossStatement, QStringLiteral("1403/12/30"), QString(), QString()},
        {samePeriod, 1400, ComparativeProfitLossStatement, QStringLiteral("1400/12/29"), QStringLiteral("1399/12/30"), QString()},
        {khordad, 1400, ComparativeProfitLossStatement, QStringLiteral("1400/03/31"), QStringLiteral("1399/03/31"), QString()},
        {yearEnd, 1403, ComparativeProfitLossStatement, QStringLiteral("1403/03/31"), QStringLiteral("1402/12/29"), QString()},
        {interim, 1404, ComparativeBalanceSheet, QStringLiteral("1404/06/31"), QStringLiteral("1403/12/30"),
         QStringLiteral("ترازنامه ميان دوره اي شش ماهه")},
        {nine, 1403, ComparativeBalanceSheet, QStringLiteral("1403/09/30"), QStringLiteral("1402/12/29"),
         QStringLiteral("ترازنامه ميان دوره اي نه ماهه")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        const TStatementRequest r = FinancialStatementRequest(c.choice, yearOf(c.year));
        // Stops the test at a refused request, since the parameters checked below mean nothing
        // without ok().
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.Params.Type, c.type);
        EXPECT_EQ(r.Params.ToDate, c.to);
        EXPECT_EQ(r.Params.CompareToDate, c.compareTo);
        // The database of the year before is named exactly when there is a date to compare with:
        // yearEnd in 1403 expects TNB1402, while plain esfand expects an empty name.
        EXPECT_EQ(r.Params.CompareDataBase, c.compareTo.isEmpty() ? QString() : QStringLiteral("TNB%1").arg(c.year - 1));
        EXPECT_EQ(r.Params.StatementTitle, c.title);
        EXPECT_EQ(r.Params.FiscalYear, c.year);
    }
}

// The refusals of the statement window, each with the control it puts the focus on.
TEST(StatementRequests, TheStatementWindowRefusesWhatItCannotPrint)
{
    TStatementChoice sheet;
    sheet.Tab = TStatementTab::BalanceSheet;
    // An accepted request yields an empty Refusal, so a missing refusal fails as a message
    // mismatch instead of dereferencing an empty Refused.
    const auto refusal = [](const TStatementChoice &choice, const TOpenYear &year) {
        const TStatementRequest r = FinancialStatementRequest(choice, year);
        return r.ok() ? Refusal{} : *r.Refused;
    };
    const QString period = QStringLiteral("تاريخ وارد شده با دوره مالي متناظر (  1403/01/01 تا 1403/12/30) تناسب ندارد!");
    // A blank date mask, a month that does not exist, the day after 1403 ends and the day before
    // it begins. The last two are real dates, so they get the period message rather than the
    // invalid date one.
    const struct {
        QString date;
        QString message;
    } dates[] = {{QStringLiteral("    /  /  "), MsgBalanceSheetDateEmpty},
                 {QStringLiteral("1403/13/01"), TFarDate::InvalidDateText},
                 {QStringLiteral("1404/01/01"), period},
                 {QStringLiteral("1402/12/29"), period}};
    for (const auto &d : dates) {
        sheet.SheetDate = d.date;
        const Refusal r = refusal(sheet, yearOf(1403));
        EXPECT_EQ(r.message, d.message) << d.date.toStdString();
        EXPECT_EQ(r.fieldName, FieldBalanceSheetDate);
    }
    // Single-digit months and days are accepted and padded: 1403/5/7 becomes 1403/05/07.
    sheet.SheetDate = QStringLiteral("1403/5/7");
    const TStatementRequest current = FinancialStatementRequest(sheet, yearOf(1403));
    ASSERT_TRUE(current.ok());
    EXPECT_EQ(current.Params.Type, BalanceSheet);
    EXPECT_EQ(current.Params.ToDate, QStringLiteral("1403/05/07"));
    EXPECT_EQ(current.Params.StatementTitle, QStringLiteral("ترازنامه سال جاري"));
    // Without the year before only the open year's statements can be asked for.
    TStatementChoice compared;
    compared.Compare = true;
    // The sheet still holds the valid date set above, so what is refused here is the year-end kind
    // lacking a year before, not the date.
    sheet.SheetKind = TBalanceSheetKind::YearEnd;
    for (const TStatementChoice &c : {compared, sheet})
        EXPECT_EQ(refusal(c, yearOf(1403, false)).message, MsgChooseReportType);
    // This tab is refused even though the year before exists.
    TStatementChoice other;
    other.Tab = TStatementTab::Other;
    EXPECT_EQ(refusal(other, yearOf(1403)).message, MsgChooseReportType);
}

TEST(StatementRequests, TheStatementMonthStartsAtTheMonthBeforeToday)
{
    EXPECT_EQ(DefaultStatementMonth(RecDate{1403, 5, 10}), 4);
    // In the first month the default stays at 1 instead of falling to 0 or going back into the
    // year before.
    EXPECT_EQ(DefaultStatementMonth(RecDate{1403, 1, 10}), 1);
    EXPECT_EQ(DefaultStatementMonth(RecDate{1403, 12, 30}), 11);
}

TEST(StatementRequests, TheMonthlyReportsNeedTwoMonthsAndTheChartAnAccount)
{
    // One choice is filled step by step, and each request depends on what has been set so far, so
    // the order of these blocks matters.
    TMonthlyChoice choice;
    choice.Months.set(3);
    EXPECT_EQ(ComparativeBalanceRequest(choice, yearOf(1403)).Refused->message, MsgChooseTwoMonths);
    EXPECT_EQ(ComparativeChartRequest(choice, yearOf(1403)).Refused->message, MsgChooseTwoMonths);
    // A second month satisfies the month rule, which lets the chart's next check, the missing
    // account, come to light.
    choice.Months.set(5);
    EXPECT_EQ(ComparativeChartRequest(choice, yearOf(1403)).Refused->message, MsgChooseAnAccount);
    choice.FromCode = 200;
    choice.ToCode = 100;
    const TStatementRequest reversed = ComparativeBalanceRequest(choice, yearOf(1403));
    EXPECT_EQ(reversed.Refused->message, MsgEndCodeBeforeStart);
    EXPECT_EQ(reversed.Refused->fieldName, FieldAccountFromCode);

    // A zero end code is not taken as lying before 200: the request passes and ToAccount stays 0.
    choice.ToCode = 0;
    choice.Level = Subsidiary;
    choice.ByBalance = true;
    // Unit 2 divides amounts by 1000000, and unit 1, used for the capital bill below, by 1000.
    choice.MoneyUnit = 2;
    const TStatementRequest monthly = ComparativeBalanceRequest(choice, yearOf(1403));
    ASSERT_TRUE(monthly.ok());
    EXPECT_EQ(monthly.Params.Type, ComparativeBalance);
    EXPECT_EQ(monthly.Params.MonthCount(), 2);
    EXPECT_EQ(monthly.Params.FromAccount, 200);
    EXPECT_EQ(monthly.Params.ToAccount, 0);
    EXPECT_EQ(monthly.Params.AccountLevel, Subsidiary);
    EXPECT_TRUE(monthly.Params.Flags.has(TReportFlag::CompareByBalance));
    EXPECT_EQ(monthly.Params.MoneyDivisor, 1000000);
    EXPECT_EQ(monthly.Params.MoneyUnitName, QStringLiteral("ميليون ريال"));

    // FromCode is still 200, but the chart takes its account from AccountCode, hence FromAccount
    // 101.
    choice.AccountCode = 101;
    choice.AmountSide = 1;
    choice.ShowTable = true;
    choice.Level = General;
    const TStatementRequest chart = ComparativeChartRequest(choice, yearOf(1403));
    ASSERT_TRUE(chart.ok());
    EXPECT_EQ(chart.Params.Type, DrawComparativeBalanceChart);
    EXPECT_EQ(chart.Params.FromAccount, 101);
    EXPECT_EQ(chart.Params.AmountSide, 1);
    EXPECT_TRUE(chart.Params.Flags.has(TReportFlag::ComparativeTable));
    // The texts draw on the chart's own parameters: two months give the 2 in the title, and unit 2
    // gives the million rials on the left axis. Both of those titles close with a bracket followed
    // by RLM; the bottom title has neither.
    const TChartTexts texts = ComparativeChartTexts(chart.Params, QStringLiteral("صندوق"), 101);
    EXPECT_EQ(texts.Title, QStringLiteral("نمودار تراز مقايسه اي 2 ماهه - حساب کل( صندوق-101)") + RLM);
    EXPECT_EQ(texts.LeftAxisTitle, QStringLiteral("مبلغ (ميليون ريال)") + RLM);
    EXPECT_EQ(texts.BottomAxisTitle, QStringLiteral("ماه"));

    // Without a comparison argument the bill covers the one year, and CompareToDate stays empty.
    const TStatementRequest capital = CapitalBillRequest(12, 1, yearOf(1403));
    EXPECT_EQ(capital.Params.Type, CapitalBill);
    EXPECT_EQ(capital.Params.ToDate, QStringLiteral("1403/12/30"));
    EXPECT_EQ(capital.Params.MoneyDivisor, 1000);
    EXPECT_TRUE(capital.Params.CompareToDate.isEmpty());
    // beside the year before: the same month's true end there, or its last day (1403 is leap)
    EXPECT_EQ(CapitalBillRequest(12, 0, yearOf(1404), TCompareWith::SamePeriod).Params.CompareToDate, QStringLiteral("1403/12/30"));
    // With YearEnd the chosen month plays no part in the comparison date: month 3 still compares
    // with 1403/12/30.
    EXPECT_EQ(CapitalBillRequest(3, 0, yearOf(1404), TCompareWith::YearEnd).Params.CompareToDate, QStringLiteral("1403/12/30"));
    EXPECT_EQ(CapitalBillRequest(12, 0, yearOf(1403), TCompareWith::SamePeriod).Params.CompareToDate, QStringLiteral("1402/12/29"));
    // The seventh month has 30 days, one fewer than the first six.
    EXPECT_EQ(CapitalBillRequest(7, 0, yearOf(1403), TCompareWith::SamePeriod).Params.CompareToDate, QStringLiteral("1402/07/30"));
}

// Names match the phrases whatever letter forms they are spelt in; the first phrase a name holds
// decides its line.
TEST(StatementRequests, PhrasesMatchArabicAndPersianLetterForms)
{
    // The names mix Arabic and Persian letters, and one joins its suffix with a zero-width
    // non-joiner. The name holding both the income and the finance cost phrases goes to the income
    // line, while the singular form of the finance phrase matches nothing.
    const struct {
        QString name;
        TResultLine line;
    } cases[] = {
        {QStringLiteral("درآمدهاي غير عملياتي"), TResultLine::NonOperatingIncome},
        {QStringLiteral("سایر درآمدهای غیر عملیاتی"), TResultLine::NonOperatingIncome},
        {QStringLiteral("هزینه‌های غیر عملیاتی"), TResultLine::NonOperatingExpenses},
        {QStringLiteral("هزينه هاي مالي"), TResultLine::FinanceCosts},
        {QStringLiteral("هزینه های مالی بانک"), TResultLine::FinanceCosts},
        {QStringLiteral("مالیات بر درآمد"), TResultLine::IncomeTax},
        {QStringLiteral("درآمدهاي غير عملياتي و هزينه هاي مالي"), TResultLine::NonOperatingIncome},
        {QStringLiteral("هزینه های اداری"), TResultLine::None},
        {QStringLiteral("هزينه مالي"), TResultLine::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResultLineOf(c.name), c.line) << c.name.toStdString();
    // NameIsPhrase ignores the trailing space but needs the whole name to match, so an added word
    // makes it false. NameContainsPhrase is content with a part of the name.
    EXPECT_TRUE(NameIsPhrase(QStringLiteral("برداشت "), PhraseWithdrawal));
    EXPECT_FALSE(NameIsPhrase(QStringLiteral("برداشت مدیر"), PhraseWithdrawal));
    EXPECT_TRUE(NameIsPhrase(QStringLiteral("سرمایه گذاری مجدد"), PhraseReinvestment));
    EXPECT_TRUE(NameContainsPhrase(QStringLiteral("سرمایه‌ گذاری اولیه"), QStringLiteral("سرمايه")));
}

} // namespace

// Every firm is created a service ("خدماتي"), the type no window changes: a trading business
// shows as trading; a type of its own (a non-profit one) shows as it is.
TEST(StatementRequests, TheInstitutionShownIsTheBusinessKindUnlessTheFirmSaysOtherwise)
{
    // An empty type behaves like the service one and follows the business kind, while the
    // non-profit and manufacturing types are shown unchanged whatever the kind.
    const struct {
        QString type;
        Byte kind;
        QString shown;
    } cases[] = {
        {QStringLiteral("خدماتي"), TradingBusiness, QStringLiteral("بازرگاني")},
        {QStringLiteral("خدماتي"), ServiceBusiness, QStringLiteral("خدماتي")},
        {QString(), TradingBusiness, QStringLiteral("بازرگاني")},
        {NonProfitCorporateType, TradingBusiness, NonProfitCorporateType},
        {QStringLiteral("توليدي"), ServiceBusiness, QStringLiteral("توليدي")},
    };
    // The kind is cast to int so that a failure prints it as a number.
    for (const auto &c : cases)
        EXPECT_EQ(ShownCorporateType(c.type, c.kind), c.shown) << c.type.toStdString() << " " << int(c.kind);
}
