// A cashier at the sale (and purchase) window with a barcode scanner: the scanner types a code's
// digits and Enter into whatever has the focus, item after item, and the window stays open with
// the focus in the barcode box throughout. The screen is 1280x800.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/AmountEdit.h"
#include "platform/ui/SolarDateEdit.h"
#include "support/ui/ModalWindows.h"
#include "trade/ui/JobPurchaseForm.h"
#include "trade/ui/SaleWindowFixture.h"
#include "trade/ui/SettlementForm.h"

namespace {

using namespace saletest;

// The thirteenth digit of an EAN-13 code.
QString Ean13(const QString &twelve)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelve.at(i).digitValue() * (i % 2 ? 3 : 1);
    return twelve + QString::number((10 - sum % 10) % 10);
}

class CashierScans : public SaleWindow
{
protected:
    static constexpr qint64 Sugar = 4010003, Oil = 4010004, Salt = 4010005;
    QString tea, sugar, oil, salt;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SaleWindow::SetUp());
        tea = Ean13(QStringLiteral("626000000002"));
        sugar = Ean13(QStringLiteral("626000000003"));
        oil = Ean13(QStringLiteral("626000000004"));
        salt = Ean13(QStringLiteral("626000000005"));
        exec(QStringLiteral("UPDATE Subsidiary_Accounts SET Barcode = ? WHERE Sub_Code = ?"), {tea, Tea});
        exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name, "
                            "Barcode, SalePrice, PurchasePrice) VALUES (4, 401, ?, 'Sugar', 'kg', ?, 4000, 3000), "
                            "(4, 401, ?, 'Oil', 'can', ?, 9000, 7000), (4, 401, ?, 'Salt', 'bag', ?, 1500, 1000)"),
             {Sugar, sugar, Oil, oil, Salt, salt});
        for (const qint64 goods : {Sugar, Oil, Salt})
            ASSERT_NO_FATAL_FAILURE(stock(goods, 10));
    }

    // A scan as a scanner sends it: the code's digits and Enter, each to the control that has the
    // focus at the time, as the keyboard would deliver them.
    void scan(const QString &code)
    {
        for (const QChar c : code) {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(Qt::Key_0 + c.digitValue()), QString(c), Qt::NoModifier);
        }
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        key(Qt::Key_Return);
    }

    // The rows as the grid lists them: "entry:goods:quantity", joined by blanks.
    QString listed(DataSet &rows)
    {
        QStringList out;
        for (int i = 0; i < rows.recordCount(); ++i) {
            const RowRef r = rows.rowAt(i);
            out << QStringLiteral("%1:%2:%3")
                       .arg(r.fieldByName(QStringLiteral("Entry_No")).asInt64())
                       .arg(r.fieldByName(QStringLiteral("Sub_Code")).asInt64())
                       .arg(r.fieldByName(QStringLiteral("Quantity")).asFloat());
        }
        return out.join(u' ');
    }

    // A new invoice of the window's side posted from the keyboard, the party picked by the script.
    void newInvoice(TfrmJobSale &w, qint64 party)
    {
        w.DBEditDate->setFocus(Qt::TabFocusReason);
        key(Qt::Key_F3);
        ASSERT_EQ(w.Invoice().Header().state(), DataSet::State::Insert);
        set(w.Invoice().Header(), w.Invoice().Rules().Header.DateField, QStringLiteral("1403/02/10"));
        trade.pickPerson = ScriptedTradeWindows::Person(party);
        keyOn(w.BitBtnSelectPerson, Qt::Key_Space);
        w.DBEditDate->setFocus(Qt::TabFocusReason);
        key(Qt::Key_F2);
        ASSERT_EQ(w.Invoice().Header().state(), DataSet::State::Browse) << said(w.Invoice().Header()).join(u'|').toStdString();
    }
};

TEST_P(CashierScans, TenItemsScannedInARowAndSettledFromTheKeyboard)
{
    TfrmJobSale &w = open();
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1280, 800));
    ASSERT_NO_FATAL_FAILURE(newInvoice(w, buyer));
    ASSERT_TRUE(w.EditBarcode->isVisible());

    w.EditBarcode->setFocus(Qt::TabFocusReason);
    const QList<QString> scans{RiceBarcode, RiceBarcode, tea, sugar, sugar, sugar, oil, salt, RiceBarcode, tea};
    for (int i = 0; i < scans.size(); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_NO_FATAL_FAILURE(scan(scans[i]));
        ASSERT_TRUE(w.isVisible());
        ASSERT_EQ(QApplication::focusWidget(), w.EditBarcode);
    }
    DataSet &rows = module.Tbl_JobSaleDetail;
    // The last item waits in its row; F2 stores it, the focus still in the barcode box.
    ASSERT_EQ(rows.state(), DataSet::State::Insert);
    key(Qt::Key_F2);
    ASSERT_EQ(rows.state(), DataSet::State::Browse) << said(rows).join(u'|').toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.EditBarcode);
    const QStringList expected{QStringLiteral("1:%1:2").arg(Rice), QStringLiteral("2:%1:1").arg(Tea),
                               QStringLiteral("3:%1:3").arg(Sugar), QStringLiteral("4:%1:1").arg(Oil),
                               QStringLiteral("5:%1:1").arg(Salt), QStringLiteral("6:%1:1").arg(Rice),
                               QStringLiteral("7:%1:1").arg(Tea)};
    EXPECT_EQ(listed(rows), expected.join(u' '));
    const qint64 payable = 3 * 12500 + 2 * 30000 + 3 * 4000 + 9000 + 1500;
    EXPECT_EQ(scalar(QStringLiteral("SELECT PayableAmount FROM Jobs_Sale WHERE Sale_Code = 1")).toLongLong(), payable);

    // Settled in cash from the keyboard.
    settleInCash(w, payable);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Jobs_SaleCheckout WHERE Sale_Code = 1")).toLongLong(), payable);
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 10 - 3);
    EXPECT_DOUBLE_EQ(figure(Tea, mainStore), 5 - 2);
    EXPECT_DOUBLE_EQ(figure(Sugar, mainStore), 10 - 3);
}

