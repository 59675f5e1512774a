// The people statements and the goods ledger on built years, both engines, compared as whole
// printed rows: a person a page with his identity on his first page and his sums carried over the
// next, a goods item a page, and a return's discount and tax going back with its price.
#include "TradeDocumentsFixture.h"
#include "common/AmountUnit.h"
#include "support/PrintedRows.h"
#include "support/Figures.h"

namespace {

using PeopleStatements = TradeDocuments;

// These labels are compared as exact strings, so their spelling must match the printed text
// character for character, down to the Arabic or Persian form of a letter. RowStartingWith finds a
// row by them as its first cell.
const QString GrandTotal = QStringLiteral("جمع کل");
const QString CarriedFrom = QStringLiteral("جمع نقل از صفحه قبل");
const QString CarriedTo = QStringLiteral("جمع نقل به صفحه بعد");
const QString Identity = QStringLiteral("مشخصات شخص (طرف حساب) : ");

// Text cells such as dates, descriptions and names are expected with a mark on both sides. The
// unit and mobile cells are expected with a leading mark only, so those are built by hand instead.
QString enclosed(const QString &text)
{
    return RLM + text + RLM;
}

// Settings are loaded anew on each call, so the expected text follows whatever precision is stored
// at that moment, including after storeSettings has changed the file.
QString quantity(double q)
{
    TReportSettings s;
    LoadReportSettings(s);
    return FormatDecimalAmount(QStringLiteral(","), q, s.PrecisionNums);
}

// Takes the size of the quantity without its sign. Marks inside the formatted number are stripped
// first, so that the parentheses sit within a single outer pair.
QString negativeQuantity(double q)
{
    return RLM + QStringLiteral("(") + quantity(q).remove(RLM) + QStringLiteral(")") + RLM;
}

// Leaving persons empty names nobody in particular: the expense statement and the goods ledgers
// below are asked for that way and still print their rows.
TReportParams statement(TReportType type, TPersonType kind, const QList<std::int64_t> &persons = {})
{
    TReportParams params;
    params.Type = type;
    params.PersonKind = kind;
    params.Persons = persons;
    return params;
}

// A document a line, signed: a return's price, discount and tax all count against the person.
TEST_P(PeopleStatements, APersonsStatementSignsItsReturnsWhole)
{
    // A line reads quantity, unit price, discount, tax: 2 x 5,000 - 500 + 900 gives the 10,400
    // expected below. The last argument, 4, makes the second document a return, and the seller's
    // sale must stay out of the buyer's statement.
    sale(1, QStringLiteral("1403/02/01"), buyer, {{2, 5000, 500, 900}}, QStringLiteral("فاکتور ۱۲"));
    sale(2, QStringLiteral("1403/02/05"), buyer, {{1, 3000, 0, 270}}, QString(), 4);
    sale(3, QStringLiteral("1403/02/06"), seller, {{1, 100}});
    ASSERT_TRUE(PrintReport(statement(PeopleLedger, ptBuyer, {buyer})));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("صورتحساب اشخاص(فروش)")));
    EXPECT_TRUE(pageHasText(doc, 1, Identity));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("شرح صورتحساب: ")));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("مهروامضا ")));
    EXPECT_TRUE(RowStartingWith(doc, 1, CarriedFrom).isEmpty());
    // The return is 3,000 + 270 = 3,270 against the person, so the totals are 10,000 - 3,000 =
    // 7,000, 900 - 270 = 630 and 10,400 - 3,270 = 7,130. The negative tax is written with a dash
    // here, not in parentheses, and a document without remarks keeps the dash after its kind.
    EXPECT_TRUE(HasRows(doc, 1,
                        {{QStringLiteral("رديف"), QStringLiteral("شماره سند"), QStringLiteral("تاريخ"), QStringLiteral("مدارک و مستندات"),
                          QStringLiteral("مبلغ کل"), QStringLiteral("تخفيفات"), QStringLiteral("ماليات و عوارض"), QStringLiteral("مبلغ نهايي")},
                         {Figure("1"), Figure("1"), enclosed(QStringLiteral("1403/02/01")),
                          enclosed(QStringLiteral("فروش کالا-فاکتور ۱۲")), Figure("10,000"), Figure("500"), Figure("900"),
                          Figure("10,400")},
                         {Figure("2"), Figure("2"), enclosed(QStringLiteral("1403/02/05")), enclosed(QStringLiteral("فروش کالا-")),
                          Figure("(3,000)"), Figure("0"), Figure("- 270"), Figure("(3,270)")},
                         {GrandTotal, Figure("7,000"), Figure("500"), Figure("630"), Figure("7,130")}}));

    // A text longer than two lines of its column prints its first two, the second on a line of its own.
    QString remarks;
    // Sixty numbered words overflow two lines of the column, and the numbers make each stretch of
    // the text distinct, so the search in remarks below is a real match.
    for (int i = 0; i < 60; ++i)
        remarks += QStringLiteral("تحویل ") + QString::number(i) + QLatin1Char(' ');
    sale(4, QStringLiteral("1403/02/07"), seller, {{1, 200}}, remarks);
    ASSERT_TRUE(PrintReport(statement(PeopleLedger, ptBuyer, {seller})));
    const QList<PrintedRow> rows = PrintedRowTexts(printed(), 1);
    // Sale 3 is the seller's row 1, so the long text belongs to row 2. value(0) gives an empty
    // string for a row without cells instead of failing.
    const auto at = std::find_if(rows.begin(), rows.end(), [](const PrintedRow &row) { return row.value(0) == Figure("2"); });
    ASSERT_NE(at, rows.end());
    // The next row is dereferenced just below, so the test has to stop here if row 2 is the last
    // one.
    ASSERT_NE(at + 1, rows.end());
    const PrintedRow second = *(at + 1);
    EXPECT_EQ(second.size(), 8);
    EXPECT_TRUE(remarks.contains(second.value(3).remove(RLM).trimmed()));
    // The continuation line keeps all eight cells but leaves the amounts blank, so no figure
    // appears twice.
    EXPECT_EQ(second.mid(4), (PrintedRow{QString(), QString(), QString(), QString()}));
    // The total directly after the second line shows that the rest of the text was cut and no
    // third line was printed.
    EXPECT_EQ((at + 2)->value(0), GrandTotal);

    // Expenses have no kind: their text starts with the dash; a row each, quantities 0.
    expense(1, QStringLiteral("1403/03/01"), seller, {4000});
    ASSERT_TRUE(PrintReport(statement(PeopleLedger, PtExpense)));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("صورتحساب اشخاص(هزينه)")));
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("1")),
              (PrintedRow{Figure("1"), Figure("1"), enclosed(QStringLiteral("1403/03/01")), enclosed(QStringLiteral("-")),
                          Figure("4,000"), Figure("0"), Figure("400"), Figure("4,400")}));
    ASSERT_TRUE(PrintReport(statement(PeopleDetailLedger, PtExpense)));
    // An expense has no unit, so that cell holds a lone mark. Quantity and unit price are zero,
    // yet the total is 4,000 and the tax of 400 brings the final amount to 4,400.
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("1")),
              (PrintedRow{Figure("1"), Figure("1"), enclosed(QStringLiteral("1403/03/01")), enclosed(QStringLiteral("اجاره")), RLM,
                          quantity(0), Figure("0"), Figure("4,000"), Figure("0"), Figure("400"), Figure("4,400")}));
}

