/*
 * Tests the rules applied when customer receipts and supplier payments are posted, edited or
 * deleted, and what those rows do to cheques, chequebook leaves, installments and balances. A test
 * seeds rows through the fixture's helpers or plain SQL, then works on the module's two checkout
 * datasets as a user would. It checks the return value, the dialogs shown and the state left in
 * the database. The refusal tests cover rows that must not be stored, with the message and usually
 * the field blamed. The flow tests follow stored rows through changes and deletes. Steps within a
 * test build on the dataset's current row, so their order matters.
 */
#include <gtest/gtest.h>

#include "TreasuryFixture.h"
#include "common/AmountUnit.h"
#include "data/DmRowRules.h"
#include "data/DmRulesTradeDocuments.h"

namespace {

// Receipts and payments of one customer and one supplier, with an opening balance of 10,000,000
// in the cash box and 20,000,000 in bank account Mellat.
class CheckoutRules : public TreasuryYear
{
protected:
    void SetUp() override
    {
        TreasuryYear::SetUp();
        // An ASSERT that fails inside the base SetUp only returns from that function, so without
        // this check the openings would be added to a fixture that is only half built.
        if (HasFatalFailure())
            return;
        addOpening(10'000'000);
        addOpening(20'000'000, mellat);
        reread();
    }

    // A new row as the window makes one (the person, cash from or into the cash box, today),
    // then the test's fields, posted with the navigator's Post button.
    bool post(DataSet &table, qint64 person, const Fields &fields)
    {
        // The defaults stand first, so a field the test names again comes after them and has the
        // last word. A deposit test, for example, lists Amount_Type twice, first cash and then
        // deposit, and the "no person" case overrides the person with a null.
        return postRow(table, person,
                       Fields{{QStringLiteral("Amount_Type"), AmountTypeCash}, {QStringLiteral("PaymentType"), PaymentTypeCashBox}}
                           + fields);
    }
    bool receive(const Fields &fields) { return post(module.Tbl_JobSaleCheckout, customer, fields); }
    bool pay(const Fields &fields) { return post(module.Tbl_JobPurchaseCheckout, supplier, fields); }
    // The current row edited and posted with the navigator's Post button.
    bool change(DataSet &table, const Fields &fields)
    {
        // Starts from an empty list, so the texts a test reads afterwards belong to this change
        // alone.
        dialogs.clear();
        // False here and false from the post look the same to the caller. Tests tell the reasons
        // apart by the dialog texts or by the dataset's last refusal.
        if (!table.edit())
            return false;
        // Only the listed fields are set, in list order; unlike post(), no defaults are added and
        // the rest of the row keeps its stored values.
        for (const auto &[field, value] : fields)
            set(table, field, value);
        return pressPost(table);
    }
    // Gives no PaymentType, so a new row starts with the cash box default from post(); the flow
    // tests check that the stored row ends up with none.
    Fields receivedCheque(const QString &serial, qint64 amount)
    {
        return {{QStringLiteral("Amount_Type"), AmountTypeReceivedCheque}, {QStringLiteral("Serial_No"), serial},
                {QStringLiteral("Amount"), amount}};
    }
    // The bank is not among the fields, because the leaf already belongs to a book of one bank. An
    // empty due date or a zero amount is passed on as it is, which the refusal cases use.
    Fields ownCheque(qint64 book, const QString &serial, qint64 amount, const QString &due)
    {
        return {{QStringLiteral("Amount_Type"), AmountTypeIssueCheque}, {QStringLiteral("BookNo"), book},
                {QStringLiteral("Serial_No"), serial}, {QStringLiteral("Amount"), amount}, {QStringLiteral("Due_Date"), due}};
    }
    // Pays a supplier with a cheque received from a customer. The due date is given by the caller
    // and not looked up, so a test can pass one that differs from the recorded cheque.
    Fields spentCheque(const QString &serial, qint64 amount, const QString &due)
    {
        return {{QStringLiteral("Amount_Type"), AmountTypeSpendCheque}, {QStringLiteral("Serial_No"), serial},
                {QStringLiteral("Amount"), amount}, {QStringLiteral("Due_Date"), due}};
    }};

using CheckoutRefusals = CheckoutRules;

// A receipt or payment typed outside the open year is refused with the year's range.
QString outOfYear()
{
    // 1403 is a leap year in the Persian calendar, so its last month has 30 days and the range
    // ends on 12/30, not 12/29.
    return MsgDateOutOfPeriodOpen + QStringLiteral("1403/01/01") + MsgDateOutOfPeriodTo + QStringLiteral("1403/12/30")
           + MsgDateOutOfPeriodClose;
}
using CheckoutFlows = CheckoutRules;

// The cases start from a cash row that would otherwise be accepted and spoil it, so the message
// and field expected show which rule spoke.
TEST_P(CheckoutRefusals, AReceiptIsRefusedWithItsMessageAndField)
{
    // R-1 can still be received. R-2 is already held but has no receipt row, so only its state can
    // refuse it.
    addReceivedCheque(QStringLiteral("R-1"), customer, 5'000'000, QStringLiteral("1403/04/01"));
    addReceivedCheque(QStringLiteral("R-2"), customer, 5'000'000, QStringLiteral("1403/04/01"), ChequeStateHeld);
    // R-9 is the other way round: a receipt row with its serial exists, while the cheque added
    // below is not marked as held. Its refusal must therefore come from the duplicate serial among
    // the receipts.
    exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No) "
                        "VALUES (?, ?, 1, '1403/01/02', 'R-9')"),
         {customer, AmountTypeReceivedCheque});
    addReceivedCheque(QStringLiteral("R-9"), customer, 1, QStringLiteral("1403/04/01"));
    const QString amount = QStringLiteral("Amount");
    // The dates sit on the edges: 1402/12/29 is the day before the open year and 1404/01/01 the
    // day after it. 1404/12/30 is outside the year too, but 1404 is no leap year and the day does
    // not exist, so the case also fixes that validity is reported before the range.
    const QList<Refused> cases{
        {"no person", {{"Person_Code", QVariant()}, {amount, 1000}}, {MsgCheckoutPersonEmpty}, "Person_Code"},
        {"no kind", {{"Amount_Type", QVariant()}, {amount, 1000}}, {MsgReceiptKindEmpty}, "Amount_Type"},
        {"unknown kind", {{"Amount_Type", "x"}, {amount, 1000}}, {MsgReceiptKindEmpty}, "Amount_Type"},
        {"bank without a bank", {{"PaymentType", PaymentTypeBank}, {amount, 1000}}, {MsgCheckoutBankNotChosen}, "Bank_Code"},
        {"deposit without a bank", {{"Amount_Type", AmountTypeDeposit}, {amount, 1000}}, {MsgCheckoutBankNotChosen}, "Bank_Code"},
        {"no date", {{"PayOff_Date", QVariant()}, {amount, 1000}}, {MsgReceiptDateEmpty}, "PayOff_Date"},
        {"invalid date", {{"PayOff_Date", "1404/12/30"}, {amount, 1000}}, {TFarDate::InvalidDateText}, "PayOff_Date"},
        {"a date after the year", {{"PayOff_Date", "1404/01/01"}, {amount, 1000}}, {outOfYear()}, "PayOff_Date"},
        {"a date before the year", {{"PayOff_Date", "1402/12/29"}, {amount, 1000}}, {outOfYear()}, "PayOff_Date"},
        {"cash without an amount", {}, {MsgReceiptAmountEmpty}, "Amount"},
        {"cheque without a serial", {{"Amount_Type", AmountTypeReceivedCheque}, {amount, 1000}}, {MsgChequeSerialEmpty}, "Serial_No"},
        {"cheque without an amount", receivedCheque("R-1", 0), {MsgReceiptAmountEmpty}, "Amount"},
        {"cheque already received", receivedCheque("R-9", 1), {MsgReceiptSerialDuplicate}, "Serial_No"},
        {"cheque held already", receivedCheque("R-2", 5'000'000),
         {FormatMessageText(MsgChosenChequeState, {ChequeStateIssued})}, "Serial_No"},
        {"cheque not recorded", receivedCheque("R-404", 5'000'000),
         {FormatMessageText(MsgChosenChequeState, {ChequeStateIssued})}, "Serial_No"},
        {"installment not chosen", {{"Amount_Type", AmountTypeInstallment}, {amount, 1000}}, {MsgInstallmentNotChosen},
         "InstallmentList_Code"},
        {"installment not there", {{"Amount_Type", AmountTypeInstallment}, {"InstallmentList_Code", 7}, {"Installment_Code", 1},
                                   {amount, 1000}}, {MsgInstallmentNotChosen}, "InstallmentList_Code"},
        {"card without an amount", {{"Amount_Type", AmountTypeCardReader}, {"Bank_Code", mellat}, {"Card_Number", "6037"}},
         {MsgReceiptAmountEmpty}, "Amount"},
        {"card without a bank", {{"Amount_Type", AmountTypeCardReader}, {amount, 1000}, {"Card_Number", "6037"}},
         {MsgCardBankEmpty}, "Bank_Code"},
        {"card without a number", {{"Amount_Type", AmountTypeCardReader}, {amount, 1000}, {"Bank_Code", mellat}},
         {MsgCardNumberEmpty}, "Card_Number"},
    };
    expectRefused(module.Tbl_JobSaleCheckout, [&](const Fields &fields) { return receive(fields); }, cases);
}

