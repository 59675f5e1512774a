/*
 * Gathers the choices for three monthly reports in one window with a tab for each, and hands them
 * on as a request. The months, the turnover or balance basis and the money unit stand below the
 * tabs, so a choice made there carries over from page to page. ShowReport works on the current
 * tab: it checks that page's code boxes, lets request() build a TStatementRequest from the
 * controls and the open year, then shows the refusal, opens the chart preview or prints. List and
 * tab positions are turned straight into levels, months and report types, so the order in which
 * they are filled matters.
 */
#include "reports/ui/MonthlyReportsForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounting/ui/SearchAccountsForm.h"
#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "common/ui/NumberBox.h"
#include "data/Session.h"
#include "platform/ui/LatinDigitInput.h"
#include "reports/ReportKit.h"
#include "reports/ui/ChartPreviewForm.h"
#include "reports/ui/ReportOptionsForm.h"
#include "reports/ui/SelectionWindowParts.h"

namespace {

const QString WindowCaption = QStringLiteral(" گزارشهای جامع مالی");
// The order follows TAccountKind, whose values are taken as position + 1: the first caption gives
// 1, the fourth gives 4. MonthlyChoice and pickChartAccount both count on it.
const QStringList LevelCaptions{QStringLiteral("گروه"), QStringLiteral("كل"), QStringLiteral("معين"), QStringLiteral("تفصيلي")};

QComboBox *levelList(const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(LevelCaptions);
    return box;
}

// An empty box passes the validator, so a code may be left out. The limit of 24 counts separators
// too: "1,234" uses five of them.
QLineEdit *codeEdit(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // Digits of either keyboard, grouped or not: what is no code is refused when it is read.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\u06F0-\u06F9\u0660-\u0669,\u066C\u060C]{0,24}")), e));
    AcceptLocalDigits(e);
    return e;
}

} // namespace