// A detailed statement counts a return's quantity against the person, and sums quantities only
// while they are of one unit.
TEST_P(PeopleStatements, ADetailedStatementSumsReturnsBackAndNoQuantitiesOfTwoUnits)
{
    sale(1, QStringLiteral("1403/02/01"), buyer, {{2, 5000}});
    sale(2, QStringLiteral("1403/02/05"), buyer, {{1, 5000}}, QString(), 4);
    ASSERT_TRUE(PrintReport(statement(PeopleDetailLedger, ptBuyer, {buyer})));
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("2")).value(5), negativeQuantity(1));
    // Sold 2 and returned 1 leaves a quantity of 1, and 10,000 - 5,000 leaves 5,000.
    EXPECT_EQ(RowStartingWith(printed(), 1, GrandTotal),
              (PrintedRow{GrandTotal, quantity(1), Figure("5,000"), Figure("0"), Figure("0"), Figure("5,000")}));

    // The other goods code brings in a second unit. The money still adds up, 5,000 + 3 x 1,000 =
    // 8,000, but the quantity cell of the total turns empty while keeping its place in the row.
    sale(3, QStringLiteral("1403/02/06"), buyer, {{3, 1000, 0, 0, 0, 4010002}});
    ASSERT_TRUE(PrintReport(statement(PeopleDetailLedger, ptBuyer, {buyer})));
    EXPECT_EQ(RowStartingWith(printed(), 1, GrandTotal),
              (PrintedRow{GrandTotal, QString(), Figure("8,000"), Figure("0"), Figure("0"), Figure("8,000")}));
}

