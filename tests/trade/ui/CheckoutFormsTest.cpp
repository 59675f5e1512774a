#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "common/AmountUnit.h"
#include "data/DmRowRules.h"
#include "data/TreasuryFixture.h"
#include "platform/ui/AmountEdit.h"
#include "support/ScriptedTradeWindows.h"
#include "support/ui/Keys.h"
#include "support/ui/ModalWindows.h"
#include "trade/JobSaleUnit.h"
#include "trade/ui/JobPurchaseCheckoutForm.h"
#include "trade/ui/JobSaleCheckoutForm.h"
#include "trade/ui/TreasuryPickers.h"
#include "platform/ui/DBGrid.h"
#include "support/Figures.h"

namespace {

// The amount of the grid's current row as the grid shows it (its right-to-left marks aside).
QString shownAmount(DBGrid *grid)
{
    if (!grid)
        return QStringLiteral("<no grid>");
    const QList<DBGridColumn> &columns = grid->gridModel()->columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].fieldName == QStringLiteral("Amount"))
            return grid->model()->index(grid->dataSet()->recNo() - 1, i).data().toString().remove(QChar(0x200F));
    return QStringLiteral("<no amount column>");
}

// The receipts and payments windows over a year with 10,000,000 in the cash box and
// 20,000,000 in bank account Mellat; the pickers answer as the test tells them.
class CheckoutWindows : public TreasuryYear
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TreasuryYear::SetUp());
        SystemSettingsRecord.DefaultConfirmPost = false;
        addOpening(10'000'000);
        addOpening(20'000'000, mellat);
        ASSERT_NO_FATAL_FAILURE(reread());
        trade.pickBank = ([this](TBankRec &bank) {
            bank = pickedBank;
            return bank.BankCode != 0;
        });
        trade.pickChequeLeaf = ([this](TCheckInfo &leaf) {
            leaf = pickedLeaf;
            return leaf.BookNo != 0;
        });
        trade.pickReceivedCheque = ([this](const SqlCondition &condition, bool forPayment, TCheckInfo &cheque) {
            askedCondition = condition;
            askedForPayment = forPayment;
            cheque = pickedCheque;
            return !QString(cheque.SerialNo).isEmpty();
        });
        trade.pickInstallment = ([this](std::int64_t person, const QString &, TPickedInstallment &picked) {
            askedPerson = person;
            picked = pickedInstallment;
            return picked.ListCode != 0;
        });
        trade.pickPerson = ([this](std::int64_t &code, QString &name) {
            code = pickedPerson;
            name = QString();
            return code != 0;
        });
    }
    void TearDown() override
    {
        window.reset();
        TreasuryYear::TearDown();
    }

    template <typename W> W &open(qint64 person)
    {
        auto *w = new W();
        window.reset(w);
        w->PrepareForPerson(person, false);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        w->DBMemoDesc->setFocus();
        return *w;
    }

    // The navigator's keys, pressed where the user works.
    bool insertRow(TCheckoutWindow &w)
    {
        dialogs.clear();
        w.DBMemoDesc->setFocus();
        key(Qt::Key_F3);
        return w.dataSet()->state() == DataSet::State::Insert;
    }
    bool postRow(TCheckoutWindow &w)
    {
        dialogs.clear();
        key(Qt::Key_F2);
        return w.dataSet()->state() == DataSet::State::Browse;
    }
    void chooseKind(TCheckoutWindow &w, int index)
    {
        const int steps = index - w.DBCmbOperationType->currentIndex();
        keyOn(w.DBCmbOperationType, steps > 0 ? Qt::Key_Down : Qt::Key_Up, std::abs(steps));
    }

    TBankRec pickedBank;
    TCheckInfo pickedLeaf, pickedCheque;
    TPickedInstallment pickedInstallment;
    qint64 pickedPerson = 0;
    SqlCondition askedCondition;
    bool askedForPayment = true;
    qint64 askedPerson = 0;
    ScriptedTradeWindows trade;
    std::unique_ptr<TCheckoutWindow> window;
};

