/*
 * Runs the treasury of a small shop against a test database and checks cheque, leaf and
 * installment states, cash and bank balances, dialog texts and list contents after each operation.
 * Most tests share one fixture: they queue the answers to coming dialogs, call the same functions
 * the windows call on the module's datasets, then read the result back by SQL. Rows written around
 * those datasets by helpers or plain SQL become visible to them through reread(), so the order of
 * writing, rereading and locating matters. The fixture goes by several suite names so that each
 * suite can be instantiated on its own choice of database engine. Two tables of pure decisions,
 * the checkout groups and the start-up warnings, run without a database.
 */
#include <gtest/gtest.h>

#include "accounting/ChecksBookUnit.h"
#include "accounting/JobBankUnit.h"
#include "common/AmountUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/DmRowRules.h"
#include "data/MethodsTreasuryLists.h"
#include "data/TreasuryFixture.h"
#include "trade/JobInstallmentUnit.h"
#include "trade/JobPurchaseCheckoutUnit.h"
#include "trade/JobSaleCheckoutUnit.h"
#include "trade/JobsReceivedChequesUnit.h"
#include "trade/MoneyTransfer.h"
#include "trade/WarnDueDateUnit.h"
#include "data/storage/TemplateGoodsStock.h"
#include "trade/WarnStockShortageUnit.h"
#include "support/Figures.h"

