/*
 * Exercises the rules that guard banks, cheque books, received cheques and installment plans when
 * a row is inserted, edited or deleted. The refusal tests start from fields that would be
 * accepted, override some of them and expect a message and the field it belongs to. The flow tests
 * take rows through several posts and deletes and then read the tables back with SQL. Both go
 * through post(), while answers to questions are queued beforehand or handed to remove(). A
 * refused post leaves the row being edited, so the flows call cancel() before they go on.
 */
#include <gtest/gtest.h>

#include "TreasuryFixture.h"
#include "data/DmRowRules.h"

namespace {

// The builders below give rows that pass the rules as they stand, so a case needs to name just the
// fields it is about.
class BankChequeRules : public TreasuryYear
{
protected:
    // With insert false it edits the current row, so the caller must have located or just posted
    // the right one.
    bool post(DataSet &table, const Fields &fields, bool insert = true)
    {
        // Drops the texts of the step before, so a check after this call sees just what this post
        // raised. Tests queue their answers with expectMessage() before calling post(), so those
        // answers have to outlive this clear.
        dialogs.clear();
        if (insert ? !pressInsert(table) : !table.edit())
            return false;
        // Fields are set in list order, so a field named twice ends with its last value.
        for (const auto &[field, value] : fields)
            set(table, field, value);
        return pressPost(table);
    }
    // Each case starts from base and is refused.
    void expectRefusedFrom(DataSet &table, const Fields &base, const QList<Refused> &cases)
    {
        // The case's fields follow base and therefore win: with base serial 30/1 and a case serial
        // 25/8, the row is posted with 25/8.
        expectRefused(table, [&](const Fields &fields) { return post(table, base + fields); }, cases);
    }
    Fields newBank(const QString &name, const QString &branch, const QString &account)
    {
        return {{"Bank_Name", name}, {"Branch", branch}, {"AccountNumber", account}, {"AccountOwner", "owner"}};
    }
    Fields newBook(const QString &first, int sheets)
    {
        // Posting such a row stores the book alone; its leaves come from a separate call to
        // CreateCheckSerials().
        return {{"FirstSheetSerialNo", first}, {"NumberOfSheets", sheets}, {"Bank_Code", mellat}, {"Issued_Date", Today}};
    }
    Fields newCheque(const QString &serial)
    {
        // The ordinary type keeps its due date. Appending the guarantee type to this list leaves
        // the posted cheque with a null due date, although one is given here.
        return {{"Person_Code", customer}, {"Serial_No", serial},     {"Cheque_Type", ChequeTypeOrdinary},
                {"Cheque_Amount", 5'000'000}, {"Due_Date", "1403/04/01"}, {"Bank_Name", "bank"},
                {"Account_Number", "77-1"}, {"Account_Owner", "drawer"}, {"Cheque_Status", ChequeStateIssued}};
    }
    // The rate is a QVariant so that a test can leave it empty, which is stored as 0.
    Fields newPlan(qint64 total, qint64 prePaid, int count, const QVariant &rate)
    {
        return {{"Person_Code", customer},   {"Installment_Date", Today}, {"Total_Amount", total},
                {"PrePaid_Amount", prePaid}, {"Total_Installment", count}, {"Interest_Rate", rate},
                {"First_DueDate", "1403/04/10"}};
    }
};

using BankChequeRefusals = BankChequeRules;
using BankChequeFlows = BankChequeRules;

// ---- banks ----

TEST_P(BankChequeRefusals, ABankIsRefusedWithItsMessageAndField)
{
    const Fields base = newBank(QStringLiteral("تجارت"), QStringLiteral("آزادی"), QStringLiteral("55"));
    // The last case repeats the name, branch and account of an existing bank with blanks around
    // them. It is still a duplicate, so the comparison has to ignore blanks, those of the account
    // number included.
    expectRefusedFrom(module.Tbl_JobsBank, base,
                  {{"no name", {{"Bank_Name", " "}}, {MsgBankNameEmpty}, "Bank_Name"},
                   {"no branch", {{"Branch", QVariant()}}, {MsgBranchEmpty}, "Branch"},
                   {"no account", {{"AccountNumber", QVariant()}}, {MsgAccountNumberEmpty}, "AccountNumber"},
                   {"no owner", {{"AccountOwner", QVariant()}}, {MsgAccountOwnerEmpty}, "AccountOwner"},
                   {"same account, other blanks", newBank(" ملت ", "مرکزی ", " 123-45 "), {MsgBankDuplicate}, "Bank_Name"}});
}

// A cheque book is what makes a bank used here: Mellat gets one, the newly posted bank does not.
TEST_P(BankChequeFlows, AUsedBankKeepsItsKeyButNotItsOwnerAndIsNotDeleted)
{
    DataSet &banks = module.Tbl_JobsBank;
    // Name and branch are stored without the blanks typed around them.
    ASSERT_TRUE(post(banks, newBank(QStringLiteral(" تجارت "), QStringLiteral(" آزادی"), QStringLiteral("55 "))));
    EXPECT_EQ(banks.value("Bank_Name").asString(), QStringLiteral("تجارت"));
    EXPECT_EQ(banks.value("Branch").asString(), QStringLiteral("آزادی"));
    EXPECT_EQ(banks.value("AccountNumber").asString(), QStringLiteral("55 ")); // the account number keeps its blanks
    // Remembered because the cursor moves to Mellat below and this row has to be found again for
    // its deletion.
    const qint64 tejarat = banks.value("Bank_Code").asInt64();
    // Unused: renamed freely, then deleted after the question.
    ASSERT_TRUE(post(banks, {{"Branch", QStringLiteral("ونک")}}, false));
    // No locate() is needed between these edits: the row just posted stays the current one.
    ASSERT_TRUE(post(banks, {{"AccountOwner", QStringLiteral("other")}}, false));

    ASSERT_TRUE(banks.locate("Bank_Code", mellat));
    addBook(QStringLiteral("25/1"), 3, mellat);
    // The owner of a used bank may change; its name, branch or account may not.
    EXPECT_TRUE(post(banks, {{"AccountOwner", QStringLiteral("someone")}}, false));
    EXPECT_FALSE(post(banks, {{"AccountNumber", QStringLiteral("999")}}, false));
    EXPECT_EQ(said(banks), QStringList{MsgUsedBankKeyFixed});
    // Throws away the typed 999, so the deletion below starts from the stored row.
    banks.cancel();
    // The empty answer list means that no question may come: a used bank is refused before the
    // user is asked to confirm.
    EXPECT_FALSE(remove(banks, {}));
    EXPECT_EQ(said(banks), QStringList{FormatMessageText(MsgUsedBankNoDelete, {QStringLiteral("ملت - مرکزی")})});

    ASSERT_TRUE(banks.locate("Bank_Code", tejarat));
    // No leaves the bank in place, so the same row can be deleted by the next call. The text list
    // then holds one question, not two, because it covers the last call alone.
    EXPECT_FALSE(remove(banks, {mrNo}));
    EXPECT_TRUE(remove(banks, {mrYes}));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgConfirmInfoDelete});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Jobs_Bank").toInt(), 2); // Mellat and Saderat
}

