#include <QTemporaryDir>

#include "TradeDocumentsFixture.h"
#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "data/MethodsReports.h"
#include "reports/SelectJobsReportsUnit.h"
#include "reports/printing/RpTaxBooksUnit.h"
#include "support/PrintedRows.h"
#include "support/ScriptedReportWindows.h"
#include "support/SheetReader.h"
#include "support/ZipReader.h"
#include "support/Figures.h"

namespace {

using TaxBooks = TradeDocuments;

const QString Year = QStringLiteral("1403/01/01"), YearEnd = QStringLiteral("1403/12/30");
const QString EmptyEnclosed = QString(RLM) + RLM; // an empty text between its marks
constexpr int GoodsSaleTag = 3, GoodsPurchaseTag = 3, OpeningStockTag = 5, TransferTag = 6;

// Every printed row of every page.
QList<PrintedRow> allRows(const ReportDocument &doc)
{
    QList<PrintedRow> rows;
    for (int page = 1; page <= doc.pageCount(); ++page)
        rows << PrintedRowTexts(doc, page);
    return rows;
}

TReportParams accountParams(qint64 opening, qint64 closing)
{
    TReportParams params;
    params.Type = JobsExpenseInCome;
    params.FromDate = Year;
    params.ToDate = YearEnd;
    params.BeginInventory = opening;
    params.EndInventory = closing;
    return params;
}

// Income 1,000,000, purchases 600,000 and expenses 150,000, and goods moved without trade (opening
// stock, a transfer between warehouses) that must count neither as bought nor as sold.
class IncomeAccount : public TaxBooks
{
protected:
    void SetUp() override
    {
        TaxBooks::SetUp();
        if (HasFatalFailure())
            return;
        sale(1, QStringLiteral("1403/02/01"), buyer, {{1, 1000000}}, QString(), GoodsSaleTag);
        purchase(1, QStringLiteral("1403/01/10"), seller, {{1, 600000}}, GoodsPurchaseTag);
        expense(1, QStringLiteral("1403/03/01"), seller, {150000});
        purchase(2, Year, 0, {{3, 200000}}, OpeningStockTag);
        purchase(3, QStringLiteral("1403/04/01"), 0, {{1, 70000}}, TransferTag);
        sale(2, QStringLiteral("1403/04/01"), 0, {{1, 70000}}, QString(), TransferTag);
    }
};

// The profit is what was earned less what was bought and spent, with the stock grown over the
// period added: a loss prints in parentheses and is spelled without a sign.
TEST_P(IncomeAccount, TheProfitAddsTheStockGrownToWhatWasEarnedLessWhatWasSpent)
{
    const struct {
        qint64 opening, closing;
        QString openingShown, closingShown, profitShown, profitSpelled;
    } cases[] = {{200000, 300000, Figure("200,000"), Figure("300,000"), Figure("350,000"), QStringLiteral("سيصد و پنجاه  هزار  ريال")},
                 {300000, 0, Figure("300,000"), Figure("0"), Figure("(50,000)"), QStringLiteral("پنجاه  هزار  ريال")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profitShown.toStdString());
        ASSERT_TRUE(PrintReport(accountParams(c.opening, c.closing)));
        const ReportDocument &doc = printed();
        ASSERT_EQ(doc.pageCount(), 1);
        const QString e;
        EXPECT_TRUE(HasRows(doc, 1,
                            {{QStringLiteral("رديف"), QStringLiteral("کد حساب"), QStringLiteral("نام حساب"), QStringLiteral("مبلغ"),
                              QStringLiteral("جمع مبلغ")},
                             {Figure("1"), Figure("401"), QStringLiteral("کالا/ مواد غذایی") + RLM, Figure("1,000,000"), e},
                             {e, e, QStringLiteral("جمع درآمد ها و فروش ها"), e, Figure("1,000,000")},
                             {Figure("2"), Figure("401"), QStringLiteral("کالا/ مواد غذایی") + RLM, Figure("600,000"), e},
                             {Figure("3"), Figure("601"), QStringLiteral("هزینه ها/ هزینه های عمومی") + RLM,
                              Figure("150,000"), e},
                             {e, e, QStringLiteral("جمع خريد و هزينه ها"), e, Figure("750,000")},
                             {e, e, QStringLiteral("کسر مي شود : موجودي کالا و مواد مصرفي در اول دوره"), c.openingShown, e},
                             {e, e, QStringLiteral("اضافه مي شود : موجودي کالا و مواد مصرفي در پايان دوره"), c.closingShown, e},
                             {e, e, QStringLiteral("سود (زيان) ويژه"), e, c.profitShown},
                             {c.profitSpelled},
                             {QStringLiteral("توضيحات: ") + RLM, QStringLiteral("مهروامضا ")}}));
        EXPECT_EQ(RowStartingWith(doc, 1, Figure("4")), PrintedRow{}); // no fourth account: no transfer, no opening stock
    }
    EXPECT_TRUE(HasRows(printed(), 1, {{QString(), QString(), QStringLiteral("سود (زيان) ويژه"), QString(), RLM + QStringLiteral("(50,000)") + RLM}}));
}

// A reducing income account lowers the income and prints red in parentheses; with no sale at all
// the income section still closes.
TEST_P(IncomeAccount, AReducingIncomePrintsRedAndTheIncomeSectionAlwaysCloses)
{
    exec(QStringLiteral("UPDATE General_Accounts SET Account_Nature = ? WHERE General_Code = 401"), {QStringLiteral("کاهنده")});
    ASSERT_TRUE(PrintReport(accountParams(0, 0)));
    const ReportDocument &doc = printed();
    const auto cells = doc.cellsWithText(1, Figure("(1,000,000)"));
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(qRed(cells.front()->color), 255);
    EXPECT_EQ(RowStartingWith(doc, 1, Figure("1")).value(3), Figure("(1,000,000)"));

    exec(QStringLiteral("DELETE FROM Jobs_Sale_Detail"));
    ASSERT_TRUE(PrintReport(accountParams(0, 0)));
    EXPECT_TRUE(HasRows(printed(), 1, {{QString(), QString(), QStringLiteral("جمع درآمد ها و فروش ها"), QString(), Figure("0")}}));
}

// Twelve months always, each in its own place whatever months have movement; the totals of the
// year are those of the months that have any.
TEST_P(TaxBooks, TheSummaryPrintsTwelveMonthsEachInItsPlace)
{
    sale(1, QStringLiteral("1403/02/10"), buyer, {{1, 5000}}, QString(), GoodsSaleTag);
    sale(2, QStringLiteral("1403/07/01"), buyer, {{1, 3000}}, QString(), GoodsSaleTag);
    purchase(1, QStringLiteral("1403/07/02"), seller, {{1, 2000}}, GoodsPurchaseTag);
    expense(1, QStringLiteral("1403/07/03"), seller, {400});
    depreciation(1, QStringLiteral("1403/07/04"), 601, 6010001, 0, 100);
    ASSERT_TRUE(PrintExpenseIncomeSummary());
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 1);
    QList<PrintedRow> months;
    for (const PrintedRow &row : PrintedRowTexts(doc, 1))
        if (row.size() == 7 && row[1].endsWith(RLM))
            months << row;
    ASSERT_EQ(months.size(), 12);
    const QString e;
    for (int m = 1; m <= 12; ++m) {
        PrintedRow want{PlainNumber(m), SolarMonthNames[m] + RLM, e, e, e, e, e};
        if (m == 2)
            want = {Figure("2"), SolarMonthNames[2] + RLM, Figure("5,000"), Figure("0"), Figure("0"), Figure("0"), Figure("0")};
        if (m == 7)
            want = {Figure("7"), SolarMonthNames[7] + RLM, Figure("3,000"), Figure("0"), Figure("2,000"), Figure("0"),
                    Figure("500")};
        EXPECT_EQ(months[m - 1], want);
    }
    EXPECT_EQ(SolarMonthNames[1], QStringLiteral("فروردين"));
    EXPECT_TRUE(HasRows(doc, 1,
                        {{QStringLiteral("جمع کل سالانه"), Figure("8,000"), Figure("0"), Figure("2,000"), Figure("0"), Figure("500")},
                         {QStringLiteral("توضيحات: ") + RLM, QStringLiteral("مهروامضاي شرکت ")}}));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("مشخصات واحد شغلي : ")));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("صورت خلاصه وضعيت درآمد و هزينه")));
}