// Payments have their own messages for kind, date and amount, and one rule the receipt cases lack:
// money leaving a bank needs an opening balance for that bank.
TEST_P(CheckoutRefusals, APaymentIsRefusedWithItsMessageAndField)
{
    // With 25 leaves the serials carry two digits, 25/01 to 25/25. The three-leaf books in other
    // tests use a single digit, such as 25/1, so a serial must be written to suit the size of its
    // book.
    const qint64 book = addBook(QStringLiteral("25/1"), 25, mellat);
    // Leaf 25/02 is refused for its state alone, as no payment uses it.
    exec(QStringLiteral("UPDATE Jobs_DetailChecks SET Cheque_Status = ? WHERE BookNo = ? AND RowNo = 2"),
         {ChequeStateBounced, book});
    // Leaf 25/03 gets a payment row by plain SQL, so the duplicate serial is what refuses it.
    exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, BookNo, Serial_No, "
                        "Due_Date, PaymentType) VALUES (?, ?, 1, '1403/01/02', ?, '25/03', '1403/05/01', ?)"),
         {supplier, AmountTypeIssueCheque, book, PaymentTypeBank});
    // No receipt takes R-1 in this test, so it is not held and cannot be passed on to the
    // supplier.
    addReceivedCheque(QStringLiteral("R-1"), customer, 5'000'000, QStringLiteral("1403/04/01"));
    const QString amount = QStringLiteral("Amount");
    // SetUp gives opening balances to the cash box and Mellat only, so any direct payment from
    // this second bank lacks one.
    const QString noBankOpening = FormatMessageText(MsgNoBankOpeningBalance, {QStringLiteral("صادرات-ونک") + AccountLabel + "900"});
    // Today is 1403/03/10, so a due date of 1403/03/09 is one day too early. An own cheque blames
    // PayOff_Date for this, a received one Due_Date. R-1 with the early date is also not held, yet
    // the date message is expected, so the date check has to come before the state check.
    const QList<Refused> cases{
        {"no kind", {{"Amount_Type", QVariant()}, {amount, 1000}}, {MsgPaymentKindEmpty}, "Amount_Type"},
        {"bank without a bank", {{"PaymentType", PaymentTypeBank}, {amount, 1000}}, {MsgCheckoutBankNotChosen}, "Bank_Code"},
        {"bank without its opening balance", {{"PaymentType", PaymentTypeBank}, {"Bank_Code", saderat}, {amount, 1000}},
         {noBankOpening}, "Bank_Code"},
        {"card of a bank without its opening balance",
         {{"Amount_Type", AmountTypeCardReader}, {"Bank_Code", saderat}, {amount, 1000}, {"Card_Number", "6037"}},
         {noBankOpening}, "Bank_Code"},
        {"no person", {{"Person_Code", QVariant()}, {amount, 1000}}, {MsgCheckoutPersonEmpty}, "Person_Code"},
        {"no date", {{"PayOff_Date", QVariant()}, {amount, 1000}}, {MsgPaymentDateEmpty}, "PayOff_Date"},
        {"invalid date", {{"PayOff_Date", "1403/13/01"}, {amount, 1000}}, {TFarDate::InvalidDateText}, "PayOff_Date"},
        {"a date after the year", {{"PayOff_Date", "1404/01/01"}, {amount, 1000}}, {outOfYear()}, "PayOff_Date"},
        {"cash without an amount", {}, {MsgPaymentAmountEmpty}, "Amount"},
        {"own cheque without a serial", ownCheque(book, QString(), 1000, "1403/05/01"), {MsgChequeSerialEmpty}, "Serial_No"},
        {"own cheque without an amount", ownCheque(book, "25/01", 0, "1403/05/01"), {MsgPaymentAmountEmpty}, "Amount"},
        {"own cheque without a due date", ownCheque(book, "25/01", 1000, QString()), {MsgChequeDueDateEmpty}, "Due_Date"},
        {"own cheque with an invalid due date", ownCheque(book, "25/01", 1000, "1403/02/32"), {TFarDate::InvalidDateText},
         "Due_Date"},
        {"own cheque due before the payment", ownCheque(book, "25/01", 1000, "1403/03/09"), {MsgDueDateBeforeDocument},
         "PayOff_Date"},
        {"own cheque already paid", ownCheque(book, "25/03", 1000, "1403/05/01"), {MsgPaymentSerialDuplicate}, "Serial_No"},
        {"own cheque bounced", ownCheque(book, "25/02", 1000, "1403/05/01"),
         {FormatMessageText(MsgChosenChequeState, {ChosenLeafStates})}, "Serial_No"},
        {"received cheque due before the payment", spentCheque("R-1", 5'000'000, "1403/03/01"), {MsgDueDateBeforeDocument},
         "Due_Date"},
        {"received cheque not held", spentCheque("R-1", 5'000'000, "1403/04/01"),
         {FormatMessageText(MsgChosenChequeState, {ChequeStateHeld})}, "Serial_No"},
        {"card without an amount", {{"Amount_Type", AmountTypeCardReader}, {"Bank_Code", mellat}, {"Card_Number", "6037"}},
         {MsgPaymentAmountEmpty}, "Amount"},
        {"card without a number", {{"Amount_Type", AmountTypeCardReader}, {"Bank_Code", mellat}, {amount, 1000}},
         {MsgCardNumberEmpty}, "Card_Number"},
    };
    expectRefused(module.Tbl_JobPurchaseCheckout, [&](const Fields &fields) { return pay(fields); }, cases);
}

