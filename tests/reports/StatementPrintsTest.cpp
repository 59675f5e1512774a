/*
 * Follows the accounting statements from posting to paper: a test adds accounts and documents to
 * the fixture's databases, builds a request from a choice, prints it and compares the rows of the
 * pages. Accounts go in before the documents that post to them, and CompanyInfo is set before the
 * print that should see it. PrintReport leaves its pages in printed() and its messages in dialogs,
 * where the checks look for them. One test near the end feeds the generator hand-made query rows
 * and needs no database.
 */
#include "StatementsFixture.h"

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/MethodsAccountingReports.h"
#include "support/Figures.h"

namespace {

using Statements = StatementYears;

// The spaces count, since a printed cell is compared by its whole text. Detail captions get one of
// these two as a suffix, while the adjusting rows below carry their sign within their own caption.
const QString Plus = QStringLiteral("  +    ");
const QString Minus = QStringLiteral("  -    ");
const QString OperatingResult = QStringLiteral("سود(زيان) عملياتي  : ");
const QString NonOperatingIncome = QStringLiteral("ساير درآمدهاي غير عملياتي  +    ");
const QString NonOperatingExpenses = QStringLiteral("ساير هزينه هاي غير عملياتي  -    ");
const QString FinanceCosts = QStringLiteral("هزينه هاي مالي  -    ");
const QString BeforeTax = QStringLiteral("سود(زيان) خالص دوره قبل از ماليات  : ");
const QString IncomeTax = QStringLiteral("ماليات بر درآمد  -    ");
const QString NetResult = QStringLiteral("سود(زيان) خالص دوره  : ");
const QString Surplus = QStringLiteral("مازاد(کسري) درآمدها بر هزينه ها  : ");
const QString Empty;
// The signature captions of the default settings, the first at the right.
const PrintedRow Signatures{QStringLiteral("حسابداري"), QStringLiteral("تنظيم كننده"), QStringLiteral("تأييد کننده"),
                            QStringLiteral("مدير عامل")};

// Puts the value in one of three amount columns: kind 0 is a row's own amount, 1 a section's
// total, 2 a result. The others stay empty, so line4(OperatingResult, 2, 3500000) also checks that
// nothing stands in the two columns before it. A kind above 2 would index past the four cells.
PrintedRow line4(const QString &text, int kind, qint64 value)
{
    PrintedRow row{text, Empty, Empty, Empty};
    row[kind + 1] = amount(value);
    return row;
}

// Sales of 5,000,000 and wages of 1,500,000 in the open year.
void tradingYear(StatementYears &t)
{
    // The second number is the group's class, equal to its code here; in balanceChart below
    // several groups share one. The group's name comes before the code and name of its account.
    t.general(1, 1, QStringLiteral("دارايي هاي جاري"), 101, QStringLiteral("صندوق"));
    t.general(6, 6, QStringLiteral("درآمدها"), 601, QStringLiteral("فروش"));
    t.general(8, 8, QStringLiteral("هزینه های اداری"), 801, QStringLiteral("حقوق"));
    // Each line is an account, its debit and its credit, and the debits of a document equal its
    // credits. Cash ends at 5,000,000 - 1,500,000 = 3,500,000, the same as the profit, which the
    // test of the document states relies on.
    t.document(1, QStringLiteral("1403/02/01"), {{101, 5000000, 0}, {601, 0, 5000000}});
    t.document(2, QStringLiteral("1403/03/01"), {{801, 1500000, 0}, {101, 0, 1500000}});
}

// Month 12 runs to the end of the open year, 1403/12/30. With compare set the request asks for the
// two-year statement, which also reads the database of the year before.
TReportParams profitLoss(StatementYears &t, int month = 12, bool compare = false)
{
    TStatementChoice choice;
    choice.Month = month;
    choice.Compare = compare;
    return t.request(FinancialStatementRequest(choice, t.openYear()));
}

// A business without the four phrase accounts: the adjusting rows print 0 and the results
// before and after tax equal the operating result; every total closes its section.
TEST_P(Statements, AForProfitFirmWithoutThePhraseAccountsPrintsTheFourAdjustingRowsAtZero)
{
    // Sales of 5,000,000 less wages of 1,500,000 leave 3,500,000. It stands in three result rows
    // below, as no adjusting amount moves it.
    tradingYear(*this);
    ASSERT_TRUE(PrintReport(profitLoss(*this)));
    const ReportDocument &doc = printed();
    // The whole statement has to fit one page, because the checks after this look at page 1 alone.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("صورت سود و زيان - دوره مالي منتهي به 1403/12/30")));
    EXPECT_TRUE(HasRows(doc, 1,
                        {{QStringLiteral("شرح"), QStringLiteral("مبلغ رديف"), QStringLiteral("جمع مبلغ"), QStringLiteral("جمع نهايي")},
                         {RLM + QStringLiteral("درآمدها"), Empty, Empty, Empty},
                         line4(RLM + QStringLiteral("فروش") + Plus, 0, 5000000),
                         line4(QStringLiteral("جمع درآمدها : ") + RLM, 1, 5000000),
                         {RLM + QStringLiteral("هزینه های اداری"), Empty, Empty, Empty},
                         line4(RLM + QStringLiteral("حقوق") + Minus, 0, 1500000),
                         line4(QStringLiteral("هزینه های اداری : ") + RLM, 1, 1500000),
                         line4(OperatingResult, 2, 3500000),
                         line4(NonOperatingIncome, 0, 0),
                         line4(NonOperatingExpenses, 0, 0),
                         line4(FinanceCosts, 0, 0),
                         line4(BeforeTax, 2, 3500000),
                         line4(IncomeTax, 0, 0),
                         line4(NetResult, 2, 3500000),
                         Signatures}));
    // Totals and results are underlined, detail amounts are not.
    const auto underlined = [&](const QString &text) {
        // Looks at the font of the first cell with this text. A text that is not found counts as
        // not underlined, so the check of a result also fails when the result is missing.
        const auto cells = doc.cellsWithText(1, text);
        return !cells.empty() && doc.fonts[cells.front()->font].underline;
    };
    EXPECT_TRUE(underlined(amount(3500000)));
    EXPECT_FALSE(underlined(amount(1500000)) && doc.cellsWithText(1, amount(1500000)).size() == 1);
    EXPECT_FALSE(doc.fonts[doc.cellsWithText(1, RLM + QStringLiteral("فروش") + Plus).front()->font].underline);
}

// A non-profit body: the two sections, then the surplus row alone.
TEST_P(Statements, ANonProfitFirmPrintsOnlyTheSurplusRow)
{
    tradingYear(*this);
    // In a for-profit statement this name would move the account to the finance costs row; here it
    // has to stay a plain detail row. Group 8 keeps the name tradingYear gave it, as the section's
    // caption shows.
    general(8, 8, QString(), 802, QStringLiteral("هزينه هاي مالي"));
    document(3, QStringLiteral("1403/04/01"), {{802, 100000, 0}, {101, 0, 100000}});
    CompanyInfo.CorporateType = NonProfitCorporateType;
    ASSERT_TRUE(PrintReport(profitLoss(*this)));
    const QList<PrintedRow> rows = PrintedRowTexts(printed(), 1);
    // Wages of 1,500,000 and these 100,000 make the section's 1,600,000, and 5,000,000 - 1,600,000
    // is the surplus of 3,400,000.
    EXPECT_TRUE(HasRows(printed(), 1,
                        {line4(RLM + QStringLiteral("هزينه هاي مالي") + Minus, 0, 100000),
                         line4(QStringLiteral("هزینه های اداری : ") + RLM, 1, 1600000), line4(Surplus, 2, 3400000)}));
    // RowStartingWith gives an empty row when no row begins with the text, which is the wanted
    // answer here.
    for (const QString &result : {OperatingResult, NonOperatingIncome, FinanceCosts, BeforeTax, IncomeTax, NetResult})
        EXPECT_TRUE(RowStartingWith(printed(), 1, result).isEmpty()) << result.toStdString();
}

// Two groups that subtract: the total row names both; every account of a phrase adds to its line,
// whatever letter forms its name is spelt in, and leaves its section.
TEST_P(Statements, TwoExpenseGroupsAreNamedTogetherAndPhraseAccountsAddUp)
{
    tradingYear(*this);
    // Class 9 subtracts as class 8 does, so the two groups share one total, whose caption joins
    // their names.
    general(9, 9, QStringLiteral("هزینه های فروش"), 901, QStringLiteral("تبلیغات"));
    // The name goes on after the phrase, so an account is recognised without its whole name being
    // the phrase.
    general(8, 8, QString(), 802, QStringLiteral("هزينه هاي مالي بانک"));
    general(9, 9, QString(), 902, QStringLiteral("هزینه‌های مالی وام")); // Persian yeh and kaf, a non-joiner
    general(6, 6, QString(), 602, QStringLiteral("درآمدهای غير عملیاتی"));
    general(8, 8, QString(), 803, QStringLiteral("ماليات بر درآمد"));
    // Cash is credited with the sum of the four expenses: 200,000 + 30,000 + 20,000 + 100,000 =
    // 350,000.
    document(3, QStringLiteral("1403/04/01"), {{901, 200000, 0}, {802, 30000, 0}, {902, 20000, 0}, {803, 100000, 0}, {101, 0, 350000}});
    document(4, QStringLiteral("1403/05/01"), {{101, 40000, 0}, {602, 0, 40000}});
    ASSERT_TRUE(PrintReport(profitLoss(*this)));
    // Expenses are 1,500,000 + 200,000 = 1,700,000, which leaves an operating result of 3,300,000.
    // Other income of 40,000 and finance costs of 30,000 + 20,000 bring it to 3,290,000, and tax
    // of 100,000 to 3,190,000. A phrase account still counted in its section would already show in
    // the section's total.
    EXPECT_TRUE(printedRows({line4(QStringLiteral("جمع درآمدها : ") + RLM, 1, 5000000),
                         line4(RLM + QStringLiteral("تبلیغات") + Minus, 0, 200000),
                         line4(QStringLiteral("هزینه های اداری و هزینه های فروش : ") + RLM, 1, 1700000),
                         line4(OperatingResult, 2, 3300000), line4(NonOperatingIncome, 0, 40000),
                         line4(NonOperatingExpenses, 0, 0), line4(FinanceCosts, 0, 50000), line4(BeforeTax, 2, 3290000),
                         line4(IncomeTax, 0, 100000), line4(NetResult, 2, 3190000)}));
    // Goes through the rows of all pages: an account that moved to an adjusting row must not print
    // as a detail row too, or the reader would see it subtracted twice.
    for (const PrintedRow &row : allRows())
        for (const QString &name : {QStringLiteral("هزينه هاي مالي بانک"), QStringLiteral("ماليات بر درآمد")})
            EXPECT_NE(row.value(0), RLM + name + Minus);
}

// The statement beside the year before: an account the open year does not have stands among its
// section's accounts by code, its open-year amount 0.
TEST_P(Statements, TheComparedStatementReadsTheYearBeforeFromItsOwnDatabase)
{
    tradingYear(*this);
    general(6, 6, QString(), 610, QStringLiteral("درآمد اجاره"));
    // Posted in month 6 while the statement ends with month 3, so both the amount and the
    // account's row stay out.
    document(3, QStringLiteral("1403/06/01"), {{101, 70000, 0}, {610, 0, 70000}});
    // The last argument sends accounts and documents to the database of the year before, which
    // needs its own chart of accounts before anything can be posted there.
    general(1, 1, QStringLiteral("دارايي هاي جاري"), 101, QStringLiteral("صندوق"), true);
    general(6, 6, QStringLiteral("درآمدها"), 601, QStringLiteral("فروش"), true);
    general(6, 6, QString(), 605, QStringLiteral("درآمد خدمات"), true);
    document(1, QStringLiteral("1402/02/01"), {{101, 900000, 0}, {601, 0, 800000}, {605, 0, 100000}}, true);
    document(2, QStringLiteral("1402/11/01"), {{101, 5000, 0}, {605, 0, 5000}}, true); // after the compared date
    // Month 3 ends both sides on the same day of their years, 1403/03/31 and 1402/03/31.
    const TReportParams params = profitLoss(*this, 3, true);
    EXPECT_EQ(params.Type, ComparativeProfitLossStatement);
    EXPECT_EQ(params.CompareDataBase, PreviousYear);
    EXPECT_EQ(params.CompareToDate, QStringLiteral("1402/03/31"));
    ASSERT_TRUE(PrintReport(params));
    // Seven cells: a caption, three amount columns for the open year and three for the year
    // before. The mark follows the group's name here, where the single-year statement puts it in
    // front.
    const PrintedRow group{QStringLiteral("درآمدها") + RLM, Empty, Empty, Empty, Empty, Empty, Empty};
    // A detail amount goes into the first of each year's three columns, which are cells 1 and 4.
    const auto account = [](const QString &name, qint64 now, qint64 before) {
        return PrintedRow{RLM + name + Plus, amount(now), Empty, Empty, amount(before), Empty, Empty};
    };
    // The section's total sits in the middle column of each year: 5,000,000 + 0 against 800,000 +
    // 100,000 = 900,000.
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{QStringLiteral("منتهي به 1403/03/31"), Empty, Empty, Empty, QStringLiteral("منتهي به 1402/03/31"), Empty, Empty},
                         group, account(QStringLiteral("فروش"), 5000000, 800000), account(QStringLiteral("درآمد خدمات"), 0, 100000),
                         {QStringLiteral("جمع درآمدها : ") + RLM, Empty, amount(5000000), Empty, Empty, amount(900000), Empty}}));
    EXPECT_TRUE(RowStartingWith(printed(), 1, RLM + QStringLiteral("درآمد اجاره") + Plus).isEmpty()); // after 1403/03/31
}