// The customer pays in cash, by a received cheque and one installment of a plan; each row is
// made with the keys and the pickers, and the cash box holds what the rows say.
TEST_P(CheckoutWindows, AReceiptTakesCashAChequeAndAnInstallment)
{
    addReceivedCheque(QStringLiteral("R-1"), customer, 5'000'000, QStringLiteral("1403/04/01"));
    const qint64 plan = addPlan(customer, 12'500'000, 2'000'000, 6, 2, QStringLiteral("1403/03/01"));
    ASSERT_NO_FATAL_FAILURE(reread());
    auto &w = open<TFrmJobSaleCheckout>(customer);
    DataSet &rows = module.Tbl_JobSaleCheckout;

    // Cash into the cash box: the person, the kind and today come with the new row.
    ASSERT_TRUE(insertRow(w));
    EXPECT_EQ(rows.value(QStringLiteral("Person_Code")).asInt64(), customer);
    EXPECT_EQ(rows.value(QStringLiteral("Amount_Type")).asString(), AmountTypeCash);
    EXPECT_EQ(rows.value(QStringLiteral("PaymentType")).asString(), PaymentTypeCashBox);
    EXPECT_EQ(rows.value(QStringLiteral("PayOff_Date")).asString(), Today);
    EXPECT_TRUE(w.grpBoxCash->isVisible());
    EXPECT_TRUE(w.DBRadGrpPaymentType->isVisible());
    EXPECT_FALSE(w.GrBoxSelectBank->isVisible());
    EXPECT_FALSE(w.grpBoxChequeDetails->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.DBEditAmount);
    typeText(w.DBEditAmount, QStringLiteral("750000"));
    ASSERT_TRUE(postRow(w)) << said(rows).join(u'|').toStdString();
    EXPECT_EQ(cashBalance(), 10'750'000);
    EXPECT_EQ(shownAmount(w.findChild<DBGrid *>(QStringLiteral("DBGridSaleCheckout"))), QStringLiteral("750,000"));

    // A received cheque of the customer: the picker offers the customer's recorded ordinary cheques.
    ASSERT_TRUE(insertRow(w));
    chooseKind(w, rkReceivedCheque);
    EXPECT_EQ(rows.value(QStringLiteral("Amount_Type")).asString(), AmountTypeReceivedCheque);
    EXPECT_TRUE(w.grpBoxChequeDetails->isVisible());
    EXPECT_FALSE(w.grpBoxCash->isVisible());
    EXPECT_FALSE(w.DBRadGrpPaymentType->isVisible());
    pickedCheque.SerialNo = QStringLiteral("R-1");
    pickedCheque.ChequeAmount = 5'000'000;
    keyOn(w.BitBtnSelectReceivedCheque, Qt::Key_Space);
    EXPECT_FALSE(askedForPayment);
    EXPECT_EQ(askedCondition.values(), (QVariantList{customer, ChequeStateIssued, ChequeTypeOrdinary}));
    EXPECT_EQ(w.DBEditSerialNo->text(), QStringLiteral("R-1"));
    EXPECT_EQ(w.DBEditChequeAmount->value(), 5'000'000);
    ASSERT_TRUE(postRow(w)) << said(rows).join(u'|').toStdString();
    EXPECT_EQ(receivedState(QStringLiteral("R-1")), ChequeStateHeld);
    EXPECT_TRUE(rows.value(QStringLiteral("PaymentType")).isNull());
    EXPECT_EQ(cashBalance(), 10'750'000); // a cheque counts from its collection on

    // The first installment, collected into the cash box.
    ASSERT_TRUE(insertRow(w));
    chooseKind(w, rkInstallment);
    EXPECT_TRUE(w.GrpBoxInstallment->isVisible());
    EXPECT_TRUE(w.DBRadGrpPaymentType->isVisible());
    const qint64 first = scalar(QStringLiteral("SELECT Installment_Amount FROM Jobs_Installment WHERE InstallmentList_Code = ? "
                                               "AND Installment_Code = 1"),
                                {plan})
                             .toLongLong();
    pickedInstallment = {plan, 1, first};
    keyOn(w.BitBtnSelectInstallment, Qt::Key_Space);
    EXPECT_EQ(askedPerson, customer);
    EXPECT_EQ(w.DBEditInstallmentCode->text(), QStringLiteral("1"));
    EXPECT_EQ(w.DBEditInstallmentAmount->value(), first);
    ASSERT_TRUE(postRow(w)) << said(rows).join(u'|').toStdString();
    EXPECT_EQ(installmentState(plan, 1), ChequeStateCollected + QStringLiteral("|") + Today + QStringLiteral("|0"));
    EXPECT_EQ(cashBalance(), 10'750'000 + first);

    // A cheque receipt does not become cash.
    chooseKind(w, rkCash);
    ASSERT_TRUE(rows.isEditing());
    EXPECT_FALSE(postRow(w));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgReceiptKindFromInstallment});
    EXPECT_EQ(rows.lastRefusal().fieldName, QStringLiteral("Amount_Type"));
    rows.cancel();
    EXPECT_EQ(count(QStringLiteral("Jobs_SaleCheckout")), 5);
}

