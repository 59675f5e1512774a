// The accounting reports window taken from the ribbon, on both engines: the ledgers tab prints a
// cash ledger from document 50 with its balance brought forward; the trial balance tab refuses
// six columns without a start date and prints two columns of a dated range to the last day of a
// leap year; every tab together under the all-reports command; the monthly reports' commands;
// the report type each choice makes; and the requests refused, each with its message and the
// focus on the field at fault.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "common/AmountUnit.h"
#include "common/MessageDlgUnit.h"
#include "platform/ui/SolarDateEdit.h"
#include "reports/AccountingBooksFixture.h"
#include "reports/ui/SelectReportsForm.h"
#include "shell/ui/AccountWindows.h"
#include "shell/ui/RibbonBuilder.h"
#include "support/ui/ModalWindows.h"

namespace {

// Texts expected on the printed pages and in the messages. They are compared letter by letter, so
// the Arabic and Persian forms of similar letters must stay as they are.
const QString CarriedFrom = QStringLiteral("جمع نقل از صفحه قبل");
const QString GrandTotal = QStringLiteral("جمع کل");
const QString Debtor = QStringLiteral("بد");
const QString RequestedEmpty = QStringLiteral("گزارش درخواست شده خالي است، لطفاً پارامترهاي گزارش را بازبيني نماييد.");

// Fixture that adds a ribbon with the account commands to the accounting books. Tests enter
// documents with pair, then either open the window through a command or build it themselves and
// call its methods directly.
class ReportsWindow : public AccountingBooks
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AccountingBooks::SetUp());
        // The dates used in the tests fall in 1403, a leap year of the solar calendar, so
        // 1403/12/30 is a real day.
        CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
        ribbon = std::make_unique<TMainRibbon>(&main);
        WireAccountCommands(*ribbon, &main);
        // Only bit 25 is set, and that one right is enough for all the commands run in these
        // tests.
        ribbon->ApplyAccess(std::int64_t(1) << 25, TradingBusiness);
    }
    void TearDown() override
    {
        ribbon.reset();
        AccountingBooks::TearDown();
    }

    // Runs the command; Act works in the window it opens, which is closed afterwards.
    void fromRibbon(const QString &command, std::function<void(TFrmSelectReports &)> act)
    {
        // Run answering true does not show that the window came up, so the handler records it and
        // the test asserts both.
        bool opened = false;
        // The handler is registered first because Run blocks while the window is open. opened can
        // be captured by reference, since the handler runs before this function returns.
        OnModal<TFrmSelectReports>([&opened, act](TFrmSelectReports &window) {
            opened = true;
            act(window);
            window.reject();
        });
        ASSERT_TRUE(ribbon->Run(command));
        ASSERT_TRUE(opened);
    }

    static void click(QAbstractButton *button) { button->click(); }

    // Declared before the ribbon, which is given its address, and therefore destroyed after it.
    QWidget main;
    std::unique_ptr<TMainRibbon> ribbon;
};

