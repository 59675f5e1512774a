// The journal, the ledgers and the trial balances printed from documents of a built year, on
// both engines, their rows compared whole: a document's number and date on its first line, its
// debits before its credits and its description after them; the amounts brought forward into
// the first page; the page break at line 40 of 36 lines with equal carried rows; a ledger's
// balance brought forward and running in date order with its marker; a page per account; the
// trial balances' closing sides, higher levels and their totals; and a failed opening query.
#include <QSqlQuery>

#include "AccountingBooksFixture.h"
#include "reports/ReportRun.h"
#include "reports/printing/RpJournalLedgerUnit.h"
#include "support/Figures.h"

namespace {

const QString CarriedFrom = QStringLiteral("جمع نقل از صفحه قبل");
const QString CarriedTo = QStringLiteral("جمع نقل به صفحه بعد");
const QString GrandTotal = QStringLiteral("جمع کل");
const QString Debtor = QStringLiteral("بد");
const QString Creditor = QStringLiteral("بس");

using Books = AccountingBooks;

PrintedRow amounts(std::initializer_list<qint64> values)
{
    PrintedRow row;
    for (qint64 v : values)
        row << (v < 0 ? QString() : AmountText(v)); // -1: a blank cell
    return row;
}

// The line (counted in line heights from the page's top) on which a printed row ends.
int lineEndOf(const ReportDocument &doc, int page, const PrintedRow &row, double lineHeight)
{
    const auto rows = doc.rowsOfPage(page);
    const QList<PrintedRow> texts = PrintedRowTexts(doc, page);
    const qsizetype at = texts.indexOf(row);
    if (at < 0)
        return -1;
    const ReportCell *cell = rows[std::size_t(at)].front();
    return int(std::lround((cell->y + cell->height) / lineHeight));
}

TEST_P(Books, AThreeLineDocumentShowsItsNumberAndDateOnItsFirstLineDebitsFirstThenItsDescription)
{
    // The credit entered first still prints after the debits.
    year.accDocument(7, QStringLiteral("1403/02/03"), DocStateFinal,
                     {{Cash, CashBox, 0, 0, 1500}, {Rent, Shop, Store, 1000, 0}, {Income, Sales, 0, 500, 0}},
                     QStringLiteral("اجاره و برگشت فروش"));
    ASSERT_TRUE(PrintReport(params(Journal)));
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{QStringLiteral("سند"), QStringLiteral("تاريخ"), QStringLiteral("شرح"), QStringLiteral("بدهكار"),
                          QStringLiteral("بستانكار")},
                         PrintedRow{CarriedFrom} + amounts({0, 0}),
                         PrintedRow{Figure("7"), marked(QStringLiteral("1403/02/03")), enclosed(QStringLiteral("هزینه اجاره"))}
                             + amounts({1000, -1}),
                         PrintedRow{QString(), QString(), enclosed(QStringLiteral("درآمد فروش"))} + amounts({500, -1}),
                         PrintedRow{QString(), QString(), enclosed(QStringLiteral("صندوق"))} + amounts({-1, 1500}),
                         {QString(), QStringLiteral("شرح سند : ") + RLM, enclosed(QStringLiteral("اجاره و برگشت فروش"))},
                         PrintedRow{GrandTotal} + amounts({1500, 1500})}));
    EXPECT_TRUE(printed().pageCount() == 1);
}

TEST_P(Books, AJournalFromDocument100CarriesTheSumsOfTheDocumentsBeforeItIntoPageOne)
{
    qint64 before = 0;
    for (int code = 1; code <= 101; ++code) {
        pair(code, QStringLiteral("1403/03/01"), Rent, Shop, Cash, CashBox, code);
        before += code < 100 ? code : 0;
    }
    TReportParams journal = params(Journal);
    journal.FromDocCode = 100;
    ASSERT_TRUE(PrintReport(journal));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("صفحه: 1")));
    EXPECT_TRUE(HasRows(doc, 1,
                        {PrintedRow{CarriedFrom} + amounts({before, before}),
                         PrintedRow{Figure("100"), marked(QStringLiteral("1403/03/01")), enclosed(QStringLiteral("هزینه اجاره"))}
                             + amounts({100, -1}),
                         PrintedRow{GrandTotal} + amounts({before + 201, before + 201})}));
}

