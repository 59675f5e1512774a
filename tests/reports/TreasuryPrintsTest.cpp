// The treasury's printed lists on built years, both engines, compared as whole printed rows: the
// person statement, the cheque book's leaves, the due list and the received cheques, every
// person's pay-offs and the installment reports.
#include <QTemporaryDir>

#include "TradeDocumentsFixture.h"
#include "common/AmountUnit.h"
#include "data/DmRulesCheckout.h"
#include "data/MethodsCheques.h"
#include "reports/printing/TreasuryPrints.h"
#include "support/PrintedRows.h"
#include "support/SheetReader.h"
#include "trade/WarnDueDateUnit.h"
#include "support/Figures.h"

namespace {

using TreasuryPrints = TradeDocuments;

// These labels sit in the first cell of the rows they name, so the tests use them both in expected
// rows and as the key RowStartingWith looks a row up by. A changed caption in the reports has to
// be changed here too, letter for letter, since the Arabic and Persian forms of a letter compare
// as different characters.
const QString GrandTotal = QStringLiteral("جمع کل");
const QString CarriedFrom = QStringLiteral("جمع نقل از صفحه قبل");
const QString CarriedTo = QStringLiteral("جمع نقل به صفحه بعد");
// The side printed beside a balance: this one when the person owes the business, the next one when
// the business owes him.
const QString Debtor = QStringLiteral("بد");
const QString Creditor = QStringLiteral("بس");

// The expected text of a cell printed with one leading RLM. An empty field printed this way leaves
// a bare RLM, which is why the expected rows hold RLM in some blank cells and QString() in others;
// the two do not compare equal.
QString marked(const QString &text)
{
    return RLM + text;
}

// The form with a mark on both sides, which the tests expect around the statement's dates and the
// mobile numbers of the pay-off list.
QString enclosed(const QString &text)
{
    return RLM + text + RLM;
}

// Counts the rows of one page that pass the test. Tests use it where the number of rows that fit
// on a page is left to the layout, and derive the carried sums from the count.
int countRows(const ReportDocument &doc, int page, const std::function<bool(const PrintedRow &)> &test)
{
    int n = 0;
    // The test's bool adds 1 or 0, so a page with no matching row gives 0.
    for (const PrintedRow &row : PrintedRowTexts(doc, page))
        n += test(row);
    return n;
}

// Formats a quantity with the stored number of decimals, so the expected cell follows the report
// settings instead of assuming a precision. It reads the settings at each call, so a test that
// stores other settings must do so before building its expected rows.
QString quantity(double q)
{
    TReportSettings s;
    LoadReportSettings(s);
    return FormatDecimalAmount(QStringLiteral(","), q, s.PrecisionNums);
}

// A sale with its tax is what the person owes; a cheque he gives brings it down, its due date
// beside its kind; the balance runs under its side.
TEST_P(TreasuryPrints, AStatementRunsThePersonsBalanceWithItsSide)
{
    // One unit at 10,000 with 900 tax: the statement shows 10,000 as the unit price but debits
    // 10,900.
    sale(1, QStringLiteral("1403/02/01"), buyer, {{1, 10000, 0, 900}});
    // The cheque is stored with the serial the receipt below names. The due date 1403/06/01 is
    // given only here, so the statement has to reach the cheque through that serial to print it in
    // the receipt's description.
    year.receivedCheque(QStringLiteral("1205"), buyer, 5000, QStringLiteral("1403/06/01"), ChequeStateHeld);
    year.receipt({buyer, QStringLiteral("1403/02/02"), 5000, AmountTypeReceivedCheque, {}, 0, QStringLiteral("1205")});
    // A sale returned: its tax goes back with its price.
    sale(2, QStringLiteral("1403/02/03"), buyer, {{1, 3000, 0, 270}}, QString(), 4);
    ASSERT_TRUE(PrintPersonStatement(buyer));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("صورتحساب معين اشخاص")));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("مشخصات شخص (طرف حساب) : ")));
    // The balance runs 10,900, then 10,900 - 5,000 = 5,900, then 5,900 - 3,270 = 2,630. The
    // credits add up to 5,000 + 3,270 = 8,270, and 10,900 - 8,270 gives the same 2,630 in the
    // total row. The returned sale keeps the wording of a sale and differs by standing on the
    // credit side. The carried and total rows have five cells against the ten of an entry.
    EXPECT_TRUE(HasRows(
        doc, 1,
        {{QStringLiteral("رديف"), QStringLiteral("تاريخ"), QStringLiteral("شرح"), QStringLiteral("شماره سند"),
          QStringLiteral("مقدار/تعداد"), QStringLiteral("قيمت واحد"), QStringLiteral("بدهکار"), QStringLiteral("بستانکار"),
          QStringLiteral("مانده"), QStringLiteral("تشخيص")},
         {CarriedFrom, QString(), QString(), Figure("0"), QString()},
         {Figure("1"), enclosed(QStringLiteral("1403/02/01")), QStringLiteral("فروش کالا: برنج هاشمی"), marked(QStringLiteral("1")),
          quantity(1), Figure("10,000"), Figure("10,900"), QString(), Figure("10,900"), Debtor},
         {Figure("2"), enclosed(QStringLiteral("1403/02/02")), QStringLiteral("دريافت چک/ سررسيد: 1403/06/01"),
          marked(QStringLiteral("1205")), quantity(0), Figure("0"), QString(), Figure("5,000"), Figure("5,900"), Debtor},
         {Figure("3"), enclosed(QStringLiteral("1403/02/03")), QStringLiteral("فروش کالا: برنج هاشمی"), marked(QStringLiteral("2")),
          quantity(1), Figure("3,000"), QString(), Figure("3,270"), Figure("2,630"), Debtor},
         {GrandTotal, Figure("10,900"), Figure("8,270"), Figure("2,630"), Debtor}}));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("مهروامضا ")));
}

