/*
 * Checks the list queries behind the treasury and account windows, and the commands that read and
 * save an opening balance, against real tables. SetUp stores two people, one bank and one book of
 * five cheque leaves, and the small helpers add cheques, receipts and installments that refer to
 * them by code. A test then runs a query through ListRows, which gives one text per row with the
 * asked columns joined by a bar and NULL spelled out. Since those texts are compared as ordered
 * lists, the tests pin the order and the row numbers as well as the content.
 */
#include <gtest/gtest.h>

#include "ListQueryTestSupport.h"
#include "YearTestSupport.h"
#include "data/DmRulesCheckout.h"

namespace {

// The state that takes a cheque or an installment off both due lists; the tests write it to rows
// that must not come back.
const QString Collected = QStringLiteral("وصول شده");

// The helpers use fixed codes: person 1 is Ali, person 2 is Reza, bank 1 is Mellat and cheque book
// 1 is the one made in SetUp. They rely on the tables numbering their first rows from 1, so
// another person, bank or book added earlier in SetUp would shift the expected names.
class TreasuryLists : public YearDataBase
{
protected:
    void SetUp() override
    {
        YearDataBase::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts would run with no usable database.
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName) VALUES ('Ali', 'A'), ('Reza', 'R')"));
        exec(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Name, Branch, AccountNumber, AccountOwner) VALUES ('Mellat', 'C', '77-1', 'Shop')"));
        exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets, Bank_Code) VALUES ('25/1', 5, 1)"));
        // Makes the leaves of the book just stored, which ownCheque later updates. Without them
        // its UPDATE would match no row and the cheque would be missing from the list.
        ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("25/1"), 5, 1));
    }

    // A leaf of the own book given to a person by a payment.
    void ownCheque(const QString &serial, const QString &state, const QString &due, qint64 amount, const QVariant &person)
    {
        // The leaf exists already, so it is updated and not inserted; the serial must be one that
        // SetUp made.
        exec(QStringLiteral("UPDATE Jobs_DetailChecks SET Cheque_Status = ?, Cheque_DueDate = ?, Cheque_Amount = ? "
                            "WHERE BookNo = 1 AND Serial_No = ?"),
             {state, due, amount, serial});
        // The payment ties the leaf to its party by book and serial number. A null person is
        // stored as NULL, which gives a cheque without a name.
        exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, BookNo, Serial_No, "
                            "PaymentType, Bank_Code) VALUES (?, ?, ?, '1403/01/01', 1, ?, ?, 1)"),
             {person, AmountTypeIssueCheque, amount, serial, PaymentTypeBank});
    }
    // The cheque comes from person 2 and carries its own bank details, which differ from those of
    // the shop's bank, so a test can tell which of the two a list shows.
    void receivedCheque(const QString &serial, const QString &state, const QString &due, qint64 amount)
    {
        exec(QStringLiteral("INSERT INTO Jobs_ReceivedCheques (Serial_No, Person_Code, Due_Date, Cheque_Amount, Cheque_Status, "
                            "Bank_Name, Account_Number, Account_Owner) VALUES (?, 2, ?, ?, ?, 'Melli', '88-2', 'Reza')"),
             {serial, due, amount, state});
    }
    void receipt(const QString &kind, const QString &serial, qint64 amount)
    {
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No) "
                            "VALUES (2, ?, ?, '1403/01/01', ?)"),
             {kind, amount, serial});
    }
    // Hands a received cheque on to person 1. The payment has no book number, because the leaf is
    // not from the shop's own book.
    void spent(const QString &serial, qint64 amount)
    {
        exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No) "
                            "VALUES (1, ?, ?, '1403/01/02', ?)"),
             {AmountTypeSpendCheque, amount, serial});
    }
    // The plan and the number together identify an installment; the due list shows them as one
    // serial, such as 1/2.
    void installment(int plan, int number, const QString &state, const QString &due, qint64 amount)
    {
        exec(QStringLiteral("INSERT INTO Jobs_Installment (InstallmentList_Code, Installment_Code, Installment_Amount, "
                            "Installment_DueDate, Installment_Status) VALUES (?, ?, ?, ?, ?)"),
             {plan, number, amount, due, state});
    }

    const QStringList dueColumns{QStringLiteral("RowNumber"), QStringLiteral("Serial_No"), QStringLiteral("Amount"),
                                 QStringLiteral("DueDate"), QStringLiteral("FullName"), QStringLiteral("PayOff_Status")};
};

