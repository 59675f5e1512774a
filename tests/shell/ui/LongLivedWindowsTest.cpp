// The windows the program makes once and keeps: a second use finds the window of the first, as
// it was left, and no window makes a private copy of one of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "accounting/ui/SubsidiaryAccountsForm.h"
#include "data/TradeRulesFixture.h"
#include "data/ui/UnitsForm.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/RibbonBuilder.h"
#include "shell/ui/TradeWindows.h"
#include "support/ui/ModalWindows.h"
#include "trade/ui/JobPurchaseReviewForm.h"
#include "trade/ui/JobSaleReviewForm.h"

namespace {

// findChildren() searches all levels and also matches subclasses. Comparing the meta-object counts
// only objects of exactly this class, so a window derived from another is not counted as one of
// it.
template <typename Window> int ExactlyOf(QWidget &Owner)
{
    int count = 0;
    for (Window *w : Owner.findChildren<Window *>())
        count += w->metaObject() == &Window::staticMetaObject;
    return count;
}

// Wires the trade and master data commands to a bare widget instead of the main window. That
// widget is passed as the owner of the windows, so searching its children reveals any second copy.
class LongLivedWindows : public TradeRulesYear
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeRulesYear::SetUp());
        // Matches the year of the invoice dates used below.
        CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
        SystemSettingsRecord.DefaultConfirmPost = false;
        AccessRights.fill(true);
        ribbon = std::make_unique<TMainRibbon>(&main);
        WireTradeCommands(*ribbon, &main);
        WireMasterDataCommands(*ribbon, &main);
        ribbon->ApplyAccess(-1, BusinessKind);
    }
    void TearDown() override
    {
        // The ribbon is released first, so its pointer cannot be left referring to something the
        // sweep below has deleted.
        ribbon.reset();
        // The main widget is destroyed only after TearDown, so its windows are deleted here,
        // before the base class clears up the year. Only direct children are listed, because each
        // deletes its own children and a deeper list would delete some twice.
        const auto windows = main.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        qDeleteAll(windows);
        AccessRights.fill(false);
        TradeRulesYear::TearDown();
    }
    // Runs a ribbon command whose window the action closes.
    template <typename Window> void runAndClose(const char *Command, std::function<void(Window &)> Action)
    {
        // Installed before the command runs, because Run() does not return until the modal window
        // has closed. The accept() after the action is what closes it.
        OnModal<Window>([Action](Window &w) {
            Action(w);
            w.accept();
        });
        // Run() returns false for a command that is disabled, so a missing right fails here and
        // not later in the test.
        ASSERT_TRUE(ribbon->Run(QLatin1String(Command)));
    }

    QWidget main;
    std::unique_ptr<TMainRibbon> ribbon;
};

TEST_P(LongLivedWindows, TheReviewsAreKeptAndShowTheInvoicesAsTheyAreAtEachUse)
{
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/02"), 3));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/03"), 3));

    // The first window stays alive under its owner, so an equal address later means the same
    // object and not reused memory.
    TfrmJobSaleReview *first = nullptr;
    runAndClose<TfrmJobSaleReview>("ActJobSaleReview", [&](TfrmJobSaleReview &w) {
        first = &w;
        EXPECT_EQ(w.Invoices().recordCount(), 2);
        // A failed ASSERT leaves only this lambda, so the window is still accepted and the test
        // does not hang on it.
        ASSERT_TRUE(w.ShowInvoices(buyer, 1)); // the first invoice, among the buyer's
        EXPECT_EQ(w.Invoices().value(QStringLiteral("Sale_Code")).asInt64(), 1);
    });
    // Added while the window is closed. The next use must read the invoices again, from 2 to 3,
    // and yet stay on invoice 1.
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/04"), 3));
    runAndClose<TfrmJobSaleReview>("ActJobSaleReview", [&](TfrmJobSaleReview &w) {
        EXPECT_EQ(&w, first) << "the same window again";
        EXPECT_EQ(w.Invoices().recordCount(), 3) << "the invoice added since is listed";
        EXPECT_EQ(w.Invoices().value(QStringLiteral("Sale_Code")).asInt64(), 1) << "where it was left";
    });
    // Run twice so that a command making a new window at each use would leave two of them to
    // count.
    runAndClose<TfrmJobPurchaseReview>("ActJobPurchaseReview", [](TfrmJobPurchaseReview &) {});
    runAndClose<TfrmJobPurchaseReview>("ActJobPurchaseReview", [](TfrmJobPurchaseReview &) {});
    EXPECT_EQ(ExactlyOf<TfrmJobSaleReview>(main), 1);
    EXPECT_EQ(ExactlyOf<TfrmJobPurchaseReview>(main), 1) << "the purchase review is a window of its own";
}

TEST_P(LongLivedWindows, TheGoodsWindowOpensTheUnitsWindowOfTheRibbon)
{
    // Owned by the main widget and therefore deleted in TearDown.
    auto *items = new TfrmSubsidiaryAccounts(&main);
    TfrmUnits *ribbonUnits = nullptr;
    // The ribbon opens the units window first, so the goods window has an existing one to find.
    runAndClose<TfrmUnits>("ActJobUnits", [&](TfrmUnits &w) { ribbonUnits = &w; });
    TfrmUnits *itemsUnits = nullptr;
    OnModal<TfrmUnits>([&](TfrmUnits &w) {
        itemsUnits = &w;
        w.accept();
    });
    // click() does nothing on a disabled button, so it is enabled by hand here, where no account
    // is being edited.
    items->BitBtnDefineUnits->setEnabled(true);
    items->BitBtnDefineUnits->click();
    EXPECT_EQ(itemsUnits, ribbonUnits);
    // The equal pointers show that both routes met one window, and the count shows that no further
    // copy was left behind.
    EXPECT_EQ(ExactlyOf<TfrmUnits>(main), 1);
}

INSTANTIATE_ON_SQLITE(LongLivedWindows);

} // namespace