// A deposit into a bank shows the bank group, takes its bank from the picker and counts at once.
TEST_P(CheckoutWindows, ADepositGoesIntoTheBankThePickerGives)
{
    auto &w = open<TFrmJobSaleCheckout>(customer);
    DataSet &rows = module.Tbl_JobSaleCheckout;
    ASSERT_TRUE(insertRow(w));
    chooseKind(w, rkCardReader);
    EXPECT_TRUE(w.GrpBoxCard->isVisible());
    EXPECT_FALSE(w.DBRadGrpPaymentType->isVisible());
    chooseKind(w, rkDeposit);
    EXPECT_TRUE(w.grpBoxCash->isVisible());
    keyOn(w.DBRadGrpPaymentType->findChildren<QRadioButton *>().at(1), Qt::Key_Space);
    EXPECT_EQ(rows.value(QStringLiteral("PaymentType")).asString(), PaymentTypeBank);
    EXPECT_TRUE(w.GrBoxSelectBank->isVisible());
    pickedBank = {Cardinal(saderat), QStringLiteral("صادرات"), QStringLiteral("ونک"), QStringLiteral("900"), QString()};
    keyOn(w.BitBtn1, Qt::Key_Space);
    EXPECT_EQ(rows.value(QStringLiteral("Bank_Code")).asInt64(), saderat);
    typeText(w.DBEditAmount, QStringLiteral("3000000"));
    ASSERT_TRUE(postRow(w)) << said(rows).join(u'|').toStdString();
    EXPECT_EQ(bankBalance(saderat), 3'000'000);
    EXPECT_EQ(cashBalance(), 10'000'000);
}

// Without a person a new row says so and stays empty; the person button fills it then, and
// does nothing while the window has a person of its own.
TEST_P(CheckoutWindows, ANewRowNeedsThePersonOfTheWindow)
{
    auto &w = open<TFrmJobSaleCheckout>(0);
    DataSet &rows = module.Tbl_JobSaleCheckout;
    EXPECT_FALSE(rows.isFiltered());
    ASSERT_TRUE(insertRow(w));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgNoReceiptPerson});
    EXPECT_TRUE(rows.value(QStringLiteral("Person_Code")).isNull());
    EXPECT_TRUE(rows.value(QStringLiteral("Amount_Type")).isNull());
    pickedPerson = supplier;
    keyOn(w.BitBtnSelectPerson, Qt::Key_Space);
    EXPECT_EQ(rows.value(QStringLiteral("Person_Code")).asInt64(), supplier);
    rows.cancel();

    w.PrepareForPerson(customer, false);
    ASSERT_TRUE(insertRow(w));
    keyOn(w.BitBtnSelectPerson, Qt::Key_Space);
    EXPECT_EQ(rows.value(QStringLiteral("Person_Code")).asInt64(), customer);
    rows.cancel();

    // The person search shows another person's rows, not while a row is being edited.
    ASSERT_TRUE(insertRow(w));
    keyOn(w.SpeedBtnSearchPerson, Qt::Key_Space);
    EXPECT_EQ(dialogs.lastText(), MsgFinishChanges);
    EXPECT_EQ(w.PersonCode, customer);
    rows.cancel();
    keyOn(w.SpeedBtnSearchPerson, Qt::Key_Space);
    EXPECT_EQ(w.PersonCode, supplier);
    EXPECT_TRUE(rows.isFiltered());
}