// ---- cheque books ----

TEST_P(BankChequeRefusals, ACheckBookIsRefusedWithItsMessageAndField)
{
    addBook(QStringLiteral("25/1"), 10, mellat); // leaves 25/01 .. 25/10
    reread();
    // The overlap case asks for 25/8 to 25/12 and meets the stored leaves 8, 9 and 10. The serial
    // " 25/1" overlaps too, but gets the message about the first serial, so that check comes
    // earlier. Nineteen digits would still fit in 64 bits, yet they are refused, so the limit on
    // length is tighter than the type. 1403/07/31 is invalid because the seventh Persian month has
    // 30 days.
    expectRefusedFrom(module.Tbl_ChecksBook, newBook(QStringLiteral("30/1"), 5),
                  {{"no first serial", {{"FirstSheetSerialNo", " "}}, {MsgFirstSheetEmpty}, "FirstSheetSerialNo"},
                   {"same first serial", {{"FirstSheetSerialNo", " 25/1"}}, {MsgFirstSheetDuplicate}, "FirstSheetSerialNo"},
                   {"no sheets", {{"NumberOfSheets", QVariant()}}, {MsgSheetsEmpty}, "NumberOfSheets"},
                   {"serial without a number", {{"FirstSheetSerialNo", "30/A"}}, {MsgFirstSheetNotNumber}, "FirstSheetSerialNo"},
                   {"serial too long", {{"FirstSheetSerialNo", "30/1234567890123456789"}}, {MsgFirstSheetNotNumber},
                    "FirstSheetSerialNo"},
                   {"no bank", {{"Bank_Code", QVariant()}}, {MsgBookBankEmpty}, "Bank_Code"},
                   {"no issue date", {{"Issued_Date", QVariant()}}, {MsgBookIssueDateEmpty}, "Issued_Date"},
                   {"invalid issue date", {{"Issued_Date", "1403/07/31"}}, {TFarDate::InvalidDateText}, "Issued_Date"},
                   {"leaves overlap another book", {{"FirstSheetSerialNo", "25/8"}}, {MsgLeafSerialsDuplicate},
                    "FirstSheetSerialNo"}});
}