TEST_P(CheckoutRefusals, PaymentsFromTheCashBoxNeedItsOpeningBalanceAndOwnChequesNeedNoBankOne)
{
    // The openings seeded by SetUp are rows of this same table, so emptying it removes those of
    // the cash box and of Mellat together.
    exec(QStringLiteral("DELETE FROM Jobs_SaleCheckout"));
    // A transfer into the cash box is no opening balance.
    exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Amount_Type, Amount, PayOff_Date, PaymentType) VALUES (?, 5, ?, ?)"),
         {AmountTypeTransferToCashBox, Today, PaymentTypeCashBox});
    reread();
    EXPECT_FALSE(pay({{QStringLiteral("Amount"), 1000}}));
    EXPECT_EQ(said(module.Tbl_JobPurchaseCheckout), QStringList{MsgNoCashOpeningBalance});
    // The place the money is taken from is blamed, not the amount, since no amount would be
    // accepted without an opening.
    EXPECT_EQ(module.Tbl_JobPurchaseCheckout.lastRefusal().fieldName, QStringLiteral("PaymentType"));
    // The refused row is still being inserted; it is dropped before the next payment is started.
    module.Tbl_JobPurchaseCheckout.cancel();

    // This bank has no opening balance either, so the posts below succeed only if writing a cheque
    // does not ask for one.
    const qint64 book = addBook(QStringLiteral("25/1"), 3, saderat);
    reread();
    EXPECT_TRUE(pay(ownCheque(book, QStringLiteral("25/1"), 1000, QStringLiteral("1403/05/01"))));
    // A guarantee cheque is accepted without a due date, unlike the own cheque above it.
    EXPECT_TRUE(pay({{QStringLiteral("Amount_Type"), AmountTypeGuaranteeCheque}, {QStringLiteral("BookNo"), book},
                     {QStringLiteral("Serial_No"), QStringLiteral("25/2")}, {QStringLiteral("Amount"), 2000}}));
    // Both rows began with the cash box default. Posting turned it into the bank for the issued
    // cheque and cleared it for the guarantee; COALESCE makes that null visible as text.
    EXPECT_EQ(rows(QStringLiteral("SELECT Amount_Type, COALESCE(PaymentType, 'NULL') FROM Jobs_PurchaseCheckout ORDER BY Row_No")),
              (QStringList{AmountTypeIssueCheque + "|" + PaymentTypeBank, AmountTypeGuaranteeCheque + "|NULL"}));
    EXPECT_EQ(leafState(book, 1), ChequeStateIssued);
    EXPECT_EQ(leafState(book, 2), ChequeStateGuarantee);
}