// A person over two pages: the identity on the first only, the sums and the balance carried; the
// next person on a page of his own with his identity and row 1; with a first date, the balance
// before it is brought forward onto his first page.
TEST_P(TreasuryPrints, AStatementOverTwoPagesCarriesItsBalance)
{
    // The day is i % 28 + 1, so i = 1 gives day 02, i = 28 gives 01 and i = 29 gives 02 again; the
    // dates stay inside the month and some sales share a day. Equal amounts of 100 make the sums
    // independent of how sales of one day are ordered.
    for (int i = 1; i <= 40; ++i)
        sale(i, QStringLiteral("1403/02/%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), buyer, {{1, 100}});
    // The seller's sale lies before 1403/02/01 and his payment after it. The first print shows
    // both as rows, the second one brings the sale forward.
    sale(41, QStringLiteral("1403/01/15"), seller, {{1, 700}});
    year.payment({seller, QStringLiteral("1403/03/01"), 250});
    // The settings must be stored before the print, which is when the page length is used; 30
    // lines cannot hold the buyer's 40 rows on one page.
    storeSettings([](TReportSettings &s) { s.LinesPerPage = 30; });
    TReportParams params;
    params.Type = PeopleInvoicePayoff;
    params.Persons = {buyer, seller};
    ASSERT_TRUE(PrintReport(params));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 3);
    // An entry has ten cells with the debit at index 6. The size check leaves out the five-cell
    // carried and total rows, and the amount leaves out the header, which has ten cells too.
    const auto buyerRow = [](const PrintedRow &row) { return row.size() == 10 && row[6] == Figure("100"); };
    // Where the page breaks is not fixed here, only that the two pages together hold all 40 sales,
    // none lost or repeated at the break.
    const int first = countRows(doc, 1, buyerRow), second = countRows(doc, 2, buyerRow);
    EXPECT_EQ(first + second, 40);
    // The expected sum follows from the rows found: with 25 sales on page 1, 2,500 would be
    // carried down and taken up again on page 2.
    const std::int64_t carried = 100 * first;
    // Debit, credit, balance and side. The credit is an empty cell rather than 0, as the buyer has
    // no credits.
    const PrintedRow carriedRow{AmountText(carried), QString(), AmountText(carried), Debtor};
    EXPECT_EQ(RowStartingWith(doc, 1, CarriedTo), PrintedRow{CarriedTo} + carriedRow);
    EXPECT_EQ(RowStartingWith(doc, 2, CarriedFrom), PrintedRow{CarriedFrom} + carriedRow);
    EXPECT_FALSE(pageHasText(doc, 2, QStringLiteral("مشخصات شخص")));
    // The row numbers run on over the break, and the first balance of page 2 builds on the carried
    // one: after 25 sales, row 26 would show 2,600.
    EXPECT_EQ(RowStartingWith(doc, 2, PlainNumber(first + 1)).value(8), AmountText(carried + 100));
    EXPECT_EQ(RowStartingWith(doc, 2, GrandTotal), (PrintedRow{GrandTotal, Figure("4,000"), QString(), Figure("4,000"), Debtor}));
    EXPECT_TRUE(pageHasText(doc, 3, QStringLiteral("مشخصات شخص")));
    EXPECT_EQ(RowStartingWith(doc, 3, Figure("1")).value(8), Figure("700"));
    // From index 6 on come debit, credit, balance and side. Money paid to a person is debited to
    // him, so the balance rises from 700 to 700 + 250 = 950.
    EXPECT_EQ(RowStartingWith(doc, 3, Figure("2")).mid(6),
              (PrintedRow{Figure("250"), QString(), Figure("950"), Debtor}));

    // From 1403/02/01 on, the seller's sale before it is brought forward.
    params.FromDate = QStringLiteral("1403/02/01");
    // The same parameters are used again with the type kept, so just the first date and the person
    // differ from the print above.
    params.Persons = {seller};
    ASSERT_TRUE(PrintReport(params));
    // The 700 brought forward counts in the debit column as well, so the total row shows 700 + 250
    // = 950 although the page lists only the 250. The payment has no document number and prints a
    // bare RLM in that cell.
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{CarriedFrom, Figure("700"), QString(), Figure("700"), Debtor},
                         {Figure("1"), enclosed(QStringLiteral("1403/03/01")), QStringLiteral("نقدي"), RLM, quantity(0), Figure("0"),
                          Figure("250"), QString(), Figure("950"), Debtor},
                         {GrandTotal, Figure("950"), QString(), Figure("950"), Debtor}}));
}

