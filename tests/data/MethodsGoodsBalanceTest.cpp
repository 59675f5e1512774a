/*
 * Checks the stock of goods, the price and people statements, the goods statistics and the opening
 * stock of a new year on a year database. The fixture stores a few accounts and two people, and
 * its helpers write purchases, sales and treasury rows with plain inserts. The tests then call
 * TMethods or list the rows of the queries it builds. Stock and statistics are answered from
 * stored stock figures that follow those inserts. A derived fixture adds a finished year and
 * replaces it with opening documents.
 */
#include <gtest/gtest.h>

#include "ListQueryTestSupport.h"
#include "YearTestSupport.h"

namespace {

// The first three digits of a code are its general account, which the helpers get by integer
// division: 4010001 / 10000 = 401.
constexpr qint64 Item = 4010001;
constexpr qint64 Other = 4010002;
constexpr qint64 Balanced = 4010003;
// Belongs to group 3, not to the goods of group 4, so it must not appear in stock or statistics.
constexpr qint64 Service = 3010001;

// One detail row of a document. Tests fill it by position, so the order of the fields matters;
// discount and tax may be left off at the end.
struct TRow {
    qint64 goods;
    double quantity;
    qint64 price;
    qint64 discount = 0;
    qint64 tax = 0;
};

class GoodsBalance : public YearDataBase
{
protected:
    void SetUp() override
    {
        YearDataBase::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, 'Food'), "
                            "(3, 301, 'Services')"));
        // Only Rice has a barcode, and the service has no unit either.
        exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name, Barcode) "
                            "VALUES (4, 401, 4010001, 'Rice', 'kg', '6260000000017'), (4, 401, 4010002, 'Tea', 'box', NULL), "
                            "(4, 401, 4010003, 'Salt', 'bag', NULL), (3, 301, 3010001, 'Repair', NULL, NULL)"));
        // The tests refer to these people by number: Ali is 1 and Reza is 2.
        exec(QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName) VALUES ('Ali', 'A'), ('Reza', 'R')"));
    }

    // Writes the head first and then the rows, numbered from 1. Tag 3 is a normal purchase, 4 a
    // return to the supplier and 5 opening stock. The discount of a row is not stored for
    // purchases.
    void purchase(int code, const QString &date, int tag, int warehouse, const QVariant &person, const QList<TRow> &rows)
    {
        exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, Entry_Type, EntryType_Tag, Warehouse_Code, "
                            "Person_Code) VALUES (?, ?, ?, ?, ?, ?)"),
             {code, date, QStringLiteral("kind %1").arg(tag), tag, warehouse, person});
        for (int i = 0; i < rows.size(); ++i)
            exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, UnitName, "
                                "Quantity, Price, Tax) VALUES (?, ?, ?, ?, 'u', ?, ?, ?)"),
                 {code, i + 1, rows[i].goods / 10000, rows[i].goods, rows[i].quantity, rows[i].price, rows[i].tax});
    }
    // Works like purchase() with the sides turned round: tag 3 is a sale and tag 4 goods brought
    // back by the buyer. The discount is stored here.
    void sale(int code, const QString &date, int tag, int warehouse, const QVariant &person, const QList<TRow> &rows)
    {
        exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, Exit_Type, ExitType_Tag, Warehouse_Code, Person_Code) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {code, date, QStringLiteral("kind %1").arg(tag), tag, warehouse, person});
        for (int i = 0; i < rows.size(); ++i)
            exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, "
                                "Price, DiscountAmount, Tax) VALUES (?, ?, ?, ?, 'u', ?, ?, ?, ?)"),
                 {code, i + 1, rows[i].goods / 10000, rows[i].goods, rows[i].quantity, rows[i].price, rows[i].discount,
                  rows[i].tax});
    }
    void treasury(const QString &table, const QVariant &person, const QString &kind, qint64 amount, const QString &date)
    {
        // The table name is put into the text because a placeholder can only stand for a value.
        exec(QStringLiteral("INSERT INTO %1 (Person_Code, Amount_Type, Amount, PayOff_Date) VALUES (?, ?, ?, ?)").arg(table),
             {person, kind, amount, date});
    }

    // Bought 10, 2 returned to the supplier, sold 3 and 1 brought back by the buyer in warehouse 1;
    // opening stock 4 and sold 1.5 in warehouse 2.
    void stockStory()
    {
        purchase(1, QStringLiteral("1403/01/01"), 3, 1, 1, {{Item, 10, 100}, {Service, 1, 500}});
        purchase(2, QStringLiteral("1403/01/02"), 5, 2, QVariant(), {{Item, 4, 90}});
        purchase(3, QStringLiteral("1403/01/05"), 4, 1, 1, {{Item, 2, 100}});
        sale(1, QStringLiteral("1403/01/06"), 3, 1, 2, {{Item, 3, 150, 10, 20}});
        sale(2, QStringLiteral("1403/01/07"), 4, 1, 2, {{Item, 1, 150}});
        sale(3, QStringLiteral("1403/01/08"), 3, 2, 2, {{Item, 1.5, 160}});
        // Falls in the next month, so a period that ends on 1403/01/31 leaves it out. Warehouse 1
        // holds 10 - 2 - 3 + 1 = 6 before it and 5 after it.
        sale(4, QStringLiteral("1403/02/01"), 3, 1, 2, {{Item, 1, 150}});
    }

    double quantity(qint64 goods, int warehouse, const char *date)
    {
        // The odd start value makes a balance that was never written stand out. The check is
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        double balance = -99;
        EXPECT_TRUE(TMethods::GetGoodsQuantityBalance(goods, warehouse, QString::fromUtf8(date), balance));
        return balance;
    }
};