// The list joins two sources: leaves of the shop's own book that are still open, and received
// cheques passed on to somebody else.
TEST_P(TreasuryLists, PayableDueListHoldsTheOpenChequesDueByTheDate)
{
    ownCheque(QStringLiteral("25/1"), ChequeStateIssued, QStringLiteral("1403/02/10"), 1000, 1);
    ownCheque(QStringLiteral("25/2"), Collected, QStringLiteral("1403/02/01"), 2000, 1);          // paid: not listed
    ownCheque(QStringLiteral("25/3"), ChequeStateIssued, QStringLiteral("1403/02/11"), 3000, 1);  // due after the date
    ownCheque(QStringLiteral("25/4"), ChequeStateIssued, QStringLiteral("1403/01/20"), 4000, QVariant()); // no party
    receivedCheque(QStringLiteral("R-1"), ChequeStateSpent, QStringLiteral("1403/02/05"), 500);
    spent(QStringLiteral("R-1"), 500);
    // The date itself counts, so 25/1 due on 1403/02/10 is in and 25/3 due a day later is out.
    // Rows run by due date and not by serial or by source. R-1 came from Reza but shows Ali, the
    // person it was given to. 25/4 has no party and must still be listed, with NULL as its name.
    EXPECT_EQ(ListRows(TMethods::OpenChequesDueDateQuery(QStringLiteral("1403/02/10"), true), dueColumns),
              QStringList({"1|25/4|4000|1403/01/20|NULL|" + ChequeStateIssued,
                           "2|R-1|500|1403/02/05|Ali A|" + ChequeStateSpent,
                           "3|25/1|1000|1403/02/10|Ali A|" + ChequeStateIssued}));
    // An own leaf takes its bank details from the shop's bank, a passed-on cheque from its own
    // record. The order is that of the rows above, so R-1 is in the middle.
    const QStringList bank = ListRows(TMethods::OpenChequesDueDateQuery(QStringLiteral("1403/02/10"), true),
                                      {QStringLiteral("Bank_Name"), QStringLiteral("Account_Number"), QStringLiteral("Account_Owner")});
    EXPECT_EQ(bank, QStringList({"Mellat|77-1|Shop", "Melli|88-2|Reza", "Mellat|77-1|Shop"}));
}

