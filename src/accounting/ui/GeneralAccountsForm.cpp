/*
 * Edits the general accounts of one account group, the group being the row on which the shared
 * group table stands. CurrentGroup reads it afresh wherever it is needed, and the account types,
 * the enabled controls, the defaults and the list search depend on it. The constructor builds the
 * controls, showEvent adapts them to the group and to the session's rights, and afterAction fills
 * a new account. From an account the user goes on to its subsidiaries, in a window that is created
 * once and reused.
 */
#include "accounting/ui/GeneralAccountsForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounting/ui/ChartEditorCommands.h"
#include "accounting/ui/SearchAccountsForm.h"
#include "accounting/ui/SubsidiaryAccountsForm.h"
#include "common/MessageDlgUnit.h"
#include "common/ui/GridMarks.h"
#include "data/DmRowRules.h"
#include "data/DmRulesAccounts.h"
#include "data/DmUnit.h"
#include "data/MethodsProcedures.h"
#include "data/storage/Session.h"
#include "data/storage/TableNames.h"
#include "reports/printing/RpTaxBooksUnit.h"

const QString GeneralAccountCaption = QStringLiteral("تعريف حسابهاي كل");

namespace {

namespace G = Db::General_Accounts;

const QString TypeServices = QStringLiteral("خدمات");
const QString TypeFixedAssets = QStringLiteral("دارايي ثابت");
const QString TypeOther = QStringLiteral("ساير");
const QString TypeExpense = QStringLiteral("هزينه");
const QString TypeGoods = QStringLiteral("کالا");
const QString NatureIncreasing = QStringLiteral("افزاينده");
const QString NatureDecreasing = QStringLiteral("کاهنده");
const QString SubAccCaption = QStringLiteral("معين");
const QString MsgDefineGeneralFirst = QStringLiteral("نخست يك حساب كل تعريف نماييد.");
const QString DeleteAllCaption = QStringLiteral("حذف همه");
const QString SearchInListCaption = QStringLiteral("جستجو در لیست");
const QString SearchAllCaption = QStringLiteral("جستجوی کلی");
const QString MultipleDeleteCaption = QStringLiteral("حذف چندگانه");
const QString GroupCodeCaption = QStringLiteral("كد گروه");

constexpr int RightSubsidiaries = 4;
constexpr int RightBalances = 25;
const QString BalancesCaption = QStringLiteral("مانده حساب");

constexpr int GeneralHelpPage = 104;
// Goods are the exception among the groups: a single account type, type and nature locked, and no
// balance button.
constexpr qint64 GoodsGroup = 4;

// Gives 0 when the group table is closed or empty, and callers treat 0 as no group. The answer
// comes from the group table and not from the current account, so it works with no accounts too.
qint64 CurrentGroup()
{
    DataSet &groups = DM_Tables->Tbl_GroupAccounts;
    return groups.isActive() && !groups.isEmpty() ? groups.value(Db::Group_Accounts::Group_Code).asInt64() : 0;
}

} // namespace

// The order matters: the first entry is the default afterAction gives a new account, so group 3
// starts as expense and group 1 as services. A group outside 1 to 4, including 0 for none, has no
// types.
QStringList AccountTypesOfGroup(qint64 GroupCode)
{
    switch (GroupCode) {
    case 1:
    case 2: return {TypeServices, TypeFixedAssets, TypeOther};
    case 3: return {TypeExpense, TypeOther};
    case GoodsGroup: return {TypeGoods};
    default: return {};
    }
}

