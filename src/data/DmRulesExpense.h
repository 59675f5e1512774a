#pragma once

// The rules of the expense documents: a header with the party paid and rows that put amounts
// on expense accounts, with their tax and duty. An edit never renumbers; an expense inserted
// before another takes its code with its payments following; a deleted expense takes its
// rows and payments with it, and the cheques those payments spent return to their state
// before it, all in one transaction.

class TDM_Tables;

// Attaches the rules to Tbl_JobExpense and Tbl_JobExpenseDetail of the module.
void InstallExpenseRules(TDM_Tables &Module);
