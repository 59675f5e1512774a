/*
 * Lets the user pick an accounting report on five tabs, reads the choices and hands the report to
 * the printer or the chart preview. The constructor builds the pages from a table of rows plus
 * hand-made controls, then connects them. moveSharedGroups() shows the boxes that several pages
 * share according to the current tab, so it has to run whenever the page changes. Entries()
 * gathers the state of the controls into one record, from which the report type, the monthly
 * choice and the request are derived. ShowReport() checks the typed dates, has the request built,
 * shows a refusal if there is one, and otherwise prints or draws.
 */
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
#include <array>

#include "accounting/ui/SearchAccountsForm.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "common/ui/DataWindowUi.h"
#include "common/UtilsUnit.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountingReports.h"
#include "data/MethodsLookups.h"
#include "platform/ui/LatinDigitInput.h"
#include "platform/ui/SolarDateEdit.h"
#include "reports/ReportRun.h"
#include "reports/ui/ChartPreviewForm.h"
#include "reports/ui/ReportOptionsForm.h"
#include "reports/ui/SelectionRows.h"
#include "reports/ui/SelectionWindowParts.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int AccountingReportsHelpPage = 189; // the guide's chapter on the ledgers, balances and charts

// Indexed by the page constants, so the order here must be the order of the pages.
const QString TabCaptions[] = {u"دفاتر"_s, u"تراز آزمایشی"_s, u"تراز مقایسه ای"_s, u"نمودار"_s, u"صورتحساب سرمایه"_s};
// The position plus one is the account level: the second caption has index 1 and stands for level
// 2, General. The level boxes and pickers count on this order.
const QStringList LevelCaptions{u"گروه"_s, u"كل"_s, u"معين"_s, u"تفصيلي"_s};

// The validator limits the whole text to 24 characters, separators included, and lets an empty
// field pass. "1,234" is therefore accepted while typing, so the text read back isn't necessarily
// a bare number.
QLineEdit *codeEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Digits of either keyboard, grouped or not: what is no code is refused when it is read.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9\u06F0-\u06F9\u0660-\u0669,\u066C\u060C]{0,24}"_s), edit));
    AcceptLocalDigits(edit);
    return edit;
}

// Returns the pointer it was given with its own type, so a control can be created, named and
// stored in one expression.
template <typename Box>
Box *named(Box *box, const QString &name)
{
    box->setObjectName(name);
    return box;
}

using E = TAccountingReportEntries;
using K = TSelectionKind;

// The rows of the window, each a box of the tab or of the documents' range below the tabs.
enum Row {
    // These values index the table in rows(), so a new row goes to the same position in both. A
    // missing table entry would still compile and leave an empty row at the end, with the later
    // rows shifted.
    LedgerTypeRow,
    LedgerAccountsRow,
    BalanceAccountsRow,
    BalanceColumnsRow,
    BalanceKindsRow,
    AmountSideRow,
    CompareBaseRow,
    MoneyUnitRow,
    StatesRow,
    DatesRow,
    NumbersRow,
    RowCount
};