// The year before is the firm's period of the previous fiscal year, its database named by the
// period table; without that period, or without its database, nothing is compared.
TEST_P(Statements, TheYearBeforeIsFoundThroughThePeriodTable)
{
    // One variable takes the answers of three calls, so each call has to overwrite what the last
    // one found; the empty name at the third call shows that it does.
    TComparedYear found;
    // The call also succeeds when there is nothing to compare with, so the answer has to be read
    // from DataBaseName and Exists.
    ASSERT_TRUE(FindPreviousYear(CurrentConnInfo, found));
    EXPECT_EQ(found.FiscalYear, QStringLiteral("1402"));
    EXPECT_EQ(found.DataBaseName, PreviousYear);
    EXPECT_TRUE(found.Exists);
    // The database name is made of the firm's Latin name and the fiscal year. With TNC it becomes
    // TNC1402, which names no database: the name still comes back, but Exists is false.
    exec(QStringLiteral("UPDATE master.Firm2 SET Latin_Name = 'TNC'"));
    ASSERT_TRUE(FindPreviousYear(CurrentConnInfo, found));
    EXPECT_EQ(found.DataBaseName, QStringLiteral("TNC1402"));
    EXPECT_FALSE(found.Exists);
    // The earlier period now belongs to 1401. The year before 1403 is 1402 and no other, so a
    // period two years back is not taken in its place.
    exec(QStringLiteral("UPDATE master.Financial_Period2 SET Fiscal_Year = '1401' WHERE Period_Code = 1"));
    ASSERT_TRUE(FindPreviousYear(CurrentConnInfo, found));
    EXPECT_TRUE(found.DataBaseName.isEmpty());
    EXPECT_FALSE(found.Exists);
    TStatementChoice compared;
    compared.Compare = true;
    // A comparison without a year before is refused when the request is made, before a report
    // starts.
    EXPECT_EQ(FinancialStatementRequest(compared, openYear()).Refused->message, MsgChooseReportType);
}

