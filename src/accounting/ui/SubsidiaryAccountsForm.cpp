/*
 * Edits the subsidiary accounts under the current general account and adds stock fields when that
 * account belongs to the goods group. The parent group and general account are not chosen here:
 * they are read from the current rows of the shared tables in DM_Tables. Each showing rereads
 * them, then sets which editors are visible and which buttons are enabled. An insert passes
 * through afterAction, which fills in the parent codes and a default code. A valid barcode typed
 * in the entry box starts such an insert by itself. Deleting, searching and printing are handed to
 * helpers that work on the same data set.
 */
#include "accounting/ui/SubsidiaryAccountsForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "accounting/ui/ChartEditorCommands.h"
#include "accounting/ui/SearchAccountsForm.h"
#include "common/CodesUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/ui/GridMarks.h"
#include "common/ui/LongLivedWindow.h"
#include "data/DmRulesAccounts.h"
#include "data/DmUnit.h"
#include "data/MethodsProcedures.h"
#include "data/storage/Session.h"
#include "data/storage/TableNames.h"
#include "data/ui/UnitsForm.h"
#include "platform/ui/DBNavigator.h"
#include "reports/printing/RpStockReportsUnit.h"

const QString SubsidiaryAccountsCaption = QStringLiteral("تعريف حسابهاي معين");

namespace {

namespace S = Db::Subsidiary_Accounts;

const QString DefineUnitsCaption = QStringLiteral("تعریف واحدها");
const QString DeleteAllCaption = QStringLiteral("حذف همه");
const QString SearchInCurrentListCaption = QStringLiteral("جستجو در لیست جاری");
const QString SearchAllCaption = QStringLiteral("جستجوی کلی");
const QString MultipleDeleteCaption = QStringLiteral("حذف چندگانه");
const QString GroupCodeCaption = QStringLiteral("كد گروه");
const QString BarcodeEntryCaption = QStringLiteral("ثبت سطر جدید با ورود بارکد:");
const QString GeneralCodeCaption = QStringLiteral("كد كل");
const QString BalancesCaption = QStringLiteral("مانده حساب");
const QString PrintGoodsCaption = QStringLiteral("چاپ کالا");

// The two rights below are checked against the current session in showEvent.
constexpr int RightDefineUnits = 3;
constexpr int RightBalances = 25;
constexpr int SubsidiaryHelpPage = 113;
// The group code that turns on the stock editors, the goods prints and the default unit.
constexpr qint64 GoodsGroup = 4;

// The goods' own fields: shown for group 4 in a trading business only.
const QStringList GoodsFields = {S::ReorderLimit, S::PlaceHolder, S::Barcode, S::PurchasePrice,
                                 S::SalePrice,    S::Technical_Description, S::Expire_Date};

// Answers 0 when the general accounts are closed or empty. As 0 differs from GoodsGroup, goods
// behaviour stays off in that case.
qint64 GroupOfGeneral()
{
    DataSet &generals = DM_Tables->Tbl_GeneralAccounts;
    return generals.isActive() && !generals.isEmpty() ? generals.value(Db::General_Accounts::Group_Code).asInt64() : 0;
}

// Answers 0 when there is no current general account, so callers test for a value above 0 before
// relying on it.
qint64 CurrentGeneral()
{
    DataSet &generals = DM_Tables->Tbl_GeneralAccounts;
    return generals.isActive() && !generals.isEmpty() ? generals.value(Db::General_Accounts::General_Code).asInt64() : 0;
}

} // namespace