const std::array<TSelectionRow<E>, RowCount> &rows()
{
    // Built at the first call and shared by all windows after that. This way the captions and
    // field names taken from other units don't depend on the order in which globals are set up.
    static const std::array<TSelectionRow<E>, RowCount> table{{
        {.Kind = K::Choice,
         .Caption = u"  نوع دفتر  "_s,
         .Box = u"GrpBoxLedgerType"_s,
         .Labels = {u"دفتر روزنامه"_s, u"دفتر کل"_s, u"دفتر معین"_s, u"دفتر تفصیلی"_s},
         .Chosen = &E::LedgerType,
         .Flow = Qt::Vertical},
        {.Kind = K::CodeRange,
         .Caption = u"  محدوده کد حساب  "_s,
         .Box = u"GrpBoxLederAccounts"_s,
         .Fields = {FieldFromAccount, FieldToAccount},
         .Labels = {u"از:"_s, u"تا:"_s},
         .Pickers = {u"BitBtnSelectAccFrom"_s, u"BitBtnSelectAccTo"_s},
         .Fills = {&E::AccFrom, &E::AccTo}},
        {.Kind = K::CodeRange,
         .Box = u"GrpBoxAccountLevel"_s,
         .Fields = {FieldAccountFromCode, u"EditToCodeBalance"_s},
         .Labels = {u"از:"_s, u"تا:"_s},
         .Pickers = {u"BitBtnSelectAccountBalancesFrom"_s, u"BitBtnSelectAccountBalancesTo"_s},
         .Levels = LevelCaptions,
         .LevelName = u"CmbBoxAccBalance"_s,
         .Fills = {&E::BalanceFrom, &E::BalanceTo},
         .Chosen = &E::BalanceLevel},
        {.Kind = K::Choice,
         .Caption = u"شکل تراز آزمايشي "_s,
         .Box = u"GrpBoxBalanceColumns"_s,
         .Labels = {u"2 ستوني"_s, u"4 ستوني"_s, u"6 ستوني"_s},
         .Chosen = &E::BalanceColumns},
        {.Kind = K::TickList,
         .Caption = u"  نوع مانده  "_s,
         .Box = u"GrpBoxBalanceKinds"_s,
         .Fields = {u"ChkBoxDebit"_s, u"ChkBoxCredit"_s, u"ChkBoxZero"_s},
         .Labels = {u"بدهكار"_s, u"بستانكار"_s, u"صفر"_s},
         .Fills = {&E::Debit, &E::Credit, &E::Zero}},
        {.Kind = K::Choice,
         .Caption = u"  ماهیت حساب  "_s,
         .Box = u"GrpBoxAmountSide"_s,
         .Labels = {u"بدهکار"_s, u"بستانکار"_s, u"بدهکار بستانکار"_s},
         .Chosen = &E::AmountSide},
        {.Kind = K::Choice, .Caption = u"  بر اساس "_s, .Box = u"radGrpCompareBase"_s, .Labels = {u"گردش"_s, u"مانده"_s}},
        {.Kind = K::Choice,
         .Caption = u"  مبالغ بر حسب  "_s,
         .Box = u"radGrpAmountBase"_s,
         .Labels = MoneyUnitCaptions,
         .Chosen = &E::MoneyUnit},
        DocumentStatesRow(&E::Final, &E::Temporary, Qt::Vertical),
        {.Kind = K::DateRange,
         .Box = u"GrpBoxEventDate"_s,
         .Fields = {FieldFromDate, FieldToDate},
         .Labels = {u"از تاريخ:"_s, u"تا تاريخ:"_s},
         .Fills = {&E::FromDate, &E::ToDate}},
        {.Kind = K::DocumentRange,
         .Box = u"GrpBoxAccConstraint"_s,
         .Fields = {FieldFromDocument, FieldToDocument},
         .Labels = {u"از سند:"_s, u"تا سند:"_s},
         .Fills = {&E::FromDoc, &E::ToDoc}},
    }};
    return table;
}

// The window's fields: codes of either keyboard's digits, Solar dates, "..." pickers.
const TSelectionLook Look{
    .CodeField = [](const QString &name, bool, QWidget *parent) { return codeEdit(name, parent); },
    .DateField = [](const QString &name, QWidget *parent) { return named(new SolarDateEdit(parent), name); },
    .Picker = [](const QString &name, QWidget *parent) { return NamedButton(name, u"..."_s, parent); },
};

// Keeps the order of the box's fields, so a button's position is the index of its choice. The cast
// is unchecked: pass only a box whose fields are radio buttons, as the Choice rows here give.
QList<QRadioButton *> radios(const TSelectionBox &box)
{
    QList<QRadioButton *> buttons;
    for (QWidget *w : box.Fields)
        buttons << static_cast<QRadioButton *>(w);
    return buttons;
}

// The open fiscal period (the connection's record, which the session reads too).
const TRecPeriod &period()
{
    // A reference to the live record, not a copy, so each use sees the period that is open at that
    // moment.
    return CurrentConnInfo.CurrentPeriod;
}

} // namespace