TFrmMonthlyReports::TFrmMonthlyReports(const TSession &Session, QWidget *parent, const TPrintSetup *Output)
    : QDialog(parent), m_caption(WindowCaption), m_output(Output)
{
    setObjectName(QStringLiteral("FrmMonthlyReports"));
    setWindowTitle(m_caption);
    setLayoutDirection(Qt::RightToLeft);
    ReadOpenYear(Session, m_year); // a failed question is said; the pages need only the open year

    PgControlReports = new QTabWidget(this);

    // ---- the comparative balance ----
    auto *balance = new QWidget;
    auto *balanceGrid = new QGridLayout(balance);
    CmbBoxAccBalance = levelList(QStringLiteral("CmbBoxAccBalance"), balance);
    // Named by the same constant that ShowReport compares with a refusal's fieldName to bring the
    // focus back here.
    EditFromCodeBalance = codeEdit(FieldAccountFromCode, balance);
    EditToCodeBalance = codeEdit(QStringLiteral("EditToCodeBalance"), balance);
    balanceGrid->addWidget(new QLabel(QStringLiteral("سطح حساب: "), balance), 0, 0);
    balanceGrid->addWidget(CmbBoxAccBalance, 0, 1);
    balanceGrid->addWidget(new QLabel(QStringLiteral("از کد: "), balance), 1, 0);
    balanceGrid->addWidget(EditFromCodeBalance, 1, 1);
    balanceGrid->addWidget(new QLabel(QStringLiteral("تا کد: "), balance), 1, 2);
    balanceGrid->addWidget(EditToCodeBalance, 1, 3);
    balanceGrid->setRowStretch(2, 1);

    // ---- the chart ----
    auto *chart = new QWidget;
    auto *chartGrid = new QGridLayout(chart);
    auto *amountType = new QGroupBox(QStringLiteral("  ماهیت حساب  "), chart);
    // The position in this row becomes AmountSide: 0 debit, 1 credit, 2 both.
    RadGrpAmountType = RadioRow(amountType, {QStringLiteral("بدهکار"), QStringLiteral("بستانکار"), QStringLiteral("بدهکار بستانکار")});
    cmbBoxAccountLevel = levelList(QStringLiteral("cmbBoxAccountLevel"), chart);
    EditAccountCode = codeEdit(QStringLiteral("EditAccountCode"), chart);
    BitBtnSelectAccount = new QPushButton(QStringLiteral("..."), chart);
    BitBtnSelectAccount->setObjectName(QStringLiteral("BitBtnSelectAccount"));
    chkBoxShowTable = new QCheckBox(QStringLiteral("نمایش جدول همراه نمودار"), chart);
    chkBoxShowTable->setObjectName(QStringLiteral("chkBoxShowTable"));
    BitBtnDrawChart = new QPushButton(QStringLiteral("نمودار"), chart);
    BitBtnDrawChart->setObjectName(QStringLiteral("BitBtnDrawChart"));
    chartGrid->addWidget(amountType, 0, 0, 1, 4);
    chartGrid->addWidget(cmbBoxAccountLevel, 1, 0);
    chartGrid->addWidget(EditAccountCode, 1, 1);
    chartGrid->addWidget(BitBtnSelectAccount, 1, 2);
    chartGrid->addWidget(chkBoxShowTable, 2, 0, 1, 2);
    chartGrid->addWidget(BitBtnDrawChart, 2, 3);
    chartGrid->setRowStretch(3, 1);

    // ---- the capital statement ----
    auto *capital = new QWidget;
    auto *capitalGrid = new QGridLayout(capital);
    cmbBoxCapitalBillMonth = new QComboBox(capital);
    cmbBoxCapitalBillMonth->setObjectName(QStringLiteral("cmbBoxCapitalBillMonth"));
    // PersianMonthNames is read from index 1, so a month stands at list index month - 1; request()
    // adds the 1 back.
    for (int m = 1; m <= 12; ++m)
        cmbBoxCapitalBillMonth->addItem(PersianMonthNames[m]);
    // Needs m_year, so ReadOpenYear has to run before this page is built.
    LblFiscalYear = new QLabel(QString::number(m_year.FiscalYear), capital);
    LblFiscalYear->setObjectName(QStringLiteral("LblFiscalYear"));
    capitalGrid->addWidget(new QLabel(QStringLiteral("منتهی به پایان ماه : "), capital), 0, 0);
    capitalGrid->addWidget(cmbBoxCapitalBillMonth, 0, 1);
    capitalGrid->addWidget(LblFiscalYear, 0, 2);
    capitalGrid->setRowStretch(1, 1);

    // The tabs are added in the order of the Page enum. Its values are compared with
    // currentIndex() throughout, so a tab moved or put in between needs the enum and the settings
    // button's type list changed with it.
    PgControlReports->addTab(balance, QStringLiteral("تراز مقایسه ای"));
    PgControlReports->addTab(chart, QStringLiteral("نمودار"));
    PgControlReports->addTab(capital, QStringLiteral("صورتحساب سرمایه"));

    // ---- the months and the amounts' basis, shared by the comparative balance and the chart ----
    auto *months = new QGroupBox(QStringLiteral(" انتخاب ماه های سال "), this);
    auto *monthsLayout = new QVBoxLayout(months);
    ChkListBoxMonths = new QListWidget(months);
    ChkListBoxMonths->setObjectName(QStringLiteral("ChkListBoxMonths"));
    // Top to bottom with wrapping folds the twelve months into columns within the fixed height.
    ChkListBoxMonths->setFlow(QListView::TopToBottom);
    ChkListBoxMonths->setWrapping(true);
    ChkListBoxMonths->setFixedHeight(90);
    for (int m = 1; m <= 12; ++m) {
        auto *item = new QListWidgetItem(PersianMonthNames[m], ChkListBoxMonths);
        // Leaving out ItemIsSelectable means a row can be ticked but not highlighted, so the check
        // marks alone show the choice. The check state set next is what makes the box appear at
        // all.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto *monthButtons = new QHBoxLayout;
    BitBtnSelectAll = new QPushButton(QStringLiteral("انتخاب همه"), months);
    BitBtnDeselectAll = new QPushButton(QStringLiteral("عدم انتخاب همه"), months);
    monthButtons->addWidget(BitBtnSelectAll);
    monthButtons->addWidget(BitBtnDeselectAll);
    monthsLayout->addWidget(ChkListBoxMonths);
    monthsLayout->addLayout(monthButtons);
    auto *compareBase = new QGroupBox(QStringLiteral("  بر اساس "), this);
    // Turnover is 0 and balance 1; MonthlyChoice sets ByBalance by comparing with 1.
    radGrpCompareBase = RadioRow(compareBase, {QStringLiteral("گردش"), QStringLiteral("مانده")});
    auto *amountBase = new QGroupBox(QStringLiteral("  مبالغ بر حسب  "), this);
    radGrpAmountBase = RadioRow(amountBase, MoneyUnitCaptions);

    // The row comes before the connects below, as nothing else here gives BitBtnShowReport and
    // BitBtnReportSettings their buttons.
    QHBoxLayout *buttons = SelectionButtonRow(this, {BitBtnShowReport, BitBtnReportSettings, BitBtnHelp, BitBtnExit});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PgControlReports);
    layout->addWidget(months);
    layout->addWidget(compareBase);
    layout->addWidget(amountBase);
    layout->addLayout(buttons);

    // The capital statement runs up to one month picked on its own page, so the month list and the
    // basis are hidden there while the money unit stays. The two group boxes are captured as
    // pointer copies because the lambda is still called after the constructor has returned.
    const auto showShared = [this, months, compareBase] {
        const bool monthly = PgControlReports->currentIndex() != CapitalBillPage;
        months->setVisible(monthly);
        compareBase->setVisible(monthly);
    };
    connect(PgControlReports, &QTabWidget::currentChanged, this, showShared);
    connect(BitBtnSelectAll, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < ChkListBoxMonths->count(); ++i)
            ChkListBoxMonths->item(i)->setCheckState(Qt::Checked);
    });
    connect(BitBtnDeselectAll, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < ChkListBoxMonths->count(); ++i)
            ChkListBoxMonths->item(i)->setCheckState(Qt::Unchecked);
    });
    // a code belongs to its level: another level empties it
    connect(cmbBoxAccountLevel, &QComboBox::currentIndexChanged, EditAccountCode, &QLineEdit::clear);
    connect(BitBtnSelectAccount, &QPushButton::clicked, this, [this] { pickChartAccount(); });
    // ShowReport goes by the current tab, so the chart page is made current before the call.
    connect(BitBtnDrawChart, &QPushButton::clicked, this, [this] {
        PgControlReports->setCurrentIndex(ChartPage);
        ShowReport();
    });
    connect(BitBtnShowReport, &QPushButton::clicked, this, [this] { ShowReport(); });
    connect(BitBtnReportSettings, &QPushButton::clicked, this, [this] {
        // Indexed by the current tab, so the order is that of the Page enum.
        static constexpr TReportType types[] = {ComparativeBalance, DrawComparativeBalanceChart, CapitalBill};
        TFrmReportOptions::ShowReportSettingsDialog(types[PgControlReports->currentIndex()]);
    });
    // The first tab became current before currentChanged was connected, so the first state is set
    // by hand.
    showShared();
    resize(620, 520);
}

