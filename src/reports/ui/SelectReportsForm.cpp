#include "reports/ui/SelectReportsForm.h"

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
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "accounting/ui/SearchAccountsForm.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "common/ui/DataWindowUi.h"
#include "common/UtilsUnit.h"
#include "common/ui/NumberBox.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountingReports.h"
#include "data/MethodsLookups.h"
#include "platform/ui/LatinDigitInput.h"
#include "platform/ui/SolarDateEdit.h"
#include "reports/ReportRun.h"
#include "reports/SelectJobsReportsUnit.h"
#include "reports/ui/ChartPreviewForm.h"
#include "reports/ui/ReportOptionsForm.h"
#include "reports/ui/SelectionWindowParts.h"

using namespace Qt::StringLiterals;

const QString SelectReportsCaption = u" گزارشهای جامع مالی"_s;
const QString MsgSixColumnsStartDate = u"لطفاً تاريخ شروع براي تراز شش ستوني را تعيين نماييد!"_s;

namespace {

constexpr int AccountingReportsHelpPage = 189; // the guide's chapter on the ledgers, balances and charts

const QString TabCaptions[] = {u"دفاتر"_s, u"تراز آزمایشی"_s, u"تراز مقایسه ای"_s, u"نمودار"_s, u"صورتحساب سرمایه"_s};
const QStringList LevelCaptions{u"گروه"_s, u"كل"_s, u"معين"_s, u"تفصيلي"_s};

QLineEdit *codeEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Digits of either keyboard, grouped or not: what is no code is refused when it is read.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9\u06F0-\u06F9\u0660-\u0669,\u066C\u060C]{0,24}"_s), edit));
    AcceptLocalDigits(edit);
    return edit;
}

template <typename Box>
Box *named(Box *box, const QString &name)
{
    box->setObjectName(name);
    return box;
}

// Document numbers are whole 32-bit values.
const TNumberBox DocumentNumber{.Largest = std::numeric_limits<std::int32_t>::max()};

// A radio group in a box, its buttons numbered from 0 in order, the first checked.
QButtonGroup *radioGroup(QGroupBox *box, const QStringList &captions, QBoxLayout *layout)
{
    auto *group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions[i], box);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    group->button(0)->setChecked(true);
    return group;
}

// A code range: "از" edit, picker, "تا" edit, picker.
QHBoxLayout *rangeRow(QWidget *parent, QLineEdit *from, QPushButton *pickFrom, QLineEdit *to, QPushButton *pickTo)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"از:"_s, parent));
    row->addWidget(from);
    row->addWidget(pickFrom);
    row->addWidget(new QLabel(u"تا:"_s, parent));
    row->addWidget(to);
    row->addWidget(pickTo);
    return row;
}

// The open fiscal period (the connection's record, which the session reads too).
const TRecPeriod &period()
{
    return CurrentConnInfo.CurrentPeriod;
}

bool isTrialBalance(TReportType type)
{
    return type >= GroupBalance && type <= AllDetailBalance;
}

} // namespace

