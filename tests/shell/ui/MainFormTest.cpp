/*
 * Tests the main window's ribbon as a user meets it: layout, page keys, shortcuts, access keys,
 * clicks and access rights. The fixture sets the global firm, rights and business kind before it
 * builds and activates a real window, then has ManageMenues() apply them. Commands are reached as
 * actions by name, as buttons on their page, or through Run(). A recording launcher takes the
 * place of the system's, so opened files, folders and programs are read back from its lists. After
 * a test changes a right or the business kind, the window must be told to apply it.
 */
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "common/DataTypesUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "platform/ui/Ribbon.h"
#include "shell/RibbonCommands.h"
#include "shell/MainFormUnit.h"
#include "shell/ui/ContactUsForm.h"
#include "shell/ui/MainForm.h"
#include "shell/ui/RibbonBuilder.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/ui/ModalWindows.h"

namespace {

// Each test gets a new window and a new temporary data root, so nothing written by one test is
// seen by the next.
class MainWindowRibbon : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Help and screenshot paths lie under this root, which keeps the tests out of the real
        // data folder.
        SetDataRoot(root.path());
        CurrentConnInfo.DataBaseName = QStringLiteral("Tar1403");
        CompanyInfo.CompanyName = QStringLiteral("Firm");
        AccessRights.fill(true);
        BusinessKind = TradingBusiness;
        window = std::make_unique<TfrmMain>();
        window->resize(1200, 500);
        window->show();
        window->activateWindow();
        // Shortcuts and focus work only in an active window, and activation arrives through the
        // event loop, so the test waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Comes after the rights and the business kind are set, since this call works them into
        // the ribbon.
        window->ManageMenues();
    }
    void TearDown() override
    {
        // The window goes first, while the globals it was built on still hold their values.
        window.reset();
        AccessRights.fill(false);
        CompanyInfo = TCompanyInfo{};
        SetDataRoot(QString());
    }

    Ribbon &ribbon() const { return *window->MainRibbon().widget(); }
    QAction *action(const char *name) const { return window->MainRibbon().action(QLatin1String(name)); }
    // Finds a button on whichever page it lies by the action it presents. The result is null for a
    // command that has no button, and a button on a hidden page is found as well.
    QToolButton *button(const char *name) const
    {
        for (QToolButton *b : ribbon().findChildren<QToolButton *>())
            if (b->defaultAction() == action(name))
                return b;
        return nullptr;
    }
    // Sends the key to the focused widget as real input would, or to the window when nothing has
    // the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), k, modifiers);
    }

    QTemporaryDir root;
    RecordingLauncher launcher;
    // Declared after the launcher and therefore destroyed before it, so the installed pointer
    // never outlives its target.
    ScopedLauncher installed{&launcher};
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmMain> window;
};

} // namespace

TEST_F(MainWindowRibbon, PagesAndGroupsFollowTheTableRightToLeft)
{
    // Stops the test on a mismatch, because the loop below indexes the table by page number.
    ASSERT_EQ(ribbon().pageCount(), int(RibbonPages().size()));
    for (int p = 0; p < ribbon().pageCount(); ++p)
        EXPECT_EQ(ribbon().pageCaption(p), RibbonPages()[p].Caption);
    for (int g = 0; g < int(RibbonGroups().size()); ++g) {
        EXPECT_EQ(ribbon().groupCaption(g), RibbonGroups()[g].Caption);
        int items = 0;
        // Commands placed elsewhere than in a group are left out, since groupButtons() returns
        // only the buttons of that group.
        for (const TRibbonCommand &c : RibbonCommands())
            items += c.Place == TRibbonItemPlace::Group && c.Group == g ? 1 : 0;
        EXPECT_EQ(ribbon().groupButtons(g).size(), items) << RibbonGroups()[g].Name.toStdString();
    }
    EXPECT_EQ(ribbon().currentPage(), AccountingPageIndex);
    EXPECT_EQ(ribbon().documentName(), RibbonDocumentName(QStringLiteral("Firm")));
    EXPECT_EQ(ribbon().layoutDirection(), Qt::RightToLeft);

    // The first group and, inside it, the first item sit at the right.
    const QList<QToolButton *> coding = ribbon().groupButtons(2);
    const QList<QToolButton *> issue = ribbon().groupButtons(4);
    // Buttons of different groups have different parents, so their own x() values cannot be
    // compared. Global coordinates can.
    const auto x = [](QWidget *w) { return w->mapToGlobal(QPoint(0, 0)).x(); };
    // From right to left x falls along the row: the first button of group 2 lies right of its
    // last, and that one right of group 4.
    EXPECT_GT(x(coding.first()), x(coding.last()));
    EXPECT_GT(x(coding.last()), x(issue.first()));
    // Large buttons stand taller than small ones, and small ones stack in threes.
    ribbon().setCurrentPage(1);
    const QList<QToolButton *> basic = ribbon().groupButtons(1); // large, three small, large ...
    // Index 0 is large and 1 to 3 are small. Equal x for 1 and 3 puts them in one column, and the
    // rising y shows them stacked in order.
    EXPECT_GT(basic[0]->height(), basic[1]->height());
    EXPECT_EQ(x(basic[1]), x(basic[3]));
    EXPECT_LT(basic[1]->y(), basic[2]->y());
    // A command can have an action and yet no button: the action is hidden and the lookup finds
    // nothing.
    EXPECT_FALSE(action("ActJobPeopleInvoicePayoff")->isVisible());
    EXPECT_EQ(button("ActJobPeopleInvoicePayoff"), nullptr);
}