// Leaves the other pages in place and only hides the tab bar, so the user can't switch away. The
// title is built from m_caption, not from the present title, so a second call replaces the page
// name instead of adding another.
void TFrmMonthlyReports::SetActivePage(Page Which)
{
    PgControlReports->setCurrentIndex(Which);
    PgControlReports->tabBar()->setVisible(false);
    setWindowTitle(m_caption + QStringLiteral(" --> ")
                   + (Which == CapitalBillPage ? QStringLiteral("صورت حساب سرمايه") : PgControlReports->tabText(Which)));
}

TMonthlyChoice TFrmMonthlyReports::MonthlyChoice() const
{
    TMonthlyChoice c;
    // Row 0 is month 1, so the bits used are 1 to 12 and bit 0 stays untouched.
    for (int i = 0; i < ChkListBoxMonths->count(); ++i)
        c.Months.set(i + 1, ChkListBoxMonths->item(i)->checkState() == Qt::Checked);
    const bool chart = PgControlReports->currentIndex() == ChartPage;
    // Two pages have a level list of their own; the chart's is read on the chart page, the
    // balance's on the others. Index 1 gives TAccountKind(2).
    c.Level = TAccountKind((chart ? cmbBoxAccountLevel : CmbBoxAccBalance)->currentIndex() + 1);
    // The codes are read here without any message. ShowReport has the active page's boxes checked
    // first, so a caller that comes straight to this method has to do without that check.
    c.FromCode = ReadBoxNumber(EditFromCodeBalance->text()).Whole;
    c.ToCode = ReadBoxNumber(EditToCodeBalance->text()).Whole;
    c.AccountCode = ReadBoxNumber(EditAccountCode->text()).Whole;
    c.ByBalance = CheckedIndex(radGrpCompareBase) == 1;
    c.AmountSide = Byte(CheckedIndex(RadGrpAmountType));
    c.ShowTable = chkBoxShowTable->isChecked();
    c.MoneyUnit = CheckedIndex(radGrpAmountBase);
    return c;
}