// Opened by an invoice window, the window leaves the receipts unfiltered when it closes.
TEST_P(CheckoutWindows, ClosingAfterAnInvoiceOpenedItShowsEveryRowAgain)
{
    auto *w = new TFrmJobSaleCheckout();
    window.reset(w);
    exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, PaymentType) "
                        "VALUES (?, ?, 100, ?, ?)"),
         {supplier, AmountTypeCash, Today, PaymentTypeCashBox});
    ASSERT_NO_FATAL_FAILURE(reread());
    int shown = -1;
    OnModal<TFrmJobSaleCheckout>([&shown](TFrmJobSaleCheckout &open) {
        shown = open.dataSet()->recordCount();
        open.SpeedBtnExit->click();
    });
    w->ShowForPerson(supplier, true);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(module.Tbl_JobSaleCheckout.isFiltered());
    EXPECT_EQ(w->PersonCode, supplier);
}

// The supplier is paid by an own cheque (the leaf becomes issued) and in cash; the cheque
// row's delete gives the leaf back blank; the cash box and the bank hold what the rows say.
TEST_P(CheckoutWindows, APaymentByOwnChequeIssuesTheLeafAndItsDeleteBlanksIt)
{
    const qint64 book = addBook(QStringLiteral("25/1"), 25, mellat);
    ASSERT_NO_FATAL_FAILURE(reread());
    auto &w = open<TFrmJobPurchaseCheckout>(supplier);
    DataSet &rows = module.Tbl_JobPurchaseCheckout;

    ASSERT_TRUE(insertRow(w));
    chooseKind(w, pkIssueCheque);
    EXPECT_TRUE(w.GrpBoxSelectCheque->isVisible());
    EXPECT_FALSE(w.DBRadGrpPaymentType->isVisible());
    EXPECT_FALSE(w.grpBoxCash->isVisible());
    pickedLeaf.BookNo = Word(book);
    pickedLeaf.SerialNo = leafSerial(book, 1);
    keyOn(w.BitBtnSelectCheque, Qt::Key_Space);
    EXPECT_EQ(w.DBEditSerialNo1->text(), leafSerial(book, 1));
    EXPECT_EQ(w.DBEditChequeAmount1->value(), 0); // a blank leaf has no amount yet
    EXPECT_EQ(QApplication::focusWidget(), w.DBEditChequeAmount1);
    typeText(w.DBEditChequeAmount1, QStringLiteral("4000000"));
    set(rows, QStringLiteral("Due_Date"), QStringLiteral("1403/05/01"));
    ASSERT_TRUE(postRow(w)) << said(rows).join(u'|').toStdString();
    EXPECT_EQ(rows.value(QStringLiteral("PaymentType")).asString(), PaymentTypeBank);
    EXPECT_EQ(leafState(book, 1), ChequeStateIssued);
    EXPECT_EQ(bankBalance(mellat), 20'000'000); // an own cheque counts from its collection on

    // Cash above what the cash box holds: warned of, stored.
    ASSERT_TRUE(insertRow(w));
    typeText(w.DBEditAmount, QStringLiteral("12000000"));
    ASSERT_TRUE(postRow(w)) << said(rows).join(u'|').toStdString();
    EXPECT_EQ(dialogs.texts(), QStringList{FormatMessageText(MsgCashBalanceShort, {Figure("10,000,000"),
                                                                                  Figure("12,000,000")})
                                           + QStringLiteral("\r\n") + MsgPaymentStoredDespiteShortage});
    EXPECT_EQ(cashBalance(), -2'000'000);
    // Edited down, the stored amount is added back before comparing: no warning.
    w.DBEditAmount->setFocus();
    w.DBEditAmount->selectAll();
    typeText(w.DBEditAmount, QStringLiteral("9000000"));
    ASSERT_TRUE(rows.isEditing());
    ASSERT_TRUE(postRow(w)) << said(rows).join(u'|').toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(cashBalance(), 1'000'000);

    // The cheque row deleted with the navigator's key: the leaf is blank again.
    ASSERT_TRUE(rows.locate(QStringLiteral("Serial_No"), leafSerial(book, 1)));
    dialogs.clear();
    dialogs.expectMessage(mrYes, MsgConfirmInfoDelete);
    w.DBMemoDesc->setFocus();
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("Jobs_PurchaseCheckout")), 1);
    EXPECT_EQ(leafState(book, 1), ChequeStateBlank);
    EXPECT_EQ(bankBalance(mellat), 20'000'000);
}

