/*
 * Exercises bank opening balances, cheque book leaves and the leaf commands against a database,
 * with the dialogs answered by a script. A test queues its answers with expectMessage and
 * expectInput, runs a command, then compares the recorded texts and queries and the stored rows.
 * Commands act on the current row of the module's datasets, so tests locate a row first and call
 * reread after changing tables by SQL. LeafCommands adds a funded bank and a book of leaves to the
 * shared TreasuryYear setup. The closing lines run the three suites on both engines.
 */
#include <gtest/gtest.h>

#include "accounting/ChecksBookUnit.h"
#include "accounting/JobBankUnit.h"
#include "common/AmountUnit.h"
#include "data/DmRowRules.h"
#include "data/MasterDataCommands.h"
#include "data/TreasuryFixture.h"
#include "support/Figures.h"

namespace {

using BankOpeningBalance = TreasuryYear;
using ChequeBookCommands = TreasuryYear;

// Follows one opening balance through entry, replacement, cancelling and a zero amount, with a
// transfer row beside it that has to stay untouched throughout.
TEST_P(BankOpeningBalance, IsEnteredChangedInPlaceAndMatchesOnlyTheOpeningRow)
{
    DataSet &banks = module.Tbl_JobsBank;
    // The command takes its bank from the current row, so this locate decides which bank gets the
    // opening balance.
    ASSERT_TRUE(banks.locate("Bank_Code", mellat));
    // A transfer into the bank is a row of the same place and no person, but no opening balance.
    exec("INSERT INTO Jobs_SaleCheckout (Amount_Type, Amount, PayOff_Date, PaymentType, Bank_Code) VALUES (?, 700, '1403/02/01', ?, ?)",
         {AmountTypeTransferFromCashBox, PaymentTypeBank, mellat});
    const QString label = QStringLiteral("ملت - مرکزی");
    const QString prompt = FormatMessageText(MsgBankOpeningPrompt, {label, QStringLiteral("123-45")});

    // Three billion is above 2,147,483,647, so the amount would not survive being held in a signed
    // 32-bit integer; the separators check that grouped input is read.
    dialogs.expectInput(QStringLiteral("3,000,000,000"));
    ASSERT_TRUE(EnterBankOpeningBalance(module));
    ASSERT_EQ(dialogs.queries().size(), 1);
    EXPECT_EQ(dialogs.queries().first().caption, CaptionEnterAmount);
    EXPECT_EQ(dialogs.queries().first().prompt, prompt);
    // With no opening balance stored yet, the input box offers 0.
    EXPECT_EQ(dialogs.queries().first().value, QStringLiteral("0"));
    EXPECT_EQ(dialogs.texts(), QStringList{FormatMessageText(MsgBankOpeningSaved, {Figure("3,000,000,000"), label + " - 123-45"})});
    const QString openings = "SELECT Amount, PayOff_Date FROM Jobs_SaleCheckout WHERE Amount_Type = ? ORDER BY Row_No";
    // An opening balance is dated the fiscal year's first day, whatever day it is typed.
    const QString firstDay = QStringLiteral("1403/01/01");
    EXPECT_EQ(rows(openings, {OpeningBalanceKind}), QStringList{"3000000000|" + firstDay});
    // 3,000,000,000 opening plus the 700 transferred in.
    EXPECT_EQ(bankBalance(mellat), 3'000'000'700);

    // Stored: the question, then the amount changed in place; No leaves it.
    dialogs.clear();
    // An existing opening balance brings a question before the input box; No ends the command with
    // false and no amount is asked for.
    dialogs.expectMessage(mrNo, FormatMessageText(MsgBankOpeningStored, {Figure("3,000,000,000"), label}));
    EXPECT_FALSE(EnterBankOpeningBalance(module));
    dialogs.expectMessage(mrYes).expectInput(QStringLiteral("20000000"));
    ASSERT_TRUE(EnterBankOpeningBalance(module));
    // A single row in the result shows that the amount was replaced, not added as a second opening
    // row.
    EXPECT_EQ(rows(openings, {OpeningBalanceKind}), QStringList{"20000000|" + firstDay});
    EXPECT_EQ(text("SELECT Amount FROM Jobs_SaleCheckout WHERE Amount_Type = ?", {AmountTypeTransferFromCashBox}), "700");
    // 20,000,000 plus the unchanged transfer of 700.
    EXPECT_EQ(bankBalance(mellat), 20'000'700);

    // Cancel keeps the stored amount; zero asks first.
    dialogs.clear();
    dialogs.expectMessage(mrYes).expectInputCancel();
    // Cancelling the input box still answers true here, in contrast to answering No to a question,
    // so the stored row is what shows that nothing changed.
    ASSERT_TRUE(EnterBankOpeningBalance(module));
    EXPECT_EQ(rows(openings, {OpeningBalanceKind}), QStringList{"20000000|" + firstDay});
    // Text that is no number counts as zero. Three answers are needed, in this order: yes to
    // replacing, the text itself, and no to the zero amount.
    dialogs.expectMessage(mrYes).expectInput(QStringLiteral("not a number")).expectMessage(mrNo, MsgZeroBankOpening);
    EXPECT_FALSE(EnterBankOpeningBalance(module));
    EXPECT_EQ(bankBalance(mellat), 20'000'700);
}

// An account number of one blank counts as missing. The refusal comes before the amount is asked
// for, which the empty query list proves.
TEST_P(BankOpeningBalance, NeedsABankWithAnAccountNumber)
{
    exec("UPDATE Jobs_Bank SET AccountNumber = ' '");
    // The update bypassed the datasets, so they have to be read again before the command can see
    // the blank number.
    reread();
    EXPECT_FALSE(EnterBankOpeningBalance(module));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgBankNotChosen});
    EXPECT_TRUE(dialogs.queries().isEmpty());
}