TEST_F(MainWindowRibbon, EveryLargeCaptionShowsAllItsWords)
{
    int large = 0;
    for (int p = 0; p < ribbon().pageCount(); ++p) {
        ribbon().setCurrentPage(p);
        // Button widths are not final until the page just shown has been laid out, and the checks
        // below measure against them.
        QCoreApplication::processEvents(); // lays the page out
        for (QToolButton *b : ribbon().pageWidget(p)->findChildren<QToolButton *>()) {
            // Text under the icon is what marks a large button, so small ones are passed over.
            if (b->toolButtonStyle() != Qt::ToolButtonTextUnderIcon)
                continue;
            ++large;
            // Wrapped at the width the button leaves for it, the caption takes two lines at most.
            const QFontMetrics fm = b->fontMetrics();
            // The caption gets the button's width less 8 pixels. The height of 1000 is only ample
            // room, so that the result shows how many lines the text needs.
            const QRect wrapped = fm.boundingRect(QRect(0, 0, b->width() - 8, 1000), Qt::TextWordWrap | Qt::TextShowMnemonic, b->text());
            // The limit is measured from a two-line sample in the same font, so it holds at any
            // font size.
            EXPECT_LE(wrapped.height(), fm.boundingRect(QRect(), 0, QStringLiteral("a\nb")).height()) << b->text().toStdString();
            const QStringList lines = RibbonCaptionLines(b->text(), fm);
            EXPECT_LE(lines.size(), 2) << b->text().toStdString();
            // Joined again with spaces, the lines must give the whole caption, so no word is lost,
            // repeated or moved. The ampersands that mark access keys are removed from both sides
            // first.
            EXPECT_EQ(lines.join(QLatin1Char(' ')).remove(QLatin1Char('&')), b->text().simplified().remove(QLatin1Char('&')));
            // Measured with mnemonics on, so an access key's ampersand adds no width.
            for (const QString &line : lines)
                EXPECT_LE(fm.boundingRect(QRect(), Qt::TextShowMnemonic, line).width(), b->width() - 8)
                    << line.toStdString();
        }
    }
    // Guards against a loop that matched few or no buttons and so checked nothing.
    EXPECT_GT(large, 20);
}

TEST_F(MainWindowRibbon, TheKeyboardMovesBetweenPages)
{
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(ribbon().currentPage(), AccountingPageIndex + 1);
    // Qt reports Shift+Tab as Key_Backtab. Two presses lead from one page after the accounting
    // page to one before it.
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ribbon().currentPage(), AccountingPageIndex - 1);
    // Starts on the last page to show that going forward wraps round to page 0.
    ribbon().setCurrentPage(ribbon().pageCount() - 1);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(ribbon().currentPage(), 0);

    auto *tabs = ribbon().findChild<QTabBar *>();
    tabs->setFocus();
    key(Qt::Key_Left);
    // The page that Left leads to is not fixed here. It only has to differ from page 0, and Right
    // has to undo the move.
    const int moved = ribbon().currentPage();
    EXPECT_NE(moved, 0);
    key(Qt::Key_Right);
    EXPECT_EQ(ribbon().currentPage(), 0);
    // Checks that the page contents followed the tabs, and not just the page number.
    EXPECT_TRUE(ribbon().pageWidget(0)->isVisible());
    EXPECT_FALSE(ribbon().pageWidget(moved)->isVisible());
}

TEST_F(MainWindowRibbon, AWiredCommandRunsByItsAccessKey)
{
    // An empty file at the help path is enough, because the launcher records the address and
    // nothing is opened.
    QDir().mkpath(QFileInfo(HelpFilePath()).absolutePath());
    QFile help(HelpFilePath());
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();

    // Access keys belong to the page in view, so the page with the help button is shown first.
    ribbon().setCurrentPage(5);
    key(Qt::Key_P, Qt::AltModifier);
    // An access key presses its button the way a click does, a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher.urls.isEmpty(); }));
    ASSERT_EQ(launcher.urls.size(), 1);
    // toLocalFile() drops the fragment, so the path and the page number are checked apart.
    EXPECT_EQ(launcher.urls.first().toLocalFile(), HelpFilePath());
    EXPECT_EQ(launcher.urls.first().fragment(), QStringLiteral("page=1"));

    // Off its page the access key does nothing.
    ribbon().setCurrentPage(AccountingPageIndex);
    key(Qt::Key_P, Qt::AltModifier);
    // The press takes effect with a delay, so an immediate check would pass even if the key had
    // worked. The count stays at the one launch from before.
    QTest::qWait(300);
    EXPECT_EQ(launcher.urls.size(), 1);
}

