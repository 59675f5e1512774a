#include <QTemporaryDir>

#include "TradeDocumentsFixture.h"
#include "common/AmountUnit.h"
#include "data/MethodsCheques.h"
#include "data/MethodsReports.h"
#include "data/storage/TableNames.h"
#include "reports/printing/RpPeopleListUnit.h"
#include "support/PrintedRows.h"
#include "support/ScriptedReportWindows.h"
#include "support/ZipReader.h"
#include "support/Figures.h"

namespace {

using PeopleLists = TradeDocuments;

const QString GrandTotal = QStringLiteral("جمع کل");
const QString CarriedTo = QStringLiteral("جمع نقل به صفحه بعد");

QString marked(const QString &text)
{
    return RLM + text;
}

TReportParams listParams(TReportType type, const QString &from = QStringLiteral("1403/01/01"),
                         const QString &to = QStringLiteral("1403/12/29"))
{
    TReportParams params;
    params.Type = type;
    params.FromDate = from;
    params.ToDate = to;
    return params;
}

// The person-sums columns of a list row: code, name and mobile, then the amounts.
PrintedRow partyRow(qint64 code, const QString &name, const QString &mobile, std::initializer_list<qint64> amounts)
{
    PrintedRow row{PlainNumber(code), name + RLM, RLM + mobile + RLM};
    for (qint64 a : amounts)
        row << SignedAmountText(a);
    return row;
}

// The same, its last amount the person's balance with its side.
PrintedRow balancedRow(qint64 code, const QString &name, const QString &mobile, std::initializer_list<qint64> amounts)
{
    PrintedRow row = partyRow(code, name, mobile, amounts);
    row.last() = SidedAmountText(*(amounts.end() - 1));
    return row;
}

// The identity and contact data of every person, landscape with at most 20 lines a page: under
// the title and the captions that leaves room for 13 people, so twenty people take two pages,
// each person on one of them in the order of their names.
TEST_P(PeopleLists, TheListOfPeoplePrintsLandscapeOverTwoPagesOfTwentyLines)
{
    exec(QStringLiteral("UPDATE Jobs_People SET EconomicCode = '411', PostalCode = '1234', TelCode = '021' WHERE Person_Code = ?"),
         {buyer});
    for (int i = 1; i <= 18; ++i)
        year.person(QStringLiteral("نفر"), QStringLiteral("شماره %1").arg(i, 2, 10, QLatin1Char('0')));
    storeSettings([](TReportSettings &s) { s.LinesPerPage = 36; });
    ASSERT_TRUE(PrintPeopleList(ptAll));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_DOUBLE_EQ(doc.pageWidth, 29.7);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("ليست اشخاص")));
    EXPECT_TRUE(HasRows(doc, 1,
                        {{QStringLiteral("نام"), QStringLiteral("نام خانوادگي/شرکت"), QStringLiteral("کد/شناسه ملي"),
                          QStringLiteral("کد اقتصادي"), QStringLiteral("کد پستي"), QStringLiteral("پيش شماره"), QStringLiteral("تلفن"),
                          QStringLiteral("موبايل"), QStringLiteral("آدرس")},
                         {marked(QStringLiteral("شرکت")), marked(QStringLiteral("پخش البرز")), marked(QStringLiteral("0012345678")),
                          marked(QString()), marked(QString()), marked(QString()), marked(QStringLiteral("021-1")),
                          marked(QStringLiteral("09121111111")), marked(QStringLiteral("کرج"))},
                         {marked(QStringLiteral("مریم")), marked(QStringLiteral("احمدی")), marked(QStringLiteral("0012345678")),
                          marked(QStringLiteral("411")), marked(QStringLiteral("1234")), marked(QStringLiteral("021")),
                          marked(QStringLiteral("021-1")), marked(QStringLiteral("09121111111")), marked(QStringLiteral("کرج"))}}));
    // Twenty people in name order over the two pages, none twice, under the captions of each page.
    QStringList names;
    int onFirst = 0;
    for (int page = 1; page <= 2; ++page)
        for (const PrintedRow &row : PrintedRowTexts(doc, page))
            if (row.size() == 9 && row[0].startsWith(RLM)) {
                names << row[0].mid(1) + QLatin1Char(' ') + row[1].mid(1);
                onFirst += page == 1;
            }
    ASSERT_EQ(names.size(), 20);
    EXPECT_EQ(onFirst, 13);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(PrintedRowTexts(doc, 2).first().first(), QStringLiteral("نام"));
    EXPECT_FALSE(pageHasText(doc, 1, CarriedTo));
    // The stored settings stay as they were: portrait with 36 lines.
    TReportSettings stored;
    LoadReportSettings(stored);
    EXPECT_EQ(stored.PageOrient, poPortrait);
    EXPECT_EQ(stored.LinesPerPage, 36);
}

