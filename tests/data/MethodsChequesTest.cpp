/*
 * Checks the serials of cheque leaves, the state changes of issued and received cheques, and the
 * cash and bank balances. The serial arithmetic is tested on its own; the other tests run on a
 * year database through a fixture that starts with one bank and two cheque books but no leaves, so
 * a test that needs leaves creates them first. Results are read back from the tables as text rows,
 * and a failure is seen in the return value, the error flag and the recorded dialogs.
 */
#include <gtest/gtest.h>

#include "YearTestSupport.h"

namespace {

TEST(ChequeLeafSerials, NumbersFollowTheFirstSerialWithTheWidthOfTheNumberAfterTheLast)
{
    struct Case {
        const char *first;
        int sheets;
        QStringList expected;
    };
    // The width comes from the number after the last leaf. From 1 with 9 sheets the last leaf is 9
    // and the next number 10, so two digits: 25/01. With 8 sheets the next number is 9 and one
    // digit is enough. From 98 with 3 sheets it is 101, so 98 becomes 098. The eighteen-digit case
    // runs into a nineteen-digit next number and gains a zero.
    const Case cases[] = {
        {"25/1", 9, {"25/01", "25/02", "25/03", "25/04", "25/05", "25/06", "25/07", "25/08", "25/09"}},
        {"25/1", 8, {"25/1", "25/2", "25/3", "25/4", "25/5", "25/6", "25/7", "25/8"}},
        {"25/98", 3, {"25/098", "25/099", "25/100"}},
        {"A/B/7", 2, {}}, // cut at the first "/"; the rest is no number: no leaves
        {"125", 2, {"125", "126"}},
        {"xyz", 3, {}},
        {"25/x1", 3, {}},
        {"25/+5", 2, {}},
        {"25/3000000000", 2, {"25/3000000000", "25/3000000001"}}, // past 32 bits
        {"25/۱۲", 2, {"25/12", "25/13"}}, // Persian digits
        {"999999999999999998", 2, {"0999999999999999998", "0999999999999999999"}},
        {"1234567890123456789", 1, {}}, // more than eighteen digits
        {"25/0012", 3, {"25/0012", "25/0013", "25/0014"}}, // the typed leading zeros stay
        {"25/1", 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        // The literals hold UTF-8, so the Persian digits reach the function intact only through
        // fromUtf8.
        EXPECT_EQ(ChequeLeafSerials(QString::fromUtf8(c.first), c.sheets), c.expected);
    }
}

class Cheques : public YearDataBase
{
protected:
    void SetUp() override
    {
        YearDataBase::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts would go on without a usable database.
        if (HasFatalFailure())
            return;
        // The insert gives no code, and the tests address this bank as 1.
        exec(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Name, Branch, AccountNumber) VALUES (?, ?, ?)"),
             {QString::fromUtf8("ملت"), QString::fromUtf8("مرکزی"), QStringLiteral("123-45")});
        // The tests address these books as 1 and 2, so the order of the two inserts matters.
        exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets, Bank_Code) VALUES ('25/1', 9, 1)"));
        exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets, Bank_Code) VALUES ('77/5', 3, 1)"));
    }

    // Gives one string for each leaf with its fields joined by "|" and a database null shown as
    // NULL. Sorting by RowNo makes two results comparable; a book without leaves gives an empty
    // list.
    QStringList leaves(int book)
    {
        return rows(QStringLiteral("SELECT RowNo, Serial_No, Cheque_Status, Cheque_Amount FROM Jobs_DetailChecks "
                                   "WHERE BookNo = %1 ORDER BY RowNo").arg(book));
    }

    // The place goes into PaymentType. A null QVariant leaves it NULL, which stands for a cheque
    // whose money has not reached the cash box or a bank.
    void receipt(const QString &serial, qint64 amount, const QVariant &place, const QVariant &bank = QVariant())
    {
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Amount_Type, Amount, Serial_No, PaymentType, Bank_Code) "
                            "VALUES ('x', ?, ?, ?, ?)"),
             {amount, serial, place, bank});
    }
    // A payment can also name its book, because the same serial may occur in two books.
    void payment(const QString &serial, qint64 amount, const QVariant &place, const QVariant &bank = QVariant(),
                 const QVariant &book = QVariant())
    {
        exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Amount_Type, Amount, Serial_No, PaymentType, Bank_Code, BookNo) "
                            "VALUES ('x', ?, ?, ?, ?, ?)"),
             {amount, serial, place, bank, book});
    }
};