// Installing the default banks and deleting all banks are both refused while a row refers to a
// bank, and are possible again once that row is gone.
TEST_P(BankOpeningBalance, DefaultBanksAndDeletingAllWaitUntilNothingUsesABank)
{
    DataSet &banks = module.Tbl_JobsBank;
    dialogs.expectMessage(mrYes, MsgConfirmDefaultBanks);
    ASSERT_TRUE(InstallDefaultBanks(module));
    const int defaults = banks.recordCount();
    EXPECT_GT(defaults, 1);
    // The expected count comes from the DefJob_Bank table, so changing the default list does not
    // break the test.
    EXPECT_EQ(defaults, scalar("SELECT COUNT(*) FROM DefJob_Bank").toInt());
    dialogs.expectMessage(mrNo, MsgConfirmDeleteAllBanks);
    EXPECT_FALSE(DeleteAllBanks(module));
    EXPECT_EQ(banks.recordCount(), defaults);

    // This opening balance is enough to make a bank count as used.
    addOpening(5);
    dialogs.clear();
    EXPECT_FALSE(InstallDefaultBanks(module));
    EXPECT_FALSE(DeleteAllBanks(module));
    // One refusal for each command, with no confirmation asked before it.
    EXPECT_EQ(dialogs.texts(), (QStringList{MsgBanksInUse, MsgBanksInUse}));
    // Removes the row that used a bank, which lets the deletion through.
    exec("DELETE FROM Jobs_SaleCheckout");
    dialogs.clear();
    dialogs.expectMessage(mrYes);
    ASSERT_TRUE(DeleteAllBanks(module));
    EXPECT_EQ(dialogs.texts(), (QStringList{MsgConfirmDeleteAllBanks, MsgRowsDeleted}));
    EXPECT_EQ(banks.recordCount(), 0);
}

// ---- cheque books ----

