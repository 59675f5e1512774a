// The stock reports on a year: the balances priced by each costing method, by quantity and below
// their reorder limit, the profit per goods item at average prices and first in first out, the
// dead stock, the goods statistics and the goods list with its bar codes, compared as printed rows.
#include <QDir>

#include <functional>

#include "TradeDocumentsFixture.h"
#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "data/storage/DocumentTags.h"
#include "data/MethodsGoodsBalance.h"
#include "data/storage/StockMovements.h"
#include "reports/StockInventory.h"
#include "reports/printing/RpStockReportsUnit.h"
#include "support/ScriptedDialogs.h"
#include "support/PrintedRows.h"
#include "support/Figures.h"

namespace {

using StockReports = TradeDocuments;

const qint64 Rice = 4010001, Oil = 4010002, Tea = 4010003;
const QString RiceName = QStringLiteral("برنج هاشمی"), OilName = QStringLiteral("روغن Ladan 810g");
const QString Kilo = QStringLiteral("کیلوگرم");
const QString FifoText = QStringLiteral("FIFO"), AverageText = QStringLiteral("ميانگين موزون");

QString enclosed(const QString &text)
{
    return RLM + text + RLM;
}

QString goodsName(const QString &name)
{
    return enclosed(QStringLiteral("مواد غذایی/ ") + name);
}

QString qty(double quantity)
{
    TReportSettings settings;
    LoadReportSettings(settings);
    return FormatDecimalAmount(QStringLiteral(","), quantity, settings.PrecisionNums);
}

TReportParams stockParams(TReportType type, bool fifo, const QString &from = QString(), const QString &to = QString())
{
    TReportParams params;
    params.Type = type;
    params.FromDate = from;
    params.ToDate = to;
    params.Flags.set(TReportFlag::Fifo, fifo);
    return params;
}

bool print(const TReportParams &params)
{
    return PrintReport(params);
}

// The worked examples of both methods through the priced balance: what is left, its rate and its
// value; a purchase and a sale on one date take the purchase first.
TEST_P(StockReports, ThePricedBalanceValuesWhatIsLeftByEachMethod)
{
    struct Case {
        const char *name;
        bool fifo;
        QList<std::tuple<bool, double, qint64>> moves; // purchase?, quantity, unit price
        double left;
        qint64 rate, value;
    };
    const Case cases[] = {
        {"FIFO: 10 at 100 and 10 at 120, 15 out", true, {{true, 10, 100}, {true, 10, 120}, {false, 15, 150}}, 5, 120, 600},
        {"moving average of the same", false, {{true, 10, 100}, {true, 10, 120}, {false, 15, 150}}, 5, 110, 550},
        // 1,250 for 11: the rate is 113.63..., printed to a whole unit
        {"moving average: buy 10 for 1,000, sell 4, buy 5 for 650", false, {{true, 10, 100}, {false, 4, 150}, {true, 5, 130}}, 11, 114, 1250},
        {"FIFO of layers 5, 3 at 100 and 2 at 120, 0 out", true, {{true, 5, 100}, {true, 3, 100}, {true, 2, 120}}, 10, 104, 1040},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM Jobs_Sale_Detail"));
        exec(QStringLiteral("DELETE FROM Jobs_Sale"));
        exec(QStringLiteral("DELETE FROM Jobs_Purchase_Detail"));
        exec(QStringLiteral("DELETE FROM Jobs_Purchase"));
        int bought = 0, sold = 0;
        for (const auto &[entry, quantity, price] : c.moves) {
            const QString date = QStringLiteral("1403/02/0%1").arg(bought + sold + 1);
            if (entry)
                purchase(++bought, date, seller, {{quantity, price}});
            else
                sale(++sold, date, buyer, {{quantity, price}});
        }
        ASSERT_TRUE(print(stockParams(GoodsPriceQtyBasedBalance, c.fifo)));
        const ReportDocument &doc = printed();
        EXPECT_TRUE(HasRows(doc, 1,
                            {{Figure("1"), PlainNumber(Rice), goodsName(RiceName),
                              enclosed(c.fifo ? FifoText : AverageText), enclosed(Kilo), qty(c.left), AmountText(c.rate),
                              AmountText(c.value)}}));
        EXPECT_EQ(RowStartingWith(doc, 1, QStringLiteral("جمع")).value(1), AmountText(c.value));
    }
}

// More sold than bought: the row keeps its minus, the total prints between parentheses and its
// words spell the amount without a sign.
TEST_P(StockReports, ANegativeTotalPrintsInParenthesesAndItsWordsWithoutTheSign)
{
    purchase(1, QStringLiteral("1403/02/01"), seller, {{10, 100}});
    sale(1, QStringLiteral("1403/02/02"), buyer, {{12, 150}});
    ASSERT_TRUE(print(stockParams(GoodsPriceQtyBasedBalance, false)));
    const ReportDocument &doc = printed();
    EXPECT_EQ(RowStartingWith(doc, 1, Figure("1")).value(7), Figure("- 200"));
    const QList<PrintedRow> rows = PrintedRowTexts(doc, 1);
    const qsizetype total = rows.indexOf(PrintedRow{QStringLiteral("جمع"), Figure("(200)")});
    ASSERT_GE(total, 0);
    const QString words = rows.value(total + 1).value(0);
    EXPECT_TRUE(words.startsWith(QStringLiteral("دويست"))) << words.toStdString();
    EXPECT_FALSE(words.contains(QLatin1Char('-'))) << words.toStdString();
}

TEST_P(StockReports, APurchaseAndASaleOfOneDateTakeThePurchaseFirst)
{
    sale(1, QStringLiteral("1403/02/01"), buyer, {{4, 150}});
    purchase(1, QStringLiteral("1403/02/01"), seller, {{10, 100}});
    ASSERT_TRUE(print(stockParams(GoodsPriceQtyBasedBalance, true)));
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("1")).mid(5),
              (PrintedRow{qty(6), Figure("100"), Figure("600")}));
}