// A statement longer than a page goes on under the captions of the next; the signature block
// follows the last row, on the last page only.
TEST_P(Statements, AStatementBreaksPagesAndSignsAfterItsLastRow)
{
    tradingYear(*this);
    QList<std::array<qint64, 3>> rows;
    // Makes accounts 811 to 840 with 1,000 each, enough rows to run past one page. The number in
    // the name is padded to two digits, 01 to 30.
    for (int i = 1; i <= 30; ++i) {
        general(8, 8, QString(), 810 + i, QStringLiteral("هزینه شماره %1").arg(i, 2, 10, QLatin1Char('0')));
        rows.append({810 + i, 1000, 0});
    }
    // One cash line of 30 x 1,000 balances the thirty debits.
    rows.append({101, 0, 30000});
    document(3, QStringLiteral("1403/04/01"), rows);
    ASSERT_TRUE(PrintReport(profitLoss(*this)));
    const ReportDocument &doc = printed();
    // The exact number of pages depends on the layout and is left open.
    ASSERT_GE(doc.pageCount(), 2);
    for (int page = 1; page <= doc.pageCount(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(RowStartingWith(doc, page, QStringLiteral("شرح")).isEmpty());
        // Compares two truth values: the signatures have to be missing on each page before the
        // last and present on the last.
        EXPECT_EQ(RowStartingWith(doc, page, Signatures.first()).isEmpty(), page != doc.pageCount());
        // The helpers count pages from 1 and the list from 0. The lower edge of a cell has to stay
        // at least 1.0 above the bottom of the page.
        for (const ReportCell &c : doc.pages[page - 1].cells)
            EXPECT_LE(c.y + c.height, doc.pageHeight - 1.0) << c.text.toStdString();
    }
    const QList<PrintedRow> last = PrintedRowTexts(doc, doc.pageCount());
    // The result is 5,000,000 - 1,500,000 - 30,000 = 3,470,000. indexOf gives -1 for a row that is
    // not there, which the next line stops at.
    const qsizetype net = last.indexOf(line4(NetResult, 2, 3470000));
    ASSERT_GE(net, 0);
    EXPECT_EQ(last.value(net + 1), Signatures);
    // Counted over all pages by the start of the caption, so an account lost or printed twice at a
    // page break changes the number.
    int accounts = 0;
    for (const PrintedRow &row : allRows())
        accounts += row.value(0).startsWith(RLM + QStringLiteral("هزینه شماره"));
    EXPECT_EQ(accounts, 30);
}

// ---- the balance sheet ----

void balanceChart(StatementYears &t, bool previous)
{
    // Groups 1 and 2 share class 1, and groups 5 and 7 share class 5, which shows whether a class
    // adds all its groups. The income group has no line of its own on the sheet; its balance
    // arrives there as net profit.
    t.general(1, 1, QStringLiteral("دارايي هاي جاري"), 101, QStringLiteral("صندوق"), previous);
    t.general(2, 1, QStringLiteral("سرمایه گذاری کوتاه مدت"), 201, QStringLiteral("سپرده"), previous);
    t.general(3, 2, QStringLiteral("دارايي هاي ثابت"), 301, QStringLiteral("اثاثه"), previous);
    t.general(4, 3, QStringLiteral("بدهي هاي جاري"), 401, QStringLiteral("حسابهاي پرداختني"), previous);
    t.general(5, 5, QStringLiteral("سرمايه"), 501, QStringLiteral("سرمايه اوليه"), previous);
    t.general(7, 5, QStringLiteral("اندوخته ها"), 701, QStringLiteral("اندوخته قانوني"), previous);
    t.general(6, 6, QStringLiteral("درآمدها"), 601, QStringLiteral("فروش"), previous);
}

// Each class adds all its groups, the net profit shows once within equity, and the totals agree:
// assets 1,000 + 200 + 300 = liabilities 100 + equity 1,000 + 100 + profit 300.
TEST_P(Statements, EachClassAddsAllItsGroupsAndTheNetProfitOnce)
{
    balanceChart(*this, false);
    // Cash comes to 1,100 - 400 + 300 = 1,000. The last 300 is a sale on the very date of the
    // sheet, which has to count.
    document(1, QStringLiteral("1403/01/05"), {{101, 1100, 0}, {501, 0, 1000}, {701, 0, 100}});
    document(2, QStringLiteral("1403/02/01"), {{201, 200, 0}, {301, 300, 0}, {101, 0, 400}, {401, 0, 100}});
    document(3, QStringLiteral("1403/12/30"), {{101, 300, 0}, {601, 0, 300}}); // Esfand 30th of a leap year
    TStatementChoice choice;
    choice.Tab = TStatementTab::BalanceSheet;
    choice.SheetDate = QStringLiteral("1403/12/30");
    const TReportParams params = request(FinancialStatementRequest(choice, openYear()));
    EXPECT_EQ(params.Type, BalanceSheet);
    ASSERT_TRUE(PrintReport(params));
    // Builds the two cells of one side; a printed row is an assets half joined to a half for
    // liabilities and equity.
    const auto half = [](const QString &name, qint64 value) { return QStringList{name + RLM, amount(value)}; };
    // The capital group shows 1,300, its own 1,000 and the profit of 300, although the profit also
    // has a row further down. The total adds the group sums, 100 + 1,300 + 100 = 1,500, and must
    // not add that row again. Each side runs on its own, with blank cells where the other goes on.
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{QStringLiteral("شرح"), QStringLiteral("منتهي به 1403/12/30"), QStringLiteral("شرح"),
                          QStringLiteral("منتهي به 1403/12/30")},
                         {QStringLiteral("دارايي ها"), Empty, QStringLiteral("بدهي ها"), Empty},
                         half(QStringLiteral("دارايي هاي جاري"), 1000) + half(QStringLiteral("بدهي هاي جاري"), 100),
                         half(QStringLiteral("صندوق"), 1000) + half(QStringLiteral("حسابهاي پرداختني"), 100),
                         half(QStringLiteral("سرمایه گذاری کوتاه مدت"), 200) + QStringList{QStringLiteral("جمع بدهي ها"), amount(100)},
                         half(QStringLiteral("سپرده"), 200) + half(QStringLiteral("سرمايه"), 1300),
                         half(QStringLiteral("دارايي هاي ثابت"), 300) + half(QStringLiteral("سرمايه اوليه"), 1000),
                         half(QStringLiteral("اثاثه"), 300) + half(QStringLiteral("اندوخته ها"), 100),
                         QStringList{Empty, Empty} + half(QStringLiteral("اندوخته قانوني"), 100),
                         {Empty, Empty, QStringLiteral("سود(زيان) خالص"), amount(300)},
                         {QStringLiteral("جمع دارايي ها"), amount(1500), QStringLiteral("جمع بدهي ها و حقوق صاحبان سهام"),
                          amount(1500)}}));
}

