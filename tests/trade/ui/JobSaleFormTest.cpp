#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QPlainTextEdit>
#include <QKeySequence>
#include <gtest/gtest.h>

#include "support/ui/ModalWindows.h"
#include "trade/ui/SaleWindowFixture.h"

#include <functional>
#include <memory>

#include "common/AmountUnit.h"
#include "data/TradeRulesFixture.h"
#include "data/MethodsCheques.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/SolarDateEdit.h"
#include "trade/ui/JobPurchaseForm.h"
#include "trade/ui/JobSaleForm.h"
#include "platform/ui/DBGrid.h"
#include "trade/ui/JobSaleReviewForm.h"
#include "trade/ui/SettlementForm.h"
#include "support/Figures.h"

namespace {

using namespace saletest;

// A cashier records a sale with keys only: a new invoice, three scans of one barcode, a
// second item by its code with a row discount and tax, the row posted, a total discount,
// then the invoice settled in cash.
TEST_P(SaleWindow, ACashierRecordsASaleWithKeysOnly)
{
    TfrmJobSale &w = open();
    ASSERT_TRUE(w.EditBarcode->isVisible());

    // A new invoice from the header box: today's day and month in the fiscal year, goods sold from the first warehouse.
    w.DBEditDate->setFocus();
    key(Qt::Key_F3);
    DataSet &sale = module.Tbl_JobSales;
    ASSERT_EQ(sale.state(), DataSet::State::Insert);
    EXPECT_EQ(sale.value(QStringLiteral("Sale_Code")).asInt64(), 1);
    EXPECT_EQ(sale.value(QStringLiteral("Sale_Date")).asString().left(5), QStringLiteral("1403/"));
    EXPECT_EQ(sale.value(QStringLiteral("Exit_Type")).asString(), SaleSide().TextOf(3));
    EXPECT_EQ(sale.value(QStringLiteral("Warehouse_Code")).asInt64(), mainStore);
    EXPECT_EQ(sale.value(QStringLiteral("BuyerType")).asString(), QStringLiteral("2"));
    set(sale, QStringLiteral("Sale_Date"), QStringLiteral("1403/02/10"));
    trade.pickPerson = ScriptedTradeWindows::Person(buyer);
    keyOn(w.BitBtnSelectPerson, Qt::Key_Space);
    EXPECT_EQ(w.LblPersonName->text(), QStringLiteral("Ali Buyer"));
    w.DBEditDate->setFocus();
    key(Qt::Key_F2);
    ASSERT_EQ(sale.state(), DataSet::State::Browse) << said(sale).join(u'|').toStdString();
    ASSERT_EQ(count(QStringLiteral("Jobs_Sale")), 1);

    // Three scans of the rice: one row of three.
    DataSet &rows = module.Tbl_JobSaleDetail;
    for (int scan = 0; scan < 3; ++scan) {
        typeText(w.EditBarcode, RiceBarcode);
        EXPECT_TRUE(BarcodeRowPending);
    }
    ASSERT_EQ(rows.state(), DataSet::State::Insert);
    EXPECT_EQ(rows.value(QStringLiteral("Sub_Code")).asInt64(), Rice);
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("Quantity")).asFloat(), 3.0);
    EXPECT_EQ(rows.value(QStringLiteral("Price")).asInt64(), 12500);
    EXPECT_EQ(rows.value(QStringLiteral("Barcode")).asString(), RiceBarcode);

    // The tea by its code: the scanned row is stored first and the box emptied.
    dialogs.expectMessage(mrYes); // the row-save question of the scanned row
    trade.pickAccount = ScriptedTradeWindows::Accounts({Tea});
    w.DBEditQuantity->setFocus();
    key(Qt::Key_Insert, Qt::ControlModifier); // Ctrl+Insert: a new row
    ASSERT_EQ(rows.state(), DataSet::State::Insert) << said(rows).join(u'|').toStdString();
    EXPECT_TRUE(w.EditBarcode->text().isEmpty());
    EXPECT_EQ(rows.value(QStringLiteral("Entry_No")).asInt64(), 2);
    EXPECT_EQ(rows.value(QStringLiteral("General_Code")).asInt64(), 401);
    EXPECT_EQ(rows.value(QStringLiteral("Price")).asInt64(), 30000); // no sale yet: the item's own price
    EXPECT_EQ(QApplication::focusWidget(), w.DBEditQuantity);
    w.DBEditQuantity->selectAll();
    typeText(w.DBEditQuantity, QStringLiteral("2"));
    w.DBEditDiscountAmount->setFocus();
    w.DBEditDiscountAmount->selectAll();
    typeText(w.DBEditDiscountAmount, QStringLiteral("5000"));
    keyOn(w.DBChkBoxTaxApplies, Qt::Key_Space);
    EXPECT_EQ(rows.value(QStringLiteral("Tax")).asInt64(), 4950);
    EXPECT_EQ(rows.value(QStringLiteral("Duty")).asInt64(), 550);
    w.DBEditQuantity->setFocus();
    key(Qt::Key_F2);
    ASSERT_EQ(rows.state(), DataSet::State::Browse) << said(rows).join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT PayableAmount FROM Jobs_Sale WHERE Sale_Code = 1")).toLongLong(),
              37500 + 55000 + 4950 + 550);

    // 10,000 off the whole invoice, shared by the rows' amounts 37,500 and 60,000.
    dialogs.expectInput(QStringLiteral("10000")).expectMessage(mrYes);
    keyOn(w.SpeedBtnApplyTotalDiscount, Qt::Key_Space);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DiscountAmount FROM Jobs_Sale_Detail WHERE Sale_Code = 1 AND Entry_No = 1")).toLongLong(), 3846);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DiscountAmount FROM Jobs_Sale_Detail WHERE Sale_Code = 1 AND Entry_No = 2")).toLongLong(), 6154);
    const qint64 tax = 4846, duty = 538; // 9% and 1% of 53,846
    EXPECT_EQ(scalar(QStringLiteral("SELECT TotalAmount FROM Jobs_Sale WHERE Sale_Code = 1")).toLongLong(), 97500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SumDiscount FROM Jobs_Sale WHERE Sale_Code = 1")).toLongLong(), 10000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NetTotalAmount FROM Jobs_Sale WHERE Sale_Code = 1")).toLongLong(), 87500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SumTotalTaxDuty FROM Jobs_Sale WHERE Sale_Code = 1")).toLongLong(), tax + duty);
    const qint64 payable = 87500 + tax + duty;
    EXPECT_EQ(scalar(QStringLiteral("SELECT PayableAmount FROM Jobs_Sale WHERE Sale_Code = 1")).toLongLong(), payable);
    EXPECT_EQ(sale.value(QStringLiteral("PayableAmount")).asInt64(), payable);

    // Settled in cash: the whole payable amount into the cash box.
    settleInCash(w, payable);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_SaleCheckout WHERE Sale_Code = 1")).toLongLong(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Jobs_SaleCheckout WHERE Sale_Code = 1")).toLongLong(), payable);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Person_Code FROM Jobs_SaleCheckout WHERE Sale_Code = 1")).toLongLong(), buyer);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PaymentType FROM Jobs_SaleCheckout WHERE Sale_Code = 1")).toString(), PaymentTypeCashBox);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PayOff_Date FROM Jobs_SaleCheckout WHERE Sale_Code = 1")).toString(), QStringLiteral("1403/02/10"));

    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 10 - 3);
    EXPECT_DOUBLE_EQ(figure(Tea, mainStore), 5 - 2);
}