// Without the zero-stock switch a goods item with nothing left is neither printed nor numbered;
// with it, it prints its zero balance and no rate.
TEST_P(StockReports, AZeroBalanceIsLeftOutOrPrintedWithoutARate)
{
    purchase(1, QStringLiteral("1403/02/01"), seller, {{2, 300, 0, 0, 0, Rice}, {3, 50, 0, 0, 0, Oil}});
    sale(1, QStringLiteral("1403/02/05"), buyer, {{2, 400, 0, 0, 0, Rice}});
    for (TReportType type : {GoodsPriceQtyBasedBalance, GoodsQtyBasedBalance}) {
        SCOPED_TRACE(int(type));
        TReportParams params = stockParams(type, true);
        ASSERT_TRUE(print(params));
        EXPECT_EQ(RowStartingWith(printed(), 1, Figure("1")).value(1), PlainNumber(Oil));
        EXPECT_TRUE(RowStartingWith(printed(), 1, Figure("2")).isEmpty());
        params.Flags.set(TReportFlag::ZeroStock);
        ASSERT_TRUE(print(params));
        const PrintedRow rice = RowStartingWith(printed(), 1, Figure("1"));
        EXPECT_EQ(rice.value(1), PlainNumber(Rice));
        if (type == GoodsPriceQtyBasedBalance)
            EXPECT_EQ(rice.mid(5), (PrintedRow{qty(0), QString(), Figure("0")}));
        else
            EXPECT_EQ(rice.mid(5), (PrintedRow{qty(2), qty(2), qty(0)}));
        EXPECT_EQ(RowStartingWith(printed(), 1, Figure("2")).value(1), PlainNumber(Oil));
    }
}

// The reorder list starts from the goods: an item never moved, or moved on one side only, is
// listed when it is short or has nothing.
TEST_P(StockReports, TheReorderListStartsFromTheGoods)
{
    year.goods(Tea, QStringLiteral("چای"), QStringLiteral("بسته"));
    exec(QStringLiteral("UPDATE Subsidiary_Accounts SET ReorderLimit = 10 WHERE Sub_Code = ?"), {Rice});
    exec(QStringLiteral("UPDATE Subsidiary_Accounts SET ReorderLimit = 1 WHERE Sub_Code = ?"), {Oil});
    purchase(1, QStringLiteral("1403/02/01"), seller, {{6, 100, 0, 0, 0, Rice}, {4, 100, 0, 0, 0, Oil}});
    sale(1, QStringLiteral("1403/02/02"), buyer, {{2, 100, 0, 0, 0, Tea}});
    ASSERT_TRUE(PrintReorderList(QString()));
    const ReportDocument &doc = printed();
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("تجديد سفارش کالا")));
    EXPECT_TRUE(HasRows(doc, 1,
                        {{Figure("1"), PlainNumber(Rice), goodsName(RiceName), enclosed(AverageText),
                          enclosed(Kilo), qty(6), qty(10), qty(4)},
                         {Figure("2"), PlainNumber(Tea), goodsName(QStringLiteral("چای")), enclosed(AverageText),
                          enclosed(QStringLiteral("بسته")), qty(-2), qty(0), qty(2)}}));
    // oil has 4, above its limit of 1
    EXPECT_TRUE(RowStartingWith(doc, 1, Figure("3")).isEmpty());
    exec(QStringLiteral("DELETE FROM Jobs_Sale_Detail"));
    exec(QStringLiteral("DELETE FROM Jobs_Purchase_Detail"));
    ASSERT_TRUE(PrintReorderList(QString()));
    // nothing moved at all: every goods item has nothing, and is listed
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("3")).value(1), PlainNumber(Tea));
}