// Paying out a received cheque offers those held at the cash box, of any person.
TEST_P(CheckoutWindows, ASpentChequeComesFromTheCashBox)
{
    addReceivedCheque(QStringLiteral("R-7"), customer, 2'500'000, QStringLiteral("1403/06/01"), ChequeStateHeld);
    ASSERT_NO_FATAL_FAILURE(reread());
    auto &w = open<TFrmJobPurchaseCheckout>(supplier);
    DataSet &rows = module.Tbl_JobPurchaseCheckout;
    ASSERT_TRUE(insertRow(w));
    chooseKind(w, pkSpendCheque);
    EXPECT_TRUE(w.grpBoxChequeDetails->isVisible());
    EXPECT_FALSE(w.GrpBoxSelectCheque->isVisible());
    pickedCheque.SerialNo = QStringLiteral("R-7");
    pickedCheque.ChequeAmount = 2'500'000;
    pickedCheque.DueDate = QStringLiteral("1403/06/01");
    keyOn(w.BitBtnSelectReceivedCheque, Qt::Key_Space);
    EXPECT_TRUE(askedForPayment);
    EXPECT_EQ(askedCondition.values(), QVariantList{ChequeStateHeld});
    EXPECT_EQ(w.DBEditDueDate->text(), QStringLiteral("1403/06/01"));
    ASSERT_TRUE(postRow(w)) << said(rows).join(u'|').toStdString();
    EXPECT_EQ(receivedState(QStringLiteral("R-7")), ChequeStateSpent);
}

// A bank without its account number is no bank for a payment: the row keeps its bank.
TEST_P(CheckoutWindows, APaymentRefusesABankWithoutAnAccount)
{
    auto &w = open<TFrmJobPurchaseCheckout>(supplier);
    DataSet &rows = module.Tbl_JobPurchaseCheckout;
    ASSERT_TRUE(insertRow(w));
    keyOn(w.DBRadGrpPaymentType->findChildren<QRadioButton *>().at(1), Qt::Key_Space);
    pickedBank = {Cardinal(saderat), QStringLiteral("صادرات"), QStringLiteral("ونک"), QString(), QString()};
    keyOn(w.BitBtn1, Qt::Key_Space);
    EXPECT_EQ(dialogs.texts(), QStringList{MsgBankNotChosen});
    EXPECT_TRUE(rows.value(QStringLiteral("Bank_Code")).isNull());

    // A card payment without its amount: the amount of the card group takes the focus.
    chooseKind(w, pkCardReader);
    pickedBank = {Cardinal(mellat), QStringLiteral("ملت"), QStringLiteral("مرکزی"), QStringLiteral("123-45"), QString()};
    keyOn(w.BitBtnSelectBankCard, Qt::Key_Space);
    EXPECT_EQ(rows.value(QStringLiteral("Bank_Code")).asInt64(), mellat);
    EXPECT_FALSE(postRow(w));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgPaymentAmountEmpty});
    EXPECT_EQ(QApplication::focusWidget(), w.DBEditCardAmount);
    rows.cancel();
}