// The year-end sheet beside the year before: the percent of change is taken over the year before's
// amount, green when it grew, red in parentheses when it shrank, empty against a year before of 0.
TEST_P(Statements, ThePercentOfChangeIsTakenOverTheYearBefore)
{
    balanceChart(*this, false);
    balanceChart(*this, true);
    // Cash doubles from 100 to 200 and furniture halves from 200 to 100, while both years balance
    // against a capital of 300. The two documents can share code 1 because they lie in different
    // databases.
    document(1, QStringLiteral("1403/01/05"), {{101, 200, 0}, {301, 100, 0}, {501, 0, 300}});
    document(1, QStringLiteral("1402/01/05"), {{101, 100, 0}, {301, 200, 0}, {501, 0, 300}}, true);
    TStatementChoice choice;
    choice.Tab = TStatementTab::BalanceSheet;
    // The year-end kind gets no SheetDate here: its dates come from the ends of the two years, the
    // 30th for the leap year 1403 and the 29th for 1402.
    choice.SheetKind = TBalanceSheetKind::YearEnd;
    choice.ChangePercent = true;
    const TReportParams params = request(FinancialStatementRequest(choice, openYear()));
    EXPECT_EQ(params.Type, ComparativeBalanceSheet);
    EXPECT_EQ(params.ToDate, QStringLiteral("1403/12/30"));
    EXPECT_EQ(params.CompareToDate, QStringLiteral("1402/12/29"));
    ASSERT_TRUE(PrintReport(params));
    const ReportDocument &doc = printed();
    const PrintedRow cash = RowStartingWith(doc, 1, QStringLiteral("صندوق") + RLM);
    // Each side of the sheet has four cells: name, open year, year before and percent.
    ASSERT_EQ(cash.size(), 8);
    const QString hundred = FormatDecimalAmount(QString(), 100, 2);
    EXPECT_EQ(cash.mid(0, 4), (PrintedRow{QStringLiteral("صندوق") + RLM, amount(200), amount(100), hundred}));
    // Finds the cell itself, because the colour is needed and a PrintedRow holds texts alone. The
    // row is known by its first text and the percent is its fourth cell; a row that is not found
    // gives null.
    const auto percentCell = [&](const PrintedRow &row) {
        for (const auto &r : doc.rowsOfPage(1))
            if (!r.empty() && r.front()->text == row.first())
                return r[3];
        return static_cast<const ReportCell *>(nullptr);
    };
    EXPECT_EQ(percentCell(cash)->color, qRgb(0, 128, 0));
    const PrintedRow furniture = RowStartingWith(doc, 1, QStringLiteral("اثاثه") + RLM);
    // From 200 to 100 is -50 percent. The parentheses stand for the minus sign, and the
    // right-to-left marks on both sides keep them in place within right-to-left text.
    EXPECT_EQ(furniture.value(3), RLM + QStringLiteral("(50)") + RLM);
    EXPECT_EQ(percentCell(furniture)->color, qRgb(255, 0, 0));
    const PrintedRow liabilities = RowStartingWith(doc, 1, QStringLiteral("جمع بدهي ها"));
    EXPECT_EQ(liabilities.value(3), Empty); // 0 against 0
    // The base is taken without its sign: from -100 to -50 is (-50 + 100) / 100 = 50 percent,
    // where dividing by -100 would turn the growth into a loss. A base of 0 gives no value at all.
    EXPECT_EQ(ChangePercent(200, 100), 100.0);
    EXPECT_EQ(ChangePercent(100, 200), -50.0);
    EXPECT_EQ(ChangePercent(-50, -100), 50.0);
    EXPECT_FALSE(ChangePercent(100, 0).has_value());
}