TEST_P(ReportsWindow, TheLedgersTabPrintsACashLedgerFromDocument50WithItsBalanceBroughtForward)
{
    // Documents 10 and 20 lie before the range and survive only as the balance brought forward:
    // 1000 debit less 300 credit gives 700. Document 50 credits 200 more, which leaves 500.
    pair(10, QStringLiteral("1403/01/10"), Cash, CashBox, Income, Sales, 1000);
    pair(20, QStringLiteral("1403/01/20"), Rent, Shop, Cash, CashBox, 300);
    pair(50, QStringLiteral("1403/02/01"), Rent, Shop, Cash, CashBox, 200);
    bool printedOk = false;
    fromRibbon(QStringLiteral("ActLedgers"), [&](TFrmSelectReports &w) {
        EXPECT_EQ(w.windowTitle(), SelectReportsCaption + QStringLiteral(" --> ") + QStringLiteral("دفاتر"));
        // A command for one kind of report hides the tab bar, so the user cannot wander to another
        // tab.
        EXPECT_FALSE(w.PgControlReports->tabBar()->isVisible());
        EXPECT_EQ(w.PgControlReports->currentIndex(), int(TFrmSelectReports::LedgersPage));
        // The journal has no account range but a summary form; a ledger the other way round.
        EXPECT_FALSE(w.GrpBoxLederAccounts->isVisible());
        EXPECT_TRUE(w.GrpBoxSummaryLedger->isVisible());
        click(w.RadGrpLedgerType->button(1));
        EXPECT_TRUE(w.GrpBoxLederAccounts->isVisible());
        // The same code at both ends narrows the ledger to the cash account.
        w.EditAccFromCode->setText(QString::number(Cash));
        w.EditAccToCode->setText(QString::number(Cash));
        // Choosing the document constraint enables its group of fields, so it comes before the
        // typing into them.
        click(w.radBtnDocConstraint);
        EXPECT_TRUE(w.GrpBoxAccConstraint->isEnabled());
        QTest::keyClicks(w.EditFromDocCode, QStringLiteral("50"));
        // The result is kept in a local, because the printed pages are checked after the window
        // has been closed.
        printedOk = w.ShowReport();
    });
    ASSERT_TRUE(printedOk);
    // The first row carries the debit and credit totals with the balance of 700. The second is
    // document 50 alone, ending at 500.
    EXPECT_TRUE(HasRows(printed(), 1,
                        {{CarriedFrom, AmountText(1000), AmountText(300), Debtor, AmountText(700)},
                         {AmountText(1), AmountText(50), marked(QStringLiteral("1403/02/01")), marked(QStringLiteral("بستانکار 50")),
                          QString(), AmountText(200), Debtor, AmountText(500)}}));
}

TEST_P(ReportsWindow, TheTrialBalanceTabRefusesSixColumnsWithoutAStartDateAndPrintsADatedRange)
{
    // Document 1 lies before the start date chosen below. Had it been counted, the closing balance
    // would be 500 and not 400.
    pair(1, QStringLiteral("1403/01/10"), Rent, Shop, Cash, CashBox, 100);
    pair(2, QStringLiteral("1403/02/10"), Rent, Shop, Cash, CashBox, 500);
    pair(3, QStringLiteral("1403/02/11"), Rent, Shop, Cash, CashBox, 200);
    pair(4, QStringLiteral("1403/12/30"), Cash, CashBox, Rent, Shop, 300);
    bool sixPrinted = true, twoPrinted = false;
    fromRibbon(QStringLiteral("ActTrialBalance"), [&](TFrmSelectReports &w) {
        EXPECT_EQ(w.windowTitle(), SelectReportsCaption + QStringLiteral(" --> ") + QStringLiteral("تراز آزمایشی"));
        EXPECT_EQ(w.PgControlReports->currentIndex(), int(TFrmSelectReports::TrialBalancePage));
        // Six columns: zero balances too, and no higher levels.
        w.CmbBoxAccBalance->setCurrentIndex(1);
        EXPECT_TRUE(w.ChkBoxWithHighLevel->isEnabled());
        // Choosing six columns ticks the zero balances and takes away the higher levels, even
        // though the level chosen above had just offered them.
        click(w.RadGrpBalanceType->button(2));
        EXPECT_TRUE(w.ChkBoxZero->isChecked());
        EXPECT_FALSE(w.ChkBoxWithHighLevel->isEnabled());
        dialogs.clear();
        // No start date has been chosen yet, which is what this request is refused for.
        sixPrinted = w.ShowReport();
        EXPECT_EQ(dialogs.lastText(), MsgSixColumnsStartDate);

        // Two columns leave the box as six left it; choosing the level again offers it.
        click(w.RadGrpBalanceType->button(0));
        EXPECT_FALSE(w.ChkBoxWithHighLevel->isEnabled());
        // The highest level has nothing above it to add, so the box stays disabled here and
        // becomes available again at the next level.
        w.CmbBoxAccBalance->setCurrentIndex(0);
        EXPECT_FALSE(w.ChkBoxWithHighLevel->isEnabled());
        w.CmbBoxAccBalance->setCurrentIndex(1);
        EXPECT_TRUE(w.ChkBoxWithHighLevel->isEnabled());
        // Only the start of the account range is filled in. The report must accept an open end and
        // print the start code in its heading.
        w.EditFromCodeBalance->setText(QString::number(Rent));
        click(w.radBtnDateConstraint);
        // The date mode starts at the first document.
        EXPECT_EQ(w.sdpFromDate->date(), QStringLiteral("1403/01/10"));
        w.sdpFromDate->setDate(QStringLiteral("1403/02/01"));
        w.sdpToDate->setDate(QStringLiteral("1403/12/30"));
        twoPrinted = w.ShowReport();
    });
    EXPECT_FALSE(sixPrinted);
    ASSERT_TRUE(twoPrinted);
    // Turnover 700 debit and 300 credit: 400 in the closing debit cell.
    EXPECT_TRUE(HasRows(printed(), 1,
                        {PrintedRow{PlainNumber(Rent), enclosed(QStringLiteral("هزینه اجاره")), AmountText(400), QString()},
                         {GrandTotal, AmountText(400), QString()}}));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("از كد: 601")));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("تا تاريخ: ") + RLM + QStringLiteral("1403/12/30")));
}

