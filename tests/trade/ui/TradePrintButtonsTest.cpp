/*
 * Presses the print buttons of the sale, purchase and review windows and checks what reaches the
 * print callback in trade.print. With a recording callback the tests compare the requests; with
 * PrintTradeDocument installed the press runs on into the reports, and the resulting document is
 * read from DM_Reports().LastDocument(). With no callback set, a press has to raise a test
 * failure. Invoice 1 has rows and invoice 2 has none, which separates a real print from a refused
 * one.
 */
#include <QPushButton>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "common/MessageDlgUnit.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/ui/ReportWindowsUi.h"
#include "trade/ui/JobPurchaseForm.h"
#include "trade/ui/JobSaleReviewForm.h"
#include "trade/ui/SaleWindowFixture.h"

namespace {

using namespace saletest;

// The print buttons of the sale and purchase windows and of the sale review, pressed over a real year.
class TradePrintButtons : public SaleWindow
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SaleWindow::SetUp());
        // The previous windows are kept for TearDown to put back, since this setting outlives a
        // single test.
        m_previousWindows = SetReportWindows(nullptr);
        module.Session.SetRight(ShowDocumentsRight, true);
        // Invoice 1 of two rows, invoice 2 with none yet.
        ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 3));
        ASSERT_TRUE(row(SaleSide(), Rice, 2, 2500));
        ASSERT_TRUE(row(SaleSide(), Tea, 1, 3000));
        ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/02"), 3));
    }
    void TearDown() override
    {
        // The window goes before the report windows are put back; the base TearDown resets the
        // same pointer again, which does nothing once it is empty.
        window.reset();
        SetReportWindows(m_previousWindows);
        SaleWindow::TearDown();
    }

    // Every request the buttons make, printed as the program would (true) or only kept.
    void recordRequests()
    {
        // Each request is copied and answered with success, so no document is built and the order
        // of presses is the order of asked.
        trade.print = [this](const TTradePrintRequest &r) {
            asked.push_back(r);
            return true;
        };
    }

    std::vector<TTradePrintRequest> asked;

private:
    TReportWindows *m_previousWindows = nullptr;
};

void PrintTo(const TTradePrintRequest &r, std::ostream *os)
{
    *os << "{document " << int(r.Document) << ", code " << r.Code << ", settings " << r.ShowPrintSettings << "}";
}

// A text printed on the first page, in a cell or free.
bool printedText(const ReportDocument &doc, const QString &text)
{
    // Only the first page is searched, so the document must have one, and a match is a substring:
    // a search for number 1 would also be met by 10.
    for (const ReportCell &c : doc.pages[0].cells)
        if (c.text.contains(text))
            return true;
    for (const ReportText &t : doc.pages[0].texts)
        if (t.text.contains(text))
            return true;
    return false;
}

// The print buttons are always there; a print that no window answers is a fault of the wiring
// and fails loudly rather than doing nothing.
TEST_P(TradePrintButtons, ThePrintButtonsAreShownAndAnUnansweredPrintFails)
{
    TfrmJobSale &w = open();
    EXPECT_TRUE(w.SpeedBtnPrint->isVisible());
    EXPECT_TRUE(w.spBtnThermalPrinter->isVisible());
    ASSERT_TRUE(module.Tbl_JobSales.locate(QStringLiteral("Sale_Code"), 1));
    // trade.print is left unset here. The macro expects one non-fatal failure whose message
    // contains this text and keeps it from failing the test itself.
    EXPECT_NONFATAL_FAILURE(keyOn(w.SpeedBtnPrint, Qt::Key_Space), "print a document");
    TfrmJobSaleReview review;
    review.show();
    EXPECT_TRUE(review.SpeedBtnPrint->isVisible());
    EXPECT_TRUE(review.SpeedBtnPrint2->isVisible());
}

TEST_P(TradePrintButtons, EachButtonAsksForItsOwnDocumentOfTheCurrentInvoice)
{
    recordRequests();
    TfrmJobSale &w = open();
    ASSERT_TRUE(w.SpeedBtnPrint->isVisible());
    ASSERT_TRUE(w.SpeedBtnPrint->isEnabled());
    ASSERT_TRUE(w.spBtnThermalPrinter->isVisible());
    ASSERT_TRUE(module.Tbl_JobSales.locate(QStringLiteral("Sale_Code"), 1));
    keyOn(w.SpeedBtnPrint, Qt::Key_Space);
    keyOn(w.spBtnThermalPrinter, Qt::Key_Space);
    EXPECT_EQ(asked, (std::vector<TTradePrintRequest>{{TTradeDocument::SimpleSaleInvoice, 1, false},
                                                      {TTradeDocument::ThermalReceipt, 1, false}}));

    TfrmJobSaleReview review;
    review.show();
    ASSERT_TRUE(review.SpeedBtnPrint->isVisible());
    ASSERT_TRUE(review.Invoices().locate(QStringLiteral("Sale_Code"), 2));
    // Dropping the sale window's two requests leaves the next comparison with the review's own.
    asked.clear();
    keyOn(review.SpeedBtnPrint2, Qt::Key_Space);
    keyOn(review.SpeedBtnPrint, Qt::Key_Space);
    EXPECT_EQ(asked, (std::vector<TTradePrintRequest>{{TTradeDocument::SaleInvoice, 2, false},
                                                      {TTradeDocument::SimpleSaleInvoice, 2, false}}));
}