// The till by keyboard: F3 is a new invoice and Ctrl+Insert a new row wherever the focus stands;
// F6, F7 and F8, shown on their buttons, are the total discount, the cash settlement and the
// receipt; Enter in the remarks moves on without a line; with a scanner at hand Enter on a row's
// discount stores the row and waits for the next code; a saved settlement says what it settled.
TEST_P(SaleWindow, TheTillsKeysDoTheSameWhereverTheFocusStands)
{
    SystemSettingsRecord.ProcessEnterKey = true;
    TfrmJobSale &w = open();
    ASSERT_TRUE(w.EditBarcode->isVisible());
    const std::pair<QPushButton *, const char *> keyed[] = {
        {w.SpeedBtnApplyTotalDiscount, "F6"}, {w.BitBtnSettlement, "F7"}, {w.spBtnThermalPrinter, "F8"}};
    for (const auto &[button, name] : keyed) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(button->text().endsWith(QStringLiteral("\n%1").arg(QLatin1String(name)))) << button->text().toStdString();
    }

    // F3 in the barcode box, among the rows: a new invoice all the same.
    w.EditBarcode->setFocus();
    key(Qt::Key_F3);
    DataSet &sale = module.Tbl_JobSales;
    DataSet &rows = module.Tbl_JobSaleDetail;
    ASSERT_EQ(sale.state(), DataSet::State::Insert);
    set(sale, QStringLiteral("Sale_Date"), QStringLiteral("1403/02/10"));
    trade.pickPerson = ScriptedTradeWindows::Person(buyer);
    keyOn(w.BitBtnSelectPerson, Qt::Key_Space);
    w.DBMemoDocuments->setFocus();
    QTest::keyClicks(w.DBMemoDocuments, QStringLiteral("ref 12"));
    key(Qt::Key_Return);
    EXPECT_EQ(w.DBMemoDocuments->toPlainText(), QStringLiteral("ref 12")) << "Enter adds no line";
    EXPECT_NE(QApplication::focusWidget(), w.DBMemoDocuments) << "Enter moves on";
    w.DBEditDate->setFocus();
    key(Qt::Key_F2);
    ASSERT_EQ(sale.state(), DataSet::State::Browse) << said(sale).join(u'|').toStdString();

    // Ctrl+Insert in the header's date: a new row, its goods picked.
    trade.pickAccount = ScriptedTradeWindows::Accounts({Tea});
    w.DBEditDate->setFocus();
    key(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(rows.state(), DataSet::State::Insert);
    EXPECT_EQ(sale.state(), DataSet::State::Browse);
    EXPECT_EQ(rows.value(QStringLiteral("Sub_Code")).asInt64(), Tea);
    // Enter on its discount stores it; no picker opens, the barcode box waits.
    trade.pickAccount = ScriptedTradeWindows::Accounts({Rice});
    w.DBEditDiscountAmount->setFocus();
    w.DBEditDiscountAmount->selectAll();
    typeText(w.DBEditDiscountAmount, QStringLiteral("1000"));
    key(Qt::Key_Return);
    EXPECT_EQ(rows.state(), DataSet::State::Browse) << said(rows).join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("Jobs_Sale_Detail")), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.EditBarcode);

    // F6: the total discount.
    dialogs.expectInput(QStringLiteral("2000")).expectMessage(mrYes);
    key(Qt::Key_F6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SumDiscount FROM Jobs_Sale WHERE Sale_Code = 1")).toLongLong(), 2000);
    const qint64 payable = scalar(QStringLiteral("SELECT PayableAmount FROM Jobs_Sale WHERE Sale_Code = 1")).toLongLong();
    ASSERT_EQ(payable, 28000);
    // F8: the receipt.
    QList<TTradeDocument> printed;
    trade.print = [&](const TTradePrintRequest &r) {
        printed << r.Document;
        return true;
    };
    key(Qt::Key_F8);
    EXPECT_EQ(printed, QList<TTradeDocument>{TTradeDocument::ThermalReceipt});
    // F7: the settlement, 20,000 in cash; it says so and what is left on credit.
    OnModal<TFrmSettlement>([](TFrmSettlement &s) {
        QApplication::setActiveWindow(&s);
        s.EditSettlementAmount->setFocus();
        s.EditSettlementAmount->selectAll();
        typeText(s.EditSettlementAmount, QStringLiteral("20000"));
        keyOn(s.RadCashBox, Qt::Key_Space);
        keyOn(s.BitBtnOK, Qt::Key_Space);
    });
    dialogs.clear();
    key(Qt::Key_F7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Jobs_SaleCheckout WHERE Sale_Code = 1")).toLongLong(), 20000);
    const QString told = dialogs.lastText();
    EXPECT_TRUE(told.startsWith(MsgSettlementSaved)) << told.toStdString();
    for (const QString &part : {Figure("20,000"), Figure("8,000"), PaymentTypeCashBox})
        EXPECT_TRUE(told.contains(part)) << part.toStdString();
}

// An invoice put before the current one takes its number; the later one moves up with its
// receipt. A cancelled insertion leaves no insertion point behind.
TEST_P(SaleWindow, AnInvoiceInsertedBeforeTheCurrentOneTakesItsNumber)
{
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 3));
    ASSERT_TRUE(row(SaleSide(), Rice, 1, 2500));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/05"), 3));
    ASSERT_TRUE(row(SaleSide(), Tea, 1, 3000));
    exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Sale_Code, PaymentType) "
                        "VALUES (?, 'نقدي', 3000, '1403/02/05', 2, ?)"),
         {buyer, PaymentTypeCashBox});
    TfrmJobSale &w = open();
    DataSet &sale = module.Tbl_JobSales;
    ASSERT_TRUE(sale.locate(QStringLiteral("Sale_Code"), 2));

    keyOn(w.SpeedBtnInsertBetween, Qt::Key_Space);
    ASSERT_EQ(sale.state(), DataSet::State::Insert);
    EXPECT_EQ(InsertBeforeDocCode, 2);
    key(Qt::Key_Escape);
    EXPECT_EQ(sale.state(), DataSet::State::Browse);
    EXPECT_EQ(InsertBeforeDocCode, 0);

    ASSERT_TRUE(sale.locate(QStringLiteral("Sale_Code"), 2));
    keyOn(w.SpeedBtnInsertBetween, Qt::Key_Space);
    set(sale, QStringLiteral("Sale_Date"), QStringLiteral("1403/02/03"));
    trade.pickPerson = ScriptedTradeWindows::Person(buyer);
    keyOn(w.BitBtnSelectPerson, Qt::Key_Space);
    w.DBEditDate->setFocus();
    key(Qt::Key_F2);
    ASSERT_EQ(sale.state(), DataSet::State::Browse) << said(sale).join(u'|').toStdString();
    EXPECT_EQ(sale.value(QStringLiteral("Sale_Code")).asInt64(), 2);
    EXPECT_EQ(sale.value(QStringLiteral("Sale_Date")).asString(), QStringLiteral("1403/02/03"));
    EXPECT_EQ(codes(QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code")), QStringLiteral("1 2 3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sale_Date FROM Jobs_Sale WHERE Sale_Code = 3")).toString(), QStringLiteral("1403/02/05"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sale_Code FROM Jobs_SaleCheckout")).toLongLong(), 3);
    EXPECT_EQ(InsertBeforeDocCode, 0);
}