// The people picker prints the people of its own kind under that kind's title; a kind the
// list has no title for prints without one.
TEST_P(PeopleLists, ThePickersListHoldsItsKindUnderItsTitle)
{
    sale(1, QStringLiteral("1403/02/01"), buyer, {{1, 1000}});
    ASSERT_TRUE(PrintPeopleList(ptBuyer));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("ليست اشخاص(خريداران)")));
    EXPECT_FALSE(RowStartingWith(printed(), 1, marked(QStringLiteral("مریم"))).isEmpty());
    EXPECT_TRUE(RowStartingWith(printed(), 1, marked(QStringLiteral("شرکت"))).isEmpty());

    expense(1, QStringLiteral("1403/02/02"), seller, {100});
    ASSERT_TRUE(PrintPeopleList(PtExpense));
    EXPECT_EQ(printed().title, QStringLiteral("لیست اشخاص"));
    EXPECT_FALSE(pageHasText(printed(), 1, QStringLiteral("ليست اشخاص")));
    EXPECT_FALSE(RowStartingWith(printed(), 1, marked(QStringLiteral("شرکت"))).isEmpty());
}

// A buyer with sales of 5,000, returns of 500, and 1,000 into the cash box and 4,000 into a bank
// owes nothing: the business owes him 500, shown in parentheses, and the footer totals the list.
TEST_P(PeopleLists, TheBuyersListShowsWhatIsOwedEitherWay)
{
    sale(1, QStringLiteral("1403/02/01"), buyer, {{1, 5000}});
    sale(2, QStringLiteral("1403/02/05"), buyer, {{1, 500}}, QString(), 4);
    receipt(buyer, QStringLiteral("1403/02/06"), 1000, PaymentTypeCashBox);
    receipt(buyer, QStringLiteral("1403/02/07"), 4000, PaymentTypeBank);
    receipt(buyer, QStringLiteral("1403/02/08"), 900); // a cheque not yet collected: neither place
    sale(3, QStringLiteral("1403/03/01"), seller, {{2, 1500}});
    sale(4, QStringLiteral("1404/01/01"), seller, {{1, 999}}); // after the dates
    ASSERT_TRUE(PrintReport(listParams(BuyersList)));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(HasRows(doc, 1,
                        {{QStringLiteral("کد"), QStringLiteral("نام خانوادگي و نام"), QStringLiteral("شماره تماس"),
                          QStringLiteral("مبلغ فروش"), QStringLiteral("برگشت از فروش"), QStringLiteral("واريزي صندوق"),
                          QStringLiteral("واريزي بانک"), QStringLiteral("مبلغ مانده")},
                         // The balance is the person's own, as his statement shows it: the cheque he
                         // gave counts though it is in neither place yet.
                         balancedRow(seller, QStringLiteral("شرکت پخش البرز"), QStringLiteral("09121111111"), {3000, 0, 0, 0, 3000}),
                         balancedRow(buyer, QStringLiteral("مریم احمدی"), QStringLiteral("09121111111"), {5000, 500, 1000, 4000, -1400}),
                         {GrandTotal, Figure("8,000"), Figure("500"), Figure("1,000"),
                          Figure("4,000"), SidedAmountText(1600)}}));
    EXPECT_EQ(RowStartingWith(doc, 1, PlainNumber(buyer)).last().remove(RLM), QStringLiteral("1,400 ") + CreditSideText);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("از تاريخ: ") + RLM + QStringLiteral("1403/01/01")));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("گزارش ليست خريداران")));
}

