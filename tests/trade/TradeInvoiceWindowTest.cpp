/*
 * Checks what the invoice window proposes and accepts: dates, prices, account conditions, listed
 * kinds and scanned goods. The plain tests call functions that take all their input as arguments;
 * the others build a window on the fixture's data module, open an invoice through the helpers and
 * then look at the detail data set. A scripted picker stands in for the user and must be alive
 * while a row is being filled. Rows left in editing are cancelled at the end of a test.
 */
#include <gtest/gtest.h>

#include "data/ListQueryTestSupport.h"
#include "data/MethodsTreasuryLists.h"
#include "data/TradeRulesFixture.h"
#include "common/AmountUnit.h"
#include "support/ScriptedTradeWindows.h"
#include "trade/JobSaleUnit.h"

namespace {

// Today's date is an argument, so the result doesn't depend on the clock. With today 1405/09/26,
// fiscal year 1403 and no earlier invoice, just the year is exchanged, giving 1403/09/26.
TEST(NewInvoiceDate, TodayOrTheLastInvoicesDateInAnotherYear)
{
    struct Case {
        const char *today, *fiscalYear, *last, *expected;
    };
    const Case cases[] = {
        {"1403/05/20", "1403", "1403/05/01", "1403/05/20"}, // this year: today
        {"1405/09/26", "1403", "1403/11/02", "1403/11/02"}, // another year: the last invoice's date
        {"1405/09/26", "1403", "", "1403/09/26"},           // another year, no invoice: today's day and month
    };
    for (const Case &c : cases)
        EXPECT_EQ(NewInvoiceDate(QString::fromUtf8(c.today), QString::fromUtf8(c.fiscalYear), QString::fromUtf8(c.last)),
                  QString::fromUtf8(c.expected))
            << c.today << " " << c.last;
}

// Compares the SQL text and the bound values for a side, an account level and a kind's tag. Level
// 2 filters general accounts by group, type and nature; level 3 takes either the goods group 4 or
// the chosen general account; level 4 takes the chosen subsidiary.
TEST(TradeAccountCondition, OffersTheAccountsOfTheKind)
{
    struct Case {
        const TTradeWindowSide &side;
        int level, tag;
        QString sql;
        QVariantList values;
    };
    // These words are compared letter for letter and are written with the Arabic yeh. The same
    // words typed with the Persian yeh would be different strings and would not match.
    const QString services = QStringLiteral("خدمات"), assets = QStringLiteral("دارايي ثابت"), other = QStringLiteral("ساير");
    const QString up = QStringLiteral("افزاينده"), down = QStringLiteral("کاهنده");
    // The group number is put into the text through %1, while the question marks stay for bound
    // values, which must be listed in the same order.
    const QString one = QStringLiteral("(T1.Group_Code = %1) AND (T1.Account_Type = ?) AND (T1.Account_Nature = ?)");
    // The same tag can mean different kinds on the two sides: services with the decreasing nature
    // are 8 on a sale but 7 on a purchase. Purchase tag 1 accepts two account types, so it binds
    // three values.
    const Case cases[] = {
        {SaleWindowSide(), 2, 1, one.arg(2), {services, up}},
        {SaleWindowSide(), 2, 2, one.arg(2), {assets, up}},
        {SaleWindowSide(), 2, 8, one.arg(2), {services, down}},
        {SaleWindowSide(), 2, 9, one.arg(2), {assets, down}},
        {SaleWindowSide(), 3, 3, QStringLiteral("(T1.Group_Code = 4)"), {}},
        {SaleWindowSide(), 3, 7, QStringLiteral("(T1.Group_Code = 4)"), {}},
        {SaleWindowSide(), 3, 1, QStringLiteral("(T1.General_Code = ?)"), {201}},
        {SaleWindowSide(), 4, 3, QStringLiteral("(T1.Sub_Code = ?)"), {2010001}},
        {PurchaseWindowSide(), 2, 1,
         QStringLiteral("(T1.Group_Code = 1) AND ((T1.Account_Type = ?) OR (T1.Account_Type = ?)) AND (T1.Account_Nature = ?)"),
         {services, other, up}},
        {PurchaseWindowSide(), 2, 2, one.arg(1), {assets, up}},
        {PurchaseWindowSide(), 2, 7, one.arg(1), {services, down}},
        {PurchaseWindowSide(), 2, 8, one.arg(1), {assets, down}},
        {PurchaseWindowSide(), 3, 5, QStringLiteral("(T1.Group_Code = 4)"), {}},
        {PurchaseWindowSide(), 3, 8, QStringLiteral("(T1.General_Code = ?)"), {201}},
    };
    for (const Case &c : cases) {
        // Both parent codes are passed in every case; the expected conditions show that level 2
        // uses neither, level 3 at most the general code and level 4 the subsidiary code.
        const SqlCondition condition = TradeAccountCondition(c.side, c.level, c.tag, 201, 2010001);
        EXPECT_EQ(condition.sql(), c.sql) << c.level << "/" << c.tag;
        EXPECT_EQ(condition.values(), c.values) << c.level << "/" << c.tag;
    }
}

TEST(GoodsStatisticsText, LinesUnderTheNameWithARuleAsLongAsTheFirst)
{
    const QStringList lines = GoodsStatisticsText(QStringLiteral("Rice"), QStringLiteral("1403/02/10"), 1500, 1250, 2000,
                                                  1875, 7.5)
                                  .split(MsgLineBreak);
    // Has to stop the test on a mismatch, because the lines are indexed up to 7 below.
    ASSERT_EQ(lines.size(), 8);
    // Builds a string of dashes as long as the first line, so the rule must follow the length of
    // the name.
    EXPECT_EQ(lines[2], QString(lines[0].size(), u'-'));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("1,500")));
    EXPECT_TRUE(lines[6].contains(QStringLiteral("1,875")));
    EXPECT_TRUE(lines[7].contains(FormatDecimalAmount(QStringLiteral(","), 7.5, 4)));
}