TEST_F(MainWindowRibbon, TheMiddleButtonSavesAScreenCaptureAndOpensItsFolder)
{
    QTest::mouseClick(window->centralWidget(), Qt::MiddleButton);
    // Stops here if nothing was launched, since first() must not be called on an empty list.
    ASSERT_EQ(launcher.urls.size(), 1);
    const QDir folder(launcher.urls.first().toLocalFile());
    EXPECT_EQ(folder.dirName(), QStringLiteral("ScreenShots"));
    // The data root is new for this test, so the one file found is the capture just made.
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 1);
}

TEST_F(MainWindowRibbon, TheCalculatorButtonStartsTheConfiguredCalculator)
{
    // The variable belongs to the whole process, so it is removed right after the click and before
    // the check, whatever the check's result.
    qputenv("TARNOLIS_CALCULATOR", "test-calculator");
    ribbon().setCurrentPage(5);
    QTest::mouseClick(button("ActCaculator"), Qt::LeftButton);
    qunsetenv("TARNOLIS_CALCULATOR");
    EXPECT_EQ(launcher.programs, QStringList({"test-calculator"}));
}

TEST_F(MainWindowRibbon, ADisabledCommandCannotFire)
{
    int lists = 0;
    // Counting in place of opening a window lets the test tell exactly how often the command
    // fired.
    window->MainRibbon().Wire(QStringLiteral("ActUserList"), [&] { ++lists; });
    AccessRights[8] = false;
    // Changing the array alone is not enough: this call carries the right over to the actions.
    window->ManageApplicationUserAccess();
    key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(action("ActUserList")->isEnabled());
    // Run() bypasses the keyboard, so it has to refuse a disabled command by itself and report
    // false.
    EXPECT_FALSE(window->MainRibbon().Run(QStringLiteral("ActUserList")));
    EXPECT_EQ(lists, 0);

    // The same shortcut works once the right is back, which shows that the zero above came from
    // the right and not from a wrong key.
    AccessRights[8] = true;
    window->ManageApplicationUserAccess();
    key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(lists, 1);
}

// Ctrl+A is the sale window's alone: it never opens the users list.
TEST_F(MainWindowRibbon, CtrlAOpensTheSaleWindowOnly)
{
    int sales = 0, lists = 0;
    window->MainRibbon().Wire(QStringLiteral("ActJobSale"), [&] { ++sales; });
    window->MainRibbon().Wire(QStringLiteral("ActUserList"), [&] { ++lists; });
    // Both rights are granted, so the users list stays at zero because of the key and not because
    // its command is disabled.
    AccessRights[8] = true;
    AccessRights[15] = true;
    window->ManageApplicationUserAccess();
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(sales, 1);
    EXPECT_EQ(lists, 0);
}