// Each return under its own caption: goods the person returned to us under "برگشت از فروش",
// goods we returned to the person under "برگشت از خريد"; a person without trade is left out.
TEST_P(PeopleLists, TheSellersAndBuyersListKeepsEachReturnUnderItsOwnName)
{
    sale(1, QStringLiteral("1403/01/05"), buyer, {{1, 1000}});
    sale(2, QStringLiteral("1403/02/01"), buyer, {{1, 300}}, QString(), 4);
    purchase(1, QStringLiteral("1403/02/01"), buyer, {{1, 200}});
    purchase(2, QStringLiteral("1403/02/02"), buyer, {{1, 50}}, 4);
    expense(1, QStringLiteral("1403/02/03"), buyer, {70});
    year.person(QStringLiteral("بدون"), QStringLiteral("معامله"));
    ASSERT_TRUE(PrintReport(listParams(SellerBuyerList)));
    const QList<PrintedRow> rows = PrintedRowTexts(printed(), 1);
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{QStringLiteral("کد"), QStringLiteral("نام خانوادگي و نام"), QStringLiteral("شماره تماس"),
                          QStringLiteral("مبلغ فروش"), QStringLiteral("برگشت از فروش"), QStringLiteral("مبلغ خريد"),
                          QStringLiteral("برگشت از خريد"), QStringLiteral("طرف حساب هزينه")},
                         partyRow(buyer, QStringLiteral("مریم احمدی"), QStringLiteral("09121111111"), {1000, 300, 200, 50, 77})}));
    EXPECT_EQ(rows.size(), 2) << DescribeRows(rows).toStdString(); // the captions and one person; no footer
}

// Sellers and expense parties: their sums of one side, and the balance of everything the
// business did with them, with its side, in both lists.
TEST_P(PeopleLists, SellersAndExpensePartiesShowWhatTheBusinessOwes)
{
    purchase(1, QStringLiteral("1403/02/01"), seller, {{1, 10000}});
    purchase(2, QStringLiteral("1403/02/02"), seller, {{1, 1000}}, 4);
    payment(seller, QStringLiteral("1403/02/03"), 6000, PaymentTypeCashBox);
    expense(1, QStringLiteral("1403/02/04"), seller, {2000}); // 2,200 with its tax
    payment(seller, QStringLiteral("1403/02/05"), 700, PaymentTypeBank, 1);
    ASSERT_TRUE(PrintReport(listParams(SellersList)));
    EXPECT_EQ(RowStartingWith(printed(), 1, PlainNumber(seller)),
              balancedRow(seller, QStringLiteral("شرکت پخش البرز"), QStringLiteral("09121111111"), {10000, 1000, 6000, 0, -4500}));
    ASSERT_TRUE(PrintReport(listParams(SellerExpenseList)));
    EXPECT_EQ(RowStartingWith(printed(), 1, PlainNumber(seller)),
              balancedRow(seller, QStringLiteral("شرکت پخش البرز"), QStringLiteral("09121111111"), {2200, 0, 0, 700, -4500}));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("گزارش ليست طرف حساب هزينه")));

    // Without both dates the lists do not print.
    EXPECT_FALSE(PrintReport(listParams(SellersList, QString())));
}