// A book a page, each headed by its own particulars; an empty book is refused with its message.
TEST_P(TreasuryPrints, TheChequeBookPrintsItsLeavesABookAPage)
{
    const qint64 bank = year.bank(QStringLiteral("ملت"), QStringLiteral("مرکزی"), QStringLiteral("123-45"), QStringLiteral("فروشگاه"));
    // A book of two leaves with the serials 500100 and 500101; the second book has the single leaf
    // 700100.
    const qint64 first = year.chequeBook(500100, 2, bank, QStringLiteral("1403/01/05"), QStringLiteral("دسته اول"));
    const qint64 second = year.chequeBook(700100, 1, bank);
    // Only the second leaf is issued, so one print shows a blank leaf beside a used one.
    year.leaf(first, 2, ChequeStateIssued, 9000, QStringLiteral("1403/02/01"), QStringLiteral("1403/03/01"), QStringLiteral("بهرامی"));
    ASSERT_TRUE(PrintChequeBook(first));
    EXPECT_EQ(printed().pageCount(), 1);
    // The blank leaf prints 0 for its amount and a bare RLM for each date and the payee. The
    // issued leaf has no collection date yet, so that cell is a bare RLM too.
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{QStringLiteral("رديف"), QStringLiteral("شماره سريال"), QStringLiteral("وضعيت"), QStringLiteral("مبلغ"),
                          QStringLiteral("تاريخ صدور"), QStringLiteral("تاريخ سررسيد"), QStringLiteral("تاريخ وصول"), QStringLiteral("گيرنده")},
                         {Figure("1"), marked(QStringLiteral("500100")), marked(ChequeStateBlank), Figure("0"), RLM, RLM, RLM, RLM},
                         {Figure("2"), marked(QStringLiteral("500101")), marked(ChequeStateIssued), Figure("9,000"),
                          marked(QStringLiteral("1403/02/01")), marked(QStringLiteral("1403/03/01")), RLM, marked(QStringLiteral("بهرامی"))}}));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("سريال اولين برگه: ") + RLM + QStringLiteral("500100")));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("توضيحات: ") + RLM + QStringLiteral("دسته اول")));

    TReportParams both;
    both.Type = ChequeStatusReport;
    // One filter term holding both book numbers asks for the two books in a single print, where
    // PrintChequeBook takes one.
    both.Filter = {TFilterTerm::in(TFilterRole::Number, {first, second})};
    ASSERT_TRUE(PrintReport(both));
    ASSERT_EQ(printed().pageCount(), 2);
    EXPECT_TRUE(pageHasText(printed(), 2, QStringLiteral("شماره دسته چک: ") + RLM + QString::number(second)));
    // The leaves are numbered from 1 again in the second book.
    EXPECT_EQ(RowStartingWith(printed(), 2, Figure("1")).value(1), marked(QStringLiteral("700100")));

    // This removes the second book's leaves from Jobs_DetailChecks, so asking for it now finds
    // nothing to list.
    exec(QStringLiteral("DELETE FROM Jobs_DetailChecks WHERE BookNo = ?"), {second});
    // The book without leaves and the number 0 must be refused alike. The cast gives both list
    // elements the same type, which the loop needs to deduce the list's type.
    for (qint64 book : {second, qint64(0)}) {
        // Cleared on each pass, so the message checked below comes from this print and not from
        // the one before.
        dialogs.clear();
        EXPECT_FALSE(PrintChequeBook(book));
        EXPECT_EQ(dialogs.lastText(), MsgChequeBookEmpty);
    }
}

// The received cheques and the due lists carry their amount from page to page; the receivable
// due list names its serial column for cheques and installments alike, and its title the date.
TEST_P(TreasuryPrints, ChequeListsCarryTheirAmountAndNameTheirDate)
{
    // Cheque i has the serial 3000 + i, the amount 1,000 * i and day i as its due date. A row's
    // number, serial, amount and date can thus be told from each other and worked out from i; all
    // 20 add up to 1,000 * 20 * 21 / 2 = 210,000.
    for (int i = 1; i <= 20; ++i)
        year.receivedCheque(QStringLiteral("%1").arg(3000 + i), buyer, 1000 * i, QStringLiteral("1403/04/%1").arg(i, 2, 10, QLatin1Char('0')),
                            ChequeStateHeld, QStringLiteral("ملت"), QStringLiteral("رضا کریمی"));
    ASSERT_TRUE(PrintReceivedCheques());
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("گزارش ليست چکهاي دريافتني")));
    EXPECT_TRUE(HasRows(doc, 1,
                        {{QStringLiteral("رديف"), QStringLiteral("نوع"), QStringLiteral("مبلغ"), QStringLiteral("سريال چک"),
                          QStringLiteral("تاريخ سررسيد"), QStringLiteral("تاريخ وصول"), QStringLiteral("نام بانک"), QStringLiteral("شماره حساب"),
                          QStringLiteral("صاحب حساب"), QStringLiteral("وضعيت"), QStringLiteral("طرف حساب")},
                         {CarriedFrom, Figure("0"), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()}}));
    const PrintedRow firstRow = RowStartingWith(doc, 1, Figure("1"));
    ASSERT_EQ(firstRow.size(), 11);
    // Cells 2 to 4: amount, serial and due date. The first cheque by due date is also the
    // smallest, so a list in another order would show here.
    EXPECT_EQ(firstRow.mid(2, 3), (PrintedRow{Figure("1,000"), marked(QStringLiteral("3001")), marked(QStringLiteral("1403/04/01"))}));
    // Cells 6 to 10, leaving out the collection date at index 5. The account number 77-1 is not
    // passed by this test; it comes from the helper that writes the cheque.
    EXPECT_EQ(firstRow.mid(6), (PrintedRow{marked(QStringLiteral("ملت")), marked(QStringLiteral("77-1")), marked(QStringLiteral("رضا کریمی")),
                                           marked(ChequeStateHeld), marked(QStringLiteral("مریم احمدی"))}));
    // Entries have 11 cells and a row number that begins with the mark. The header has 11 cells
    // too, but its caption has no mark; the carried rows have ten.
    const int onFirst = countRows(doc, 1, [](const PrintedRow &row) { return row.size() == 11 && row[0].startsWith(RLM); });
    // The sum of the first cheques: if 15 fitted on page 1, 1,000 * 15 * 16 / 2 = 120,000 would be
    // carried. The LL keeps the product in 64 bits.
    const std::int64_t carried = 1000LL * onFirst * (onFirst + 1) / 2;
    EXPECT_EQ(RowStartingWith(doc, 1, CarriedTo).value(1), AmountText(carried));
    EXPECT_EQ(RowStartingWith(doc, 2, CarriedFrom).value(1), AmountText(carried));
    // The first cheque of page 2 has the next number and, with it, the next amount, so none is
    // skipped or printed twice at the break.
    EXPECT_EQ(RowStartingWith(doc, 2, PlainNumber(onFirst + 1)).value(2), AmountText(1000 * (onFirst + 1)));
    EXPECT_EQ(RowStartingWith(doc, 2, GrandTotal).value(1), Figure("210,000"));

    // Installments join the cheques in the receivable due list, which is why its column at index 3
    // is expected to name both.
    year.installmentPlan(buyer, QStringLiteral("1403/01/10"), 2000, 0, 2, 0, 1000, 1000, QStringLiteral("1403/04/05"));
    ASSERT_TRUE(PrintDueDateList(false, 0));
    // The titles are compared with the limit worked out for the same argument, 0, that both lists
    // are printed with, so no date is written into the test.
    const QString limit = DueDateLimit(0);
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("ليست چکهاي دريافتني با سررسيد قبل از (") + limit + QStringLiteral(")")));
    EXPECT_EQ(PrintedRowTexts(printed(), 1).first().value(3), QStringLiteral("ش. چک/قسط"));
    // A received cheque handed on to the seller takes two changes: a payment row that names its
    // serial, and the spent state on the cheque itself in the next statement. Together they give
    // the payable list an entry.
    exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No) VALUES (?, ?, 10, ?, ?)"),
         {seller, AmountTypeSpendCheque, QStringLiteral("1403/02/01"), QStringLiteral("3001")});
    exec(QStringLiteral("UPDATE Jobs_ReceivedCheques SET Cheque_Status = ? WHERE Serial_No = '3001'"), {ChequeStateSpent});
    ASSERT_TRUE(PrintDueDateList(true, 0));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("ليست چکهاي پرداختني با سررسيد قبل از (") + limit + QStringLiteral(")")));
    // The payable list names the same column for cheques alone, unlike the receivable one above.
    EXPECT_EQ(PrintedRowTexts(printed(), 1).first().value(3), QStringLiteral("سريال چک"));
}