// First-in-first-out profit over a date range: the sales inside it, costed on the layers that
// everything before it left; the profit at average prices beside it.
TEST_P(StockReports, ProfitCountsTheSalesOfTheRangeOnTheLayersBeforeIt)
{
    purchase(1, QStringLiteral("1403/01/10"), seller, {{10, 100}});
    purchase(2, QStringLiteral("1403/01/20"), seller, {{10, 120}});
    sale(1, QStringLiteral("1403/01/25"), buyer, {{3, 150}});
    sale(2, QStringLiteral("1403/02/05"), buyer, {{15, 150}});
    ASSERT_TRUE(print(stockParams(GoodsFIFOProfitSummary, true, QStringLiteral("1403/02/01"), QStringLiteral("1403/02/31"))));
    // 7 at 100 and 8 at 120 cost 1,660 and sold for 2,250
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{Figure("1"), PlainNumber(Rice), goodsName(RiceName), enclosed(Kilo), qty(20), qty(15),
                          Figure("1,660"), Figure("2,250"), Figure("590")}}));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("سود(زيان) کالاها به روش ترتيبي")));
    EXPECT_EQ(RowStartingWith(printed(), 1, QStringLiteral("جمع")).value(1), Figure("590"));

    // At average prices: bought 20 at 110, sold 15 at 150 in the range.
    ASSERT_TRUE(print(stockParams(GoodsProfit, false, QStringLiteral("1403/02/01"), QStringLiteral("1403/02/31"))));
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{Figure("1"), PlainNumber(Rice), goodsName(RiceName), enclosed(Kilo), qty(20), qty(15),
                          Figure("110"), Figure("150"), Figure("600")}}));
}

TEST_P(StockReports, AGoodsItemSoldBelowItsPurchasePricePrintsItsLossAndTheTotalIsSigned)
{
    purchase(1, QStringLiteral("1403/01/10"), seller, {{10, 100, 0, 0, 0, Rice}, {10, 100, 0, 0, 0, Oil}});
    sale(1, QStringLiteral("1403/02/05"), buyer, {{4, 80, 0, 0, 0, Rice}, {1, 130, 0, 0, 0, Oil}});
    ASSERT_TRUE(print(stockParams(GoodsProfit, false)));
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("1")).value(8), Figure("(80)"));
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("2")).value(8), Figure("30"));
    EXPECT_EQ(RowStartingWith(printed(), 1, QStringLiteral("جمع")).value(1), Figure("(50)"));
}

// Dead stock: the goods sold at most the given part of what was bought, worth what is left of
// them; the title holds the threshold in its shortest form.
TEST_P(StockReports, DeadStockIsWorthWhatIsLeft)
{
    year.goods(Tea, QStringLiteral("چای"), QStringLiteral("بسته"));
    purchase(1, QStringLiteral("1403/01/10"), seller,
             {{8, 100, 0, 0, 0, Rice}, {10, 50, 0, 0, 0, Oil}, {4, 30, 0, 0, 0, Tea}});
    sale(1, QStringLiteral("1403/01/20"), buyer, {{1, 200, 0, 0, 0, Rice}, {5, 90, 0, 0, 0, Oil}});
    struct Case {
        double percent;
        QString title;
        QList<qint64> listed;
    };
    const Case cases[] = {
        {12.5, QStringLiteral(" کالاهاي راکد(با فروش کمتر از 12.5 درصد)"), {Rice, Tea}},
        {0, QStringLiteral("کالاهاي راکد(فروش نرفته)"), {Tea}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        TReportParams params = stockParams(GoodsDeadStock, false);
        params.DeadStockPercent = c.percent;
        ASSERT_TRUE(print(params));
        EXPECT_TRUE(pageHasText(printed(), 1, c.title));
        for (int i = 0; i < c.listed.size(); ++i)
            EXPECT_EQ(RowStartingWith(printed(), 1, PlainNumber(i + 1)).value(1), PlainNumber(c.listed[i]));
        EXPECT_TRUE(RowStartingWith(printed(), 1, PlainNumber(c.listed.size() + 1)).isEmpty());
    }
    // rice: 7 left of 8 at 100
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("1")).mid(4),
              (PrintedRow{qty(4), qty(0), Figure("30"), Figure("0"), Figure("120")}));
    TReportParams params = stockParams(GoodsDeadStock, false);
    params.DeadStockPercent = 12.5;
    ASSERT_TRUE(print(params));
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("1")).mid(4),
              (PrintedRow{qty(8), qty(1), Figure("100"), Figure("0"), Figure("700")}));
}

