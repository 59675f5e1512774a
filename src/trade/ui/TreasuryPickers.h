#pragma once

// The treasury pickers as the trade windows (receipts, payments, expenses, settlements, received
// cheques) reach them, through the trade windows: the bank, the own cheque leaf, the received
// cheque and the installment. Each call answers true only with a usable choice.

#include <QString>

#include <cstdint>

#include "common/DataTypesUnit.h"
#include "platform/SqlCondition.h"
#include "trade/JobInstallmentUnit.h"

class DataSet;

// A person picked (any kind) into Field of the current row of Rows, put into edit when browsing.
bool PickPersonInto(DataSet &Rows, const QString &Field);

// A bank account: its code, name, branch, account number and owner. A bank without name, branch
// or account number is no choice (the picker tells the user).
bool PickTreasuryBank(TBankRec &Picked);

// A leaf of an own cheque book to write a payment with: blank or given back.
bool PickChequeLeaf(TCheckInfo &Picked);

// A received cheque among those of Condition (bound values; empty for all): one held at the cash
// box to spend on a payment (ForPayment), else one recorded and not yet received, for a receipt.
// Picked gets its serial, amount, due date and state.
bool PickReceivedChequeFor(const SqlCondition &Condition, bool ForPayment, TCheckInfo &Picked);

// An installment still due, among the plans of PersonCode (0: every plan; FullName names the
// person in the messages).
bool PickInstallmentOf(std::int64_t PersonCode, const QString &FullName, TPickedInstallment &Picked);