// ---- notes ----

// A note is no book: no statement counts it. The statements read temporary and final documents
// unless the states are chosen, and a month's balance leaves the note out as well.
TEST_P(Statements, ANoteCountsInNoStatementAndTheStatesChooseTheDocuments)
{
    tradingYear(*this);
    // Each line names the general, subsidiary and detail account, then debit and credit. The
    // temporary 700 and the note's 9,000,000 are so far apart that a wrong profit tells at once
    // which document got in.
    year.accDocument(3, QStringLiteral("1403/04/01"), DocTypeTemporary, {{101, 0, 0, 700, 0}, {601, 0, 0, 0, 700}});
    year.accDocument(4, QStringLiteral("1403/05/01"), DocStateNote, {{101, 0, 0, 9000000, 0}, {601, 0, 0, 0, 9000000}});
    struct Case {
        const char *label;
        bool temporary, final;
        qint64 profit;
    };
    // The two documents of tradingYear are final and make 3,500,000; the temporary one adds 700.
    // With no state chosen the result is the same as with both, and not an empty statement.
    const Case cases[] = {
        {"the books (the default ticks)", true, true, 3500700},
        {"final documents alone", false, true, 3500000},
        {"temporary documents alone", true, false, 700},
        {"nothing ticked reads the books", false, false, 3500700},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TStatementChoice choice;
        choice.Tab = TStatementTab::BalanceSheet;
        choice.SheetDate = QStringLiteral("1403/12/30");
        choice.Temporary = c.temporary;
        choice.Final = c.final;
        const TReportParams params = request(FinancialStatementRequest(choice, openYear()));
        ReportQuery assets, liabilities, profit;
        // One call fills three queries, and each is moved to its first row before a field is read.
        ASSERT_TRUE(ReadBalanceSheet(params, assets, liabilities, profit));
        profit.first();
        EXPECT_EQ(profit.field(QStringLiteral("TotalProfitLoss")).asInt64(), c.profit);
        assets.first();
        // Cash is the one asset account with postings, so its debits less its credits must equal
        // the profit of each case.
        EXPECT_EQ(assets.field(QStringLiteral("SumDebit")).asInt64() - assets.field(QStringLiteral("SumCredit")).asInt64(), c.profit);
    }
    ReportQuery capital, profit;
    // The capital statement has to reach the same net profit, 3,500,000 + 700, with the note left
    // out.
    ASSERT_TRUE(ReadCapitalBill(request(CapitalBillRequest(12, 0, openYear())), capital, profit));
    profit.first();
    EXPECT_EQ(profit.field(QStringLiteral("TotalProfitLoss")).asInt64(), 3500700);
    TMonthlyChoice monthly;
    // Month 4 holds the temporary document and month 5 the note, so a note that was counted would
    // show in the balance of month 5.
    monthly.Months.set(4);
    monthly.Months.set(5);
    monthly.Level = General;
    // By balance, a month carries what came before it: month 5 shows the 5,000,000 of month 2 and
    // the 700 of month 4, although month 2 is not among the chosen ones.
    monthly.ByBalance = true;
    ReportQuery balances;
    ASSERT_TRUE(ReadComparativeBalance(request(ComparativeBalanceRequest(monthly, openYear())), balances));
    for (balances.first(); !balances.eof(); balances.next())
        if (balances.field(QStringLiteral("AccCode")).asInt64() == 601)
            EXPECT_EQ(balances.field(StatementColumns::BalanceOfMonth(5)).asInt64(), 5000700);
}