// A change of kind would leave the linked cheque or installment in a state no row accounts for, so
// it is refused once such a row is stored.
TEST_P(CheckoutRefusals, AStoredChequeOrInstallmentRowKeepsItsKind)
{
    addReceivedCheque(QStringLiteral("R-1"), customer, 5'000'000, QStringLiteral("1403/04/01"));
    // The figures work out to (12,500,000 − 2,000,000) × (1 + 6 × 2 %) / 6 = 1,960,000 for one
    // installment, the amount used in the receipts. Installment 1 falls due on the given date,
    // here before today, so collecting it asks nothing.
    const qint64 plan = addPlan(customer, 12'500'000, 2'000'000, 6, 2, QStringLiteral("1403/02/01"));
    const qint64 book = addBook(QStringLiteral("25/1"), 3, mellat);
    reread();
    DataSet &receipts = module.Tbl_JobSaleCheckout;
    DataSet &payments = module.Tbl_JobPurchaseCheckout;

    // A stored cash receipt may become a cheque receipt; a cheque or installment receipt stays one.
    ASSERT_TRUE(receive({{QStringLiteral("Amount"), 5'000'000}}));
    // Works on the receipt just posted, which is still the current row.
    ASSERT_TRUE(change(receipts, receivedCheque(QStringLiteral("R-1"), 5'000'000)));
    EXPECT_EQ(receivedState(QStringLiteral("R-1")), ChequeStateHeld);
    EXPECT_FALSE(change(receipts, {{QStringLiteral("Amount_Type"), AmountTypeCash}}));
    EXPECT_EQ(said(receipts), QStringList{MsgReceiptKindFromCheque});
    EXPECT_EQ(receipts.lastRefusal().fieldName, QStringLiteral("Amount_Type"));
    receipts.cancel();

    ASSERT_TRUE(receive({{QStringLiteral("Amount_Type"), AmountTypeInstallment}, {QStringLiteral("InstallmentList_Code"), plan},
                         {QStringLiteral("Installment_Code"), 1}, {QStringLiteral("Amount"), 1'960'000}}));
    // The bank is filled in as well, so that the deposit would be complete and only the change of
    // kind can be refused.
    EXPECT_FALSE(change(receipts, {{QStringLiteral("Amount_Type"), AmountTypeDeposit}, {QStringLiteral("Bank_Code"), mellat}}));
    EXPECT_EQ(said(receipts), QStringList{MsgReceiptKindFromInstallment});
    receipts.cancel();

    ASSERT_TRUE(pay(ownCheque(book, QStringLiteral("25/1"), 1000, QStringLiteral("1403/05/01"))));
    EXPECT_FALSE(change(payments, {{QStringLiteral("Amount_Type"), AmountTypeCash}}));
    EXPECT_EQ(said(payments), QStringList{MsgPaymentKindFromCheque});
    EXPECT_EQ(payments.lastRefusal().fieldName, QStringLiteral("Amount_Type"));
    payments.cancel();
    // The refused change must not have released the leaf.
    EXPECT_EQ(leafState(book, 1), ChequeStateIssued);
}

// ---- flows, on both engines ----

TEST_P(CheckoutFlows, AReceivedChequeIsHeldByItsReceiptAndGivenBackByItsChangeOrDelete)
{
    addReceivedCheque(QStringLiteral("R-1"), customer, 5'000'000, QStringLiteral("1403/04/01"));
    addReceivedCheque(QStringLiteral("R-2"), customer, 7'000'000, QStringLiteral("1403/04/15"));
    // A guarantee cheque has no due date. Its type is separate from its state: it starts as
    // issued, like the others.
    addReceivedCheque(QStringLiteral("G-1"), customer, 9'000'000, QString(), ChequeStateIssued, ChequeTypeGuarantee);
    reread();
    DataSet &receipts = module.Tbl_JobSaleCheckout;

    ASSERT_TRUE(receive(receivedCheque(QStringLiteral("R-1"), 5'000'000)));
    EXPECT_EQ(receivedState(QStringLiteral("R-1")), ChequeStateHeld);
    EXPECT_TRUE(receipts.value(QStringLiteral("PaymentType")).isNull()); // no money has moved yet
    EXPECT_EQ(cashBalance(), 10'000'000);
    // Posting the receipt changed a row of another table. Whichever cheque is current in that
    // dataset, the status it shows must match the state looked up by its serial, so no stale
    // status stays on display.
    EXPECT_EQ(module.Tbl_JobsReceivedCheques.value(QStringLiteral("Cheque_Status")).asString(),
              receivedState(module.Tbl_JobsReceivedCheques.value(QStringLiteral("Serial_No")).asString()));

    // One post has to change two cheques here: the one the receipt used to name is released and
    // the new one is held.
    ASSERT_TRUE(change(receipts, receivedCheque(QStringLiteral("R-2"), 7'000'000)));
    EXPECT_EQ(receivedState(QStringLiteral("R-1")), ChequeStateIssued);
    EXPECT_EQ(receivedState(QStringLiteral("R-2")), ChequeStateHeld);

    ASSERT_TRUE(receive({{QStringLiteral("Amount_Type"), AmountTypeGuaranteeCheque}, {QStringLiteral("Serial_No"), "G-1"},
                         {QStringLiteral("Amount"), 9'000'000}}));
    EXPECT_EQ(receivedState(QStringLiteral("G-1")), ChequeStateGuarantee);
    EXPECT_EQ(cashBalance(), 10'000'000);

    // The guarantee receipt is current after its post, so the receipt to delete has to be found
    // again first.
    ASSERT_TRUE(receipts.locate(QStringLiteral("Serial_No"), QStringLiteral("R-2")));
    // The list holds the answers to the questions the delete is expected to ask, in order; here
    // there is only the usual confirmation.
    EXPECT_TRUE(remove(receipts, {mrYes}));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgConfirmInfoDelete});
    EXPECT_EQ(receivedState(QStringLiteral("R-2")), ChequeStateIssued);
    EXPECT_EQ(receivedState(QStringLiteral("G-1")), ChequeStateGuarantee);
}