TEST_P(Cheques, CreateCheckSerialsReplacesTheLeavesOfTheBookWithBlankOnes)
{
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("77/5"), 3, 2));
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("25/1"), 9, 1));
    // The second call for book 1 must remove the nine leaves first: two rows remain, not eleven.
    // With two sheets the next number is 3, so the serials now have one digit.
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("25/1"), 2, 1));
    const QString blank = ChequeStateBlank;
    EXPECT_EQ(leaves(1), QStringList({"1|25/1|" + blank + "|NULL", "2|25/2|" + blank + "|NULL"}));
    EXPECT_EQ(leaves(2).size(), 3);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_P(Cheques, CreateCheckSerialsThatFailsMidwayKeepsTheOldLeaves)
{
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("77/5"), 3, 2));
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("25/1"), 2, 1));
    // Leaf 77/5 of book 2 makes the third new leaf of book 1 collide.
    exec(QStringLiteral("CREATE UNIQUE INDEX UX_Test_Serial ON Jobs_DetailChecks (Serial_No)"));
    const QStringList before = leaves(1);
    // The new serials are 77/3 to 77/6, so 77/3 and 77/4 fit and 77/5 collides. The old leaves are
    // back afterwards only if their removal and the new inserts share one transaction.
    EXPECT_FALSE(TMethods::CreateCheckSerials(QStringLiteral("77/3"), 4, 1));
    EXPECT_TRUE(SQLErrorFlag);
    EXPECT_EQ(leaves(1), before);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QueryErrorText));
}

TEST_P(Cheques, SerialDuplicatesAreFoundByPrefixAndNumberWhateverTheirZeros)
{
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("25/1"), 9, 1)); // 25/01 .. 25/09
    struct Case {
        const char *first;
        int sheets;
        std::int64_t found;
    };
    // Numbers are compared, not texts: 25/9 with 5 sheets covers 9 to 13 and meets only 25/09, and
    // 25/0005 with 2 sheets meets 25/05 and 25/06. A bare 5 has no prefix and so matches no leaf
    // of 25, and the underscore does not act as a wildcard.
    const Case cases[] = {
        {"25/1", 9, 9}, {"25/9", 5, 1}, {"25/10", 5, 0}, {"25/0005", 2, 2}, {"26/1", 9, 0}, {"5", 3, 0}, {"25/_", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(TMethods::IsChequeSerialNoDuplicate(QString::fromUtf8(c.first), c.sheets), c.found);
    }
    // This check looks at the first serials of the books, where SetUp stored 25/1 once. The
    // percent sign must not match as a wildcard either.
    EXPECT_EQ(TMethods::IsFirstSheetNoDuplicate(QStringLiteral("25/1")), 1);
    EXPECT_EQ(TMethods::IsFirstSheetNoDuplicate(QStringLiteral("25/%")), 0);
}

TEST_P(Cheques, ChecksWhoseQueryFailedAnswerMinusOne)
{
    dropTable(QStringLiteral("Jobs_DetailChecks"));
    // Minus one keeps a failed query apart from 0, which means that no duplicate was found.
    EXPECT_EQ(TMethods::IsChequeSerialNoDuplicate(QStringLiteral("25/1"), 9), -1);
    EXPECT_TRUE(SQLErrorFlag);
    dropTable(QStringLiteral("Jobs_ChecksBook"));
    EXPECT_EQ(TMethods::IsFirstSheetNoDuplicate(QStringLiteral("25/1")), -1);
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST_P(Cheques, LeafStateChangesStoreEmptyTextsAsEmptyTexts)
{
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("25/1"), 3, 1));
    // The quote, the Persian letters and the wildcard signs must come back exactly as they went
    // in.
    const QString recipient = QString::fromUtf8("O'Brien «علی» 100%_");
    // The empty receipt date must be stored as an empty text, which shows below as nothing between
    // two bars instead of NULL. The amount does not fit in 32 bits.
    ASSERT_TRUE(TMethods::UpdateCheckStatus(1, QStringLiteral("25/2"), QString::fromUtf8("صادر شده"), QStringLiteral("1403/02/01"),
                                            QStringLiteral("1403/03/01"), QString(), recipient, 5000000000LL));
    EXPECT_EQ(rows(QStringLiteral("SELECT Cheque_Status, Cheque_IssueDate, Cheque_DueDate, Cheque_ReceiptDate, Recipient, "
                                  "Cheque_Amount FROM Jobs_DetailChecks WHERE RowNo = 2")),
              QStringList(QString::fromUtf8("صادر شده") + "|1403/02/01|1403/03/01||" + recipient + "|5000000000"));
    ASSERT_TRUE(TMethods::UpdateCheckStatus2(1, QStringLiteral("25/2"), QString::fromUtf8("برگشت خورده"), QString(), 1234));
    EXPECT_EQ(rows(QStringLiteral("SELECT Cheque_Status, Cheque_ReceiptDate, Cheque_FineAmount FROM Jobs_DetailChecks WHERE RowNo = 2")),
              QStringList(QString::fromUtf8("برگشت خورده") + "||1234"));
    // The other leaves are untouched.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Jobs_DetailChecks WHERE Cheque_Status = '%1'").arg(ChequeStateBlank)),
              QStringList("2"));
}

