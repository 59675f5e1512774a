#include "shell/ui/AccountWindows.h"

#include <QPushButton>

#include "accounting/ui/AccDocumentForm.h"
#include "accounting/ui/OperationForm.h"
#include "accounting/ui/SearchAccountsForm.h"
#include "data/DmUnit.h"
#include "data/MasterDataCommands.h"
#include "data/TableNames.h"
#include "data/ui/JobPeopleForm.h"
#include "reports/ui/FinancialStatementsForm.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/RibbonBuilder.h"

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
    Ribbon.Wire(QStringLiteral("ActJobStatistics"), [Main] { TFrmOperation::ShowGoodsStatistics(Main); });
    // The accounting documents, made on first use and kept.
    Ribbon.Wire(QStringLiteral("ActAccDocument"), [Main] { LongLivedWindow<TfrmAccDocument>(Main)->exec(); });
    // The financial statements: made for each request of the open year and freed after it.
    Ribbon.Wire(QStringLiteral("ActFinancialStatements"), [Main] {
        TFrmSelectFinancialStatementReports window(DM_Tables->Session, Main);
        window.exec();
    });
}