// The receipt is locked by the state of its cheque and becomes free again when the payment that
// spent the cheque is deleted.
TEST_P(CheckoutFlows, AReceiptOfASpentChequeIsNeitherChangedNorDeletedWhileTheChequeIsSpent)
{
    addReceivedCheque(QStringLiteral("R-1"), customer, 5'000'000, QStringLiteral("1403/04/01"));
    reread();
    DataSet &receipts = module.Tbl_JobSaleCheckout;
    DataSet &payments = module.Tbl_JobPurchaseCheckout;
    ASSERT_TRUE(receive(receivedCheque(QStringLiteral("R-1"), 5'000'000)));
    // The due date equals the one recorded for the cheque and lies after today, and the receipt
    // above has made the cheque held, so the payment meets both conditions tested in the refusals.
    ASSERT_TRUE(pay(spentCheque(QStringLiteral("R-1"), 5'000'000, QStringLiteral("1403/04/01"))));
    EXPECT_EQ(receivedState(QStringLiteral("R-1")), ChequeStateSpent);
    EXPECT_TRUE(payments.value(QStringLiteral("PaymentType")).isNull());
    // Passing a cheque on moves no cash, so neither the receipt nor the payment changes the
    // balance.
    EXPECT_EQ(cashBalance(), 10'000'000);

    EXPECT_FALSE(change(receipts, {{QStringLiteral("Description"), QStringLiteral("x")}}));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgReceivedChequePaidNoEdit});
    EXPECT_EQ(dialogs.messages().last().kind, mtError);
    receipts.cancel();
    // No answers are given, because the refusal has to come before any confirmation is asked.
    EXPECT_FALSE(remove(receipts, {}));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgReceivedChequePaidNoDelete});
    // The two openings count as receipts, so the three rows are those and the receipt that was not
    // deleted.
    EXPECT_EQ(receipts.recordCount(), 3);

    // Once the payment is gone the cheque is held again and its receipt may change.
    EXPECT_TRUE(remove(payments, {mrYes}));
    EXPECT_EQ(receivedState(QStringLiteral("R-1")), ChequeStateHeld);
    EXPECT_TRUE(change(receipts, {{QStringLiteral("Description"), QStringLiteral("x")}}));
}