// A refused or failed save keeps the settlement window open with what the user typed.
TEST_P(SaleWindow, TheSettlementWindowKeepsTheUsersValuesAfterARefusalOrADatabaseError)
{
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 3));
    ASSERT_TRUE(row(SaleSide(), Rice, 2, 2500));
    // Invoice 7 does not exist: its cash row breaks the key to the invoices.
    TFrmSettlement missing({TSettlementKind::Sale, 7, buyer, QStringLiteral("1403/02/01"), 5000});
    missing.show();
    typeText(missing.EditSettlementAmount, QStringLiteral("4000"));
    keyOn(missing.RadCashBox, Qt::Key_Space);
    EXPECT_EQ(missing.EditCreditAmount->text(), Figure("1,000"));
    dialogs.clear();
    keyOn(missing.BitBtnOK, Qt::Key_Space);
    EXPECT_TRUE(missing.isVisible());
    EXPECT_EQ(dialogs.messages().size(), 1); // the database's error
    EXPECT_EQ(missing.EditSettlementAmount->text(), QStringLiteral("4000"));
    EXPECT_EQ(count(QStringLiteral("Jobs_SaleCheckout")), 0);
    // Leaving without saving asks, and No drops the amount.
    dialogs.expectMessage(mrNo);
    keyOn(missing.BitBtnExit, Qt::Key_Space);
    EXPECT_FALSE(missing.isVisible());

    TFrmSettlement real({TSettlementKind::Sale, 1, buyer, QStringLiteral("1403/02/01"), 5000});
    real.show();
    typeText(real.EditSettlementAmount, QStringLiteral("5001"));
    keyOn(real.RadCashBox, Qt::Key_Space);
    keyOn(real.BitBtnOK, Qt::Key_Space);
    EXPECT_TRUE(real.isVisible());
    EXPECT_EQ(dialogs.lastText(), MsgSettlementAboveInvoice);
    real.EditSettlementAmount->selectAll();
    typeText(real.EditSettlementAmount, QStringLiteral("5000"));
    keyOn(real.BitBtnOK, Qt::Key_Space);
    EXPECT_FALSE(real.isVisible());
    EXPECT_TRUE(real.Saved());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Jobs_SaleCheckout WHERE Sale_Code = 1")).toLongLong(), 5000);
}