// With 36 lines a page, the journal asks for a new page once its line number reaches 40; the
// totals carried to the next page come back at its top, and the amounts brought forward are
// read once, into the first page, in every form.
TEST_P(Books, AtThirtySixLinesTheJournalBreaksAtLineFortyAndCarriesItsTotals)
{
    pair(1, QStringLiteral("1403/01/20"), Rent, Shop, Cash, CashBox, 7); // before the range
    for (int code = 2; code <= 31; ++code)
        pair(code, QStringLiteral("1403/02/%1").arg(code / 2, 2, 10, QLatin1Char('0')), Rent, Shop, Cash, CashBox, 10 * code);
    // A day on which cash is paid in and out alike: the summaries print it twice, debit then credit.
    year.accDocument(40, QStringLiteral("1403/03/01"), DocStateFinal,
                     {{Cash, CashBox, 0, 300, 0}, {Cash, CashBox, 0, 0, 300}, {Rent, Shop, 0, 50, 0}, {Income, Sales, 0, 0, 50}});
    storeSettings([](TReportSettings &s) {
        s.LinesPerPage = 36;
        s.PageOrient = poPortrait;
    });
    qint64 total = 7 + 350;
    for (int code = 2; code <= 31; ++code)
        total += 10 * code;
    struct Form {
        const char *name;
        TReportFlags flags;
    };
    const Form forms[] = {{"detailed", {}},
                          {"summary by number", {TReportFlag::SummaryForm, TReportFlag::SummaryByDocument}},
                          {"summary by date", {TReportFlag::SummaryForm}}};
    for (const Form &form : forms) {
        SCOPED_TRACE(form.name);
        TReportParams journal = params(Journal);
        journal.FromDate = QStringLiteral("1403/02/01");
        journal.Flags = form.flags;
        ASSERT_TRUE(PrintReport(journal));
        const ReportDocument &doc = printed();
        ASSERT_GE(doc.pageCount(), 2);
        EXPECT_TRUE(HasRows(doc, 1, {PrintedRow{CarriedFrom} + amounts({7, 7})}));
        const QList<PrintedRow> first = PrintedRowTexts(doc, 1);
        PrintedRow carried;
        for (const PrintedRow &row : first)
            if (row.value(0) == CarriedTo)
                carried = row;
        ASSERT_EQ(carried.size(), 3) << DescribeRows(first).toStdString();
        EXPECT_TRUE(HasRows(doc, 2, {PrintedRow{CarriedFrom} + carried.mid(1)}));
        // The last row of page 1 ends on line 40 (4 lines to the inch at 36 lines a page).
        const qsizetype footer = first.indexOf(carried);
        EXPECT_EQ(lineEndOf(doc, 1, first.value(footer - 1), 2.54 / 4), 40);
        EXPECT_TRUE(HasRows(doc, doc.pageCount(), {PrintedRow{GrandTotal} + amounts({total, total})}));
        if (form.flags.has(TReportFlag::SummaryForm)) {
            bool twice = false;
            for (int page = 1; page <= doc.pageCount(); ++page)
                twice = twice || HasRows(doc, page,
                                         {PrintedRow{QString(), QString(), enclosed(QStringLiteral("صندوق"))} + amounts({300, -1}),
                                          PrintedRow{QString(), QString(), enclosed(QStringLiteral("صندوق"))} + amounts({-1, 300})});
            EXPECT_TRUE(twice);
        }
    }
}

TEST_P(Books, ALedgerBringsItsBalanceForwardAndRunsItInDateOrderWithItsMarker)
{
    pair(10, QStringLiteral("1403/01/10"), Cash, CashBox, Income, Sales, 1000);
    pair(20, QStringLiteral("1403/01/20"), Rent, Shop, Cash, CashBox, 300);
    pair(50, QStringLiteral("1403/02/01"), Rent, Shop, Cash, CashBox, 200);
    // A document numbered later but dated earlier runs first.
    pair(60, QStringLiteral("1403/02/01"), Cash, CashBox, Income, Sales, 50);
    pair(55, QStringLiteral("1403/02/05"), Rent, Shop, Cash, CashBox, 900);
    TReportParams ledger = params(GeneralLedger);
    ledger.FromDocCode = 50;
    ledger.FromAccount = ledger.ToAccount = Cash;
    ASSERT_TRUE(PrintReport(ledger));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("كد حساب: ") + RLM + QStringLiteral("101")));
    EXPECT_TRUE(HasRows(doc, 1,
                        {PrintedRow{CarriedFrom} + amounts({1000, 300}) + PrintedRow{Debtor, Figure("700")},
                         {Figure("1"), Figure("50"), marked(QStringLiteral("1403/02/01")), marked(QStringLiteral("بستانکار 50")),
                          QString(), Figure("200"), Debtor, Figure("500")},
                         {Figure("2"), Figure("60"), marked(QStringLiteral("1403/02/01")), marked(QStringLiteral("بدهکار 60")),
                          Figure("50"), QString(), Debtor, Figure("550")},
                         {Figure("3"), Figure("55"), marked(QStringLiteral("1403/02/05")), marked(QStringLiteral("بستانکار 55")),
                          QString(), Figure("900"), Creditor, Figure("350")},
                         PrintedRow{GrandTotal} + amounts({1050, 1400}) + PrintedRow{Creditor, Figure("350")}}));
    // The balance in words under the totals.
    const QList<PrintedRow> rows = PrintedRowTexts(doc, 1);
    const qsizetype total = rows.indexOf(PrintedRow{GrandTotal} + amounts({1050, 1400}) + PrintedRow{Creditor, Figure("350")});
    ASSERT_GE(total, 0);
    EXPECT_TRUE(rows.value(total + 1).value(0).startsWith(QStringLiteral("سيصد و پنجاه")));
}

