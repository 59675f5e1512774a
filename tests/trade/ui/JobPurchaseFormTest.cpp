#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "DocumentWindowsFixture.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SolarDateEdit.h"
#include "support/ui/ModalWindows.h"
#include "trade/ui/JobPurchaseForm.h"
#include "trade/ui/JobPurchaseReviewForm.h"
#include "trade/ui/SettlementForm.h"

namespace {

class PurchaseWindows : public DocumentWindows
{
protected:
    // A new invoice from the header box of the window, of the kind that many places down the
    // list from the default one, dated and (unless the kind has none) with the person picked.
    void newInvoice(TfrmJobSale &w, int kindSteps, const QString &date, qint64 person)
    {
        w.DBEditDate->setFocus();
        key(Qt::Key_F3);
        DataSet &header = w.Invoice().Header();
        ASSERT_EQ(header.state(), DataSet::State::Insert);
        for (int step = 0; step < kindSteps; ++step)
            keyOn(w.DBCmbBoxKind, Qt::Key_Down);
        set(header, w.Invoice().Rules().Header.DateField, date);
        if (person > 0) {
            trade.pickPerson = ScriptedTradeWindows::Person(person);
            keyOn(w.BitBtnSelectPerson, Qt::Key_Space);
        }
        w.DBEditDate->setFocus();
        key(Qt::Key_F2);
        ASSERT_EQ(header.state(), DataSet::State::Browse) << said(header).join(u'|').toStdString();
    }
    // A row of goods picked by code, its quantity and price typed, posted with F2.
    void newRow(TfrmJobSale &w, qint64 goods, const QString &quantity, const QString &price)
    {
        DataSet &rows = w.Invoice().Rows();
        trade.pickAccount = ScriptedTradeWindows::Accounts({goods});
        w.DBEditQuantity->setFocus();
        key(Qt::Key_Insert, Qt::ControlModifier); // a new row, wherever the focus
        ASSERT_EQ(rows.state(), DataSet::State::Insert) << said(rows).join(u'|').toStdString();
        typeInto(w.DBEditQuantity, quantity);
        typeInto(w.DBEditPrice, price);
        w.DBEditQuantity->setFocus();
        key(Qt::Key_F2);
        ASSERT_EQ(rows.state(), DataSet::State::Browse) << said(rows).join(u'|').toStdString();
    }
};

// Opening stock entered at the purchase window makes the goods sellable at the sale window.
TEST_P(PurchaseWindows, OpeningStockMakesGoodsSellable)
{
    TfrmJobSale &purchase = open<TfrmJobPurchase>();
    ASSERT_NO_FATAL_FAILURE(newInvoice(purchase, 2, QStringLiteral("1403/01/01"), 0));
    DataSet &header = module.Tbl_JobPurchase;
    EXPECT_EQ(header.value(QStringLiteral("Entry_Type")).asString(), PurchaseSide().TextOf(OpeningStockTag));
    EXPECT_EQ(header.value(QStringLiteral("Warehouse_Code")).asInt64(), mainStore);
    EXPECT_TRUE(purchase.GrBoxInventory->isEnabled());
    ASSERT_NO_FATAL_FAILURE(newRow(purchase, Rice, QStringLiteral("20"), QStringLiteral("1000")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PayableAmount FROM Jobs_Purchase WHERE Purchase_Code = 1")).toLongLong(), 20000);
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 20);
    shown.reset();

    // Five sold from that stock; more than what is left is refused.
    TfrmJobSale &sale = open<TfrmJobSale>();
    ASSERT_NO_FATAL_FAILURE(newInvoice(sale, 0, QStringLiteral("1403/02/01"), buyer));
    ASSERT_NO_FATAL_FAILURE(newRow(sale, Rice, QStringLiteral("5"), QStringLiteral("1500")));
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 15);
    trade.pickAccount = ScriptedTradeWindows::Accounts({Rice});
    sale.DBEditQuantity->setFocus();
    key(Qt::Key_Insert, Qt::ControlModifier);
    typeInto(sale.DBEditQuantity, QStringLiteral("16"));
    key(Qt::Key_F2);
    EXPECT_TRUE(module.Tbl_JobSaleDetail.isEditing());
    EXPECT_TRUE(said(module.Tbl_JobSaleDetail).join(u'|').contains(FormatMessageText(MsgStockShort, {QStringLiteral("Rice")})))
        << said(module.Tbl_JobSaleDetail).join(u'|').toStdString();
    key(Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 15);
    EXPECT_EQ(codes(QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code")), QStringLiteral("1"));
}

// A purchase return takes the goods back out of the warehouse; codes stay 1..n.
TEST_P(PurchaseWindows, APurchaseReturnTakesGoodsOut)
{
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 10));
    TfrmJobSale &w = open<TfrmJobPurchase>();
    ASSERT_NO_FATAL_FAILURE(newInvoice(w, 1, QStringLiteral("1403/03/01"), seller));
    EXPECT_EQ(module.Tbl_JobPurchase.value(QStringLiteral("Entry_Type")).asString(), PurchaseSide().TextOf(ReturnKindTag));
    ASSERT_NO_FATAL_FAILURE(newRow(w, Rice, QStringLiteral("4"), QStringLiteral("500")));
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 6);
    EXPECT_EQ(codes(QStringLiteral("Jobs_Purchase"), QStringLiteral("Purchase_Code")), QStringLiteral("1 2"));

