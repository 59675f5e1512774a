#include "shell/ui/AccountWindows.h"

#include <QPushButton>

#include "accounting/ui/AccDocumentForm.h"
#include "accounting/ui/SearchAccountsForm.h"
#include "data/DmUnit.h"
#include "data/MasterDataCommands.h"
#include "data/TableNames.h"
#include "data/ui/JobPeopleForm.h"
#include "reports/ui/FinancialStatementsForm.h"
#include "reports/ui/MonthlyReportsForm.h"
#include "reports/ui/SelectReportsForm.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/RibbonBuilder.h"
#include "stock/ui/CloseOpenAccountsForm.h"

namespace {

void ShowDefinePicker(TAccountKind Level, QWidget *Main)
{
    TfrmSearchAccounts picker(Level, Main);
    picker.AccountDefineMode = true;
    picker.BitBtnEditAccount->setVisible(true);
    picker.exec();
}

} // namespace

void WireAccountCommands(TMainRibbon &Ribbon, QWidget *Main)
{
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