// The quantities and average prices of one goods item chosen by its code, under the other terms:
// returns count against their side, a transfer leaves one warehouse and enters the other, and a
// document number range, the warehouses and the dates choose the movements.
TEST_P(StockReports, OneItemsQuantitiesFollowItsReturnsTransfersAndTheTerms)
{
    exec(QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Name) VALUES (?)"), {QStringLiteral("مرکزی")});
    exec(QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Name) VALUES (?)"), {QStringLiteral("شعبه")});
    const qint64 second = year.scalar(QStringLiteral("SELECT MAX(Warehouse_Code) FROM Jobs_Warehouse")).toLongLong();
    const qint64 first = year.scalar(QStringLiteral("SELECT MIN(Warehouse_Code) FROM Jobs_Warehouse")).toLongLong();
    purchase(1, QStringLiteral("1403/01/10"), seller, {{10, 100, 0, 0, 0, Rice}, {5, 50, 0, 0, 0, Oil}});
    purchase(2, QStringLiteral("1403/01/20"), seller, {{2, 100, 0, 0, 0, Rice}}, ReturnTag);
    sale(1, QStringLiteral("1403/02/01"), buyer, {{3, 150, 30, 0, 0, Rice}, {1, 80, 0, 0, 0, Oil}});
    sale(2, QStringLiteral("1403/02/03"), buyer, {{1, 150, 0, 0, 0, Rice}}, QString(), ReturnTag);
    sale(3, QStringLiteral("1403/02/05"), seller, {{4, 100, 0, 0, 0, Rice}}, QString(), Stock::TransferTag);
    purchase(3, QStringLiteral("1403/02/05"), seller, {{4, 100, 0, 0, 0, Rice}}, Stock::TransferTag);
    exec(QStringLiteral("UPDATE Jobs_Purchase SET Warehouse_Code = ?"), {first});
    exec(QStringLiteral("UPDATE Jobs_Purchase SET Warehouse_Code = ? WHERE Purchase_Code = 3"), {second});
    exec(QStringLiteral("UPDATE Jobs_Sale SET Warehouse_Code = ?"), {first});

    struct Case {
        const char *name;
        std::function<void(TReportParams &)> terms;
        double in, out, left;
    };
    const Case cases[] = {
        {"every movement", [](TReportParams &) {}, 12, 6, 6},
        {"the first warehouse", [&](TReportParams &p) { p.FromWarehouse = p.ToWarehouse = first; }, 8, 6, 2},
        {"the second month", [](TReportParams &p) { p.FromDate = QStringLiteral("1403/02/01"); p.ToDate = QStringLiteral("1403/02/31"); }, 4, 6, -2},
        {"documents 2 to 3", [](TReportParams &p) { p.FromDocCode = 2; p.ToDocCode = 3; }, 2, 3, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TReportParams params = stockParams(GoodsQtyBasedBalance, false);
        c.terms(params);
        params.Filter << TFilterTerm::equals(TFilterRole::GoodsCode, Rice);
        ASSERT_TRUE(print(params));
        const PrintedRow rice = RowStartingWith(printed(), 1, PlainNumber(1));
        EXPECT_EQ(rice.value(1), PlainNumber(Rice));
        EXPECT_EQ(rice.mid(5), (PrintedRow{qty(c.in), qty(c.out), qty(c.left)}));
        EXPECT_TRUE(RowStartingWith(printed(), 1, PlainNumber(2)).isEmpty());
    }
    ASSERT_TRUE(print(stockParams(GoodsQtyBasedBalance, false)));
    EXPECT_EQ(RowStartingWith(printed(), 1, PlainNumber(2)).mid(5), (PrintedRow{qty(5), qty(1), qty(4)}));

    // Bought 12 for 1,200; sold 6 for 700 at its prices, 670 after the discount.
    for (const bool discounts : {false, true}) {
        SCOPED_TRACE(discounts);
        TReportParams params = stockParams(GoodsProfit, false);
        params.Flags.set(TReportFlag::ApplyDiscounts, discounts);
        params.Filter << TFilterTerm::equals(TFilterRole::GoodsCode, Rice);
        ASSERT_TRUE(print(params));
        EXPECT_EQ(RowStartingWith(printed(), 1, PlainNumber(1)).mid(4, 4),
                  (PrintedRow{qty(12), qty(6), AmountText(100), AmountText(discounts ? 112 : 117)}));
        EXPECT_TRUE(RowStartingWith(printed(), 1, PlainNumber(2)).isEmpty());
    }
}

// The statistics the statistics window made, by name; a goods item that never moved is listed
// with empty figures.
TEST_P(StockReports, TheStatisticsPrintListsGoodsThatNeverMoved)
{
    purchase(1, QStringLiteral("1403/01/10"), seller, {{4, 100, 0, 0, 0, Rice}});
    ASSERT_EQ(TMethods::MakeGoodsStatistics(SqlCondition(), QString(), QString()), 2);
    ASSERT_TRUE(PrintGoodsStatistics());
    const ReportDocument &doc = printed();
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("آمار کالاها")));
    EXPECT_TRUE(HasRows(doc, 1,
                        {{PlainNumber(Rice), enclosed(RiceName), enclosed(Kilo), enclosed(QString()), qty(4), qty(0),
                          qty(4), Figure("100"), Figure("0")},
                         {PlainNumber(Oil), enclosed(OilName), enclosed(QStringLiteral("عدد")), enclosed(QString()),
                          qty(0), qty(0), qty(0), Figure("0"), Figure("0")}}));
}