namespace {

// A shop's treasury: the customer Ali, the supplier Maryam, bank accounts Mellat and Saderat.
class Treasury : public TreasuryYear
{
protected:
    bool post(DataSet &table, qint64 person, const Fields &fields) { return postRow(table, person, fields); }
    // Posts a customer's receipt for a cheque that is already recorded under this serial number.
    // In the walk below this moves the cheque from its recorded state to held, which the later
    // commands start from.
    bool receiveCheque(const QString &serial, qint64 amount)
    {
        return post(module.Tbl_JobSaleCheckout, customer,
                    {{"Amount_Type", AmountTypeReceivedCheque}, {"Serial_No", serial}, {"Amount", amount}});
    }
    // The current cheque of the received-cheques window.
    bool command(TReceivedChequeCommand command, const QString &serial, const TBankPicker &pickBank = {})
    {
        // Leaves only this command's messages and questions for the caller to compare. Callers
        // queue their answers before calling, so the clear has to drop what was shown and keep
        // what is still queued.
        dialogs.clear();
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. If the serial is not found the failure is recorded and the command still
        // runs, on whatever row is current.
        EXPECT_TRUE(module.Tbl_JobsReceivedCheques.locate("Serial_No", serial));
        return ChangeReceivedChequeState(command, module, pickBank);
    }
    // Stands in for the bank window: the command calls the returned function when it wants a bank.
    // A code of 0 plays the user who closes that window without choosing.
    TBankPicker picks(qint64 bank)
    {
        // The code is captured by value, since the function is called after picks() has returned
        // and its parameter is gone.
        return [bank] {
            TBankRec rec;
            rec.BankCode = Cardinal(bank);
            return rec;
        };
    }
    QString cheque(const QString &serial)
    {
        // Gives "state|receipt date|fine". A date not yet set leaves its place empty, as in "||0",
        // while a missing fine is turned into 0. Several rows of one serial would be joined by
        // semicolons and an unknown serial gives an empty text, so both fail a comparison with a
        // single expected row.
        return rows("SELECT Cheque_Status, Receipt_Date, COALESCE(Cheque_FineAmount, 0) FROM Jobs_ReceivedCheques WHERE Serial_No = ?",
                    {serial})
            .join(QLatin1Char(';'));
    }
    // Builds the record a bank window would hand over, with the name, branch and account number
    // read from the table. The transfer labels and the check of a payment's bank need these texts
    // as well as the code.
    TBankRec bank(qint64 code)
    {
        TBankRec rec;
        rec.BankCode = Cardinal(code);
        rec.BankName = text("SELECT Bank_Name FROM Jobs_Bank WHERE Bank_Code = ?", {code});
        rec.Branch = text("SELECT Branch FROM Jobs_Bank WHERE Bank_Code = ?", {code});
        rec.AccountNumber = text("SELECT AccountNumber FROM Jobs_Bank WHERE Bank_Code = ?", {code});
        return rec;
    }
};

using TreasuryWalk = Treasury;
using ReceivedChequeCommands = Treasury;
using Transfers = Treasury;
using TransferRefusals = Treasury; // verdicts only: SQLite
using DueDateWarnings = Treasury;
using StockShortage = Treasury;
using InstallmentCommands = Treasury;

// ---- the whole road, with the balances after each step worked out by hand ----

TEST_P(TreasuryWalk, MoneyMovesAsInAShopAndTheBalancesFollow)
{
    // Opening balances: cash 10,000,000; Mellat 20,000,000 entered in the banks window.
    ASSERT_TRUE(TMethods::SaveOpeningBalance({PaymentTypeCashBox, 0}, 10'000'000, Today));
    // The opening balance is entered for the current row of the banks dataset, so Mellat has to be
    // located first. The typed text goes in without digit grouping.
    ASSERT_TRUE(module.Tbl_JobsBank.locate("Bank_Code", mellat));
    dialogs.expectInput(QStringLiteral("20000000"));
    ASSERT_TRUE(EnterBankOpeningBalance(module));
    EXPECT_EQ(cashBalance(), 10'000'000);
    EXPECT_EQ(bankBalance(mellat), 20'000'000);

    // A book of 25 leaves; a payment of 3,000,000 by its third leaf, then deleted.
    DataSet &books = module.Tbl_ChecksBook;
    ASSERT_TRUE(pressInsert(books));
    for (const auto &[field, value] : Fields{{"FirstSheetSerialNo", "88/1"}, {"NumberOfSheets", 25}, {"Bank_Code", mellat},
                                             {"Issued_Date", Today}})
        set(books, field, value);
    ASSERT_TRUE(pressPost(books));
    // The test never sets a book number itself, so it can be read only after the post.
    const qint64 book = books.value("BookNo").asInt64();
    ASSERT_TRUE(CreateChequeDetailList(module));
    EXPECT_EQ(module.Tbl_DetailChecks.recordCount(), 25);
    DataSet &payments = module.Tbl_JobPurchaseCheckout;
    // The third leaf is 88/03 although the book starts at 88/1: in this book of 25 the leaf
    // numbers have two digits, while the book of five in the due-date test has leaves such as
    // 70/4. The serial must be given in that form for the payment to find its leaf.
    ASSERT_TRUE(post(payments, supplier, {{"Amount_Type", AmountTypeIssueCheque}, {"BookNo", book}, {"Serial_No", "88/03"},
                                          {"Amount", 3'000'000}, {"Due_Date", "1403/04/01"}}));
    EXPECT_EQ(leafState(book, 3), ChequeStateIssued);
    EXPECT_EQ(bankBalance(mellat), 20'000'000); // counts from its collection on
    // Deleting a payment asks first. After the Yes the leaf returns to blank, so it can be used
    // for another payment.
    dialogs.expectMessage(mrYes);
    ASSERT_TRUE(payments.remove());
    EXPECT_EQ(leafState(book, 3), ChequeStateBlank);

    // Cheque A (4,000,000) received, deposited and collected into Mellat: 24,000,000.
    addReceivedCheque("A-1", customer, 4'000'000, QStringLiteral("1403/03/05"));
    addReceivedCheque("B-1", customer, 5'000'000, QStringLiteral("1403/02/20"));
    addReceivedCheque("C-1", customer, 6'000'000, QStringLiteral("1403/05/01"));
    // The three cheques were added beside the open datasets. Without rereading, locate() in the
    // received-cheques dataset would not find them.
    reread();
    ASSERT_TRUE(receiveCheque("A-1", 4'000'000));
    EXPECT_EQ(cheque("A-1"), ChequeStateHeld + "||0");
    // Answers are used up in the order queued: the date of the change, then the confirmation.
    // Sending a cheque to collection moves no money, so there is no question about a destination.
    dialogs.expectInput(Today).expectMessage(mrYes);
    ASSERT_TRUE(command(TReceivedChequeCommand::ToCollection, "A-1"));
    EXPECT_EQ(cheque("A-1"), ChequeStateInCollection + "|" + Today + "|0");
    // Collecting asks one question more, where the money goes: 1 is the cash box and 2 a bank.
    // Only after a 2 is the bank picker needed, here answering Mellat.
    dialogs.expectInput(Today).expectMessage(mrYes).expectInput(QStringLiteral("2"));
    ASSERT_TRUE(command(TReceivedChequeCommand::Collect, "A-1", picks(mellat)));
    EXPECT_EQ(cheque("A-1"), ChequeStateCollected + "|" + Today + "|0");
    // The whole 4,000,000 went to the bank, 20,000,000 + 4,000,000 = 24,000,000, and the cash box
    // must not have moved with it.
    EXPECT_EQ(cashBalance(), 10'000'000);
    EXPECT_EQ(bankBalance(mellat), 24'000'000);

    // Cheque B (5,000,000) received and bounced, then cashed into the cash box 10 days after its
    // due date at 18 % a year: fine round(5,000,000 × 10 × 18 / 36500) = round(24,657.53) = 24,658;
    // cash 15,000,000.
    ChequeFineRate = 18;
    ASSERT_TRUE(receiveCheque("B-1", 5'000'000));
    // The cheque fell due on 1403/02/20, so it may bounce on 02/25. The bounce only changes state
    // and date: the fine stays 0 and no balance moves until the money arrives.
    dialogs.expectInput(QStringLiteral("1403/02/25")).expectMessage(mrYes);
    ASSERT_TRUE(command(TReceivedChequeCommand::Bounce, "B-1"));
    EXPECT_EQ(cheque("B-1"), ChequeStateBounced + "|1403/02/25|0");
    EXPECT_EQ(cashBalance(), 10'000'000);
    // The fine counts from the due date, not from the bounce: 02/20 to 02/30 is 10 days and gives
    // 24,658, whereas the 5 days since the bounce would give about 12,329.
    dialogs.expectInput(QStringLiteral("1403/02/30")).expectMessage(mrYes).expectInput(QStringLiteral("1"));
    ASSERT_TRUE(command(TReceivedChequeCommand::Collect, "B-1"));
    EXPECT_EQ(cheque("B-1"), ChequeStateCollected + "|1403/02/30|24658");
    // Only the amount of the cheque enters the cash box, 10,000,000 + 5,000,000. The fine of
    // 24,658 is kept on the cheque and is not part of the balance.
    EXPECT_EQ(cashBalance(), 15'000'000);

    // Cheque C (6,000,000) received and given back: no balance moves.
    ASSERT_TRUE(receiveCheque("C-1", 6'000'000));
    dialogs.expectInput(Today).expectMessage(mrYes);
    ASSERT_TRUE(command(TReceivedChequeCommand::GiveBack, "C-1"));
    EXPECT_EQ(cheque("C-1"), ChequeStateReturned + "|" + Today + "|0");
    EXPECT_EQ(cashBalance(), 15'000'000);
    EXPECT_EQ(bankBalance(mellat), 24'000'000);

    // A plan of 12,500,000 with 2,000,000 in advance, 6 installments at 2.5 % a month:
    // E = 2,010,000, L = 2,025,000; the first is collected into the cash box: 17,010,000.
    DataSet &plans = module.Tbl_JobsInstallmentList;
    ASSERT_TRUE(pressInsert(plans));
    FillNewPlan(plans);
    // The proposed first due date is 30 days after today, not the same day of the next month: from
    // 1403/03/10, 21 days reach 03/31 and 9 more reach 04/09.
    EXPECT_EQ(plans.value("First_DueDate").asString(), QStringLiteral("1403/04/09"));
    // The proposed date is replaced by one already past, so the first installment is due when it
    // is collected further down and its receipt raises no question about a later due date.
    for (const auto &[field, value] : Fields{{"Person_Code", customer}, {"Total_Amount", 12'500'000}, {"PrePaid_Amount", 2'000'000},
                                             {"Total_Installment", 6}, {"Interest_Rate", 2.5}, {"First_DueDate", "1403/03/01"}})
        set(plans, field, value);
    // Without the advance 10,500,000 remains; six months at 2.5 % add 1,575,000, which makes
    // 12,075,000. A sixth is 2,012,500, rounded down to a multiple of 10,000: 2,010,000. The last
    // installment takes what the rounding left: 12,075,000 − 5 × 2,010,000 = 2,025,000.
    ASSERT_TRUE(CalculateInstallmentAmounts(plans));
    EXPECT_EQ(plans.value("Installment_Amount").asInt64(), 2'010'000);
    ASSERT_TRUE(pressPost(plans));
    const qint64 plan = plans.value("InstallmentList_Code").asInt64();
    // Works on the current plan, which must be posted first: while the plan row is being edited
    // the command refuses.
    ASSERT_TRUE(CreateInstallmentDetailList(module));
    EXPECT_EQ(rows("SELECT Installment_Amount FROM Jobs_Installment WHERE InstallmentList_Code = ? ORDER BY Installment_Code",
                   {plan}),
              (QStringList{"2010000", "2010000", "2010000", "2010000", "2010000", "2025000"}));
    // Choosing an installment copies its plan, number and amount out of the current row into a
    // record of its own, and the receipt below is filled from that record.
    ASSERT_TRUE(module.Tbl_JobsInstallment.locate("Installment_Code", 1));
    TPickedInstallment picked;
    ASSERT_TRUE(PickInstallment(module.Tbl_JobsInstallment, picked));
    ASSERT_TRUE(post(module.Tbl_JobSaleCheckout, customer,
                     {{"Amount_Type", AmountTypeInstallment}, {"PaymentType", PaymentTypeCashBox},
                      {"InstallmentList_Code", qlonglong(picked.ListCode)}, {"Installment_Code", qlonglong(picked.Code)},
                      {"Amount", qlonglong(picked.Amount)}}));
    // Posting the receipt is what collects the installment: its state and date change with the
    // row, and 2,010,000 is added to the cash box.
    EXPECT_EQ(installmentState(plan, 1), ChequeStateCollected + "|" + Today + "|0");
    EXPECT_EQ(cashBalance(), 17'010'000);

    // 7,000,000 from the cash box to Mellat: cash 10,010,000, Mellat 31,000,000.
    TTransferFocus focus;
    dialogs.expectMessage(mrYes);
    // A request holds the type, the amount as typed, the date, the source bank and the destination
    // bank, in that order. The cash box needs no bank record, so its side is left empty, and the
    // typed amount may carry grouping commas.
    ASSERT_TRUE(TransferMoney(module, {ttCashToBank, "7,000,000", Today, TBankRec(), bank(mellat)}, focus));
    EXPECT_EQ(cashBalance(), 10'010'000);
    EXPECT_EQ(bankBalance(mellat), 31'000'000);
}

// ---- received cheques ----

TEST_P(ReceivedChequeCommands, EachCommandTakesOnlyItsStatesAndDueCheques)
{
    addReceivedCheque("R-1", customer, 1000, QStringLiteral("1403/03/11")); // due tomorrow, recorded only
    reread();
    // The texts put into a refusal are the states the command accepts, followed by the state it
    // would lead to. Collect therefore names four accepted states and then the collected one.
    const auto refusal = [](const QString &format, QStringList states) { return FormatMessageText(format, states); };
    const struct {
        TReceivedChequeCommand command;
        QString said;
    } recorded[] = {
        {TReceivedChequeCommand::ToCollection, refusal(MsgOnlyOneStateTo, {ChequeStateHeld, ChequeStateInCollection})},
        {TReceivedChequeCommand::Bounce, MsgChequeNotDue}, // the due date comes before the state
        {TReceivedChequeCommand::GiveBack, refusal(MsgOnlyTwoStatesTo, {ChequeStateHeld, ChequeStateSpent, ChequeStateReturned})},
        {TReceivedChequeCommand::Collect, refusal(MsgOnlyFourStatesTo, {ChequeStateHeld, ChequeStateInCollection,
                                                                         ChequeStateBounced, ChequeStateSpent,
                                                                         ChequeStateCollected})},
    };
    for (const auto &c : recorded) {
        // No answer is queued for any of these, since the refusal must come before the date is
        // asked. The cheque is recorded but not received, a state that none of the four commands
        // accepts.
        EXPECT_FALSE(command(c.command, "R-1"));
        EXPECT_EQ(dialogs.texts(), QStringList{c.said});
    }
    // Sets the state directly, without a receipt row, since only the checks on the state and the
    // date matter here. The dataset must be reread or it would go on showing the recorded state.
    exec("UPDATE Jobs_ReceivedCheques SET Cheque_Status = ?", {ChequeStateHeld});
    reread();
    // Held, due tomorrow: not collected today; collected on its due date.
    dialogs.expectInput(Today);
    // Here the typed date is what is measured against the due date: 1403/03/10 is before 03/11.
    // The refusal comes straight after the date, so no confirmation is queued.
    EXPECT_FALSE(command(TReceivedChequeCommand::Collect, "R-1"));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgChequeNotDue});
    // Three is no answer, nor is Cancel; a bank must be chosen.
    for (const QString &answer : {QStringLiteral("3"), QString()}) {
        dialogs.expectInput(QStringLiteral("1403/03/11")).expectMessage(mrYes);
        // A null text stands for pressing Cancel, which differs from typing something. Both ways
        // end in the same invalid-entry message.
        answer.isNull() ? dialogs.expectInputCancel() : dialogs.expectInput(answer);
        EXPECT_FALSE(command(TReceivedChequeCommand::Collect, "R-1"));
        // Only the last text is compared, because the confirmation has been shown before it.
        EXPECT_EQ(dialogs.texts().last(), MsgInvalidEntry);
    }
    dialogs.expectInput(QStringLiteral("1403/03/11")).expectMessage(mrYes).expectInput(QStringLiteral("2"));
    // The place is a bank but the picker returns code 0, which is refused rather than stored as a
    // collection into no bank.
    EXPECT_FALSE(command(TReceivedChequeCommand::Collect, "R-1", picks(0)));
    EXPECT_EQ(dialogs.texts().last(), MsgNoBankToDeposit);
    // All the refusals above, those after a confirmed question included, must have left the state,
    // the date and the fine as they were.
    EXPECT_EQ(cheque("R-1"), ChequeStateHeld + "||0");

    // The typed date may lie after today; it only has to reach the due date. The answer x is
    // accepted where 3 was not, and no bank picker is passed, so the collection has to go through
    // without one being called.
    dialogs.expectInput(QStringLiteral("1403/03/11"))
        .expectMessage(mrYes, ConfirmChequeOpen + "R-1" + ConfirmStateMiddle + ChequeStateCollected + ConfirmStateClose)
        .expectInput(QStringLiteral("x"));
    ASSERT_TRUE(command(TReceivedChequeCommand::Collect, "R-1"));
    // The date is the first question and the place of the money the last, and each is identified
    // by its own caption.
    EXPECT_EQ(dialogs.queries().first().caption, PersianDateCaption);
    EXPECT_EQ(dialogs.queries().last().caption, DepositCaption);
    EXPECT_EQ(dialogs.queries().last().prompt, DepositPrompt);
    EXPECT_EQ(cheque("R-1"), ChequeStateCollected + "|1403/03/11|0");
    // The command must leave the window on the same cheque, also after the dataset has been
    // refreshed with the new state.
    EXPECT_EQ(module.Tbl_JobsReceivedCheques.value("Serial_No").asString(), QStringLiteral("R-1"));
}

