// The received-cheques window and its picker over a real year, driven by the keys a user types.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/DateUnit.h"
#include "data/DmRowRules.h"
#include "data/DmRulesBanksCheques.h"
#include "data/DmRulesCheckout.h"
#include "data/ui/MasterWindowsFixture.h"
#include "support/ScriptedTradeWindows.h"
#include "trade/JobSaleUnit.h"
#include "trade/JobsReceivedChequesUnit.h"
#include "trade/ui/JobsReceivedChequesForm.h"
#include "trade/ui/SelectReceivableChequesForm.h"
#include "trade/ui/TreasuryPickers.h"

namespace {

// Fixture for the cheque tests: the person picker answers with the customer and the bank picker
// with Mellat, so a command that asks for either goes on without a window to click through.
class ReceivedChequesWindow : public TreasuryWindows
{
protected:
    void SetUp() override
    {
        TreasuryWindows::SetUp();
        // A fatal failure in the base SetUp returns only from there, so it is checked before its
        // customer and bank codes are used.
        if (HasFatalFailure())
            return;
        // Copied into a local so that the lambda holds the value itself and not a pointer to the
        // fixture.
        const qint64 drawer = customer;
        trade.pickPerson = [drawer](std::int64_t &code, QString &name) {
            code = drawer;
            name = QStringLiteral("علی رضایی");
            return true;
        };
        const qint64 bank = mellat;
        trade.pickBank = [bank](TBankRec &picked) {
            picked.BankCode = Cardinal(bank);
            return true;
        };
    }
    // A receipt row takes the cheque from its drawer, as the receipts window posts it.
    void receive(const QString &serial, qint64 amount)
    {
        // The serial number ties the receipt to a cheque that must already be recorded, and
        // posting it is what turns that cheque from issued to held. The row is posted for the
        // customer, so this helper does not suit a supplier's cheque.
        ASSERT_TRUE(postRow(module.Tbl_JobSaleCheckout, customer,
                            {{"Amount_Type", AmountTypeReceivedCheque}, {"Serial_No", serial}, {"Amount", amount}}));
        reread();
    }
    // Makes the cheque the current row, which is the one the window's buttons act on. It clears
    // the dialogs too, so call it before queuing answers, as the tests here do.
    void at(const QString &serial)
    {
        dialogs.clear();
        ASSERT_TRUE(module.Tbl_JobsReceivedCheques.locate(QStringLiteral("Serial_No"), serial));
    }