// Controls get their first states before anything is connected, so no handler runs while the
// window is half built. What the handlers would have arranged is therefore set by hand near the
// end: the ledger groups, the two disabled summary buttons and, last, the shared groups.
TFrmSelectReports::TFrmSelectReports(QWidget *parent, const TPrintSetup *Output) : QDialog(parent), m_output(Output)
{
    // Has to precede the pages, because the capital statement's label takes its text from m_year
    // while it is built. Without DM_Tables nothing is read and m_year stays as it was initialised.
    if (DM_Tables)
        ReadOpenYear(DM_Tables->Session, m_year); // a failed question is said; the pages need only the open year
    setObjectName(u"FrmSelectReports"_s);
    setWindowTitle(SelectReportsCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(760, 560);
    // The tabs must be added in the order of the page constants: a tab's index is used as the page
    // in Entries(), in moveSharedGroups() and wherever a page is opened.
    PgControlReports = named(new QTabWidget(this), u"PgControlReports"_s);

    // ---- ledgers ----
    auto *ledgers = named(new QWidget(PgControlReports), u"TSLedgers"_s);
    const TSelectionBox ledgerType = MakeSelectionBox(rows()[LedgerTypeRow], ledgers, Look);
    RadGrpLedgerType = ledgerType.Choices;
    const TSelectionBox ledgerAccounts = MakeSelectionBox(rows()[LedgerAccountsRow], ledgers, Look);
    ledgerAccounts.takeRange(GrpBoxLederAccounts, EditAccFromCode, EditAccToCode, BitBtnSelectAccFrom, BitBtnSelectAccTo);
    GrpBoxSummaryLedger = named(new QGroupBox(ledgers), u"GrpBoxSummaryLedger"_s);
    ChkBoxSummaryLedger = named(new QCheckBox(u"دفتر روزنامه يا کل بصورت خلاصه"_s, GrpBoxSummaryLedger), u"ChkBoxSummaryLedger"_s);
    RadBtnDocCode = named(new QRadioButton(u"بر اساس شماره سند"_s, GrpBoxSummaryLedger), u"RadBtnDocCode"_s);
    RadBtnDate = named(new QRadioButton(u"بر اساس تاريخ سند"_s, GrpBoxSummaryLedger), u"RadBtnDate"_s);
    // The two buttons share one parent, so Qt lets only one of them be checked. Checking one here
    // gives Entries() a definite basis even if the user never touches them.
    RadBtnDocCode->setChecked(true);
    auto *summaryRows = new QVBoxLayout(GrpBoxSummaryLedger);
    for (QWidget *w : std::initializer_list<QWidget *>{ChkBoxSummaryLedger, RadBtnDocCode, RadBtnDate})
        summaryRows->addWidget(w);
    auto *ledgerLayout = new QHBoxLayout(ledgers);
    ledgerLayout->addWidget(ledgerType.Box);
    auto *ledgerSide = new QVBoxLayout;
    ledgerSide->addWidget(GrpBoxLederAccounts);
    ledgerSide->addWidget(GrpBoxSummaryLedger);
    ledgerSide->addStretch(1);
    ledgerLayout->addLayout(ledgerSide, 1);
    PgControlReports->addTab(ledgers, TabCaptions[LedgersPage]);

    // ---- trial balances ----
    auto *balances = named(new QWidget(PgControlReports), u"TsBalances"_s);
    const TSelectionBox level = MakeSelectionBox(rows()[BalanceAccountsRow], balances, Look);
    level.takeRange(GrpBoxAccountLevel, EditFromCodeBalance, EditToCodeBalance, BitBtnSelectAccountBalancesFrom,
                    BitBtnSelectAccountBalancesTo);
    CmbBoxAccBalance = level.Levels;
    const TSelectionBox balanceType = MakeSelectionBox(rows()[BalanceColumnsRow], balances, Look);
    RadGrpBalanceType = balanceType.Choices;
    const TSelectionBox amountType = MakeSelectionBox(rows()[BalanceKindsRow], balances, Look);
    ChkBoxDebit = amountType.tick(0);
    ChkBoxCredit = amountType.tick(1);
    ChkBoxZero = amountType.tick(2);
    // The zero balances stay unticked at first; choosing four or six columns ticks them in
    // balanceTypeChanged().
    ChkBoxDebit->setChecked(true);
    ChkBoxCredit->setChecked(true);
    ChkBoxWithHighLevel = named(new QCheckBox(u"با سطوح بالاتر"_s, balances), u"ChkBoxWithHighLevel"_s);
    // Stays closed until balanceLevelChanged() meets a level that has a higher one to show.
    ChkBoxWithHighLevel->setEnabled(false);
    // The layout is kept because the account level box leaves this page for the comparative
    // balance and has to be put back at its top.
    auto *balanceLayout = m_levelOnBalances = new QVBoxLayout(balances);
    for (QWidget *w : std::initializer_list<QWidget *>{level.Box, balanceType.Box, amountType.Box, ChkBoxWithHighLevel})
        balanceLayout->addWidget(w);
    balanceLayout->addStretch(1);
    PgControlReports->addTab(balances, TabCaptions[TrialBalancePage]);

    // ---- the comparative balance: the accounts' level of the trial balance comes over ----
    auto *comparative = named(new QWidget(PgControlReports), u"TsComparativeBalance"_s);
    m_levelOnComparative = new QVBoxLayout(comparative);
    // The stretch is the page's only item for now. The level box is later inserted at index 0,
    // above it, and so stays at the top of the page.
    m_levelOnComparative->addStretch(1);
    PgControlReports->addTab(comparative, TabCaptions[ComparativeBalancePage]);

    // ---- the chart ----
    auto *chart = named(new QWidget(PgControlReports), u"TsCharts"_s);
    const TSelectionBox amountSide = MakeSelectionBox(rows()[AmountSideRow], chart, Look);
    // Kept as a plain list of buttons, while Entries() gets the chosen side through the row's own
    // Chosen member.
    RadGrpAmountType = radios(amountSide);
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
    chartGrid->addWidget(amountSide.Box, 0, 0, 1, 2);
    chartGrid->addWidget(chartAccount, 1, 0, 1, 2);
    chartGrid->addWidget(chkBoxShowTable, 2, 0);
    chartGrid->addWidget(BitBtnDrawChart, 2, 1);
    chartGrid->setRowStretch(3, 1);
    PgControlReports->addTab(chart, TabCaptions[ChartPage]);

    // ---- the capital statement ----
    auto *capital = named(new QWidget(PgControlReports), u"TsCapitalBill"_s);
    cmbBoxCapitalBillMonth = named(new QComboBox(capital), u"cmbBoxCapitalBillMonth"_s);
    // Month names are counted from 1 and combo box items from 0, so the third month sits at index
    // 2 and Entries() adds one to get 3 back.
    for (int m = 1; m <= 12; ++m)
        cmbBoxCapitalBillMonth->addItem(PersianMonthNames[m]);
    // The text is set once, here; a later change of m_year would not reach the label.
    LblFiscalYear = named(new QLabel(QString::number(m_year.FiscalYear), capital), u"LblFiscalYear"_s);
    ChkBoxCompareFiscalYear = named(new QCheckBox(u"نمایش مقایسه با سال مالی قبل"_s, capital), u"ChkBoxCompareFiscalYear"_s);
    radBtnCompareSameDate = named(new QRadioButton(u"مقایسه با دوره متناظر"_s, capital), u"radBtnCompareSameDate"_s);
    radBtnCompareEndDate = named(new QRadioButton(u"مقایسه با پایان سال"_s, capital), u"radBtnCompareEndDate"_s);
    // One way of comparing is chosen from the start, but both buttons stay closed until the
    // comparison itself is ticked.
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
    // With wrapping and the fixed height below, the months run down and continue in a further
    // column instead of scrolling in one long list.
    ChkListBoxMonths->setFlow(QListView::TopToBottom);
    ChkListBoxMonths->setWrapping(true);
    ChkListBoxMonths->setFixedHeight(90);
    for (int m = 1; m <= 12; ++m) {
        auto *item = new QListWidgetItem(PersianMonthNames[m], ChkListBoxMonths);
        // Leaving out the selectable flag means a month can be ticked but not highlighted, so the
        // tick is the one sign of choice.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // An item shows a check box only after it has been given a state, so this is needed even
        // for an unticked month. moveSharedGroups() ticks them when a monthly page comes up.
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
    // This row names no member to fill in the table, so its buttons are kept and Entries() reads
    // the choice from them.
    const TSelectionBox compareBase = MakeSelectionBox(rows()[CompareBaseRow], this, Look);
    m_compareBase = compareBase.Box;
    radGrpCompareBase = radios(compareBase);
    const TSelectionBox amountBase = MakeSelectionBox(rows()[MoneyUnitRow], this, Look);
    // Held apart from the compare base because the capital statement shows the money unit without
    // the other box.
    m_amountBase = amountBase.Box;
    radGrpAmountBase = radios(amountBase);
    auto *bases = new QHBoxLayout;
    bases->addWidget(m_compareBase);
    bases->addWidget(m_amountBase);
    bases->addStretch(1);

    // ---- the documents read, under either tab ----
    const TSelectionBox states = MakeSelectionBox(rows()[StatesRow], this, Look);
    ChkBoxPermanent = states.tick(0);
    ChkBoxTemp = states.tick(1);
    ChkBoxPermanent->setChecked(true);
    ChkBoxPermanent->setEnabled(false); // the books are the final documents, the temporary ones besides
    ChkBoxTemp->setChecked(true);
    auto *constraints = named(new QGroupBox(u"  محدوده اسناد حسابداری  "_s, this), u"GrBoxConstraints"_s);
    // Being radio buttons of one parent, they exclude each other. Once one has been clicked, a
    // further click can switch modes but can't return to the opening state with neither chosen.
    radBtnDateConstraint = named(new QRadioButton(u"تاریخ"_s, constraints), u"radBtnDateConstraint"_s);
    radBtnDocConstraint = named(new QRadioButton(u"شماره سند"_s, constraints), u"radBtnDocConstraint"_s);
    // Neither mode is chosen at first: no limit at all.
    const TSelectionBox dates = MakeSelectionBox(rows()[DatesRow], constraints, Look);
    GrpBoxEventDate = dates.Box;
    sdpFromDate = dates.date(0);
    sdpToDate = dates.date(1);
    const TSelectionBox numbers = MakeSelectionBox(rows()[NumbersRow], constraints, Look);
    GrpBoxAccConstraint = numbers.Box;
    // The same state constraintModeChanged() gives when no mode is chosen: dates open, document
    // numbers closed.
    GrpBoxAccConstraint->setEnabled(false);
    EditFromDocCode = numbers.edit(0);
    EditToDocCode = numbers.edit(1);
    auto *constraintRows = new QGridLayout(constraints);
    constraintRows->addWidget(radBtnDateConstraint, 0, 0);
    constraintRows->addWidget(GrpBoxEventDate, 0, 1);
    constraintRows->addWidget(radBtnDocConstraint, 1, 0);
    constraintRows->addWidget(GrpBoxAccConstraint, 1, 1);
    // One widget around the range and the document states, so moveSharedGroups() can show or hide
    // them together.
    m_documents = new QWidget(this);
    auto *shared = new QHBoxLayout(m_documents);
    shared->setContentsMargins(0, 0, 0, 0);
    shared->addWidget(constraints, 1);
    shared->addWidget(states.Box);

    // Has to come before the connections below, which use the show and settings buttons of this
    // row.
    QHBoxLayout *buttons = SelectionButtonRow(this, {BitBtnShowReport, BitBtnReportSettings, BitBtnHelp, BitBtnExit}, AccountingReportsHelpPage);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PgControlReports, 1);
    layout->addWidget(m_documents);
    layout->addWidget(GrpBoxMonths);
    layout->addLayout(bases);
    layout->addLayout(buttons);
    // The window begins without tabs, tied to one page; Open() brings the tabs back when no single
    // page is asked for.
    ShowHideTabSheets(false);
    arrangeLedgerGroups();
    RadBtnDocCode->setEnabled(false);
    RadBtnDate->setEnabled(false);

    // idClicked reports the user's clicks, not a button checked by code. Code that sets the ledger
    // type must call arrangeLedgerGroups() itself, as the constructor does.
    connect(RadGrpLedgerType, &QButtonGroup::idClicked, this, [this] { arrangeLedgerGroups(); });
    connect(ChkBoxSummaryLedger, &QCheckBox::toggled, this, [this](bool on) {
        RadBtnDocCode->setEnabled(on);
        RadBtnDate->setEnabled(on);
    });
    connect(RadGrpBalanceType, &QButtonGroup::idClicked, this, [this] { balanceTypeChanged(); });
    connect(CmbBoxAccBalance, &QComboBox::currentIndexChanged, this, [this] { balanceLevelChanged(); });
    // A radio button sends clicked even when it is already checked, so clicking the date mode
    // again fills both dates anew and replaces what was typed.
    connect(radBtnDateConstraint, &QRadioButton::clicked, this, [this] { dateModeChosen(); });
    connect(radBtnDocConstraint, &QRadioButton::clicked, this, [this] { constraintModeChanged(); });
    // The level is passed as a function and asked at the click, so the picker follows the ledger
    // type or balance level chosen at that time, not the one at construction.
    const auto picker = [this](QPushButton *b, QLineEdit *edit, auto level) {
        connect(b, &QPushButton::clicked, this, [this, edit, level] { selectAccountInto(edit, level()); });
    };
    // Goes through the report type of the current entries, so the picker offers accounts of the
    // same level the report would use.
    const auto ledgerLevel = [this] { return TAccountKind(AccountLevelOf(DetermineReportType())); };
    const auto balanceLevel = [this] { return TAccountKind(CmbBoxAccBalance->currentIndex() + 1); };
    picker(BitBtnSelectAccFrom, EditAccFromCode, ledgerLevel);
    picker(BitBtnSelectAccTo, EditAccToCode, ledgerLevel);
    picker(BitBtnSelectAccountBalancesFrom, EditFromCodeBalance, balanceLevel);
    picker(BitBtnSelectAccountBalancesTo, EditToCodeBalance, balanceLevel);
    // The first tab became current before this connection existed, so its change was not heard;
    // the call at the end of the constructor makes up for it.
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
    // Entries() takes the page from the current tab, so the chart's tab has to be current before
    // the report is built.
    connect(BitBtnDrawChart, &QPushButton::clicked, this, [this] {
        PgControlReports->setCurrentIndex(ChartPage);
        ShowReport();
    });
    connect(ChkBoxCompareFiscalYear, &QCheckBox::toggled, this, [this](bool on) {
        radBtnCompareSameDate->setEnabled(on);
        radBtnCompareEndDate->setEnabled(on);
    });
    connect(BitBtnShowReport, &QPushButton::clicked, this, [this] { ShowReport(); });
    // The type is worked out at the click, so the settings shown belong to the report as it is
    // chosen now.
    connect(BitBtnReportSettings, &QPushButton::clicked, this, [this] {
        const TReportType type = DetermineReportType();
        TFrmReportOptions::ShowReportSettingsDialog(type);
    });
    moveSharedGroups();
}

// A negative page opens the window with its tabs visible, for the user to move between reports.
// Any other value ties it to one page, with the tabs hidden and the report's name added to the
// title. The window lives on the stack, and the call returns when it is closed.
void TFrmSelectReports::Open(int Page, QWidget *Parent)
{
    TFrmSelectReports window(Parent);
    if (Page < 0) {
        window.ShowHideTabSheets(true);
    } else {
        window.SetActivePage(Page);
        // The capital statement has its own wording here instead of its tab's caption. The clamp
        // keeps the index within the five captions.
        window.setWindowTitle(window.windowTitle() + u" --> "_s
                              + (Page == CapitalBillPage ? u"صورت حساب سرمايه"_s : TabCaptions[std::clamp(Page, 0, 4)]));
    }
    window.exec();
}

// Ensures the shared groups are arranged for the page even when it is already current, since
// QTabWidget sends no change signal in that case.
void TFrmSelectReports::SetActivePage(int Index)
{
    if (PgControlReports->currentIndex() == Index)
        moveSharedGroups(); // the change below would not come
    PgControlReports->setCurrentIndex(Index);
}

// Arranges for the current tab everything that lives outside the pages or moves between them. It
// can be called repeatedly for the same page, but on a monthly page each call ticks all the months
// again.
void TFrmSelectReports::moveSharedGroups()
{
    const int page = PgControlReports->currentIndex();
    const bool monthly = page == ComparativeBalancePage || page == ChartPage;
    m_documents->setVisible(page == LedgersPage || page == TrialBalancePage);
    // The other pages don't show the account level box, so it stays where it was last put.
    if (page == ComparativeBalancePage || page == TrialBalancePage) {
        // Taken from both layouts without asking which one holds it, as removing a widget a layout
        // doesn't have does nothing. The insertion then also makes the box a child of the target
        // page.
        m_levelOnBalances->removeWidget(GrpBoxAccountLevel);
        m_levelOnComparative->removeWidget(GrpBoxAccountLevel);
        (page == TrialBalancePage ? m_levelOnBalances : m_levelOnComparative)->insertWidget(0, GrpBoxAccountLevel);
        GrpBoxAccountLevel->show(); // a new parent leaves it hidden until told otherwise
    }
    GrpBoxMonths->setVisible(monthly);
    m_compareBase->setVisible(monthly);
    m_amountBase->setVisible(monthly || page == CapitalBillPage);
    // A monthly page always starts with the whole year, so months unticked earlier are ticked
    // again after a change of tab.
    if (monthly)
        for (int i = 0; i < ChkListBoxMonths->count(); ++i)
            ChkListBoxMonths->item(i)->setCheckState(Qt::Checked);
}

TMonthlyChoice TFrmSelectReports::MonthlyChoice() const
{
    return MonthlyChoiceOf(Entries());
}

// Takes a fresh snapshot at each call and changes no control. The table's rows fill the members
// they name; the lines after that add the controls outside the table and the compare base. Hidden
// and disabled controls are read too, so a handler that closes a box must also clear it if its
// tick must not count.
TAccountingReportEntries TFrmSelectReports::Entries() const
{
    TAccountingReportEntries e;
    ReadSelectionRows(rows(), this, e);
    e.Page = TAccountingReportPage(PgControlReports->currentIndex());
    e.Summary = ChkBoxSummaryLedger->isChecked();
    e.SummaryByDocument = RadBtnDocCode->isChecked();
    e.HigherLevels = ChkBoxWithHighLevel->isChecked();
    e.ByDate = radBtnDateConstraint->isChecked();
    e.ByNumber = radBtnDocConstraint->isChecked();
    // Months are numbered from 1 in the set: item 0 sets bit 1 and item 11 sets bit 12, while bit
    // 0 is left alone.
    for (int i = 0; i < ChkListBoxMonths->count(); ++i)
        e.Months.set(i + 1, ChkListBoxMonths->item(i)->checkState() == Qt::Checked);
    // The row's labels are turnover and balance in that order, so index 1 means balance; with
    // index 0 the comparison is by turnover.
    e.ByBalance = CheckedIndex(radGrpCompareBase) == 1;
    e.ChartLevel = cmbBoxAccountLevel->currentIndex();
    e.ChartAccount = EditAccountCode->text();
    e.ShowTable = chkBoxShowTable->isChecked();
    e.CapitalMonth = cmbBoxCapitalBillMonth->currentIndex() + 1;
    e.CompareCapital = ChkBoxCompareFiscalYear->isChecked();
    e.CompareAtYearEnd = radBtnCompareEndDate->isChecked();
    return e;
}

void TFrmSelectReports::pickChartAccount()
{
    // Index 0 is the group level, numbered 1, hence the added one. An index of -1, with nothing
    // chosen, gives 0, which selectAccountInto() turns away.
    const TAccountKind level = TAccountKind(cmbBoxAccountLevel->currentIndex() + 1);
    selectAccountInto(EditAccountCode, level);
}

void TFrmSelectReports::ShowHideTabSheets(bool Value)
{
    PgControlReports->tabBar()->setVisible(Value);
}

// The ids follow the labels of the table: 0 journal, 1 general, 2 subsidiary, 3 detail. The
// journal shows only the summary box, the general ledger shows both boxes, and the last two show
// only the account range. Hiding a box doesn't empty it.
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
    // Index 2 is the six column form. The tick is cleared as well as the box closed, because
    // Entries() reads it whether or not the box is enabled.
    if (columns == 2) {
        ChkBoxWithHighLevel->setChecked(false);
        ChkBoxWithHighLevel->setEnabled(false);
    }
    // Holds for four and six columns, indexes 1 and 2. Going back to two columns leaves the tick
    // as it is, and the user may still clear it.
    if (columns >= 1)
        ChkBoxZero->setChecked(true);
}