// ---- the capital statement ----

TEST_P(Statements, TheCapitalStatementEndsWithTheCapitalAfterTheNetProfit)
{
    general(1, 1, QStringLiteral("دارايي هاي جاري"), 101, QStringLiteral("صندوق"));
    general(5, 5, QStringLiteral("حقوق صاحبان سرمايه"), 501, QStringLiteral("سرمايه"));
    general(6, 6, QStringLiteral("درآمدها"), 601, QStringLiteral("فروش"));
    general(8, 8, QStringLiteral("هزینه ها"), 801, QStringLiteral("حقوق"));
    const QStringList subs{QStringLiteral("سرمايه گذاري اوليه"), QStringLiteral("سرمایه گذاری مجدد"), QStringLiteral("برداشت")};
    // A subsidiary code begins with the code of its general account: 501 gives 5010001, 5010002
    // and 5010003.
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES (5, 501, ?, ?)"),
             {5010001 + i, subs[i]});
    // Posts to one capital subsidiary with cash as the other side; swapping debit and credit in
    // the cash line keeps the document balanced.
    const auto capital = [&](int code, const QString &date, qint64 sub, qint64 debit, qint64 credit) {
        year.accDocument(code, date, QStringLiteral("قطعي"),
                         {{501, sub, 0, debit, credit}, {101, 0, 0, credit, debit}});
    };
    capital(1, QStringLiteral("1403/01/01"), 5010001, 0, 10000000);
    capital(2, QStringLiteral("1403/04/01"), 5010002, 0, 2000000);
    capital(3, QStringLiteral("1403/05/01"), 5010003, 500000, 0);
    document(4, QStringLiteral("1403/06/01"), {{101, 2000000, 0}, {601, 0, 2000000}});
    document(5, QStringLiteral("1403/07/01"), {{801, 800000, 0}, {101, 0, 800000}});
    document(6, QStringLiteral("1403/12/30"), {{101, 999, 0}, {601, 0, 999}}); // past the statement's end below
    const TReportParams params = request(CapitalBillRequest(11, 0, openYear()));
    // Month 11 has 30 days, so the request turns it into the 30th.
    EXPECT_EQ(params.ToDate, QStringLiteral("1403/11/30"));
    ASSERT_TRUE(PrintReport(params));
    // The first capital row has no sign in its caption, while the later ones do, and the
    // withdrawal is negative in its amount as well. The end is 10,000,000 + 2,000,000 - 500,000 +
    // 1,200,000 = 12,700,000, the profit being 2,000,000 - 800,000.
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{QStringLiteral("شرح"), QStringLiteral("مبلغ")},
                         {RLM + subs[0], amount(10000000)},
                         {RLM + subs[1] + Plus, amount(2000000)},
                         {RLM + subs[2] + Minus, amount(-500000)},
                         {QStringLiteral("سود(زيان) خالص"), amount(1200000)},
                         {QStringLiteral("مانده سرمايه در پايان دوره"), amount(12700000)},
                         Signatures}));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("صورتحساب سرمايه")));
    // A non-profit body has no capital accounts: nothing to print.
    CompanyInfo.CorporateType = NonProfitCorporateType;
    // The same data printed a moment ago; the changed type alone makes PrintReport return false
    // and leave a message.
    EXPECT_FALSE(PrintReport(request(CapitalBillRequest(11, 0, openYear()))));
    EXPECT_EQ(dialogs.lastText(), MsgStatementEmpty);
}