    ScriptedTradeWindows trade;
};

// Follows 7001 from issued through held and in collection to collected, then 7002 from held to
// bounced and 7003 from held to returned. Balances are checked along the way, because only the
// collection may move money.
TEST_P(ReceivedChequesWindow, AChequeTypedInIsTakenDepositedCollectedIntoABankAndAnotherBouncesAndOneIsGivenBack)
{
    addOpening(1'000'000);
    TFrmJobsReceivedCheques *cheques = open<TFrmJobsReceivedCheques>();
    // F3 begins a new row with the focus on the serial number, Return moves on to the amount, and
    // F2 posts the row.
    key(Qt::Key_F3);
    ASSERT_EQ(QApplication::focusWidget(), cheques->editor(QStringLiteral("Serial_No")));
    type(QStringLiteral("7001"));
    key(Qt::Key_Return);
    type(QStringLiteral("5000000"));
    typeInto(cheques->editor(QStringLiteral("Account_Number")), QStringLiteral("88-1"));
    typeInto(cheques->editor(QStringLiteral("Bank_Name")), QStringLiteral("ملی بازار"));
    key(Qt::Key_F2);
    ASSERT_EQ(module.Tbl_JobsReceivedCheques.state(), DataSet::State::Browse) << dialogs.texts().join('\n').toStdString();
    // Only the serial, amount, account number and bank name were typed; the person, type, due
    // date, state, owner and payee were filled in by the program. The first arg() takes %1 and the
    // second fills %2 to %5 in order.
    EXPECT_EQ(rows("SELECT Person_Code, Cheque_Type, Cheque_Amount, Due_Date, Cheque_Status, Account_Owner, PayTo "
                   "FROM Jobs_ReceivedCheques WHERE Serial_No = '7001'"),
              QStringList{QStringLiteral("%1|%2|5000000|%3|%4|علی رضایی|%5")
                              .arg(customer)
                              .arg(ChequeTypeOrdinary, Today, ChequeStateIssued, PayToBearer)});
    // Recorded, not yet received: no command takes it.
    at("7001");
    cheques->BitBtnToCollection->click();
    // The message names held as the one state from which a cheque can go to collection.
    EXPECT_EQ(dialogs.texts(), QStringList{FormatMessageText(MsgOnlyOneStateTo, {ChequeStateHeld, ChequeStateInCollection})});

    receive("7001", 5'000'000);
    EXPECT_EQ(receivedState("7001"), ChequeStateHeld);
    EXPECT_EQ(cashBalance(), 1'000'000); // a held cheque is no cash

    at("7001");
    dialogs.expectInput(Today).expectMessage(mrYes);
    cheques->BitBtnToCollection->click();
    EXPECT_EQ(receivedState("7001"), ChequeStateInCollection);

    at("7001");
    // The answers follow the order of the questions: the date, the confirmation, then where the
    // money goes. Here 2 sends it to the bank, so Mellat rises from 0 to 5,000,000 and the cash
    // box stays at 1,000,000.
    dialogs.expectInput(Today).expectMessage(mrYes).expectInput(QStringLiteral("2"));
    cheques->BitBtnCollect->click();
    EXPECT_EQ(receivedState("7001"), ChequeStateCollected);
    EXPECT_EQ(bankBalance(mellat), 5'000'000);
    EXPECT_EQ(cashBalance(), 1'000'000);

    // Two more cheques taken by receipts: one bounces, the other goes back to its drawer.
    addReceivedCheque(QStringLiteral("7002"), customer, 2'000'000, QStringLiteral("1403/03/01"));
    addReceivedCheque(QStringLiteral("7003"), customer, 3'000'000, QStringLiteral("1403/04/01"));
    receive("7002", 2'000'000);
    receive("7003", 3'000'000);
    at("7002");
    dialogs.expectInput(Today).expectMessage(mrYes);
    cheques->BitBtnBounce->click();
    EXPECT_EQ(receivedState("7002"), ChequeStateBounced);
    at("7002");
    // No answers are queued, because the state is refused before anything is asked: a bounced
    // cheque is neither held nor spent.
    cheques->BitBtnGiveBack->click();
    EXPECT_EQ(dialogs.texts(),
              QStringList{FormatMessageText(MsgOnlyTwoStatesTo, {ChequeStateHeld, ChequeStateSpent, ChequeStateReturned})});
    at("7003");
    dialogs.expectInput(Today).expectMessage(mrYes);
    cheques->BitBtnGiveBack->click();
    EXPECT_EQ(receivedState("7003"), ChequeStateReturned);
    EXPECT_EQ(bankBalance(mellat), 5'000'000);
    EXPECT_EQ(cashBalance(), 1'000'000);
}

TEST_P(ReceivedChequesWindow, ACollectionWhoseReceiptRowFailsToMoveLeavesTheChequeAsItWas)
{
    addReceivedCheque(QStringLiteral("7101"), customer, 4'000'000, Today);
    receive("7101", 4'000'000);
    // Set after the receipt is posted, so that it blocks only the later update of that row. The
    // value is an SQL literal and carries its own quotes.
    refuseRows(QStringLiteral("Jobs_SaleCheckout"), QStringLiteral("Serial_No"), QStringLiteral("'7101'"),
               {QStringLiteral("UPDATE")});
    TFrmJobsReceivedCheques *cheques = open<TFrmJobsReceivedCheques>();
    at("7101");
    dialogs.expectInput(Today).expectMessage(mrYes).expectInput(QStringLiteral("2"));
    cheques->BitBtnCollect->click();
    // The cheque's state and its receipt row must change together or not at all. The last check
    // looks at the window's own table, which must not go on showing a state that was not kept.
    EXPECT_EQ(receivedState("7101"), ChequeStateHeld);
    EXPECT_EQ(bankBalance(mellat), 0);
    EXPECT_EQ(module.Tbl_JobsReceivedCheques.value(QStringLiteral("Cheque_Status")).asString(), ChequeStateHeld);
}

// The collection date and the cash-box answer typed on a Persian keyboard are the same date and answer.
TEST_P(ReceivedChequesWindow, ACollectionTakesADateInPersianDigits)
{
    addOpening(1'000'000);
    addReceivedCheque(QStringLiteral("7201"), customer, 4'000'000, Today);
    receive("7201", 4'000'000);
    TFrmJobsReceivedCheques *cheques = open<TFrmJobsReceivedCheques>();
    at("7201");
    // The Persian digit one chooses the cash box, giving 1,000,000 + 4,000,000 = 5,000,000. The
    // cheque is collected straight from held, without passing through collection.
    dialogs.expectInput(QStringLiteral("۱۴۰۳/۰۳/۱۰")).expectMessage(mrYes).expectInput(QStringLiteral("۱"));
    cheques->BitBtnCollect->click();
    EXPECT_EQ(dialogs.texts().filter(TFarDate::InvalidDateText), QStringList());
    EXPECT_EQ(receivedState("7201"), ChequeStateCollected);
    EXPECT_EQ(cashBalance(), 5'000'000);
}

TEST_P(ReceivedChequesWindow, AGuaranteeChequeLosesItsDueDateAsItsTypeIsChosen)
{
    TFrmJobsReceivedCheques *cheques = open<TFrmJobsReceivedCheques>();
    key(Qt::Key_F3);
    auto *type = cheques->editor<QComboBox>(QStringLiteral("Cheque_Type"));
    ASSERT_NE(type, nullptr);
    // Checked before the type changes, so that the empty date below is known to come from that
    // change.
    EXPECT_EQ(module.Tbl_JobsReceivedCheques.value(QStringLiteral("Due_Date")).asString(), Today);
    type->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(module.Tbl_JobsReceivedCheques.value(QStringLiteral("Cheque_Type")).asString(), ChequeTypeGuarantee);
    EXPECT_EQ(module.Tbl_JobsReceivedCheques.value(QStringLiteral("Due_Date")).asString(), QString());
    // F4 drops the unposted row; the test is about the row while it is being edited.
    key(Qt::Key_F4);
}

// 9101 is recorded only, 9102 is held, and 9201 belongs to the supplier. The same two customer
// cheques are tried for a receipt and for a payment, with opposite outcomes.
TEST_P(ReceivedChequesWindow, ThePickerOffersAReceiptRecordedChequesAndAPaymentHeldOnes)
{
    addReceivedCheque(QStringLiteral("9101"), customer, 1'000'000, Today);
    addReceivedCheque(QStringLiteral("9102"), customer, 2'000'000, Today);
    addReceivedCheque(QStringLiteral("9201"), supplier, 4'000'000, Today);
    receive("9102", 2'000'000);
    const struct {
        const char *name;
        bool forPayment;
        QString serial;
        bool picked;
    } cases[] = {{"receipt takes a recorded one", false, QStringLiteral("9101"), true},
                 {"receipt refuses a held one", false, QStringLiteral("9102"), false},
                 {"payment spends a held one", true, QStringLiteral("9102"), true},
                 {"payment refuses a recorded one", true, QStringLiteral("9101"), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Registered before PickCheque, which does not return until the picker closes; the handler
        // does the typing meanwhile, so its reference to c stays valid.
        whenShown<TFrmSelectReceivableCheques>([this, &c](TFrmSelectReceivableCheques &p) {
            typeInto(p.EditSearchSerial, c.serial);
            // The search finds the cheque in either state; whether it suits the purpose is judged
            // only when Return chooses it.
            EXPECT_EQ(p.Query.recordCount(), 1);
            key(Qt::Key_Return);
            // A refused choice leaves the picker open, and it has to be closed here or PickCheque
            // would not return.
            if (p.isVisible())
                p.reject();
        });
        TCheckInfo chosen;
        EXPECT_EQ(TFrmSelectReceivableCheques::PickCheque(SqlCondition::equals(QStringLiteral("Person_Code"), customer),
                                                          c.forPayment, chosen),
                  c.picked);
        // A refusal must leave the caller's record without a serial and must say why; a successful
        // pick shows no message.
        EXPECT_EQ(QString(chosen.SerialNo), c.picked ? c.serial : QString());
        EXPECT_EQ(dialogs.texts().isEmpty(), c.picked);
    }
    // The caller's condition holds: the supplier's cheque is not among the customer's.
    whenShown<TFrmSelectReceivableCheques>([](TFrmSelectReceivableCheques &p) {
        // With no serial searched for, the customer's 9101 and 9102 make two of the three recorded
        // cheques.
        EXPECT_EQ(p.Query.recordCount(), 2);
        p.reject();
    });
    TCheckInfo chosen;
    EXPECT_FALSE(TFrmSelectReceivableCheques::PickCheque(SqlCondition::equals(QStringLiteral("Person_Code"), customer),
                                                         false, chosen));
}

INSTANTIATE_ON_BOTH_ENGINES(ReceivedChequesWindow);

} // namespace

namespace {

// A cheque typed in with something missing: the message, the focus on the box at fault, the
// cheque still being typed; nothing stored.
using ReceivedChequeRefusals = ReceivedChequesWindow;

// Each case leaves one thing wrong, so exactly one message is expected and the focus can be tied
// to one box.
TEST_P(ReceivedChequeRefusals, AChequeLackingAValueIsRefusedOnItsBox)
{
    // Gives the duplicate case a serial to collide with, and is the one row still counted at the
    // end.
    addReceivedCheque(QStringLiteral("6001"), customer, 1'000'000, Today);
    reread();
    const struct {
        const char *name;
        QString serial, account, bank, owner;
        QString message, field;
    } cases[] = {
        {"no serial", "", "1", "ملی", "x", MsgChequeSerialEmpty, "Serial_No"},
        {"a serial already recorded", "6001", "1", "ملی", "x", MsgReceivedSerialDuplicate, "Serial_No"},
        {"no bank", "6002", "1", "", "x", MsgCardBankEmpty, "Bank_Name"},
        {"no account", "6002", "", "ملی", "x", MsgReceivedAccountEmpty, "Account_Number"},
    };
    TFrmJobsReceivedCheques *cheques = open<TFrmJobsReceivedCheques>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        key(Qt::Key_F3);
        typeInto(cheques->editor(QStringLiteral("Serial_No")), c.serial);
        typeInto(cheques->editor(QStringLiteral("Cheque_Amount")), QStringLiteral("1000"));
        typeInto(cheques->editor(QStringLiteral("Account_Number")), c.account);
        typeInto(cheques->editor(QStringLiteral("Bank_Name")), c.bank);
        key(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), cheques->editor(c.field));
        // The refused row stays open for correction, so F4 must discard it before the next case
        // can begin a new one.
        EXPECT_EQ(module.Tbl_JobsReceivedCheques.state(), DataSet::State::Insert);
        key(Qt::Key_F4);
    }
    EXPECT_EQ(count(QStringLiteral("Jobs_ReceivedCheques")), 1);
}

INSTANTIATE_ON_SQLITE(ReceivedChequeRefusals);

} // namespace