// The cash amount typed on a Persian keyboard is the same amount.
TEST_P(SaleWindow, TheSettlementTakesAnAmountInPersianDigits)
{
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 3));
    ASSERT_TRUE(row(SaleSide(), Rice, 2, 2500));
    TFrmSettlement settlement({TSettlementKind::Sale, 1, buyer, QStringLiteral("1403/02/01"), 5000});
    settlement.show();
    QApplication::setActiveWindow(&settlement);
    settlement.EditSettlementAmount->selectAll();
    typeText(settlement.EditSettlementAmount, QStringLiteral("۴۰۰۰"));
    EXPECT_EQ(settlement.EditCreditAmount->text(), Figure("1,000"));
    keyOn(settlement.RadCashBox, Qt::Key_Space);
    keyOn(settlement.BitBtnOK, Qt::Key_Space);
    EXPECT_FALSE(settlement.isVisible()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Jobs_SaleCheckout WHERE Sale_Code = 1")).toLongLong(), 4000);
}

// The review lists the invoices with the names joined in, filters by buyer and opens an invoice in the sale window.
TEST_P(SaleWindow, TheReviewShowsNamesFiltersByBuyerAndOpensTheInvoice)
{
    exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, General_Code, DetAcc_Name) VALUES (77, ?, 401, 'Basmati')"), {Rice});
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 3));
    ASSERT_TRUE(row(SaleSide(), Rice, 2, 2500));
    ASSERT_TRUE(postEdit(module.Tbl_JobSaleDetail, {{QStringLiteral("Detail_Code"), 77}}));
    ASSERT_TRUE(row(SaleSide(), Tea, 1, 3000));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/02"), 7));

    std::int64_t opened = 0;
    TfrmJobSaleReview review([&](std::int64_t code) { opened = code; });
    review.show();
    DataSet &invoices = review.Invoices();
    ASSERT_EQ(invoices.recordCount(), 2);
    invoices.first();
    EXPECT_EQ(invoices.value(QStringLiteral("FullName")).asString(), QStringLiteral("Ali Buyer"));
    EXPECT_EQ(invoices.value(QStringLiteral("WarehouseName")).asString(), QStringLiteral("Main"));
    ASSERT_EQ(review.Rows().recordCount(), 2);
    EXPECT_EQ(review.Rows().value(QStringLiteral("AccName")).asString(), QStringLiteral("Food/Rice/Basmati"));
    review.Rows().next();
    EXPECT_EQ(review.Rows().value(QStringLiteral("AccName")).asString(), QStringLiteral("Food/Tea"));
    invoices.next();
    EXPECT_TRUE(invoices.value(QStringLiteral("FullName")).isNull()); // a stock shortage has no buyer
    EXPECT_EQ(review.Rows().recordCount(), 0);

    // The seller bought nothing: the warning, and every invoice stays listed.
    trade.pickPerson = ScriptedTradeWindows::Person(seller);
    review.SearchByPerson();
    EXPECT_EQ(dialogs.lastText(), FormatMessageText(MsgPartyNotFound, {QStringLiteral("Reza Seller")}));
    EXPECT_EQ(invoices.recordCount(), 2);
    trade.pickPerson = ScriptedTradeWindows::Person(buyer);
    review.SearchByPerson();
    EXPECT_EQ(invoices.recordCount(), 1);

    review.OpenCurrentInvoice();
    EXPECT_EQ(opened, 1);
}

