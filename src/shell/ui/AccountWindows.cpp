/*
 * Binds the ribbon's account commands, by name, to the windows and data commands they run.
 * WireAccountCommands only registers handlers; the work happens when a command fires. The handlers
 * hold Main as a plain pointer, so it must outlive them, and they read DM_Tables at the moment
 * they run.
 */
#include "shell/ui/AccountWindows.h"

#include <QPushButton>

#include "accounting/ui/AccDocumentForm.h"
#include "accounting/ui/SearchAccountsForm.h"
#include "data/DmUnit.h"
#include "data/MasterDataCommands.h"
#include "data/storage/TableNames.h"
#include "data/ui/JobPeopleForm.h"
#include "reports/ui/FinancialStatementsForm.h"
#include "reports/ui/SelectReportsForm.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/RibbonBuilder.h"
#include "stock/ui/CloseOpenAccountsForm.h"

namespace {

// The define mode and the edit button are set before exec, which blocks until the picker closes;
// the picker is then destroyed with the call.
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
    // The two define commands differ only in the level they pass: Group here, General for the
    // next.
    Ribbon.Wire(QStringLiteral("ActGeneralAccDef"), [Main] { ShowDefinePicker(Group, Main); });
    Ribbon.Wire(QStringLiteral("ActSubAccDef"), [Main] { ShowDefinePicker(General, Main); });
    Ribbon.Wire(QStringLiteral("actDefaultCoding"), [] { InsertSuggestedChart(*DM_Tables); });
    Ribbon.Wire(QStringLiteral("ActDeleteDefaultCoding"), [] { DeleteSuggestedChart(*DM_Tables); });
    Ribbon.Wire(QStringLiteral("ActJobInitialCashBox"), [] { EnterOpeningCashBox(*DM_Tables); });
    // The accounting documents, made on first use and kept.
    Ribbon.Wire(QStringLiteral("ActAccDocument"), [Main] { LongLivedWindow<TfrmAccDocument>(Main)->exec(); });
    // The accounting reports: every tab, or one report kind's tab alone.
    Ribbon.Wire(QStringLiteral("ActAccountingReports"), [Main] { TFrmSelectReports::Open(-1, Main); });
    // Each handler copies its own page number, so it still opens the right tab after the loop has
    // ended. All entries of the list must have the same pair type, which a new page constant has
    // to match.
    for (auto [command, page] : {std::pair{QStringLiteral("ActLedgers"), TFrmSelectReports::LedgersPage},
                                 std::pair{QStringLiteral("ActTrialBalance"), TFrmSelectReports::TrialBalancePage},
                                 std::pair{QStringLiteral("ActComparativeBalance"), TFrmSelectReports::ComparativeBalancePage},
                                 std::pair{QStringLiteral("ActBalanceChart"), TFrmSelectReports::ChartPage},
                                 std::pair{QStringLiteral("ActCapitalBill"), TFrmSelectReports::CapitalBillPage}})
        Ribbon.Wire(command, [Main, page] { TFrmSelectReports::Open(page, Main); });
    Ribbon.Wire(QStringLiteral("ActIssueOpeningDoc"), [Main] { TFrmCloseOpenAccounts::ShowOpeningPage(Main); });
    // The financial statements: made for each request of the open year and freed after it.
    Ribbon.Wire(QStringLiteral("ActFinancialStatements"), [Main] {
        // Built inside the handler, so each request takes the Session that DM_Tables holds at that
        // time.
        TFrmSelectFinancialStatementReports window(DM_Tables->Session, Main);
        window.exec();
    });
}
