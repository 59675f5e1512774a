// The invoice windows laid out on a 1024x768 screen: every button of the bar inside the window,
// no box drawn over another, the rows grid with the height to show rows, the review's columns
// inside its grids, and the settlement's boxes apart.
#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "support/ui/LayoutChecks.h"
#include "trade/ui/JobPurchaseForm.h"
#include "trade/ui/JobSaleReviewForm.h"
#include "trade/ui/SaleWindowFixture.h"
#include "trade/ui/SettlementForm.h"

namespace {

using namespace saletest;

const QSize SmallScreen(1024, 768);

// Names of the visible buttons that stand (partly) outside the window or over another button.
QStringList MisplacedButtons(const QWidget *window)
{
    // An empty list means the bar is in order. An overlapping pair is listed twice, once from each
    // side, so one collision gives two entries.
    QStringList found;
    QList<const QPushButton *> bar;
    // Only direct children are taken: their geometry() is in the window's own coordinates and can
    // be held against its rect(). A button nested in a box would be measured from that box.
    for (const QObject *child : window->children())
        if (const auto *b = qobject_cast<const QPushButton *>(child); b && b->isVisible())
            bar << b;
    for (const QPushButton *b : bar) {
        if (!window->rect().contains(b->geometry()))
            found << b->objectName() + QStringLiteral(" outside");
        // The caption is measured in the button's own font, so a width of 60 pixels for a text of
        // 72 is reported.
        if (b->width() < b->fontMetrics().horizontalAdvance(b->text()))
            found << b->objectName() + QStringLiteral(" narrower than its caption");
        for (const QPushButton *other : bar)
            if (other != b && other->geometry().intersects(b->geometry()))
                found << b->objectName() + QStringLiteral(" over ") + other->objectName();
    }
    return found;
}

class TradeWindowLayout : public SaleWindow
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SaleWindow::SetUp());
        // Every button the bar can show.
        module.Session.SetRight(ShowDocumentsRight, true);
        module.Session.SetRight(ReceiptsRight, true);
        module.Session.SetRight(GoodsStatisticsRight, true);
        BusinessKind = TradingBusiness;
        ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 3));
        ASSERT_TRUE(row(SaleSide(), Rice, 2, 2500));
    }
    void TearDown() override
    {
        window.reset();
        SaleWindow::TearDown();
    }

    // The window at the small screen's size, settled.
    void fitToSmallScreen(QWidget *w)
    {
        w->resize(SmallScreen);
        // Resizing can leave layout work in the event queue; processing it here lets the callers
        // read final positions.
        QApplication::processEvents();
    }
};

TEST_P(TradeWindowLayout, TheInvoiceWindowsFitASmallScreenWithEveryButtonAndNothingDrawnOverAnother)
{
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "sale" : "purchase");
        TfrmJobSale &w = sale ? open<TfrmJobSale>() : open<TfrmJobPurchase>();
        fitToSmallScreen(&w);
        // A window whose minimum size is larger would not shrink to this, so the size itself is
        // checked first.
        EXPECT_EQ(w.size(), SmallScreen);
        // MisplacedButtons skips hidden buttons, so one that had disappeared would pass unnoticed
        // without this.
        ASSERT_TRUE(w.SpeedBtnPrint->isVisible() && w.SpeedBtnPayoff->isVisible() && w.BitBtnStatistics->isVisible());
        if (sale)
            ASSERT_TRUE(w.spBtnThermalPrinter->isVisible() && w.SpeedBtnApplyTotalDiscount->isVisible());
        EXPECT_EQ(MisplacedButtons(&w), QStringList());
        EXPECT_EQ(OverlappingSiblings(w.GrBoxInfo), QStringList());
        EXPECT_EQ(OverlappingSiblings(w.GrBoxDetail), QStringList());
        // The rows grid takes what the boxes leave: room for several rows under its titles.
        const int rowHeight = w.DBGridDetail->verticalHeader()->defaultSectionSize();
        // The viewport is the area below the column titles; with rows 30 pixels high it needs at
        // least 150.
        EXPECT_GE(w.DBGridDetail->viewport()->height(), 5 * rowHeight);
        EXPECT_FALSE(w.DBGridDetail->horizontalScrollBar()->isVisible());
        // Closing here means the sale window is gone before the purchase window is constructed;
        // open() itself builds the new one before dropping the old.
        window.reset();
    }
}