TfrmSubsidiaryAccounts::TfrmSubsidiaryAccounts(QWidget *parent) : TFieldWindow(parent)
{
    DataSet *units = &DM_Tables->Tbl_Units;
    // Opened ahead of Build, because the unit lookup below takes its choices from this table.
    DM_Tables->Open(*units);
    // Build comes before the rest of the constructor, which uses the body layout, Grid and
    // Navigator. The group and general codes get no editor, since afterAction fills them in. The
    // unit lookup has Unit_Name as both key and display, so an account stores the name of its unit
    // and not a code.
    Build({.Name = QStringLiteral("frmSubsidiaryAccounts"),
           .Caption = SubsidiaryAccountsCaption,
           .Size = QSize(860, 620),
           .Source = &DM_Tables->DS_SubsidiaryAccounts,
           .Fields = {{.Caption = GroupCodeCaption, .Field = S::Group_Code, .Editor = TFieldEditor::None, .GridWidth = 60},
                      {.Caption = GeneralCodeCaption, .Field = S::General_Code, .Editor = TFieldEditor::None, .GridWidth = 70},
                      {.Caption = QStringLiteral("كد معين"), .Field = S::Sub_Code, .Editor = TFieldEditor::Number,
                       .Name = QStringLiteral("DBEditSubAccCode"), .Width = 140, .GridWidth = 90},
                      {.Caption = QStringLiteral("نام حساب معين"), .Field = S::SubAcc_Name, .Name = QStringLiteral("DBMemoSubAccName"),
                       .GridWidth = 240},
                      {.Caption = QStringLiteral("واحد اندازه گيري"), .Field = S::Unit_Name, .Editor = TFieldEditor::Lookup,
                       .Name = QStringLiteral("DBLkupCmbBoxUnitName"), .Width = 160, .Lookup = units,
                       .LookupKey = Db::Units::Unit_Name, .LookupDisplay = Db::Units::Unit_Name, .GridWidth = 90},
                      {.Caption = QStringLiteral("حد سفارش"), .Field = S::ReorderLimit, .Editor = TFieldEditor::Number,
                       .Name = QStringLiteral("DBEditReorderLimit"), .NewLine = true, .GridWidth = 70},
                      {.Caption = QStringLiteral("محل نگهداري"), .Field = S::PlaceHolder, .Name = QStringLiteral("DBEditPlaceHolder")},
                      {.Caption = QStringLiteral("بارکد"), .Field = S::Barcode, .Name = QStringLiteral("DBEditBarcode"),
                       .LeftToRight = true, .Grid = TGridPlace::Hidden},
                      {.Caption = QStringLiteral("قيمت خريد"), .Field = S::PurchasePrice, .Editor = TFieldEditor::Amount,
                       .Name = QStringLiteral("DBEditPurchasePrice"), .Grid = TGridPlace::Hidden},
                      {.Caption = QStringLiteral("قيمت فروش"), .Field = S::SalePrice, .Editor = TFieldEditor::Amount,
                       .Name = QStringLiteral("DBEditSalePrice"), .Grid = TGridPlace::Hidden},
                      {.Caption = QStringLiteral("شرح فني"), .Field = S::Technical_Description,
                       .Name = QStringLiteral("DBEditTechnicalDescription"), .Grid = TGridPlace::Hidden},
                      {.Caption = QStringLiteral("تاريخ انقضاء"), .Field = S::Expire_Date, .Editor = TFieldEditor::Date,
                       .Name = QStringLiteral("DBEditExpire_Date"), .Grid = TGridPlace::Hidden}},
           .PairsPerLine = 2,
           .NavigatorName = QStringLiteral("DBNavSubAcc"),
           .GridName = QStringLiteral("DBGridSubAcc"),
           .HelpPage = SubsidiaryHelpPage,
           .InsertFocus = S::SubAcc_Name});

    // the general account and group the accounts belong to, shown above them
    DBEditGroupCode = new QLineEdit(this);
    DBEditGroupCode->setObjectName(QStringLiteral("DBEditGroupCode"));
    DBEditGroupName = new QLineEdit(this);
    DBEditGroupName->setObjectName(QStringLiteral("DBEditGroupName"));
    DBEditAccCode = new QLineEdit(this);
    DBEditAccCode->setObjectName(QStringLiteral("DBEditAccCode"));
    DBEditGenAccName = new QLineEdit(this);
    DBEditGenAccName->setObjectName(QStringLiteral("DBEditGenAccName"));
    auto *parents = new QHBoxLayout;
    parents->addWidget(new QLabel(GroupCodeCaption, this));
    parents->addWidget(DBEditGroupCode, 1);
    parents->addWidget(DBEditGroupName, 2);
    parents->addWidget(new QLabel(GeneralCodeCaption, this));
    parents->addWidget(DBEditAccCode, 1);
    parents->addWidget(DBEditGenAccName, 2);
    // The parents are for display only: they cannot be edited and the Tab key skips them.
    for (QLineEdit *e : {DBEditGroupCode, DBEditGroupName, DBEditAccCode, DBEditGenAccName}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        // AlignAbsolute keeps the text on the right side; without it Qt mirrors AlignRight to the
        // left in a right-to-left layout.
        e->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    }
    // Index 1 places the parents after the first item of the body, while the barcode line further
    // down is appended at its end.
    body()->insertLayout(1, parents);

    LblBarcodeEntry = new QLabel(BarcodeEntryCaption, this);
    EditBarcode = new QLineEdit(this);
    EditBarcode->setObjectName(QStringLiteral("EditBarcode"));
    // Barcodes read from left to right, whatever the direction of the window around them.
    EditBarcode->setLayoutDirection(Qt::LeftToRight);
    auto *entry = new QHBoxLayout;
    entry->addWidget(LblBarcodeEntry);
    entry->addWidget(EditBarcode, 1);
    entry->addStretch(2);
    body()->addLayout(entry);
    // textChanged fires on every change, by keyboard or by code, so barcodeTyped also sees each
    // unfinished barcode.
    connect(EditBarcode, &QLineEdit::textChanged, this, [this](const QString &text) { barcodeTyped(text); });

    SpeedBtnDeleteAll = addButton(QStringLiteral("SpeedBtnDeleteAll"), DeleteAllCaption);
    SpeedBtnMultipleDelete = addButton(QStringLiteral("SpeedBtnMultipleDelete"), MultipleDeleteCaption);
    BitBtnAdvancedSearch = addButton(QStringLiteral("BitBtnAdvancedSearch"), SearchInCurrentListCaption);
    BitBtnSearchAll = addButton(QStringLiteral("BitBtnSearchAll"), SearchAllCaption);
    // Needs the Grid that Build made. Marks are tied to Sub_Code, and the multiple delete works
    // from them.
    Marks = new TGridMarks(Grid, S::Sub_Code);
    BitBtnDefineUnits = addButton(QStringLiteral("BitBtnDefineUnits"), DefineUnitsCaption);
    SpeedBtnBalances = addButton(QStringLiteral("SpeedBtnBalances"), BalancesCaption);
    SpeedBtnPrintAccount = addButton(QStringLiteral("SpeedBtnPrintAccount"), PrintGoodsCaption);
    // A goods item's stock in every warehouse at the moving average; another account's trade
    // balance.
    connect(SpeedBtnBalances, &QPushButton::clicked, this, [this] {
        // The prints below read the current row, and an empty list has none.
        if (dataSet()->isEmpty())
            return;
        if (GroupOfGeneral() == GoodsGroup)
            PrintGoodsItemBalance(dataSet()->value(S::Sub_Code).asInt64(), false);
        else
            PrintTradeAccountBalance(Subsidiary, dataSet()->value(S::Group_Code).asInt64(), dataSet()->value(S::Sub_Code).asInt64());
    });
    connect(SpeedBtnPrintAccount, &QPushButton::clicked, this, [] {
        // Tested again on the click, because the button's enabled state is set only when the
        // window is shown.
        if (GroupOfGeneral() == GoodsGroup)
            PrintGoodsList();
    });
    connect(SpeedBtnDeleteAll, &QPushButton::clicked, this, [] {
        // A general code of 0 means there is no parent account, so nothing is deleted. The code is
        // read at the click and not when the window was built.
        if (const qint64 general = CurrentGeneral(); general > 0)
            DeleteAllSubsidiaryAccounts(*DM_Tables, general);
    });
    connect(BitBtnAdvancedSearch, &QPushButton::clicked, this, [this] { searchInList(); });
    // Unlike searchInList, this passes no condition for the current general account.
    connect(BitBtnSearchAll, &QPushButton::clicked, this, [this] { BrowseAllAccounts(Subsidiary, *dataSet(), this); });
    connect(SpeedBtnMultipleDelete, &QPushButton::clicked, this, [this] { DeleteMarkedAccounts(*Marks, *dataSet()); });
    // The units window of the ribbon, not one of its own: what it was left showing stays.
    connect(BitBtnDefineUnits, &QPushButton::clicked, this, [this] {
        TfrmUnits *units = LongLivedWindow<TfrmUnits>(this);
        // The window is kept between uses and may have been left on another page, so the page is
        // set before each run.
        units->SetActivePage(0);
        units->exec();
    });
}