// Each person's trade and money with his balance, debit positive; one total row, on the last page.
TEST_P(TreasuryPrints, EveryPersonsPayOffsWithTheirBalanceAndOneTotalRow)
{
    // The buyer's balance is 1,000 sold to him - 300 bought from him - 500 received = 200 on the
    // debtor side.
    sale(1, QStringLiteral("1403/02/01"), buyer, {{1, 1000}});
    purchase(1, QStringLiteral("1403/02/02"), buyer, {{1, 300}});
    receipt(buyer, QStringLiteral("1403/02/03"), 500);
    // The seller's balance is 100 paid to him - 400 bought from him = -300, printed as 300 on the
    // creditor side.
    payment(seller, QStringLiteral("1403/02/04"), 100);
    purchase(2, QStringLiteral("1403/02/05"), seller, {{1, 400}});
    TReportParams params;
    params.Type = DisplayAllPeoplePayOff;
    params.FromDate = QStringLiteral("1403/01/01");
    params.ToDate = QStringLiteral("1403/12/29");
    ASSERT_TRUE(PrintReport(params));
    // Builds the seven amount cells of a row, zeros printed as figures. Sales stand at index 0,
    // purchases at 2, money paid at 5 and money received at 6; the last two stand the other way
    // round from the sums under a person's pay-offs. The last row adds the sides up: 1,000 + 100 =
    // 1,100 debit against 700 + 500 = 1,200 credit, which leaves 100 on the creditor side, the
    // same as 200 - 300.
    const auto amounts = [](std::initializer_list<qint64> values) {
        PrintedRow row;
        for (qint64 v : values)
            row << SignedAmountText(v);
        return row;
    };
    // Each balance with its side; under the rows every column's own total, then the two sides of
    // all the accounts, each named, and what they leave.
    EXPECT_TRUE(HasRows(printed(), 1,
                        {PrintedRow{PlainNumber(seller), QStringLiteral("شرکت پخش البرز") + RLM, enclosed(QStringLiteral("09121111111"))}
                             + amounts({0, 0, 400, 0, 0, 100, 0}) + PrintedRow{Figure("300") + QStringLiteral(" ") + Creditor},
                         PrintedRow{PlainNumber(buyer), QStringLiteral("مریم احمدی") + RLM, enclosed(QStringLiteral("09121111111"))}
                             + amounts({1000, 0, 300, 0, 0, 0, 500}) + PrintedRow{Figure("200") + QStringLiteral(" ") + Debtor},
                         PrintedRow{GrandTotal} + amounts({1000, 0, 700, 0, 0, 100, 500})
                             + PrintedRow{Figure("100") + QStringLiteral(" ") + Creditor},
                         PrintedRow{QString(), QStringLiteral("جمع بدهکار: ") + Figure("1,100"),
                                    QStringLiteral("جمع بستانکار: ") + Figure("1,200"),
                                    QStringLiteral("مانده: ") + Figure("100") + QStringLiteral(" ") + Creditor}}));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("گزارش ليست دريافت و پرداخت افراد")));
}