using InvoiceWindow = TradeRulesYear;

// What a new row proposes: a sale its last price up to the date, else the item's own; a
// purchase of goods the last purchase price or the item's purchase price; a service purchase nothing.
TEST_P(InvoiceWindow, NewRowsProposeTheKindsPrice)
{
    CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
    // There is no WHERE, so Rice and Tea both get these prices, and a different figure below must
    // come from an earlier invoice.
    exec(QStringLiteral("UPDATE Subsidiary_Accounts SET SalePrice = 900, PurchasePrice = 600"));
    // Gives Rice a last purchase price and leaves Tea without one. The macro is needed because a
    // fatal failure inside a helper ends the helper, not the test.
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 10)); // bought at 500 on 1403/01/01

    TTradeInvoiceWindow purchase(module, PurchaseWindowSide());
    ASSERT_TRUE(invoice(PurchaseSide(), QStringLiteral("1403/02/01"), 3));
    // The last purchase at 500 wins over the item's 600; Tea was never bought and falls back to
    // 600.
    EXPECT_EQ(purchase.ProposedPrice(Rice), 500);
    EXPECT_EQ(purchase.ProposedPrice(Tea), 600);

    TTradeInvoiceWindow sale(module, SaleWindowSide());
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 3));
    // Rice has not been sold yet, so its own 900 is proposed. The row at 1100 stored next becomes
    // the last sale and changes the answer.
    EXPECT_EQ(sale.ProposedPrice(Rice), 900);
    ASSERT_TRUE(row(SaleSide(), Rice, 1, 1100));
    EXPECT_EQ(sale.ProposedPrice(Rice), 1100);

    // A service purchase: the general account, then the subsidiary, and no price.
    ASSERT_TRUE(invoice(PurchaseSide(), QStringLiteral("1403/02/02"), 1, 0));
    // Account 301 must meet the condition of a service purchase, which asks for group 1, this type
    // and this nature; otherwise the pick below would be refused.
    exec(QStringLiteral("UPDATE General_Accounts SET Group_Code = 1, Account_Type = ?, Account_Nature = ? WHERE General_Code = 301"),
         {QStringLiteral("خدمات"), QStringLiteral("افزاينده")});
    exec(QStringLiteral("UPDATE Subsidiary_Accounts SET Group_Code = 1 WHERE Sub_Code = ?"), {Rent});
    ScriptedTradeWindows trade;
    // The answers are given in the order the pickers open: the general account first, then the
    // subsidiary under it.
    trade.pickAccount = ScriptedTradeWindows::Accounts({301, Rent});
    // FillNewRow works on a row already being inserted, so the insert comes first.
    ASSERT_TRUE(pressInsert(module.Tbl_JobPurchaseDetail));
    ASSERT_TRUE(purchase.FillNewRow());
    DataSet &rows = module.Tbl_JobPurchaseDetail;
    EXPECT_EQ(rows.value(QStringLiteral("General_Code")).asInt64(), 301);
    EXPECT_EQ(rows.value(QStringLiteral("Sub_Code")).asInt64(), Rent);
    // Null, not zero: no price was proposed at all.
    EXPECT_TRUE(rows.value(QStringLiteral("Price")).isNull());
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("Quantity")).asFloat(), 1.0);
    EXPECT_EQ(rows.value(QStringLiteral("Entry_No")).asInt64(), 1);
    rows.cancel();
}