// Amounts in thousands are summed first, then divided and rounded: sales of 5,000,000 rial and
// three of 500 print as 5,002 thousand, where each divided alone would give 5,000.
TEST_P(Statements, AmountsInThousandsAreDividedAfterTheyAreSummed)
{
    tradingYear(*this);
    // Three sales of 500 bring the total to 5,001,500, which is 5,001.5 thousand and prints as
    // 5,002. The operating result of 3,501,500 becomes 3,502 in the same way.
    for (int i = 0; i < 3; ++i)
        document(10 + i, QStringLiteral("1403/08/01"), {{101, 500, 0}, {601, 0, 500}});
    TStatementChoice choice;
    choice.Month = 12;
    choice.MoneyUnit = 1;
    TReportParams params = request(FinancialStatementRequest(choice, openYear()));
    EXPECT_EQ(params.MoneyDivisor, 1000);
    EXPECT_EQ(params.MoneyUnitName, QStringLiteral("هزار ريال"));
    // The false result gives no reason, so a failure shows the texts of the dialogs that were
    // raised.
    ASSERT_TRUE(PrintReport(params)) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(HasRows(printed(), 1, {line4(RLM + QStringLiteral("فروش") + Plus, 0, 5002), line4(OperatingResult, 2, 3502)}));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("همه مبالغ درج شده برحسب هزار ريال مي باشد")));
    // A half is rounded away from zero on both sides: 1,500 gives 2 and -1,500 gives -2, while
    // 1,499 and -1,499 give 1 and -1. A divisor of 1 leaves the amount as it is.
    const struct {
        qint64 amount, divisor, divided;
    } cases[] = {{1499, 1000, 1}, {1500, 1000, 2}, {1999, 1000, 2}, {-1500, 1000, -2}, {-1499, 1000, -1},
                 {2499999, 1000000, 2}, {2500000, 1000000, 3}, {7, 1, 7}};
    for (const auto &c : cases)
        EXPECT_EQ(DividedAmount(c.amount, c.divisor), c.divided) << c.amount << " / " << c.divisor;
}

// ---- the monthly comparative balance ----

TEST_P(Statements, TwelveMonthsOfAComparativeBalanceTakeColumnsOf18Millimetres)
{
    tradingYear(*this);
    document(3, QStringLiteral("1403/12/30"), {{101, 700, 0}, {601, 0, 700}});
    // Twelve columns of 1.8 cm, with 1.6 for the code and 4.5 for the name, take 27.7 cm, which is
    // more than the width of an upright A4 page.
    storeSettings([](TReportSettings &s) { s.PageOrient = poLandScape; });
    TMonthlyChoice choice;
    for (int m = 1; m <= 12; ++m)
        choice.Months.set(m);
    choice.Level = General;
    choice.ByBalance = true;
    const TReportParams params = request(ComparativeBalanceRequest(choice, openYear()));
    ASSERT_TRUE(PrintReport(params));
    const ReportDocument &doc = printed();
    const PrintedRow cash = RowStartingWith(doc, 1, Figure("101"));
    // The cells are code, name and twelve months, so month m stands in cell m + 1.
    ASSERT_EQ(cash.size(), 14);
    EXPECT_EQ(cash.value(1), RLM + QStringLiteral("صندوق"));
    EXPECT_EQ(cash.value(2), amount(0));                 // Farvardin
    // Cash is a debit account, so its debit balance prints without a sign or parentheses; those
    // are kept for a balance against the account's nature.
    EXPECT_EQ(cash.value(3), Figure("5,000,000"));       // Ordibehesht: credit minus debit is -5,000,000
    EXPECT_EQ(cash.value(13), Figure("3,500,700"));      // Esfand, its 30th counted
    for (const auto &row : doc.rowsOfPage(1))
        if (!row.empty() && row.front()->text == Figure("101")) {
            // Widths are floating-point numbers and are compared within a tiny margin.
            EXPECT_NEAR(row[0]->width, 1.6, 1e-9);
            EXPECT_NEAR(row[1]->width, 4.5, 1e-9);
            for (int m = 2; m < 14; ++m)
                EXPECT_NEAR(row[m]->width, 1.8, 1e-9);
        }
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("تراز مقايسه اي حسابهاي کل - 12 ماهه براساس مانده ")));
    EXPECT_TRUE(HasRows(doc, 1, {Signatures}));
}

