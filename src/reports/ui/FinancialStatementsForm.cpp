/*
 * Builds a dialog where the user picks a financial statement on a tab, with an amount unit and
 * document states that apply to whichever tab is open, and prints the report that follows from the
 * choice. Control state lives in the widgets themselves: applyControlRules derives what is enabled
 * from what is checked, and prepareStatementPage resets the page's defaults at construction and on
 * a tab change. Choice turns the widgets into a plain TStatementChoice, which
 * FinancialStatementRequest checks against the open year in m_year. ShowReport then either shows
 * the refusal or passes the accepted parameters to PrintReport, while the settings button uses the
 * same request just to learn the report type.
 */
#include "reports/ui/FinancialStatementsForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "common/UtilsUnit.h"
#include "data/storage/Session.h"
#include "platform/ui/SolarDateEdit.h"
#include "reports/ReportRun.h"
#include "reports/ui/ReportOptionsForm.h"
#include "reports/ui/SelectionRows.h"
#include "reports/ui/SelectionWindowParts.h"

namespace {

constexpr int StatementsHelpPage = 192; // the statements section of the guide

using C = TStatementChoice;

// The choices every tab shares: the amounts' unit and the documents' states.
enum Row { MoneyUnitRow, StatesRow, RowCount };

// The table is built once, on the first call, and serves both directions: the constructor makes
// the boxes from it and Choice reads them back through it. Its entries must stay in the order of
// the Row enum, because the constructor picks them by MoneyUnitRow and StatesRow.
const std::array<TSelectionRow<C>, RowCount> &rows()
{
    static const std::array<TSelectionRow<C>, RowCount> table{{
        {.Kind = TSelectionKind::Choice,
         .Caption = QStringLiteral("  مبالغ بر حسب  "),
         .Box = QStringLiteral("GrpBoxAmountBase"),
         .Fields = {QStringLiteral("radGrpAmountBase0"), QStringLiteral("radGrpAmountBase1"), QStringLiteral("radGrpAmountBase2")},
         .Labels = MoneyUnitCaptions,
         .Chosen = &C::MoneyUnit},
        // the books alone: notes are never among them
        DocumentStatesRow(&C::Final, &C::Temporary, Qt::Horizontal),
    }};
    return table;
}

// The states side by side, the rest of their row empty.
const TSelectionLook Look{.Stretch = true};

QRadioButton *radio(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// The widgets are created first, then connected, and their starting values are set last, so the
// handlers run against complete controls. A control used by applyControlRules or
// prepareStatementPage therefore has to exist before the connections are made.
TFrmSelectFinancialStatementReports::TFrmSelectFinancialStatementReports(const TSession &Session, QWidget *parent,
                                                                         const TPrintSetup *Output)
    : QDialog(parent), m_output(Output)
{
    setObjectName(QStringLiteral("FrmSelectFinancialStatementReports"));
    setWindowTitle(QStringLiteral("فرم انتخاب گزارشهای صورتهای مالی"));
    setLayoutDirection(Qt::RightToLeft);
    ReadOpenYear(Session, m_year); // a failed question is said; the year before then stays unknown

    PgControlfinancialStatementlReports = new QTabWidget(this);

    // ---- profit and loss ----
    auto *profitLoss = new QWidget;
    auto *plGroup = new QGroupBox(QStringLiteral("  نوع صورت سود و زیان  "), profitLoss);
    auto *plGrid = new QGridLayout(plGroup);
    EditCorporateType = new QLineEdit(ShownCorporateType(Session.Firm().CorporateType, BusinessKind), plGroup);
    EditCorporateType->setObjectName(QStringLiteral("EditCorporateType"));
    EditCorporateType->setReadOnly(true);
    EditCorporateType->setFocusPolicy(Qt::NoFocus);
    // The items run from month 1 to month 12, so an item's index is its month less one; Choice and
    // prepareStatementPage both convert on that basis.
    cmbBoxProfitLossMonth = new QComboBox(plGroup);
    cmbBoxProfitLossMonth->setObjectName(QStringLiteral("cmbBoxProfitLossMonth"));
    for (int m = 1; m <= 12; ++m)
        cmbBoxProfitLossMonth->addItem(PersianMonthNames[m]);
    LblFiscalYear = new QLabel(QString::number(m_year.FiscalYear), plGroup);
    LblFiscalYear->setObjectName(QStringLiteral("LblFiscalYear"));
    ChkBoxCompareFiscalYear = new QCheckBox(QStringLiteral("نمایش مقایسه با سال مالی قبل"), plGroup);
    ChkBoxCompareFiscalYear->setObjectName(QStringLiteral("ChkBoxCompareFiscalYear"));
    radBtnCompareSameDate = radio(QStringLiteral("مقایسه با دوره متناظر"), QStringLiteral("radBtnCompareSameDate"), plGroup);
    radBtnCompareEndDate = radio(QStringLiteral("مقایسه با پایان سال"), QStringLiteral("radBtnCompareEndDate"), plGroup);
    // An explicit group is kept for these two buttons because the tick box's handler has to switch
    // its exclusivity off for a moment to clear both.
    auto *compareWith = new QButtonGroup(plGroup);
    compareWith->addButton(radBtnCompareSameDate);
    compareWith->addButton(radBtnCompareEndDate);
    plGrid->addWidget(new QLabel(QStringLiteral("نوع مؤسسه: "), plGroup), 0, 0);
    plGrid->addWidget(EditCorporateType, 0, 1, 1, 2);
    plGrid->addWidget(new QLabel(QStringLiteral("منتهی به پایان ماه : "), plGroup), 1, 0);
    plGrid->addWidget(cmbBoxProfitLossMonth, 1, 1);
    plGrid->addWidget(LblFiscalYear, 1, 2);
    plGrid->addWidget(ChkBoxCompareFiscalYear, 2, 0, 1, 3);
    plGrid->addWidget(radBtnCompareSameDate, 3, 1);
    plGrid->addWidget(radBtnCompareEndDate, 3, 2);
    (new QVBoxLayout(profitLoss))->addWidget(plGroup);
    profitLoss->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // ---- balance sheet ----
    auto *sheet = new QWidget;
    auto *bsGroup = new QGroupBox(QStringLiteral("  نوع ترازنامه  "), sheet);
    auto *bsGrid = new QGridLayout(bsGroup);
    // These three exclude one another through their common parent bsGroup, as Qt does for radio
    // buttons by default; giving one of them another parent would let two be chosen together.
    radbtnCurrentYear = radio(QStringLiteral("ترازنامه سال جاری"), QStringLiteral("radbtnCurrentYear"), bsGroup);
    radbtnPeriods = radio(QStringLiteral("ترازنامه میان دوره ای"), QStringLiteral("radbtnPeriods"), bsGroup);
    radbtnEndOfYear = radio(QStringLiteral("ترازنامه مقایسه ای پایان سال"), QStringLiteral("radbtnEndOfYear"), bsGroup);
    sdpBalanceSheetDate = new SolarDateEdit(bsGroup);
    sdpBalanceSheetDate->setObjectName(FieldBalanceSheetDate);
    cmbBoxPeriods = new QComboBox(bsGroup);
    cmbBoxPeriods->setObjectName(QStringLiteral("cmbBoxPeriods"));
    // The order matters: Choice computes the number of months from the index, not from the
    // caption.
    cmbBoxPeriods->addItems({QStringLiteral("سه ماهه"), QStringLiteral("شش ماهه"), QStringLiteral("نه ماهه")});
    chkBoxDisplayChangeRatePercent = new QCheckBox(QStringLiteral("نمایش درصد تغییرات"), bsGroup);
    chkBoxDisplayChangeRatePercent->setObjectName(QStringLiteral("chkBoxDisplayChangeRatePercent"));
    bsGrid->addWidget(radbtnCurrentYear, 0, 0);
    bsGrid->addWidget(new QLabel(QStringLiteral("تاریخ: "), bsGroup), 0, 1);
    bsGrid->addWidget(sdpBalanceSheetDate, 0, 2);
    bsGrid->addWidget(radbtnPeriods, 1, 0);
    bsGrid->addWidget(cmbBoxPeriods, 1, 2);
    bsGrid->addWidget(radbtnEndOfYear, 2, 0);
    bsGrid->addWidget(chkBoxDisplayChangeRatePercent, 2, 2);
    (new QVBoxLayout(sheet))->addWidget(bsGroup);
    sheet->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // The positions of these two tabs are fixed by use: index 0 is profit and loss and index 1 the
    // balance sheet in prepareStatementPage, Choice and ShowReport. Inserting a tab before them
    // means changing all three.
    PgControlfinancialStatementlReports->addTab(profitLoss, QStringLiteral("صورت سود و زیان"));
    PgControlfinancialStatementlReports->addTab(sheet, QStringLiteral("ترازنامه"));
    // The further statements have no report yet: their tabs say so through the request's refusal.
    for (const QString &caption : {QStringLiteral("صورت سود و زیان جامع"), QStringLiteral("صورت جریان وجوه نقد"),
                                   QStringLiteral("یادداشتهای همراه")})
        PgControlfinancialStatementlReports->addTab(new QWidget, caption);

    // ---- the amount unit, shared by every tab ----
    const TSelectionBox unit = MakeSelectionBox(rows()[MoneyUnitRow], this, Look);
    // The cast is unchecked, so it relies on the unit's row staying a Choice row whose fields are
    // radio buttons.
    for (QWidget *b : unit.Fields)
        radGrpAmountBase << static_cast<QRadioButton *>(b);

    // ---- the documents read ----
    const TSelectionBox states = MakeSelectionBox(rows()[StatesRow], this, Look);
    ChkBoxPermanent = states.tick(0);
    ChkBoxTemp = states.tick(1);
    ChkBoxPermanent->setChecked(true);
    ChkBoxTemp->setChecked(true);

    QHBoxLayout *buttons = SelectionButtonRow(this, {BitBtnShowReport, BitBtnReportSettings, BitBtnHelp, BitBtnExit}, StatementsHelpPage);

    auto *choices = new QHBoxLayout;
    choices->addWidget(unit.Box, 2);
    choices->addWidget(states.Box, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PgControlfinancialStatementlReports);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    // Connected after the tabs are added, so the change signalled when the first tab becomes
    // current does not reach prepareStatementPage; the constructor calls it itself at the end.
    connect(PgControlfinancialStatementlReports, &QTabWidget::currentChanged, this, [this] { prepareStatementPage(); });
    connect(ChkBoxCompareFiscalYear, &QCheckBox::toggled, this, [this](bool on) {
        // ticking chooses the same period; unticking leaves neither comparison chosen
        radBtnCompareSameDate->setChecked(on);
        if (!on) {
            // An exclusive group refuses to uncheck its chosen button, so the setChecked(false)
            // above has no effect on it. Exclusivity is lifted while both are cleared, then
            // restored for the next choice.
            radBtnCompareSameDate->group()->setExclusive(false);
            radBtnCompareSameDate->setChecked(false);
            radBtnCompareEndDate->setChecked(false);
            radBtnCompareSameDate->group()->setExclusive(true);
        }
        applyControlRules();
    });
    // Moving from one kind to another fires toggled twice, once for the button left and once for
    // the one taken. The repeat changes nothing, as applyControlRules works from the checked
    // states alone.
    for (QRadioButton *b : {radbtnCurrentYear, radbtnPeriods, radbtnEndOfYear})
        connect(b, &QRadioButton::toggled, this, [this] { applyControlRules(); });
    // Uses clicked rather than toggled, so a click brings the default date back even when this
    // kind is already chosen, while a setChecked from code leaves the date alone.
    connect(radbtnCurrentYear, &QRadioButton::clicked, this,
            [this] { sdpBalanceSheetDate->setDate(OpenYearDefaultDate()); });
    connect(BitBtnShowReport, &QPushButton::clicked, this, [this] { ShowReport(); });
    connect(BitBtnReportSettings, &QPushButton::clicked, this, [this] {
        // The request is built just for its report type. When the present choice is refused, no
        // settings window opens and no message is shown.
        if (TStatementRequest r = FinancialStatementRequest(Choice(), m_year); r.ok())
            TFrmReportOptions::ShowReportSettingsDialog(r.Params.Type);
    });

    radbtnCurrentYear->setChecked(true);
    // The first month is the starting value that remains when prepareStatementPage finds the
    // default date in month 1 and leaves the box alone.
    cmbBoxProfitLossMonth->setCurrentIndex(0);
    prepareStatementPage();
    resize(760, 380); // the five tabs side by side
}

// Runs at construction and on every tab change, so coming back to one of the first two tabs
// replaces its month or its sheet kind and date with the defaults. The comparative choices need a
// previous year and are disabled without one.
void TFrmSelectFinancialStatementReports::prepareStatementPage()
{
    const bool comparable = m_year.Previous.Exists;
    ChkBoxCompareFiscalYear->setEnabled(comparable);
    // Unticking also fires the toggled handler, which clears both comparison buttons.
    if (!comparable)
        ChkBoxCompareFiscalYear->setChecked(false);
    radbtnPeriods->setEnabled(comparable);
    radbtnEndOfYear->setEnabled(comparable);
    switch (PgControlfinancialStatementlReports->currentIndex()) {
    case 0: {
        // The month before the date a statement takes today (the year's last day after the year).
        RecDate today;
        TFarDate::EncodeStrDate(OpenYearDefaultDate(), Shamsi, today);
        // Month 1 has no earlier month within the year, so the box keeps its value then. Otherwise
        // the month number becomes an index: a default month of 5 selects index 4.
        if (today.Month > 1)
            cmbBoxProfitLossMonth->setCurrentIndex(DefaultStatementMonth(today) - 1);
        break;
    }
    case 1:
        radbtnCurrentYear->setChecked(true);
        // Set here because the setChecked above does not emit clicked, the signal that otherwise
        // fills in the date.
        sdpBalanceSheetDate->setDate(OpenYearDefaultDate());
        break;
    default:
        break;
    }
    // Called outright, since setting a button that is already checked emits no signal and the
    // rules might not run otherwise.
    applyControlRules();
}

// Changes nothing but the enabled state. A disabled control keeps its value, and Choice still
// reads it.
void TFrmSelectFinancialStatementReports::applyControlRules()
{
    const bool compare = ChkBoxCompareFiscalYear->isChecked();
    radBtnCompareSameDate->setEnabled(compare);
    radBtnCompareEndDate->setEnabled(compare);
    sdpBalanceSheetDate->setEnabled(radbtnCurrentYear->isChecked());
    cmbBoxPeriods->setEnabled(radbtnPeriods->isChecked());
    chkBoxDisplayChangeRatePercent->setEnabled(radbtnEndOfYear->isChecked());
}

// Reads the controls of both statement tabs whichever is open, with Tab telling which one is
// meant. Nothing is validated here; that is left to FinancialStatementRequest.
TStatementChoice TFrmSelectFinancialStatementReports::Choice() const
{
    TStatementChoice c;
    switch (PgControlfinancialStatementlReports->currentIndex()) {
    case 0: c.Tab = TStatementTab::ProfitLoss; break;
    case 1: c.Tab = TStatementTab::BalanceSheet; break;
    default: c.Tab = TStatementTab::Other; break;
    }
    c.Month = cmbBoxProfitLossMonth->currentIndex() + 1;
    c.Compare = ChkBoxCompareFiscalYear->isChecked();
    // With neither button chosen this gives SamePeriod, so CompareWith has meaning only together
    // with Compare.
    c.CompareWith = radBtnCompareEndDate->isChecked() ? TCompareWith::YearEnd : TCompareWith::SamePeriod;
    c.SheetKind = radbtnPeriods->isChecked()     ? TBalanceSheetKind::Interim
                  : radbtnEndOfYear->isChecked() ? TBalanceSheetKind::YearEnd
                                                 : TBalanceSheetKind::CurrentYear;
    c.SheetDate = sdpBalanceSheetDate->date();
    // Index 0 gives 3 months, index 1 gives 3 * (1 + 1) = 6 and index 2 gives 9.
    c.InterimMonths = 3 * (cmbBoxPeriods->currentIndex() + 1);
    c.ChangePercent = chkBoxDisplayChangeRatePercent->isChecked();
    ReadSelectionRows(rows(), this, c);
    return c;
}

// Returns false when the date entry or the request is refused, otherwise what PrintReport returns.
// The date entry has to be finished before Choice is called, because Choice takes the picker's
// date as it stands.
bool TFrmSelectFinancialStatementReports::ShowReport()
{
    // a date typed wrong is said by the picker itself, with the focus on it
    if (PgControlfinancialStatementlReports->currentIndex() == 1 && radbtnCurrentYear->isChecked()
        && !sdpBalanceSheetDate->finishEntry())
        return false;
    const TStatementRequest r = FinancialStatementRequest(Choice(), m_year);
    if (!r.ok()) {
        ShowMessageDlg(r.Refused->message, mtWarning, mbOK);
        // The constant is also the picker's object name, so a refusal naming that field can be
        // matched to the control and the focus put there; other refusals leave the focus alone.
        if (r.Refused->fieldName == FieldBalanceSheetDate)
            sdpBalanceSheetDate->setFocus();
        return false;
    }
    return PrintReport(r.Params, TPrintHow{m_output});
}