// Runs on any change of the level, by the user or by code. It reopens the box that the six column
// form closed, without looking at the column choice.
void TFrmSelectReports::balanceLevelChanged()
{
    // Only a general or subsidiary account has a higher level to show beside it.
    const int level = CmbBoxAccBalance->currentIndex() + 1;
    const bool higher = level == General || level == Subsidiary;
    ChkBoxWithHighLevel->setEnabled(higher);
    // Cleared so that a tick made at the general level doesn't go on counting, unseen, at the
    // group or detail level.
    if (!higher)
        ChkBoxWithHighLevel->setChecked(false);
}

// Fills the range with a starting proposal before the boxes are enabled. If the first document's
// date can't be had, the from date keeps what it held; the to date is set in either case, from the
// open period.
void TFrmSelectReports::dateModeChosen()
{
    QString first;
    if (TMethods::GetFirstEventDate(first))
        sdpFromDate->setDate(first);
    sdpToDate->setDate(DefaultDateInPeriod(period()));
    constraintModeChanged();
}

// Called from both mode buttons, as each choice opens one box and closes the other.
void TFrmSelectReports::constraintModeChanged()
{
    // With neither mode chosen the dates stay open and the numbers closed. Choosing numbers swaps
    // them, and choosing dates swaps them back.
    GrpBoxEventDate->setEnabled(radBtnDateConstraint->isChecked() || !radBtnDocConstraint->isChecked());
    GrpBoxAccConstraint->setEnabled(radBtnDocConstraint->isChecked());
}