// A plan of 30 installments over two pages: its head data on its first line only, its
// description at the foot of each page; a plan fully paid is no longer among the plans due.
TEST_P(TreasuryPrints, InstallmentPlansAndTheirInstallments)
{
    // 31,000 less the 1,000 paid in advance leaves 30,000, which is 30 installments of 1,000.
    const qint64 plan = year.installmentPlan(buyer, QStringLiteral("1403/01/10"), 31000, 1000, 30, 2.5, 1000, 1000,
                                             QStringLiteral("1403/02/10"), QStringLiteral("یخچال"));
    // The first installment is due on 1403/02/10 and collected two days later with a late penalty
    // of 50, so its row shows a payment date and a penalty that the others lack.
    year.collectInstallment(plan, 1, QStringLiteral("1403/02/12"), 50);
    // The interest amount is written straight into the plan with a value unlike the 2.5 given as
    // its rate, so a column that printed the rate would not match.
    exec(QStringLiteral("UPDATE Jobs_InstallmentList SET Total_Rate = 750 WHERE InstallmentList_Code = ?"), {plan});
    // A plan of one installment, collected in the next statement, leaves nothing to pay; it serves
    // the refused print further down.
    const qint64 paid = year.installmentPlan(seller, QStringLiteral("1403/01/11"), 500, 0, 1, 0, 500, 500, QStringLiteral("1403/02/01"));
    year.collectInstallment(paid, 1, QStringLiteral("1403/02/01"));

    ASSERT_TRUE(PrintInstallmentPlan(plan, JobsInstallmentDetail));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("گزارش ريز اقساط")));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("طرف حساب: ") + RLM + QStringLiteral("مریم احمدی")));
    // The second row leaves the four head cells empty, and its due date is one month after the
    // first. An installment still open prints a bare RLM for the payment date and 0 for the
    // penalty.
    EXPECT_TRUE(HasRows(doc, 1,
                        {{QStringLiteral("مبلغ کل"), QStringLiteral("پيش دريافت"), QStringLiteral("تعداد کل"), QStringLiteral("مبلغ بهره"),
                          QStringLiteral("ش.قسط"), QStringLiteral("مبلغ قسط"), QStringLiteral("ت. سررسيد"), QStringLiteral("وضعيت"),
                          QStringLiteral("تاريخ پرداخت"), QStringLiteral("جريمه ديرکرد")},
                         // The interest the plan charges under "مبلغ بهره", not its rate.
                         {Figure("31,000"), Figure("1,000"), Figure("30"), Figure("750"),
                          Figure("1"), Figure("1,000"), marked(QStringLiteral("1403/02/10")), marked(ChequeStateCollected),
                          marked(QStringLiteral("1403/02/12")), Figure("50")},
                         {QString(), QString(), QString(), QString(), Figure("2"), Figure("1,000"),
                          marked(QStringLiteral("1403/03/10")), marked(ChequeStateIssued), RLM, Figure("0")},
                         {QStringLiteral("توضيحات: ") + RLM},
                         {QStringLiteral("یخچال") + RLM}}));
    const QList<PrintedRow> second = PrintedRowTexts(doc, 2);
    int installments = 0;
    // Ten cells mark an installment row, and the caption check leaves out the header, which is
    // repeated with as many cells.
    for (const PrintedRow &row : second)
        if (row.size() == 10 && row[4] != QStringLiteral("ش.قسط")) {
            ++installments;
            EXPECT_EQ(row.mid(0, 4), (PrintedRow{QString(), QString(), QString(), QString()}));
        }
    // Without this, a second page with no installments would pass the loop unchecked.
    EXPECT_GT(installments, 0);
    EXPECT_TRUE(HasRows(doc, 2, {{QStringLiteral("یخچال") + RLM}}));

    ASSERT_TRUE(PrintInstallmentPlan(plan, JobsInstallment));
    // One of 30 installments is collected, so 29 are left at 1,000 each, 29,000 in all. The
    // penalty of 50 is not part of the 1,000 shown as paid.
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{QStringLiteral("نام طرف حساب"), QStringLiteral("تعداد کل اقساط"), QStringLiteral("تعداد پرداخت شده"),
                          QStringLiteral("تعداد مانده"), QStringLiteral("مبلغ هر قسط"), QStringLiteral("کل مبلغ پرداختي"),
                          QStringLiteral("کل مبلغ مانده")},
                         {marked(QStringLiteral("مریم احمدی")), Figure("30"), Figure("1"), Figure("29"), Figure("1,000"),
                          Figure("1,000"), Figure("29,000")}}));
    dialogs.clear();
    // The paid plan exists, but this report lists plans with something left to pay, so the print
    // returns false with the message for an empty report.
    EXPECT_FALSE(PrintInstallmentPlan(paid, JobsInstallment));
    EXPECT_EQ(dialogs.lastText(), MsgReportEmpty);
    dialogs.clear();
    // A plan code of 0 ends the same way in the detailed report.
    EXPECT_FALSE(PrintInstallmentPlan(0, JobsInstallmentDetail));
    EXPECT_EQ(dialogs.lastText(), MsgReportEmpty);
}