TFrmSelectReports::TFrmSelectReports(QWidget *parent, const TPrintSetup *Output) : QDialog(parent), m_output(Output)
{
    if (DM_Tables)
        ReadOpenYear(DM_Tables->Session, m_year); // a failed question is said; the pages need only the open year
    setObjectName(u"FrmSelectReports"_s);
    setWindowTitle(SelectReportsCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(760, 560);
    PgControlReports = named(new QTabWidget(this), u"PgControlReports"_s);

    // ---- ledgers ----
    auto *ledgers = named(new QWidget(PgControlReports), u"TSLedgers"_s);
    auto *ledgerType = new QGroupBox(u"  نوع دفتر  "_s, ledgers);
    auto *ledgerTypeRows = new QVBoxLayout(ledgerType);
    RadGrpLedgerType = radioGroup(ledgerType, {u"دفتر روزنامه"_s, u"دفتر کل"_s, u"دفتر معین"_s, u"دفتر تفصیلی"_s}, ledgerTypeRows);
    GrpBoxLederAccounts = named(new QGroupBox(u"  محدوده کد حساب  "_s, ledgers), u"GrpBoxLederAccounts"_s);
    EditAccFromCode = codeEdit(u"EditAccFromCode"_s, GrpBoxLederAccounts);
    EditAccToCode = codeEdit(u"EditAccToCode"_s, GrpBoxLederAccounts);
    BitBtnSelectAccFrom = NamedButton(u"BitBtnSelectAccFrom"_s, u"..."_s, GrpBoxLederAccounts);
    BitBtnSelectAccTo = NamedButton(u"BitBtnSelectAccTo"_s, u"..."_s, GrpBoxLederAccounts);
    auto *accountRows = new QVBoxLayout(GrpBoxLederAccounts);
    accountRows->addLayout(rangeRow(GrpBoxLederAccounts, EditAccFromCode, BitBtnSelectAccFrom, EditAccToCode, BitBtnSelectAccTo));
    GrpBoxSummaryLedger = named(new QGroupBox(ledgers), u"GrpBoxSummaryLedger"_s);
    ChkBoxSummaryLedger = named(new QCheckBox(u"دفتر روزنامه يا کل بصورت خلاصه"_s, GrpBoxSummaryLedger), u"ChkBoxSummaryLedger"_s);
    RadBtnDocCode = named(new QRadioButton(u"بر اساس شماره سند"_s, GrpBoxSummaryLedger), u"RadBtnDocCode"_s);
    RadBtnDate = named(new QRadioButton(u"بر اساس تاريخ سند"_s, GrpBoxSummaryLedger), u"RadBtnDate"_s);
    RadBtnDocCode->setChecked(true);
    auto *summaryRows = new QVBoxLayout(GrpBoxSummaryLedger);
    for (QWidget *w : std::initializer_list<QWidget *>{ChkBoxSummaryLedger, RadBtnDocCode, RadBtnDate})
        summaryRows->addWidget(w);
    auto *ledgerLayout = new QHBoxLayout(ledgers);
    ledgerLayout->addWidget(ledgerType);
    auto *ledgerSide = new QVBoxLayout;
    ledgerSide->addWidget(GrpBoxLederAccounts);
    ledgerSide->addWidget(GrpBoxSummaryLedger);
    ledgerSide->addStretch(1);
    ledgerLayout->addLayout(ledgerSide, 1);
    PgControlReports->addTab(ledgers, TabCaptions[LedgersPage]);

    // ---- trial balances ----
    auto *balances = named(new QWidget(PgControlReports), u"TsBalances"_s);
    auto *levelBox = GrpBoxAccountLevel = named(new QGroupBox(balances), u"GrpBoxAccountLevel"_s);
    CmbBoxAccBalance = named(new QComboBox(levelBox), u"CmbBoxAccBalance"_s);
    CmbBoxAccBalance->addItems(LevelCaptions);
    EditFromCodeBalance = codeEdit(u"EditFromCodeBalance"_s, levelBox);
    EditToCodeBalance = codeEdit(u"EditToCodeBalance"_s, levelBox);
    BitBtnSelectAccountBalancesFrom = NamedButton(u"BitBtnSelectAccountBalancesFrom"_s, u"..."_s, levelBox);
    BitBtnSelectAccountBalancesTo = NamedButton(u"BitBtnSelectAccountBalancesTo"_s, u"..."_s, levelBox);
    auto *levelRows = new QVBoxLayout(levelBox);
    levelRows->addWidget(CmbBoxAccBalance);
    levelRows->addLayout(rangeRow(levelBox, EditFromCodeBalance, BitBtnSelectAccountBalancesFrom, EditToCodeBalance,
                                  BitBtnSelectAccountBalancesTo));
    auto *balanceType = new QGroupBox(u"شکل تراز آزمايشي "_s, balances);
    auto *balanceTypeRows = new QHBoxLayout(balanceType);
    RadGrpBalanceType = radioGroup(balanceType, {u"2 ستوني"_s, u"4 ستوني"_s, u"6 ستوني"_s}, balanceTypeRows);
    auto *amountType = new QGroupBox(u"  نوع مانده  "_s, balances);
    ChkBoxDebit = named(new QCheckBox(u"بدهكار"_s, amountType), u"ChkBoxDebit"_s);
    ChkBoxCredit = named(new QCheckBox(u"بستانكار"_s, amountType), u"ChkBoxCredit"_s);
    ChkBoxZero = named(new QCheckBox(u"صفر"_s, amountType), u"ChkBoxZero"_s);
    ChkBoxDebit->setChecked(true);
    ChkBoxCredit->setChecked(true);
    auto *amountRows = new QHBoxLayout(amountType);
    for (QWidget *w : std::initializer_list<QWidget *>{ChkBoxDebit, ChkBoxCredit, ChkBoxZero})
        amountRows->addWidget(w);
    ChkBoxWithHighLevel = named(new QCheckBox(u"با سطوح بالاتر"_s, balances), u"ChkBoxWithHighLevel"_s);
    ChkBoxWithHighLevel->setEnabled(false);
    auto *balanceLayout = m_levelOnBalances = new QVBoxLayout(balances);
    for (QWidget *w : std::initializer_list<QWidget *>{levelBox, balanceType, amountType, ChkBoxWithHighLevel})
        balanceLayout->addWidget(w);
    balanceLayout->addStretch(1);
    PgControlReports->addTab(balances, TabCaptions[TrialBalancePage]);

    // ---- the comparative balance: the accounts' level of the trial balance comes over ----
    auto *comparative = named(new QWidget(PgControlReports), u"TsComparativeBalance"_s);
    m_levelOnComparative = new QVBoxLayout(comparative);
    m_levelOnComparative->addStretch(1);
    PgControlReports->addTab(comparative, TabCaptions[ComparativeBalancePage]);

    // ---- the chart ----
    auto *chart = named(new QWidget(PgControlReports), u"TsCharts"_s);
    auto *amountSide = new QGroupBox(u"  ماهیت حساب  "_s, chart);
    RadGrpAmountType = RadioRow(amountSide, {u"بدهکار"_s, u"بستانکار"_s, u"بدهکار بستانکار"_s});
    auto *chartAccount = new QGroupBox(chart);
    cmbBoxAccountLevel = named(new QComboBox(chartAccount), u"cmbBoxAccountLevel"_s);
    cmbBoxAccountLevel->addItems(LevelCaptions);
    EditAccountCode = codeEdit(u"EditAccountCode"_s, chartAccount);
    BitBtnSelectAccount = NamedButton(u"BitBtnSelectAccount"_s, u"..."_s, chartAccount);
    auto *chartAccountRow = new QHBoxLayout(chartAccount);
    chartAccountRow->addWidget(cmbBoxAccountLevel);
    chartAccountRow->addWidget(EditAccountCode, 1);
    chartAccountRow->addWidget(BitBtnSelectAccount);
    chkBoxShowTable = named(new QCheckBox(u"نمایش جدول همراه نمودار"_s, chart), u"chkBoxShowTable"_s);
    BitBtnDrawChart = NamedButton(u"BitBtnDrawChart"_s, u"نمودار"_s, chart);
    auto *chartGrid = new QGridLayout(chart);
    chartGrid->addWidget(amountSide, 0, 0, 1, 2);
    chartGrid->addWidget(chartAccount, 1, 0, 1, 2);
    chartGrid->addWidget(chkBoxShowTable, 2, 0);
    chartGrid->addWidget(BitBtnDrawChart, 2, 1);
    chartGrid->setRowStretch(3, 1);
    PgControlReports->addTab(chart, TabCaptions[ChartPage]);

    // ---- the capital statement ----
    auto *capital = named(new QWidget(PgControlReports), u"TsCapitalBill"_s);
    cmbBoxCapitalBillMonth = named(new QComboBox(capital), u"cmbBoxCapitalBillMonth"_s);
    for (int m = 1; m <= 12; ++m)
        cmbBoxCapitalBillMonth->addItem(PersianMonthNames[m]);
    LblFiscalYear = named(new QLabel(QString::number(m_year.FiscalYear), capital), u"LblFiscalYear"_s);
    ChkBoxCompareFiscalYear = named(new QCheckBox(u"نمایش مقایسه با سال مالی قبل"_s, capital), u"ChkBoxCompareFiscalYear"_s);
    radBtnCompareSameDate = named(new QRadioButton(u"مقایسه با دوره متناظر"_s, capital), u"radBtnCompareSameDate"_s);
    radBtnCompareEndDate = named(new QRadioButton(u"مقایسه با پایان سال"_s, capital), u"radBtnCompareEndDate"_s);
    radBtnCompareSameDate->setChecked(true);
    radBtnCompareSameDate->setEnabled(false);
    radBtnCompareEndDate->setEnabled(false);
    auto *capitalGrid = new QGridLayout(capital);
    capitalGrid->addWidget(new QLabel(u"منتهی به پایان ماه : "_s, capital), 0, 0);
    capitalGrid->addWidget(cmbBoxCapitalBillMonth, 0, 1);
    capitalGrid->addWidget(LblFiscalYear, 0, 2);
    capitalGrid->addWidget(ChkBoxCompareFiscalYear, 1, 0, 1, 3);
    capitalGrid->addWidget(radBtnCompareSameDate, 2, 0, 1, 2);
    capitalGrid->addWidget(radBtnCompareEndDate, 2, 2);
    capitalGrid->setColumnStretch(3, 1);
    capitalGrid->setRowStretch(3, 1);
    PgControlReports->addTab(capital, TabCaptions[CapitalBillPage]);

    // ---- the months and the amounts' basis of the comparative balance and the chart ----
    GrpBoxMonths = named(new QGroupBox(u" انتخاب ماه های سال "_s, this), u"GrpBoxMonths"_s);
    ChkListBoxMonths = named(new QListWidget(GrpBoxMonths), u"ChkListBoxMonths"_s);
    ChkListBoxMonths->setFlow(QListView::TopToBottom);
    ChkListBoxMonths->setWrapping(true);
    ChkListBoxMonths->setFixedHeight(90);
    for (int m = 1; m <= 12; ++m) {
        auto *item = new QListWidgetItem(PersianMonthNames[m], ChkListBoxMonths);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    BitBtnSelectAll = NamedButton(u"BitBtnSelectAll"_s, u"انتخاب همه"_s, GrpBoxMonths);
    BitBtnDeselectAll = NamedButton(u"BitBtnDeselectAll"_s, u"عدم انتخاب همه"_s, GrpBoxMonths);
    auto *monthButtons = new QVBoxLayout;
    monthButtons->addWidget(BitBtnSelectAll);
    monthButtons->addWidget(BitBtnDeselectAll);
    monthButtons->addStretch(1);
    auto *monthsRow = new QHBoxLayout(GrpBoxMonths);
    monthsRow->addWidget(ChkListBoxMonths, 1);
    monthsRow->addLayout(monthButtons);
    m_compareBase = named(new QGroupBox(u"  بر اساس "_s, this), u"radGrpCompareBase"_s);
    radGrpCompareBase = RadioRow(m_compareBase, {u"گردش"_s, u"مانده"_s});
    m_amountBase = named(new QGroupBox(u"  مبالغ بر حسب  "_s, this), u"radGrpAmountBase"_s);
    radGrpAmountBase = RadioRow(m_amountBase, MoneyUnitCaptions);
    auto *bases = new QHBoxLayout;
    bases->addWidget(m_compareBase);
    bases->addWidget(m_amountBase);
    bases->addStretch(1);

    // ---- the documents read, under either tab ----
    auto *accountType = new QGroupBox(u" وضعیت اسناد "_s, this);
    ChkBoxPermanent = named(new QCheckBox(u"قطعي"_s, accountType), u"ChkBoxPermanent"_s);
    ChkBoxTemp = named(new QCheckBox(u"موقت"_s, accountType), u"ChkBoxTemp"_s);
    ChkBoxPermanent->setChecked(true);
    ChkBoxPermanent->setEnabled(false);
    ChkBoxTemp->setChecked(true);
    auto *stateRows = new QVBoxLayout(accountType);
    stateRows->addWidget(ChkBoxPermanent);
    stateRows->addWidget(ChkBoxTemp);
    auto *constraints = named(new QGroupBox(u"  محدوده اسناد حسابداری  "_s, this), u"GrBoxConstraints"_s);
    radBtnDateConstraint = named(new QRadioButton(u"تاریخ"_s, constraints), u"radBtnDateConstraint"_s);
    radBtnDocConstraint = named(new QRadioButton(u"شماره سند"_s, constraints), u"radBtnDocConstraint"_s);
    // Neither mode is chosen at first: no limit at all.
    GrpBoxEventDate = named(new QGroupBox(constraints), u"GrpBoxEventDate"_s);
    sdpFromDate = named(new SolarDateEdit(GrpBoxEventDate), u"sdpFromDate"_s);
    sdpToDate = named(new SolarDateEdit(GrpBoxEventDate), u"sdpToDate"_s);
    auto *dateRow = new QHBoxLayout(GrpBoxEventDate);
    dateRow->addWidget(new QLabel(u"از تاريخ:"_s, GrpBoxEventDate));
    dateRow->addWidget(sdpFromDate);
    dateRow->addWidget(new QLabel(u"تا تاريخ:"_s, GrpBoxEventDate));
    dateRow->addWidget(sdpToDate);
    GrpBoxAccConstraint = named(new QGroupBox(constraints), u"GrpBoxAccConstraint"_s);
    GrpBoxAccConstraint->setEnabled(false);
    EditFromDocCode = codeEdit(u"EditFromDocCode"_s, GrpBoxAccConstraint);
    EditToDocCode = codeEdit(u"EditToDocCode"_s, GrpBoxAccConstraint);
    auto *numberRow = new QHBoxLayout(GrpBoxAccConstraint);
    numberRow->addWidget(new QLabel(u"از سند:"_s, GrpBoxAccConstraint));
    numberRow->addWidget(EditFromDocCode);
    numberRow->addWidget(new QLabel(u"تا سند:"_s, GrpBoxAccConstraint));
    numberRow->addWidget(EditToDocCode);
    auto *constraintRows = new QGridLayout(constraints);
    constraintRows->addWidget(radBtnDateConstraint, 0, 0);
    constraintRows->addWidget(GrpBoxEventDate, 0, 1);
    constraintRows->addWidget(radBtnDocConstraint, 1, 0);
    constraintRows->addWidget(GrpBoxAccConstraint, 1, 1);
    m_documents = new QWidget(this);
    auto *shared = new QHBoxLayout(m_documents);
    shared->setContentsMargins(0, 0, 0, 0);
    shared->addWidget(constraints, 1);
    shared->addWidget(accountType);

    QHBoxLayout *buttons = SelectionButtonRow(this, {BitBtnShowReport, BitBtnReportSettings, BitBtnHelp, BitBtnExit}, AccountingReportsHelpPage);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PgControlReports, 1);
    layout->addWidget(m_documents);
    layout->addWidget(GrpBoxMonths);
    layout->addLayout(bases);
    layout->addLayout(buttons);
    ShowHideTabSheets(false);
    arrangeLedgerGroups();
    RadBtnDocCode->setEnabled(false);
    RadBtnDate->setEnabled(false);

    connect(RadGrpLedgerType, &QButtonGroup::idClicked, this, [this] { arrangeLedgerGroups(); });
    connect(ChkBoxSummaryLedger, &QCheckBox::toggled, this, [this](bool on) {
        RadBtnDocCode->setEnabled(on);
        RadBtnDate->setEnabled(on);
    });
    connect(RadGrpBalanceType, &QButtonGroup::idClicked, this, [this] { balanceTypeChanged(); });
    connect(CmbBoxAccBalance, &QComboBox::currentIndexChanged, this, [this] { balanceLevelChanged(); });
    connect(radBtnDateConstraint, &QRadioButton::clicked, this, [this] { dateModeChosen(); });
    connect(radBtnDocConstraint, &QRadioButton::clicked, this, [this] { constraintModeChanged(); });
    const auto picker = [this](QPushButton *b, QLineEdit *edit, auto level) {
        connect(b, &QPushButton::clicked, this, [this, edit, level] { selectAccountInto(edit, level()); });
    };
    const auto ledgerLevel = [this] { return TAccountKind(AccountLevelOf(DetermineReportType())); };
    const auto balanceLevel = [this] { return TAccountKind(CmbBoxAccBalance->currentIndex() + 1); };
    picker(BitBtnSelectAccFrom, EditAccFromCode, ledgerLevel);
    picker(BitBtnSelectAccTo, EditAccToCode, ledgerLevel);
    picker(BitBtnSelectAccountBalancesFrom, EditFromCodeBalance, balanceLevel);
    picker(BitBtnSelectAccountBalancesTo, EditToCodeBalance, balanceLevel);
    connect(PgControlReports, &QTabWidget::currentChanged, this, [this] { moveSharedGroups(); });
    const auto tickMonths = [this](Qt::CheckState state) {
        for (int i = 0; i < ChkListBoxMonths->count(); ++i)
            ChkListBoxMonths->item(i)->setCheckState(state);
    };
    connect(BitBtnSelectAll, &QPushButton::clicked, this, [tickMonths] { tickMonths(Qt::Checked); });
    connect(BitBtnDeselectAll, &QPushButton::clicked, this, [tickMonths] { tickMonths(Qt::Unchecked); });
    // a code belongs to its level: another level empties it
    connect(cmbBoxAccountLevel, &QComboBox::currentIndexChanged, EditAccountCode, &QLineEdit::clear);
    connect(BitBtnSelectAccount, &QPushButton::clicked, this, [this] { pickChartAccount(); });
    connect(BitBtnDrawChart, &QPushButton::clicked, this, [this] {
        PgControlReports->setCurrentIndex(ChartPage);
        ShowReport();
    });
    connect(ChkBoxCompareFiscalYear, &QCheckBox::toggled, this, [this](bool on) {
        radBtnCompareSameDate->setEnabled(on);
        radBtnCompareEndDate->setEnabled(on);
    });
    connect(BitBtnShowReport, &QPushButton::clicked, this, [this] { ShowReport(); });
    connect(BitBtnReportSettings, &QPushButton::clicked, this, [this] {
        const TReportType type = DetermineReportType();
        TFrmReportOptions::ShowReportSettingsDialog(type);
    });
    moveSharedGroups();
}

void TFrmSelectReports::Open(int Page, QWidget *Parent)
{
    TFrmSelectReports window(Parent);
    if (Page < 0) {
        window.ShowHideTabSheets(true);
    } else {
        window.SetActivePage(Page);
        window.setWindowTitle(window.windowTitle() + u" --> "_s
                              + (Page == CapitalBillPage ? u"صورت حساب سرمايه"_s : TabCaptions[std::clamp(Page, 0, 4)]));
    }
    window.exec();
}

void TFrmSelectReports::SetActivePage(int Index)
{
    if (PgControlReports->currentIndex() == Index)
        moveSharedGroups(); // the change below would not come
    PgControlReports->setCurrentIndex(Index);
}

void TFrmSelectReports::moveSharedGroups()
{
    const int page = PgControlReports->currentIndex();
    const bool monthly = page == ComparativeBalancePage || page == ChartPage;
    m_documents->setVisible(page == LedgersPage || page == TrialBalancePage);
    if (page == ComparativeBalancePage || page == TrialBalancePage) {
        m_levelOnBalances->removeWidget(GrpBoxAccountLevel);
        m_levelOnComparative->removeWidget(GrpBoxAccountLevel);
        (page == TrialBalancePage ? m_levelOnBalances : m_levelOnComparative)->insertWidget(0, GrpBoxAccountLevel);
        GrpBoxAccountLevel->show(); // a new parent leaves it hidden until told otherwise
    }
    GrpBoxMonths->setVisible(monthly);
    m_compareBase->setVisible(monthly);
    m_amountBase->setVisible(monthly || page == CapitalBillPage);
    if (monthly)
        for (int i = 0; i < ChkListBoxMonths->count(); ++i)
            ChkListBoxMonths->item(i)->setCheckState(Qt::Checked);
}

TMonthlyChoice TFrmSelectReports::MonthlyChoice() const
{
    TMonthlyChoice c;
    for (int i = 0; i < ChkListBoxMonths->count(); ++i)
        c.Months.set(i + 1, ChkListBoxMonths->item(i)->checkState() == Qt::Checked);
    const bool chart = PgControlReports->currentIndex() == ChartPage;
    c.Level = TAccountKind((chart ? cmbBoxAccountLevel : CmbBoxAccBalance)->currentIndex() + 1);
    c.FromCode = ReadBoxNumber(EditFromCodeBalance->text()).Whole;
    c.ToCode = ReadBoxNumber(EditToCodeBalance->text()).Whole;
    c.AccountCode = ReadBoxNumber(EditAccountCode->text()).Whole;
    c.ByBalance = CheckedIndex(radGrpCompareBase) == 1;
    c.AmountSide = Byte(CheckedIndex(RadGrpAmountType));
    c.ShowTable = chkBoxShowTable->isChecked();
    c.MoneyUnit = CheckedIndex(radGrpAmountBase);
    return c;
}

bool TFrmSelectReports::showMonthlyReport()
{
    // The page's code boxes read as typed, or refused at the box: never read as none.
    std::int64_t code = 0;
    const int page = PgControlReports->currentIndex();
    if (page == ComparativeBalancePage
        && (!ReadWholeNumberBox(EditFromCodeBalance, code) || !ReadWholeNumberBox(EditToCodeBalance, code)))
        return false;
    if (page == ChartPage && !ReadWholeNumberBox(EditAccountCode, code))
        return false;
    TStatementRequest r;
    switch (PgControlReports->currentIndex()) {
    case ComparativeBalancePage: r = ComparativeBalanceRequest(MonthlyChoice(), m_year); break;
    case ChartPage: r = ComparativeChartRequest(MonthlyChoice(), m_year); break;
    default: {
        std::optional<TCompareWith> compare;
        if (ChkBoxCompareFiscalYear->isChecked())
            compare = radBtnCompareEndDate->isChecked() ? TCompareWith::YearEnd : TCompareWith::SamePeriod;
        r = CapitalBillRequest(cmbBoxCapitalBillMonth->currentIndex() + 1, CheckedIndex(radGrpAmountBase), m_year, compare);
    }
    }
    if (!r.ok()) {
        ShowMessageDlg(r.Refused->message, mtWarning, mbOK);
        if (r.Refused->fieldName == FieldAccountFromCode)
            EditFromCodeBalance->setFocus();
        return false;
    }
    m_request = r.Params;
    if (r.Params.Type == DrawComparativeBalanceChart)
        return TfrmChartPreview::ShowComparativeChart(r.Params, this, m_output);
    return PrintReport(r.Params, TPrintHow{m_output});
}

void TFrmSelectReports::pickChartAccount()
{
    const TAccountKind level = TAccountKind(cmbBoxAccountLevel->currentIndex() + 1);
    selectAccountInto(EditAccountCode, level);
}

void TFrmSelectReports::ShowHideTabSheets(bool Value)
{
    PgControlReports->tabBar()->setVisible(Value);
}

void TFrmSelectReports::arrangeLedgerGroups()
{
    const int type = RadGrpLedgerType->checkedId();
    GrpBoxSummaryLedger->setVisible(type < 2);
    GrpBoxLederAccounts->setVisible(type > 0);
}

void TFrmSelectReports::balanceTypeChanged()
{
    // Six columns take no higher levels until a level is chosen again; the other forms leave the
    // box as it is.
    const int columns = RadGrpBalanceType->checkedId();
    if (columns == 2) {
        ChkBoxWithHighLevel->setChecked(false);
        ChkBoxWithHighLevel->setEnabled(false);
    }
    if (columns >= 1)
        ChkBoxZero->setChecked(true);
}

void TFrmSelectReports::balanceLevelChanged()
{
    // Only a general or subsidiary account has a higher level to show beside it.
    const int level = CmbBoxAccBalance->currentIndex() + 1;
    const bool higher = level == General || level == Subsidiary;
    ChkBoxWithHighLevel->setEnabled(higher);
    if (!higher)
        ChkBoxWithHighLevel->setChecked(false);
}

void TFrmSelectReports::dateModeChosen()
{
    QString first;
    if (TMethods::GetFirstEventDate(first))
        sdpFromDate->setDate(first);
    sdpToDate->setDate(DefaultDateInPeriod(period()));
    constraintModeChanged();
}

void TFrmSelectReports::constraintModeChanged()
{
    GrpBoxEventDate->setEnabled(radBtnDateConstraint->isChecked() || !radBtnDocConstraint->isChecked());
    GrpBoxAccConstraint->setEnabled(radBtnDocConstraint->isChecked());
}

void TFrmSelectReports::selectAccountInto(QLineEdit *Edit, TAccountKind Level)
{
    if (Level < Group || Level > Detail)
        return;
    Edit->clear();
    TAccounts chosen;
    if (!TfrmSearchAccounts::PickAccount(Level, QString(), chosen, SqlCondition(), this))
        return;
    const std::int64_t codes[] = {chosen.GroupCode, chosen.GeneralCode, chosen.SubsidiaryCode, chosen.DetailCode};
    if (codes[Level - 1] != 0)
        Edit->setText(QString::number(codes[Level - 1]));
}

TReportType TFrmSelectReports::DetermineReportType() const
{
    switch (PgControlReports->currentIndex()) {
    case LedgersPage: {
        static const TReportType ledgers[] = {Journal, GeneralLedger, SubsidiaryLedger, DetailLedger};
        return ledgers[std::clamp(RadGrpLedgerType->checkedId(), 0, 3)];
    }
    case TrialBalancePage: {
        const int level = std::clamp(CmbBoxAccBalance->currentIndex(), 0, 3);
        const bool range = !EditFromCodeBalance->text().isEmpty() || !EditToCodeBalance->text().isEmpty();
        return TReportType((range ? GroupBalance : AllGroupBalance) + level);
    }
    case ComparativeBalancePage: return ComparativeBalance;
    case ChartPage: return DrawComparativeBalanceChart;
    case CapitalBillPage: return CapitalBill;
    default:
        return NonReport;
    }
}

bool TFrmSelectReports::CheckDateInFiscalPeriod(const QString &Text, QString &Normalized)
{
    Normalized.clear();
    RecDate date;
    if (!TFarDate::EncodeStrDate(Text, Shamsi, date))
        return false;
    const QString text = TFarDate::FDateToStr(date);
    const QString begin = period().BeginDate, end = period().EndDate;
    if (text < begin || text > end) {
        ShowMessageDlg(u"تاريخ وارد شده با دوره مالي متناظر (  "_s + begin + u" تا "_s + end + u") تناسب ندارد!"_s, mtWarning, mbOK);
        return false;
    }
    Normalized = text;
    return true;
}

bool TFrmSelectReports::documentConstraints(TReportParams &Params)
{
    if (radBtnDateConstraint->isChecked()) {
        for (auto [edit, date] : {std::pair{sdpFromDate, &Params.FromDate}, std::pair{sdpToDate, &Params.ToDate}}) {
            if (!edit->finishEntry())
                return false;
            if (!edit->date().isEmpty() && !CheckDateInFiscalPeriod(edit->date(), *date)) {
                edit->setFocus();
                return false;
            }
        }
        if (!Params.FromDate.isEmpty() && !Params.ToDate.isEmpty() && Params.ToDate < Params.FromDate) {
            ShowMessageDlg(MsgStartDateAfterEnd, mtWarning, mbOK);
            sdpFromDate->setFocus();
            return false;
        }
        // Six columns open the period: an empty date is its start or end.
        if (isTrialBalance(Params.Type) && Params.TrialBalanceColumns == 2) {
            if (Params.FromDate.isEmpty())
                Params.FromDate = period().BeginDate;
            if (Params.ToDate.isEmpty())
                Params.ToDate = period().EndDate;
        }
    } else if (radBtnDocConstraint->isChecked()) {
        std::int64_t first = 0, last = 0;
        if (!ReadWholeNumberBox(EditFromDocCode, first, DocumentNumber) || !ReadWholeNumberBox(EditToDocCode, last, DocumentNumber))
            return false;
        Params.FromDocCode = first;
        Params.ToDocCode = last;
        if (Params.FromDocCode != 0 && Params.ToDocCode != 0 && Params.ToDocCode < Params.FromDocCode) {
            ShowMessageDlg(MsgEndCodeBeforeStart, mtWarning, mbOK);
            EditFromDocCode->setFocus();
            return false;
        }
    }
    AddDocumentStates(Params, ChkBoxTemp->isChecked(), ChkBoxPermanent->isChecked());
    return true;
}

bool TFrmSelectReports::accountCodes(TReportParams &Params)
{
    QLineEdit *from = nullptr, *to = nullptr;
    if (Params.Type >= GeneralLedger && Params.Type <= DetailLedger) {
        from = EditAccFromCode;
        to = EditAccToCode;
    } else if (Params.Type >= GroupBalance && Params.Type <= DetailBalance) {
        from = EditFromCodeBalance;
        to = EditToCodeBalance;
    }
    Params.AccountLevel = TAccountKind(AccountLevelOf(Params.Type));
    if (!from)
        return true;
    if (!ReadWholeNumberBox(from, Params.FromAccount) || !ReadWholeNumberBox(to, Params.ToAccount))
        return false;
    if (Params.FromAccount != 0 && Params.ToAccount != 0 && Params.ToAccount < Params.FromAccount) {
        ShowMessageDlg(MsgEndCodeBeforeStart, mtWarning, mbOK);
        from->setFocus();
        return false;
    }
    return true;
}

bool TFrmSelectReports::ShowReport()
{
    if (PgControlReports->currentIndex() >= ComparativeBalancePage)
        return showMonthlyReport();
    TReportParams params;
    params.Type = DetermineReportType();
    if (params.Type == NonReport) {
        ShowMessageDlg(MsgChooseReportType, mtWarning, mbOK);
        return false;
    }
    const bool trialBalance = isTrialBalance(params.Type);
    if (trialBalance) {
        params.TrialBalanceColumns = Byte(std::max(RadGrpBalanceType->checkedId(), 0));
        params.BalanceKinds = Byte((ChkBoxCredit->isChecked() ? 4 : 0) + (ChkBoxDebit->isChecked() ? 2 : 0) + (ChkBoxZero->isChecked() ? 1 : 0));
        params.Flags.set(TReportFlag::HigherLevels,
                         ChkBoxWithHighLevel->isChecked() && (params.Type == AllGeneralBalance || params.Type == AllSubsidiaryBalance));
    } else if (ChkBoxSummaryLedger->isChecked() && (params.Type == Journal || params.Type == GeneralLedger)) {
        params.Flags.set(TReportFlag::SummaryForm);
        params.Flags.set(TReportFlag::SummaryByDocument, RadBtnDocCode->isChecked());
    }
    if (!documentConstraints(params))
        return false;
    // The opening columns are the amounts before the start date: without one there are none.
    if (trialBalance && params.TrialBalanceColumns == 2 && params.FromDate.isEmpty()) {
        ShowMessageDlg(MsgSixColumnsStartDate, mtWarning, mbOK);
        return false;
    }
    if (!accountCodes(params))
        return false;
    m_request = params;
    return PrintReport(params, {.Output = m_output, .EmptyMessage = MsgRequestedReportEmpty});
}