// Each kind's condition reads the account picker's list of its level and offers just the kind's accounts.
TEST_P(InvoiceWindow, TheKindsConditionNarrowsThePickersListOfEachLevel)
{
    const QString services = QStringLiteral("خدمات"), assets = QStringLiteral("دارايي ثابت"), other = QStringLiteral("ساير");
    const QString up = QStringLiteral("افزاينده"), down = QStringLiteral("کاهنده");
    // Together with the next insert this leaves one general account for each level 2 case: 201
    // services sold, 202 assets sold, 203 services returned, 101 bought. A condition that is too
    // wide would list a second code.
    exec(QStringLiteral("UPDATE General_Accounts SET Account_Type = ?, Account_Nature = ? WHERE General_Code = 201"), {services, up});
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name, Account_Type, Account_Nature) "
                        "VALUES (2, 202, 'Assets sold', ?, ?), (2, 203, 'Services returned', ?, ?), (1, 101, 'Bought', ?, ?)"),
         {assets, up, services, down, other, up});
    // A subsidiary and a detail account are placed under 202 as well, so the lists for 201 and
    // Repair would show them if the parent were not filtered.
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) "
                         "VALUES (2, 202, 2020001, 'Old van')"));
    exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, General_Code, DetAcc_Name) "
                        "VALUES (11, 2010001, 201, 'Shop'), (12, 2020001, 202, 'Van')"));
    struct Case {
        const TTradeWindowSide &side;
        int level, tag;
        QStringList codes;
    };
    // Account 101 has the type held in other, which shows that a purchase of kind 1 accepts that
    // type besides services.
    const Case cases[] = {
        {SaleWindowSide(), 2, 1, {"201"}},
        {SaleWindowSide(), 2, 2, {"202"}},
        {SaleWindowSide(), 2, 8, {"203"}},
        {SaleWindowSide(), 3, 3, {QString::number(Rice), QString::number(Tea)}},
        {SaleWindowSide(), 3, 1, {QString::number(Repair)}},
        {SaleWindowSide(), 4, 1, {"11"}},
        {PurchaseWindowSide(), 2, 1, {"101"}},
        {PurchaseWindowSide(), 3, 5, {QString::number(Rice), QString::number(Tea)}},
    };
    // Indexed by level. The cases use 2 to 4, so the first two entries are fillers.
    const TAccountKind kinds[] = {AkNone, AkNone, General, Subsidiary, Detail};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.level).arg(c.tag).toStdString());
        const TAccountKind kind = kinds[c.level];
        const SqlCondition condition = TradeAccountCondition(c.side, c.level, c.tag, 201, Repair);
        // Runs the picker's own query with the condition, so a column or alias that the query
        // lacks would show up here, which comparing the SQL text cannot do.
        EXPECT_EQ(ListRows(TMethods::OpenSearchAcountsQuery(condition, kind), {TMethods::AccountCodeColumn(kind)}), c.codes);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A goods account that is not under the kind's condition is not offered, so not taken.
TEST_P(InvoiceWindow, AnAccountOutsideTheKindIsRefused)
{
    TTradeInvoiceWindow sale(module, SaleWindowSide());
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 3));
    ScriptedTradeWindows trade;
    // The invoice is of kind 3, which takes goods from group 4, while Repair is a service account
    // under 201.
    trade.pickAccount = ScriptedTradeWindows::Accounts({Repair});
    ASSERT_TRUE(pressInsert(module.Tbl_JobSaleDetail));
    EXPECT_FALSE(sale.FillNewRow());
    EXPECT_TRUE(dialogs.texts().contains(MsgSubAccountNotPicked));
    module.Tbl_JobSaleDetail.cancel();
}