TEST_P(Cheques, AStateChangeOfACheckThatIsNotThereIsRefused)
{
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("25/1"), 3, 1));
    // Leaf 25/2 exists in book 1 only. An update that matches no row counts as a failure and shows
    // a message, even though the statement itself ran.
    EXPECT_FALSE(TMethods::UpdateCheckStatus2(2, QStringLiteral("25/2"), QStringLiteral("x"), QString(), 0));
    EXPECT_FALSE(TMethods::UpdateReceivedCheckStatus(QStringLiteral("nope"), QStringLiteral("x"), QString(), 0));
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST_P(Cheques, CollectingALeafMovesItsPaymentRowsToTheBankInTheSameTransaction)
{
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("25/1"), 3, 1));
    // With no place set, this payment is in no balance yet, so bank 1 still stands at 0 below.
    payment(QStringLiteral("25/2"), 700, QVariant(), QVariant(), 1);
    payment(QStringLiteral("25/2"), 55, QVariant(), QVariant(), 2); // same serial, another book
    std::int64_t balance = -1;
    ASSERT_TRUE(TMethods::GetCashAndBankBalance(TMethods::BankFilter(1), balance));
    EXPECT_EQ(balance, 0);

    // Passing a place makes the state change also write this type and bank code to the payment
    // rows of the leaf.
    const TTreasuryPlace bank{PaymentTypeBank, 1};
    ASSERT_TRUE(TMethods::UpdateCheckStatus2(1, QStringLiteral("25/2"), QString::fromUtf8("وصول شده"), QStringLiteral("1403/04/01"),
                                             0, &bank));
    ASSERT_TRUE(TMethods::GetCashAndBankBalance(TMethods::BankFilter(1), balance));
    EXPECT_EQ(balance, -700);
    // The row left without a place is the 55 of book 2: serial and book must both match.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Jobs_PurchaseCheckout WHERE PaymentType IS NULL")), QStringList("1"));
}

TEST_P(Cheques, CollectingAReceivedChequeMovesItsReceiptsOrChangesNothing)
{
    exec(QStringLiteral("INSERT INTO Jobs_ReceivedCheques (Serial_No, Cheque_Status) VALUES ('R-1', ?)"),
         {QString::fromUtf8("نزد صندوق")});
    receipt(QStringLiteral("R-1"), 300, QVariant());
    receipt(QStringLiteral("R-1"), 200, QVariant());
    const QString before = rows(QStringLiteral("SELECT Cheque_Status FROM Jobs_ReceivedCheques")).join(',');

    // Both receipt rows cannot take the same place: the second update fails after the first
    // statement succeeded, and the cheque keeps its state.
    exec(QStringLiteral("CREATE UNIQUE INDEX UX_Test_Place ON Jobs_SaleCheckout (Serial_No, PaymentType)"));
    const TTreasuryPlace cash{PaymentTypeCashBox, 0};
    EXPECT_FALSE(TMethods::UpdateReceivedCheckStatus(QStringLiteral("R-1"), QString::fromUtf8("وصول شده"),
                                                     QStringLiteral("1403/05/01"), 10, &cash));
    EXPECT_EQ(rows(QStringLiteral("SELECT Cheque_Status FROM Jobs_ReceivedCheques")).join(','), before);
    // Neither receipt may keep the new place, or the money would count as collected while the
    // cheque is still held.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Jobs_SaleCheckout WHERE PaymentType IS NULL")), QStringList("2"));

    exec(QStringLiteral("DROP INDEX UX_Test_Place"));
    ASSERT_TRUE(TMethods::UpdateReceivedCheckStatus(QStringLiteral("R-1"), QString::fromUtf8("وصول شده"), QString(), 10, &cash));
    EXPECT_EQ(rows(QStringLiteral("SELECT Cheque_Status, Receipt_Date, Cheque_FineAmount FROM Jobs_ReceivedCheques")),
              QStringList(QString::fromUtf8("وصول شده") + "||10"));
    std::int64_t balance = 0;
    ASSERT_TRUE(TMethods::GetCashAndBankBalance(TMethods::CashBoxFilter(), balance));
    EXPECT_EQ(balance, 500);
    // The bank code 0 of the cash box place must not be stored as if it were a bank.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Jobs_SaleCheckout WHERE Bank_Code IS NULL")), QStringList("2"));
}