class LeafCommands : public TreasuryYear
{
protected:
    // Gives the leaf tests a bank holding 20,000,000 and a book of 25 leaves whose first serial is
    // 25/1; later balances are counted from that sum.
    void SetUp() override
    {
        TreasuryYear::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the setup would carry on with a broken database.
        if (HasFatalFailure())
            return;
        addOpening(20'000'000, mellat);
        book = addBook(QStringLiteral("25/1"), 25, mellat);
        reread();
        // Makes the new book the current row; run() names a leaf by its RowNo alone.
        ASSERT_TRUE(module.Tbl_ChecksBook.locate("BookNo", book));
    }
    // A leaf written by a payment of Amount due on Due (the rows a payment leaves).
    void issue(int row, qint64 amount, const QString &due, const QString &status = ChequeStateIssued)
    {
        // An empty Due is stored on the leaf as NULL, which gives a leaf without a due date.
        exec("UPDATE Jobs_DetailChecks SET Cheque_Status = ?, Cheque_Amount = ?, Cheque_DueDate = ?, Cheque_IssueDate = "
             "'1403/01/20' WHERE BookNo = ? AND RowNo = ?",
             {status, amount, due.isEmpty() ? QVariant() : QVariant(due), book, row});
        // The payment is tied to the leaf by book and serial number and gets no Bank_Code, so it
        // does not touch a bank's balance until the leaf is cashed.
        exec("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, BookNo, Serial_No, Due_Date, "
             "PaymentType) VALUES (?, ?, ?, '1403/01/20', ?, ?, ?, ?)",
             {supplier, AmountTypeIssueCheque, amount, book, leafSerial(book, row), due, PaymentTypeBank});
        reread();
    }
    // Tests queue their answers before calling this, so clear() has to leave the queue standing
    // and drop only what was recorded. The texts and queries read afterwards then belong to this
    // one command.
    bool run(TLeafCommand command, int row)
    {
        dialogs.clear();
        // ASSERT_TRUE cannot be used in a function that returns a value, hence EXPECT_TRUE.
        EXPECT_TRUE(module.Tbl_DetailChecks.locate("RowNo", row));
        return ChangeLeafState(command, module);
    }
    // Gives a leaf as status, date and fine joined by bars, read from the table and not from the
    // dataset; a missing date shows as NULL and a missing fine as 0.
    QString leaf(int row)
    {
        return rows("SELECT Cheque_Status, Cheque_ReceiptDate, COALESCE(Cheque_FineAmount, 0) FROM Jobs_DetailChecks "
                    "WHERE BookNo = ? AND RowNo = ?",
                    {book, row})
            .join(QLatin1Char(';'));
    }
    qint64 book = 0;
};

// Generates a book's leaves once, then tries again in three situations: unused leaves, a used
// leaf, and a book still being edited.
TEST_P(ChequeBookCommands, ABooksLeavesAreMadeAskedAboutWhenReplacedAndKeptOnceOneIsUsed)
{
    exec("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets, Issued_Date, Bank_Code) VALUES ('40/1', 25, ?, ?)",
         {Today, mellat});
    reread();
    DataSet &books = module.Tbl_ChecksBook;
    ASSERT_TRUE(books.locate("FirstSheetSerialNo", QStringLiteral("40/1")));
    const qint64 book = books.value("BookNo").asInt64();
    // A book without leaves gets them with no question asked.
    ASSERT_TRUE(CreateChequeDetailList(module));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(module.Tbl_DetailChecks.recordCount(), 25);
    // Serials count up from the first sheet: 40/1 is row 1, so row 25 is 40/25.
    EXPECT_EQ(leafSerial(book, 25), QStringLiteral("40/25"));
    EXPECT_EQ(books.value("BookNo").asInt64(), book);

    // Leaves exist now but none is used, so replacing them is offered, and No keeps them.
    dialogs.expectMessage(mrNo, FormatMessageText(MsgReplaceLeaves, {QStringLiteral("ملت-مرکزی"), QString::number(book)}));
    EXPECT_FALSE(CreateChequeDetailList(module));
    // One issued leaf is enough for a plain refusal in place of the question.
    exec("UPDATE Jobs_DetailChecks SET Cheque_Status = ? WHERE BookNo = ? AND RowNo = 3", {ChequeStateIssued, book});
    dialogs.clear();
    EXPECT_FALSE(CreateChequeDetailList(module));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgUsedBookNoRegenerate});
    // Leaf 3 is still issued, yet the message is about the open edit, so that check comes first.
    ASSERT_TRUE(books.edit());
    dialogs.clear();
    EXPECT_FALSE(CreateChequeDetailList(module));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgFinishBookEdit});
    books.cancel();
    EXPECT_EQ(leafState(book, 3), ChequeStateIssued);
}