// Follows two cheques outside the usual road: one passed on to the supplier, whose money never
// reaches the shop, and one given as a guarantee, which has no due date and cannot be spent.
TEST_P(ReceivedChequeCommands, ASpentChequeCollectedByItsHolderCountsNowhereAndAGuaranteeOneIsNeverDue)
{
    addOpening(1'000'000);
    addReceivedCheque("S-1", customer, 2'000'000, QStringLiteral("1403/03/01"));
    addReceivedCheque("G-1", customer, 3'000'000, QString(), ChequeStateIssued, ChequeTypeGuarantee);
    reread();
    ASSERT_TRUE(receiveCheque("S-1", 2'000'000));
    // Posting the payment hands the received cheque on and moves it from held to spent. The
    // receipt date stays empty, since nothing has been collected yet.
    ASSERT_TRUE(post(module.Tbl_JobPurchaseCheckout, supplier,
                     {{"Amount_Type", AmountTypeSpendCheque}, {"Serial_No", "S-1"}, {"Amount", 2'000'000},
                      {"Due_Date", "1403/03/10"}}));
    EXPECT_EQ(cheque("S-1"), ChequeStateSpent + "||0");
    dialogs.expectInput(Today).expectMessage(mrYes);
    ASSERT_TRUE(command(TReceivedChequeCommand::Collect, "S-1"));
    EXPECT_EQ(dialogs.queries().size(), 1); // no question of where the money goes
    // The customer's receipt row is marked as having gone nowhere and has no bank, so the
    // 2,000,000 adds to neither balance and the cash box keeps its opening 1,000,000.
    EXPECT_EQ(rows("SELECT PaymentType, COALESCE(Bank_Code, 0) FROM Jobs_SaleCheckout WHERE Serial_No = 'S-1'"),
              QStringList{PaymentTypeNowhere + "|0"});
    EXPECT_EQ(cashBalance(), 1'000'000);

    ASSERT_TRUE(post(module.Tbl_JobSaleCheckout, customer,
                     {{"Amount_Type", AmountTypeGuaranteeCheque}, {"Serial_No", "G-1"}, {"Amount", 3'000'000}}));
    EXPECT_EQ(cheque("G-1"), ChequeStateGuarantee + "||0");
    TCheckInfo picked;
    ASSERT_TRUE(module.Tbl_JobsReceivedCheques.locate("Serial_No", QStringLiteral("G-1")));
    // The flag true picks for a payment, which takes only held cheques; the receipts pass false. A
    // guarantee cheque is in its own state, so it is refused with a message naming the held state.
    EXPECT_FALSE(PickReceivedCheque(module.Tbl_JobsReceivedCheques, true, picked));
    EXPECT_EQ(dialogs.texts(), QStringList{FormatMessageText(MsgChosenChequeState, {ChequeStateHeld})});
}

TEST_P(ReceivedChequeCommands, AChequeChangedElsewhereMeanwhileIsLeftAsItIs)
{
    addReceivedCheque("R-1", customer, 1000, QStringLiteral("1403/03/01"), ChequeStateHeld);
    reread();
    ASSERT_TRUE(module.Tbl_JobsReceivedCheques.locate("Serial_No", QStringLiteral("R-1")));
    // Another terminal deposits it while this window still shows it held.
    exec("UPDATE Jobs_ReceivedCheques SET Cheque_Status = ?", {ChequeStateInCollection});
    // There must be no reread() before this. Collecting is also allowed from the in-collection
    // state, so a window that had seen the change would succeed; the refusal has to come from the
    // row no longer being as the window read it.
    dialogs.expectInput(Today).expectMessage(mrYes).expectInput(QStringLiteral("1"));
    EXPECT_FALSE(ChangeReceivedChequeState(TReceivedChequeCommand::Collect, module, {}));
    EXPECT_EQ(dialogs.messages().last().kind, mtError);
    // The other terminal's state stands, and neither a receipt date nor a fine was written over
    // it.
    EXPECT_EQ(cheque("R-1"), ChequeStateInCollection + "||0");
}

// ---- transfers ----

TEST_P(TransferRefusals, AreRefusedWithTheirMessageAndControl)
{
    const TBankRec none;
    // Each case spoils one entry and names the control that must get the focus. The bank is also
    // given on the wrong side in the cases without source or destination, to show that it is not
    // taken for the other. The date 1403/12/31 is invalid because the twelfth month has at most 30
    // days.
    const struct {
        const char *name;
        TTransferRequest request;
        QStringList said;
        TTransferFocus focus;
    } cases[] = {
        {"no type", {ttNone, "5", Today, none, none}, {MsgTransferTypeEmpty}, TTransferFocus::Type},
        {"no amount", {ttCashToBank, "", Today, none, bank(mellat)}, {MsgTransferAmountEmpty}, TTransferFocus::Amount},
        {"not an amount", {ttCashToBank, "5x", Today, none, bank(mellat)}, {MsgTransferAmountEmpty}, TTransferFocus::Amount},
        {"invalid date", {ttCashToBank, "5", "1403/12/31", none, bank(mellat)}, {TFarDate::InvalidDateText},
         TTransferFocus::Date},
        {"no destination", {ttCashToBank, "5", Today, bank(mellat), none}, {MsgTransferDestinationEmpty},
         TTransferFocus::Destination},
        {"no source", {ttBankToCash, "5", Today, none, bank(mellat)}, {MsgTransferSourceEmpty}, TTransferFocus::Source},
        {"no banks, the source first", {ttBankToBank, "5", Today, none, none}, {MsgTransferSourceEmpty}, TTransferFocus::Source},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Starts from None so that the value compared was set by this very call and not carried
        // over from the case before.
        TTransferFocus focus = TTransferFocus::None;
        // No answer is queued: a request with a wrong entry must be refused before the confirming
        // question is asked.
        EXPECT_FALSE(TransferMoney(module, c.request, focus));
        EXPECT_EQ(dialogs.texts(), c.said);
        EXPECT_EQ(focus, c.focus);
    }
    // A No to the question writes nothing either.
    TTransferFocus focus;
    dialogs.clear();
    dialogs.expectMessage(mrNo);
    EXPECT_FALSE(TransferMoney(module, {ttCashToBank, "5", Today, none, bank(mellat)}, focus));
    // The sum over both tables covers the refused cases as well as the No, because nothing else in
    // this test writes a receipt or a payment.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Jobs_SaleCheckout").toInt() + scalar("SELECT COUNT(*) FROM Jobs_PurchaseCheckout").toInt(),
              0);
}