TEST_P(TradePrintButtons, ThePurchaseWindowPrintsItsInvoiceAndHasNoReceipt)
{
    recordRequests();
    // The purchase window derives from the sale window, so the same reference type serves; its
    // receipt button is a null pointer, not a hidden widget, and must not be dereferenced.
    TfrmJobSale &w = open<TfrmJobPurchase>();
    EXPECT_EQ(w.spBtnThermalPrinter, nullptr);
    ASSERT_TRUE(module.Tbl_JobPurchase.locate(QStringLiteral("Purchase_Code"), 2));
    keyOn(w.SpeedBtnPrint, Qt::Key_Space);
    EXPECT_EQ(asked, (std::vector<TTradePrintRequest>{{TTradeDocument::PurchaseInvoice, 2, false}}));
}

TEST_P(TradePrintButtons, WithoutTheRightToShowDocumentsThePrintButtonIsDisabled)
{
    recordRequests();
    module.Session.SetRight(ShowDocumentsRight, false);
    TfrmJobSale &w = open();
    EXPECT_TRUE(w.SpeedBtnPrint->isVisible());
    EXPECT_FALSE(w.SpeedBtnPrint->isEnabled());
}

// The installed print over the year: the document of the invoice the window stands on.
TEST_P(TradePrintButtons, TheInstalledPrintPrintsTheInvoiceTheWindowShows)
{
    trade.print = PrintTradeDocument;
    TfrmJobSale &w = open();
    ASSERT_TRUE(module.Tbl_JobSales.locate(QStringLiteral("Sale_Code"), 1));

    keyOn(w.SpeedBtnPrint, Qt::Key_Space);
    ASSERT_NE(DM_Reports().LastDocument(), nullptr) << dialogs.lastText().toStdString();
    // Holding the first document keeps it alive, so its address cannot be reused and a different
    // pointer below means that a new document was made.
    std::shared_ptr<ReportDocument> simple = DM_Reports().LastDocument();
    EXPECT_TRUE(printedText(*simple, QStringLiteral("Rice")));
    EXPECT_TRUE(printedText(*simple, QStringLiteral("Tea")));
    EXPECT_TRUE(printedText(*simple, QStringLiteral("شماره: 1")));
    EXPECT_DOUBLE_EQ(simple->pageWidth, 21);

    keyOn(w.spBtnThermalPrinter, Qt::Key_Space);
    std::shared_ptr<ReportDocument> roll = DM_Reports().LastDocument();
    ASSERT_NE(roll, simple);
    TReportSettings stored;
    LoadReportSettings(stored);
    // The stored width is ten times the page's unit: 80, if ValidThermalPaperWidth leaves it as it
    // is, gives a page 8.0 wide.
    EXPECT_DOUBLE_EQ(roll->pageWidth, ValidThermalPaperWidth(stored.MyThermalPaperWidth) / 10.0);
    EXPECT_EQ(CurrentReportType, NonReport);
}

// An invoice without rows prints nothing: the window says its rows are not ready, the review
// (which checks nothing itself) that the report is empty.
TEST_P(TradePrintButtons, AnInvoiceWithoutRowsPrintsNothing)
{
    trade.print = PrintTradeDocument;
    TfrmJobSale &w = open();
    ASSERT_TRUE(module.Tbl_JobSales.locate(QStringLiteral("Sale_Code"), 2));
    // Whatever stands here, even nothing, must still be the last document at the end, which shows
    // that none of the four presses made one.
    const std::shared_ptr<ReportDocument> before = DM_Reports().LastDocument();
    for (QPushButton *button : {w.SpeedBtnPrint, w.spBtnThermalPrinter}) {
        // Without clearing, the first button's message would satisfy the check of the second.
        dialogs.clear();
        keyOn(button, Qt::Key_Space);
        EXPECT_EQ(dialogs.lastText(), MsgRowsNotPosted);
    }
    window.reset();

    TfrmJobSaleReview review;
    review.show();
    ASSERT_TRUE(review.Invoices().locate(QStringLiteral("Sale_Code"), 2));
    for (QPushButton *button : {review.SpeedBtnPrint, review.SpeedBtnPrint2}) {
        dialogs.clear();
        keyOn(button, Qt::Key_Space);
        EXPECT_EQ(dialogs.lastText(), MsgReportEmpty);
    }
    EXPECT_EQ(DM_Reports().LastDocument(), before);
    EXPECT_EQ(CurrentReportType, NonReport);
}

INSTANTIATE_ON_BOTH_ENGINES(TradePrintButtons);

} // namespace