// Covers the due-date limit: the day before is refused, the day itself is allowed.
TEST_P(LeafCommands, ALeafDueTomorrowIsNeitherBouncedNorCashedTodayOneDueTodayIs)
{
    issue(1, 1'000'000, QStringLiteral("1403/03/11"));
    issue(2, 1'000'000, Today);
    EXPECT_FALSE(run(TLeafCommand::Bounce, 1));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgChequeNotDue});
    EXPECT_FALSE(run(TLeafCommand::Collect, 1));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgChequeNotDue});
    // The refused cashing asked for no date, so the due date is checked before the input box
    // opens.
    EXPECT_TRUE(dialogs.queries().isEmpty());

    // Cancel, or a date that does not exist, changes nothing.
    dialogs.expectInputCancel();
    EXPECT_FALSE(run(TLeafCommand::Bounce, 2));
    // The second month of this calendar has 31 days, so day 32 is rejected as a date and the leaf
    // keeps its state.
    dialogs.expectInput(QStringLiteral("1403/02/32"));
    EXPECT_FALSE(run(TLeafCommand::Bounce, 2));
    EXPECT_EQ(dialogs.texts(), QStringList{TFarDate::InvalidDateText});
    EXPECT_EQ(leaf(2), ChequeStateIssued + "|NULL|0");

    dialogs.expectInput(Today).expectMessage(mrYes, ConfirmChequeOpen + leafSerial(book, 2) + ConfirmBounceClose);
    ASSERT_TRUE(run(TLeafCommand::Bounce, 2));
    EXPECT_EQ(dialogs.queries().first().caption, DateCaption);
    EXPECT_EQ(dialogs.queries().first().prompt, PromptBounceDate);
    EXPECT_EQ(dialogs.queries().first().value, Today);
    // The date column takes the bounce date, and bouncing by itself sets no fine.
    EXPECT_EQ(leaf(2), ChequeStateBounced + "|" + Today + "|0");
    EXPECT_EQ(module.Tbl_DetailChecks.value("Cheque_Status").asString(), ChequeStateBounced);
    // Bouncing moves no money, so the balance is still the opening 20,000,000.
    EXPECT_EQ(bankBalance(mellat), 20'000'000);
}

// Cashing books the payment to the bank that the cheque book belongs to, and adds a fine only for
// the leaf that had bounced.
TEST_P(LeafCommands, CashingMovesThePaymentIntoTheBooksBankWithTheFineOfABouncedLeaf)
{
    // Bounced leaf of 10,000,000 due 1403/02/10, cashed 30 days later on 1403/03/09 at 24 % a
    // year: round(10,000,000 × 30 × 24 / 36500) = round(197,260.27) = 197,260.
    ChequeFineRate = 24;
    issue(4, 10'000'000, QStringLiteral("1403/02/10"), ChequeStateBounced);
    // The date is typed without leading zeros and is stored as 1403/03/09.
    dialogs.expectInput(QStringLiteral("1403/3/9")).expectMessage(mrYes, ConfirmChequeOpen + leafSerial(book, 4) + ConfirmCollectClose);
    ASSERT_TRUE(run(TLeafCommand::Collect, 4));
    EXPECT_EQ(leaf(4), ChequeStateCollected + "|1403/03/09|197260");
    // The payment row was written without a bank; cashing fills in the book's bank.
    EXPECT_EQ(rows("SELECT PaymentType, Bank_Code FROM Jobs_PurchaseCheckout"), QStringList{PaymentTypeBank + "|" + QString::number(mellat)});
    // 20,000,000 less the 10,000,000 cheque: the fine is noted on the leaf but not taken from the
    // balance.
    EXPECT_EQ(bankBalance(mellat), 10'000'000);
    EXPECT_EQ(module.Tbl_JobPurchaseCheckout.value("Bank_Code").asInt64(), mellat);

    // An issued leaf larger than what the bank holds: the warning, and it is cashed all the same, without a fine.
    issue(5, 25'000'000, Today);
    // One answer is queued for two recorded texts, since the shortage warning only informs and
    // does not stop the cashing.
    dialogs.expectInput(Today).expectMessage(mrYes);
    ASSERT_TRUE(run(TLeafCommand::Collect, 5));
    EXPECT_EQ(dialogs.texts(), (QStringList{ConfirmChequeOpen + leafSerial(book, 5) + ConfirmCollectClose,
                                            FormatMessageText(MsgBankBalanceShort, {QStringLiteral("ملت-مرکزی"),
                                                                             Figure("10,000,000"),
                                                                             Figure("25,000,000")})
                                                + QStringLiteral("\r\n") + MsgPaymentStoredDespiteShortage}));
    EXPECT_EQ(leaf(5), ChequeStateCollected + "|" + Today + "|0");
    // 10,000,000 left from before, less 25,000,000, takes the balance below zero.
    EXPECT_EQ(bankBalance(mellat), -15'000'000);
}