TEST_P(Books, TwoAccountsStartTwoPagesEachWithItsOwnBalanceRowsAndSignatures)
{
    pair(1, QStringLiteral("1403/01/10"), Cash, CashBox, Income, Sales, 800);
    pair(2, QStringLiteral("1403/02/10"), Rent, Shop, Cash, CashBox, 300);
    pair(3, QStringLiteral("1403/03/10"), Rent, Shop, Cash, CashBox, 100);
    TReportParams ledger = params(SubsidiaryLedger);
    ledger.FromDate = QStringLiteral("1403/02/01");
    ledger.FromAccount = CashBox;
    ledger.ToAccount = Shop;
    ASSERT_TRUE(PrintReport(ledger));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(HasRows(doc, 1,
                        {PrintedRow{CarriedFrom} + amounts({800, -1}) + PrintedRow{Debtor, Figure("800")},
                         {Figure("1"), Figure("2"), marked(QStringLiteral("1403/02/10")), marked(QStringLiteral("بستانکار 2")),
                          QString(), Figure("300"), Debtor, Figure("500")},
                         PrintedRow{GrandTotal} + amounts({800, 400}) + PrintedRow{Debtor, Figure("400")},
                         {QStringLiteral("حسابداري"), QStringLiteral("تنظيم كننده"), QStringLiteral("تأييد کننده"),
                          QStringLiteral("مدير عامل")}}));
    // The rent account's page: nothing brought forward (its first row is in the range), row 1 again.
    EXPECT_TRUE(pageHasText(doc, 2, QStringLiteral("كد حساب: ") + RLM + QString::number(Shop)));
    EXPECT_TRUE(HasRows(doc, 2,
                        {PrintedRow{CarriedFrom, QString(), QString(), QString(), QString()},
                         {Figure("1"), Figure("2"), marked(QStringLiteral("1403/02/10")), marked(QStringLiteral("بدهکار 2")),
                          Figure("300"), QString(), Debtor, Figure("300")},
                         PrintedRow{GrandTotal} + amounts({400, 0}) + PrintedRow{Debtor, Figure("400")}}));
}