// A person's receipts on a page of his own with his trade and what he owes under them; the
// business's own rows under their own party; one list of them all by due date on request.
TEST_P(TreasuryPrints, ReceiptsPrintAPagePerPersonWithHisSums)
{
    // The buyer's sums: 10,000 sold - 1,000 returned - 6,000 received = 3,000 still owed.
    sale(1, QStringLiteral("1403/02/01"), buyer, {{1, 10000}});
    sale(2, QStringLiteral("1403/02/02"), buyer, {{1, 1000}}, QString(), 4);
    year.receipt({buyer, QStringLiteral("1403/02/03"), 1000, QStringLiteral("نقدي"), PaymentTypeCashBox});
    year.receivedCheque(QStringLiteral("1205"), buyer, 5000, QStringLiteral("1403/06/01"), ChequeStateHeld, QStringLiteral("ملت"),
                        QStringLiteral("رضا کریمی"));
    year.receipt({buyer, QStringLiteral("1403/02/04"), 5000, AmountTypeReceivedCheque, {}, 0, QStringLiteral("1205")});
    // Person code 0 stands for the business itself. These 700 must stay out of the buyer's page,
    // whose total is 1,000 + 5,000 = 6,000.
    year.receipt({0, QStringLiteral("1403/01/01"), 700, OpeningBalanceKind, PaymentTypeCashBox});
    ASSERT_TRUE(PrintPersonPayOffs(SalePayOff, buyer));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("طرف حساب: ") + RLM + RLM + QStringLiteral("مریم احمدی")));
    // No dates were passed to this print; the date shown is the start of the period that the
    // fixture sets.
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("از تاريخ: ") + RLM + QStringLiteral("1403/01/01")));
    // The cash row has a dash for the serial and the description. The cheque row takes its due
    // date, state and account holder from the stored cheque, and its description joins the bank
    // and the account number.
    EXPECT_TRUE(HasRows(
        doc, 1,
        {{QStringLiteral("رديف"), QStringLiteral("نوع دريافت"), QStringLiteral("مبلغ"), QStringLiteral("تاريخ ثبت"),
          QStringLiteral("ش. چک/قسط"), QStringLiteral("ت. سررسيد"), QStringLiteral("تاريخ وصول"), QStringLiteral("وضعيت"),
          QStringLiteral("صاحب حساب"), QStringLiteral("طرف حساب"), QStringLiteral("واريز به"), QStringLiteral("شرح")},
         {Figure("1"), marked(QStringLiteral("نقدي")), Figure("1,000"), marked(QStringLiteral("1403/02/03")), marked(QStringLiteral("-")),
          RLM, RLM, RLM, RLM, RLM, marked(PaymentTypeCashBox), marked(QStringLiteral("-"))},
         {Figure("2"), marked(AmountTypeReceivedCheque), Figure("5,000"), marked(QStringLiteral("1403/02/04")),
          marked(QStringLiteral("1205")), marked(QStringLiteral("1403/06/01")), RLM, marked(ChequeStateHeld), marked(QStringLiteral("رضا کریمی")),
          marked(QStringLiteral("حامل")), RLM, marked(QStringLiteral("ملت-77-1"))},
         {GrandTotal, Figure("6,000"), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()},
         {QStringLiteral("مبلغ فروش"), QStringLiteral("برگشت از فروش"), QStringLiteral("مبلغ خريد"), QStringLiteral("برگشت از خريد"),
          QStringLiteral("طرف حساب هزينه"), QStringLiteral("مبلغ دريافتي"), QStringLiteral("مبلغ پرداختي"), QStringLiteral("مبلغ مانده")},
         {Figure("10,000"), Figure("1,000"), Figure("0"), Figure("0"), Figure("0"),
          Figure("6,000"), Figure("0"), Figure("3,000") + QStringLiteral(" ") + Debtor}}));

    // Every receipt: the business's own opening balance on a page of its own, before the buyer's.
    TReportParams params;
    params.Type = SalePayOff;
    params.FromDate = QStringLiteral("1403/01/01");
    params.ToDate = QStringLiteral("1403/12/29");
    ASSERT_TRUE(PrintReport(params));
    ASSERT_EQ(printed().pageCount(), 2);
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("موجودي اوليه و انتقالي: ") + RLM + RLM + QStringLiteral("صندوق و بانک")));
    // Row numbers start again for each party: the buyer's cheque is number 2 on his page although
    // the business's own receipt was printed before his.
    EXPECT_EQ(RowStartingWith(printed(), 2, Figure("2")).value(2), Figure("5,000"));
    // One list by due date: no party, no page per person, the numbers running on.
    params.Flags.set(TReportFlag::ChequeList);
    // The same parameters with the flag added put the three receipts into one list, where the
    // cheque becomes number 3. The total is 700 + 1,000 + 5,000 = 6,700.
    ASSERT_TRUE(PrintReport(params));
    ASSERT_EQ(printed().pageCount(), 1);
    EXPECT_FALSE(pageHasText(printed(), 1, QStringLiteral("طرف حساب: ")));
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("3")).value(2), Figure("5,000"));
    EXPECT_EQ(RowStartingWith(printed(), 1, GrandTotal).value(1), Figure("6,700"));
    EXPECT_FALSE(pageHasText(printed(), 1, QStringLiteral("مبلغ مانده")));
}

// The receipts' workbook is one a spreadsheet sums: right to left, the amounts numbers shown with
// their separators (a negative in parentheses), the dates texts as printed, the grand total and
// the person's sums under his rows, equal to the printed ones.
TEST_P(TreasuryPrints, TheReceiptsWorkbookHoldsThePrintedFiguresAsNumbers)
{
    // 10,000 sold against 1,500 + 12,000 = 13,500 received leaves -3,500, so the export below is
    // also checked with a balance under zero.
    sale(1, QStringLiteral("1403/02/01"), buyer, {{1, 10000}});
    year.receipt({buyer, QStringLiteral("1403/02/03"), 1500, QStringLiteral("نقدي"), PaymentTypeCashBox});
    year.receipt({buyer, QStringLiteral("1403/02/04"), 12000, QStringLiteral("نقدي"), PaymentTypeCashBox});
    ASSERT_TRUE(PrintPersonPayOffs(SalePayOff, buyer));
    // A reference to the last printed document, whose table is exported further down; another
    // print in between would put that at risk.
    const ReportDocument &doc = printed();
    const PrintedRow total = RowStartingWith(doc, 1, GrandTotal);
    ASSERT_EQ(total.value(1), Figure("13,500"));
    // The person overpaid: the balance prints on the business's side.
    ASSERT_TRUE(HasRows(doc, 1, {{Figure("10,000"), Figure("0"), Figure("0"), Figure("0"),
                                  Figure("0"), Figure("13,500"), Figure("0"), SidedAmountText(-3500)}}));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("receipts.xlsx"));
    // The workbook is written from the table of the printed document, not from a new query, and
    // then read back from the file.
    WriteRowsToXlsx(doc.table, file);
    const TSheet sheet = ReadFirstSheet(file);
    EXPECT_TRUE(sheet.RightToLeft);
    // The header comes first and the amount is in column C; the cell references below rest on
    // this, so the test stops here if it fails.
    ASSERT_EQ(sheet.Cells.value(QStringLiteral("C1")).Text, QStringLiteral("مبلغ"));
    // The rows: amounts as numbers, dates and row numbers as texts.
    for (const QString &ref : {QStringLiteral("C2"), QStringLiteral("C3")})
        EXPECT_TRUE(sheet.Cells.value(ref).Number) << ref.toStdString();
    // Comparing the sum leaves the order of the two receipts open and shows that the cells can be
    // added up.
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("C2")).Value + sheet.Cells.value(QStringLiteral("C3")).Value, 13500);
    EXPECT_EQ(sheet.NumberFormatOf(QStringLiteral("C2")), QStringLiteral("#,##0;(#,##0)"));
    EXPECT_FALSE(sheet.Cells.value(QStringLiteral("D2")).Number);
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("D2")).Text, QStringLiteral("1403/02/03"));
    EXPECT_FALSE(sheet.Cells.value(QStringLiteral("A2")).Number);
    // The grand total row: its label, then the printed total as a number.
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("A4")).Text, GrandTotal);
    // Row 4 follows the header and two receipts. In print the total is the second cell of its row,
    // but in the sheet it must stand in column C, under the amounts it sums.
    EXPECT_TRUE(sheet.Cells.value(QStringLiteral("C4")).Number) << "under its column";
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("C4")).Value, 13500);
    // The person's sums: their captions, then every printed figure as a number, 0 too; the
    // balance follows as printed, with its side.
    int captions = 0;
    // The distance between the total and the captions is not fixed: the search takes rows 5 to 8
    // and stops at the first match. The figures are then expected in the row right below.
    for (int r = 5; r <= 8 && !captions; ++r)
        if (sheet.Cells.value(QStringLiteral("A%1").arg(r)).Text == QStringLiteral("مبلغ فروش"))
            captions = r;
    ASSERT_GT(captions, 0) << "the sums' captions are exported";
    const QString sums = QString::number(captions + 1);
    // Columns A to G in the order of the printed captions: the sale first, the money received
    // sixth.
    const double expected[7] = {10000, 0, 0, 0, 0, 13500, 0};
    for (int c = 0; c < 7; ++c) {
        // The letter is counted up from A and joined to the row number, so c = 5 reads column F.
        const TSheetCell cell = sheet.Cells.value(QChar(u'A' + c) + sums);
        // Adds the column's index to a failure message, as the checks in the loop are the same for
        // each column.
        SCOPED_TRACE(c);
        EXPECT_TRUE(cell.Number);
        EXPECT_EQ(cell.Value, expected[c]);
    }
    // Received less sold, worked out from the cells, gives the size of the balance: 13,500 -
    // 10,000 = 3,500.
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("F") + sums).Value - sheet.Cells.value(QStringLiteral("A") + sums).Value, 3500);
    // The balance: a number below zero for the business's side, shown with its side.
    const TSheetCell balance = sheet.Cells.value(QStringLiteral("H") + sums);
    EXPECT_TRUE(balance.Number) << balance.Text.toStdString();
    EXPECT_EQ(balance.Value, -3500);
    // The three parts of the format serve numbers above zero, below zero and zero itself. With
    // -3,500 the second part applies and shows 3,500 with the creditor side instead of a minus
    // sign.
    EXPECT_EQ(sheet.NumberFormatOf(QStringLiteral("H") + sums), QStringLiteral("#,##0\" بد\";#,##0\" بس\";0"));
}