// The goods list: a goods item with a bar code takes two lines with the bars over them.
TEST_P(StockReports, TheGoodsListDrawsTheBarCodes)
{
    exec(QStringLiteral("UPDATE Subsidiary_Accounts SET Barcode = '4006381333931', PurchasePrice = 900, SalePrice = 1200, "
                        "Expire_Date = '1404/01/01' WHERE Sub_Code = ?"),
         {Rice});
    ASSERT_TRUE(PrintGoodsList());
    const ReportDocument &doc = printed();
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("مشخصات کالا")));
    const QList<PrintedRow> rows = PrintedRowTexts(doc, 1);
    const PrintedRow rice{Figure("1"), RLM + QStringLiteral("4010001"), RLM + RiceName, RLM + Kilo,
                          RLM + QStringLiteral("1404/01/01"), Figure("900"), Figure("1,200"), QString()};
    const qsizetype at = rows.indexOf(rice);
    ASSERT_GE(at, 0) << DescribeRows(rows).toStdString();
    EXPECT_EQ(rows.value(at + 1), PrintedRow(8, QString())); // its second line
    EXPECT_EQ(rows.value(at + 2).value(0), Figure("2"));
    EXPECT_FALSE(doc.pages[0].bars.empty());
    // one goods item alone
    ASSERT_TRUE(PrintGoodsList({Oil}));
    EXPECT_TRUE(printed().pages[0].bars.empty());
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("1")).value(1), RLM + QStringLiteral("4010002"));
}