TEST_P(TreasuryLists, ReceivableDueListHoldsHeldChequesAndInstallmentsNotCollected)
{
    receivedCheque(QStringLiteral("R-1"), ChequeStateHeld, QStringLiteral("1403/03/01"), 100);
    receipt(AmountTypeReceivedCheque, QStringLiteral("R-1"), 100);
    receivedCheque(QStringLiteral("R-2"), Collected, QStringLiteral("1403/02/01"), 200);
    receipt(AmountTypeReceivedCheque, QStringLiteral("R-2"), 200);
    receivedCheque(QStringLiteral("R-3"), ChequeStateInCollection, QStringLiteral("1403/02/15"), 300);
    receipt(AmountTypeReceivedCheque, QStringLiteral("R-3"), 300);
    exec(QStringLiteral("INSERT INTO Jobs_InstallmentList (Person_Code, Description) VALUES (1, 'plan')"));
    installment(1, 1, Collected, QStringLiteral("1403/01/15"), 50);
    installment(1, 2, ChequeStateIssued, QStringLiteral("1403/02/15"), 60);
    installment(1, 3, ChequeStateIssued, QStringLiteral("1403/03/15"), 70);
    // R-2 and installment 1 are collected, and installment 3 falls due after the date. Installment
    // 2 and R-3 share the due date 1403/02/15, and the installment is expected first.
    EXPECT_EQ(ListRows(TMethods::OpenChequesDueDateQuery(QStringLiteral("1403/03/01"), false), dueColumns),
              QStringList({"1|1/2|60|1403/02/15|Ali A|" + ChequeStateIssued,
                           "2|R-3|300|1403/02/15|Reza R|" + ChequeStateInCollection,
                           "3|R-1|100|1403/03/01|Reza R|" + ChequeStateHeld}));
    // The kind of each row, in the same order, tells an installment from a cheque.
    EXPECT_EQ(ListRows(TMethods::OpenChequesDueDateQuery(QStringLiteral("1403/03/01"), false), {QStringLiteral("Amount_Type")}),
              QStringList({AmountTypeInstallment, AmountTypeReceivedCheque, AmountTypeReceivedCheque}));
    // Only installment 1 is due by this date, and it is collected, so the list is empty.
    EXPECT_EQ(ListRows(TMethods::OpenChequesDueDateQuery(QStringLiteral("1403/01/31"), false), dueColumns), QStringList());
}

// The notes are stored as c, a, b, so an answer in the order of storing would fail. Those of one
// day follow their time: b at 08:00 comes before c at 09:00.
TEST_P(TreasuryLists, ToDoNotesOfADayOrAllNumberedInDateOrder)
{
    exec(QStringLiteral("INSERT INTO ToDoJobs (ToDoDescription, ToDoDate, ToDoTime) VALUES ('c', '1403/02/01', '09:00'), "
                        "('a', '1403/01/01', '10:00'), ('b', '1403/02/01', '08:00')"));
    EXPECT_EQ(ListRows(TMethods::OpenToDoJobsQuery(QString()), {QStringLiteral("RowCode"), QStringLiteral("ToDoDescription")}),
              QStringList({"1|a", "2|b", "3|c"}));
    // Numbers are given after the filter, so b is row 2 of the full list but row 1 of its day.
    EXPECT_EQ(ListRows(TMethods::OpenToDoJobsQuery(QStringLiteral("1403/02/01")),
                       {QStringLiteral("RowCode"), QStringLiteral("ToDoDescription")}),
              QStringList({"1|b", "2|c"}));
}

TEST_P(TreasuryLists, UsersListNeverCarriesPasswords)
{
    exec(QStringLiteral("INSERT INTO Users (User_Code, Name_Family, User_Name, PassWord, UserState) VALUES "
                        "(7, 'Second', 'two', 'hash-2', 'x'), (3, 'First', 'one', 'hash-1', 'x')"));
    const TListQuery users = TMethods::OpenUsersListQuery(SqlCondition());
    // Compares the full set of columns, so a password column added to the query later fails here
    // even if no window shows it.
    EXPECT_EQ(ListColumns(users), QStringList({"rowcode", "user_code", "name_family", "user_name", "userstate"}));
    // User 3 was stored after user 7 but comes first, because the list runs by user code.
    EXPECT_EQ(ListRows(users, {QStringLiteral("RowCode"), QStringLiteral("User_Name")}), QStringList({"1|one", "2|two"}));
    EXPECT_EQ(ListRows(TMethods::OpenUsersListQuery(SqlCondition::equals(QStringLiteral("User_Name"), QStringLiteral("two"))),
                       {QStringLiteral("RowCode"), QStringLiteral("User_Code")}),
              QStringList({"1|7"}));
}