// A person over two pages: his identity on the first only, his sums and quantity carried; the
// next person on a page of his own with his identity and row 1.
TEST_P(PeopleStatements, ADetailedStatementOverTwoPagesCarriesItsSums)
{
    // The day is i % 28 + 1, padded to two digits, so it stays within 01 to 28 and is valid in any
    // month. Each purchase comes to 1.5 x 100 = 150.
    for (int i = 1; i <= 40; ++i)
        purchase(i, QStringLiteral("1403/02/%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), seller, {{1.5, 100}});
    purchase(41, QStringLiteral("1403/01/15"), buyer, {{2, 700, 0, 63}});
    // Must be stored before printing: with 30 lines a page the seller's 40 rows cannot fit on one
    // page.
    storeSettings([](TReportSettings &s) { s.LinesPerPage = 30; });
    ASSERT_TRUE(PrintReport(statement(PeopleDetailLedger, ptSeller, {buyer, seller})));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 3);
    // The buyer, of the lower code, comes first.
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("صورتحساب اشخاص با جزئيات(خريد)")));
    EXPECT_TRUE(HasRows(doc, 1,
                        {{Figure("1"), Figure("41"), enclosed(QStringLiteral("1403/01/15")), enclosed(QStringLiteral("برنج هاشمی")),
                          RLM + QStringLiteral("کیلوگرم"), quantity(2), Figure("700"), Figure("1,400"), Figure("0"),
                          Figure("63"), Figure("1,463")},
                         {GrandTotal, quantity(2), Figure("1,400"), Figure("0"), Figure("63"), Figure("1,463")}}));
    EXPECT_TRUE(pageHasText(doc, 2, Identity));
    EXPECT_TRUE(RowStartingWith(doc, 2, CarriedFrom).isEmpty());
    // The size is tested first, which keeps row[7] in range and leaves out the shorter carried and
    // total rows.
    const auto sellerRow = [](const PrintedRow &row) { return row.size() == 11 && row[7] == Figure("150"); };
    // The split between the two pages is counted, not assumed, so the test holds wherever the page
    // breaks. With 25 rows on the first page, for instance, 37.5 and 3,750 would be carried.
    int first = 0, second = 0;
    for (const PrintedRow &row : PrintedRowTexts(doc, 2))
        first += sellerRow(row);
    for (const PrintedRow &row : PrintedRowTexts(doc, 3))
        second += sellerRow(row);
    // No row may be lost or printed twice at the page break.
    EXPECT_EQ(first + second, 40);
    // The same cells must close one page and open the next, so they are built once and put after
    // either label.
    const PrintedRow carried{quantity(1.5 * first), SignedAmountText(150 * first), Figure("0"), Figure("0"),
                             SignedAmountText(150 * first)};
    EXPECT_EQ(RowStartingWith(doc, 2, CarriedTo), PrintedRow{CarriedTo} + carried);
    // The signature line belongs to the person's last page only.
    EXPECT_FALSE(pageHasText(doc, 2, QStringLiteral("مهروامضا ")));
    EXPECT_EQ(RowStartingWith(doc, 3, CarriedFrom), PrintedRow{CarriedFrom} + carried);
    EXPECT_FALSE(pageHasText(doc, 3, Identity));
    // The person's rows are numbered on across his pages.
    EXPECT_TRUE(sellerRow(RowStartingWith(doc, 2, Figure("1"))));
    EXPECT_TRUE(sellerRow(RowStartingWith(doc, 3, PlainNumber(first + 1))));
    // The total covers both pages: 40 x 1.5 = 60 and 40 x 150 = 6,000.
    EXPECT_EQ(RowStartingWith(doc, 3, GrandTotal),
              (PrintedRow{GrandTotal, quantity(60), Figure("6,000"), Figure("0"), Figure("0"), Figure("6,000")}));
    EXPECT_TRUE(pageHasText(doc, 3, QStringLiteral("مهروامضا ")));
}