// A row that fails to write leaves the cheque, the leaf and the installment as they were,
// and the row in the window with what the user gave it.
TEST_P(CheckoutWindows, AStateChangeWhoseRowFailsToWriteDoesNotHappen)
{
    addReceivedCheque(QStringLiteral("R-1"), customer, 5'000'000, QStringLiteral("1403/04/01"));
    const qint64 plan = addPlan(customer, 12'500'000, 2'000'000, 6, 2, QStringLiteral("1403/03/01"));
    const qint64 book = addBook(QStringLiteral("25/1"), 25, mellat);
    const QString installmentBefore = installmentState(plan, 1);
    refuseRows(QStringLiteral("Jobs_SaleCheckout"), QStringLiteral("Person_Code"), QString::number(customer));
    refuseRows(QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Person_Code"), QString::number(supplier));
    ASSERT_NO_FATAL_FAILURE(reread());

    auto &receipts = open<TFrmJobSaleCheckout>(customer);
    DataSet &received = module.Tbl_JobSaleCheckout;
    ASSERT_TRUE(insertRow(receipts));
    chooseKind(receipts, rkReceivedCheque);
    pickedCheque.SerialNo = QStringLiteral("R-1");
    pickedCheque.ChequeAmount = 5'000'000;
    keyOn(receipts.BitBtnSelectReceivedCheque, Qt::Key_Space);
    EXPECT_FALSE(postRow(receipts));
    EXPECT_EQ(received.state(), DataSet::State::Insert);
    EXPECT_EQ(received.value(QStringLiteral("Serial_No")).asString(), QStringLiteral("R-1"));
    EXPECT_EQ(receivedState(QStringLiteral("R-1")), ChequeStateIssued);
    received.cancel();

    ASSERT_TRUE(insertRow(receipts));
    chooseKind(receipts, rkInstallment);
    pickedInstallment = {plan, 1, 1'000'000};
    keyOn(receipts.BitBtnSelectInstallment, Qt::Key_Space);
    EXPECT_FALSE(postRow(receipts));
    EXPECT_EQ(installmentState(plan, 1), installmentBefore);
    received.cancel();
    EXPECT_EQ(count(QStringLiteral("Jobs_SaleCheckout")), 2);

    auto &payments = open<TFrmJobPurchaseCheckout>(supplier);
    DataSet &paid = module.Tbl_JobPurchaseCheckout;
    ASSERT_TRUE(insertRow(payments));
    chooseKind(payments, pkIssueCheque);
    pickedLeaf.BookNo = Word(book);
    pickedLeaf.SerialNo = leafSerial(book, 1);
    keyOn(payments.BitBtnSelectCheque, Qt::Key_Space);
    typeText(payments.DBEditChequeAmount1, QStringLiteral("4000000"));
    set(paid, QStringLiteral("Due_Date"), QStringLiteral("1403/05/01"));
    EXPECT_FALSE(postRow(payments));
    EXPECT_EQ(paid.state(), DataSet::State::Insert);
    EXPECT_EQ(leafState(book, 1), ChequeStateBlank);
    paid.cancel();
    EXPECT_EQ(count(QStringLiteral("Jobs_PurchaseCheckout")), 0);
}

INSTANTIATE_ON_BOTH_ENGINES(CheckoutWindows);

} // namespace