// The goods card by first in first out: a purchase lists the layers after it, a sale a line per
// layer it took, the layers left below; the last page closes on the totals and the end stock.
// A layer line under its movement leaves the date and description cells blank.
TEST_P(StockReports, TheFifoCardListsTheLayersOfEachMovement)
{
    purchase(1, QStringLiteral("1403/01/10"), seller, {{10, 100}});
    purchase(2, QStringLiteral("1403/01/20"), seller, {{10, 120}});
    sale(1, QStringLiteral("1403/02/01"), buyer, {{15, 150}});
    ASSERT_TRUE(print(stockParams(GoodsPriceQtyCardIndex, true)));
    const ReportDocument &doc = printed();
    const QString in = RLM + QStringLiteral("خريد کالا به "), out = RLM + QStringLiteral("فروش کالا از "), none;
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("گزارش عمليات و کاردکس کالا")));
    EXPECT_TRUE(HasRows(doc, 1,
                        {{RLM + QStringLiteral("1403/01/10"), in, QStringLiteral("1"), qty(10), Figure("100"), Figure("1,000"), none,
                          none, none, none, qty(10), Figure("100"), Figure("1,000")},
                         {RLM + QStringLiteral("1403/01/20"), in, QStringLiteral("2"), qty(10), Figure("120"), Figure("1,200"), none,
                          none, none, none, qty(10), Figure("100"), none},
                         {none, none, none, none, none, none, none, none, none, none, qty(10), Figure("120"), Figure("2,200")},
                         {RLM + QStringLiteral("1403/02/01"), out, none, none, none, none, QStringLiteral("1"), qty(10),
                          Figure("100"), Figure("1,000"), none, none, none},
                         {none, none, none, none, none, none, none, qty(5), Figure("120"), Figure("600"), qty(5), Figure("120"),
                          Figure("600")},
                         {QStringLiteral("جمع کل"), qty(20), Figure("2,200"), qty(15), Figure("1,600"), qty(5), Figure("600")}}));
}

TEST_P(StockReports, TheMovingAverageCardPricesASaleAtTheRateOfTheStock)
{
    purchase(1, QStringLiteral("1403/01/10"), seller, {{10, 100}});
    sale(1, QStringLiteral("1403/02/01"), buyer, {{4, 150}});
    purchase(2, QStringLiteral("1403/02/10"), seller, {{2.5, 130}});
    ASSERT_TRUE(print(stockParams(GoodsPriceQtyCardIndex, false)));
    const ReportDocument &doc = printed();
    EXPECT_TRUE(HasRows(doc, 1,
                        {{RLM + QStringLiteral("1403/02/01"), RLM + QStringLiteral("فروش کالا از "), QString(), QString(), QString(),
                          QString(), QStringLiteral("1"), qty(4), Figure("100"), Figure("400"), qty(6), Figure("100"),
                          Figure("600")},
                         // the end stock keeps its fraction
                         {QStringLiteral("جمع کل"), qty(12.5), Figure("1,325"), qty(4), Figure("400"), qty(8.5), Figure("925")}}));
}

// The profit card: a sale of 5 for 700 from a layer priced 100 sells at 140 with 200 profit; the
// footer totals the cost, the sales and the profit.
TEST_P(StockReports, TheProfitCardPricesEachLayerASaleTook)
{
    purchase(1, QStringLiteral("1403/01/10"), seller, {{10, 100}});
    sale(1, QStringLiteral("1403/02/01"), buyer, {{5, 140}});
    ASSERT_TRUE(print(stockParams(GoodsFIFOProfit, true)));
    const ReportDocument &doc = printed();
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("گزارش کاردکس سود کالا")));
    EXPECT_TRUE(HasRows(doc, 1,
                        {{RLM + QStringLiteral("1403/02/01"), RLM + QStringLiteral("فروش کالا"), QString(), QString(), QString(),
                          QString(), QStringLiteral("1"), qty(5), Figure("100"), Figure("140"), Figure("200"), qty(5),
                          Figure("100"), Figure("500")},
                         {QStringLiteral("جمع کل"), qty(10), Figure("1,000"), qty(5), Figure("500"), Figure("700"),
                          Figure("200"), qty(5), Figure("500")}}));
}