// An item a page with its code, name and unit at the top; a return's quantity, prices, discount
// and tax all in parentheses, its final amount the whole return.
TEST_P(PeopleStatements, TheGoodsLedgerPrintsAnItemAPage)
{
    // One document holds two items, so it appears on both pages, as row 1 of each. The price of
    // 3,000,000,000 is beyond a signed 32-bit integer, so a narrowed amount would show.
    sale(1, QStringLiteral("1403/02/01"), buyer, {{3, 1000, 100, 90}, {1, 3000000000, 0, 0, 0, 4010002}});
    sale(2, QStringLiteral("1403/02/02"), buyer, {{2, 1500, 0, 270}}, QString(), 4);
    // This purchase of the same item must not enter the sales ledger; the purchase ledger at the
    // end reads it.
    purchase(1, QStringLiteral("1403/01/20"), seller, {{9, 800}});
    ASSERT_TRUE(PrintReport(statement(GoodsLedger, ptBuyer)));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("صورت حساب و گردش کالا(فروش)")));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("کد کالا: ") + RLM + QStringLiteral("4010001")));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("نام کالا: برنج هاشمی")));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("واحد: کیلوگرم")));
    const QString party = enclosed(QStringLiteral("مریم احمدی")), mobile = RLM + QStringLiteral("09121111111");
    // The return is 3,000 + 270 = 3,270, so the totals are 3 - 2 = 1, 3,000 - 3,000 = 0, 90 - 270
    // = -180 and 2,990 - 3,270 = -280. The discount of 100 stays, as the return had none.
    EXPECT_TRUE(HasRows(doc, 1,
                        {{QStringLiteral("رديف"), QStringLiteral("شماره سند"), QStringLiteral("تاريخ"), QStringLiteral("طرف حساب"),
                          QStringLiteral("موبايل"), QStringLiteral("مقدار"), QStringLiteral("قيمت واحد"), QStringLiteral("مبلغ کل"),
                          QStringLiteral("تخفيفات"), QStringLiteral("ماليات و عوارض"), QStringLiteral("مبلغ نهايي")},
                         {Figure("1"), Figure("1"), enclosed(QStringLiteral("1403/02/01")), party, mobile, quantity(3),
                          Figure("1,000"), Figure("3,000"), Figure("100"), Figure("90"), Figure("2,990")},
                         {Figure("2"), Figure("2"), enclosed(QStringLiteral("1403/02/02")), party, mobile, negativeQuantity(2),
                          Figure("(1,500)"), Figure("(3,000)"), Figure("0"), Figure("(270)"),
                          Figure("(3,270)")},
                         {GrandTotal, quantity(1), Figure("0"), Figure("100"), Figure("(180)"), Figure("(280)")}}));
    // A new item starts its sums afresh, so nothing is carried over from the page before.
    EXPECT_TRUE(RowStartingWith(doc, 2, CarriedFrom).isEmpty());
    EXPECT_TRUE(pageHasText(doc, 2, QStringLiteral("کد کالا: ") + RLM + QStringLiteral("4010002")));
    EXPECT_TRUE(HasRows(doc, 2,
                        {{Figure("1"), Figure("1"), enclosed(QStringLiteral("1403/02/01")), party, mobile, quantity(1),
                          Figure("3,000,000,000"), Figure("3,000,000,000"), Figure("0"), Figure("0"), Figure("3,000,000,000")},
                         {GrandTotal, quantity(1), Figure("3,000,000,000"), Figure("0"), Figure("0"), Figure("3,000,000,000")}}));

    // The purchases of the item, from the seller.
    ASSERT_TRUE(PrintReport(statement(GoodsLedger, ptSeller)));
    // Only one item was purchased, hence one page, and 9 x 800 gives the 7,200 in its total.
    ASSERT_EQ(printed().pageCount(), 1);
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("صورت حساب و گردش کالا(خريد)")));
    EXPECT_EQ(RowStartingWith(printed(), 1, GrandTotal),
              (PrintedRow{GrandTotal, quantity(9), Figure("7,200"), Figure("0"), Figure("0"), Figure("7,200")}));
}

// TEST_P bodies run only through an instantiation, so without this line none of the tests above
// would be executed.
INSTANTIATE_ON_BOTH_ENGINES(PeopleStatements);

} // namespace