TEST_P(BankChequeFlows, ABookOfBlankLeavesChangesAndGetsItsLeavesAgainAfterTheQuestion)
{
    DataSet &books = module.Tbl_ChecksBook;
    // This book sets the ceiling for the one below: from 25/1, sheet n gets serial 25/n, so 29
    // sheets fit and the 30th collides.
    const qint64 other = addBook(QStringLiteral("25/30"), 5, mellat); // 25/30 .. 25/34
    reread();
    ASSERT_TRUE(post(books, newBook(QStringLiteral("25/1"), 25)));
    EXPECT_TRUE(dialogs.texts().isEmpty()); // a new book gets its leaves from its window's button
    const qint64 book = books.value("BookNo").asInt64();
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("25/1"), 25, book));
    reread();
    // The cursor need not be on this book after reread(), and the edits below work on the current
    // row.
    ASSERT_TRUE(books.locate("BookNo", book));

    // Only the number of sheets changes, and the new leaves would reach the other book's.
    EXPECT_FALSE(post(books, {{"NumberOfSheets", 30}}, false));
    // Thirty sheets end at 25/30, the other book's first leaf. The refusal is the sole text, so
    // duplicates are checked before the question about making the leaves again.
    EXPECT_EQ(said(books), QStringList{MsgLeafSerialsDuplicate});
    books.cancel();
    // Its own leaves are no duplicates of the new ones; No keeps the book as it was.
    dialogs.expectMessage(mrNo);
    // Answering No makes the post fail without an error message, and the edit still has to be
    // cancelled.
    EXPECT_FALSE(post(books, {{"NumberOfSheets", 29}}, false));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgRegenerateLeaves});
    books.cancel();
    dialogs.expectMessage(mrYes);
    EXPECT_TRUE(post(books, {{"NumberOfSheets", 29}}, false));
    // The count is 29 and not 25 + 29 = 54: the old leaves do not stay beside the new ones.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Jobs_DetailChecks WHERE BookNo = ?", {book}).toInt(), 29);
    EXPECT_EQ(leafSerial(book, 29), QStringLiteral("25/29"));
    // The leaf dataset follows the current book and is up to date after the post. It shows 29 rows
    // although the table holds 34 with the other book's five.
    EXPECT_EQ(module.Tbl_DetailChecks.recordCount(), 29);
    EXPECT_EQ(books.value("BookNo").asInt64(), book);

    // One leaf used: the book can neither change nor go.
    exec("UPDATE Jobs_DetailChecks SET Cheque_Status = ? WHERE BookNo = ? AND RowNo = 7", {ChequeStateVoid, book});
    // Even a description is refused, although it has no bearing on the leaves: one used leaf locks
    // the whole book.
    EXPECT_FALSE(post(books, {{"Description", QStringLiteral("x")}}, false));
    EXPECT_EQ(said(books), QStringList{MsgUsedBookNoEdit});
    books.cancel();
    EXPECT_FALSE(remove(books, {}));
    EXPECT_EQ(said(books), QStringList{MsgUsedBookNoDelete});

    // A book of blank leaves goes with its leaves.
    ASSERT_TRUE(books.locate("BookNo", other));
    EXPECT_TRUE(remove(books, {mrYes}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Jobs_DetailChecks WHERE BookNo = ?", {other}).toInt(), 0);
    // The 29 that remain belong to the first book, so deleting the other took nothing from its
    // neighbour.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Jobs_DetailChecks").toInt(), 29);
}

TEST_P(BankChequeFlows, BooksPastThirtyTwoBitsNumberTheirLeavesAndStayApart)
{
    DataSet &books = module.Tbl_ChecksBook;
    // 3,000,000,000 is above the signed 32-bit limit of 2,147,483,647, so the serial arithmetic
    // has to be done in 64 bits. Three sheets give the numbers ending in 0, 1 and 2.
    ASSERT_TRUE(post(books, newBook(QStringLiteral("25/3000000000"), 3)));
    const qint64 big = books.value("BookNo").asInt64();
    ASSERT_TRUE(TMethods::CreateCheckSerials(QStringLiteral("25/3000000000"), 3, big));
    EXPECT_EQ(leafSerial(big, 1), QStringLiteral("25/3000000000"));
    EXPECT_EQ(leafSerial(big, 3), QStringLiteral("25/3000000002"));
    reread();
    // Neither a book of small numbers nor the next big one is a duplicate of it; an overlap still is.
    EXPECT_TRUE(post(books, newBook(QStringLiteral("25/1"), 3)));
    // Starts right after the last leaf, 25/3000000002, so touching ranges are allowed.
    EXPECT_TRUE(post(books, newBook(QStringLiteral("25/3000000003"), 3)));
    // Two sheets cover 2999999999 and 3000000000, and the second is the big book's first leaf.
    EXPECT_FALSE(post(books, newBook(QStringLiteral("25/2999999999"), 2)));
    EXPECT_EQ(said(books), QStringList{MsgLeafSerialsDuplicate});
    books.cancel();
    // A serial without a number makes no leaves at all.
    EXPECT_FALSE(TMethods::CreateCheckSerials(QStringLiteral("25/AB"), 3, big));
    // The failed call neither added leaves to the book nor removed the three it had.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Jobs_DetailChecks WHERE BookNo = ?", {big}).toInt(), 3);
}

// ---- received cheques ----

TEST_P(BankChequeRefusals, AReceivedChequeIsRefusedWithItsMessageAndField)
{
    addReceivedCheque(QStringLiteral("R-1"), customer, 5'000'000, QStringLiteral("1403/04/01"));
    reread();
    // Blanks do not get round the checks: a serial of two blanks counts as empty, and " R-1 "
    // matches the stored R-1. The date 1403/00/01 fails because there is no month 0.
    expectRefusedFrom(module.Tbl_JobsReceivedCheques, newCheque(QStringLiteral("R-2")),
                  {{"no person", {{"Person_Code", QVariant()}}, {MsgCheckoutPersonEmpty}, "Person_Code"},
                   {"no serial", {{"Serial_No", "  "}}, {MsgChequeSerialEmpty}, "Serial_No"},
                   {"same serial", {{"Serial_No", " R-1 "}}, {MsgReceivedSerialDuplicate}, "Serial_No"},
                   {"no due date", {{"Due_Date", QVariant()}}, {MsgChequeDueDateEmpty}, "Due_Date"},
                   {"invalid due date", {{"Due_Date", "1403/00/01"}}, {TFarDate::InvalidDateText}, "Due_Date"},
                   {"no bank", {{"Bank_Name", QVariant()}}, {MsgCardBankEmpty}, "Bank_Name"},
                   {"no account", {{"Account_Number", QVariant()}}, {MsgReceivedAccountEmpty}, "Account_Number"},
                   {"no owner", {{"Account_Owner", QVariant()}}, {MsgReceivedOwnerEmpty}, "Account_Owner"},
                   {"no state", {{"Cheque_Status", QVariant()}}, {MsgReceivedStatusEmpty}, "Cheque_Status"}});
}

TEST_P(BankChequeFlows, AReceivedChequeUsedByATreasuryRowKeepsItsFiguresAndStays)
{
    DataSet &cheques = module.Tbl_JobsReceivedCheques;
    // The serial is trimmed and then cut to 20 characters: "R-" and 18 digits stay, XYZ goes.
    // Cutting first would count the leading blank and lose the last digit.
    ASSERT_TRUE(post(cheques, newCheque(QStringLiteral(" R-123456789012345678XYZ "))));
    EXPECT_EQ(cheques.value("Serial_No").asString(), QStringLiteral("R-123456789012345678"));
    ASSERT_TRUE(post(cheques, newCheque(QStringLiteral("G-1")) + Fields{{"Cheque_Type", ChequeTypeGuarantee}}));
    EXPECT_TRUE(cheques.value("Due_Date").isNull());
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // The checkout row refers to the cheque by its serial number. Its amount of 9 differs from the
    // cheque's 5,000,000, so the amount plays no part in the match.
    exec("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No) VALUES (?, ?, 9, ?, 'G-1')",
         {customer, AmountTypeGuaranteeCheque, Today});
    // A cheque in use is not frozen as a whole: its description may still change.
    EXPECT_TRUE(post(cheques, {{"Description", QStringLiteral("kept at the office")}}, false));
    for (const Fields &change : {Fields{{"Cheque_Amount", 1}}, Fields{{"Serial_No", "G-2"}}}) {
        EXPECT_FALSE(post(cheques, change, false));
        EXPECT_EQ(dialogs.texts(), QStringList{MsgReceivedChequeTakenNoEdit});
        EXPECT_EQ(dialogs.messages().last().kind, mtError);
        // Without this the second round would begin with the refused amount still in the row.
        cheques.cancel();
    }
    EXPECT_FALSE(remove(cheques, {}));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgReceivedChequeTakenNoDelete});

    // The sale row stays, so the cheque is now both taken and paid on. The messages below show
    // that being paid on takes precedence.
    exec("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No) VALUES (?, ?, 9, ?, 'G-1')",
         {customer, AmountTypeSpendCheque, Today});
    EXPECT_FALSE(post(cheques, {{"Cheque_Amount", 1}}, false));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgReceivedChequePaidNoEdit});
    cheques.cancel();
    EXPECT_FALSE(remove(cheques, {}));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgReceivedChequePaidNoDelete});

    // Found under its shortened serial. No checkout row names this cheque, so it may go once the
    // question is answered.
    ASSERT_TRUE(cheques.locate("Serial_No", QStringLiteral("R-123456789012345678")));
    EXPECT_TRUE(remove(cheques, {mrYes}));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgConfirmReceivedChequeDelete});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Jobs_ReceivedCheques").toInt(), 1);
}