// Payments: the business owes a seller what it bought less what it paid him.
TEST_P(TreasuryPrints, PaymentsSumWhatTheBusinessOwes)
{
    purchase(1, QStringLiteral("1403/02/01"), seller, {{1, 4000}});
    year.payment({seller, QStringLiteral("1403/02/02"), 1500, QStringLiteral("نقدي"), PaymentTypeCashBox});
    ASSERT_TRUE(PrintPersonPayOffs(PurchasePayOff, seller));
    // 4,000 bought less 1,500 paid leaves 2,500 on the creditor side. The party column names the
    // seller here, and the serial cell is a bare RLM where the receipts print a dash.
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{Figure("1"), marked(QStringLiteral("نقدي")), Figure("1,500"), marked(QStringLiteral("1403/02/02")), RLM, RLM,
                          RLM, RLM, RLM, marked(QStringLiteral("شرکت پخش البرز")), marked(PaymentTypeCashBox), marked(QStringLiteral("-"))},
                         {Figure("0"), Figure("0"), Figure("4,000"), Figure("0"), Figure("0"),
                          Figure("0"), Figure("1,500"), Figure("2,500") + QStringLiteral(" ") + Creditor}}));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("گزارش عمليات پرداخت")));
}

// The cash box's money in and out with the balance after each; from a first date on, the
// balance starts from what the box held before it.
TEST_P(TreasuryPrints, TheCashBoxTurnoverRunsItsBalance)
{
    // The receipt and both payments share a day, so the running balance depends on their order
    // within it: 1,000, then 1,000 - 1,500 = -500, then -2,000, with amounts below zero in
    // parentheses.
    year.receipt({buyer, QStringLiteral("1403/02/01"), 1000, QStringLiteral("نقدي"), PaymentTypeCashBox});
    year.payment({seller, QStringLiteral("1403/02/01"), 1500, QStringLiteral("نقدي"), PaymentTypeCashBox});
    year.payment({seller, QStringLiteral("1403/02/01"), 1500, QStringLiteral("نقدي"), PaymentTypeCashBox}); // the same again: counted
    year.receipt({buyer, QStringLiteral("1403/02/02"), 900}); // a cheque not in the box
    TReportParams params;
    params.Type = CashBoxTurnover;
    ASSERT_TRUE(PrintReport(params));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("گردش و مانده صندوق")));
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{QStringLiteral("رديف"), QStringLiteral("تاريخ"), QStringLiteral("شرح"), QStringLiteral("طرف حساب"),
                          QStringLiteral("دريافت"), QStringLiteral("پرداخت"), QStringLiteral("مانده")},
                         {Figure("1"), marked(QStringLiteral("1403/02/01")), marked(QStringLiteral("نقدي")),
                          marked(QStringLiteral("مریم احمدی")), Figure("1,000"), QString(), Figure("1,000")},
                         {Figure("2"), marked(QStringLiteral("1403/02/01")), marked(QStringLiteral("نقدي")),
                          marked(QStringLiteral("شرکت پخش البرز")), QString(), Figure("1,500"), Figure("(500)")},
                         {Figure("3"), marked(QStringLiteral("1403/02/01")), marked(QStringLiteral("نقدي")),
                          marked(QStringLiteral("شرکت پخش البرز")), QString(), Figure("1,500"), Figure("(2,000)")},
                         {GrandTotal, Figure("1,000"), Figure("3,000"), Figure("(2,000)")}}));
    // Checks the helper behind the expected cells: with its marks taken out, the figure must still
    // read (500), parentheses in place.
    EXPECT_EQ(Figure("(500)").remove(RLM), QStringLiteral("(500)"));
    EXPECT_FALSE(pageHasText(printed(), 1, CarriedFrom)) << "nothing is brought forward to the first page";

    year.receipt({buyer, QStringLiteral("1403/03/01"), 4000, QStringLiteral("نقدي"), PaymentTypeCashBox});
    params.FromDate = QStringLiteral("1403/03/01");
    params.ToDate = QStringLiteral("1403/12/29");
    ASSERT_TRUE(PrintReport(params));
    // The box starts from the -2,000 of the earlier movements and ends at -2,000 + 4,000 = 2,000.
    // The total row's receipts hold just the 4,000 of the period; what was brought forward enters
    // the balance alone.
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{CarriedFrom, QString(), QString(), Figure("(2,000)")},
                         {Figure("1"), marked(QStringLiteral("1403/03/01")), marked(QStringLiteral("نقدي")),
                          marked(QStringLiteral("مریم احمدی")), Figure("4,000"), QString(), Figure("2,000")},
                         {GrandTotal, Figure("4,000"), QString(), Figure("2,000")}}));
}