TEST_P(Cheques, BalanceIsReceiptsMinusPaymentsOfOnePlace)
{
    std::int64_t balance = -1;
    ASSERT_TRUE(TMethods::GetCashAndBankBalance(TMethods::CashBoxFilter(), balance));
    EXPECT_EQ(balance, 0);

    receipt(QString(), 1000, PaymentTypeCashBox);
    receipt(QString(), 4000000000LL, PaymentTypeCashBox);
    payment(QString(), 300, PaymentTypeCashBox);
    receipt(QString(), 900, PaymentTypeBank, 1);
    receipt(QString(), 50, PaymentTypeBank, 2);
    payment(QString(), 100, PaymentTypeBank, 1);
    receipt(QStringLiteral("R-9"), 7777, QVariant()); // a received cheque not collected yet
    payment(QString(), 11, QStringLiteral("1"));        // a spent cheque collected by its holder

    struct Case {
        SqlCondition filter;
        std::int64_t expected;
    };
    // Cash box: 1000 + 4000000000 - 300 = 4000000700, beyond 32 bits. Bank 1: 900 - 100 = 800.
    // Bank 3 has no rows and gives 0. The 7777 and the 11 belong to neither place and are left
    // out.
    const Case cases[] = {
        {TMethods::CashBoxFilter(), 4000000700LL},
        {TMethods::BankFilter(1), 800},
        {TMethods::BankFilter(2), 50},
        {TMethods::BankFilter(3), 0},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(TMethods::GetCashAndBankBalance(c.filter, balance));
        EXPECT_EQ(balance, c.expected) << c.filter.sql().toStdString();
    }
}

TEST_P(Cheques, AFailedBalanceQueryAnswersFalseAndZero)
{
    dropTable(QStringLiteral("Jobs_PurchaseCheckout"));
    // Starting from 99 shows that the failing call itself writes the 0. A caller has to look at
    // the return value, since 0 is also a valid balance.
    std::int64_t balance = 99;
    EXPECT_FALSE(TMethods::GetCashAndBankBalance(TMethods::CashBoxFilter(), balance));
    EXPECT_EQ(balance, 0);
    EXPECT_TRUE(SQLErrorFlag);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_P(Cheques, BankInformationJoinsNameAndBranch)
{
    QString name, account;
    ASSERT_TRUE(TMethods::GetBankInformation(1, name, account));
    EXPECT_EQ(name, QString::fromUtf8("ملت-مرکزی"));
    EXPECT_EQ(account, QStringLiteral("123-45"));
    // An unknown bank is no error: the call succeeds and clears both texts, which still hold the
    // values of bank 1.
    ASSERT_TRUE(TMethods::GetBankInformation(9, name, account));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(account.isEmpty());
}

TEST_P(Cheques, DeleteCheckBookDeletesOnlyItsLeaves)
{
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("25/1"), 3, 1));
    // Book 2 gets leaves too, so a delete that ignored the book number would show.
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("77/5"), 3, 2));
    ASSERT_TRUE(TMethods::DeleteCheckBook(1));
    EXPECT_TRUE(leaves(1).isEmpty());
    EXPECT_EQ(leaves(2).size(), 3);
}

// The TEST_P bodies above run only through this instantiation.
INSTANTIATE_ON_BOTH_ENGINES(Cheques);

} // namespace
