#include "data/DataModule.h"

#include "data/DmRulesAccounts.h"
#include "data/DmRulesBanksCheques.h"
#include "data/DmRulesCheckout.h"
#include "data/DmRulesDepreciation.h"
#include "data/DmRulesExpense.h"
#include "data/DmRulesFirmPeriodUsers.h"
#include "data/DmRulesPeopleUnits.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "data/DmRulesTradeDocuments.h"

TDataModule::TDataModule()
{
    InstallFirmPeriodUserRules(*this);
    InstallCheckoutRules(*this);
    InstallBankChequeRules(*this);
    InstallSettingsJobsToDoRules(*this);
    InstallAccountRules(*this);
    InstallPeopleUnitRules(*this);
    InstallTradeDocumentRules(*this);
    InstallExpenseRules(*this);
    InstallDepreciationRules(*this);
}