TEST_P(ReportsWindow, TheAllReportsCommandShowsEveryTabAndSaysWhenTheReportIsEmpty)
{
    fromRibbon(QStringLiteral("ActAccountingReports"), [&](TFrmSelectReports &w) {
        EXPECT_EQ(w.windowTitle(), SelectReportsCaption);
        EXPECT_TRUE(w.PgControlReports->tabBar()->isVisible());
        // All five pages are present here, as they are under the commands for a single tab. What
        // differs is whether the tab bar shows.
        EXPECT_EQ(w.PgControlReports->count(), 5);
        dialogs.clear();
        // No document was entered in this test, so the request is valid but finds nothing to
        // print.
        EXPECT_FALSE(w.ShowReport());
        EXPECT_EQ(dialogs.lastText(), RequestedEmpty);
        // The report type follows the current tab. With no account code and the first level
        // selected, the trial balance covers all the groups.
        w.PgControlReports->setCurrentIndex(TFrmSelectReports::TrialBalancePage);
        EXPECT_EQ(w.DetermineReportType(), AllGroupBalance);
    });
}

// The month-by-month reports are tabs of the same window, each command opening it on its tab
// alone under a caption naming it, the months of the comparative balance and the chart all ticked.
TEST_P(ReportsWindow, TheMonthlyCommandsOpenTheAccountingReportsWindowOnTheirTabAlone)
{
    struct Case {
        QString command;
        int page;
        QString caption;
        bool monthsTicked;
    };
    const Case cases[] = {
        {QStringLiteral("ActComparativeBalance"), TFrmSelectReports::ComparativeBalancePage, QStringLiteral("تراز مقایسه ای"), true},
        {QStringLiteral("ActBalanceChart"), TFrmSelectReports::ChartPage, QStringLiteral("نمودار"), true},
        {QStringLiteral("ActCapitalBill"), TFrmSelectReports::CapitalBillPage, QStringLiteral("صورت حساب سرمايه"), false},
    };
    for (const Case &c : cases) {
        // Starting values that would fail the checks on the page and the tabs, should the window
        // never open.
        int shown = -1, ticked = 0;
        bool tabs = true, months = false;
        QString title;
        OnModal<TFrmSelectReports>([&](TFrmSelectReports &w) {
            shown = w.PgControlReports->currentIndex();
            tabs = w.PgControlReports->tabBar()->isVisible();
            title = w.windowTitle();
            // isVisibleTo asks whether the group would show along with its window, so the answer
            // does not depend on the window being on screen at that moment.
            months = w.GrpBoxMonths->isVisibleTo(&w);
            for (int i = 0; i < w.ChkListBoxMonths->count(); ++i)
                ticked += w.ChkListBoxMonths->item(i)->checkState() == Qt::Checked;
            EXPECT_EQ(w.PgControlReports->count(), 5);
            w.reject();
        });
        ASSERT_TRUE(ribbon->Run(c.command));
        EXPECT_EQ(shown, c.page) << c.command.toStdString();
        EXPECT_FALSE(tabs) << c.command.toStdString();
        EXPECT_EQ(title, SelectReportsCaption + QStringLiteral(" --> ") + c.caption);
        EXPECT_EQ(months, c.monthsTicked) << c.command.toStdString();
        if (c.monthsTicked)
            EXPECT_EQ(ticked, 12) << c.command.toStdString();
    }
}

