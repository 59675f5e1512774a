#pragma once

// The rules of the depreciation documents, one row each: a date in order with its
// neighbours, an account and an amount; a new document takes the next code under the
// numbering lock; a delete works on the document's own code and closes the gap.

#include <QString>

class TDM_Tables;

extern const QString MsgDepreciationAccountEmpty;

// Attaches the rules to Tbl_JobDepreciation_Expense of the module.
void InstallDepreciationRules(TDM_Tables &Module);