// Lets the user pick an account of the given level and writes its code into the field. The chart,
// the ledger range and the balance range all come through here.
void TFrmSelectReports::selectAccountInto(QLineEdit *Edit, TAccountKind Level)
{
    // A report type or combo box without an account level ends here, before the field is touched.
    if (Level < Group || Level > Detail)
        return;
    // Emptied before the search opens, so cancelling the search leaves the field empty and doesn't
    // bring back the old code.
    Edit->clear();
    TAccounts chosen;
    if (!TfrmSearchAccounts::PickAccount(Level, QString(), chosen, SqlCondition(), this))
        return;
    // Ordered by level, so level minus one is the index: for Subsidiary, level 3, codes[2] is
    // taken. The range check above keeps the index between 0 and 3.
    const std::int64_t codes[] = {chosen.GroupCode, chosen.GeneralCode, chosen.SubsidiaryCode, chosen.DetailCode};
    // A zero code is taken as no account at that level and leaves the field empty.
    if (codes[Level - 1] != 0)
        Edit->setText(QString::number(codes[Level - 1]));
}

// Derived from the controls at each call and not stored, so it can't fall behind a change in the
// window.
TReportType TFrmSelectReports::DetermineReportType() const
{
    return AccountingReportType(Entries());
}

// Returns false when a date or the request is refused, with the window left open for correction;
// otherwise the result is that of the chart preview or the print.
bool TFrmSelectReports::ShowReport()
{
    const TAccountingReportEntries entries = Entries();
    // A date typed wrong is said by its box itself, with the focus on it.
    if (entries.Page <= TAccountingReportPage::TrialBalance && entries.ByDate
        && !(sdpFromDate->finishEntry() && sdpToDate->finishEntry()))
        return false;
    // The open period's limits and the fiscal year go in beside the entries, so the builder gets
    // what it needs without reading the window.
    const TAccountingReportContext context{period().BeginDate, period().EndDate, m_year};
    const TAccountingReportRequest request = BuildAccountingReportRequest(entries, context);
    // Checked before m_request is replaced, so a refused attempt leaves the last accepted request
    // in place.
    if (request.Refused) {
        ShowSelectionRefusal(this, *request.Refused, request.SelectField);
        return false;
    }
    m_request = request.Params;
    // The type decides, not the tab: only this report goes to the chart preview, and anything else
    // goes to the print calls below.
    if (m_request.Type == DrawComparativeBalanceChart)
        return TfrmChartPreview::ShowComparativeChart(m_request, this, m_output);
    // The pages after the trial balance print without a message of their own for an empty result;
    // the ledgers and the trial balance pass one below.
    if (entries.Page > TAccountingReportPage::TrialBalance)
        return PrintReport(m_request, TPrintHow{m_output});
    return PrintReport(m_request, {.Output = m_output, .EmptyMessage = MsgRequestedReportEmpty});
}