// The kinds a business lists, and the warehouse only for kinds that move goods in a trading business.
TEST_P(InvoiceWindow, KindsAndWarehousesFollowTheBusiness)
{
    TTradeInvoiceWindow sale(module, SaleWindowSide());
    TTradeInvoiceWindow purchase(module, PurchaseWindowSide());
    // The fixture's business trades in goods, so the full set of kinds is listed.
    EXPECT_EQ(sale.ListedTags(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(KindTakesWarehouse(SaleWindowSide(), 7));
    EXPECT_FALSE(KindTakesWarehouse(SaleWindowSide(), 8));
    EXPECT_TRUE(KindTakesWarehouse(PurchaseWindowSide(), 5));
    // Changed after both windows were built: they must read the business kind when asked, not keep
    // what it was at construction.
    BusinessKind = ServiceBusiness;
    // The goods kinds drop out, 3 to 7 on a sale and 3 to 6 on a purchase.
    EXPECT_EQ(sale.ListedTags(), (QList<int>{1, 2, 8, 9}));
    EXPECT_EQ(purchase.ListedTags(), (QList<int>{1, 2, 7, 8}));
    // Kind 3 moves goods, yet a service business gives it no warehouse.
    EXPECT_FALSE(KindTakesWarehouse(SaleWindowSide(), 3));
    // The index is a position in the shortened list, not a tag: position 2 of 1, 2, 8, 9 is tag 8,
    // services returned.
    EXPECT_EQ(sale.KindListTexts().value(2), QStringLiteral("برگشت از ارائه خدمات"));
}

// Scans: a text that is no EAN-13 code does nothing; an unknown code offers the goods window;
// the same code again raises the row; another code stores the row and starts the next.
TEST_P(InvoiceWindow, ScansFillAndRaiseRows)
{
    // Both codes carry a valid check digit. For the rice, the odd places sum to 12 and the even
    // ones to 3, so 12 + 3 x 3 = 21 and 9 is missing to 30.
    const QString rice = QStringLiteral("6260000000019"), tea = QStringLiteral("6260000000026");
    exec(QStringLiteral("UPDATE Subsidiary_Accounts SET Barcode = ?, SalePrice = 700 WHERE Sub_Code = ?"), {rice, Rice});
    exec(QStringLiteral("UPDATE Subsidiary_Accounts SET Barcode = ?, SalePrice = 0 WHERE Sub_Code = ?"), {tea, Tea});
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 5));
    ASSERT_NO_FATAL_FAILURE(stock(Tea, 5));
    TTradeInvoiceWindow sale(module, SaleWindowSide());
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 3));
    // Takes entry number 1, so the scanned rows start at 2.
    ASSERT_TRUE(row(SaleSide(), Tea, 1, 950)); // the tea's last sale price
    DataSet &rows = module.Tbl_JobSaleDetail;

    // Ends in 8 where the check digit should be 9, so it is dropped without a question.
    EXPECT_FALSE(sale.AddRowByBarcode(QStringLiteral("6260000000018")));
    dialogs.expectMessage(mrNo, MsgGoodsNotDefined);
    // The check digit is right but no item has the code, so the question appears and is answered
    // No.
    EXPECT_FALSE(sale.AddRowByBarcode(QStringLiteral("6260000000033")));
    // Neither failed scan may leave a half-started row behind.
    EXPECT_EQ(rows.state(), DataSet::State::Browse);

    // The first scan starts a row with quantity 1, the second finds the same item in it and raises
    // it to 2.
    EXPECT_TRUE(sale.AddRowByBarcode(rice));
    EXPECT_TRUE(sale.AddRowByBarcode(rice));
    EXPECT_EQ(rows.value(QStringLiteral("Entry_No")).asInt64(), 2);
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("Quantity")).asFloat(), 2.0);
    EXPECT_EQ(rows.value(QStringLiteral("Price")).asInt64(), 700);
    EXPECT_TRUE(sale.AddRowByBarcode(tea));
    // Queried from the table, not the data set: scanning the tea must have stored the rice row
    // before starting entry 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Quantity FROM Jobs_Sale_Detail WHERE Sale_Code = 1 AND Entry_No = 2")).toDouble(), 2.0);
    EXPECT_EQ(rows.value(QStringLiteral("Entry_No")).asInt64(), 3);
    EXPECT_EQ(rows.value(QStringLiteral("Price")).asInt64(), 950); // no price of its own: the last sale's
    rows.cancel();
}

// Runs the window tests once per engine; the plain tests above touch no database and run once.
INSTANTIATE_ON_BOTH_ENGINES(InvoiceWindow);

} // namespace