// Two banks: a page each, named at its top, each balance its own, the row numbers running on.
TEST_P(TreasuryPrints, TwoBanksStartTwoPages)
{
    const qint64 mellat = year.bank(QStringLiteral("ملت"), QStringLiteral("مرکزی"), QStringLiteral("123-45"));
    const qint64 saderat = year.bank(QStringLiteral("صادرات"), QStringLiteral("ونک"), QStringLiteral("900"));
    // The second bank's receipt of 1403/02/02 falls between the first bank's two movements, so a
    // list ordered by date alone would mix the banks.
    year.receipt({buyer, QStringLiteral("1403/02/01"), 5000, QStringLiteral("واريز"), PaymentTypeBank, mellat});
    year.payment({seller, QStringLiteral("1403/02/03"), 2000, QStringLiteral("واريز"), PaymentTypeBank, mellat});
    year.receipt({buyer, QStringLiteral("1403/02/02"), 700, QStringLiteral("واريز"), PaymentTypeBank, saderat});
    // Cash belongs to the box: these 300 must appear in neither bank's total.
    year.receipt({buyer, QStringLiteral("1403/02/02"), 300, QStringLiteral("نقدي"), PaymentTypeCashBox});
    TReportParams params;
    params.Type = BankTurnover;
    ASSERT_TRUE(PrintReport(params));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("نام بانک: ") + RLM + QStringLiteral("ملت")));
    EXPECT_TRUE(pageHasText(doc, 2, QStringLiteral("نام بانک: ") + RLM + QStringLiteral("صادرات")));
    // From index 4 on come money in, money out and the balance: 5,000 - 2,000 = 3,000.
    EXPECT_EQ(RowStartingWith(doc, 1, Figure("2")).mid(4), (PrintedRow{QString(), Figure("2,000"), Figure("3,000")}));
    EXPECT_EQ(RowStartingWith(doc, 1, GrandTotal), (PrintedRow{GrandTotal, Figure("5,000"), Figure("2,000"), Figure("3,000")}));
    // The second bank's only row is number 3, but its balance starts afresh at 700 and does not
    // build on the 3,000 of the first.
    EXPECT_EQ(RowStartingWith(doc, 2, Figure("3")).mid(4), (PrintedRow{Figure("700"), QString(), Figure("700")}));
    EXPECT_EQ(RowStartingWith(doc, 2, GrandTotal), (PrintedRow{GrandTotal, Figure("700"), QString(), Figure("700")}));
}

// A cheque received on one day and collected in the bank on another turns the bank over on the
// day it was collected, also for the balance brought forward.
TEST_P(TreasuryPrints, ACollectedChequeTurnsTheBankOverOnTheDayItWasCollected)
{
    const qint64 mellat = year.bank(QStringLiteral("ملت"), QStringLiteral("مرکزی"), QStringLiteral("123-45"));
    year.receivedCheque(QStringLiteral("55"), buyer, 800, QStringLiteral("1403/02/15"), ChequeStateCollected);
    // The cheque now has three dates: received on 1403/02/01, due on 02/15 and collected on 02/20.
    // The collection date is written straight into its row.
    exec(QStringLiteral("UPDATE Jobs_ReceivedCheques SET Receipt_Date = '1403/02/20' WHERE Serial_No = '55'"));
    year.receipt({buyer, QStringLiteral("1403/02/01"), 800, AmountTypeReceivedCheque, PaymentTypeBank, mellat, QStringLiteral("55")});
    // This deposit lies between the day the cheque was received and the day it was collected, so
    // the order of the two rows shows which date the report goes by.
    year.receipt({buyer, QStringLiteral("1403/02/10"), 100, QStringLiteral("واريز"), PaymentTypeBank, mellat});
    TReportParams params;
    params.Type = BankTurnover;
    ASSERT_TRUE(PrintReport(params));
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("1")).mid(1, 1), PrintedRow{marked(QStringLiteral("1403/02/10"))});
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("2")).mid(1, 1), PrintedRow{marked(QStringLiteral("1403/02/20"))});
    EXPECT_FALSE(pageHasText(printed(), 1, CarriedFrom));
    params.FromDate = QStringLiteral("1403/02/15");
    ASSERT_TRUE(PrintReport(params));
    // Only the deposit of 1403/02/10 comes before the first date. Going by the day of receipt, the
    // cheque would be brought forward too and give 900.
    EXPECT_TRUE(HasRows(printed(), 1, {{CarriedFrom, QString(), QString(), Figure("100")}}));
    // The cheque is the first row of the period and takes the balance from 100 to 900.
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("1")).mid(4), (PrintedRow{Figure("800"), QString(), Figure("900")}));
}

// GoogleTest runs the TEST_P bodies above only through an instantiation of their suite.
// TreasuryPrints is an alias of the TradeDocuments fixture, which gives these tests a suite name
// of their own.
INSTANTIATE_ON_BOTH_ENGINES(TreasuryPrints);

} // namespace