TEST_P(TradeWindowLayout, TheReviewsColumnsStayInsideItsGridsAndNamesGetTheRoomLeft)
{
    TfrmJobSaleReview review;
    review.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&review));
    for (const QSize size : {SmallScreen, QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        review.resize(size);
        QApplication::processEvents();
        for (DBGrid *grid : {review.DBGridJobSaleReview, review.DBGridJobSaleDetailReview}) {
            SCOPED_TRACE(grid->objectName().toStdString());
            // length() is the sum of the column widths, so it must not exceed the visible width at
            // either size.
            EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
            EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        }
        EXPECT_EQ(MisplacedButtons(&review), QStringList());
    }
    // At the wider screen the goods name has its whole text.
    const QHeaderView *rows = review.DBGridJobSaleDetailReview->horizontalHeader();
    const int name = 4;
    // The column is addressed by position, and this stops the test if a reordering puts another
    // column at 4.
    ASSERT_EQ(review.DBGridJobSaleDetailReview->model()->headerData(name, Qt::Horizontal).toString(), QStringLiteral("نام حساب/کالا"));
    // The loop ended at 1366 wide, so that is the size measured here, against the name in the
    // current row.
    EXPECT_GE(rows->sectionSize(name), review.DBGridJobSaleDetailReview->fontMetrics().horizontalAdvance(review.Rows().value(
                                                                                                               QStringLiteral("AccName")).asString()));
}

TEST_P(TradeWindowLayout, TheSettlementsPlacesStandApartFromItsAmountsWhichStandRight)
{
    TFrmSettlement settlement(TSettlementInvoice{TSettlementKind::Sale, 1, 0, QStringLiteral("1403/02/01"), 5000});
    settlement.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settlement));
    EXPECT_EQ(OverlappingSiblings(&settlement), QStringList());
    // geometry() is relative to the parent, so the box around the places is compared with the
    // amount field, not the radio button inside it.
    const auto *places = settlement.RadCashBox->parentWidget();
    EXPECT_GE(places->geometry().top(), settlement.EditSettlementAmount->geometry().bottom());
    // The mask leaves out the vertical flags. AlignAbsolute matters in a right-to-left layout,
    // where a plain AlignRight is mirrored to the left.
    for (const QLineEdit *amount : {settlement.EditSettlementAmount, settlement.EditPayableAmount, settlement.EditCreditAmount})
        EXPECT_EQ(amount->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute), Qt::AlignRight | Qt::AlignAbsolute);
}

// The payable amount in words is shown whole, however long, in both windows.
TEST_P(TradeWindowLayout, TheAmountInWordsIsShownWhole)
{
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "sale" : "purchase");
        if (!sale) {
            ASSERT_TRUE(invoice(PurchaseSide(), QStringLiteral("1403/02/01"), 3));
            ASSERT_TRUE(row(PurchaseSide(), Rice, 1, 777'777'777'777'777));
        } else {
            // Adds to the invoice from SetUp, which already holds 2 x 2,500 = 5,000, so the total
            // to spell out is 777,777,777,782,777.
            ASSERT_TRUE(row(SaleSide(), Tea, 1, 777'777'777'777'777));
        }
        TfrmJobSale &w = sale ? open<TfrmJobSale>() : open<TfrmJobPurchase>();
        w.resize(QSize(1280, 600));
        QApplication::processEvents();
        const QLabel *words = w.LblPayableInLetters;
        ASSERT_FALSE(words->text().isEmpty());
        // heightForWidth() gives the height the wrapped text needs at the label's present width; a
        // lower label would cut part of it off.
        EXPECT_GE(words->height(), words->heightForWidth(words->width())) << words->text().toStdString();
        EXPECT_TRUE(words->parentWidget()->rect().contains(words->geometry()));
        window.reset();
    }
}

INSTANTIATE_ON_SQLITE(TradeWindowLayout);

} // namespace