TfrmGeneralAccount::TfrmGeneralAccount(QWidget *parent) : TFieldWindow(parent)
{
    // The group table must be open before its row is asked for, since CurrentGroup reports 0 for a
    // closed one.
    DM_Tables->Open(DM_Tables->Tbl_GroupAccounts);
    // The account type gets no items here because they depend on the group; showEvent fills them
    // in. The group code has no editor and no column, as afterAction writes it into new accounts.
    Build({.Name = QStringLiteral("frmGeneralAccount"),
           .Caption = GeneralAccountCaption,
           .Size = QSize(720, 520),
           .Source = &DM_Tables->DS_GeneralAccounts,
           .Fields = {{.Caption = GroupCodeCaption, .Field = G::Group_Code, .Editor = TFieldEditor::None,
                       .Grid = TGridPlace::Hidden},
                      {.Caption = QStringLiteral("كد حساب"), .Field = G::General_Code, .Editor = TFieldEditor::Number,
                       .Name = QStringLiteral("DBEditAccCode"), .Width = 120, .GridWidth = 80},
                      {.Caption = QStringLiteral("نام حساب"), .Field = G::GenAcc_Name, .Name = QStringLiteral("DBEditAccName"),
                       .GridWidth = 240},
                      {.Caption = QStringLiteral("نوع حساب"), .Field = G::Account_Type, .Editor = TFieldEditor::Combo,
                       .Name = QStringLiteral("DBCmbBoxAccType"), .Width = 160},
                      {.Caption = QStringLiteral("ماهيت حساب"), .Field = G::Account_Nature, .Editor = TFieldEditor::Combo,
                       .Name = QStringLiteral("DBCmbBoxAccNature"), .Width = 160,
                       .Items = {NatureIncreasing, NatureDecreasing}},
                      {.Caption = QStringLiteral("شرح"), .Field = G::Description, .Editor = TFieldEditor::None,
                       .Grid = TGridPlace::Hidden}},
           .NavigatorName = QStringLiteral("DBNavGeneralAcc"),
           .GridName = QStringLiteral("DBGridGeneralAcc"),
           .HelpPage = GeneralHelpPage,
           .InsertFocus = G::GenAcc_Name});

    // the group the accounts belong to, shown above them
    DBEditGroupCode = new QLineEdit(this);
    // This box and the name beside it are plain line edits without a data binding, so their text
    // changes when showEvent sets it and not when the group table moves.
    DBEditGroupCode->setObjectName(QStringLiteral("DBEditGroupCode"));
    DBEditGroupName = new QLineEdit(this);
    DBEditGroupName->setObjectName(QStringLiteral("DBEditGroupName"));
    auto *group = new QHBoxLayout;
    for (QLineEdit *e : {DBEditGroupCode, DBEditGroupName}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        // In a right-to-left layout Qt mirrors AlignRight to the left; AlignAbsolute keeps the
        // text on the right.
        e->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    }
    group->addWidget(new QLabel(GroupCodeCaption, this));
    group->addWidget(DBEditGroupCode, 1);
    group->addWidget(DBEditGroupName, 3);
    body()->insertLayout(1, group);

    SpeedBtnSubAcc = addButton(QStringLiteral("SpeedBtnSubAcc"), SubAccCaption);
    SpeedBtnDeleteAll = addButton(QStringLiteral("SpeedBtnDeleteAll"), DeleteAllCaption);
    SpeedBtnMultipleDelete = addButton(QStringLiteral("SpeedBtnMultipleDelete"), MultipleDeleteCaption);
    BitBtnAdvancedSearch = addButton(QStringLiteral("BitBtnAdvancedSearch"), SearchInListCaption);
    BitBtnSearchAll = addButton(QStringLiteral("BitBtnSearchAll"), SearchAllCaption);
    SpeedBtnBalances = addButton(QStringLiteral("SpeedBtnBalances"), BalancesCaption);
    // Needs the grid made by Build. Rows are marked by their general code, which is the key
    // DeleteMarkedAccounts later deletes by.
    Marks = new TGridMarks(Grid, G::General_Code);
    connect(SpeedBtnBalances, &QPushButton::clicked, this, [this] {
        if (!dataSet()->isEmpty())
            PrintTradeAccountBalance(General, CurrentGroup(), dataSet()->value(G::General_Code).asInt64());
    });
    connect(SpeedBtnSubAcc, &QPushButton::clicked, this, [this] { showSubsidiaries(); });
    // A double click takes the same route as the button; showSubsidiaries itself checks that the
    // button is enabled, so the right is respected either way.
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { showSubsidiaries(); });
    connect(SpeedBtnDeleteAll, &QPushButton::clicked, this, [] {
        // The group is read at the click, and without one nothing is deleted.
        if (const qint64 group = CurrentGroup(); group > 0)
            DeleteAllGeneralAccounts(*DM_Tables, group);
    });
    connect(BitBtnAdvancedSearch, &QPushButton::clicked, this, [this] { searchInList(); });
    connect(BitBtnSearchAll, &QPushButton::clicked, this, [this] { BrowseAllAccounts(General, *dataSet(), this); });
    connect(SpeedBtnMultipleDelete, &QPushButton::clicked, this, [this] { DeleteMarkedAccounts(*Marks, *dataSet()); });
}