// Made at start on a year of any size, the review reads nothing until it is shown, then a page of
// the invoices and of the current invoice's rows, the rest as the grid or the keys reach it.
TEST_P(SaleWindow, TheReviewReadsWhenShownAPageAtATime)
{
    const int invoices = 2 * DataSet::PageSize + 50, rowsOfFirst = 2 * DataSet::PageSize + 30;
    for (int code = 1; code <= invoices; ++code)
        exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, ExitType_Tag) VALUES (?, '1403/02/01', 3)"), {code});
    const QVariant general = scalar(QStringLiteral("SELECT General_Code FROM Subsidiary_Accounts WHERE Sub_Code = ?"), {Rice});
    for (int row = 1; row <= rowsOfFirst; ++row)
        exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, Quantity, Price) "
                            "VALUES (1, ?, ?, ?, 1, 100)"),
             {row, general, Rice});

    TfrmJobSaleReview review;
    DataSet &list = review.Invoices();
    EXPECT_FALSE(list.isActive()) << "nothing read while the window is only made";
    EXPECT_EQ(list.fetchedRowCount(), 0);
    review.show();
    ASSERT_EQ(list.recordCount(), invoices);
    EXPECT_EQ(list.value(QStringLiteral("Sale_Code")).asInt64(), 1);
    EXPECT_LE(list.fetchedRowCount(), DataSet::PageSize);
    ASSERT_EQ(review.Rows().recordCount(), rowsOfFirst);
    EXPECT_LE(review.Rows().fetchedRowCount(), DataSet::PageSize);
    review.Rows().last();
    EXPECT_EQ(review.Rows().value(QStringLiteral("Entry_No")).asInt64(), rowsOfFirst);
    list.last();
    EXPECT_EQ(list.value(QStringLiteral("Sale_Code")).asInt64(), invoices);
    EXPECT_EQ(review.Rows().recordCount(), 0);
    EXPECT_LT(list.fetchedRowCount(), invoices) << "the pages between are never read";
    ASSERT_TRUE(list.locate(QStringLiteral("Sale_Code"), DataSet::PageSize + 7));
    EXPECT_EQ(list.value(QStringLiteral("Sale_Code")).asInt64(), DataSet::PageSize + 7);
}

