#pragma once

// The rules of the bank accounts, the own cheque books with their leaves, the received cheques
// and the installment plans: checks before a row is stored or deleted, and the leaves and
// installments that a changed book or plan is given again (in one transaction with each other).
// Earlier values come from the row's stored values.

#include <QString>

class TDM_Tables;

extern const QString MsgBankNameEmpty;
extern const QString MsgBranchEmpty;
extern const QString MsgAccountNumberEmpty;
extern const QString MsgAccountOwnerEmpty;
extern const QString MsgBankDuplicate;
extern const QString MsgUsedBankKeyFixed;
extern const QString MsgUsedBankNoDelete; // %s bank and branch
extern const QString MsgFirstSheetEmpty;
extern const QString MsgFirstSheetDuplicate;
extern const QString MsgSheetsEmpty;
extern const QString MsgBookBankEmpty;
extern const QString MsgBookIssueDateEmpty;
extern const QString MsgLeafSerialsDuplicate;
extern const QString MsgUsedBookNoEdit;
extern const QString MsgRegenerateLeaves;
extern const QString MsgUsedBookNoDelete;
extern const QString MsgReceivedSerialDuplicate;
extern const QString MsgReceivedAccountEmpty;
extern const QString MsgReceivedOwnerEmpty;
extern const QString MsgReceivedStatusEmpty;
extern const QString MsgReceivedChequeTakenNoEdit;
extern const QString MsgReceivedChequeTakenNoDelete;
extern const QString MsgConfirmReceivedChequeDelete;
extern const QString MsgPlanPersonEmpty;
extern const QString MsgPlanDateEmpty;
extern const QString MsgPlanDateOutOfPeriod; // + begin + PlanPeriodTo + end + PlanPeriodClose
extern const QString PlanPeriodTo;
extern const QString PlanPeriodClose;
extern const QString MsgPlanTotalEmpty;
extern const QString MsgPlanPrePaidEmpty;
extern const QString MsgPlanCountEmpty;
extern const QString MsgPlanFirstDueEmpty;
extern const QString MsgPlanPrePaidAboveTotal;
extern const QString MsgCollectedPlanFixed;
extern const QString MsgRecalculatePlan;
extern const QString MsgCollectedPlanNoDelete;

// Attaches the rules to Tbl_JobsBank, Tbl_ChecksBook, Tbl_DetailChecks, Tbl_JobsReceivedCheques,
// Tbl_JobsInstallmentList and Tbl_JobsInstallment of the module.
void InstallBankChequeRules(TDM_Tables &Module);