TEST_P(Transfers, WriteBothRowsWarnOfAShortSourceAndStayWhole)
{
    // The amounts are chosen beyond 2,147,483,647, the largest signed 32-bit number, so a narrower
    // integer anywhere on the way would show up in the balances.
    addOpening(1'000'000);
    addOpening(8'000'000'000, mellat);
    // The warning names what the cash box holds first and the wanted amount second.
    const QString cashShort = FormatMessageText(MsgCashShortForTransfer, {Figure("1,000,000"), Figure("3,000,000,000")});
    // A branch and an account number keep their own direction inside the Persian sentence (first
    // strong isolate, left-to-right isolate), and amounts are grouped.
    const QChar fsi(0x2068), lri(0x2066), pdi(0x2069);
    // The label reads name, branch and account number. Each isolate opened here is closed by its
    // own pop character; an unclosed one would go on affecting the text put after the label.
    const QString mellatLabel = QStringLiteral("ملت-") + fsi + QStringLiteral("مرکزی") + pdi + QStringLiteral("/") + lri
                                + QStringLiteral("123-45") + pdi;
    const QString saderatLabel = QStringLiteral("صادرات-") + fsi + QStringLiteral("ونک") + pdi + QStringLiteral("/") + lri
                                 + QStringLiteral("900") + pdi;
    const QString three = Figure("3,000,000,000");
    TTransferFocus focus;
    // More than the cash box holds: the warning, the question, and both rows of 3,000,000,000.
    dialogs.expectMessage(mrYes, FormatMessageText(ConfirmCashToBank, {three, saderatLabel}));
    // The date is typed as 1403/3/5 and must be stored as 1403/03/05. With fixed widths, dates
    // kept as text also compare in calendar order.
    ASSERT_TRUE(TransferMoney(module, {ttCashToBank, "3000000000", "1403/3/5", TBankRec(), bank(saderat)}, focus));
    // The texts come in the order warning, question, result. The result of a cash-to-bank transfer
    // names the bank without its branch, unlike the question, whereas the bank-to-bank result
    // below uses the full label.
    EXPECT_EQ(dialogs.texts(), (QStringList{cashShort, FormatMessageText(ConfirmCashToBank, {three, saderatLabel}),
                                            FormatMessageText(DoneCashToBank, {three, QStringLiteral("صادرات/") + lri
                                                                                          + QStringLiteral("900") + pdi})}));
    // Opening balances are kept in the same tables, so they are filtered out by their kind.
    // COALESCE makes an absent bank or person show as 0, which is how a transfer row without a
    // person is recognised.
    const QString transfer = "SELECT Amount_Type, Amount, PayOff_Date, PaymentType, COALESCE(Bank_Code, 0), COALESCE(Person_Code, 0) "
                             "FROM %1 WHERE Amount_Type <> ? ORDER BY Row_No";
    EXPECT_EQ(rows(transfer.arg("Jobs_SaleCheckout"), {OpeningBalanceKind}),
              QStringList{AmountTypeTransferFromCashBox + "|3000000000|1403/03/05|" + PaymentTypeBank + "|"
                          + QString::number(saderat) + "|0"});
    // A transfer is a pair of rows with the same kind, amount and date: the receipts table holds
    // the side that gains, here Saderat, and the payments table the side that gives, here the cash
    // box with no bank.
    EXPECT_EQ(rows(transfer.arg("Jobs_PurchaseCheckout"), {OpeningBalanceKind}),
              QStringList{AmountTypeTransferFromCashBox + "|3000000000|1403/03/05|" + PaymentTypeCashBox + "|0|0"});
    // The warning does not stop a transfer once it is confirmed: 1,000,000 − 3,000,000,000 =
    // −2,999,000,000.
    EXPECT_EQ(cashBalance(), -2'999'000'000);
    EXPECT_EQ(bankBalance(saderat), 3'000'000'000);

    dialogs.clear();
    dialogs.expectMessage(mrYes, FormatMessageText(ConfirmBankToCash, {Figure("4,000,000,000"), mellatLabel}));
    ASSERT_TRUE(TransferMoney(module, {ttBankToCash, "4,000,000,000", Today, bank(mellat), TBankRec()}, focus));
    // The negative cash balance is carried on: −2,999,000,000 + 4,000,000,000 = 1,001,000,000,
    // while Mellat falls from 8,000,000,000 to 4,000,000,000. No shortage is expected here, since
    // Mellat holds enough.
    EXPECT_EQ(cashBalance(), 1'001'000'000);
    EXPECT_EQ(bankBalance(mellat), 4'000'000'000);

    dialogs.clear();
    dialogs.expectMessage(mrYes, FormatMessageText(ConfirmBankToBank, {Figure("500"), saderatLabel, mellatLabel}));
    ASSERT_TRUE(TransferMoney(module, {ttBankToBank, "500", Today, bank(saderat), bank(mellat)}, focus));
    EXPECT_EQ(dialogs.texts().last(), FormatMessageText(DoneBankToBank, {Figure("500"), saderatLabel, mellatLabel}));
    EXPECT_EQ(bankBalance(saderat), 2'999'999'500);
    EXPECT_EQ(bankBalance(mellat), 4'000'000'500);
    // The same bank on both sides: two rows that cancel out.
    dialogs.expectMessage(mrYes);
    // The receipt and the payment of 700 both fall on Mellat, so its balance must stay at
    // 4,000,000,500.
    ASSERT_TRUE(TransferMoney(module, {ttBankToBank, "700", Today, bank(mellat), bank(mellat)}, focus));
    EXPECT_EQ(bankBalance(mellat), 4'000'000'500);
    // The opening balance of the cash box is still its own row alone.
    std::int64_t opening = 0;
    bool stored = false;
    // The transfers have put further cash rows into the same tables. Reading the opening balance
    // must pick its row by kind and not add these up, so it still gives 1,000,000; the flag tells
    // a stored balance from one that was never entered.
    ASSERT_TRUE(TMethods::GetOpeningBalance({PaymentTypeCashBox, 0}, opening, stored));
    EXPECT_TRUE(stored);
    EXPECT_EQ(opening, 1'000'000);
}

TEST_P(Transfers, AFailedWriteLeavesNeitherRow)
{
    // The payment row cannot be written: the receipt row goes back with it.
    refuseRows("Jobs_PurchaseCheckout", "Amount", "5");
    TTransferFocus focus;
    // The amount 5 is the one the payments table has just been made to refuse, so the question is
    // answered with Yes and the failure comes from the write itself.
    dialogs.expectMessage(mrYes);
    EXPECT_FALSE(TransferMoney(module, {ttCashToBank, "5", Today, TBankRec(), bank(mellat)}, focus));
    EXPECT_EQ(dialogs.messages().last().kind, mtError);
    // Counting receipts is enough: the payment was refused by its own table, so a remaining
    // receipt would be the only trace of a half-written transfer.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Jobs_SaleCheckout").toInt(), 0);
}

// ---- due dates ----

TEST_P(DueDateWarnings, ListExactlyTheOpenChequesAndInstallmentsDueWithinTheRange)
{
    // The range is counted from today and includes its last day: 1403/03/10 plus 15 days is 03/25.
    // The cases below sit on that day and on the day after it.
    SystemSettingsRecord.DueDateRange = 15; // up to 1403/03/25
    const qint64 book = addBook("70/1", 5, mellat);
    // Writes the leaf's state and its payment directly, so that any state can be set up without
    // going through the commands. The amount is the row number times 1000, which lets the expected
    // lines be traced to their leaf: 4000 is leaf 4.
    const auto payByLeaf = [&](int row, const QString &due, const QString &status) {
        exec("UPDATE Jobs_DetailChecks SET Cheque_Status = ? WHERE BookNo = ? AND RowNo = ?", {status, book, row});
        exec("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, BookNo, Serial_No, Due_Date, "
             "PaymentType) VALUES (?, ?, ?, '1403/01/20', ?, ?, ?, ?)",
             {supplier, AmountTypeIssueCheque, row * 1000, book, leafSerial(book, row), due, PaymentTypeBank});
    };
    payByLeaf(1, "1403/03/25", ChequeStateIssued);     // the last day of the range
    payByLeaf(2, "1403/03/26", ChequeStateIssued);     // a day past it
    payByLeaf(3, "1403/02/01", ChequeStateCollected);  // collected
    payByLeaf(4, "1403/02/01", ChequeStateInCollection); // overdue, still open
    // Adds the cheque and also its receipt row, as for a cheque the customer really handed over,
    // and sets the wanted state directly.
    const auto receive = [&](const QString &serial, const QString &due, const QString &status) {
        addReceivedCheque(serial, customer, 9, due, status);
        exec("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No) VALUES (?, ?, 9, ?, ?)",
             {customer, AmountTypeReceivedCheque, Today, serial});
    };
    receive("R-1", "1403/03/25", ChequeStateHeld);
    receive("R-2", "1403/03/26", ChequeStateHeld);
    receive("R-3", "1403/03/01", ChequeStateCollected);
    // A bounced cheque is past its due date too, yet it appears in neither expected list.
    receive("R-4", "1403/03/01", ChequeStateBounced);
    receive("S-1", "1403/03/20", ChequeStateSpent);
    // The spent cheque is listed among the payables, through this payment to the supplier, and no
    // longer among the receivables, though it came from the customer.
    exec("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No, Due_Date) "
         "VALUES (?, ?, 9, ?, 'S-1', '1403/03/20')",
         {supplier, AmountTypeSpendCheque, Today});
    const qint64 plan = addPlan(customer, 1'000'000, 0, 3, 0, QStringLiteral("1403/02/25")); // due 02/25, 03/25, 04/25
    // Of the three installments the first is now collected and the third is due after 03/25, which
    // leaves only the second to be listed.
    exec("UPDATE Jobs_Installment SET Installment_Status = ? WHERE Installment_Code = 1", {ChequeStateCollected});

    DataSet list;
    list.setConnection(module.ADOConn);
    TDueDateTexts texts;
    // The first flag chooses payables or, when false, receivables; the second keeps an empty list
    // silent, as at start-up. The same dataset is filled again by every call.
    ASSERT_TRUE(LoadDueDateList(list, module.Session.Settings().DueDateRange, true, true, texts));
    EXPECT_EQ(texts.Limit, QStringLiteral("1403/03/25"));
    EXPECT_EQ(texts.LimitLabel, DueLimitLabel + "1403/03/25»");
    EXPECT_EQ(texts.Warning, PayableDueTitle + "   ***   " + DueRangeHint);
    // Numbers and order are part of the comparison: the rows come by due date, numbered from 1, so
    // an overdue item stands before those still to come.
    const auto listed = [&] {
        QStringList out;
        for (list.first(); !list.eof(); list.next())
            out << list.value("RowNumber").asString() + "|" + list.value("FullName").asString() + "|"
                       + list.value("Serial_No").asString() + "|" + list.value("Amount").asString() + "|"
                       + list.value("DueDate").asString() + "|" + list.value("PayOff_Status").asString();
        return out;
    };
    EXPECT_EQ(listed(), (QStringList{"1|مریم احمدی|70/4|4000|1403/02/01|" + ChequeStateInCollection,
                                     "2|مریم احمدی|S-1|9|1403/03/20|" + ChequeStateSpent,
                                     "3|مریم احمدی|70/1|1000|1403/03/25|" + ChequeStateIssued}));
    ASSERT_TRUE(LoadDueDateList(list, module.Session.Settings().DueDateRange, false, true, texts));
    // Installment 2 of 1,000,000 in 3 without interest: floor(1,000,000 / 30,000) × 10,000 = 330,000.
    EXPECT_EQ(listed(), (QStringList{"1|علی رضایی|" + QString::number(plan) + "/2|330000|1403/03/25|" + ChequeStateIssued,
                                     "2|علی رضایی|R-1|9|1403/03/25|" + ChequeStateHeld}));
    EXPECT_EQ(texts.Warning, ReceivableDueTitle + "   ***   " + DueRangeHint);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Nothing due: silent at start-up, said from the ribbon.
    SystemSettingsRecord.DueDateRange = 0;
    // A range of 0 still lists what is overdue, such as leaf 4 from 1403/02/01. The payments must
    // therefore be deleted for the payable list to be really empty.
    exec("DELETE FROM Jobs_PurchaseCheckout");
    EXPECT_FALSE(LoadDueDateList(list, module.Session.Settings().DueDateRange, true, true, texts));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_FALSE(LoadDueDateList(list, module.Session.Settings().DueDateRange, true, false, texts));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgDueListEmpty});
    SystemSettingsRecord.WarnDueDate = false;
    // A warning switched off in the settings is reported with its own message, so it cannot be
    // mistaken for an empty list.
    EXPECT_FALSE(DueDateWarningEnabled(module.Session.Settings().WarnDueDate));
    EXPECT_EQ(dialogs.lastText(), MsgDueWarningOff);
}

// ---- stock ----

TEST_P(StockShortage, ListsGoodsAtOrUnderTheirReorderLimit)
{
    exec("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, 'kala')");
    const auto item = [&](int code, const char *name, double limit) {
        exec("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name, ReorderLimit) "
             "VALUES (4, 401, ?, ?, 'adad', ?)",
             {code, QString::fromUtf8(name), limit});
    };
    item(40101, "bought never sold", 10);  // 4 in stock: short by 6
    item(40102, "above its limit", 2);     // 5 in stock
    item(40103, "sold out", 0);            // 0 in stock, no limit: listed short by 0
    item(40104, "never moved", 50);        // no rows: not listed
    item(40105, "returned", 3);            // bought 5, returned 3, sold 0: 2 in stock
    item(40106, "bought later", 10);       // bought after today: nothing yet
    int code = 0;
    // Kind 1 is a purchase and kind 4 a return to the seller. The counter is shared with the
    // sales, so every document gets a new number and the last one written can be addressed through
    // it afterwards.
    const auto purchase = [&](int sub, double quantity, int kind, const QString &date) {
        ++code;
        exec("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, EntryType_Tag) VALUES (?, ?, ?)", {code, date, kind});
        exec("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, Sub_Code, Quantity, Price) VALUES (?, 1, ?, ?, 1)",
             {code, sub, quantity});
    };
    const auto sale = [&](int sub, double quantity, const QString &date) {
        ++code;
        exec("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, ExitType_Tag) VALUES (?, ?, 1)", {code, date});
        exec("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price) VALUES (?, 1, ?, ?, 1)",
             {code, sub, quantity});
    };
    purchase(40101, 4, 1, "1403/02/01");
    purchase(40102, 8, 1, "1403/02/01");
    sale(40102, 3, "1403/02/05");
    purchase(40103, 2, 1, "1403/02/01");
    sale(40103, 2, "1403/03/10");
    purchase(40105, 5, 1, "1403/02/01");
    // A return reduces the entries instead of counting as an exit: 5 − 3 gives 2 entered and 0
    // sold, and with a limit of 3 the item is short by 1.
    purchase(40105, 3, 4, "1403/02/03");
    purchase(40106, 20, 1, "1403/03/11");

    // A document deleted again leaves nothing behind: the item never moved.
    sale(40104, 1, "1403/02/02");
    // The counter still holds the number of the sale just written. Only the document is deleted;
    // its detail row and its effect on the stock have to go with it, or the item would be listed
    // with its limit of 50.
    exec("DELETE FROM Jobs_Sale WHERE Sale_Code = ?", {code});

    DataSet list;
    list.setConnection(module.ADOConn);
    // Loads the list and writes each row as code, name, entered, sold, in stock and short by. It
    // is a function because the same result is expected twice, before and after the detail tables
    // are dropped.
    const auto load = [&] {
        QString label;
        EXPECT_TRUE(LoadStockShortage(list, label));
        EXPECT_EQ(label, StockLimitLabel + Today + "»");
        QStringList listed;
        for (list.first(); !list.eof(); list.next())
            listed << QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(list.value("AccCode").asString(), list.value("AccName2").asString(),
                               QString::number(list.value("SumEntryQuatity").asFloat()),
                               QString::number(list.value("SumExitQuatity").asFloat()),
                               QString::number(list.value("GoodsBalance").asFloat()),
                               QString::number(list.value("LessBalance").asFloat()));
        return listed;
    };
    // The shortage is the limit minus the stock: 10 − 4 = 6, 0 − 0 = 0 and 3 − 2 = 1. Reaching the
    // limit is enough to be listed, which is why the sold-out item without a limit appears.
    const QStringList expected{"40101|bought never sold|4|0|4|6", "40103|sold out|2|2|0|0", "40105|returned|2|0|2|1"};
    EXPECT_EQ(load(), expected);
    // Read after the loop has run to the end, where the last row fetched must still be the current
    // one.
    EXPECT_EQ(list.value("AccName1").asString(), QStringLiteral("kala"));
    // The list is read from the stock figures the year keeps, not from its rows: the start of
    // the program reads no sale row, however many the year holds.
    list.close();
    // The views read the detail tables, so they are dropped before them.
    for (const char *table : {"View_DisplaySaleFactor", "View_DisplayPurchaseFactor"})
        exec(QStringLiteral("DROP VIEW %1").arg(QLatin1String(table)));
    // A server keeps a table that other views read: those go with it.
    const QString dependents = GetParam() == DbEngine::PostgreSQL ? QStringLiteral(" CASCADE") : QString();
    for (const char *table : {"Jobs_Sale_Detail", "Jobs_Purchase_Detail"})
        exec(QStringLiteral("DROP TABLE %1%2").arg(QLatin1String(table), dependents));
    // The same rows must come back although the tables with the single movements no longer exist,
    // which shows that the query does not touch them.
    EXPECT_EQ(load(), expected);
}

// The items' sums over the year follow every change of the rows and documents as the figures do
// (computed again with them too), and the list up to a date leaves out what an item moved after
// it, though the item's sums hold it.
TEST_P(StockShortage, TheItemsSumsFollowTheRowsAndTheListStopsAtItsDate)
{
    exec("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, 'kala')");
    for (int code : {40101, 40102, 40103})
        exec("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name, ReorderLimit) "
             "VALUES (4, 401, ?, ?, 'adad', 10)",
             {code, QStringLiteral("item %1").arg(code)});
    // The second purchase is dated after today, so its 20 pieces belong to the item's sums but not
    // to a list drawn up for today.
    exec("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, EntryType_Tag) VALUES (1, '1403/02/01', 1), (2, '1403/04/01', 1)");
    exec("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, Sub_Code, Quantity, Price) "
         "VALUES (1, 1, 40101, 6, 1), (1, 2, 40102, 4, 1), (2, 1, 40101, 20, 1)");
    exec("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, ExitType_Tag) VALUES (1, '1403/02/10', 1), (2, '1403/02/20', 1)");
    exec("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price) "
         "VALUES (1, 1, 40101, 1.5, 1), (1, 2, 40103, 2, 1), (2, 1, 40103, 1, 1)");
    // A row's quantity and another's goods changed, a sale moved past the list's date, a sale deleted.
    exec("UPDATE Jobs_Sale_Detail SET Quantity = 2 WHERE Sale_Code = 1 AND Entry_No = 1");
    // The 4 pieces move from item 40102 to 40103, so one row must lower the sums of its old item
    // and raise those of its new one.
    exec("UPDATE Jobs_Purchase_Detail SET Sub_Code = 40103 WHERE Purchase_Code = 1 AND Entry_No = 2");
    // Moving the date changes no sum over the year; it only decides up to which date a list counts
    // the sale. Both rows of this sale move with it.
    exec("UPDATE Jobs_Sale SET Sale_Date = '1403/05/01' WHERE Sale_Code = 1");
    exec("DELETE FROM Jobs_Sale WHERE Sale_Code = 2");

    const auto sums = [&] {
        return rows("SELECT Sub_Code, Entry_Quantity, Exit_Quantity, Entry_Rows, Exit_Rows FROM Jobs_GoodsCurrent ORDER BY Sub_Code");
    };
    // The figures are kept in smaller portions per item, and added up they must equal the single
    // row per item. Comparing the two tables finds a change that reached only one of them.
    const QStringList figures = rows("SELECT Sub_Code, SUM(Entry_Quantity), SUM(Exit_Quantity), SUM(Entry_Rows), SUM(Exit_Rows) "
                                     "FROM Jobs_GoodsStock GROUP BY Sub_Code ORDER BY Sub_Code");
    EXPECT_EQ(sums(), figures);
    // Quantities are stored as whole ten-thousandths: 40101 entered 6 + 20 = 26, written 260000,
    // and sold 2, written 20000. The counts after them are the rows behind each sum. Item 40102
    // keeps a row of zeros after its only purchase moved away.
    EXPECT_EQ(sums(), (QStringList{"40101|260000|20000|2|1", "40102|0|0|0|0", "40103|40000|20000|1|1"}));

    // Wraps the statement as a subquery, so that a fixed order can be imposed while the
    // statement's own bound values are still passed along.
    const auto list = [&](const QString &date) {
        const SqlCondition statement = StockShortageStatement(date);
        return rows(QStringLiteral("SELECT AccCode, SumEntryQuatity, SumExitQuatity, GoodsBalance, LessBalance FROM (%1) l "
                                   "ORDER BY AccCode")
                        .arg(statement.sql()),
                    statement.values());
    };
    // By the third month's tenth the later purchase and the moved sale had not happened.
    EXPECT_EQ(list(Today), (QStringList{"40101|6|0|6|4", "40103|4|0|4|6"}));
    // By the year's end 40101 has 26 − 2 = 24, above its limit of 10, and drops out. For 40103 the
    // moved sale now counts: 4 − 2 = 2, short by 8.
    EXPECT_EQ(list(QStringLiteral("1403/12/29")), QStringList{"40103|4|2|2|8"});

    // Computed again with the figures, and followed again after.
    ASSERT_FALSE(Proc_RebuildGoodsStock(module.ADOConn).isValid());
    // Following the changes one by one leaves the zero row of 40102 standing, whereas computing
    // everything again starts from the existing movements and creates no row for it.
    EXPECT_EQ(sums(), (QStringList{"40101|260000|20000|2|1", "40103|40000|20000|1|1"})) << "only the items that have figures";
    exec("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, ExitType_Tag) VALUES (3, '1403/02/15', 1)");
    exec("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price) VALUES (3, 1, 40101, 1, 1)");
    // One more piece sold after the rebuild raises the exit sum by 10000 and its row count by one,
    // so the sums are still being followed.
    EXPECT_EQ(sums(), (QStringList{"40101|260000|30000|2|2", "40103|40000|20000|1|1"}));
    EXPECT_EQ(list(Today), (QStringList{"40101|6|1|5|5", "40103|4|0|4|6"}));
}

// ---- installment commands ----

TEST_P(InstallmentCommands, APlanOfNoInstallmentsIsRefusedAndItsListIsReplacedOnlyAfterTheQuestion)
{
    DataSet &plans = module.Tbl_JobsInstallmentList;
    // The arguments after the person are the total, the advance, the number of installments, the
    // rate and the first due date. The plan comes with its two installments, which is why creating
    // them again has to ask.
    const qint64 plan = addPlan(customer, 1'200'000, 0, 2, 0, QStringLiteral("1403/04/01"));
    reread();
    ASSERT_TRUE(plans.locate("InstallmentList_Code", plan));
    ASSERT_TRUE(plans.edit());
    set(plans, "Total_Installment", 0);
    EXPECT_FALSE(CalculateInstallmentAmounts(plans));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgPlanCountEmpty});
    // The plan row is still being edited here, and the list is not created from values that have
    // not been stored.
    EXPECT_FALSE(CreateInstallmentDetailList(module));
    EXPECT_EQ(dialogs.lastText(), MsgFinishPlanEdit);
    // Throws away the zero, so the plan has its two installments again for the steps that follow.
    plans.cancel();

    dialogs.clear();
    // The question names the person and the plan. After a No the command returns false; after a
    // Yes the old rows are replaced, not added to, so the count below is 2 and not 4.
    dialogs.expectMessage(mrNo, FormatMessageText(MsgReplaceInstallments, {QStringLiteral("علی رضایی"), QString::number(plan)}));
    EXPECT_FALSE(CreateInstallmentDetailList(module));
    dialogs.expectMessage(mrYes);
    EXPECT_TRUE(CreateInstallmentDetailList(module));
    EXPECT_EQ(module.Tbl_JobsInstallment.recordCount(), 2);
    // One collected installment is enough to block the replacement of the list. The refusal comes
    // instead of the question, so no answer is queued.
    exec("UPDATE Jobs_Installment SET Installment_Status = ? WHERE Installment_Code = 2", {ChequeStateCollected});
    reread();
    dialogs.clear();
    EXPECT_FALSE(CreateInstallmentDetailList(module));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgCollectedPlanNoRegenerate});
    ASSERT_TRUE(module.Tbl_JobsInstallment.locate("Installment_Code", 2));
    TPickedInstallment picked;
    // An installment already collected cannot be picked for another receipt; the message names the
    // state it would have to be in.
    EXPECT_FALSE(PickInstallment(module.Tbl_JobsInstallment, picked));
    EXPECT_EQ(dialogs.lastText(), FormatMessageText(MsgChosenInstallmentState, {ChequeStateIssued}));
}

// ---- the receipt and payment windows ----

TEST(CheckoutGroups, FollowTheKindAndThePlace)
{
    // Cash, Card, OwnCheque, ReceivedCheque, Installment, Place, Bank.
    const TCheckoutGroups none{}, cash{true, false, false, false, false, true, false},
        cashBank{true, false, false, false, false, true, true}, card{false, true, false, false, false, false, false},
        own{false, false, true, false, false, false, false}, received{false, false, false, true, false, false, false},
        installmentBank{false, false, false, false, true, true, true};
    // The kind is the position in the window's list, and the same position may mean different
    // things: 3 is an installment among receipts and a received cheque among payments. The place
    // matters only for groups that offer one, where a bank adds the bank group. With −1, nothing
    // chosen, no group is shown.
    const struct {
        int kind;
        QString place;
        TCheckoutGroups receipt, payment;
    } cases[] = {
        {0, PaymentTypeCashBox, cash, cash},
        {0, PaymentTypeBank, cashBank, cashBank},
        {1, QString(), received, own},
        {2, QString(), received, own},
        {3, PaymentTypeBank, installmentBank, received},
        {4, PaymentTypeBank, card, card},
        {5, PaymentTypeBank, cashBank, cashBank},
        {-1, PaymentTypeCashBox, none, none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(ReceiptGroups(c.kind, c.place), c.receipt);
        EXPECT_EQ(PaymentGroups(c.kind, c.place), c.payment);
    }
}

// ---- what the pickers of the receipt and payment windows offer and put into the row ----

using CheckoutPicks = Treasury;

// One continuous run in which each part builds on the rows posted before, so the counts and
// balances near the end depend on all the earlier steps.
TEST_P(CheckoutPicks, OfferOnlyWhatTheRowMayTakeAndPutTheChoiceIntoIt)
{
    addReceivedCheque("R-1", customer, 400, "1403/04/01");
    addReceivedCheque("R-2", customer, 500, "", ChequeStateIssued, ChequeTypeGuarantee);
    addReceivedCheque("R-3", customer, 600, "1403/04/02", ChequeStateHeld);
    addReceivedCheque("S-1", supplier, 700, "1403/04/03");
    addReceivedCheque("S-2", supplier, 800, "1403/04/04", ChequeStateHeld);
    const qint64 book = addBook("55/1", 5, mellat);
    addOpening(1'000'000);
    reread();
    // Applies a picker's condition to the whole table and returns the serials it would offer, with
    // the condition's values bound, not written into the text.
    const auto offered = [&](const SqlCondition &condition) {
        return rows("SELECT Serial_No FROM Jobs_ReceivedCheques" + condition.whereClause() + " ORDER BY Serial_No",
                    condition.values());
    };
    // A receipt is offered only this customer's cheques of the wanted type that are not yet
    // received: R-3 is already held and S-1 belongs to the supplier. A payment is offered the held
    // ones of any person.
    EXPECT_EQ(offered(ReceiptChequePickCondition(customer, rkReceivedCheque)), QStringList{"R-1"});
    EXPECT_EQ(offered(ReceiptChequePickCondition(customer, rkGuaranteeCheque)), QStringList{"R-2"});
    EXPECT_EQ(offered(PaymentChequePickCondition()), (QStringList{"R-3", "S-2"}));

    // A receipt takes R-1 from the picker; stored, the cheque is held at the cash box.
    DataSet &receipts = module.Tbl_JobSaleCheckout;
    DataSet &cheques = module.Tbl_JobsReceivedCheques;
    ASSERT_TRUE(pressInsert(receipts));
    ASSERT_TRUE(FillNewReceipt(receipts, customer));
    set(receipts, "Amount_Type", AmountTypeReceivedCheque);
    TCheckInfo picked;
    ASSERT_TRUE(cheques.locate("Serial_No", "R-1"));
    ASSERT_TRUE(PickReceivedCheque(cheques, false, picked));
    // Copies the picked cheque into the receipt being inserted; the stored row below shows R-1
    // with the cheque's own 400, an amount the test never sets itself.
    ASSERT_TRUE(TakeReceivedCheque(receipts, picked, false));
    ASSERT_TRUE(pressPost(receipts));
    EXPECT_EQ(rows("SELECT Serial_No, Amount FROM Jobs_SaleCheckout WHERE Person_Code = ?", {customer}),
              QStringList{"R-1|400"});
    EXPECT_EQ(receivedState("R-1"), ChequeStateHeld);

    // The window's own person stays; without one the person button's choice is taken.
    ASSERT_TRUE(receipts.locate("Serial_No", "R-1"));
    // The second argument is the person the window was opened for, the third the one chosen by the
    // button. With a person fixed the call must not even open the row for editing.
    EXPECT_FALSE(TakeCheckoutPerson(receipts, customer, supplier));
    EXPECT_FALSE(receipts.isEditing());
    ASSERT_TRUE(TakeCheckoutPerson(receipts, 0, supplier));
    EXPECT_EQ(receipts.value("Person_Code").asInt64(), supplier);
    // No person search while the row is edited.
    dialogs.clear();
    EXPECT_FALSE(MaySearchCheckoutPerson(receipts));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgFinishChanges});
    // The supplier taken above is discarded here. Were it stored, the receipt would leave the
    // customer and the filtered count further down would be 1 instead of 2.
    receipts.cancel();
    EXPECT_TRUE(MaySearchCheckoutPerson(receipts));

    // A cash receipt into a bank: a picker left without a choice changes nothing, a receipt
    // takes the bank chosen.
    ASSERT_TRUE(pressInsert(receipts));
    ASSERT_TRUE(FillNewReceipt(receipts, customer));
    set(receipts, "PaymentType", PaymentTypeBank);
    set(receipts, "Amount", 90);
    EXPECT_FALSE(TakeBank(receipts, TBankRec(), false));
    EXPECT_TRUE(receipts.value("Bank_Code").isNull());
    ASSERT_TRUE(TakeBank(receipts, bank(saderat), false));
    ASSERT_TRUE(pressPost(receipts));
    EXPECT_EQ(bankBalance(saderat), 90);

    // The window shows one person's rows, or every row again.
    FilterCheckoutRows(receipts, customer);
    // The customer has the cheque R-1 and the 90 paid into the bank. The third row, seen without
    // the filter, is the opening balance, which belongs to no person.
    EXPECT_EQ(receipts.recordCount(), 2);
    FilterCheckoutRows(receipts, 0);
    EXPECT_EQ(receipts.recordCount(), 3);

    // A payment spends R-3 with its due date, and pays by the second blank leaf of the book:
    // its amount starts at zero.
    DataSet &payments = module.Tbl_JobPurchaseCheckout;
    ASSERT_TRUE(pressInsert(payments));
    ASSERT_TRUE(FillNewPayment(payments, supplier));
    set(payments, "Amount_Type", AmountTypeSpendCheque);
    ASSERT_TRUE(cheques.locate("Serial_No", "R-3"));
    // With the flag true, for a payment, a held cheque is accepted, and taking it also copies its
    // due date, which the payment stores as its own.
    ASSERT_TRUE(PickReceivedCheque(cheques, true, picked));
    ASSERT_TRUE(TakeReceivedCheque(payments, picked, true));
    EXPECT_EQ(payments.value("Due_Date").asString(), QStringLiteral("1403/04/02"));
    ASSERT_TRUE(pressPost(payments));
    EXPECT_EQ(receivedState("R-3"), ChequeStateSpent);

    ASSERT_TRUE(pressInsert(payments));
    ASSERT_TRUE(FillNewPayment(payments, supplier));
    set(payments, "Amount_Type", AmountTypeIssueCheque);
    ASSERT_TRUE(module.Tbl_ChecksBook.locate("BookNo", book));
    // The leaf is looked up among those of the current book, so the book must be located first.
    // The first leaf stays blank: the choice is the row the user stands on, not the next free one.
    ASSERT_TRUE(module.Tbl_DetailChecks.locate("RowNo", 2));
    ASSERT_TRUE(PickLeafForPayment(module.Tbl_DetailChecks, picked));
    ASSERT_TRUE(TakeLeaf(payments, picked));
    EXPECT_EQ(payments.value("Amount").asInt64(), 0);
    EXPECT_EQ(payments.value("BookNo").asInt64(), book);
    set(payments, "Amount", 2'500);
    set(payments, "Due_Date", "1403/05/01");
    // A bank without its account number is refused for a payment and the row keeps its bank.
    TBankRec incomplete = bank(mellat);
    incomplete.AccountNumber.clear();
    dialogs.clear();
    // The flag true applies the stricter rule for payments, by which a bank needs its account
    // number; the receipt above passed false.
    EXPECT_FALSE(TakeBank(payments, incomplete, true));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgBankNotChosen});
    EXPECT_TRUE(payments.value("Bank_Code").isNull());
    ASSERT_TRUE(pressPost(payments));
    EXPECT_EQ(leafState(book, 2), ChequeStateIssued);
    EXPECT_EQ(rows("SELECT Serial_No, Amount, Due_Date FROM Jobs_PurchaseCheckout WHERE BookNo = ?", {book}),
              QStringList{leafSerial(book, 2) + "|2500|1403/05/01"});

    // An installment picked for a receipt is collected with it.
    const qint64 plan = addPlan(customer, 600'000, 0, 3, 0, "1403/04/01");
    // The plan of 600,000 in three parts without interest gives 200,000 each, the amount that
    // enters the cash box at the end.
    reread();
    ASSERT_TRUE(module.Tbl_JobsInstallmentList.locate("InstallmentList_Code", plan));
    ASSERT_TRUE(module.Tbl_JobsInstallment.locate("Installment_Code", 2));
    TPickedInstallment installment;
    ASSERT_TRUE(PickInstallment(module.Tbl_JobsInstallment, installment));
    ASSERT_TRUE(pressInsert(receipts));
    ASSERT_TRUE(FillNewReceipt(receipts, customer));
    set(receipts, "Amount_Type", AmountTypeInstallment);
    ASSERT_TRUE(TakeInstallment(receipts, installment));
    // It falls due later: the receipt asks first.
    dialogs.expectMessage(mrYes);
    ASSERT_TRUE(pressPost(receipts));
    EXPECT_EQ(installmentState(plan, 2), ChequeStateCollected + "|" + Today + "|0");
    // Only the opening balance and the installment count as cash. The held cheque R-1, the 90 paid
    // into Saderat, the spent cheque and the issued leaf have not touched the cash box.
    EXPECT_EQ(cashBalance(), 1'000'000 + 200'000);
}

// ---- the received-cheques window and its picker ----

TEST_P(ReceivedChequeCommands, ANewChequeIsRecordedDueTodayToTheBearerAndTheSearchesBindTheirTexts)
{
    DataSet &cheques = module.Tbl_JobsReceivedCheques;
    ASSERT_TRUE(pressInsert(cheques));
    // Without a person nothing is filled, but the new row stays open, so the second call can fill
    // the same one.
    EXPECT_FALSE(FillNewReceivedCheque(cheques, 0, QString()));
    ASSERT_TRUE(FillNewReceivedCheque(cheques, customer, QStringLiteral("علی رضایی")));
    for (const auto &[field, value] : Fields{{"Serial_No", "N-1"}, {"Cheque_Amount", 300}, {"Bank_Name", "ملت"},
                                             {"Account_Number", "12"}})
        set(cheques, field, value);
    ASSERT_TRUE(pressPost(cheques));
    EXPECT_EQ(rows("SELECT Due_Date, COALESCE(Receipt_Date, ''), Cheque_Status, Cheque_Type, PayTo, Account_Owner "
                   "FROM Jobs_ReceivedCheques WHERE Serial_No = 'N-1'"),
              QStringList{Today + "||" + ChequeStateIssued + "|" + ChequeTypeOrdinary + "|" + PayToBearer + "|علی رضایی"});
    // A guarantee cheque loses its due date as soon as its type is chosen.
    ASSERT_TRUE(cheques.edit());
    set(cheques, "Cheque_Type", ChequeTypeGuarantee);
    // Acts on the row being edited and must be called after the type is set. The cancel that
    // follows leaves N-1 stored as an ordinary cheque with its due date.
    ChequeTypeChosen(cheques);
    EXPECT_EQ(cheques.value("Due_Date").asString(), QString());
    cheques.cancel();

    addReceivedCheque("R-12", customer, 1, "1403/04/01", ChequeStateHeld);
    addReceivedCheque("X-2", supplier, 1, "1403/04/01");
    // The percent sign is a wildcard in LIKE. This serial shows whether a typed one is searched
    // for as an ordinary character.
    addReceivedCheque("X%2", supplier, 1, "1403/04/01");
    // Method 0 matches the beginning of the text and method 1 any part of it. State 0 means every
    // state, and the other numbers are positions in the list of states, where 1 is recorded and 2
    // is held.
    const auto found = [&](const QString &serial, const QString &owner, int state, int method) {
        const SqlCondition c = ReceivedChequeSearch(serial, owner, state, method);
        return rows("SELECT Serial_No FROM Jobs_ReceivedCheques" + c.whereClause() + " ORDER BY Serial_No", c.values());
    };
    EXPECT_EQ(found("X", QString(), 0, 0), (QStringList{"X%2", "X-2"}));
    EXPECT_EQ(found("2", QString(), 0, 0), QStringList{});
    EXPECT_EQ(found("2", QString(), 0, 1), (QStringList{"R-12", "X%2", "X-2"}));
    // Taken as a wildcard, the percent sign would match every cheque; only the serial that really
    // contains it may be found.
    EXPECT_EQ(found("%", QString(), 0, 1), QStringList{"X%2"});
    EXPECT_EQ(found(QString(), "draw", 2, 0), QStringList{"R-12"});
    EXPECT_EQ(found(QString(), "علی", 1, 0), QStringList{"N-1"});
    EXPECT_EQ(ReceivedChequeStateItems().size(), 8);
    EXPECT_EQ(ReceivedChequeStateItems().at(4), ChequeStateGuarantee);
}

// ---- installment plans of a person ----

TEST_P(InstallmentCommands, APersonsPlansAreFoundOrNarrowedToAndAPersonWithoutOneIsSaidSo)
{
    DataSet &plans = module.Tbl_JobsInstallmentList;
    const qint64 first = addPlan(customer, 1'000'000, 0, 2, 0, "1403/04/01");
    addPlan(supplier, 2'000'000, 0, 2, 0, "1403/04/01");
    const qint64 second = addPlan(customer, 3'000'000, 0, 2, 0, "1403/04/01");
    reread();
    // Starting on the customer's later plan shows that the search begins at the first row and not
    // at the current one, since it must end on the customer's first plan.
    ASSERT_TRUE(plans.locate("InstallmentList_Code", second));
    const QString ali = QStringLiteral("علی رضایی");
    ASSERT_TRUE(FindPlanOfPerson(plans, customer, ali));
    EXPECT_EQ(plans.value("InstallmentList_Code").asInt64(), first);
    EXPECT_EQ(dialogs.texts(), QStringList{FormatMessageText(MsgPlanOfPersonFound, {ali, QString::number(first)})});

    ASSERT_TRUE(FilterPlansOfPerson(plans, customer, ali));
    EXPECT_EQ(plans.recordCount(), 2);
    const qint64 nobody = addPerson(QStringLiteral("رضا"), QStringLiteral("کریمی"));
    dialogs.clear();
    // The filter on the customer's two plans is still active here. When the new person turns out
    // to have none, the window must show all three again and not an empty list.
    EXPECT_FALSE(FilterPlansOfPerson(plans, nobody, QStringLiteral("رضا کریمی")));
    EXPECT_EQ(dialogs.texts(), QStringList{FormatMessageText(MsgNoPlanOfPerson, {QStringLiteral("رضا کریمی")})});
    EXPECT_EQ(plans.recordCount(), 3);
    EXPECT_FALSE(FindPlanOfPerson(plans, nobody, QStringLiteral("رضا کریمی")));
    // A person code of 0 means nobody was chosen: the call returns false and every plan stays
    // visible.
    EXPECT_FALSE(FilterPlansOfPerson(plans, 0, QString()));
    EXPECT_EQ(plans.recordCount(), 3);
}

// ---- start-up warnings ----

TEST(StartupWarnings, FollowTheSettingsAndTheBusiness)
{
    using W = TStartupWarning;
    // The order of the expected warnings counts as well, because lists are compared element by
    // element. The due-date setting brings two warnings at once, and the stock warning needs both
    // its own setting and a trading business.
    const struct {
        bool dueDate, reorder;
        int business;
        QList<W> expected;
    } cases[] = {
        {true, true, TradingBusiness, {W::PayableDue, W::ReceivableDue, W::StockShortage}},
        {true, true, ServiceBusiness, {W::PayableDue, W::ReceivableDue}},
        {false, true, TradingBusiness, {W::StockShortage}},
        {true, false, TradingBusiness, {W::PayableDue, W::ReceivableDue}},
        {false, false, TradingBusiness, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StartupWarnings(c.dueDate, c.reorder, c.business), c.expected);
}

using NewCheckoutRows = Treasury;

// Covers the values a new receipt or payment starts with. A missing person is refused with a
// message that differs between the two windows.
TEST_P(NewCheckoutRows, TakeThePersonCashTheCashBoxAndTodayOrSayThereIsNoPerson)
{
    DataSet &receipts = module.Tbl_JobSaleCheckout;
    ASSERT_TRUE(pressInsert(receipts));
    EXPECT_FALSE(FillNewReceipt(receipts, 0));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgNoReceiptPerson});
    // The refused call must leave the new row without a person, and the row stays open to be
    // filled by the next call.
    EXPECT_TRUE(receipts.value("Person_Code").isNull());
    ASSERT_TRUE(FillNewReceipt(receipts, customer));
    set(receipts, "Amount", 50);
    ASSERT_TRUE(pressPost(receipts));
    // The test sets only the amount; the person, the cash kind, the cash box and today's date all
    // come from filling the new row.
    EXPECT_EQ(rows("SELECT Person_Code, Amount_Type, PaymentType, PayOff_Date FROM Jobs_SaleCheckout"),
              QStringList{QString::number(customer) + "|" + AmountTypeCash + "|" + PaymentTypeCashBox + "|" + Today});
    ASSERT_TRUE(pressInsert(module.Tbl_JobPurchaseCheckout));
    EXPECT_FALSE(FillNewPayment(module.Tbl_JobPurchaseCheckout, 0));
    EXPECT_EQ(dialogs.lastText(), MsgNoPaymentPerson);
}

// A parameterised suite runs only if it is instantiated here, so a new suite name needs its own
// line. Suites that check messages and defaults run on SQLite alone, while those whose results
// depend more on the database's own SQL run on both engines.
INSTANTIATE_ON_SQLITE(NewCheckoutRows);
INSTANTIATE_ON_SQLITE(TransferRefusals);
INSTANTIATE_ON_BOTH_ENGINES(CheckoutPicks);
INSTANTIATE_ON_BOTH_ENGINES(TreasuryWalk);
INSTANTIATE_ON_BOTH_ENGINES(ReceivedChequeCommands);
INSTANTIATE_ON_BOTH_ENGINES(Transfers);
INSTANTIATE_ON_BOTH_ENGINES(DueDateWarnings);
INSTANTIATE_ON_BOTH_ENGINES(StockShortage);
INSTANTIATE_ON_BOTH_ENGINES(InstallmentCommands);

} // namespace