void TfrmGeneralAccount::showEvent(QShowEvent *event)
{
    // The group may have changed since the window was last shown, so whatever depends on it is set
    // here on each show and not once in the constructor.
    const qint64 group = CurrentGroup();
    DataSet &groups = DM_Tables->Tbl_GroupAccounts;
    DBEditGroupCode->setText(group > 0 ? QString::number(group) : QString());
    DBEditGroupName->setText(group > 0 ? groups.value(Db::Group_Accounts::Group_Name).asString() : QString());
    if (auto *types = editor<QComboBox>(G::Account_Type)) {
        // Clearing first keeps the types of an earlier show from piling up in the list.
        types->clear();
        types->addItems(AccountTypesOfGroup(group));
        types->setEnabled(group != GoodsGroup);
    }
    if (auto *natures = editor<QComboBox>(G::Account_Nature))
        natures->setEnabled(group != GoodsGroup);
    // Without a session the button is disabled, just as it is without the right.
    SpeedBtnSubAcc->setEnabled(TSession::Current() && TSession::Current()->HasRight(RightSubsidiaries));
    // Goods are left out because PrintTradeAccountBalance does nothing outside groups 1 to 3.
    SpeedBtnBalances->setEnabled(group != GoodsGroup && TSession::Current() && TSession::Current()->HasRight(RightBalances));
    TFieldWindow::showEvent(event);
}

void TfrmGeneralAccount::afterAction(TNavigateBtn Button)
{
    DataSet *accounts = dataSet();
    // Goes on only if the insert button really started a new record, so no default is written over
    // an existing account.
    if (Button != nbInsert || accounts->state() != DataSet::State::Insert)
        return;
    qint64 group = CurrentGroup();
    if (group <= 0) {
        // no group to add to: the user picks one first
        TfrmSearchAccounts picker(Group, this);
        picker.BitBtnEditAccount->setVisible(true);
        // Cancelling, picking no group, or a group the table cannot find all end the insert.
        // locate stands last because it moves the shared group table: once it succeeds,
        // CurrentGroup returns the picked group for the rest of the window too.
        if (picker.exec() != QDialog::Accepted || picker.Accounts.GroupCode == 0
            || !DM_Tables->Tbl_GroupAccounts.locate(Db::Group_Accounts::Group_Code, picker.Accounts.GroupCode)) {
            accounts->cancel();
            return;
        }
        group = picker.Accounts.GroupCode;
        // Picking and locating a group may have ended the insert, in which case a fresh record is
        // started for the defaults.
        if (accounts->state() != DataSet::State::Insert && !accounts->append())
            return;
    }
    const qint64 code = TMethods::FindDefaultGeneralCode(group);
    // The state is tested again after the code lookup, before the first value is written.
    if (accounts->state() != DataSet::State::Insert)
        return;
    accounts->fieldByName(G::Group_Code).setValue(group);
    // A result of 0 or less means no code to propose, and the field is left for the user to fill.
    if (code > 0)
        accounts->fieldByName(G::General_Code).setValue(code);
    const QStringList types = AccountTypesOfGroup(group);
    if (!types.isEmpty())
        accounts->fieldByName(G::Account_Type).setValue(types.first());
    accounts->fieldByName(G::Account_Nature).setValue(NatureIncreasing);
    // The other fields have their defaults by now, so typing starts at the name.
    if (QWidget *name = editor(G::GenAcc_Name))
        name->setFocus();
}

// Creates the window on first use and returns the same one afterwards; this window is its parent,
// so Qt deletes it along with this one.
TfrmSubsidiaryAccounts *TfrmGeneralAccount::SubsidiaryWindow()
{
    if (!m_subsidiaries)
        m_subsidiaries = new TfrmSubsidiaryAccounts(this);
    return m_subsidiaries;
}

void TfrmGeneralAccount::showSubsidiaries()
{
    if (!SpeedBtnSubAcc->isEnabled())
        return;
    DataSet *accounts = dataSet();
    if (accounts->isEmpty()) {
        ShowMessageDlg(MsgDefineGeneralFirst, mtWarning, mbOK);
        return;
    }
    // An account still being entered is settled before its subsidiaries open; if that fails, the
    // window stays closed.
    if (!accounts->checkBrowseMode())
        return;
    SubsidiaryWindow()->exec();
}

void TfrmGeneralAccount::searchInList()
{
    DataSet *accounts = dataSet();
    if (accounts->isEmpty()) {
        ShowMessageDlg(MsgNothingToSearch, mtInformation, mbOK);
        return;
    }
    TfrmSearchAccounts picker(General, this);
    // The group is passed as a bound value, and the T1 prefix has to agree with the table alias in
    // the picker's own query.
    picker.AccountSearchCondition = SqlCondition(QStringLiteral("T1.Group_Code = ?"), {CurrentGroup()});
    // An accepted choice without a general code is ignored; otherwise the list moves to the
    // account found, and nothing in it is changed.
    if (picker.exec() == QDialog::Accepted && picker.Accounts.GeneralCode != 0)
        accounts->locate(G::General_Code, qint64(picker.Accounts.GeneralCode));
}