// Thirty documents over three landscape pages of twenty lines: each page after the first opens
// with what the one before it carried, the last closes with the grand total and the seal box.
TEST_P(TaxBooks, TheBusinessLedgerCarriesItsTotalsFromPageToPage)
{
    for (int i = 1; i <= 29; ++i)
        sale(i, QStringLiteral("1403/03/%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), buyer, {{1, 1000, 0, 90, 0}}, QString(),
             GoodsSaleTag);
    purchase(1, QStringLiteral("1403/01/02"), seller, {{1, 700}}, 4); // a return: a negative purchase
    ASSERT_TRUE(PrintJobsLedger());
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_DOUBLE_EQ(doc.pageWidth, 29.7);
    const QString carriedTo = QStringLiteral("جمع نقل به صفحه بعد"), carriedFrom = QStringLiteral("جمع نقل از صفحه قبل");
    EXPECT_TRUE(RowStartingWith(doc, 1, carriedFrom).isEmpty());
    for (int page = 1; page <= 2; ++page) {
        const PrintedRow to = RowStartingWith(doc, page, carriedTo), from = RowStartingWith(doc, page + 1, carriedFrom);
        ASSERT_EQ(to.size(), 7);
        EXPECT_EQ(to.mid(1), from.mid(1)) << page;
    }
    EXPECT_TRUE(HasRows(doc, 3,
                        {{QStringLiteral("جمع کل"), Figure("(700)"), Figure("0"), Figure("29,000"), Figure("0"), Figure("0"), Figure("2,610")},
                         {QStringLiteral("توضيحات: ") + RLM, QStringLiteral("مهروامضا ")}}));
    // The return is the first document, red in parentheses.
    const PrintedRow returned = RowStartingWith(doc, 1, Figure("1"));
    EXPECT_EQ(returned.value(4), Figure("(700)"));
    EXPECT_EQ(qRed(doc.cellsWithText(1, Figure("(700)")).front()->color), 255);
    EXPECT_TRUE(HasRows(doc, 1, {{QStringLiteral("سند"), QStringLiteral("تاريخ"), QStringLiteral("شرح"), QStringLiteral("مشخصات مدارک"),
                                  QStringLiteral("خريد"), QStringLiteral("هزينه"), QStringLiteral("درآمد(فروش)") + RLM,
                                  QStringLiteral("دارايي هاي"), QStringLiteral("ماليات بر ارزش افزوده"),
                                  QStringLiteral("ماليات بر ارزش افزوده")}}));
}

// A description longer than its column takes a second line under its document; an empty one
// takes none.
TEST_P(TaxBooks, ALongDescriptionTakesASecondLineAndAnEmptyOneNone)
{
    const QString longText = QStringLiteral("تحویل در انبار مرکزی با بارنامه شماره هفت");
    sale(1, QStringLiteral("1403/02/01"), buyer, {{1, 1000}}, longText, GoodsSaleTag);
    sale(2, QStringLiteral("1403/02/02"), buyer, {{1, 2000}}, QString(), GoodsSaleTag);
    ASSERT_TRUE(PrintJobsLedger());
    const ReportDocument &doc = printed();
    const QList<PrintedRow> rows = PrintedRowTexts(doc, 1);
    qsizetype first = -1;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].value(0) == Figure("1"))
            first = i;
    ASSERT_GE(first, 0);
    const PrintedRow &second = rows.value(first + 1);
    ASSERT_EQ(second.size(), 10);
    EXPECT_EQ(second.value(0), QString());
    EXPECT_FALSE(second.value(3).isEmpty());
    QString joined = rows[first].value(3) + QLatin1Char(' ') + second.value(3);
    joined.remove(RLM);
    EXPECT_EQ(joined, longText);
    EXPECT_EQ(rows.value(first + 2).value(0), Figure("2"));
    EXPECT_EQ(rows.value(first + 2).value(3), EmptyEnclosed);
    // The first line of the document has no line under it; its second line has.
    const auto *top = doc.cellsWithText(1, rows[first].value(3)).front();
    EXPECT_FALSE(top->boxLines & BoxBottom);
    EXPECT_TRUE(doc.cellsWithText(1, second.value(3)).front()->boxLines & BoxBottom);
}

