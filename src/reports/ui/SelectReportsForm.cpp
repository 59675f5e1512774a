#include "reports/ui/SelectReportsForm.h"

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
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "accounting/ui/SearchAccountsForm.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "common/ui/DataWindowUi.h"
#include "data/MethodsAccountingReports.h"
#include "data/MethodsLookups.h"
#include "platform/ui/LatinDigitInput.h"
#include "platform/ui/SolarDateEdit.h"
#include "reports/ReportKit.h"
#include "reports/SelectJobsReportsUnit.h"
#include "reports/ui/ReportOptionsForm.h"
#include "reports/ui/SelectionWindowParts.h"

using namespace Qt::StringLiterals;

const QString SelectReportsCaption = u" گزارشهای جامع مالی"_s;
const QString MsgSixColumnsStartDate = u"لطفاً تاريخ شروع براي تراز شش ستوني را تعيين نماييد!"_s;

namespace {

const QString TabCaptions[] = {u"دفاتر"_s, u"تراز آزمایشی"_s};

QLineEdit *codeEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,18}"_s), edit));
    AcceptLocalDigits(edit);
    return edit;
}

template <typename Box>
Box *named(Box *box, const QString &name)
{
    box->setObjectName(name);
    return box;
}

std::int64_t numberIn(const QLineEdit *edit)
{
    return edit->text().trimmed().toLongLong();
}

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

TFrmSelectReports::TFrmSelectReports(QWidget *parent) : QDialog(parent)
{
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
    auto *levelBox = named(new QGroupBox(balances), u"GrpBoxAccountLevel"_s);
    CmbBoxAccBalance = named(new QComboBox(levelBox), u"CmbBoxAccBalance"_s);
    CmbBoxAccBalance->addItems({u"گروه"_s, u"كل"_s, u"معين"_s, u"تفصيلي"_s});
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
    auto *balanceLayout = new QVBoxLayout(balances);
    for (QWidget *w : std::initializer_list<QWidget *>{levelBox, balanceType, amountType, ChkBoxWithHighLevel})
        balanceLayout->addWidget(w);
    balanceLayout->addStretch(1);
    PgControlReports->addTab(balances, TabCaptions[TrialBalancePage]);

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
    auto *shared = new QHBoxLayout;
    shared->addWidget(constraints, 1);
    shared->addWidget(accountType);

    QHBoxLayout *buttons = SelectionButtonRow(this, {BitBtnShowReport, BitBtnReportSettings, BitBtnHelp, BitBtnExit});
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PgControlReports, 1);
    layout->addLayout(shared);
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
    connect(BitBtnShowReport, &QPushButton::clicked, this, [this] { ShowReport(); });
    connect(BitBtnReportSettings, &QPushButton::clicked, this, [this] {
        const TReportType type = DetermineReportType();
        TFrmReportOptions::ShowReportSettingsDialog(type);
    });
}

void TFrmSelectReports::Open(int Page, QWidget *Parent)
{
    TFrmSelectReports window(Parent);
    if (Page < 0) {
        window.ShowHideTabSheets(true);
    } else {
        window.SetActivePage(Page);
        window.setWindowTitle(window.windowTitle() + u" --> "_s + TabCaptions[Page == TrialBalancePage]);
    }
    window.exec();
}

void TFrmSelectReports::SetActivePage(int Index)
{
    PgControlReports->setCurrentIndex(Index);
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
        Params.FromDocCode = numberIn(EditFromDocCode);
        Params.ToDocCode = numberIn(EditToDocCode);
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
    Params.FromAccount = numberIn(from);
    Params.ToAccount = numberIn(to);
    if (Params.FromAccount != 0 && Params.ToAccount != 0 && Params.ToAccount < Params.FromAccount) {
        ShowMessageDlg(MsgEndCodeBeforeStart, mtWarning, mbOK);
        from->setFocus();
        return false;
    }
    return true;
}

bool TFrmSelectReports::ShowReport()
{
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
    return PrintReport(params, {.EmptyMessage = MsgRequestedReportEmpty});
}
