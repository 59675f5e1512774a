/*
 * Checks the stock balance, average price and last price that TMethods computes for a goods
 * account from purchase and sale rows. The fixture adds three accounts to the year database its
 * base prepares, and each test then writes documents through purchase() and sale() before asking
 * for a figure at a date. Tag 4 marks a return on either side. The last test settles what a caller
 * gets back when a query fails.
 */
#include <gtest/gtest.h>

#include "YearTestSupport.h"

namespace {

class GoodsFigures : public YearDataBase
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base only leaves the base's function, so it is checked for here
        // before rows are written to a database that may not be ready.
        YearDataBase::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES "
                            "(4, 401, 4010001, 'item'), (4, 401, 4010002, 'other'), (3, 301, 3010001, 'service')"));
    }

    // Shared by purchase() and sale(), so no document code repeats within a test.
    int nextCode = 0;

    void purchase(const QString &date, int tag, qint64 goods, double quantity, qint64 price)
    {
        ++nextCode;
        exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, EntryType_Tag) VALUES (?, ?, ?)"),
             {nextCode, date, tag});
        exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, Sub_Code, Quantity, Price) VALUES (?, 1, ?, ?, ?)"),
             {nextCode, goods, quantity, price});
    }
    void sale(const QString &date, int tag, qint64 goods, double quantity, qint64 price)
    {
        ++nextCode;
        exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, ExitType_Tag) VALUES (?, ?, ?)"), {nextCode, date, tag});
        exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price) VALUES (?, 1, ?, ?, ?)"),
             {nextCode, goods, quantity, price});
    }
};

TEST_P(GoodsFigures, BalanceCountsReturnsAgainstTheirSide)
{
    purchase(QStringLiteral("1403/01/01"), 3, 4010001, 10, 100);
    purchase(QStringLiteral("1403/01/05"), 4, 4010001, 2, 100); // returned to the supplier
    sale(QStringLiteral("1403/01/06"), 3, 4010001, 3, 150);
    // 10 bought - 2 returned - 3 sold = 5. At 1403/01/05 the return of that same day counts but
    // the sale of the next day does not: 10 - 2 = 8.
    EXPECT_DOUBLE_EQ(TMethods::GetGoodsBalance(4010001, QStringLiteral("1403/12/29")), 5);
    EXPECT_DOUBLE_EQ(TMethods::GetGoodsBalance(4010001, QStringLiteral("1403/01/05")), 8);
    sale(QStringLiteral("1403/02/01"), 4, 4010001, 1.5, 150); // the buyer brought it back
    EXPECT_DOUBLE_EQ(TMethods::GetGoodsBalance(4010001, QStringLiteral("1403/12/29")), 6.5);
    EXPECT_DOUBLE_EQ(TMethods::GetGoodsBalance(4010002, QStringLiteral("1403/12/29")), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(GoodsFigures, BalanceIsOnlyForGoods)
{
    purchase(QStringLiteral("1403/01/01"), 3, 3010001, 10, 100);
    EXPECT_DOUBLE_EQ(TMethods::GetGoodsBalance(3010001, QStringLiteral("1403/12/29")), 0);
}

TEST_P(GoodsFigures, AveragePriceIsWeightedByQuantityUpToTheDate)
{
    EXPECT_EQ(TMethods::GetAvgPrice(1, 4010001, QStringLiteral("1403/12/29")), 0);
    purchase(QStringLiteral("1403/01/01"), 3, 4010001, 1, 100);
    purchase(QStringLiteral("1403/01/02"), 3, 4010001, 2, 151);
    purchase(QStringLiteral("1403/06/01"), 3, 4010001, 5, 9999);
    EXPECT_EQ(TMethods::GetAvgPrice(1, 4010001, QStringLiteral("1403/01/31")), 134); // 402 / 3
    // The price is beyond 32 bits, so a narrower result would show. If the kind 7 row below
    // counted, the average would fall to 3000000000 / 6 = 500000000.
    sale(QStringLiteral("1403/01/03"), 1, 4010001, 1, 3000000000LL);
    sale(QStringLiteral("1403/01/03"), 7, 4010001, 5, 0); // kind 7 carries no price
    EXPECT_EQ(TMethods::GetAvgPrice(2, 4010001, QStringLiteral("1403/01/31")), 3000000000LL);
    EXPECT_EQ(TMethods::GetAvgPrice(2, 4010001, QStringLiteral("1403/01/02")), 0);
}

TEST_P(GoodsFigures, LastPriceIsTheLatestRowUpToTheDate)
{
    EXPECT_EQ(TMethods::GetLastPrice(1, 4010001, QStringLiteral("1403/12/29")), 0);
    purchase(QStringLiteral("1403/01/01"), 3, 4010001, 1, 100);
    purchase(QStringLiteral("1403/03/01"), 3, 4010001, 1, 120);
    purchase(QStringLiteral("1403/03/02"), 4, 4010001, 1, 999); // a return is no purchase
    purchase(QStringLiteral("1403/05/01"), 3, 4010001, 1, 130);
    sale(QStringLiteral("1403/02/01"), 1, 4010001, 1, 200);
    // Later than the priced sale, yet the year-end answer stays 200: a row without a price is
    // passed over, not reported as 0.
    sale(QStringLiteral("1403/02/03"), 7, 4010001, 1, 0);
    struct Case {
        int kind;
        const char *date;
        std::int64_t price;
    };
    const Case cases[] = {
        {1, "1403/02/15", 100}, {1, "1403/04/01", 120}, {1, "1403/12/29", 130}, {1, "1402/12/29", 0},
        {2, "1403/02/02", 200}, {2, "1403/12/29", 200},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TMethods::GetLastPrice(c.kind, 4010001, QString::fromUtf8(c.date)), c.price) << c.kind << " " << c.date;
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(GoodsFigures, FailedQueriesAnswerAsTheirCallersExpect)
{
    dropTable(QStringLiteral("Jobs_Sale_Detail"));
    dropTable(QStringLiteral("Jobs_GoodsStock")); // the balance's figures
    // -1 tells a failed query from 0, which means no price was found. The average and the balance
    // answer 0 in both cases, so there only SQLErrorFlag shows the failure.
    EXPECT_EQ(TMethods::GetLastPrice(2, 4010001, QStringLiteral("1403/12/29")), -1);
    EXPECT_EQ(TMethods::GetLastPrice(3, 4010001, QStringLiteral("1403/12/29")), -1);
    EXPECT_EQ(TMethods::GetAvgPrice(2, 4010001, QStringLiteral("1403/12/29")), 0);
    EXPECT_TRUE(SQLErrorFlag);
    EXPECT_DOUBLE_EQ(TMethods::GetGoodsBalance(4010001, QStringLiteral("1403/12/29")), 0);
    EXPECT_TRUE(SQLErrorFlag);
    EXPECT_EQ(dialogs.messages().size(), 4);
}

INSTANTIATE_ON_BOTH_ENGINES(GoodsFigures);

} // namespace