// The first two pages share MonthlyChoice. The capital statement needs only its month, the money
// unit and the open year, and takes list index 0 as month 1.
TStatementRequest TFrmMonthlyReports::request() const
{
    switch (PgControlReports->currentIndex()) {
    case ComparativeBalancePage: return ComparativeBalanceRequest(MonthlyChoice(), m_year);
    case ChartPage: return ComparativeChartRequest(MonthlyChoice(), m_year);
    default: return CapitalBillRequest(cmbBoxCapitalBillMonth->currentIndex() + 1, CheckedIndex(radGrpAmountBase), m_year);
    }
}

bool TFrmMonthlyReports::ShowReport()
{
    // The page's code boxes read as typed, or refused at the box: never read as none.
    std::int64_t code = 0;
    // Only the active page's boxes are checked, so text left on another page can't hold up this
    // report. The number read into code is thrown away; request() reads the boxes again.
    const int page = PgControlReports->currentIndex();
    if (page == ComparativeBalancePage
        && (!ReadWholeNumberBox(EditFromCodeBalance, code) || !ReadWholeNumberBox(EditToCodeBalance, code)))
        return false;
    if (page == ChartPage && !ReadWholeNumberBox(EditAccountCode, code))
        return false;
    const TStatementRequest r = request();
    // A refused request carries its reason in Refused, which is read only inside this branch. The
    // from-code box is the one control that gets the focus back; for other refusals the message
    // stands alone.
    if (!r.ok()) {
        ShowMessageDlg(r.Refused->message, mtWarning, mbOK);
        if (r.Refused->fieldName == FieldAccountFromCode)
            EditFromCodeBalance->setFocus();
        return false;
    }
    // The chart goes to its preview window, the other two types to PrintReport. Both are given
    // m_output, which is null unless the creator of the window passed one.
    if (r.Params.Type == DrawComparativeBalanceChart)
        return TfrmChartPreview::ShowComparativeChart(r.Params, this, m_output);
    return PrintReport(r.Params, TPrintHow{m_output});
}

// Lets the user search for an account of the level chosen on the chart page and writes its code
// into the box.
void TFrmMonthlyReports::pickChartAccount()
{
    const TAccountKind level = TAccountKind(cmbBoxAccountLevel->currentIndex() + 1);
    TAccounts chosen;
    // Emptied before the search, so giving up the search leaves no code behind rather than the
    // former one.
    EditAccountCode->clear();
    if (!TfrmSearchAccounts::PickAccount(level, QString(), chosen, SqlCondition(), this))
        return;
    // The chosen account has a code field for each level, so the one for the list's level is
    // taken; a level that is none of the first three falls to the detail code.
    const std::int64_t code = level == Group     ? chosen.GroupCode
                              : level == General ? chosen.GeneralCode
                              : level == Subsidiary ? chosen.SubsidiaryCode
                                                    : chosen.DetailCode;
    // Zero counts as no code and leaves the box empty instead of showing "0".
    if (code != 0)
        EditAccountCode->setText(QString::number(code));
}