// Four quarters always: a quarter without movement prints its name and empty cells, the totals
// are those of the quarters that have any, and tax paid beyond the tax due is a receivable.
TEST_P(TaxBooks, ValueAddedTaxPrintsFourQuartersEachInItsPlace)
{
    sale(1, QStringLiteral("1403/02/01"), buyer, {{1, 10000, 0, 900, 100}}, QString(), GoodsSaleTag);
    sale(2, QStringLiteral("1403/08/01"), buyer, {{1, 5000, 0, 450, 50}}, QString(), GoodsSaleTag);
    purchase(1, QStringLiteral("1403/09/01"), seller, {{1, 20000, 0, 1800, 200}}, GoodsPurchaseTag);
    ASSERT_TRUE(PrintValueAddedTax());
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 1);
    const QString e;
    EXPECT_TRUE(HasRows(doc, 1,
                        {{e, QStringLiteral("ماليات و عوارض بر ارزش افزوده"), QStringLiteral("ماليات و عوارض بر ارزش افزوده"), e},
                         {QStringLiteral("دوره"), QStringLiteral("متعلق به فروش/ درآمد"), QStringLiteral("پرداختي به همراه خريد/هزينه/دارايي"),
                          QStringLiteral("مانده قابل پرداخت(دريافت)") + RLM},
                         {e, QStringLiteral("ماليات"), QStringLiteral("عوارض"), QStringLiteral("ماليات"), QStringLiteral("عوارض"),
                          QStringLiteral("ماليات"), QStringLiteral("عوارض")},
                         {QStringLiteral("اول"), Figure("900"), Figure("100"), Figure("0"), Figure("0"), Figure("900"), Figure("100")},
                         {QStringLiteral("دوم"), e, e, e, e, e, e},
                         {QStringLiteral("سوم"), Figure("450"), Figure("50"), Figure("1,800"), Figure("200"), Figure("(1,350)"), Figure("(150)")},
                         {QStringLiteral("چهارم"), e, e, e, e, e, e},
                         {QStringLiteral("جمع"), Figure("1,350"), Figure("150"), Figure("1,800"), Figure("200"), Figure("(450)"), Figure("(50)")},
                         {QStringLiteral("توضيحات: ") + RLM, QStringLiteral("مهروامضا ")}}));
}