TEST_P(CheckoutFlows, AnOwnChequeIsIssuedByItsPaymentFollowsItAndIsBlankAgainWhenItIsDeleted)
{
    const qint64 book = addBook(QStringLiteral("25/1"), 25, mellat);
    reread();
    DataSet &payments = module.Tbl_JobPurchaseCheckout;
    // Guards the leaf numbers used below; a book without its leaves would make the later checks
    // meaningless.
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_DetailChecks WHERE BookNo = ?"), {book}).toInt(), 25);

    ASSERT_TRUE(pay(ownCheque(book, leafSerial(book, 3), 4'000'000, QStringLiteral("1403/05/01"))));
    EXPECT_EQ(payments.value(QStringLiteral("PaymentType")).asString(), PaymentTypeBank);
    EXPECT_TRUE(payments.value(QStringLiteral("Bank_Code")).isNull()); // it counts from its collection on
    // The row is compared as one text with the columns joined by "|": state, issue date, due date,
    // recipient and amount.
    const QString leaf = QStringLiteral("SELECT Cheque_Status, Cheque_IssueDate, Cheque_DueDate, Recipient, Cheque_Amount "
                                        "FROM Jobs_DetailChecks WHERE BookNo = ? AND RowNo = ?");
    // All of this is copied from the payment: its date becomes the issue date and the supplier's
    // name the recipient.
    EXPECT_EQ(rows(leaf, {book, 3}),
              QStringList{ChequeStateIssued + "|" + Today + "|1403/05/01|" + QStringLiteral("مریم احمدی") + "|4000000"});
    // An issued cheque takes nothing from the bank yet, so the balance is still the opening one.
    EXPECT_EQ(bankBalance(mellat), 20'000'000);
    EXPECT_EQ(cashBalance(), 10'000'000);

    // The amount of an issued leaf may still change, and the leaf follows its payment.
    ASSERT_TRUE(change(payments, {{QStringLiteral("Amount"), 4'500'000}, {QStringLiteral("Due_Date"), "1403/06/01"}}));
    EXPECT_EQ(rows(leaf, {book, 3}),
              QStringList{ChequeStateIssued + "|" + Today + "|1403/06/01|" + QStringLiteral("مریم احمدی") + "|4500000"});

    // Another leaf: the first is blank again.
    ASSERT_TRUE(change(payments, {{QStringLiteral("Serial_No"), leafSerial(book, 4)}}));
    EXPECT_EQ(leafState(book, 3), ChequeStateBlank);
    EXPECT_EQ(leafState(book, 4), ChequeStateIssued);

    // A collected leaf keeps its amount.
    exec(QStringLiteral("UPDATE Jobs_DetailChecks SET Cheque_Status = ? WHERE BookNo = ? AND RowNo = 4"),
         {ChequeStateCollected, book});
    // Once the leaf is collected its amount has become fixed, although the same edit was accepted
    // above while it was only issued.
    EXPECT_FALSE(change(payments, {{QStringLiteral("Amount"), 5'000'000}}));
    EXPECT_EQ(said(payments), QStringList{MsgChequeAmountFixed});
    EXPECT_EQ(payments.lastRefusal().fieldName, QStringLiteral("Amount"));
    payments.cancel();

    // Deleting the payment of a collected leaf asks twice and leaves it blank.
    EXPECT_TRUE(remove(payments, {mrYes, mrYes}));
    EXPECT_EQ(dialogs.texts(), (QStringList{MsgConfirmInfoDelete, MsgDeleteCollectedCheque}));
    // Blank means more than the state: issue date, due date and recipient are emptied too and the
    // amount is 0, hence the four bars in a row.
    EXPECT_EQ(rows(leaf, {book, 4}), QStringList{ChequeStateBlank + "||||0"});
}

// Deleting a payment blanks an issued or collected leaf, but a leaf marked as returned has a state
// of its own that the delete must not overwrite.
TEST_P(CheckoutFlows, AGivenBackLeafKeepsItsStateWhenItsPaymentIsDeleted)
{
    const qint64 book = addBook(QStringLiteral("25/1"), 3, mellat);
    reread();
    ASSERT_TRUE(pay(ownCheque(book, QStringLiteral("25/1"), 1000, QStringLiteral("1403/05/01"))));
    exec(QStringLiteral("UPDATE Jobs_DetailChecks SET Cheque_Status = ? WHERE BookNo = ? AND RowNo = 1"),
         {ChequeStateReturned, book});
    // One answer is enough here; the second question is asked for a collected leaf only.
    EXPECT_TRUE(remove(module.Tbl_JobPurchaseCheckout, {mrYes}));
    EXPECT_EQ(leafState(book, 1), ChequeStateReturned);
    // The given-back leaf may be written again.
    EXPECT_TRUE(pay(ownCheque(book, QStringLiteral("25/1"), 2000, QStringLiteral("1403/05/01"))));
    EXPECT_EQ(leafState(book, 1), ChequeStateIssued);
}

TEST_P(CheckoutFlows, AnInstallmentIsCollectedByItsReceiptAndDueAgainWhenTheReceiptGoes)
{
    // The installments fall due month by month from this date: the first on 1403/03/01, the second
    // on 1403/04/01. With today at 1403/03/10, the first is due and the second is not.
    const qint64 plan = addPlan(customer, 12'500'000, 2'000'000, 6, 2, QStringLiteral("1403/03/01"));
    reread();
    DataSet &receipts = module.Tbl_JobSaleCheckout;
    const Fields second{{QStringLiteral("Amount_Type"), AmountTypeInstallment}, {QStringLiteral("InstallmentList_Code"), plan},
                        {QStringLiteral("Installment_Code"), 2}, {QStringLiteral("Amount"), 1'960'000}};
    // Installment 2 falls due on 1403/04/01: collecting it today asks first.
    dialogs.expectMessage(mrNo);
    EXPECT_FALSE(receive(second));
    // Each date between right-to-left marks, so "=" stays before it in the Persian line.
    EXPECT_EQ(dialogs.texts(), QStringList{FormatMessageText(MsgInstallmentNotDue, {RLM + QStringLiteral("1403/04/01") + RLM, RLM + Today + RLM})});
    receipts.cancel();
    // The text reads state, receipt date, fine. Answering no leaves the date empty and the fine 0.
    EXPECT_EQ(installmentState(plan, 2), ChequeStateIssued + "||0");

    dialogs.expectMessage(mrYes);
    ASSERT_TRUE(receive(second));
    EXPECT_EQ(installmentState(plan, 2), ChequeStateCollected + "|" + Today + "|0");
    // The opening 10,000,000 plus 1,960,000: unlike a cheque receipt, a collected installment
    // counts in the cash box at once.
    EXPECT_EQ(cashBalance(), 11'960'000);

    // A cash receipt changes no installment; the stored one keeps its state and date.
    ASSERT_TRUE(receive({{QStringLiteral("Amount"), 100}}));
    EXPECT_EQ(installmentState(plan, 2), ChequeStateCollected + "|" + Today + "|0");

    // Another installment on the same row: the first is due again.
    ASSERT_TRUE(receipts.locate(QStringLiteral("Installment_Code"), 2));
    // Installment 1 is already due, so moving the receipt to it raises no question.
    ASSERT_TRUE(change(receipts, {{QStringLiteral("Installment_Code"), 1}}));
    EXPECT_EQ(installmentState(plan, 2), ChequeStateIssued + "||0");
    EXPECT_EQ(installmentState(plan, 1), ChequeStateCollected + "|" + Today + "|0");
    // The same installment on another date: its receipt date follows.
    ASSERT_TRUE(change(receipts, {{QStringLiteral("PayOff_Date"), "1403/3/9"}}));
    EXPECT_EQ(receipts.value(QStringLiteral("PayOff_Date")).asString(), QStringLiteral("1403/03/09"));
    EXPECT_EQ(installmentState(plan, 1), ChequeStateCollected + "|1403/03/09|0");

    // The first answer confirms the delete, the second accepts that a collected installment
    // becomes due again.
    EXPECT_TRUE(remove(receipts, {mrYes, mrYes}));
    EXPECT_EQ(dialogs.texts(), (QStringList{MsgConfirmInfoDelete, MsgDeleteCollectedInstallment}));
    EXPECT_EQ(installmentState(plan, 1), ChequeStateIssued + "||0");
    // Only the 100 of the plain cash receipt is left on top of the opening 10,000,000.
    EXPECT_EQ(cashBalance(), 10'000'100);
}