// The purchase window is the sale window with the purchase side: a goods purchase row proposes the last purchase price.
TEST_P(SaleWindow, ThePurchaseWindowBuysWithItsOwnKindsAndPrices)
{
    TfrmJobSale &w = open<TfrmJobPurchase>();
    EXPECT_EQ(w.windowTitle(), PurchaseWindowSide().Caption);
    EXPECT_EQ(w.DBEditDiscountAmount, nullptr);
    EXPECT_EQ(w.SpeedBtnApplyTotalDiscount, nullptr);
    w.DBEditDate->setFocus();
    key(Qt::Key_F3);
    DataSet &purchase = module.Tbl_JobPurchase;
    ASSERT_EQ(purchase.state(), DataSet::State::Insert);
    EXPECT_EQ(purchase.value(QStringLiteral("Entry_Type")).asString(), PurchaseSide().TextOf(3));
    EXPECT_EQ(purchase.value(QStringLiteral("SellerType")).asString(), QStringLiteral("1"));
    EXPECT_EQ(purchase.value(QStringLiteral("Purchase_Code")).asInt64(), 3); // after the two stock purchases
    set(purchase, QStringLiteral("Purchase_Date"), QStringLiteral("1403/02/10"));
    trade.pickPerson = ScriptedTradeWindows::Person(seller);
    keyOn(w.BitBtnSelectPerson, Qt::Key_Space);
    w.DBEditDate->setFocus();
    key(Qt::Key_F2);
    ASSERT_EQ(purchase.state(), DataSet::State::Browse) << said(purchase).join(u'|').toStdString();

    trade.pickAccount = ScriptedTradeWindows::Accounts({Tea, 0});
    w.DBEditQuantity->setFocus();
    key(Qt::Key_Insert, Qt::ControlModifier);
    DataSet &rows = module.Tbl_JobPurchaseDetail;
    ASSERT_EQ(rows.state(), DataSet::State::Insert);
    EXPECT_EQ(rows.value(QStringLiteral("Price")).asInt64(), 500); // the last purchase, not the item's 21,000
    w.DBEditQuantity->selectAll();
    typeText(w.DBEditQuantity, QStringLiteral("4"));
    // With Enter posting rows, Enter on the price stores the row; with the barcode box there the
    // window waits for the next scan rather than opening the goods picker.
    SystemSettingsRecord.ProcessEnterKey = true;
    ASSERT_TRUE(w.EditBarcode->isVisible());
    keyOn(w.DBEditPrice, Qt::Key_Return);
    EXPECT_EQ(rows.state(), DataSet::State::Browse) << said(rows).join(u'|').toStdString();
    EXPECT_NE(dialogs.lastText(), MsgSubAccountNotPicked);
    EXPECT_EQ(QApplication::focusWidget(), w.EditBarcode);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_Purchase_Detail WHERE Purchase_Code = 3")).toLongLong(), 1);
    EXPECT_DOUBLE_EQ(figure(Tea, mainStore), 5 + 4);
}