// Builds the window afresh for each case, sets the controls of both tabs alike and lets the page
// decide which of them count. The type is checked twice: as determined from the controls and as
// carried by the request.
TEST_P(ReportsWindow, EachChoiceMakesItsReportType)
{
    struct Case {
        int page, choice; // the ledger type or the balance level
        const char *fromCode;
        bool summary;
        TReportType type;
        int level;
    };
    // For a balance, an account code turns the report over all accounts into the one over a range:
    // level 1 gives AllGeneralBalance with no code and GeneralBalance with 601. For a ledger, the
    // choice of button alone sets the type, and the journal has no account level.
    const Case cases[] = {
        {0, 0, "", true, Journal, AkNone},
        {0, 1, "101", true, GeneralLedger, General},
        {0, 2, "", false, SubsidiaryLedger, Subsidiary},
        {0, 3, "", false, DetailLedger, Detail},
        {1, 0, "", false, AllGroupBalance, Group},
        {1, 1, "", false, AllGeneralBalance, General},
        {1, 1, "601", false, GeneralBalance, General},
        {1, 3, "5", false, DetailBalance, Detail},
    };
    pair(1, QStringLiteral("1403/01/10"), Cash, CashBox, Income, Sales, 1000);
    for (const Case &c : cases) {
        TFrmSelectReports w;
        w.SetActivePage(c.page);
        click(w.RadGrpLedgerType->button(c.choice));
        w.CmbBoxAccBalance->setCurrentIndex(c.choice);
        w.EditAccFromCode->setText(QLatin1String(c.fromCode));
        w.EditFromCodeBalance->setText(QLatin1String(c.fromCode));
        w.ChkBoxSummaryLedger->setChecked(c.summary);
        // Summing by date is selected in all cases, which is why none of the requests may carry
        // the by-document flag.
        click(w.RadBtnDate);
        EXPECT_EQ(w.DetermineReportType(), c.type) << c.page << " " << c.choice;
        w.ShowReport();
        EXPECT_EQ(w.LastRequest().Type, c.type);
        EXPECT_EQ(int(w.LastRequest().AccountLevel), c.level) << c.type;
        // An empty code converts to 0, so a request with no start account is expected to hold 0.
        EXPECT_EQ(w.LastRequest().FromAccount, QByteArray(c.fromCode).toLongLong()) << c.type;
        // Only the journal and the general ledger are summed, here by date.
        const bool summed = c.summary && (c.type == Journal || c.type == GeneralLedger);
        EXPECT_EQ(w.LastRequest().Flags.has(TReportFlag::SummaryForm), summed) << c.type;
        EXPECT_FALSE(w.LastRequest().Flags.has(TReportFlag::SummaryByDocument)) << c.type;
    }
}

