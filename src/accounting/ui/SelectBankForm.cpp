/*
 * Lets the user pick one bank account from a searchable list and hands the chosen row back as a
 * record. PickBank is the way in: it runs the dialog modally and then judges the outcome by
 * SelectedBank. The base picker supplies Query, Grid and Navigator, while the overrides here give
 * it the query, the key column and the grid columns. showEvent empties SelectedBank and Choose
 * fills it from the current row, so a zero code afterwards means that nothing was picked.
 */
#include "accounting/ui/SelectBankForm.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/MethodsCheques.h"
#include "data/storage/TableNames.h"
#include "data/ui/AccountingWindowRequests.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"

const QString SelectBankCaption = QStringLiteral("انتخاب بانک");

namespace {

constexpr int SelectBankHelpPage = 88;

} // namespace

// Editor and grid sizes are set apart: the code field is 90 wide in the form and 60 in the grid.
TFieldTable BankFields()
{
    namespace B = Db::Jobs_Bank;
    return {{.Caption = QStringLiteral("کد رديف"),
             .Field = B::Bank_Code,
             .Name = QStringLiteral("DBEditBankCode"),
             .Width = 90,
             .ReadOnly = true,
             .GridWidth = 60},
            {.Caption = QStringLiteral("نام بانک"), .Field = B::Bank_Name, .Name = QStringLiteral("DBEditBankName")},
            {.Caption = QStringLiteral("کد و نام شعبه"),
             .Field = B::Branch,
             .Name = QStringLiteral("DBEditBranch"),
             .GridTitle = QStringLiteral("نام شعبه")},
            {.Caption = QStringLiteral("شماره حساب"),
             .Field = B::AccountNumber,
             .Name = QStringLiteral("DBEditAccountNo"),
             .LeftToRight = true,
             .GridWidth = 120},
            {.Caption = QStringLiteral("نام صاحب حساب"),
             .Field = B::AccountOwner,
             .Name = QStringLiteral("DBEditAccountOwner"),
             .GridTitle = QStringLiteral("صاحب حساب"),
             .GridWidth = 140},
            {.Caption = QStringLiteral("تلفن"), .Field = B::Tel, .Name = QStringLiteral("DBEditTel"), .LeftToRight = true},
            {.Caption = QStringLiteral("آدرس"),
             .Field = B::Address,
             .Name = QStringLiteral("DBEditAddress"),
             .Span = 2,
             .GridWidth = 220}};
}

TFrmSelectBank::TFrmSelectBank(QWidget *parent) : PickerWindow(parent)
{
    setObjectName(QStringLiteral("FrmSelectBank"));
    setWindowTitle(SelectBankCaption);
    HelpPage = SelectBankHelpPage;
    Grid->setObjectName(QStringLiteral("DBGridSelectBank"));
    Navigator->setObjectName(QStringLiteral("DBNavSelectBank"));
    SpeedBtnEditBank = new QPushButton(QStringLiteral("ویرایش "), this);
    SpeedBtnEditBank->setObjectName(QStringLiteral("SpeedBtnEditBank"));
    // QDialog lets Enter press an auto-default button; with this off, Enter does not open the
    // banks window.
    SpeedBtnEditBank->setAutoDefault(false);
    ButtonRow->addWidget(SpeedBtnEditBank);
    connect(SpeedBtnEditBank, &QPushButton::clicked, this, [this] {
        // An empty list has no current row to read, so code 0 is passed instead.
        AskAccountingWindows().ShowBanks(Cardinal(Query.isEmpty() ? 0 : Query.value(CodeColumn()).asInt64()));
        // Runs once ShowBanks has returned, so changes made there appear while the list keeps its
        // place.
        Query.requery(DataSet::Position::Keep);
    });
}

TListQuery TFrmSelectBank::ListFor(const QString &NameText) const
{
    // Left as it is for an empty text, so no name filter applies. Otherwise SearchMethod 0 matches
    // only the start of the name: "lat" then misses "Mellat", which the other mode finds.
    SqlCondition condition;
    if (!NameText.isEmpty())
        condition = SqlCondition::like(Db::Jobs_Bank::Bank_Name, NameText,
                                       SystemSettingsRecord.SearchMethod == 0 ? SqlCondition::LikeMode::StartsWith
                                                                              : SqlCondition::LikeMode::Contains);
    return TMethods::SelectBank(condition);
}

QString TFrmSelectBank::CodeColumn() const { return Db::Jobs_Bank::Bank_Code; }

void TFrmSelectBank::ListOpened()
{
    Grid->setColumns(GridColumnsOf(BankFields()));
    Grid->applyColumnWidths();
}

void TFrmSelectBank::showEvent(QShowEvent *event)
{
    // Cleared on showing, so a picker shown again cannot answer with the bank of an earlier round.
    SelectedBank = {};
    PickerWindow::showEvent(event);
}

// On a closed or empty list the record keeps code 0 and the dialog is still accepted, which is why
// PickBank tests the code and not the result of exec.
void TFrmSelectBank::Choose()
{
    namespace B = Db::Jobs_Bank;
    if (Query.isActive() && !Query.isEmpty()) {
        SelectedBank.BankCode = Cardinal(Query.value(B::Bank_Code).asInt64());
        SelectedBank.BankName = Query.value(B::Bank_Name).asString();
        SelectedBank.Branch = Query.value(B::Branch).asString();
        SelectedBank.AccountNumber = Query.value(B::AccountNumber).asString();
        SelectedBank.AccountOwner = Query.value(B::AccountOwner).asString();
    }
    accept();
}

bool TFrmSelectBank::PickBank(TBankRec &Chosen, QWidget *parent)
{
    TFrmSelectBank picker(parent);
    picker.exec();
    const TBankRec &bank = picker.SelectedBank;
    if (bank.BankCode == 0)
        return false;
    // Trimming makes a field of spaces count as missing. Chosen is written only after this check,
    // so a refusal leaves the caller's record untouched.
    if (bank.BankName.trimmed().isEmpty() || bank.Branch.trimmed().isEmpty() || bank.AccountNumber.trimmed().isEmpty()) {
        ShowMessageDlg(MsgBankNotChosen, mtWarning, mbOK);
        return false;
    }
    Chosen = bank;
    return true;
}