// A two-column trial balance shows the closing side; six columns the opening and turnover too;
// with higher levels the groups box their accounts and alone make the totals.
TEST_P(Books, TrialBalancesCloseOnTheSideOfTheBalance)
{
    pair(1, QStringLiteral("1403/01/10"), Rent, Shop, Cash, CashBox, 100);
    pair(2, QStringLiteral("1403/02/10"), Rent, Shop, Cash, CashBox, 500);
    pair(3, QStringLiteral("1403/02/11"), Rent, Shop, Cash, CashBox, 200);
    pair(4, QStringLiteral("1403/02/12"), Cash, CashBox, Rent, Shop, 300);
    TReportParams balance = params(GeneralBalance);
    balance.FromAccount = balance.ToAccount = Rent;
    balance.FromDate = QStringLiteral("1403/02/01");
    ASSERT_TRUE(PrintReport(balance));
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{QStringLiteral("حساب"), QStringLiteral("مانده")},
                         PrintedRow{PlainNumber(Rent), enclosed(QStringLiteral("هزینه اجاره"))} + amounts({400, -1}),
                         PrintedRow{GrandTotal} + amounts({400, -1})}));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("از كد: 601")));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("نام کل:") + RLM + QStringLiteral("هزینه اجاره")));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("ترازآزمايشي 2 ستوني در سطح كل") + RLM));

    // Six columns: opening debit 100, turnover 700 and 300, closing debit 500; cash the other way.
    balance = params(AllGeneralBalance);
    balance.FromDate = QStringLiteral("1403/02/01");
    balance.TrialBalanceColumns = 2;
    ASSERT_TRUE(PrintReport(balance));
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{QStringLiteral("حساب"), QStringLiteral("مانده ابتداي دوره"), QStringLiteral("گردش عملياتي طي دوره"),
                          QStringLiteral("مانده انتهاي دوره")},
                         PrintedRow{PlainNumber(Cash), enclosed(QStringLiteral("صندوق"))} + amounts({-1, 100, 300, 700, -1, 500}),
                         PrintedRow{PlainNumber(Rent), enclosed(QStringLiteral("هزینه اجاره"))} + amounts({100, -1, 700, 300, 500, -1}),
                         PrintedRow{GrandTotal} + amounts({100, 100, 1000, 1000, 500, 500})}));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("از تاريخ: ") + RLM + QStringLiteral("1403/02/01")));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("تا تاريخ: ") + RLM + QStringLiteral("1403/02/12")));

    // The general accounts under their groups: the groups bold, boxing their accounts, alone in the totals.
    balance = params(AllGeneralBalance);
    balance.Flags.set(TReportFlag::HigherLevels);
    ASSERT_TRUE(PrintReport(balance));
    const QList<PrintedRow> rows = PrintedRowTexts(printed(), 1);
    EXPECT_TRUE(HasRows(printed(), 1,
                        {PrintedRow{Figure("1"), enclosed(QStringLiteral("دارایی"))} + amounts({-1, 500}),
                         PrintedRow{PlainNumber(Cash), enclosed(QStringLiteral("صندوق"))} + amounts({-1, 500}),
                         PrintedRow{Figure("6"), enclosed(QStringLiteral("هزینه"))} + amounts({500, -1}),
                         PrintedRow{PlainNumber(Rent), enclosed(QStringLiteral("هزینه اجاره"))} + amounts({500, -1}),
                         PrintedRow{GrandTotal} + amounts({500, 500})}))
        << DescribeRows(rows).toStdString();
    const auto cells = printed().cellsWithText(1, enclosed(QStringLiteral("دارایی")));
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells.front()->boxLines, BoxLeft | BoxRight | BoxTop);
    EXPECT_TRUE(printed().fonts[std::size_t(cells.front()->font)].bold);
}

// The amounts brought forward are read before printing: when that fails, nothing prints.
TEST_P(Books, AFailedOpeningQueryStopsThePrintWithItsError)
{
    pair(1, QStringLiteral("1403/01/10"), Cash, CashBox, Income, Sales, 800);
    pair(2, QStringLiteral("1403/02/10"), Rent, Shop, Cash, CashBox, 300);
    TReportSpec broken = JournalReport(params(Journal));
    broken.ForParams = nullptr;
    broken.Opening.Query = [](const TReportParams &) { return SqlCondition(QStringLiteral("SELECT Debit, Credit FROM NoSuchView")); };
    RegisterReport(broken);
    TReportParams journal = params(Journal);
    journal.FromDocCode = 2;
    const auto before = DM_Reports().LastDocument();
    dialogs.clear();
    EXPECT_FALSE(PrintReport(journal));
    EXPECT_EQ(DM_Reports().LastDocument(), before);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().last().kind, mtError);
    RegisterReport(JournalReport(params(Journal)));
}

// Before a journal or ledger the empty and note documents are named; printing goes on.
TEST_P(Books, EmptyAndNoteDocumentsAreNamedBeforeAJournal)
{
    pair(1, QStringLiteral("1403/01/10"), Cash, CashBox, Income, Sales, 800);
    year.accDocument(2, QStringLiteral("1403/01/11"), DocStateNote, {{Rent, Shop, 0, 5, 0}, {Cash, CashBox, 0, 0, 5}});
    year.accDocument(3, QStringLiteral("1403/01/12"), DocStateFinal, {});
    ASSERT_TRUE(PrintReport(params(Journal)));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().last().text, MsgEmptyOrNoteDocuments + QStringLiteral("\n2 , 3"));
    EXPECT_EQ(dialogs.messages().last().kind, mtWarning);
}

INSTANTIATE_ON_BOTH_ENGINES(Books);

} // namespace