// ---- installment plans ----

TEST_P(BankChequeRefusals, APlanIsRefusedWithItsMessageAndField)
{
    // Both ends of the fiscal year are part of the message; 1403 is a leap year, so it ends on day
    // 30 of month 12.
    const QString outside = MsgPlanDateOutOfPeriod + "1403/01/01" + PlanPeriodTo + "1403/12/30" + PlanPeriodClose;
    // A zero total or count is treated as empty. The zero total also lies below the advance of
    // 2,000,000, yet the message is about the total, so that is checked first. 1402/12/29 is a
    // real date, one day before the year begins, and fails on the period alone. The advance is
    // refused from one unit above the total.
    expectRefusedFrom(module.Tbl_JobsInstallmentList, newPlan(12'500'000, 2'000'000, 6, 2),
                  {{"no person", {{"Person_Code", QVariant()}}, {MsgPlanPersonEmpty}, "Person_Code"},
                   {"no date", {{"Installment_Date", QVariant()}}, {MsgPlanDateEmpty}, "Installment_Date"},
                   {"invalid date", {{"Installment_Date", "1403/12/31"}}, {TFarDate::InvalidDateText}, "Installment_Date"},
                   {"date outside the year", {{"Installment_Date", "1402/12/29"}}, {outside}, "Installment_Date"},
                   {"no total", {{"Total_Amount", 0}}, {MsgPlanTotalEmpty}, "Total_Amount"},
                   {"no advance", {{"PrePaid_Amount", QVariant()}}, {MsgPlanPrePaidEmpty}, "PrePaid_Amount"},
                   {"advance above the total", {{"PrePaid_Amount", 12'500'001}}, {MsgPlanPrePaidAboveTotal}, "PrePaid_Amount"},
                   {"no installments", {{"Total_Installment", 0}}, {MsgPlanCountEmpty}, "Total_Installment"},
                   {"no first due date", {{"First_DueDate", QVariant()}}, {MsgPlanFirstDueEmpty}, "First_DueDate"},
                   {"first due date outside the year", {{"First_DueDate", "1404/01/10"}}, {outside}, "First_DueDate"}});
}