    // Deleting the return puts the goods back and closes up the codes.
    ASSERT_TRUE(module.Tbl_JobPurchase.locate(QStringLiteral("Purchase_Code"), 2));
    dialogs.expectMessage(mrYes);
    w.DBEditDate->setFocus();
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(codes(QStringLiteral("Jobs_Purchase"), QStringLiteral("Purchase_Code || ':' || EntryType_Tag")), QStringLiteral("1:3"));
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 10);
}

// The purchase review lists the purchases with the names joined in, filters by seller, opens
// a purchase and settles it in cash.
TEST_P(PurchaseWindows, TheReviewListsFiltersOpensAndSettlesPurchases)
{
    exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, General_Code, DetAcc_Name) VALUES (77, ?, 401, 'Basmati')"), {Rice});
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 10));
    ASSERT_TRUE(postEdit(module.Tbl_JobPurchaseDetail, {{QStringLiteral("Detail_Code"), 77}}));
    ASSERT_TRUE(invoice(PurchaseSide(), QStringLiteral("1403/02/01"), 1));
    exec(QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName) VALUES ('Sara', 'Other')"));
    const qint64 other = scalar(QStringLiteral("SELECT MAX(Person_Code) FROM Jobs_People")).toLongLong();

    std::int64_t opened = 0;
    module.Session.SetRight(PurchaseReviewSide().EditRight, true);
    TfrmJobPurchaseReview &review = open<TfrmJobPurchaseReview>([&](std::int64_t code) {
        // The purchase window stands on the purchase it was asked to show.
        opened = code;
        module.Tbl_JobPurchase.locate(QStringLiteral("Purchase_Code"), qlonglong(code));
    });
    EXPECT_EQ(review.objectName(), QStringLiteral("frmJobPurchaseReview"));
    EXPECT_EQ(review.windowTitle(), PurchaseReviewSide().Caption);
    EXPECT_EQ(review.DBGridJobSaleReview->objectName(), QStringLiteral("DBGridJobPurchaseReview"));
    DataSet &invoices = review.Invoices();
    ASSERT_EQ(invoices.recordCount(), 2);
    invoices.first();
    EXPECT_EQ(invoices.value(QStringLiteral("FullName")).asString(), QStringLiteral("Reza Seller"));
    EXPECT_EQ(invoices.value(QStringLiteral("WarehouseName")).asString(), QStringLiteral("Main"));
    ASSERT_EQ(review.Rows().recordCount(), 1);
    EXPECT_EQ(review.Rows().value(QStringLiteral("AccName")).asString(), QStringLiteral("Food/Rice/Basmati"));
    EXPECT_EQ(review.Rows().value(QStringLiteral("SumAmount")).asInt64(), 5000);
    invoices.next();
    EXPECT_TRUE(invoices.value(QStringLiteral("WarehouseName")).isNull()); // a service purchase has no warehouse
    EXPECT_EQ(review.Rows().recordCount(), 0);

    // Ctrl+G goes to a purchase by its number.
    dialogs.expectInput(QStringLiteral("1"));
    review.DBGridJobSaleReview->setFocus();
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(invoices.value(QStringLiteral("Purchase_Code")).asInt64(), 1);

    // A person without purchases: the warning, and every purchase stays listed.
    trade.pickPerson = ScriptedTradeWindows::Person(other);
    keyOn(review.SpeedBtnSearchPerson, Qt::Key_Space);
    EXPECT_EQ(dialogs.lastText(), FormatMessageText(MsgPartyNotFound, {QStringLiteral("Sara Other")}));
    EXPECT_EQ(invoices.recordCount(), 2);
    trade.pickPerson = ScriptedTradeWindows::Person(seller);
    keyOn(review.SpeedBtnSearchPerson, Qt::Key_Space);
    EXPECT_EQ(invoices.recordCount(), 2);

    // One print button, for the purchase invoice of the current row.
    EXPECT_EQ(review.SpeedBtnPrint2, nullptr);
    EXPECT_EQ(review.SpeedBtnPrint->text(), QStringLiteral("نمایش سند"));
    QList<TTradePrintRequest> printed;
    trade.print = [&](const TTradePrintRequest &request) {
        printed << request;
        return true;
    };
    invoices.first();
    review.SpeedBtnPrint->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].Document, TTradeDocument::PurchaseInvoice);
    EXPECT_EQ(printed[0].Code, 1);

    ASSERT_TRUE(review.SpBtnEditSaleDoc->isEnabled());
    keyOn(review.SpBtnEditSaleDoc, Qt::Key_Space);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(invoices.value(QStringLiteral("Purchase_Code")).asInt64(), 1);

    // Settled in cash: a payment of the purchase to its seller.
    settleInCashWhenAsked(QStringLiteral("5000"));
    keyOn(review.SpeedBtnPayoff, Qt::Key_Space);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_PurchaseCheckout WHERE Purchase_Code = 1")).toLongLong(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Person_Code FROM Jobs_PurchaseCheckout WHERE Purchase_Code = 1")).toLongLong(), seller);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Jobs_PurchaseCheckout WHERE Purchase_Code = 1")).toLongLong(), 5000);
}

INSTANTIATE_ON_BOTH_ENGINES(PurchaseWindows);

} // namespace