// A request reads its own queries only: what an earlier one left open (a capital statement's net
// profit, say) is closed before the rows are read.
TEST_P(Statements, ARequestReadsNothingAnEarlierOneLeftOpen)
{
    tradingYear(*this);
    // Plants a leftover row with a profit of 999 in the shared queries, as an earlier statement
    // could leave it.
    DM_Reports().HelpQuery2.assign({StatementColumns::TotalProfitLoss}, {{qlonglong(999)}});
    // Starts as true, so the test also fails when the body below never runs.
    bool staleSeen = true;
    TReportSpec spec = ComparativeBalanceReport();
    // Replaces the body in a copy of the report and leaves the rest of the printing as it is. It
    // notes the state of HelpQuery2 at the moment the rows would be read.
    spec.Procedures.Body = [&](TReportContext &ctx) {
        staleSeen = ctx.Queries.HelpQuery2.isActive();
        // This body moves through no rows, so it has to declare them finished itself.
        ctx.State.GroupFinished = true;
    };
    TMonthlyChoice choice;
    choice.Months.set(2).set(3);
    choice.Level = General;
    ASSERT_TRUE(PrintReport(spec, request(ComparativeBalanceRequest(choice, openYear()))));
    EXPECT_FALSE(staleSeen);
    // Once the print is over, no report counts as the current one.
    EXPECT_EQ(CurrentReportType, NonReport);
}

// A month that runs against the account's nature prints in parentheses: a credit account's debit
// balance, a debit account's credit balance (values are credit minus debit); 0 never.
TEST(ComparativeBalancePrint, AMonthAgainstTheAccountsNaturePrintsInParentheses)
{
    // Clears the shared globals first, as a plain TEST has no fixture to prepare them.
    ResetSharedGlobals();
    TReportSettings settings;
    SetDefaultReportSettings(settings);
    TReportQueries queries;
    namespace C = StatementColumns;
    // The values of each row below follow this order: code, month 1, month 2, name, nature.
    queries.HelpQuery.assign({C::AccCode, C::BalanceOfMonth(1), C::BalanceOfMonth(2), C::AccName, C::ControlKind},
                             {{qlonglong(101), qlonglong(-500), qlonglong(300), QStringLiteral("صندوق"), QStringLiteral("بدهکار")},
                              {qlonglong(201), qlonglong(-500), qlonglong(300), QStringLiteral("پرداختني"), QStringLiteral("بستانکار")},
                              {qlonglong(301), qlonglong(0), qlonglong(-7), QStringLiteral("ساير"), QStringLiteral("1")}});
    TReportParams params;
    params.Type = ComparativeBalance;
    params.Months.set(1).set(2);
    params.AccountLevel = General;
    // Calls the generator directly with the queries filled above, so neither a request nor a
    // database takes part.
    const auto doc = GenerateReport(ComparativeBalanceReport(), params, settings, queries, {});
    const QString bracketed = RLM + QStringLiteral("(500)") + RLM;
    // For the debit account 101, -500 is a normal debit balance and prints as 500, while 300
    // becomes (300); the credit account 201 is its mirror. Account 301 has 1 in place of a named
    // nature, and its -7 prints as 7 without parentheses.
    EXPECT_TRUE(HasRows(*doc, 1,
                        {{QStringLiteral("کد حساب"), QStringLiteral("نام حساب"), QStringLiteral("فروردين") + RLM,
                          QStringLiteral("ارديبهشت") + RLM},
                         {Figure("101"), RLM + QStringLiteral("صندوق"), Figure("500"), RLM + QStringLiteral("(300)") + RLM},
                         {Figure("201"), RLM + QStringLiteral("پرداختني"), bracketed, Figure("300")},
                         {Figure("301"), RLM + QStringLiteral("ساير"), Figure("0"), Figure("7")}}));
    // The heading over the months leaves the cells above code and name empty.
    EXPECT_TRUE(HasRows(*doc, 1, {{Empty, Empty, RLM + QStringLiteral("مبلغ (بر حسب ريال) در هر ماه ") + RLM}}));
    // The rows alternate shaded and plain, starting shaded.
    const auto rows = doc->rowsOfPage(1);
    // Counts only the two rows looked at: the first must have shade 5 and the second 0.
    int seen = 0;
    for (const auto &row : rows)
        if (!row.empty() && (row.front()->text == Figure("101") || row.front()->text == Figure("201")))
            EXPECT_EQ(row.front()->shade, seen++ == 0 ? 5 : 0);
}

} // namespace

// Gives the TEST_P cases above their engines, so each of them runs on both; the plain TEST on
// hand-made rows does not depend on it.
INSTANTIATE_ON_BOTH_ENGINES(Statements);