TEST_P(CashierScans, ThePurchaseWindowTakesScansTheSameWay)
{
    TfrmJobSale &w = open<TfrmJobPurchase>();
    ASSERT_NO_FATAL_FAILURE(newInvoice(w, seller));
    ASSERT_TRUE(w.EditBarcode->isVisible());
    w.EditBarcode->setFocus(Qt::TabFocusReason);
    for (const QString &code : {sugar, oil, oil, salt}) {
        ASSERT_NO_FATAL_FAILURE(scan(code));
        ASSERT_TRUE(w.isVisible());
        ASSERT_EQ(QApplication::focusWidget(), w.EditBarcode);
    }
    key(Qt::Key_F2);
    DataSet &rows = module.Tbl_JobPurchaseDetail;
    ASSERT_EQ(rows.state(), DataSet::State::Browse) << said(rows).join(u'|').toStdString();
    EXPECT_EQ(listed(rows), QStringLiteral("1:%1:1 2:%2:2 3:%3:1").arg(Sugar).arg(Oil).arg(Salt));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Price * Quantity) FROM Jobs_Purchase_Detail WHERE Purchase_Code = ?"),
                     {w.Invoice().Header().value(QStringLiteral("Purchase_Code")).asInt64()})
                  .toLongLong(),
              3000 + 2 * 7000 + 1000);
}

// Enter in any box of the window moves on or does nothing: it never presses a button the
// focus is not on, so it never closes the window.
TEST_P(CashierScans, EnterNeverClosesTheWindow)
{
    TfrmJobSale &w = open();
    ASSERT_NO_FATAL_FAILURE(newInvoice(w, buyer));
    for (QWidget *box : {static_cast<QWidget *>(w.EditBarcode), static_cast<QWidget *>(w.DBEditQuantity),
                         static_cast<QWidget *>(w.DBEditPrice)}) {
        box->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 30 && w.isVisible() && QApplication::focusWidget(); ++i)
            key(Qt::Key_Return);
        ASSERT_TRUE(w.isVisible()) << box->objectName().toStdString();
    }
}

// From the barcode box the quantity of the scanned row is one key away.
TEST_P(CashierScans, TheQuantityIsOneKeyFromTheBarcodeBox)
{
    TfrmJobSale &w = open();
    ASSERT_NO_FATAL_FAILURE(newInvoice(w, buyer));
    w.EditBarcode->setFocus(Qt::TabFocusReason);
    ASSERT_NO_FATAL_FAILURE(scan(RiceBarcode));
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.DBEditQuantity);
    w.DBEditQuantity->selectAll();
    // Four decimals at most, as the stock counts them; a Persian keyboard's digits are digits.
    typeText(w.DBEditQuantity, QStringLiteral("4.12345"));
    EXPECT_EQ(w.DBEditQuantity->text(), QStringLiteral("4.1234"));
    w.DBEditQuantity->selectAll();
    typeText(w.DBEditQuantity, QStringLiteral("۲.۵"));
    EXPECT_EQ(w.DBEditQuantity->text(), QStringLiteral("2.5"));
    key(Qt::Key_F2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Quantity FROM Jobs_Sale_Detail WHERE Sale_Code = 1")).toDouble(), 2.5);
}

// Rows begun from the navigator's insert go after the last row, where their numbers put them.
TEST_P(CashierScans, RowsAreListedInTheirEntryOrder)
{
    TfrmJobSale &w = open();
    ASSERT_NO_FATAL_FAILURE(newInvoice(w, buyer));
    w.EditBarcode->setFocus(Qt::TabFocusReason);
    ASSERT_NO_FATAL_FAILURE(scan(RiceBarcode));
    key(Qt::Key_F2);
    DataSet &rows = module.Tbl_JobSaleDetail;
    for (const qint64 goods : {Tea, Sugar}) {
        trade.pickAccount = ScriptedTradeWindows::Accounts({goods});
        key(Qt::Key_Insert, Qt::ControlModifier);
        ASSERT_EQ(rows.state(), DataSet::State::Insert);
        key(Qt::Key_F2);
        ASSERT_EQ(rows.state(), DataSet::State::Browse) << said(rows).join(u'|').toStdString();
    }
    EXPECT_EQ(listed(rows), QStringLiteral("1:%1:1 2:%2:1 3:%3:1").arg(Rice).arg(Tea).arg(Sugar));
    EXPECT_EQ(rows.value(QStringLiteral("Entry_No")).asInt64(), 3);
}

INSTANTIATE_ON_BOTH_ENGINES(CashierScans);

} // namespace
