// The accounting reports window's engine: the report each tab and choice asks for, the checks of
// its entries (each refusal's words and the control it focuses) and the parameters they make,
// without a window or a database.
#include <gtest/gtest.h>

#include <functional>

#include "reports/SelectReportsUnit.h"

namespace {

using Page = TAccountingReportPage;

// The period in these words is the one context() sets, so its dates have to be changed in both
// places. The whole text is compared, down to the two spaces after the opening parenthesis.
const QString OutOfPeriod = QStringLiteral("تاريخ وارد شده با دوره مالي متناظر (  1403/01/01 تا 1403/12/30) تناسب ندارد!");
const QString InvalidDate = QStringLiteral("تاريخ وارد شده معتبر نيست!");
const QString DatesReversed = QStringLiteral("تاريخ شروع بايداز تاريخ پايان كوچكتر باشد!");
const QString CodesReversed = QStringLiteral("كد پايان نبايد از كد شروع كوچكتر باشد!");
const QString NotANumber = QStringLiteral("مقدار وارد شده عدد نيست؛ لطفاً فقط رقم وارد نماييد!");
// A document number is a 32-bit value; the largest is said between right-to-left marks.
const QString TooLargeForADocument = QStringLiteral("عدد وارد شده بيش از حد مجاز است!\r\nبيشترين مقدار مجاز: \u200F2,147,483,647\u200F");
// These three refusals point at no control: the cases below expect an empty control name and no
// selection with them.
const QString SixColumnsNeedAStart = QStringLiteral("لطفاً تاريخ شروع براي تراز شش ستوني را تعيين نماييد!");
const QString TwoMonths = QStringLiteral("حداقل بايد دو ماه را انتخاب نماييد!");
const QString AnAccount = QStringLiteral("لطفاً يک حساب را انتخاب نماييد!");

// The period and its fiscal year carry the same first and last day. Dates outside them are
// refused, and the six-column form takes them for the ends left blank.
TAccountingReportContext context()
{
    TAccountingReportContext c;
    c.PeriodBegin = QStringLiteral("1403/01/01");
    c.PeriodEnd = QStringLiteral("1403/12/30");
    c.Year.FiscalYear = 1403;
    c.Year.BeginDate = c.PeriodBegin;
    c.Year.EndDate = c.PeriodEnd;
    return c;
}

// Only the page is set. Whatever a test does not assign keeps the defaults of
// TAccountingReportEntries, so a changed default can change the results expected here.
TAccountingReportEntries onPage(Page page)
{
    TAccountingReportEntries e;
    e.Page = page;
    return e;
}

TEST(AccountingReportEntries, EachTabAndChoiceAsksForItsReport)
{
    struct Case {
        Page page;
        int choice; // the ledger type or the balance level
        // An empty code asks for all accounts of the level, a filled one for a range: level 1
        // gives AllGeneralBalance without a code and GeneralBalance from 601.
        const char *fromCode;
        TReportType type;
    };
    const Case cases[] = {
        {Page::Ledgers, 0, "", Journal},
        {Page::Ledgers, 1, "", GeneralLedger},
        {Page::Ledgers, 2, "", SubsidiaryLedger},
        {Page::Ledgers, 3, "", DetailLedger},
        {Page::TrialBalance, 0, "", AllGroupBalance},
        {Page::TrialBalance, 1, "", AllGeneralBalance},
        {Page::TrialBalance, 1, "601", GeneralBalance},
        {Page::TrialBalance, 3, "5", DetailBalance},
        {Page::ComparativeBalance, 0, "", ComparativeBalance},
        {Page::Chart, 0, "", DrawComparativeBalanceChart},
        {Page::CapitalBill, 0, "", CapitalBill},
    };
    for (const Case &c : cases) {
        TAccountingReportEntries e = onPage(c.page);
        // The one number goes into both fields and the page decides which of them counts: 3 is
        // DetailLedger on the ledgers tab and DetailBalance on the trial balance.
        e.LedgerType = c.choice;
        e.BalanceLevel = c.choice;
        e.BalanceFrom = QLatin1String(c.fromCode);
        EXPECT_EQ(AccountingReportType(e), c.type) << int(c.page) << " " << c.choice;
    }
}

// Every refusal the window shows, with the control it focuses and whether that control's text is
// selected for typing again.
TEST(AccountingReportEntries, ARefusedRequestNamesItsWordsAndItsControl)
{
    struct Case {
        const char *name;
        // Turns fresh entries into the refused ones. The rows give closures of different types,
        // some from the helpers below and some written in place, and std::function holds them
        // alike.
        std::function<void(TAccountingReportEntries &)> set;
        QString message;
        QString control;
        // True in the rows whose text cannot be taken as a number or is too large; reversed ranges
        // and refused dates leave the text unselected.
        bool select = false;
    };
    // The page is set before the row's own change runs. The inner function is captured by copy
    // because the closure is called later, in the loop over the cases.
    const auto ledgers = [](std::function<void(TAccountingReportEntries &)> more) {
        return [more](TAccountingReportEntries &e) {
            e.Page = Page::Ledgers;
            more(e);
        };
    };
    // Captures bare pointers, so the arguments have to outlive the table; the string literals
    // passed here last as long as the program.
    const auto dates = [](const char *from, const char *to) {
        return [from, to](TAccountingReportEntries &e) {
            e.ByDate = true;
            e.FromDate = QLatin1String(from);
            e.ToDate = QLatin1String(to);
        };
    };
    // Captures copies of the two texts, since the temporaries given in the table are gone by the
    // time the closure runs.
    const auto numbers = [](const QString &from, const QString &to) {
        return [from, to](TAccountingReportEntries &e) {
            e.ByNumber = true;
            e.FromDoc = from;
            e.ToDoc = to;
        };
    };
    // The late end follows a start within the period, so only the end can be at fault. 1403/13/01
    // must be called invalid, although as text it also lies past 1403/12/30.
    const Case cases[] = {
        {"a start before the period", ledgers(dates("1402/12/01", "")), OutOfPeriod, QStringLiteral("sdpFromDate")},
        {"an end after the period", ledgers(dates("1403/01/05", "1404/01/01")), OutOfPeriod, QStringLiteral("sdpToDate")},
        {"a date that is none", ledgers(dates("1403/13/01", "")), InvalidDate, QStringLiteral("sdpFromDate")},
        {"reversed dates", ledgers(dates("1403/05/01", "1403/04/01")), DatesReversed, QStringLiteral("sdpFromDate")},
        {"reversed document numbers", ledgers(numbers(QStringLiteral("9"), QStringLiteral("3"))), CodesReversed,
         QStringLiteral("EditFromDocCode")},
        {"reversed document numbers in Persian digits", ledgers(numbers(QStringLiteral("\u06F9"), QStringLiteral("\u06F3"))),
         CodesReversed, QStringLiteral("EditFromDocCode")},
        {"a document number badly grouped", ledgers(numbers(QString(), QStringLiteral("1,0"))), NotANumber,
         QStringLiteral("EditToDocCode"), true},
        {"a document number past 32 bits", ledgers(numbers(QStringLiteral("3000000000"), QString())), TooLargeForADocument,
         QStringLiteral("EditFromDocCode"), true},
        {"reversed ledger accounts",
         [](TAccountingReportEntries &e) {
             // No page is set here or in the next row, so both rest on the default page being the
             // one that reads the ledger accounts.
             e.LedgerType = 1;
             e.AccFrom = QStringLiteral("601");
             e.AccTo = QStringLiteral("101");
         },
         CodesReversed, QStringLiteral("EditAccFromCode")},
        {"a ledger account that is no number",
         [](TAccountingReportEntries &e) {
             e.LedgerType = 2;
             // One digit after the comma makes no thousands group, so the text is refused and not
             // read as 10.
             e.AccTo = QStringLiteral("1,0");
         },
         NotANumber, QStringLiteral("EditAccToCode"), true},
        {"reversed trial balance accounts",
         [](TAccountingReportEntries &e) {
             e.Page = Page::TrialBalance;
             e.BalanceFrom = QStringLiteral("6");
             e.BalanceTo = QStringLiteral("1");
         },
         CodesReversed, QStringLiteral("EditFromCodeBalance")},
        {"six columns over document numbers",
         [](TAccountingReportEntries &e) {
             e.Page = Page::TrialBalance;
             e.BalanceColumns = 2;
             // A choice by document number brings no start date, and the six columns cannot do
             // without one.
             e.ByNumber = true;
         },
         SixColumnsNeedAStart, QString()},
        {"six columns over all documents",
         [](TAccountingReportEntries &e) {
             e.Page = Page::TrialBalance;
             // Neither ByDate nor ByNumber is set. With ByDate set and both dates blank the same
             // form is accepted and takes the whole period, as a later test shows.
             e.BalanceColumns = 2;
         },
         SixColumnsNeedAStart, QString()},
        {"a comparison of one month",
         [](TAccountingReportEntries &e) {
             e.Page = Page::ComparativeBalance;
             // One month leaves nothing to compare it with. The rows after this one set two
             // months, so that their requests get past this check and reach the account codes.
             e.Months.set(3);
         },
         TwoMonths, QString()},
        {"a comparison of a reversed range",
         [](TAccountingReportEntries &e) {
             e.Page = Page::ComparativeBalance;
             e.Months.set(1).set(2);
             e.BalanceFrom = QStringLiteral("6");
             e.BalanceTo = QStringLiteral("1");
         },
         CodesReversed, QStringLiteral("EditFromCodeBalance")},
        {"a comparison's code that is no number",
         [](TAccountingReportEntries &e) {
             e.Page = Page::ComparativeBalance;
             e.Months.set(1).set(2);
             e.BalanceTo = QStringLiteral("1,0");
         },
         NotANumber, QStringLiteral("EditToCodeBalance"), true},
        {"a chart without an account",
         [](TAccountingReportEntries &e) {
             e.Page = Page::Chart;
             e.Months.set(1).set(2);
         },
         AnAccount, QString()},
        {"a chart's account that is no number",
         [](TAccountingReportEntries &e) {
             e.Page = Page::Chart;
             e.Months.set(1).set(2);
             e.ChartAccount = QStringLiteral("1,0");
         },
         NotANumber, QStringLiteral("EditAccountCode"), true},
    };
    for (const Case &c : cases) {
        // Made anew for each row, so no row sees what an earlier one set.
        TAccountingReportEntries e;
        c.set(e);
        const TAccountingReportRequest r = BuildAccountingReportRequest(e, context());
        // Stops the test at a request that was accepted, because the lines below read through
        // Refused.
        ASSERT_TRUE(r.Refused.has_value()) << c.name;
        EXPECT_EQ(r.Refused->message.toStdString(), c.message.toStdString()) << c.name;
        EXPECT_EQ(r.Refused->fieldName, c.control) << c.name;
        // The selection flag sits on the request itself, outside the refusal, so it needs its own
        // check.
        EXPECT_EQ(r.SelectField, c.select) << c.name;
    }
}

TEST(AccountingReportEntries, ALedgerRequestCarriesItsRangesStatesAndSummaryForm)
{
    TAccountingReportEntries e = onPage(Page::Ledgers);
    e.LedgerType = 1;
    e.AccFrom = QStringLiteral("101");
    // Equal ends make a range of one account; only an end below the start counts as reversed.
    e.AccTo = QStringLiteral("101");
    e.Summary = true;
    e.SummaryByDocument = false;
    e.ByNumber = true;
    e.FromDoc = QStringLiteral("\u06F5\u06F0"); // 50 in Persian digits
    // Without the temporary state one state is left, which is why the filter below holds a single
    // value.
    e.Temporary = false;
    const TAccountingReportRequest r = BuildAccountingReportRequest(e, context());
    // The text after the macro is evaluated only when the check fails, which is exactly when
    // Refused holds a message to read.
    ASSERT_FALSE(r.Refused.has_value()) << r.Refused->message.toStdString();
    EXPECT_EQ(r.Params.Type, GeneralLedger);
    EXPECT_EQ(int(r.Params.AccountLevel), int(General));
    EXPECT_EQ(r.Params.FromAccount, 101);
    EXPECT_EQ(r.Params.ToAccount, 101);
    EXPECT_EQ(r.Params.FromDocCode, 50);
    EXPECT_EQ(r.Params.ToDocCode, 0);
    EXPECT_TRUE(r.Params.FromDate.isEmpty());
    EXPECT_TRUE(r.Params.Flags.has(TReportFlag::SummaryForm));
    EXPECT_FALSE(r.Params.Flags.has(TReportFlag::SummaryByDocument));
    // The final documents alone.
    ASSERT_EQ(r.Params.Filter.size(), 1);
    EXPECT_EQ(r.Params.Filter[0].Role, TFilterRole::StateList);
    EXPECT_EQ(r.Params.Filter[0].Values, QVariantList{QStringLiteral("قطعي")});

    // The subsidiary ledger is never summed.
    e.LedgerType = 2;
    // Summary is still set in these entries, so the change of ledger type alone has to drop the
    // flag.
    EXPECT_FALSE(BuildAccountingReportRequest(e, context()).Params.Flags.has(TReportFlag::SummaryForm));
}

TEST(AccountingReportEntries, SixColumnsOverDatesOpenThePeriodAndTheOtherFormsLeaveThemOpen)
{
    struct Case {
        int columns;
        const char *from, *to;
        const char *paramFrom, *paramTo;
    };
    // Only form 2 fills a blank end from the period: an end of 1403/06/31 alone gets 1403/01/01 as
    // its start. Forms 0 and 1 keep blanks blank, and 1403/2/1 comes out padded as 1403/02/01.
    const Case cases[] = {
        {2, "", "", "1403/01/01", "1403/12/30"},
        {2, "1403/02/01", "", "1403/02/01", "1403/12/30"},
        {2, "", "1403/06/31", "1403/01/01", "1403/06/31"},
        {0, "", "", "", ""},
        {1, "1403/2/1", "", "1403/02/01", ""},
    };
    for (const Case &c : cases) {
        TAccountingReportEntries e = onPage(Page::TrialBalance);
        e.BalanceLevel = 1;
        e.BalanceColumns = c.columns;
        // The debit side is left at its default, so clearing credit and adding zero gives the two
        // kinds summed at the end of the loop.
        e.Credit = false;
        e.Zero = true;
        e.HigherLevels = true;
        e.ByDate = true;
        e.FromDate = QLatin1String(c.from);
        e.ToDate = QLatin1String(c.to);
        const TAccountingReportRequest r = BuildAccountingReportRequest(e, context());
        ASSERT_FALSE(r.Refused.has_value()) << c.columns << " " << r.Refused->message.toStdString();
        EXPECT_EQ(r.Params.Type, AllGeneralBalance);
        EXPECT_EQ(r.Params.TrialBalanceColumns, c.columns);
        EXPECT_EQ(r.Params.FromDate, QLatin1String(c.paramFrom)) << c.columns;
        EXPECT_EQ(r.Params.ToDate, QLatin1String(c.paramTo)) << c.columns;
        EXPECT_EQ(r.Params.BalanceKinds, 2 + 1); // debit and zero balances
        EXPECT_TRUE(r.Params.Flags.has(TReportFlag::HigherLevels));
    }
    // Higher levels only beside a general or subsidiary account, and never for a code range.
    TAccountingReportEntries group = onPage(Page::TrialBalance);
    group.HigherLevels = true;
    EXPECT_FALSE(BuildAccountingReportRequest(group, context()).Params.Flags.has(TReportFlag::HigherLevels));
    group.BalanceLevel = 1;
    // A code turns level 1 from all general accounts into a range, and the flag goes although the
    // level alone would allow it.
    group.BalanceFrom = QStringLiteral("601");
    const TAccountingReportRequest range = BuildAccountingReportRequest(group, context());
    EXPECT_EQ(range.Params.Type, GeneralBalance);
    EXPECT_EQ(range.Params.FromAccount, 601);
    EXPECT_FALSE(range.Params.Flags.has(TReportFlag::HigherLevels));
}

TEST(AccountingReportEntries, TheMonthlyTabsTakeTheirLevelAccountAndUnit)
{
    TAccountingReportEntries e = onPage(Page::Chart);
    e.Months.set(1).set(2).set(3);
    // Differs from ChartLevel, so the chart's result tells which field was read: 2 gives
    // Subsidiary, where 0 would give Group.
    e.BalanceLevel = 0;
    e.ChartLevel = 2;
    e.ChartAccount = QStringLiteral("1010001");
    e.AmountSide = 1;
    // Unit 1 stands for thousands and comes out below as a divisor of 1000.
    e.MoneyUnit = 1;
    const TAccountingReportRequest chart = BuildAccountingReportRequest(e, context());
    ASSERT_FALSE(chart.Refused.has_value());
    EXPECT_EQ(chart.Params.Type, DrawComparativeBalanceChart);
    EXPECT_EQ(int(chart.Params.AccountLevel), int(Subsidiary));
    EXPECT_EQ(chart.Params.FromAccount, 1010001);
    EXPECT_EQ(chart.Params.AmountSide, 1);
    EXPECT_EQ(chart.Params.MoneyDivisor, 1000);

    // The same entries go on to the next tab with the chart's level and account still filled in;
    // the comparison has to read BalanceLevel and its own range instead.
    e.Page = Page::ComparativeBalance;
    e.BalanceFrom = QStringLiteral("1");
    e.BalanceTo = QStringLiteral("6");
    const TAccountingReportRequest comparative = BuildAccountingReportRequest(e, context());
    ASSERT_FALSE(comparative.Refused.has_value());
    EXPECT_EQ(int(comparative.Params.AccountLevel), int(Group));
    EXPECT_EQ(comparative.Params.FromAccount, 1);
    EXPECT_EQ(comparative.Params.ToAccount, 6);

    e.Page = Page::CapitalBill;
    // The month becomes the date of its last day, the 31st here, as the first six months of the
    // Iranian calendar have 31 days.
    e.CapitalMonth = 3;
    const TAccountingReportRequest capital = BuildAccountingReportRequest(e, context());
    ASSERT_FALSE(capital.Refused.has_value());
    EXPECT_EQ(capital.Params.Type, CapitalBill);
    EXPECT_EQ(capital.Params.ToDate, QStringLiteral("1403/03/31"));
}

} // namespace