// Trade accounts outside goods: a service account with purchases and sales of 5,000 each, and a
// group with depreciation and no expense.
class TradeBalances : public TaxBooks
{
protected:
    void SetUp() override
    {
        TaxBooks::SetUp();
        if (HasFatalFailure())
            return;
        year.account(2, 201, 2010001, QStringLiteral("نصب"), QVariant(), QStringLiteral("خدمات"), QStringLiteral("خدمات فنی"))
            .account(5, 501, 5010001, QStringLiteral("استهلاک خودرو"), QVariant(), QStringLiteral("استهلاک"),
                     QStringLiteral("استهلاک دارایی"));
        purchase(1, QStringLiteral("1403/02/01"), seller, {{1, 5000, 0, 0, 0, 2010001}}, 1);
        sale(1, QStringLiteral("1403/02/02"), buyer, {{1, 5000, 0, 0, 0, 2010001}}, QString(), 1);
        exec(QStringLiteral("UPDATE Jobs_Purchase_Detail SET General_Code = 201"));
        exec(QStringLiteral("UPDATE Jobs_Sale_Detail SET General_Code = 201"));
        sale(2, QStringLiteral("1403/02/03"), buyer, {{1, 999}}, QString(), GoodsSaleTag); // goods: never a trade balance
        depreciation(1, QStringLiteral("1403/05/01"), 501, 5010001, 0, 700);
    }

    TReportParams balanceParams(TReportType type)
    {
        TReportParams params;
        params.Type = type;
        return params;
    }
};

// One line per family of documents, by code: the purchases and the sales of one group stand
// apart and sum to 10,000 with the expenses; the group with only depreciation has its code and
// name.
TEST_P(TradeBalances, EachFamilyIsALineOfItsAccountByCode)
{
    const struct {
        TReportType type;
        QList<PrintedRow> rows;
        QString sum, spelled;
    } cases[] = {
        {JobsGroupBalance,
         {{QStringLiteral("کد گروه حساب"), QStringLiteral("نام گروه حساب"), QStringLiteral("نام گروه حساب"), QStringLiteral("مبلغ مانده")},
          {Figure("2"), EmptyEnclosed, RLM + QStringLiteral("خدمات") + RLM, Figure("5,000")},
          {Figure("2"), EmptyEnclosed, RLM + QStringLiteral("خدمات") + RLM, Figure("5,000")},
          {Figure("5"), EmptyEnclosed, RLM + QStringLiteral("استهلاک") + RLM, Figure("700")}},
         Figure("10,700"), QStringLiteral("ده هزار و هفتصد ريال")},
        {JobsSubBalance,
         {{QStringLiteral("کد حساب معين"), QStringLiteral("نام حساب کل"), QStringLiteral("نام حساب معين"), QStringLiteral("مبلغ مانده")},
          {Figure("2010001"), RLM + QStringLiteral("خدمات فنی") + RLM, RLM + QStringLiteral("نصب") + RLM, Figure("5,000")},
          {Figure("2010001"), RLM + QStringLiteral("خدمات فنی") + RLM, RLM + QStringLiteral("نصب") + RLM, Figure("5,000")},
          {Figure("5010001"), RLM + QStringLiteral("استهلاک دارایی") + RLM, RLM + QStringLiteral("استهلاک خودرو") + RLM,
           Figure("700")}},
         Figure("10,700"), QStringLiteral("ده هزار و هفتصد ريال")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.type));
        ASSERT_TRUE(PrintReport(balanceParams(c.type)));
        QList<PrintedRow> want = c.rows;
        want << PrintedRow{QStringLiteral("جمع"), c.sum} << PrintedRow{c.spelled};
        EXPECT_TRUE(HasRows(printed(), 1, want));
    }
    ASSERT_TRUE(PrintReport(balanceParams(JobsGroupBalance)));
    EXPECT_TRUE(RowStartingWith(printed(), 1, Figure("4")).isEmpty());
}