TEST_P(BankChequeFlows, APlanIsComputedOnPostAndItsInstallmentsFollowAChangeUntilOneIsCollected)
{
    DataSet &plans = module.Tbl_JobsInstallmentList;
    // No rate typed: 0, no interest.
    ASSERT_TRUE(post(plans, newPlan(12'500'000, 2'000'000, 6, QVariant())));
    EXPECT_TRUE(dialogs.texts().isEmpty()); // a new plan gets its installments from its window's button
    // 12,500,000 − 2,000,000 leaves 10,500,000, which divides by 6 into exactly 1,750,000, so the
    // last installment equals the others.
    EXPECT_EQ(rows("SELECT Interest_Rate, Total_Rate, Total_NotPaid, Installment_Amount, Installment_LastAmount "
                   "FROM Jobs_InstallmentList"),
              QStringList{"0|0|10500000|1750000|1750000"});
    const qint64 plan = plans.value("InstallmentList_Code").asInt64();
    ASSERT_TRUE(TMethods::CreateInstallmentList(plan, 6, 1'750'000, 1'750'000, QStringLiteral("1403/04/10")));

    // 2.5 % a month: I = round(6 × 10,500,000 × 2.5 / 100) = 1,575,000, R = 12,075,000,
    // E = floor(12,075,000 / 60,000) × 10,000 = 2,010,000, L = 12,075,000 − 5 × 2,010,000 = 2,025,000.
    dialogs.expectMessage(mrYes);
    // An even share would be 12,075,000 / 6 = 2,012,500. Rounding down to 10,000 takes 2,500 off
    // each of the first five, and the last one carries those 12,500.
    ASSERT_TRUE(post(plans, {{"Interest_Rate", 2.5}}, false));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgRecalculatePlan});
    // Due dates keep the day and move on by one month each, and the new rows all start in the
    // issued state.
    EXPECT_EQ(rows("SELECT Installment_Code, Installment_Amount, Installment_DueDate, Installment_Status "
                   "FROM Jobs_Installment WHERE InstallmentList_Code = ? ORDER BY Installment_Code",
                   {plan}),
              (QStringList{"1|2010000|1403/04/10|" + ChequeStateIssued, "2|2010000|1403/05/10|" + ChequeStateIssued,
                           "3|2010000|1403/06/10|" + ChequeStateIssued, "4|2010000|1403/07/10|" + ChequeStateIssued,
                           "5|2010000|1403/08/10|" + ChequeStateIssued, "6|2025000|1403/09/10|" + ChequeStateIssued}));
    EXPECT_EQ(module.Tbl_JobsInstallment.recordCount(), 6);
    // The description is no main value: no question, the installments stay.
    EXPECT_TRUE(post(plans, {{"Description", QStringLiteral("x")}}, false));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    exec("UPDATE Jobs_Installment SET Installment_Status = ? WHERE InstallmentList_Code = ? AND Installment_Code = 1",
         {ChequeStateCollected, plan});
    // One collected installment is enough to lock the main values, and the refusal comes without
    // the question about recalculating.
    EXPECT_FALSE(post(plans, {{"Interest_Rate", 2}}, false));
    EXPECT_EQ(said(plans), QStringList{MsgCollectedPlanFixed});
    plans.cancel();
    EXPECT_FALSE(remove(plans, {}));
    EXPECT_EQ(said(plans), QStringList{MsgCollectedPlanNoDelete});

    // With no installment collected any more the plan can be deleted, and its installments go with
    // it.
    exec("UPDATE Jobs_Installment SET Installment_Status = ? WHERE InstallmentList_Code = ?", {ChequeStateIssued, plan});
    EXPECT_TRUE(remove(plans, {mrYes}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Jobs_Installment").toInt(), 0);
}

TEST_P(BankChequeFlows, ABookOrPlanWhoseNewLeavesOrInstallmentsFailKeepsItsOldValues)
{
    const qint64 book = addBook(QStringLiteral("25/1"), 5, mellat);
    const qint64 plan = addPlan(customer, 12'500'000, 2'000'000, 6, 2, QStringLiteral("1403/04/10"));
    reread();
    // New leaves and installments can no longer be written.
    refuseRows("Jobs_DetailChecks", "RowNo", "6", {"INSERT"});
    // The book fails at row 6, which its five old leaves do not include but eight sheets need. The
    // plan fails at its very first installment.
    refuseRows("Jobs_Installment", "Installment_Code", "1", {"INSERT"});
    DataSet &books = module.Tbl_ChecksBook;
    ASSERT_TRUE(books.locate("BookNo", book));
    dialogs.expectMessage(mrYes);
    EXPECT_FALSE(post(books, {{"NumberOfSheets", 8}}, false));
    // A failure while the leaves are written is handled like a refusal: the book is still being
    // edited and can be cancelled.
    EXPECT_EQ(books.state(), DataSet::State::Edit);
    books.cancel();
    // Read with SQL and not from the dataset, since cancel() restores the dataset's values
    // whatever reached the database.
    EXPECT_EQ(scalar("SELECT NumberOfSheets FROM Jobs_ChecksBook WHERE BookNo = ?", {book}).toInt(), 5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Jobs_DetailChecks WHERE BookNo = ?", {book}).toInt(), 5);

    DataSet &plans = module.Tbl_JobsInstallmentList;
    ASSERT_TRUE(plans.locate("InstallmentList_Code", plan));
    dialogs.expectMessage(mrYes);
    EXPECT_FALSE(post(plans, {{"Interest_Rate", 2.5}}, false));
    plans.cancel();
    // At 2 % the interest is 1,260,000 and the sum 11,760,000. Divided by 60,000 that is exactly
    // 196, so all six installments are 1,960,000 and the count below can look for one amount.
    EXPECT_EQ(rows("SELECT Interest_Rate, Installment_Amount FROM Jobs_InstallmentList"), QStringList{"2|1960000"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Jobs_Installment WHERE Installment_Amount = 1960000").toInt(), 6);
}

INSTANTIATE_TEST_SUITE_P(SQLite, BankChequeRefusals, ::testing::Values(DbEngine::SQLite), EngineName);
INSTANTIATE_ON_BOTH_ENGINES(BankChequeFlows);

} // namespace
