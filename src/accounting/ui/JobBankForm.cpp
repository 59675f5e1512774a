/*
 * Sets up a record window over the bank accounts table and adds buttons for the jobs that reach
 * beyond one record. The constructor gives the base class a single description of the window, then
 * ties its buttons to a modal bank picker, to operations on the shared data module or to a request
 * for the cheque book window. The data module must exist before the window is made, since its data
 * source is bound during construction.
 */
#include "accounting/ui/JobBankForm.h"

#include <QPushButton>

#include "accounting/JobBankUnit.h"
#include "accounting/ui/SelectBankForm.h"
#include "data/DmUnit.h"
#include "data/storage/TableNames.h"
#include "data/ui/AccountingWindowRequests.h"

const QString JobsBankCaption = QStringLiteral("مشخصات بانک، شعبه و حساب");

namespace {

constexpr int BankHelpPage = 88;
const QString FindBankCaption = QStringLiteral("جستجوي بانک");
const QString FindBankPrompt = QStringLiteral("لطفاً کد رديف بانک را وارد نماييد:");

} // namespace

TfrmJobsBank::TfrmJobsBank(QWidget *parent) : TFieldWindow(parent)
{
    namespace B = Db::Jobs_Bank;
    // Build comes before the lines below because they copy the Navigator and Grid pointers it
    // leaves in the base class; copied earlier, they would not refer to this window's controls.
    Build({.Name = QStringLiteral("frmJobsBank"),
           .Caption = JobsBankCaption,
           .Size = QSize(760, 520),
           .Source = &DM_Tables->DS_JobsBank,
           .Fields = BankFields(),
           .PairsPerLine = 2,
           .NavigatorName = QStringLiteral("DBNavBank"),
           .GridName = QStringLiteral("DBGridBank"),
           .HelpPage = BankHelpPage,
           .InsertFocus = B::Bank_Name,
           .LocateField = B::Bank_Code,
           .LocateCaption = FindBankCaption,
           .LocatePrompt = FindBankPrompt});
    DBNavBank = Navigator;
    DBGridBank = Grid;
    SpeedBtnSearchMaster = addButton(QStringLiteral("SpeedBtnSearchMaster"), QStringLiteral("جستجو"));
    SpeedBtnDefaultUnits = addButton(QStringLiteral("SpeedBtnDefaultUnits"), QStringLiteral("بانکهای پیش فرض"));
    SpeedBtnDeleteAll = addButton(QStringLiteral("SpeedBtnDeleteAll"), QStringLiteral("حذف همه"));
    BitBtnDefineChecks = addButton(QStringLiteral("BitBtnDefineChecks"), QStringLiteral("تعریف دسته چک"));
    BitBtnInitialCash = addButton(QStringLiteral("BitBtnInitialCash"), QStringLiteral("موجودی اولیه"));

    // The picker lives on the stack for one modal run. Its edit button is hidden before exec, so
    // it is already gone when the picker appears, and the result of exec is not used here.
    connect(SpeedBtnSearchMaster, &QPushButton::clicked, this, [this] {
        TFrmSelectBank picker(this);
        picker.SpeedBtnEditBank->setVisible(false);
        picker.exec();
    });
    connect(SpeedBtnDefaultUnits, &QPushButton::clicked, this, [] { InstallDefaultBanks(*DM_Tables); });
    connect(SpeedBtnDeleteAll, &QPushButton::clicked, this, [] { DeleteAllBanks(*DM_Tables); });
    connect(BitBtnDefineChecks, &QPushButton::clicked, this, [] { AskAccountingWindows().ShowChequeBooks(); });
    connect(BitBtnInitialCash, &QPushButton::clicked, this, [this] { EnterOpening(); });
}

void TfrmJobsBank::EnterOpening()
{
    DataSet *banks = dataSet();
    // The pending edit is dealt with before the emptiness test. If it cannot be saved, or there is
    // no bank to give a balance to, nothing is asked.
    if (!banks->checkBrowseMode() || banks->isEmpty())
        return;
    EnterBankOpeningBalance(*DM_Tables);
}