// A list of more than a page carries its totals at the foot of each page; the grand total
// closes the last.
TEST_P(PeopleLists, ALongBuyersListTotalsEveryPage)
{
    for (int i = 1; i <= 40; ++i) {
        const qint64 person = year.person(QStringLiteral("خریدار"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        sale(i, QStringLiteral("1403/03/01"), person, {{1, 100}});
    }
    ASSERT_TRUE(PrintReport(listParams(BuyersList)));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 2);
    int onFirst = 0;
    for (const PrintedRow &row : PrintedRowTexts(doc, 1))
        onFirst += row.size() == 8 && row[3] == Figure("100");
    EXPECT_EQ(RowStartingWith(doc, 1, CarriedTo),
              (PrintedRow{CarriedTo, SignedAmountText(100 * onFirst), Figure("0"), Figure("0"),
                          Figure("0"), SidedAmountText(100 * onFirst)}));
    EXPECT_EQ(RowStartingWith(doc, 2, GrandTotal).value(1), Figure("4,000"));
}

// The list goes to the preview, to PDF and to Excel through the set-up window; the workbook
// holds the printed table.
TEST_P(PeopleLists, TheListGoesToThePreviewPdfAndExcel)
{
    ScriptedReportWindows windows;
    ASSERT_TRUE(PrintPeopleList(ptAll));
    ASSERT_NE(windows.Previewed, nullptr);
    EXPECT_EQ(windows.Previewed->table.Labels.value(8), QStringLiteral("آدرس"));
    EXPECT_EQ(windows.Previewed->table.Rows.value(0).value(0), QStringLiteral("شرکت"));

    QTemporaryDir dir;
    windows.Setup.Destination = ReportDestination::File;
    windows.Setup.FileName = dir.filePath(QStringLiteral("people.pdf"));
    ASSERT_TRUE(PrintPeopleList(ptAll));
    QFile pdf(windows.Setup.FileName);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");

    windows.Setup.Format = ReportFileFormat::Xlsx;
    windows.Setup.FileName = dir.filePath(QStringLiteral("people.xlsx"));
    ASSERT_TRUE(PrintPeopleList(ptAll));
    const QString strings = QString::fromUtf8(ReadZipMembers(windows.Setup.FileName).value(QStringLiteral("xl/sharedStrings.xml")));
    for (const QString &text : {QStringLiteral("نام خانوادگي/شرکت"), QStringLiteral("پخش البرز"), QStringLiteral("احمدی")})
        EXPECT_TRUE(strings.contains(QStringLiteral("<t>") + text + QStringLiteral("</t>"))) << text.toStdString();
    EXPECT_EQ(windows.SetupsShown, 3);
}

// The statement of the person-sums lists on both engines: one row per person who traded within
// the dates, in name order with the code breaking ties.
TEST_P(PeopleLists, TheSumsOfEachPersonWithinTheDates)
{
    const qint64 twin = year.person(QStringLiteral("مریم"), QStringLiteral("احمدی"));
    sale(1, QStringLiteral("1403/01/01"), twin, {{1, 100}});
    sale(2, QStringLiteral("1403/06/01"), buyer, {{1, 200}});
    sale(3, QStringLiteral("1403/06/02"), buyer, {{1, 300}});
    sale(4, QStringLiteral("1402/12/29"), seller, {{1, 999}});
    receipt(seller, QStringLiteral("1403/07/01"), 50, PaymentTypeCashBox);
    ReportQuery q;
    ASSERT_TRUE(q.open(TMethods::PartySumsRows(listParams(BuyersList))));
    QStringList got;
    for (q.first(); !q.eof(); q.next())
        got << QStringLiteral("%1 %2 %3 %4").arg(q.field(PersonSums::PersonCode).asInt64())
                   .arg(q.field(PersonSums::SumTotalAmount).asInt64())
                   .arg(q.field(PersonSums::SumCashAmount).asInt64())
                   .arg(q.field(Db::Jobs_People::FullName).asString());
    EXPECT_EQ(got, (QStringList{QStringLiteral("%1 0 50 شرکت پخش البرز").arg(seller),
                                QStringLiteral("%1 500 0 مریم احمدی").arg(buyer),
                                QStringLiteral("%1 100 0 مریم احمدی").arg(twin)}));
}

// The people of a season's deals for the tax office (summer 1403): the buyers of its sales, the
// sellers of its purchases, and as refusals the buyers above the threshold who lack a national
// identity or an economic code. Each person once, by last and first name; a missing person type
// reads 0.
TEST_P(PeopleLists, TheSeasonsPeopleAreThoseOfItsDeals)
{
    const qint64 small = person(QStringLiteral("علی"), QStringLiteral("رضایی"));
    const qint64 spring = person(QStringLiteral("سارا"), QStringLiteral("کریمی"));
    exec(QStringLiteral("UPDATE Jobs_People SET PersonType = '1'"));
    exec(QStringLiteral("UPDATE Jobs_People SET EconomicCode = '411', PersonType = NULL WHERE Person_Code = ?"), {seller});
    sale(1, QStringLiteral("1403/04/01"), buyer, {{1, 5000}});
    sale(2, QStringLiteral("1403/06/31"), buyer, {{1, 7000}});
    sale(3, QStringLiteral("1403/05/10"), seller, {{1, 9000}});
    sale(4, QStringLiteral("1403/05/11"), small, {{1, 500}});
    sale(5, QStringLiteral("1403/03/31"), spring, {{1, 9000}});
    sale(6, QStringLiteral("1403/07/01"), spring, {{1, 9000}});
    purchase(1, QStringLiteral("1403/04/02"), seller, {{1, 100}});
    purchase(2, QStringLiteral("1402/05/02"), spring, {{1, 100}});
    // The headers' payable amounts, as the sale window stores them.
    exec(QStringLiteral("UPDATE Jobs_Sale SET PayableAmount = CASE Sale_Code WHEN 1 THEN 5000 WHEN 2 THEN 7000 "
                        "WHEN 4 THEN 500 ELSE 9000 END"));
    const auto seasonParams = [](TPersonType kind) {
        TReportParams params;
        params.Type = DisplayPeopleList;
        params.PersonKind = kind;
        params.SeasonYear = 1403;
        params.Season = 2;
        params.ThresholdAmount = 1000;
        return params;
    };
    // Each person's code and type, in the list's order.
    const auto people = [&](TPersonType kind) {
        ReportQuery q;
        EXPECT_TRUE(q.open(TMethods::PeopleListRows(seasonParams(kind))));
        QStringList got;
        for (q.first(); !q.eof(); q.next())
            got << QStringLiteral("%1 %2").arg(q.field(Db::Jobs_People::Person_Code).asInt64()).arg(q.field(Db::Jobs_People::PersonType).asString());
        return got;
    };
    const auto row = [](qint64 code, const QString &type) { return QStringLiteral("%1 %2").arg(code).arg(type); };
    const QString type = QStringLiteral("1");
    // احمدی, رضایی, پخش البرز (a missing type reads 0)
    EXPECT_EQ(people(ptBuyer), (QStringList{row(buyer, type), row(small, type), row(seller, QStringLiteral("0"))}));
    EXPECT_EQ(people(ptSeller), QStringList{row(seller, QStringLiteral("0"))});
    EXPECT_EQ(people(ptRefusal), QStringList{row(buyer, type)}) << "the seller has both numbers, the small buyer is under the threshold";

    // Printed as the list of people under the kind's title.
    ASSERT_TRUE(PrintReport(seasonParams(ptRefusal)));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("ليست اشخاص(امتناع)")));
    EXPECT_FALSE(RowStartingWith(printed(), 1, marked(QStringLiteral("مریم"))).isEmpty());
    EXPECT_TRUE(RowStartingWith(printed(), 1, marked(QStringLiteral("شرکت"))).isEmpty());
}

INSTANTIATE_ON_BOTH_ENGINES(PeopleLists);

} // namespace
