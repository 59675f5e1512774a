#pragma once

// What the banks window decides apart from its widgets: the default bank list, deleting every
// bank, and the opening balance of the bank account shown.

#include <QString>

#include <cstdint>

class TDM_Tables;

extern const QString MsgBanksInUse;
extern const QString MsgConfirmDefaultBanks;
extern const QString MsgConfirmDeleteAllBanks;
extern const QString MsgBankOpeningStored; // %d amount, %s bank and branch
extern const QString MsgBankOpeningPrompt; // %s bank and branch, %s account number
extern const QString MsgZeroBankOpening;
extern const QString MsgBankOpeningSaved;  // %d amount, %s bank, branch and account number

// "بانکهای پیش فرض": refused while a cheque book, receipt or payment exists; after the question
// the banks are replaced by the default list. True when they were.
bool InstallDefaultBanks(TDM_Tables &Module);
// "حذف همه": the same refusal; after the question every bank is deleted (the row rules do not run).
bool DeleteAllBanks(TDM_Tables &Module);

// "موجودی اولیه" for the current row of the banks: the stored opening balance shown and changed
// after the question, or a new one entered; the zero question; stored dated today. True when stored.
bool EnterBankOpeningBalance(TDM_Tables &Module);