TEST_P(CheckoutFlows, ALateInstallmentOfAPlanThatAppliesTheFineStoresIt)
{
    // Installment 1 of 1,960,000 due 1403/02/10, collected 1403/03/10: 31 days late at 2 % a
    // month (24 % a year): round(1,960,000 × 31 × 24 / 36500) = round(39,951.78...) = 39,952.
    const qint64 plan = addPlan(customer, 12'500'000, 2'000'000, 6, 2, QStringLiteral("1403/02/10"), true);
    reread();
    ASSERT_TRUE(receive({{QStringLiteral("Amount_Type"), AmountTypeInstallment}, {QStringLiteral("InstallmentList_Code"), plan},
                         {QStringLiteral("Installment_Code"), 1}, {QStringLiteral("Amount"), 1'960'000}}));
    // The fine is kept with the installment as a whole number, while the receipt was posted with
    // the plain installment amount.
    EXPECT_EQ(installmentState(plan, 1), ChequeStateCollected + "|" + Today + "|39952");
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_P(CheckoutFlows, TheBalanceWarningComparesWithThePlaceAndAddsBackTheStoredPayment)
{
    DataSet &payments = module.Tbl_JobPurchaseCheckout;
    // Builds the one dialog text expected: without a bank name it is the cash box wording,
    // otherwise the bank's. The balance quoted is the one available before this payment, not what
    // remains after it.
    const auto warned = [&](qint64 balance, qint64 amount, const QString &bank = QString()) {
        // The warning ends saying the payment is stored all the same.
        return QStringList{(bank.isEmpty() ? FormatMessageText(MsgCashBalanceShort, {FormatAmount(",", balance), FormatAmount(",", amount)})
                                           : FormatMessageText(MsgBankBalanceShort, {bank, FormatAmount(",", balance),
                                                                              FormatAmount(",", amount)}))
                           + QStringLiteral("\r\nپرداخت با وجود کمبود موجودي ثبت مي شود.")};
    };
    ASSERT_TRUE(pay({{QStringLiteral("Amount"), 6'000'000}}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(cashBalance(), 4'000'000);

    // The stored 6,000,000 is part of the 4,000,000 left: 8,000,000 of 10,000,000 needs no warning.
    ASSERT_TRUE(change(payments, {{QStringLiteral("Amount"), 8'000'000}}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // 2,000,000 is left and the stored 8,000,000 is added back, so 12,000,000 is compared with
    // 10,000,000 and the warning quotes that figure.
    ASSERT_TRUE(change(payments, {{QStringLiteral("Amount"), 12'000'000}}));
    EXPECT_EQ(dialogs.texts(), warned(10'000'000, 12'000'000));
    EXPECT_EQ(cashBalance(), -2'000'000); // a warning, never a refusal

    // Moved to the bank: its stored amount counted in the cash box, not in the bank.
    ASSERT_TRUE(change(payments, {{QStringLiteral("PaymentType"), PaymentTypeBank}, {QStringLiteral("Bank_Code"), mellat},
                                  {QStringLiteral("Amount"), 21'000'000}}));
    EXPECT_EQ(dialogs.texts(), warned(20'000'000, 21'000'000, QStringLiteral("ملت-مرکزی")));
    EXPECT_EQ(bankBalance(mellat), -1'000'000);
    // The cash box has its money back, as the row now counts in the bank alone.
    EXPECT_EQ(cashBalance(), 10'000'000);
}

// The row and the state it causes must be written together or not at all. Here the row's own write
// fails; the next test fails the state change instead.
TEST_P(CheckoutFlows, AStateChangeWhoseRowFailsToWriteLeavesTheChequeOrInstallmentAsItWas)
{
    addReceivedCheque(QStringLiteral("R-1"), customer, 5'000'000, QStringLiteral("1403/04/01"));
    const qint64 book = addBook(QStringLiteral("25/1"), 3, mellat);
    const qint64 plan = addPlan(customer, 12'500'000, 2'000'000, 6, 2, QStringLiteral("1403/02/01"));
    reread();
    // Stored before the refusal is switched on, so that a row described "fail" exists whose delete
    // can then be refused.
    ASSERT_TRUE(receive({{QStringLiteral("Amount_Type"), AmountTypeInstallment}, {QStringLiteral("InstallmentList_Code"), plan},
                         {QStringLiteral("Installment_Code"), 1}, {QStringLiteral("Amount"), 1'960'000},
                         {QStringLiteral("Description"), QStringLiteral("fail")}}));
    // Writes of rows described "fail" are refused by the database from here on.
    refuseRows("Jobs_SaleCheckout", "Description", "'fail'");
    refuseRows("Jobs_PurchaseCheckout", "Description", "'fail'");
    // Both are acceptable as they stand; only the added description makes their write fail. The
    // first is posted again without it at the end.
    const QList<Fields> failing{
        receivedCheque(QStringLiteral("R-1"), 5'000'000),
        ownCheque(book, QStringLiteral("25/1"), 1000, QStringLiteral("1403/05/01")),
    };
    EXPECT_FALSE(receive(failing[0] + Fields{{QStringLiteral("Description"), QStringLiteral("fail")}}));
    module.Tbl_JobSaleCheckout.cancel();
    EXPECT_FALSE(pay(failing[1] + Fields{{QStringLiteral("Description"), QStringLiteral("fail")}}));
    module.Tbl_JobPurchaseCheckout.cancel();
    ASSERT_TRUE(module.Tbl_JobSaleCheckout.locate(QStringLiteral("Installment_Code"), 1));
    // Both questions are answered yes, so what stops the delete is the database and not the user.
    EXPECT_FALSE(remove(module.Tbl_JobSaleCheckout, {mrYes, mrYes}));

    EXPECT_EQ(receivedState(QStringLiteral("R-1")), ChequeStateIssued);
    EXPECT_EQ(leafState(book, 1), ChequeStateBlank);
    EXPECT_EQ(installmentState(plan, 1), ChequeStateCollected + "|" + Today + "|0");
    // The one row is the installment receipt stored at the start: its delete failed and the cheque
    // receipt was never added.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_SaleCheckout WHERE Description = 'fail'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_PurchaseCheckout")).toInt(), 0);

    // The next row of the same table changes its own cheque only.
    EXPECT_TRUE(receive(failing[0]));
    EXPECT_EQ(receivedState(QStringLiteral("R-1")), ChequeStateHeld);
    EXPECT_EQ(installmentState(plan, 1), ChequeStateCollected + "|" + Today + "|0");
}

// The reverse of the test before: the checkout row itself can be written, but the update of the
// cheque, leaf or installment is refused, so the row has to be undone.
TEST_P(CheckoutFlows, AStateChangeThatFailsTakesItsRowBackWithIt)
{
    addReceivedCheque(QStringLiteral("R-1"), customer, 5'000'000, QStringLiteral("1403/04/01"));
    const qint64 book = addBook(QStringLiteral("25/1"), 3, mellat);
    const qint64 plan = addPlan(customer, 12'500'000, 2'000'000, 6, 2, QStringLiteral("1403/02/01"));
    reread();
    DataSet &receipts = module.Tbl_JobSaleCheckout;
    DataSet &payments = module.Tbl_JobPurchaseCheckout;
    ASSERT_TRUE(receive({{QStringLiteral("Amount_Type"), AmountTypeInstallment}, {QStringLiteral("InstallmentList_Code"), plan},
                         {QStringLiteral("Installment_Code"), 1}, {QStringLiteral("Amount"), 1'960'000}}));
    // The cheque, the leaf and the installment can no longer be changed by the database.
    refuseRows("Jobs_ReceivedCheques", "Serial_No", "'R-1'", {"UPDATE"});
    refuseRows("Jobs_DetailChecks", "Serial_No", "'25/1'", {"UPDATE"});
    refuseRows("Jobs_Installment", "Installment_Code", "1", {"UPDATE"});

    EXPECT_FALSE(receive(receivedCheque(QStringLiteral("R-1"), 5'000'000)));
    EXPECT_EQ(receipts.state(), DataSet::State::Insert); // the user's row is kept to post again
    EXPECT_EQ(dialogs.messages().last().kind, mtError);
    receipts.cancel();
    EXPECT_FALSE(pay(ownCheque(book, QStringLiteral("25/1"), 1000, QStringLiteral("1403/05/01"))));
    EXPECT_EQ(payments.state(), DataSet::State::Insert);
    payments.cancel();
    ASSERT_TRUE(receipts.locate(QStringLiteral("Installment_Code"), 1));
    // The delete of the receipt must be taken back as well, because its installment cannot be made
    // due again.
    EXPECT_FALSE(remove(receipts, {mrYes, mrYes}));

    EXPECT_EQ(receivedState(QStringLiteral("R-1")), ChequeStateIssued);
    EXPECT_EQ(leafState(book, 1), ChequeStateBlank);
    EXPECT_EQ(installmentState(plan, 1), ChequeStateCollected + "|" + Today + "|0");
    // Counts in the database itself: no cheque receipt was left behind, the installment's receipt
    // is still there and no payment exists.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_SaleCheckout WHERE Serial_No = 'R-1'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_SaleCheckout WHERE Installment_Code = 1")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_PurchaseCheckout")).toInt(), 0);
    // The dataset has to agree with the database: two openings and the installment receipt, which
    // still counts in the cash balance below.
    EXPECT_EQ(receipts.recordCount(), 3);
    EXPECT_EQ(cashBalance(), 11'960'000);
}

// Both suite names stand for the same fixture class, which lets them be instantiated separately:
// the refusals run on SQLite alone, the flows on both engines. A new TEST_P under either name is
// picked up here without further registration.
INSTANTIATE_TEST_SUITE_P(SQLite, CheckoutRefusals, ::testing::Values(DbEngine::SQLite), EngineName);
INSTANTIATE_ON_BOTH_ENGINES(CheckoutFlows);

} // namespace