TEST_P(TreasuryLists, AccountSearchAtEveryLevel)
{
    exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name, Group_Class) VALUES (4, 'Goods', 1), (3, 'Costs', 5)"));
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, 'Food'), "
                        "(3, 301, 'Rent')"));
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name, Barcode, "
                        "SalePrice) VALUES (4, 401, 4010002, 'Rice 10%_pack', 'kg', '6260000000017', 90), "
                        "(4, 401, 4010001, 'Tea', 'box', NULL, 50), (3, 301, 3010001, 'Shop rent', NULL, NULL, NULL)"));
    exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, DetAcc_Name) VALUES (11, 3010001, 'Main shop')"));
    struct Case {
        TAccountKind kind;
        QStringList columns;
        QStringList rows;
    };
    // Each level must also bring the names of the levels above it, such as Rent for the subsidiary
    // account Shop rent. Rows are expected in the order of their own code, though they were stored
    // in another.
    const Case cases[] = {
        {Group, {"Group_Code", "Group_Name", "Group_Class"}, {"3|Costs|5", "4|Goods|1"}},
        {General, {"General_Code", "GenAcc_Name", "Group_Name"}, {"301|Rent|Costs", "401|Food|Goods"}},
        {Subsidiary, {"Sub_Code", "SubAcc_Name", "GenAcc_Name", "Unit_Name"},
         {"3010001|Shop rent|Rent|NULL", "4010001|Tea|Food|box", "4010002|Rice 10%_pack|Food|kg"}},
        {Detail, {"Detail_Code", "DetAcc_Name", "Sub_Code", "SubAcc_Name", "General_Code", "Group_Code"},
         {"11|Main shop|3010001|Shop rent|301|3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(ListRows(TMethods::OpenSearchAcountsQuery(SqlCondition(), c.kind), c.columns), c.rows);
    }
    // The picker's name search, with a caller's condition kept in force (T1 is the list).
    const SqlCondition goods(QStringLiteral("T1.Group_Code = ?"), {4});
    // Works on a copy, because andAlso extends the condition it is called on and goods is needed
    // again below.
    SqlCondition startsWith = goods;
    startsWith.andAlso(TMethods::AccountNameCondition(Subsidiary, QStringLiteral("Ri"), 0));
    EXPECT_EQ(ListRows(TMethods::OpenSearchAcountsQuery(startsWith, Subsidiary), {QStringLiteral("Sub_Code")}),
              QStringList({"4010002"}));
    SqlCondition contains = goods;
    // Mode 1 finds the text inside the name, where mode 0 above matched its start. The percent
    // sign and underscore are part of the name Rice 10%_pack.
    contains.andAlso(TMethods::AccountNameCondition(Subsidiary, QStringLiteral("0%_"), 1));
    EXPECT_EQ(ListRows(TMethods::OpenSearchAcountsQuery(contains, Subsidiary), {QStringLiteral("Sub_Code")}),
              QStringList({"4010002"}));
    // As a wildcard the percent sign would match all three accounts; taken literally it matches
    // none, since no name starts with it.
    EXPECT_EQ(ListRows(TMethods::OpenSearchAcountsQuery(TMethods::AccountNameCondition(Subsidiary, QStringLiteral("%"), 0),
                                                        Subsidiary),
                       {QStringLiteral("Sub_Code")}),
              QStringList());
    // With no kind given, the search still answers with the columns of subsidiary accounts.
    EXPECT_EQ(ListRows(TMethods::OpenSearchAcountsQuery(SqlCondition::equals(QStringLiteral("Barcode"),
                                                                             QStringLiteral("6260000000017"))),
                       {QStringLiteral("Sub_Code"), QStringLiteral("GenAcc_Name"), QStringLiteral("SalePrice")}),
              QStringList({"4010002|Food|90"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The opening balance is the row of its own kind: a transfer into the same place is never taken for it.
TEST_P(TreasuryLists, OpeningBalanceMatchesOnlyTheOpeningRowOfItsPlace)
{
    // The kind of a transfer row. It sits in the cash box like an opening balance would, and only
    // this text tells them apart.
    const QString fromBank = QStringLiteral("انتقالي به صندوق");
    exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Amount_Type, Amount, PayOff_Date, PaymentType) VALUES (?, 900, '1403/01/05', ?)"),
         {fromBank, PaymentTypeCashBox});
    exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Amount_Type, Amount, PayOff_Date, PaymentType, Bank_Code) "
                        "VALUES (?, 700, '1403/01/06', ?, 1)"),
         {OpeningBalanceKind, PaymentTypeBank});
    // A place is a payment type and a bank code; the cash box has code 0, which is stored as NULL.
    const TTreasuryPlace cash{PaymentTypeCashBox, 0};
    const TTreasuryPlace bank{PaymentTypeBank, 1};
    const TTreasuryPlace otherBank{PaymentTypeBank, 2};
    // Both start with values the first read must overwrite, so a read that leaves them alone
    // fails.
    std::int64_t amount = -1;
    bool stored = true;
    // The return value says whether the read worked; stored says whether there is an opening row.
    // The 900 of the transfer must not show up as the amount.
    ASSERT_TRUE(TMethods::GetOpeningBalance(cash, amount, stored));
    EXPECT_FALSE(stored);
    EXPECT_EQ(amount, 0);
    ASSERT_TRUE(TMethods::GetOpeningBalance(bank, amount, stored));
    EXPECT_TRUE(stored);
    EXPECT_EQ(amount, 700);

    ASSERT_TRUE(TMethods::SaveOpeningBalance(cash, 5000000000LL, QStringLiteral("1403/01/01")));
    // Saving again for the same place replaces amount and date, so the cash box ends with one
    // opening row of 250.
    ASSERT_TRUE(TMethods::SaveOpeningBalance(cash, 250, QStringLiteral("1403/01/02")));
    ASSERT_TRUE(TMethods::SaveOpeningBalance(bank, 800, QStringLiteral("1403/01/03")));
    ASSERT_TRUE(TMethods::SaveOpeningBalance(otherBank, 0, QStringLiteral("1403/01/04")));
    // The transfer keeps its 900, and the bank row changes from 700 to 800 without losing its
    // position. A balance of 0 is still stored as a row.
    EXPECT_EQ(rows(QStringLiteral("SELECT Amount_Type, Amount, PayOff_Date, PaymentType, Bank_Code FROM Jobs_SaleCheckout "
                                  "ORDER BY Row_No")),
              QStringList({fromBank + "|900|1403/01/05|" + PaymentTypeCashBox + "|NULL",
                           OpeningBalanceKind + "|800|1403/01/03|" + PaymentTypeBank + "|1",
                           OpeningBalanceKind + "|250|1403/01/02|" + PaymentTypeCashBox + "|NULL",
                           OpeningBalanceKind + "|0|1403/01/04|" + PaymentTypeBank + "|2"}));
    ASSERT_TRUE(TMethods::GetOpeningBalance(cash, amount, stored));
    EXPECT_EQ(amount, 250);
}

TEST_P(TreasuryLists, FailedOpeningBalanceReadIsNoBalance)
{
    dropTable(QStringLiteral("Jobs_SaleCheckout"));
    std::int64_t amount = -1;
    bool stored = true;
    // With the table gone the result is false, unlike the true given when there is merely no
    // opening row. The outputs are reset all the same, so a caller does not go on with old values.
    EXPECT_FALSE(TMethods::GetOpeningBalance({PaymentTypeCashBox, 0}, amount, stored));
    EXPECT_FALSE(stored);
    EXPECT_EQ(amount, 0);
    EXPECT_FALSE(TMethods::SaveOpeningBalance({PaymentTypeCashBox, 0}, 10, QStringLiteral("1403/01/01")));
    // One message for the failed read and one for the failed save.
    EXPECT_EQ(dialogs.messages().size(), 2);
}

INSTANTIATE_ON_BOTH_ENGINES(TreasuryLists);

} // namespace
