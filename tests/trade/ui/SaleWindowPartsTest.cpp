/*
 * Drives the sale window by keyboard over a seeded trade year and checks its header, rows grid,
 * statistics, person search and warehouses button. Tests move the shared module datasets with
 * locate() and read what the open window shows, or press a button and read the last dialog's text.
 * Rights and direct SQL changes go in before open(), so the window is built on them. Expected
 * figures follow from the two invoices and the stock of the base setup.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "common/AmountUnit.h"
#include "common/MessageDlgUnit.h"
#include "platform/ui/SolarDateEdit.h"
#include "trade/ui/JobSaleReviewForm.h"
#include "trade/ui/SaleWindowFixture.h"
#include "support/Figures.h"

namespace {

using namespace saletest;

// The sale window's grid, statistics, person search and warehouses button over two invoices of
// the buyer: 1 on 1403/02/01 (rice 1.5 at 2,500, tea 1 at 3,000 less 500) and 2 on 1403/02/02
// (rice 1 at 2,700).
class SaleWindowParts : public SaleWindow
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SaleWindow::SetUp());
        ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 3));
        ASSERT_TRUE(row(SaleSide(), Rice, 1.5, 2500));
        ASSERT_TRUE(row(SaleSide(), Tea, 1, 3000, 500));
        ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/02"), 3));
        ASSERT_TRUE(row(SaleSide(), Rice, 1, 2700));
    }

    // The text a grid shows in the current row's column of a field.
    static QString shown(DBGrid *grid, const QString &field)
    {
        const QList<DBGridColumn> &columns = grid->gridModel()->columns();
        // recNo() counts records from 1 and model rows count from 0, hence the minus one: record 2
        // is read from row 1.
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].fieldName == field)
                return grid->gridModel()->index(grid->dataSet()->recNo() - 1, c).data(Qt::DisplayRole).toString();
        // A missing column answers with a text of its own, since an empty string would pass where
        // a zero discount is expected to show as nothing.
        return QStringLiteral("no column ") + field;
    }
};

// The header's controls carry the names of the invoice's fields and write them back.
TEST_P(SaleWindowParts, TheHeaderShowsAndWritesTheInvoicesFields)
{
    // Both invoices start from the values the test later changes, so the two 1s read back at the
    // end must have been written by the window.
    exec(QStringLiteral("UPDATE Jobs_Sale SET BuyerType = '2', IsSumOver = '0'"));
    DataSet &sale = module.Tbl_JobSales;
    ASSERT_TRUE(sale.requery());
    TfrmJobSale &w = open();
    ASSERT_TRUE(sale.locate(QStringLiteral("Sale_Code"), 2));
    auto *code = w.findChild<QLineEdit *>(QStringLiteral("DBEditSaleCode"));
    auto *kind = w.findChild<QComboBox *>(QStringLiteral("DBCmbBoxExitType"));
    auto *buyerType = w.findChild<QWidget *>(QStringLiteral("DBRadGroupBuyerType"));
    ASSERT_TRUE(code && kind && buyerType);
    EXPECT_EQ(code->text(), QStringLiteral("2"));
    EXPECT_TRUE(code->isReadOnly());
    EXPECT_EQ(kind->currentText(), SaleSide().TextOf(3));
    EXPECT_EQ(w.LblPersonName->text(), QStringLiteral("Ali Buyer"));
    // The buttons come in the order of the group, where index 0 stands for the stored value 1 and
    // index 1 for 2.
    const QList<QRadioButton *> types = buyerType->findChildren<QRadioButton *>();
    ASSERT_EQ(types.size(), 3);
    EXPECT_TRUE(types[1]->isChecked()); // "2", the ordinary buyer

    keyOn(types[0], Qt::Key_Space); // sold through the POS terminal
    keyOn(w.DBCheckBoxIsSumOver, Qt::Key_Space);
    w.DBEditDate->setFocus();
    key(Qt::Key_F2);
    // An edit still pending would not be in the table yet, so the dataset must be back in Browse
    // before the SELECTs mean anything.
    ASSERT_EQ(sale.state(), DataSet::State::Browse) << said(sale).join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BuyerType FROM Jobs_Sale WHERE Sale_Code = 2")).toString(), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IsSumOver FROM Jobs_Sale WHERE Sale_Code = 2")).toString(), QStringLiteral("1"));
}

TEST_P(SaleWindowParts, TheRowsGridGroupsMoneyAndShowsQuantitiesAsTheyAre)
{
    TfrmJobSale &w = open();
    DataSet &sale = module.Tbl_JobSales;
    ASSERT_TRUE(sale.locate(QStringLiteral("Sale_Code"), 1));
    DataSet &rows = module.Tbl_JobSaleDetail;
    ASSERT_TRUE(rows.locate(QStringLiteral("Entry_No"), 1));
    EXPECT_EQ(shown(w.DBGridDetail, QStringLiteral("Quantity")), QStringLiteral("1.5"));
    EXPECT_EQ(shown(w.DBGridDetail, QStringLiteral("Price")), Figure("2,500"));
    EXPECT_EQ(shown(w.DBGridDetail, QStringLiteral("TotalPrice")), Figure("3,750"));
    EXPECT_EQ(shown(w.DBGridDetail, QStringLiteral("DiscountAmount")), QString()); // ",###" shows no zero
    EXPECT_EQ(shown(w.DBGridDetail, QStringLiteral("Entry_No")), QStringLiteral("1"));
    ASSERT_TRUE(rows.locate(QStringLiteral("Entry_No"), 2));
    EXPECT_EQ(shown(w.DBGridDetail, QStringLiteral("Quantity")), QStringLiteral("1"));
    EXPECT_EQ(shown(w.DBGridDetail, QStringLiteral("DiscountAmount")), Figure("500"));
    EXPECT_EQ(shown(w.DBGridDetail, QStringLiteral("SumAmount")), Figure("2,500"));

    TfrmJobSaleReview review;
    review.show();
    ASSERT_TRUE(review.Invoices().locate(QStringLiteral("Sale_Code"), 1));
    // The review adds the net rows of invoice 1: 3,750 + 2,500 = 6,250.
    EXPECT_EQ(shown(review.DBGridJobSaleReview, QStringLiteral("PayableAmount")), Figure("6,250"));
    EXPECT_EQ(shown(review.DBGridJobSaleReview, QStringLiteral("Sale_Code")), QStringLiteral("1"));
}

TEST_P(SaleWindowParts, StatisticsOfTheRowsGoodsUpToTheInvoicesDate)
{
    module.Session.SetRight(GoodsStatisticsRight, false);
    {
        TfrmJobSale &w = open();
        EXPECT_FALSE(w.BitBtnStatistics->isVisible());
    }
    // The right is changed before a new window is opened; open() replaces the first one, so the
    // reference to it is confined to the block above.
    module.Session.SetRight(GoodsStatisticsRight, true);
    TfrmJobSale &w = open();
    ASSERT_TRUE(w.BitBtnStatistics->isVisible());
    // The invoice is chosen first, since both invoices have a row with Entry_No 1 and the rows
    // follow the current invoice.
    ASSERT_TRUE(module.Tbl_JobSales.locate(QStringLiteral("Sale_Code"), 1));
    ASSERT_TRUE(module.Tbl_JobSaleDetail.locate(QStringLiteral("Entry_No"), 1));
    // Remaining stock is 10 - 1.5 = 8.5. With one purchase price and one sale so far, the paired
    // figures are equal: 500 and 500, 2,500 and 2,500.
    keyOn(w.BitBtnStatistics, Qt::Key_Space);
    // Up to invoice 1: bought 10 at 500, sold 1.5 at 2,500; invoice 2 comes later and does not count.
    EXPECT_EQ(dialogs.lastText(), GoodsStatisticsText(QStringLiteral("Rice"), QStringLiteral("1403/02/01"), 500, 500, 2500, 2500, 8.5));
    ASSERT_TRUE(module.Tbl_JobSales.locate(QStringLiteral("Sale_Code"), 2));
    // Sales total 6,450, and 6,450 / 2.5 = 2,580, where a plain mean of the two prices would give
    // 2,600. The 2,700 beside it is the price of the latest sale, and the stock is 10 - 1.5 - 1 =
    // 7.5.
    keyOn(w.BitBtnStatistics, Qt::Key_Space);
    // By invoice 2 the average sale is weighted by quantity: (3,750 + 2,700) / 2.5.
    EXPECT_EQ(dialogs.lastText(), GoodsStatisticsText(QStringLiteral("Rice"), QStringLiteral("1403/02/02"), 500, 500, 2700, 2580, 7.5));
}

TEST_P(SaleWindowParts, ThePersonSearchListsTheBuyersInvoicesAndGoesToTheFirst)
{
    TfrmJobSale &w = open();
    // Starting on invoice 2 makes the jump to the first match visible, as the search has to end on
    // invoice 1.
    ASSERT_TRUE(module.Tbl_JobSales.locate(QStringLiteral("Sale_Code"), 2));
    trade.pickPerson = ScriptedTradeWindows::Person(buyer);
    keyOn(w.SpeedBtnSearchPerson, Qt::Key_Space);
    EXPECT_EQ(dialogs.lastText(), FormatMessageText(MsgPartyFoundIn, {QStringLiteral("Ali Buyer")}) + MsgLineBreak
                                      + FormatMessageText(MsgPartyFoundList, {QStringLiteral("1, 2")}));
    EXPECT_EQ(module.Tbl_JobSales.value(QStringLiteral("Sale_Code")).asInt64(), 1);
    EXPECT_EQ(CurrentPerson.PeolpeCode, Cardinal(buyer));

    // A person without sale invoices gets the not-found message, and the dataset stays on invoice
    // 1, where the earlier search left it.
    trade.pickPerson = ScriptedTradeWindows::Person(seller);
    keyOn(w.SpeedBtnSearchPerson, Qt::Key_Space);
    EXPECT_EQ(dialogs.lastText(), FormatMessageText(MsgPartyNotFound, {QStringLiteral("Reza Seller")}));
    EXPECT_EQ(module.Tbl_JobSales.value(QStringLiteral("Sale_Code")).asInt64(), 1);
}

TEST_P(SaleWindowParts, TheWarehousesButtonOpensTheWarehousesWindow)
{
    int opened = 0;
    trade.showWarehouses = [&opened] { ++opened; };
    TfrmJobSale &w = open();
    ASSERT_TRUE(w.BitBtnWarehouses->isVisible());
    keyOn(w.BitBtnWarehouses, Qt::Key_Space);
    EXPECT_EQ(opened, 1);
}

INSTANTIATE_ON_BOTH_ENGINES(SaleWindowParts);

} // namespace