// Each case brings a fresh window into one faulty state and names the widget to blame. The request
// must be refused with that case's message, leave the focus on that widget and make no new
// document.
TEST_P(ReportsWindow, ARefusedRequestSaysWhyAndFocusesTheFieldAtFault)
{
    struct Case {
        const char *name;
        // Returning the widget from the function that sets up the fault keeps the two together,
        // and it can only be known once the case's window exists.
        std::function<QWidget *(TFrmSelectReports &)> set; // answers the field at fault
        QString message;
    };
    const Case cases[] = {
        {"a date outside the period",
         [](TFrmSelectReports &w) {
             w.radBtnDateConstraint->click();
             w.sdpFromDate->setDate(QStringLiteral("1402/12/01"));
             return w.sdpFromDate;
         },
         QStringLiteral("تاريخ وارد شده با دوره مالي متناظر (  1403/01/01 تا 1403/12/30) تناسب ندارد!")},
        {"reversed dates",
         [](TFrmSelectReports &w) {
             w.radBtnDateConstraint->click();
             w.sdpFromDate->setDate(QStringLiteral("1403/05/01"));
             w.sdpToDate->setDate(QStringLiteral("1403/04/01"));
             return w.sdpFromDate;
         },
         MsgStartDateAfterEnd},
        {"reversed document numbers",
         [](TFrmSelectReports &w) {
             w.radBtnDocConstraint->click();
             w.EditFromDocCode->setText(QStringLiteral("9"));
             w.EditToDocCode->setText(QStringLiteral("3"));
             return w.EditFromDocCode;
         },
         MsgEndCodeBeforeStart},
        {"reversed ledger accounts",
         [](TFrmSelectReports &w) {
             // The journal has no account range, so a ledger with accounts is chosen before the
             // reversed codes are set.
             w.RadGrpLedgerType->button(1)->click();
             w.EditAccFromCode->setText(QStringLiteral("601"));
             w.EditAccToCode->setText(QStringLiteral("101"));
             return w.EditAccFromCode;
         },
         MsgEndCodeBeforeStart},
        {"reversed trial balance accounts",
         [](TFrmSelectReports &w) {
             // Only the range of the active page is examined, so the trial balance page has to be
             // made current.
             w.SetActivePage(TFrmSelectReports::TrialBalancePage);
             w.EditFromCodeBalance->setText(QStringLiteral("6"));
             w.EditToCodeBalance->setText(QStringLiteral("1"));
             return w.EditFromCodeBalance;
         },
         MsgEndCodeBeforeStart},
        // Persian digits pasted read as the codes they are; what reads as no code is refused.
        {"reversed document numbers pasted in Persian digits",
         [](TFrmSelectReports &w) {
             w.radBtnDocConstraint->click();
             // insert puts the text in at once, as a paste does, instead of key by key. The two
             // digits are 9 and 3, so the range is reversed just as in the plain case above.
             w.EditFromDocCode->insert(QStringLiteral("\u06F9"));
             w.EditToDocCode->insert(QStringLiteral("\u06F3"));
             return w.EditFromDocCode;
         },
         MsgEndCodeBeforeStart},
        {"a document number badly grouped",
         [](TFrmSelectReports &w) {
             w.radBtnDocConstraint->click();
             // A separator followed by a single digit is no proper thousands group, so the text is
             // refused and not read as 10.
             w.EditToDocCode->insert(QStringLiteral("1,0"));
             return w.EditToDocCode;
         },
         MsgBoxNotANumber},
        {"a ledger account past the edge",
         [](TFrmSelectReports &w) {
             w.RadGrpLedgerType->button(1)->click();
             // Sixteen nines exceed MaxBoxNumber. The message then has a second line naming the
             // largest number allowed.
             w.EditAccToCode->insert(QStringLiteral("9999999999999999"));
             return w.EditAccToCode;
         },
         MsgBoxTooLarge + QStringLiteral("\r\n") + FormatMessageText(MsgBoxLargestIs, {AmountInMessage(MaxBoxNumber)})},
    };
    pair(1, QStringLiteral("1403/01/10"), Cash, CashBox, Income, Sales, 1000);
    // Taken once before the loop and compared after it: none of the refused requests may have
    // replaced the last document.
    const auto before = DM_Reports().LastDocument();
    for (const Case &c : cases) {
        TFrmSelectReports w;
        QWidget *atFault = c.set(w);
        dialogs.clear();
        EXPECT_FALSE(w.ShowReport()) << c.name;
        EXPECT_EQ(dialogs.lastText(), c.message) << c.name;
        // A compound field such as the date edit may pass the focus to a child, so a focused
        // descendant counts too. The window's own focusWidget is asked, which works even though
        // the window is never shown.
        EXPECT_EQ(w.focusWidget() == atFault || atFault->isAncestorOf(w.focusWidget()), true) << c.name;
    }
    EXPECT_EQ(DM_Reports().LastDocument(), before);
}

// Enter in a field presses "مشاهده", the window's default button: here its refusal is said.
TEST_P(ReportsWindow, EnterInAFieldAsksForTheReport)
{
    TFrmSelectReports w;
    w.show();
    EXPECT_TRUE(w.BitBtnShowReport->isDefault());
    w.radBtnDocConstraint->click();
    w.EditFromDocCode->setText(QStringLiteral("9"));
    w.EditToDocCode->setText(QStringLiteral("3"));
    // The cursor is put in the end field, so the focus found on the start field afterwards comes
    // from the refusal.
    w.EditToDocCode->setFocus();
    dialogs.clear();
    // The line edit does not use up Return, so the dialog passes it on to its default button. The
    // range from 9 to 3 is reversed and must be refused.
    QTest::keyClick(w.EditToDocCode, Qt::Key_Return);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("كد پايان نبايد از كد شروع كوچكتر باشد!"));
    EXPECT_EQ(w.focusWidget(), w.EditFromDocCode);
}

// Runs every test of this suite once per database engine, so the expected pages must be the same
// on both.
INSTANTIATE_ON_BOTH_ENGINES(ReportsWindow);

} // namespace