TEST_F(MainWindowRibbon, TheWiredCommandsAreThoseWhoseWorkExists)
{
    // Compared as sets, so the order of wiring does not matter, but a missing or an additional
    // name fails. Whoever wires a new command into the main window has to add it here too.
    const QStringList wired = window->MainRibbon().commands().WiredCommands();
    EXPECT_EQ(QSet<QString>(wired.begin(), wired.end()),
              (QSet<QString>{"ActExit", "ActScreenShot", "ActUserList", "ActDefineUsers", "ActTaxReturn", "ActCaculator", "ActPDFHelp", "ActChmHelp",
                             "ActChangeUser", "ActChangePassword", "ActChangeSystemFirmPeriod", "ActBackupDB",
                             "ActRestoreDB", "ActResetData", "ActRemoteSupport", "ActChangeBkImage", "ActClearBackgroundImage",
                             "ActReportSettings",
                             // master data
                             "ActJobUnits", "ActJobWarehouses", "ActJobPeople", "ActDefineJobUnit", "ActTelBook", "actCodingLen", "ActSystemSettings", "ActToDoJobs", "ActTipOfTheDay", "ActAboutUs",
                             // chart of accounts
                             "ActGeneralAccDef", "ActSubAccDef", "actDefaultCoding", "ActDeleteDefaultCoding",
                             "ActJobInitialCashBox", "ActJobStatistics",
                             // trade
                             "ActJobSale", "ActJobPurchase", "ActJobSaleReview", "ActJobPurchaseReview", "ActJobExpense",
                             "ActJobDepreciationExpense", "ActAccDocument", "ActIssueOpeningDoc",
                             "ActAccountingReports", "ActLedgers", "ActTrialBalance", "ActComparativeBalance",
                             "ActBalanceChart", "ActCapitalBill",
                             // statements
                             "ActFinancialStatements",
                             // money
                             "actJobReceipt", "ActJobPayment", "ActJobMoneyTransfer", "ActPayableCheques", "ActRecievableCheques",
                             // treasury registers
                             "ActJobsBank", "ActJobDefineCheques", "ActJobReceivableCheque", "ActJobInstallment",
                             // the trade report window
                             "ActJobBalances", "ActJobPersons", "ActJobPeopleInvoicePayoff", "ActJobSellerBuyer",
                             "ActJobGoodsBalance", "ActJobGoodsLedger", "ActJobIncomeExpenseAccount", "ActJobGoodsProfit",
                             "ActJobDisplayInvoices", "ActJobCashTurnover2", "ActJobCashTurnover", "ActJobSeasonalDeals",
                             "ActBillOfSale", "ActJobSalePayOff", "ActJobPurchasePayOff", "ActJobAllPeoplePayOff",
                             // the tax books, printed at once
                             "ActJobIncomeExpenseStatement", "ActJobsLedger", "ActJobValueAddedTax"}));

    // Its page is shown first, so that the click lands on a visible button.
    ribbon().setCurrentPage(3);
    QTest::mouseClick(button("ActTaxReturn"), Qt::LeftButton);
    EXPECT_EQ(dialogs.lastText(), MsgTaxReturnInPreparation);
    ribbon().setCurrentPage(5);
    QTest::mouseClick(button("ActChmHelp"), Qt::LeftButton);
    EXPECT_EQ(dialogs.lastText(), MsgClassifiedHelpInPreparation);

    // Replaces the closing question, which would otherwise wait for an answer: the window may
    // close, and no backup is made.
    window->SetCloseConfirmation([](bool &doBackUp) {
        doBackUp = false;
        return true;
    });
    action("ActExit")->trigger();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowRibbon, TheContactButtonOpensTheContactWindow)
{
    ASSERT_NE(window->spBtnContactInfo, nullptr);
    // The trailing space is part of the expected text.
    EXPECT_EQ(window->spBtnContactInfo->text(), QStringLiteral("تماس با ما "));
    EXPECT_TRUE(window->spBtnContactInfo->isVisible());
    QString shown;
    // Registered before the click, which returns only after the modal window has closed. If that
    // window never opens, the title stays empty and the last check fails.
    OnModal<TFrmContactUs>([&shown](TFrmContactUs &w) {
        shown = w.windowTitle();
        w.accept();
    });
    window->spBtnContactInfo->click();
    EXPECT_EQ(shown, ContactUsCaption);
}

TEST_F(MainWindowRibbon, ARightClickOnTheTitleRollsTheWindowUpToItAndTheNextRollsItBack)
{
    const QRect area = window->screen()->availableGeometry();
    window->resize(window->width(), area.height() - 2);
    const int full = window->height();
    // Makes sure the requested height was really granted, since rolling back is judged against it.
    ASSERT_EQ(full, area.height() - 2);
    const auto rightClickTitle = [this] {
        // Sent straight to the title line and handled before sendEvent() returns, so the height
        // can be checked at once.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5));
        QApplication::sendEvent(ribbon().titleLine(), &click);
    };
    rightClickTitle();
    EXPECT_EQ(window->height(), RolledUpHeight);
    EXPECT_TRUE(ribbon().titleLine()->geometry().top() < RolledUpHeight) << "the title line stays in sight";
    rightClickTitle();
    EXPECT_EQ(window->height(), full);
}

TEST_F(MainWindowRibbon, AServiceBusinessHasNoGoodsCommands)
{
    // Empty handlers keep both commands wired without opening anything, so whether they are
    // enabled depends on the business kind.
    for (const char *name : {"ActJobGoodsBalance", "ActJobStatistics"})
        window->MainRibbon().Wire(QLatin1String(name), [] {});
    // The starting point under a trading business, without which the disabled state below would
    // prove nothing.
    EXPECT_TRUE(action("ActJobGoodsBalance")->isEnabled());
    BusinessKind = ServiceBusiness;
    // The business kind is a plain global, so the ribbon takes up the change only when the menus
    // are managed again.
    window->ManageMenues();
    EXPECT_FALSE(action("ActJobGoodsBalance")->isEnabled());
    EXPECT_FALSE(action("ActJobStatistics")->isEnabled());
    EXPECT_EQ(ribbon().currentPage(), AccountingPageIndex);
}