// Both conditions must hold: a goods account in a business of another kind does not show the stock
// editors.
bool TfrmSubsidiaryAccounts::goodsShown() const
{
    return GroupOfGeneral() == GoodsGroup && BusinessKind == TradingBusiness;
}

void TfrmSubsidiaryAccounts::showEvent(QShowEvent *event)
{
    DataSet &groups = DM_Tables->Tbl_GroupAccounts;
    DataSet &generals = DM_Tables->Tbl_GeneralAccounts;
    // Decides all four parent boxes: without a general account they are emptied, so the parents of
    // an earlier showing do not linger.
    const bool hasGeneral = CurrentGeneral() > 0;
    DBEditGroupCode->setText(hasGeneral ? QString::number(GroupOfGeneral()) : QString());
    DBEditGroupName->setText(hasGeneral && !groups.isEmpty() ? groups.value(Db::Group_Accounts::Group_Name).asString() : QString());
    DBEditAccCode->setText(hasGeneral ? QString::number(CurrentGeneral()) : QString());
    DBEditGenAccName->setText(hasGeneral ? generals.value(Db::General_Accounts::GenAcc_Name).asString() : QString());
    const bool goods = goodsShown();
    // Set on each showing, as the same window may come back under another general account. Editor
    // and label are looked up separately and skipped when absent, so a field without one of them
    // does no harm.
    for (const QString &field : GoodsFields) {
        if (QWidget *e = editor(field))
            e->setVisible(goods);
        if (QWidget *l = Fields->label(field))
            l->setVisible(goods);
    }
    LblBarcodeEntry->setVisible(BarcodeEnabled);
    EditBarcode->setVisible(BarcodeEnabled);
    // Without a session both rights count as missing and the buttons are disabled; the null test
    // must come before HasRight.
    BitBtnDefineUnits->setEnabled(TSession::Current() && TSession::Current()->HasRight(RightDefineUnits));
    SpeedBtnBalances->setEnabled(TSession::Current() && TSession::Current()->HasRight(RightBalances));
    SpeedBtnPrintAccount->setEnabled(GroupOfGeneral() == GoodsGroup);
    // Comes last, so the base class shows the window with its texts and visible fields already
    // settled.
    TFieldWindow::showEvent(event);
}