TEST_P(GoodsBalance, StockOfAnItemInAWarehouseCountsReturnsAgainstTheirSide)
{
    stockStory();
    struct Case {
        qint64 goods;
        int warehouse;
        const char *date;
        double quantity;
    };
    // The given day counts: the sale of 1403/01/06 is already in the balance asked for that date.
    // Unknown warehouses, items without movement and services give 0, not an error.
    const Case cases[] = {
        {Item, 1, "1403/01/04", 10},  {Item, 1, "1403/01/06", 5}, // 10 - 2 - 3
        {Item, 1, "1403/01/07", 6},                               // the buyer's return adds
        {Item, 1, "1403/12/29", 5},   {Item, 2, "1403/12/29", 2.5}, {Item, 3, "1403/12/29", 0},
        {Other, 1, "1403/12/29", 0},  {Service, 1, "1403/12/29", 0}, // not goods
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(quantity(c.goods, c.warehouse, c.date), c.quantity) << c.goods << " " << c.warehouse << " " << c.date;
    // 5 in warehouse 1 and 2.5 in warehouse 2.
    EXPECT_DOUBLE_EQ(TMethods::GetGoodsBalance(Item, QStringLiteral("1403/12/29")), 7.5); // all warehouses
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(GoodsBalance, FailedStockQueryIsNeverReadAsStock)
{
    stockStory();
    dropTable(QStringLiteral("Jobs_GoodsStock")); // where the stock is read from
    double balance = -1;
    EXPECT_FALSE(TMethods::GetGoodsQuantityBalance(Item, 1, QStringLiteral("1403/12/29"), balance));
    // The 0 is the same figure an empty warehouse gives, so only the return value tells a caller
    // that the stock is unknown.
    EXPECT_DOUBLE_EQ(balance, 0);
    EXPECT_TRUE(SQLErrorFlag);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_P(GoodsBalance, OpeningBalancesListTheItemsLeftInAWarehouse)
{
    // Balanced enters 5 here and leaves 5 by sale 1, so it drops out of the list as long as
    // document 4 is not counted.
    purchase(1, QStringLiteral("1403/01/01"), 3, 1, 1, {{Item, 10, 100}, {Balanced, 5, 10}});
    purchase(2, QStringLiteral("1403/01/02"), 4, 1, 1, {{Item, 2, 100}});
    purchase(3, QStringLiteral("1403/01/03"), 3, 2, 1, {{Item, 7, 100}});
    purchase(4, QStringLiteral("1404/01/01"), 5, 1, QVariant(), {{Balanced, 9, 10}}); // being written: not counted
    sale(1, QStringLiteral("1403/01/04"), 3, 1, 2, {{Item, 3, 150}, {Other, 2, 50}, {Balanced, 5, 12}});
    sale(2, QStringLiteral("1403/01/05"), 4, 1, 2, {{Item, 0.5, 150}});
    const QStringList columns{QStringLiteral("General_Code"), QStringLiteral("Sub_Code"), QStringLiteral("UnitName"),
                              QStringLiteral("SumEntryQuatity"), QStringLiteral("SumExitQuatity")};
    // The first argument is the code of the purchase being written, which is left out. Item: 10 -
    // 2 = 8 in and 3 - 0.5 = 2.5 out. Other was sold without ever being bought and is still
    // listed, since its sides differ. The unit comes from the account; the detail rows hold "u".
    EXPECT_EQ(ListRows(TMethods::OpenGoodsBalanceQuery(4, SqlCondition::equals(QStringLiteral("Warehouse_Code"), 1)), columns),
              QStringList({"401|4010001|kg|8|2.5", "401|4010002|box|0|2"}));
    // Without a condition the warehouses are added into one row for each item: 8 + 7 = 15.
    EXPECT_EQ(ListRows(TMethods::OpenGoodsBalanceQuery(4, SqlCondition()), columns),
              QStringList({"401|4010001|kg|15|2.5", "401|4010002|box|0|2"}));
    // Leaving out code 5, which does not exist, lets document 4 count. Balanced then has 5 + 9 in
    // and 5 out, so it joins the list.
    EXPECT_EQ(ListRows(TMethods::OpenGoodsBalanceQuery(5, SqlCondition()), {QStringLiteral("Sub_Code")}),
              QStringList({"4010001", "4010002", "4010003"}));
}

TEST_P(GoodsBalance, MovementsByPriceAreSignedAndSummedPerDocumentAndPrice)
{
    // The two rows at price 100 become one movement of 15, while the row at 120 stays apart.
    purchase(1, QStringLiteral("1403/01/01"), 3, 1, 1, {{Item, 10, 100}, {Item, 5, 100}, {Item, 2, 120}, {Service, 1, 9}});
    purchase(2, QStringLiteral("1403/01/03"), 4, 1, 1, {{Item, 2, 100}});
    purchase(3, QStringLiteral("1403/02/01"), 3, 1, 1, {{Item, 1, 130}});
    sale(1, QStringLiteral("1403/01/02"), 3, 1, 2, {{Item, 3, 150, 10}, {Other, 1, 50}});
    sale(2, QStringLiteral("1403/01/04"), 4, 1, 2, {{Item, 1, 150}});
    SqlCondition condition = SqlCondition::equals(QStringLiteral("Sub_Code"), Item);
    // The condition uses the column names of the query result. The date limit removes purchase 3,
    // and the item condition removes the service and Other.
    condition.andAlso(SqlCondition(QStringLiteral("Invoice_Date <= ?"), {QStringLiteral("1403/01/31")}));
    // True asks for the entries and false for the exits. A return keeps its own row with a
    // negative quantity and amount.
    EXPECT_EQ(ListRows(TMethods::OpenPriceQtyBasedBalanceQuery(condition, true),
                       {QStringLiteral("AccCode"), QStringLiteral("Entry_Code"), QStringLiteral("Invoice_Date"),
                        QStringLiteral("Warehouse_Code"), QStringLiteral("Quantity"), QStringLiteral("Adjust_Price"),
                        QStringLiteral("NetAmount")}),
              QStringList({"4010001|1|1403/01/01|1|15|100|1500", "4010001|1|1403/01/01|1|2|120|240",
                           "4010001|2|1403/01/03|1|-2|100|-200"}));
    // The net amount takes off the discount: 3 * 150 - 10 = 440. The return gives -1 * 150 = -150.
    EXPECT_EQ(ListRows(TMethods::OpenPriceQtyBasedBalanceQuery(condition, false),
                       {QStringLiteral("Exit_Code"), QStringLiteral("Exit_Type"), QStringLiteral("Quantity"),
                        QStringLiteral("NetAmount")}),
              QStringList({"1|kind 3|3|440", "2|kind 4|-1|-150"}));
}

TEST_P(GoodsBalance, PeopleStatementKeepsEqualRowsAndItsBalanceFollowsTheDebitSide)
{
    purchase(1, QStringLiteral("1403/01/01"), 3, 1, 1, {{Item, 10, 100}});
    purchase(2, QStringLiteral("1403/01/03"), 4, 1, 1, {{Item, 2, 100}});
    sale(1, QStringLiteral("1403/01/02"), 3, 1, 1, {{Item, 3, 150, 10, 20}});
    sale(2, QStringLiteral("1403/01/04"), 4, 1, 1, {{Item, 1, 150}});
    sale(3, QStringLiteral("1403/01/04"), 3, 1, 2, {{Item, 1, 999}});
    treasury(QStringLiteral("Jobs_SaleCheckout"), 1, QStringLiteral("cash"), 100, QStringLiteral("1403/01/05"));
    // Equal to the row before on purpose. A statement that merged equal rows would lose 100 of
    // what he paid.
    treasury(QStringLiteral("Jobs_SaleCheckout"), 1, QStringLiteral("cash"), 100, QStringLiteral("1403/01/05"));
    treasury(QStringLiteral("Jobs_PurchaseCheckout"), 1, QStringLiteral("cash"), 300, QStringLiteral("1403/01/06"));
    // Belongs to nobody, so it must stay out of the statement of Ali and also out of the balance
    // of all people.
    treasury(QStringLiteral("Jobs_SaleCheckout"), QVariant(), QStringLiteral("transfer"), 5000, QStringLiteral("1403/01/05"));

    const SqlCondition ali = SqlCondition::equals(QStringLiteral("Person_Code"), 1);
    // The expected rows show the meaning of ItemType: 1 sale, 2 receipt, 3 purchase, 4 payment, 5
    // return by a buyer, 6 return to a supplier. TotalPrice is the gross 3 * 150 = 450, with
    // discount and tax in their own columns. Treasury rows have no document code and describe
    // themselves by their kind.
    EXPECT_EQ(ListRows(TMethods::OpenPeopleInvoicePayoffQuery(ali),
                       {QStringLiteral("EventDate"), QStringLiteral("ItemType"), QStringLiteral("DocCode"),
                        QStringLiteral("DocDescription"), QStringLiteral("TotalPrice"), QStringLiteral("DiscountAmount"),
                        QStringLiteral("TotalTaxDuty")}),
              QStringList({"1403/01/01|3|1|Rice|1000|NULL|0", "1403/01/02|1|1|Rice|450|10|20",
                           "1403/01/03|6|2|Rice|200|NULL|0", "1403/01/04|5|2|Rice|150|0|0",
                           "1403/01/05|2|NULL|cash|100|NULL|NULL", "1403/01/05|2|NULL|cash|100|NULL|NULL",
                           "1403/01/06|4|NULL|cash|300|NULL|NULL"}));

    // (sales 460 - returned by him 150) - (purchases 1000 - returned to him 200) + (payments 300 - receipts 200)
    std::int64_t balance = 0;
    // The sale counts net: 450 - 10 + 20 = 460. So (460 - 150) - (1000 - 200) + (300 - 200) =
    // -390.
    ASSERT_TRUE(TMethods::GetPeopleInvoicePayoffBalance(ali, balance));
    EXPECT_EQ(balance, -390);
    SqlCondition early = SqlCondition::equals(QStringLiteral("Person_Code"), 1);
    early.andAlso(SqlCondition(QStringLiteral("EventDate <= ?"), {QStringLiteral("1403/01/02")}));
    ASSERT_TRUE(TMethods::GetPeopleInvoicePayoffBalance(early, balance));
    // Up to 1403/01/02 there are only the first purchase and the first sale.
    EXPECT_EQ(balance, 460 - 1000);
    ASSERT_TRUE(TMethods::GetPeopleInvoicePayoffBalance(SqlCondition(), balance));
    // The empty condition adds the sale of 999 to Reza; the 5000 without a person changes nothing.
    EXPECT_EQ(balance, -390 + 999);
}

TEST_P(GoodsBalance, StatisticsListEveryGoodsItemWithItsSignedSumsAndAveragesInTheDates)
{
    stockStory();
    const QStringList columns{QStringLiteral("AccCode"),         QStringLiteral("AccName"),         QStringLiteral("Unit_Name"),
                              QStringLiteral("SumEntryQuatity"), QStringLiteral("SumExitQuatity"),  QStringLiteral("GoodsBalance"),
                              QStringLiteral("EntAveragePrice"), QStringLiteral("ExtAveragePrice")};
    // MakeGoodsStatistics fills GoodsStatistics, and this query only reads it, so the call has to
    // come first. The rows of an earlier call must not remain.
    const TListQuery statistics{SqlCondition(QStringLiteral("SELECT * FROM GoodsStatistics ORDER BY AccName")), {}};
    struct Case {
        SqlCondition goods;
        const char *from, *to;
        QStringList rows;
    };
    // An empty date leaves that end of the period open. The balance is the movement inside the
    // period, not the stock: from 1403/02/01 on only one sale counts, so Rice shows -1. Averages
    // are rounded, 1160 / 12 to 97 and 540 / 3.5 to 154, and ignore discount and tax. An item that
    // did not move has null sums but a balance of 0.
    const Case cases[] = {
        // bought 10 + 4 - 2 returned at (1000 + 360 - 200) / 12; sold 3 - 1 + 1.5 at (450 - 150 + 240) / 3.5
        {SqlCondition(), "1403/01/01", "1403/01/31",
         {"4010001|Rice|kg|12|3.5|8.5|97|154", "4010003|Salt|bag|NULL|NULL|0|NULL|NULL",
          "4010002|Tea|box|NULL|NULL|0|NULL|NULL"}},
        {SqlCondition::equals(QStringLiteral("Barcode"), QStringLiteral("6260000000017")), "1403/02/01", "",
         {"4010001|Rice|kg|NULL|1|-1|NULL|150"}},
        {SqlCondition::equals(QStringLiteral("Sub_Code"), Other), "", "", {"4010002|Tea|box|NULL|NULL|0|NULL|NULL"}},
    };
    for (const Case &c : cases) {
        // The return value is the number of items written, and the dialog texts are printed when
        // it differs.
        EXPECT_EQ(TMethods::MakeGoodsStatistics(c.goods, QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.rows.size())
            << dialogs.texts().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(ListRows(statistics, columns), c.rows);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A year of a million sale rows answers the stock of an item and the goods statistics (and the
// shortage list, tests/trade) from the figures it keeps per item and day, not from its rows.
TEST_P(GoodsBalance, TheStockAndTheStatisticsAreAnsweredFromTheStockFigures)
{
    stockStory();
    // This is the only movement of Other, so once it is deleted the item must look untouched: null
    // sums, not zeros.
    sale(5, QStringLiteral("1403/03/01"), 3, 1, 2, {{Other, 2, 50}});
    // The figures of a deleted document go with it: no quantity, no average, as with no rows.
    exec(QStringLiteral("DELETE FROM Jobs_Sale WHERE Sale_Code = 5"));
    // With the rows gone the figures still answer, as they did with them.
    for (const char *table : {"Jobs_Sale_Detail", "Jobs_Purchase_Detail"})
        dropTable(QLatin1String(table));
    EXPECT_DOUBLE_EQ(quantity(Item, 1, "1403/01/06"), 5);
    EXPECT_DOUBLE_EQ(quantity(Item, 2, "1403/12/29"), 2.5);
    EXPECT_DOUBLE_EQ(TMethods::GetGoodsBalance(Item, QStringLiteral("1403/12/29")), 7.5);
    const QStringList columns{QStringLiteral("AccCode"), QStringLiteral("SumEntryQuatity"), QStringLiteral("SumExitQuatity"),
                              QStringLiteral("GoodsBalance"), QStringLiteral("EntAveragePrice"), QStringLiteral("ExtAveragePrice")};
    const TListQuery statistics{SqlCondition(QStringLiteral("SELECT * FROM GoodsStatistics ORDER BY AccCode")), {}};
    // With an open end the sale of 1403/02/01 counts too: 3 - 1 + 1.5 + 1 = 4.5 out at an average
    // of 690 / 4.5, rounded to 153.
    ASSERT_EQ(TMethods::MakeGoodsStatistics(SqlCondition(), QStringLiteral("1403/01/01"), QString()), 3);
    EXPECT_EQ(ListRows(statistics, columns),
              QStringList({"4010001|12|4.5|7.5|97|153", "4010002|NULL|NULL|0|NULL|NULL", "4010003|NULL|NULL|0|NULL|NULL"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(QLatin1Char(' ')).toStdString();
}

TEST_P(GoodsBalance, GoodsByBarcode)
{
    QList<TGoodsInfo> goods;
    ASSERT_TRUE(TMethods::GetKalaInfoByBarcode(QStringLiteral("6260000000017"), goods));
    ASSERT_EQ(goods.size(), 1);
    EXPECT_EQ(goods[0].SubCode, Item);
    EXPECT_EQ(goods[0].GeneralCode, 401);
    EXPECT_EQ(goods[0].GenAccName + QLatin1Char('-') + goods[0].SubAccName + QLatin1Char('/') + goods[0].UnitName,
              QStringLiteral("Food-Rice/kg"));
    // The text is compared as a barcode and not read as part of the statement, so it finds
    // nothing. That is still a success, and the item of the call before is gone from the list.
    ASSERT_TRUE(TMethods::GetKalaInfoByBarcode(QStringLiteral("' OR '1'='1"), goods));
    EXPECT_TRUE(goods.isEmpty());
    // An empty barcode means no filter: all four accounts come back, the service among them.
    ASSERT_TRUE(TMethods::GetKalaInfoByBarcode(QString(), goods));
    EXPECT_EQ(goods.size(), 4);
    dropTable(QStringLiteral("General_Accounts"));
    // A failure also empties the list, which still held four items, so a caller cannot go on with
    // old results.
    EXPECT_FALSE(TMethods::GetKalaInfoByBarcode(QStringLiteral("6260000000017"), goods));
    EXPECT_TRUE(goods.isEmpty());
}

// Adds a finished year to the accounts and people of GoodsBalance, and a view of the purchase
// heads. The tests check that opening documents take the place of that year completely or not at
// all.
class OpeningStock : public GoodsBalance
{
protected:
    // A past year: two purchases, two sales with a held cheque's receipt tied to the first, an expense with its payment.
    void pastYear()
    {
        purchase(1, QStringLiteral("1402/01/01"), 3, 1, 1, {{Item, 10, 100}});
        purchase(2, QStringLiteral("1402/01/02"), 3, 3, 1, {{Item, 3, 90}});
        sale(1, QStringLiteral("1402/02/01"), 3, 1, 2, {{Item, 3, 150}});
        sale(2, QStringLiteral("1402/02/02"), 3, 1, 2, {{Item, 2, 150}});
        // The link to sale 1 is what has to be loosened before that sale can go while the receipt
        // stays.
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No, Sale_Code) "
                            "VALUES (2, 'cheque', 450, '1402/02/01', 'R-9', 1)"));
        exec(QStringLiteral("INSERT INTO Jobs_Expense (Expense_Code, Expense_Date, Person_Code) VALUES (1, '1402/03/01', 1)"));
        exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Expense_Code) "
                            "VALUES (1, 'cash', 70, '1402/03/01', 1)"));
    }
    QStringList documents()
    {
        // TotalAmount is included although purchase() does not set it, so the lists also compare
        // the totals kept on the heads.
        return rows(QStringLiteral("SELECT Purchase_Code, Conjunction_No, Purchase_Date, Doc_Type, Entry_Type, EntryType_Tag, "
                                   "Warehouse_Code, TotalAmount FROM Jobs_Purchase ORDER BY Purchase_Code"));
    }
};

TEST_P(OpeningStock, OpeningDocumentsReplaceThePastYearAndAreNumberedFromOne)
{
    pastYear();
    // Each entry is a warehouse with the items left in it: general code, item, unit, quantity and
    // price.
    const QList<TOpeningStockDocument> stock{
        {1, {{401, Item, QStringLiteral("kg"), 5, 100}, {401, Other, QStringLiteral("box"), 1.5, 40}}},
        {2, {}}, // nothing left here
        {3, {{401, Item, QStringLiteral("kg"), 3, 90}}},
    };
    // Codes 1 and 2 are taken by the past year, so the new documents are written from 3 on and
    // renumbered once the old ones are gone.
    ASSERT_TRUE(TMethods::CreateOpeningStock(3, QStringLiteral("1403/01/01"), stock));
    const QString head = QStringLiteral("|1403/01/01|موقت|موجودي اول دوره|5|");
    // Warehouse 2 has no items and uses up no number, so warehouse 3 gets document 2. Totals: 5 *
    // 100 + 1.5 * 40 = 560 and 3 * 90 = 270.
    EXPECT_EQ(documents(), QStringList({"1|1" + head + "1|560", "2|2" + head + "3|270"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Purchase_Code, Entry_No, Sub_Code, Quantity, Price, TaxValueApplied "
                                  "FROM Jobs_Purchase_Detail ORDER BY Purchase_Code, Entry_No")),
              QStringList({"1|1|4010001|5|100|1", "1|2|4010002|1.5|40|1", "2|1|4010001|3|90|1"}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Jobs_Expense")).toInt(), 0);
    // The carried receipt and payment stay, tied to no document.
    EXPECT_EQ(rows(QStringLiteral("SELECT Serial_No, Amount, Sale_Code FROM Jobs_SaleCheckout")), QStringList({"R-9|450|NULL"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Amount, Expense_Code FROM Jobs_PurchaseCheckout")), QStringList({"70|NULL"}));
    // Only the opening quantity counts. If the figures of the past year had stayed, its 10 bought
    // and 5 sold would make this 10.
    EXPECT_DOUBLE_EQ(quantity(Item, 1, "1403/01/01"), 5);
    EXPECT_DOUBLE_EQ(quantity(Other, 1, "1403/01/01"), 1.5);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(OpeningStock, AFailureLeavesTheYearAsItWas)
{
    pastYear();
    purchase(4, QStringLiteral("1402/12/01"), 3, 1, 1, {{Item, 1, 100}});
    const QStringList before = documents();
    // Code 4 is taken, so the second document fails after the first one (code 3) was written.
    const QList<TOpeningStockDocument> stock{{1, {{401, Item, QStringLiteral("kg"), 5, 100}}},
                                             {3, {{401, Item, QStringLiteral("kg"), 3, 90}}}};
    EXPECT_FALSE(TMethods::CreateOpeningStock(3, QStringLiteral("1403/01/01"), stock));
    EXPECT_EQ(documents(), before);
    // One row for each of the purchases 1, 2 and 4; the row written for code 3 is gone again.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Jobs_Purchase_Detail")).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale")).toInt(), 2);
    // The receipt is still tied to sale 1, so the loosening of links is undone together with the
    // rest.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sale_Code FROM Jobs_SaleCheckout")), QStringList({"1"}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastText().startsWith(StoredProcErrorText));
}

TEST_P(OpeningStock, ThePartsStatementsOneByOneEndTheSameWay)
{
    pastYear();
    // Code 4 leaves a gap after the past documents 1 and 2.
    ASSERT_TRUE(TMethods::InsertNewPurchaseDoc(4, QStringLiteral("1403/01/01"), 3));
    ASSERT_TRUE(TMethods::InsertNewPurchaseDocDetail(4, 1, 401, Item, QStringLiteral("kg"), 3, 90));
    // The past documents below 3 are removed, and document 4 becomes number 1 despite the gap. Its
    // total is 3 * 90 = 270.
    ASSERT_TRUE(TMethods::UpdateOpenAccountsPurchase(3));
    EXPECT_EQ(documents(), QStringList({"1|1|1403/01/01|موقت|موجودي اول دوره|5|3|270"}));
    // Zero is refused as a starting code.
    EXPECT_FALSE(TMethods::UpdateOpenAccountsPurchase(0));
}

INSTANTIATE_ON_BOTH_ENGINES(GoodsBalance);
// The derived fixture is a suite of its own and needs its own instantiation; the GoodsBalance
// tests are not repeated under it.
INSTANTIATE_ON_BOTH_ENGINES(OpeningStock);

} // namespace