// The general account window's button: that account's balance over every date; a reducing
// account's negative sum is spelled without a sign.
TEST_P(TradeBalances, TheAccountWindowsButtonPrintsThatAccountsBalance)
{
    exec(QStringLiteral("UPDATE General_Accounts SET Account_Nature = ? WHERE General_Code = 201"), {QStringLiteral("کاهنده")});
    ASSERT_TRUE(PrintAccountBalance(JobsGeneralBalance, 201));
    const ReportDocument &doc = printed();
    const PrintedRow line{Figure("201"), RLM + QStringLiteral("خدمات") + RLM, RLM + QStringLiteral("خدمات فنی") + RLM, Figure("(5,000)")};
    EXPECT_TRUE(HasRows(doc, 1, {line, line, {QStringLiteral("جمع"), RLM + QStringLiteral("(10,000)") + RLM}, {QStringLiteral("ده هزار  ريال")}}));
    EXPECT_TRUE(RowStartingWith(doc, 1, Figure("501")).isEmpty());
    EXPECT_FALSE(PrintAccountBalance(JobsGroupBalance, 2));
}

// Each book goes to Excel with what it printed.
TEST_P(TradeBalances, EachBookGoesToExcelAsPrinted)
{
    ScriptedReportWindows windows;
    QTemporaryDir dir;
    windows.Setup.Destination = ReportDestination::File;
    windows.Setup.Format = ReportFileFormat::Xlsx;
    // The captions go as texts, the amounts as numbers a spreadsheet sums.
    const struct {
        TReportParams params;
        QStringList texts;
        QList<double> amounts;
    } books[] = {
        {accountParams(100, 200), {QStringLiteral("جمع درآمد ها و فروش ها"), QStringLiteral("سود (زيان) ويژه")}, {5999}},
        {balanceParams(JobsExpenseInComeSummary), {QStringLiteral("جمع کل سالانه")}, {5000, 999}},
        {balanceParams(JobsLedger), {QStringLiteral("مشخصات مدارک"), QStringLiteral("جمع کل")}, {5000}},
        {balanceParams(ValueAddedTax), {QStringLiteral("چهارم"), QStringLiteral("جمع")}, {}},
        {balanceParams(JobsGeneralBalance), {QStringLiteral("خدمات فنی")}, {10700}},
    };
    int n = 0;
    for (const auto &book : books) {
        windows.Setup.FileName = dir.filePath(QStringLiteral("book%1.xlsx").arg(++n));
        ASSERT_TRUE(PrintReport(book.params)) << n;
        const QString strings = QString::fromUtf8(ReadZipMembers(windows.Setup.FileName).value(QStringLiteral("xl/sharedStrings.xml")));
        for (const QString &text : book.texts)
            EXPECT_TRUE(strings.contains(QStringLiteral("<t>") + text + QStringLiteral("</t>"))) << n << " " << text.toStdString();
        const TSheet sheet = ReadFirstSheet(windows.Setup.FileName);
        for (double amount : book.amounts) {
            bool found = false;
            for (const TSheetCell &cell : sheet.Cells)
                found = found || (cell.Number && cell.Value == amount);
            EXPECT_TRUE(found) << n << " " << amount;
        }
    }
}

INSTANTIATE_ON_BOTH_ENGINES(TaxBooks);
INSTANTIATE_ON_BOTH_ENGINES(IncomeAccount);
INSTANTIATE_ON_BOTH_ENGINES(TradeBalances);

} // namespace