// The program keeps the sale and the purchase window side by side: a scanned sale row, once
// saved, still gives the sale window's barcode box back for the next scan.
TEST_P(SaleWindow, AScannedRowGivesTheBoxBackWithThePurchaseWindowBesideIt)
{
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/10"), 3));
    TfrmJobSale &w = open();
    TfrmJobPurchase purchase;
    QApplication::setActiveWindow(&w);
    typeText(w.EditBarcode, RiceBarcode);
    ASSERT_TRUE(BarcodeRowPending);
    DataSet &rows = module.Tbl_JobSaleDetail;
    ASSERT_EQ(rows.state(), DataSet::State::Insert);
    w.DBEditQuantity->setFocus();
    key(Qt::Key_F2);
    ASSERT_EQ(rows.state(), DataSet::State::Browse) << said(rows).join(u'|').toStdString();
    EXPECT_FALSE(BarcodeRowPending);
    EXPECT_TRUE(w.EditBarcode->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w.EditBarcode);
}

// The tax captions name the percents the rows are taxed at when the window is shown, also after
// the settings changed while it was hidden.
TEST_P(SaleWindow, TheTaxCaptionsNameThePercentsTheRowsAreTaxedAt)
{
    TTaxSettings &tax = module.Session.Tax();
    tax.TaxPercentValue = 0;
    tax.DutyPercentValue = 0;
    TfrmJobSale &w = open();
    w.hide();
    tax.TaxPercentValue = 6;
    tax.DutyPercentValue = 3;
    w.show();
    EXPECT_EQ(w.LblTaxPercent->text(), QStringLiteral("ماليات (6%)"));
    EXPECT_EQ(w.LblDutyPercent->text(), QStringLiteral("عوارض (3%)"));
}

INSTANTIATE_ON_BOTH_ENGINES(SaleWindow);

} // namespace