// Fills a new row with its defaults. Other buttons, and an insert that did not leave the data set
// in Insert state, are passed over so that no existing row is overwritten.
void TfrmSubsidiaryAccounts::afterAction(TNavigateBtn Button)
{
    DataSet *accounts = dataSet();
    if (Button != nbInsert || accounts->state() != DataSet::State::Insert)
        return;
    const qint64 general = CurrentGeneral();
    const qint64 code = TMethods::FindDefaultSubCode(general);
    // Checked again after the lookup, because the values below may only go into a row that is
    // still being inserted.
    if (accounts->state() != DataSet::State::Insert)
        return;
    // A code of 0 or less means no default was found, and Sub_Code is left for the user to type.
    if (code > 0)
        accounts->fieldByName(S::Sub_Code).setValue(code);
    // The parent codes have no editors in this window, so this is where a new row gets them.
    accounts->fieldByName(S::General_Code).setValue(general);
    accounts->fieldByName(S::Group_Code).setValue(GroupOfGeneral());
    DataSet &units = DM_Tables->Tbl_Units;
    // New goods start with the unit on the current row of the units table. Other groups get none,
    // and neither do goods while that table is closed or empty.
    if (GroupOfGeneral() == GoodsGroup && units.isActive() && !units.isEmpty())
        accounts->fieldByName(S::Unit_Name).setValue(units.value(Db::Units::Unit_Name).asString());
    // Both codes are filled in by now, so typing can go on with the name.
    if (QWidget *name = editor(S::SubAcc_Name))
        name->setFocus();
}

void TfrmSubsidiaryAccounts::barcodeTyped(const QString &Text)
{
    // Most calls end here, since a barcode arrives character by character and only a complete one
    // passes.
    if (!IsValidBarcode(Text))
        return;
    // The press must succeed and the data set must really be inserting; otherwise the barcode
    // would be written into the row that was current before.
    if (!Navigator->press(nbInsert) || dataSet()->state() != DataSet::State::Insert)
        return;
    dataSet()->fieldByName(S::Barcode).setValue(Text);
    // Set only after the barcode is in the row, so a refused insert leaves the flag as it was.
    BarcodeRowPending = true;
}

void TfrmSubsidiaryAccounts::ReadyBarcodeEntry()
{
    // Blocks textChanged while the box is cleared, so emptying it does not call barcodeTyped. The
    // block ends when the method returns.
    const QSignalBlocker quiet(EditBarcode);
    EditBarcode->clear();
    // The box is hidden when barcodes are switched off, and the focus then stays where it is.
    if (EditBarcode->isVisible())
        EditBarcode->setFocus();
}

bool TfrmSubsidiaryAccounts::handleKey(QKeyEvent *Key)
{
    // Modifiers are compared exactly, so Ctrl+Shift+F goes on to the base class.
    if (Key->key() == Qt::Key_F && Key->modifiers() == Qt::ControlModifier) {
        // Going through the button keeps the key and the mouse on one path, and a disabled button
        // ignores the key too.
        BitBtnAdvancedSearch->click();
        return true;
    }
    return TFieldWindow::handleKey(Key);
}

// Runs the search dialog over the accounts of the current general account and moves the list to
// the one chosen. The data set is only repositioned, not filtered.
void TfrmSubsidiaryAccounts::searchInList()
{
    DataSet *accounts = dataSet();
    if (accounts->isEmpty()) {
        ShowMessageDlg(MsgNothingToSearch, mtInformation, mbOK);
        return;
    }
    TfrmSearchAccounts picker(Subsidiary, this);
    // Must be set before exec. The general code is bound to the question mark and not pasted into
    // the text; T1 has to match the table alias in the query of the search window.
    picker.AccountSearchCondition = SqlCondition(QStringLiteral("T1.General_Code = ?"), {CurrentGeneral()});
    // An accepted dialog may still carry code 0, meaning no account was chosen, and the current
    // row then stays where it was.
    if (picker.exec() == QDialog::Accepted && picker.Accounts.SubsidiaryCode != 0)
        accounts->locate(S::Sub_Code, qint64(picker.Accounts.SubsidiaryCode));
}
