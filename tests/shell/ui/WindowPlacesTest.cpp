// The windows the main window opens, on a 1280x800 screen: each opens inside the work area with
// its title bar, stays where the user puts it when a picker over it closes, and is kept inside
// the work area when dragged past its edge.
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "common/DataTypesUnit.h"
#include "data/TradeRulesFixture.h"
#include "shell/ui/MainForm.h"
#include "shell/ui/RibbonBuilder.h"
#include "trade/ui/JobInstallmentForm.h"

namespace {

class WindowPlaces : public TradeRulesYear
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeRulesYear::SetUp());
        m_kind = BusinessKind;
        BusinessKind = TradingBusiness;
        AccessRights.fill(true);
        CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
        ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 7));
        main = std::make_unique<TfrmMain>();
        main->show();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        main->ManageMenues();
        area = QGuiApplication::primaryScreen()->availableGeometry();
        ASSERT_EQ(area.size(), QSize(1280, 800));
    }
    void TearDown() override
    {
        main.reset();
        AccessRights.fill(false);
        BusinessKind = m_kind;
        TradeRulesYear::TearDown();
    }

    // Runs Open (which shows a window modally) and Check on that window once it is the active
    // modal window; the window is closed afterwards.
    void withModal(const std::function<void()> &Open, const std::function<void(QDialog &)> &Check)
    {
        bool checked = false;
        QTimer::singleShot(0, [&] { waitFor(Check, checked); });
        Open();
        EXPECT_TRUE(checked);
    }

    void waitFor(const std::function<void(QDialog &)> &Check, bool &checked)
    {
        auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!window) {
            QTimer::singleShot(0, [&] { waitFor(Check, checked); });
            return;
        }
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        Check(*window);
        checked = true;
        window->reject();
    }

    // A picker over the window opens and closes; the window is active again.
    void pickerOver(QDialog &window)
    {
        QDialog picker(&window);
        picker.resize(300, 200);
        picker.show();
        QApplication::setActiveWindow(&picker);
        QApplication::processEvents();
        picker.close();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    std::unique_ptr<TfrmMain> main;
    QRect area;

private:
    int m_kind = 0;
};

TEST_P(WindowPlaces, EveryWindowOpensInsideTheWorkAreaAndStaysWhereItIsPut)
{
    const QList<std::pair<QString, std::function<void()>>> windows{
        {QStringLiteral("ActJobSale"), [this] { main->MainRibbon().Run(QStringLiteral("ActJobSale")); }},
        {QStringLiteral("ActJobPurchase"), [this] { main->MainRibbon().Run(QStringLiteral("ActJobPurchase")); }},
        {QStringLiteral("ActJobExpense"), [this] { main->MainRibbon().Run(QStringLiteral("ActJobExpense")); }},
        {QStringLiteral("ActJobSaleReview"), [this] { main->MainRibbon().Run(QStringLiteral("ActJobSaleReview")); }},
        {QStringLiteral("ActJobPurchaseReview"), [this] { main->MainRibbon().Run(QStringLiteral("ActJobPurchaseReview")); }},
        {QStringLiteral("ActJobInstallment"), [this] { main->MainRibbon().Run(QStringLiteral("ActJobInstallment")); }},
        {QStringLiteral("TfrmJobInstallment"), [this] { TfrmJobInstallment(main.get()).exec(); }},
    };
    for (const auto &[name, open] : windows) {
        SCOPED_TRACE(name.toStdString());
        withModal(open, [this](QDialog &window) {
            // Opened with its title bar and its command bar on the screen.
            EXPECT_TRUE(area.contains(window.frameGeometry())) << window.frameGeometry().top() << " " << window.frameGeometry().height();
            EXPECT_GE(window.geometry().top(), area.top());
            // Room left for a desktop's title bar, taller than this platform's.
            EXPECT_LE(window.minimumSizeHint().height(), area.height() - 40);

            // Put somewhere by the user, it stays there after a picker.
            window.resize(window.minimumSizeHint().expandedTo(QSize(900, 560)).boundedTo(area.size() - QSize(60, 80)));
            const QPoint put(area.left() + 40, area.top() + 60);
            window.move(put);
            QApplication::processEvents();
            ASSERT_EQ(window.pos(), put);
            pickerOver(window);
            EXPECT_EQ(window.pos(), put);

            // Dragged past the bottom right corner, it is held inside the work area.
            window.move(area.right() - 100, area.bottom() - 50);
            QApplication::processEvents();
            EXPECT_TRUE(area.contains(window.frameGeometry())) << window.frameGeometry().topLeft().x() << ","
                                                               << window.frameGeometry().topLeft().y();
        });
    }
}

INSTANTIATE_ON_SQLITE(WindowPlaces);

} // namespace
