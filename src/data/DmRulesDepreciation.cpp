/*
 * Gives the one-row depreciation document its own account and amount checks and hands them to the
 * shared header rules, which do the date check, the numbering and the delete. With no rows table,
 * the null pointer leaves out the guard against unfinished rows.
 */
#include "data/DmRulesDepreciation.h"
#include "data/storage/TableNames.h"

#include "data/DmRowRules.h"
#include "data/DmRulesDocuments.h"
#include "data/DmUnit.h"

const QString MsgDepreciationAccountEmpty = QStringLiteral("لطفاً حساب مربوطه را انتخاب نماييد!");

namespace {

const QString &GeneralCode = Db::Jobs_Depreciation_Expense::General_Code;
const QString &DepreciationAmount = Db::Jobs_Depreciation_Expense::Depreciation_Amount;

Verdict DepreciationChecks(DataSet &document)
{
    if (document.value(GeneralCode).asInt64() == 0)
        return Verdict::Refuse(MsgDepreciationAccountEmpty, GeneralCode);
    // Zero and negative amounts are both refused, before the user is asked to confirm anything.
    if (document.value(DepreciationAmount).asInt64() <= 0)
        return Verdict::Refuse(MsgAmountEmpty, DepreciationAmount);
    return ConfirmRowChanges(document);
}

} // namespace

void InstallDepreciationRules(TDM_Tables &Module)
{
    DataSet &table = Module.Tbl_JobDepreciation_Expense;
    InstallDocumentHeaderRules(Module, {&DepreciationDocument(), &table, nullptr, false, DepreciationChecks, MsgConfirmDocumentDelete,
                                        Proc_DeleteJobDepreciationExpense, {}, 0, {}});
}
