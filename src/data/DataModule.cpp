/*
 * Fits the tables with their rules at construction, then puts a NUL check in front of each table's
 * BeforePost. The wrapping has to come after the installers: it captures the handler present at
 * that moment, and an installer assigning BeforePost later would replace the check.
 */
#include "data/DataModule.h"

#include "data/DmRowRules.h"
#include "data/DmRulesAccDocuments.h"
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
    InstallAccDocumentRules(*this);
    // Every table refuses a NUL in its texts before its own rule runs.
    for (DataSet *table : DataSets()) {
        // Taken by value before the event is overwritten, so the wrapper calls the earlier handler
        // and not itself.
        DataSetEvents::Before own = table->events.BeforePost;
        table->events.BeforePost = [own](DataSet &row) {
            if (Verdict v = RefuseNulInText(row); !v.accepted())
                return v;
            // A table with no BeforePost rule leaves own empty; its row is then accepted once the
            // NUL check passes.
            return own ? own(row) : Verdict::Accept();
        };
    }
}