// The stock values of the income and expense account: each warehouse's stock at the moving
// average, at the range's start (the period's first day, its movements included) or its end; a
// date that is no date or lies outside the period values nothing and says why.
TEST_P(StockReports, TheIncomeAccountsStockValuesAreTakenAtEachEndOfTheRange)
{
    purchase(1, QStringLiteral("1403/01/01"), seller, {{10, 100}});
    purchase(2, QStringLiteral("1403/01/20"), seller, {{5, 130}});
    sale(1, QStringLiteral("1403/02/01"), buyer, {{4, 150}});
    exec(QStringLiteral("UPDATE Jobs_Purchase SET Warehouse_Code = 2 WHERE Purchase_Code = 2"));
    TRecPeriod period;
    period.BeginDate = QStringLiteral("1403/01/01");
    period.EndDate = QStringLiteral("1403/12/30");
    struct Case {
        TInventoryKind kind;
        QString from, to;
        std::optional<qint64> value;
    };
    const Case cases[] = {
        {TInventoryKind::Beginning, QString(), QString(), 1000},
        {TInventoryKind::Beginning, QStringLiteral("1403/01/25"), QString(), 1650},
        // the sale leaves the first warehouse with 6 at 100; the second keeps its 5 at 130
        {TInventoryKind::Ending, QString(), QString(), 1250},
        {TInventoryKind::Ending, QStringLiteral("1403/01/05"), QStringLiteral("1403/1/25"), 1650},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.from + c.to).toStdString());
        EXPECT_EQ(CalcInventory(c.kind, c.from, c.to, period), c.value);
    }
    ScriptedDialogs dialogs;
    EXPECT_EQ(CalcInventory(TInventoryKind::Ending, QString(), QStringLiteral("1404/01/05"), period), std::nullopt);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("تاريخ وارد شده با دوره مالي متناظر(از 1403/01/01 تا 1403/12/30) تناسب ندارد"));
    EXPECT_EQ(CalcInventory(TInventoryKind::Beginning, QStringLiteral("1403/13/40"), QString(), period), std::nullopt);
    EXPECT_EQ(dialogs.lastText(), TFarDate::InvalidDateText);
}

// Each valuation rewrites its trace in the year's own folder: a line per warehouse's goods item
// of a positive value, by warehouse and code, then the total. A trace that cannot be written
// leaves the value whole, and the error log says why.
TEST_P(StockReports, EachValuationRewritesItsTraceInTheYearsFolder)
{
    const qint64 Tea = 4010003;
    year.goods(Tea, QStringLiteral("چای"), QStringLiteral("بسته"));
    purchase(1, QStringLiteral("1403/01/01"), seller, {{10, 100}, {2, 50, 0, 0, 0, Tea}});
    purchase(2, QStringLiteral("1403/01/20"), seller, {{5, 130, 0, 0, 0, Oil}});
    sale(1, QStringLiteral("1403/02/01"), buyer, {{4, 150}, {2, 80, 0, 0, 0, Tea}});
    exec(QStringLiteral("UPDATE Jobs_Purchase SET Warehouse_Code = Purchase_Code"));
    exec(QStringLiteral("UPDATE Jobs_Sale SET Warehouse_Code = 1"));
    TRecPeriod period;
    period.BeginDate = QStringLiteral("1403/01/01");
    period.EndDate = QStringLiteral("1403/12/30");
    const QString trace = StockTraceFilePath();
    EXPECT_EQ(trace, DataRoot() + TestYear + QStringLiteral("/kardex.txt"));
    const auto traced = [&] {
        QFile file(trace);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(none)");
    };

    // The tea is sold out: no line of its own.
    EXPECT_EQ(CalcInventory(TInventoryKind::Ending, QString(), QString(), period), 1250);
    EXPECT_EQ(traced(), QStringLiteral("Wh= 1, GoodsCode = 4010001, Amount=600\r\nWh= 2, GoodsCode = 4010002, Amount=650\r\n"
                                       "SumAmount=1250\r\n"));
    // The next valuation replaces it.
    EXPECT_EQ(CalcInventory(TInventoryKind::Beginning, QString(), QString(), period), 1100);
    EXPECT_EQ(traced(), QStringLiteral("Wh= 1, GoodsCode = 4010001, Amount=1000\r\nWh= 1, GoodsCode = 4010003, Amount=100\r\n"
                                       "SumAmount=1100\r\n"));

    // A folder the program cannot write to: the value is whole and the log says why.
    const QString folder = DatabaseFolder();
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/ErrorLog")));
    const QFileDevice::Permissions before = QFile::permissions(folder);
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // An administrator writes past the folder's permissions: a folder in the trace's place stops it too.
    if (IsFolderWritable(folder)) {
        ASSERT_TRUE(QFile::setPermissions(folder, before));
        ASSERT_TRUE(QFile::remove(trace));
        ASSERT_TRUE(QDir().mkpath(trace));
    }
    EXPECT_EQ(CalcInventory(TInventoryKind::Ending, QString(), QString(), period), 1250);
    QFile::setPermissions(folder, before);
    QFile log(ErrorLogFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains(QStringLiteral("Error Message: Cannot write ") + trace)) << logged.toStdString();
}

INSTANTIATE_ON_BOTH_ENGINES(StockReports);

} // namespace
