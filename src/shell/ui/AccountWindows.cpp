#include "shell/ui/AccountWindows.h"

#include <QApplication>
#include <QPushButton>

#include "accounting/ui/AccDocumentForm.h"
#include "accounting/ui/GeneralAccountsForm.h"
#include "accounting/ui/SearchAccountsForm.h"
#include "accounting/ui/SelectPeopleForm.h"
#include "accounting/ui/SubsidiaryAccountsForm.h"
#include "reports/ui/MonthlyReportsForm.h"
#include "reports/ui/SelectReportsForm.h"
#include "data/DmUnit.h"
#include "data/MasterDataCommands.h"
#include "data/TableNames.h"
#include "data/ui/JobPeopleForm.h"
#include "reports/printing/RpTaxBooksUnit.h"
#include "reports/ui/FinancialStatementsForm.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/RibbonBuilder.h"
#include "stock/ui/CloseOpenAccountsForm.h"
#include "trade/JobSaleUnit.h"

namespace {

// The editors work on the rows chosen above them: the group, then the general account.
bool MoveToAccount(const TAccounts &Account, bool WithGeneral)
{
    if (!DM_Tables->Tbl_GroupAccounts.locate(Db::Group_Accounts::Group_Code, qint64(Account.GroupCode)))
        return false;
    return !WithGeneral || DM_Tables->Tbl_GeneralAccounts.locate(Db::General_Accounts::General_Code, qint64(Account.GeneralCode));
}

TAccountKind TradeLevelKind(int Level)
{
    switch (Level) {
    case 2: return General;
    case 3: return Subsidiary;
    default: return Detail;
    }
}

void ShowDefinePicker(TAccountKind Level, QWidget *Main)
{
    TfrmSearchAccounts picker(Level, Main);
    picker.AccountDefineMode = true;
    picker.BitBtnEditAccount->setVisible(true);
    picker.exec();
}

} // namespace

QWidget *PickerParent(QWidget *Main)
{
    QWidget *active = QApplication::activeWindow();
    return active ? active : Main;
}

void WireAccountCommands(TMainRibbon &Ribbon, QWidget *Main)
{
    SetAccountEditorOpener([Main](TAccountKind EditorLevel, const TAccounts &Account) {
        auto *generals = LongLivedWindow<TfrmGeneralAccount>(Main);
        if (EditorLevel == General && MoveToAccount(Account, false)) {
            if (Account.GeneralCode != 0)
                DM_Tables->Tbl_GeneralAccounts.locate(Db::General_Accounts::General_Code, qint64(Account.GeneralCode));
            generals->exec();
        } else if (EditorLevel == Subsidiary && MoveToAccount(Account, true)) {
            if (Account.SubsidiaryCode != 0)
                DM_Tables->Tbl_SubsidiaryAccounts.locate(Db::Subsidiary_Accounts::Sub_Code, qint64(Account.SubsidiaryCode));
            generals->SubsidiaryWindow()->exec();
        }
    });
    SetPeopleEditorOpener([Main](Cardinal PersonCode) {
        if (PersonCode != 0)
            DM_Tables->Tbl_JobPeolpe.locate(Db::Jobs_People::Person_Code, qint64(PersonCode));
        LongLivedWindow<TfrmJobPeople>(Main)->exec();
    });
    SetAccountBalancePrinter([](TAccountKind Level, std::int64_t Code) {
        PrintAccountBalance(Level == Subsidiary ? JobsSubBalance : JobsGeneralBalance, Code);
    });
    SetPeopleSearch([](QWidget *Parent) {
        TFrmSelectPeople picker(ptAll, Parent);
        picker.SpeedBtnEditPeople->setVisible(false);
        return picker.exec() == QDialog::Accepted ? qint64(picker.SelectedPerson.PeolpeCode) : qint64(0);
    });
    // The sale and purchase windows choose their rows' accounts and their parties here.
    SetTradeAccountPicker([Main](int Level, const SqlCondition &Condition, TPickedAccount &Picked) {
        TAccounts chosen;
        if (!TfrmSearchAccounts::PickAccount(TradeLevelKind(Level), QString(), chosen, Condition, PickerParent(Main)))
            return false;
        Picked = {chosen.GeneralCode, chosen.SubsidiaryCode, chosen.DetailCode, chosen.AccountName, chosen.Unit_Name};
        return true;
    });
    SetTradePersonPicker([Main](std::int64_t &Code, QString &Name) {
        TPeopleRec chosen;
        // any person may be a new buyer or seller, not only those already on an invoice
        if (!TFrmSelectPeople::PickPerson(ptAll, QString(), chosen, PickerParent(Main)))
            return false;
        Code = chosen.PeolpeCode;
        Name = chosen.FullName;
        return true;
    });
    Ribbon.Wire(QStringLiteral("ActGeneralAccDef"), [Main] { ShowDefinePicker(Group, Main); });
    Ribbon.Wire(QStringLiteral("ActSubAccDef"), [Main] { ShowDefinePicker(General, Main); });
    Ribbon.Wire(QStringLiteral("actDefaultCoding"), [] { InsertSuggestedChart(*DM_Tables); });
    Ribbon.Wire(QStringLiteral("ActDeleteDefaultCoding"), [] { DeleteSuggestedChart(*DM_Tables); });
    Ribbon.Wire(QStringLiteral("ActJobInitialCashBox"), [] { EnterOpeningCashBox(*DM_Tables); });
    // The accounting documents, made on first use and kept.
    Ribbon.Wire(QStringLiteral("ActAccDocument"), [Main] { LongLivedWindow<TfrmAccDocument>(Main)->exec(); });
    // The accounting reports: every tab, or the ledgers or the trial balances alone.
    Ribbon.Wire(QStringLiteral("ActAccountingReports"), [Main] { TFrmSelectReports::Open(-1, Main); });
    Ribbon.Wire(QStringLiteral("ActLedgers"), [Main] { TFrmSelectReports::Open(TFrmSelectReports::LedgersPage, Main); });
    Ribbon.Wire(QStringLiteral("ActTrialBalance"), [Main] { TFrmSelectReports::Open(TFrmSelectReports::TrialBalancePage, Main); });
    // The month-by-month reports, each on its own page.
    for (auto [command, page] : {std::pair{QStringLiteral("ActComparativeBalance"), TFrmMonthlyReports::ComparativeBalancePage},
                                 std::pair{QStringLiteral("ActBalanceChart"), TFrmMonthlyReports::ChartPage},
                                 std::pair{QStringLiteral("ActCapitalBill"), TFrmMonthlyReports::CapitalBillPage}})
        Ribbon.Wire(command, [Main, page] {
            TFrmMonthlyReports window(DM_Tables->Session, Main);
            window.SetActivePage(page);
            window.exec();
        });
    Ribbon.Wire(QStringLiteral("ActIssueOpeningDoc"), [Main] { TFrmCloseOpenAccounts::ShowOpeningPage(Main); });
    // The financial statements: made for each request of the open year and freed after it.
    Ribbon.Wire(QStringLiteral("ActFinancialStatements"), [Main] {
        TFrmSelectFinancialStatementReports window(DM_Tables->Session, Main);
        window.exec();
    });
}