// Checks which starting states each command accepts, first on a cashed leaf, then on a guarantee
// leaf, a blank one and a voided one.
TEST_P(LeafCommands, EachCommandTakesOnlyItsStates)
{
    issue(1, 1000, Today, ChequeStateCollected);
    issue(2, 1000, QString(), ChequeStateGuarantee);
    const QString collectFrom =
        FormatMessageText(MsgOnlyThreeStatesTo, {ChequeStateIssued, ChequeStateInCollection, ChequeStateBounced, ChequeStateCollected});
    // Pairs each command with the refusal expected for leaf 1, which is already cashed.
    const struct {
        TLeafCommand command;
        QString refusal;
    } refused[] = {{TLeafCommand::Bounce, MsgOnlyIssuedBounce},
                   {TLeafCommand::Collect, collectFrom},
                   {TLeafCommand::GiveBack, MsgOnlyIssuedReturn},
                   {TLeafCommand::Void, MsgOnlyStatesVoid}};
    for (const auto &c : refused) {
        EXPECT_FALSE(run(c.command, 1));
        EXPECT_EQ(dialogs.texts(), QStringList{c.refusal});
    }
    // The guarantee leaf has no due date, and the message is about its state, so a missing date is
    // not what stops the bounce.
    EXPECT_FALSE(run(TLeafCommand::Bounce, 2));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgOnlyIssuedBounce});

    // A guarantee leaf is given back; a blank one is voided today without a date asked.
    dialogs.expectInput(QStringLiteral("1403/03/01")).expectMessage(mrYes, ConfirmChequeOpen + leafSerial(book, 2) + ConfirmReturnClose);
    ASSERT_TRUE(run(TLeafCommand::GiveBack, 2));
    EXPECT_EQ(dialogs.queries().first().caption, PersianDateCaption);
    EXPECT_EQ(leaf(2), ChequeStateReturned + "|1403/03/01|0");
    // Declining leaves the leaf blank, which the successful void right after it depends on.
    dialogs.expectMessage(mrNo);
    EXPECT_FALSE(run(TLeafCommand::Void, 3));
    dialogs.expectMessage(mrYes, ConfirmChequeOpen + leafSerial(book, 3) + ConfirmVoidClose);
    ASSERT_TRUE(run(TLeafCommand::Void, 3));
    EXPECT_TRUE(dialogs.queries().isEmpty());
    EXPECT_EQ(leaf(3), ChequeStateVoid + "|" + Today + "|0");
    // Voiding is final: each of the four commands refuses the leaf afterwards, a second void
    // included.
    for (TLeafCommand command : {TLeafCommand::Bounce, TLeafCommand::Collect, TLeafCommand::GiveBack, TLeafCommand::Void})
        EXPECT_FALSE(run(command, 3));
}

// The picker judges the current leaf, so the three picks differ only in the row located before
// each.
TEST_P(LeafCommands, APaymentPicksABlankOrGivenBackLeafOnly)
{
    issue(1, 1000, Today, ChequeStateReturned);
    issue(2, 2000, Today, ChequeStateBounced);
    TCheckInfo picked;
    ASSERT_TRUE(module.Tbl_DetailChecks.locate("RowNo", 3));
    EXPECT_TRUE(PickLeafForPayment(module.Tbl_DetailChecks, picked));
    EXPECT_EQ(picked.SerialNo.text(), leafSerial(book, 3));
    // A blank leaf carries no amount, while the returned leaf picked next still brings the 1000 of
    // its earlier payment.
    EXPECT_EQ(picked.ChequeAmount, 0);
    ASSERT_TRUE(module.Tbl_DetailChecks.locate("RowNo", 1));
    EXPECT_TRUE(PickLeafForPayment(module.Tbl_DetailChecks, picked));
    EXPECT_EQ(picked.ChequeAmount, 1000);
    ASSERT_TRUE(module.Tbl_DetailChecks.locate("RowNo", 2));
    // The refusal shows one message, and the record is filled all the same, so callers have to go
    // by the result and not by the contents of picked.
    EXPECT_FALSE(PickLeafForPayment(module.Tbl_DetailChecks, picked));
    EXPECT_EQ(dialogs.texts(), QStringList{FormatMessageText(MsgChosenChequeState, {ChosenLeafStates})});
    EXPECT_EQ(picked.Status.text(), ChequeStateBounced);
}

// A TEST_P suite runs only after it has been instantiated, so a new suite needs a line of its own
// here.
INSTANTIATE_ON_BOTH_ENGINES(BankOpeningBalance);
INSTANTIATE_ON_BOTH_ENGINES(ChequeBookCommands);
INSTANTIATE_ON_BOTH_ENGINES(LeafCommands);

} // namespace
