/*
 * Drives the expense window by keyboard over a seeded database and checks the result in the
 * widgets, in the module's datasets and in the tables by SQL. The window and the tests share the
 * module's header and row datasets, so a test can set a field or read a state without going
 * through a widget. Pickers and questions are scripted: the answer has to be in place before the
 * key that asks for it. The focus decides whether a key such as F3 or F2 acts on the expense or on
 * its rows, which is why it is set before those keys.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "DocumentWindowsFixture.h"
#include "common/AmountUnit.h"
#include "data/DmRulesCheckout.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/SolarDateEdit.h"
#include "support/ui/ModalWindows.h"
#include "trade/JobSaleUnit.h"
#include "trade/ui/JobExpenseForm.h"
#include "trade/ui/JobPurchaseCheckoutForm.h"
#include "trade/ui/SettlementForm.h"
#include "trade/ui/TreasuryPickers.h"

namespace {

const QString BankName = QStringLiteral("Melli");

// The expense window over a year with money in the cash box, a bank account and a cheque book
// of two blank leaves; the leaf picker gives the leaf the test names.
class ExpenseWindow : public DocumentWindows
{
protected:
    // The treasury rows are built from parent to child: the book needs the bank's code and the
    // leaves need the book's number. Each new key is read back with MAX, which finds the row just
    // inserted as long as it has the highest number.
    void SetUp() override
    {
        // A fatal assertion only returns from the function it stands in, so the wrapper is needed
        // to stop here when the base setup fails.
        ASSERT_NO_FATAL_FAILURE(DocumentWindows::SetUp());
        treasuryIn(1'000'000);
        exec(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Name, Branch, AccountNumber) VALUES (?, 'Central', '123')"), {BankName});
        bank = scalar(QStringLiteral("SELECT MAX(Bank_Code) FROM Jobs_Bank")).toLongLong();
        exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets, Bank_Code) VALUES ('A/100', 2, ?)"), {bank});
        book = scalar(QStringLiteral("SELECT MAX(BookNo) FROM Jobs_ChecksBook")).toLongLong();
        // The two leaves match the book inserted above: it starts at A/100 and has 2 sheets, hence
        // A/100 and A/101. Both start blank with amount 0, so that a later change of status can
        // only come from a payment.
        exec(QStringLiteral("INSERT INTO Jobs_DetailChecks (BookNo, RowNo, Serial_No, Cheque_Status, Cheque_Amount) VALUES "
                            "(?, 1, 'A/100', ?, 0), (?, 2, 'A/101', ?, 0)"),
             {book, ChequeStateBlank, book, ChequeStateBlank});
        // The lambda captures this and reads pickedLeaf when the picker is called, so a test may
        // name the leaf long after SetUp. While no leaf is named it returns false.
        trade.pickChequeLeaf = [this](TCheckInfo &leaf) {
            leaf.BookNo = Word(book);
            leaf.SerialNo = pickedLeaf;
            return !pickedLeaf.isEmpty();
        };
    }

    // A new expense from the header box: dated, its party picked by code, posted with F2.
    void newExpense(TfrmJobExpense &w, const QString &date, qint64 person)
    {
        // This helper returns void because the ASSERT macros require it. Callers wrap it in
        // ASSERT_NO_FATAL_FAILURE, or they would go on with a header that was never posted.
        DataSet &header = module.Tbl_JobExpense;
        w.DBEditExpenseDate->setFocus();
        key(Qt::Key_F3);
        ASSERT_EQ(header.state(), DataSet::State::Insert) << said(header).join(u'|').toStdString();
        EXPECT_EQ(header.value(QStringLiteral("Doc_Type")).asString(), DocTypeTemporary);
        // The date editor is accepted as focused also when the focus sits on a widget inside it.
        EXPECT_TRUE(w.DBEditExpenseDate->isAncestorOf(QApplication::focusWidget()) || w.DBEditExpenseDate->hasFocus())
            << QApplication::focusWidget()->objectName().toStdString();
        set(header, QStringLiteral("Expense_Date"), date);
        // The person is scripted before Space, since the press on the button is what calls the
        // picker.
        trade.pickPerson = ScriptedTradeWindows::Person(person);
        keyOn(w.BitBtnSelectPerson, Qt::Key_Space);
        w.DBEditExpenseDate->setFocus();
        key(Qt::Key_F2);
        // Browse shows that the post went through; a refused post leaves the dataset in Insert,
        // and the messages it gave are printed with the failure.
        ASSERT_EQ(header.state(), DataSet::State::Browse) << said(header).join(u'|').toStdString();
    }
    // A row on the rent account: the general and subsidiary accounts picked by code, the amount typed.
    void newRow(TfrmJobExpense &w, const QString &amount, bool taxed)
    {
        DataSet &rows = module.Tbl_JobExpenseDetail;
        // The codes are handed out one for each pick, in order: 301 answers the general account
        // and Rent the subsidiary. They must be set before F3, because a new row asks for its
        // accounts at once.
        trade.pickAccount = ScriptedTradeWindows::Accounts({301, Rent});
        w.DBEditExpenseAmount->setFocus();
        key(Qt::Key_F3);
        ASSERT_EQ(rows.state(), DataSet::State::Insert) << said(rows).join(u'|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w.DBEditExpenseAmount);
        typeInto(w.DBEditExpenseAmount, amount);
        // Space toggles the box, so an untaxed row relies on a new row starting without the tick.
        if (taxed)
            keyOn(w.DBChkBoxTaxApplies, Qt::Key_Space);
        w.DBEditExpenseAmount->setFocus();
        key(Qt::Key_F2);
        ASSERT_EQ(rows.state(), DataSet::State::Browse) << said(rows).join(u'|').toStdString();
    }

    // Keys of the seeded bank and cheque book, 0 until SetUp has read them back.
    qint64 bank = 0, book = 0;
    // Serial number the scripted leaf picker answers with.
    QString pickedLeaf;
};

// An expense is recorded with the keys, paid once in cash and once by own cheque, then
// deleted: its payments go, its leaf is blank again, and the later expense and its payment
// take its number.
TEST_P(ExpenseWindow, AnExpensePaidInCashAndByChequeIsDeletedWithItsPayments)
{
    TfrmJobExpense &w = open<TfrmJobExpense>();
    ASSERT_NO_FATAL_FAILURE(newExpense(w, QStringLiteral("1403/02/01"), seller));
    EXPECT_EQ(w.LblPersonName->text(), QStringLiteral("Reza Seller"));
    ASSERT_NO_FATAL_FAILURE(newRow(w, QStringLiteral("1000"), true));
    DataSet &rows = module.Tbl_JobExpenseDetail;
    EXPECT_EQ(rows.value(QStringLiteral("General_Code")).asInt64(), 301);
    EXPECT_EQ(rows.value(QStringLiteral("Sub_Code")).asInt64(), Rent);
    // The first row's 1000 bears 9 percent tax and 1 percent duty, 90 and 10. With the untaxed
    // 2000 of the second row the expense comes to 1000 + 90 + 10 + 2000 = 3100, the payable amount
    // checked below.
    EXPECT_EQ(rows.value(QStringLiteral("Tax")).asInt64(), 90);
    EXPECT_EQ(rows.value(QStringLiteral("Duty")).asInt64(), 10);
    EXPECT_EQ(w.Accounts->LblSubAccName->text(), QStringLiteral("Rent"));
    ASSERT_NO_FATAL_FAILURE(newRow(w, QStringLiteral("2000"), false));
    EXPECT_EQ(rows.value(QStringLiteral("Entry_No")).asInt64(), 2);
    EXPECT_EQ(rows.value(QStringLiteral("Tax")).asInt64(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PayableAmount FROM Jobs_Expense WHERE Expense_Code = 1")).toLongLong(), 3100);
    // The words read three thousand one hundred, so the label has to follow the total when a row
    // is posted, not only when the header is.
    EXPECT_EQ(w.LblPayableInLetters->text(), QStringLiteral("سه هزار و يكصد"));

    // Today is in another year: a new expense is dated at the open year's last day.
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/06/01"), 3));
    w.DBEditExpenseDate->setFocus();
    key(Qt::Key_F3);
    // 1403 is a leap year in the solar calendar, so its last month has 30 days.
    EXPECT_EQ(module.Tbl_JobExpense.value(QStringLiteral("Expense_Date")).asString(), QStringLiteral("1403/12/30"));
    EXPECT_EQ(module.Tbl_JobExpense.value(QStringLiteral("Expense_Code")).asInt64(), 2);
    // The cancelled expense uses up no number: 2 was only proposed, and the next expense posted
    // gets it.
    key(Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(newExpense(w, QStringLiteral("1403/02/05"), seller));
    ASSERT_NO_FATAL_FAILURE(newRow(w, QStringLiteral("500"), false));
    EXPECT_EQ(codes(QStringLiteral("Jobs_Expense"), QStringLiteral("Expense_Code")), QStringLiteral("1 2"));

    // The second expense settled in cash.
    settleInCashWhenAsked(QStringLiteral("500"));
    keyOn(w.BitBtnSettlement, Qt::Key_Space);
    EXPECT_EQ(codes(QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Expense_Code || ':' || Amount")), QStringLiteral("2:500"));

    // The first expense paid in cash by settlement and by own cheque from its payments window.
    ASSERT_TRUE(module.Tbl_JobExpense.locate(QStringLiteral("Expense_Code"), 1));
    // Of the 3100 payable, 1100 is paid here in cash, which leaves exactly 2000 for the cheque.
    settleInCashWhenAsked(QStringLiteral("1100"));
    keyOn(w.BitBtnSettlement, Qt::Key_Space);
    pickedLeaf = QStringLiteral("A/100");
    // Carries the outcome out of the callback, where an ASSERT would end only the callback and not
    // the test. It stays false if the payments window never opens, so the check after the key
    // press covers that case too.
    bool paid = false;
    // Registered before the button is pressed, because a modal window keeps that key press from
    // returning until it is closed.
    OnModal<TFrmJobPurchaseCheckout>([this, &paid](TFrmJobPurchaseCheckout &p) {
        // Qt reports the focus widget of the active window, so the payments window must be active
        // before keys are sent by focus.
        QApplication::setActiveWindow(&p);
        DataSet &payments = module.Tbl_JobPurchaseCheckout;
        p.DBMemoDesc->setFocus();
        key(Qt::Key_F3);
        // Counts from whatever kind the new payment starts with, so the default may change: a
        // start two places above pkIssueCheque gives two presses, and a start on it gives none.
        for (int step = p.DBCmbOperationType->currentIndex(); step < pkIssueCheque; ++step)
            keyOn(p.DBCmbOperationType, Qt::Key_Down);
        keyOn(p.BitBtnSelectCheque, Qt::Key_Space);
        typeInto(p.DBEditChequeAmount1, QStringLiteral("2000"));
        set(payments, QStringLiteral("PayOff_Date"), QStringLiteral("1403/02/01"));
        set(payments, QStringLiteral("Due_Date"), QStringLiteral("1403/05/01"));
        p.DBMemoDesc->setFocus();
        key(Qt::Key_F2);
        paid = payments.state() == DataSet::State::Browse;
        // EXPECT and not ASSERT: the callback has to reach the exit button even after a refused
        // post, or the modal window would stay open and the test would hang.
        EXPECT_TRUE(paid) << said(payments).join(u'|').toStdString();
        p.SpeedBtnExit->click();
    });
    keyOn(w.SpeedBtnPayoff, Qt::Key_Space);
    ASSERT_TRUE(paid);
    // The expense window is made active again so that the following keys reach it.
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(codes(QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Expense_Code || ':' || Amount")),
              QStringLiteral("1:1100 1:2000 2:500"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Cheque_Status FROM Jobs_DetailChecks WHERE Serial_No = 'A/100'")).toString(),
              ChequeStateIssued);

    // An edit keeps the number.
    ASSERT_TRUE(module.Tbl_JobExpense.locate(QStringLiteral("Expense_Code"), 1));
    // Typing into the field is enough to start the edit; F2 then posts it.
    typeInto(w.editor(QStringLiteral("ExpenseDocuments")), QStringLiteral("rent of Farvardin"));
    key(Qt::Key_F2);
    EXPECT_EQ(module.Tbl_JobExpense.value(QStringLiteral("Expense_Code")).asInt64(), 1);
    EXPECT_EQ(codes(QStringLiteral("Jobs_Expense"), QStringLiteral("Expense_Code")), QStringLiteral("1 2"));

    // Deleted: its rows, payments and the leaf's use go with it; the later expense takes number 1.
    dialogs.expectMessage(mrYes, MsgConfirmDocumentDelete);
    // With the focus in the header box Ctrl+Delete removes the whole expense; the confirmation has
    // been answered in advance.
    w.DBEditExpenseDate->setFocus();
    key(Qt::Key_Delete, Qt::ControlModifier);
    // Only the old expense 2 is left, now as 1. Its row 2:1 becomes 1:1 and its payment 2:500
    // becomes 1:500, while the payments 1:1100 and 1:2000 are gone.
    EXPECT_EQ(codes(QStringLiteral("Jobs_Expense"), QStringLiteral("Expense_Code || ':' || Expense_Date")), QStringLiteral("1:1403/02/05"));
    EXPECT_EQ(codes(QStringLiteral("Jobs_Expense_Detail"), QStringLiteral("Expense_Code || ':' || Entry_No")), QStringLiteral("1:1"));
    EXPECT_EQ(codes(QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Expense_Code || ':' || Amount")), QStringLiteral("1:500"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Cheque_Status FROM Jobs_DetailChecks WHERE Serial_No = 'A/100'")).toString(),
              ChequeStateBlank);
    // The dataset has to show the new number as well, not the 2 it held before the deletion.
    EXPECT_EQ(module.Tbl_JobExpense.value(QStringLiteral("Expense_Code")).asInt64(), 1);
}

// An expense put before the current one takes its number; the later one moves up with its payment.
TEST_P(ExpenseWindow, AnExpenseInsertedBeforeTheCurrentOneTakesItsNumber)
{
    TfrmJobExpense &w = open<TfrmJobExpense>();
    ASSERT_NO_FATAL_FAILURE(newExpense(w, QStringLiteral("1403/02/01"), seller));
    ASSERT_NO_FATAL_FAILURE(newRow(w, QStringLiteral("1000"), false));
    ASSERT_NO_FATAL_FAILURE(newExpense(w, QStringLiteral("1403/02/09"), seller));
    ASSERT_NO_FATAL_FAILURE(newRow(w, QStringLiteral("700"), false));
    // The payment is written straight to the table, as it is needed only to show that payments
    // follow when expense 2 is renumbered.
    exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, Expense_Code, PaymentType) "
                        "VALUES (?, 'نقدي', 700, 2, ?)"),
         {seller, PaymentTypeCashBox});

    // A cancelled insertion leaves no insertion point behind.
    keyOn(w.SpeedBtnInsertBetween, Qt::Key_Space);
    ASSERT_EQ(module.Tbl_JobExpense.state(), DataSet::State::Insert);
    // The shared insertion point holds the number of the expense that was current, here the last
    // one posted. It is 0 when no insertion is under way.
    EXPECT_EQ(InsertBeforeDocCode, 2);
    key(Qt::Key_Escape);
    EXPECT_EQ(InsertBeforeDocCode, 0);

    // The place of the insertion depends on the current record, so the test goes to expense 2
    // explicitly after the cancelled attempt.
    ASSERT_TRUE(module.Tbl_JobExpense.locate(QStringLiteral("Expense_Code"), 2));
    keyOn(w.SpeedBtnInsertBetween, Qt::Key_Space);
    set(module.Tbl_JobExpense, QStringLiteral("Expense_Date"), QStringLiteral("1403/02/05"));
    // The buyer is party to no other expense here, so the party search at the end can only stop at
    // this one.
    trade.pickPerson = ScriptedTradeWindows::Person(buyer);
    keyOn(w.BitBtnSelectPerson, Qt::Key_Space);
    w.DBEditExpenseDate->setFocus();
    key(Qt::Key_F2);
    ASSERT_EQ(module.Tbl_JobExpense.state(), DataSet::State::Browse) << said(module.Tbl_JobExpense).join(u'|').toStdString();
    EXPECT_EQ(module.Tbl_JobExpense.value(QStringLiteral("Expense_Code")).asInt64(), 2);
    // The new date lies between the two others, so numbers and dates still rise together after the
    // old expense 2 becomes 3.
    EXPECT_EQ(codes(QStringLiteral("Jobs_Expense"), QStringLiteral("Expense_Code || ':' || Expense_Date")),
              QStringLiteral("1:1403/02/01 2:1403/02/05 3:1403/02/09"));
    // The inserted expense has no rows, hence no entry for 2; the 700 row has moved from 2 to 3
    // with its expense.
    EXPECT_EQ(codes(QStringLiteral("Jobs_Expense_Detail"), QStringLiteral("Expense_Code || ':' || Expense_Amount")),
              QStringLiteral("1:1000 3:700"));
    EXPECT_EQ(codes(QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Expense_Code || ':' || Amount")), QStringLiteral("3:700"));

    // The party search finds the first expense of the buyer.
    trade.pickPerson = ScriptedTradeWindows::Person(buyer);
    keyOn(w.SpeedBtnSearchPerson, Qt::Key_Space);
    EXPECT_EQ(dialogs.lastText(), FormatMessageText(MsgPartyFoundInDocument, {QStringLiteral("Ali Buyer"), QStringLiteral("2")}));
    EXPECT_EQ(module.Tbl_JobExpense.value(QStringLiteral("Expense_Code")).asInt64(), 2);
}

// A row inserted with no expense yet is cancelled with the double "!!" message; a general
// account whose subsidiary has detail accounts offers the detail picker at once; a new
// general account drops the old subsidiary.
TEST_P(ExpenseWindow, RowsPickTheirAccountsLevelByLevel)
{
    TfrmJobExpense &w = open<TfrmJobExpense>();
    DataSet &rows = module.Tbl_JobExpenseDetail;
    w.DBEditExpenseAmount->setFocus();
    key(Qt::Key_F3);
    EXPECT_EQ(dialogs.lastText(), MsgEnterExpenseHeaderFirst);
    EXPECT_EQ(rows.state(), DataSet::State::Browse);

    // The accounts go in from the general one down, since each level names the codes of the level
    // above it.
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (3, 302, 'Wages')"));
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES (3, 302, 3020001, 'Staff')"));
    exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, General_Code, DetAcc_Name) VALUES (55, 3020001, 302, 'Sara')"));
    ASSERT_NO_FATAL_FAILURE(newExpense(w, QStringLiteral("1403/02/01"), seller));
    ASSERT_NO_FATAL_FAILURE(newRow(w, QStringLiteral("1000"), false));
    // No detail account was picked for the rent row, so the field stays null and does not become
    // 0.
    EXPECT_TRUE(rows.value(QStringLiteral("Detail_Code")).isNull());

    // The general account changed: its subsidiary and then the detail account are picked.
    trade.pickAccount = ScriptedTradeWindows::Accounts({302, 3020001, 55});
    // One press runs through the three levels and uses up the three codes: 302, then 3020001, then
    // 55. It also puts the stored row into edit, which is why F2 is needed afterwards.
    keyOn(w.Accounts->BitBtnGenAcc, Qt::Key_Space);
    ASSERT_TRUE(rows.isEditing());
    EXPECT_EQ(rows.value(QStringLiteral("General_Code")).asInt64(), 302);
    EXPECT_EQ(rows.value(QStringLiteral("Sub_Code")).asInt64(), 3020001);
    EXPECT_EQ(rows.value(QStringLiteral("Detail_Code")).asInt64(), 55);
    EXPECT_EQ(w.Accounts->LblDetAccName->text(), QStringLiteral("Sara"));
    w.DBEditExpenseAmount->setFocus();
    key(Qt::Key_F2);
    ASSERT_EQ(rows.state(), DataSet::State::Browse) << said(rows).join(u'|').toStdString();

    // Giving up the subsidiary's pick drops the change.
    trade.pickAccount = ScriptedTradeWindows::Accounts({0});
    // The code 0 stands for a pick given up. The row must come back to Browse, and the table must
    // keep the 3020001 stored before.
    keyOn(w.Accounts->BitBtnSubAcc, Qt::Key_Space);
    EXPECT_EQ(rows.state(), DataSet::State::Browse);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sub_Code FROM Jobs_Expense_Detail WHERE Entry_No = 1")).toLongLong(), 3020001);
}

// The print button asks for the current expense once it is stored with rows; an expense
// without rows is not printed and the user is told why.
TEST_P(ExpenseWindow, ThePrintButtonAsksForAStoredExpenseWithRows)
{
    // Collects the requests by reference, so it has to outlive the key presses that call the print
    // handler.
    QList<TTradePrintRequest> printed;
    trade.print = [&](const TTradePrintRequest &request) {
        printed << request;
        return true;
    };
    TfrmJobExpense &w = open<TfrmJobExpense>();
    ASSERT_TRUE(w.SpeedBtnPrint->isVisible());
    ASSERT_NO_FATAL_FAILURE(newExpense(w, QStringLiteral("1403/02/01"), seller));
    keyOn(w.SpeedBtnPrint, Qt::Key_Space);
    // The header is stored but has no rows yet: the user gets the message and no print request
    // goes out.
    EXPECT_EQ(dialogs.lastText(), MsgRowsNotPosted);
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_NO_FATAL_FAILURE(newRow(w, QStringLiteral("1000"), false));
    keyOn(w.SpeedBtnPrint, Qt::Key_Space);
    // Fatal, because the lines below index the first request.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].Document, TTradeDocument::ExpenseInvoice);
    EXPECT_EQ(printed[0].Code, 1);
}

// The parameterized tests run only through an instantiation; this one repeats them on both
// database engines.
INSTANTIATE_ON_BOTH_ENGINES(ExpenseWindow);

using ExpenseRefusals = ExpenseWindow;

// The alias reuses the fixture under another suite name, so these cases can be instantiated
// separately from the ones above.
TEST_P(ExpenseRefusals, AHeaderOrRowIsRefusedWithItsMessageAndFocus)
{
    TfrmJobExpense &w = open<TfrmJobExpense>();
    ASSERT_NO_FATAL_FAILURE(newExpense(w, QStringLiteral("1403/02/10"), seller));
    ASSERT_NO_FATAL_FAILURE(newExpense(w, QStringLiteral("1403/02/20"), seller));
    const QString outOfPeriod = MsgDateOutOfPeriodOpen + QStringLiteral("1403/01/01") + MsgDateOutOfPeriodTo
                                + QStringLiteral("1403/12/30") + MsgDateOutOfPeriodClose;
    // Each case breaks one rule and meets the others. The date 1403/02/01 is inside the period but
    // earlier than the 1403/02/20 of expense 2, and the case without a party has a valid later
    // date.
    const QList<RefusedInWindow> headers{
        {"a date outside the period", {{"Expense_Date", "1404/01/05"}, {"Person_Code", seller}}, outOfPeriod, "DBEditExpenseDate"},
        {"a date before the previous expense", {{"Expense_Date", "1403/02/01"}, {"Person_Code", seller}}, MsgDateBeforePrevious,
         "DBEditExpenseDate"},
        {"no party", {{"Expense_Date", "1403/03/01"}}, MsgSellerEmpty, "DBEditPersonCode"},
    };
    DataSet &header = module.Tbl_JobExpense;
    for (const RefusedInWindow &c : headers) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        w.DBEditExpenseDate->setFocus();
        key(Qt::Key_F3);
        for (const auto &[field, value] : c.values)
            set(header, field, value);
        key(Qt::Key_F2);
        EXPECT_EQ(header.state(), DataSet::State::Insert);
        // value(0) gives an empty string when nothing was said, so a missing message shows up as a
        // failed comparison and not as an access out of range.
        EXPECT_EQ(said(header).value(0), c.message);
        EXPECT_TRUE(focusedOn(w, c.focused));
        // Drops the refused header so that the next case starts from a fresh insert.
        header.cancel();
    }
    EXPECT_EQ(codes(QStringLiteral("Jobs_Expense"), QStringLiteral("Expense_Code")), QStringLiteral("1 2"));

    // A negative amount is refused with the same message as a missing one.
    const QList<RefusedInWindow> rowCases{
        {"no general account", {{"Sub_Code", Rent}, {"Expense_Amount", 10}}, MsgGeneralAccountEmpty, "DBEditGenAccCode"},
        {"no subsidiary account", {{"General_Code", 301}, {"Expense_Amount", 10}}, MsgSubAccountEmpty, "DBEditSubAccCode"},
        {"no amount", {{"General_Code", 301}, {"Sub_Code", Rent}}, MsgAmountEmpty, "DBEditExpenseAmount"},
        {"a negative amount", {{"General_Code", 301}, {"Sub_Code", Rent}, {"Expense_Amount", -5}}, MsgAmountEmpty,
         "DBEditExpenseAmount"},
    };
    DataSet &rows = module.Tbl_JobExpenseDetail;
    for (const RefusedInWindow &c : rowCases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // The row is appended directly and not with F3, which would pick the accounts that some
        // cases need to leave empty. The insert action is therefore put on the navigator's stack
        // by hand first.
        PushNavAction(NavigatorActionStack, nbInsert);
        ASSERT_TRUE(rows.append());
        set(rows, QStringLiteral("Expense_Code"), 2);
        set(rows, QStringLiteral("Entry_No"), 1);
        for (const auto &[field, value] : c.values)
            set(rows, field, value);
        // The focus goes to the amount so that F2 posts the row and not the header; after the
        // refusal it must stand on the field at fault.
        w.DBEditExpenseAmount->setFocus();
        key(Qt::Key_F2);
        EXPECT_TRUE(rows.isEditing());
        EXPECT_EQ(said(rows).value(0), c.message);
        EXPECT_TRUE(focusedOn(w, c.focused));
        rows.cancel();
    }
    // Confirms in the table that no refused row was stored.
    EXPECT_EQ(count(QStringLiteral("Jobs_Expense_Detail")), 0);
}

// The refusals run on SQLite alone.
INSTANTIATE_ON_SQLITE(ExpenseRefusals);

} // namespace
