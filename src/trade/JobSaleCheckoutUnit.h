#pragma once

// What the receipt window decides apart from its widgets: the input groups a row's kind shows,
// the defaults of a new row of the window's person, the person whose rows it shows, and what
// its pickers may offer and put into the row.

#include <QString>

#include <cstdint>

#include "common/DataTypesUnit.h"
#include "platform/SqlCondition.h"
#include "trade/JobInstallmentUnit.h"

class DataSet;

extern const QString MsgNoReceiptPerson;

// The input groups of a receipt or payment row and whether its place list shows.
struct TCheckoutGroups {
    bool Cash = false, Card = false, OwnCheque = false, ReceivedCheque = false, Installment = false;
    bool Place = false, Bank = false; // Bank: the bank group, shown with the place "بانک"

    bool operator==(const TCheckoutGroups &) const = default;
};

// The groups of a receipt of Kind (the index of ReceiptKinds, -1 for none) and place PaymentType.
TCheckoutGroups ReceiptGroups(int Kind, const QString &PaymentType);

// The place list with the bank group on a bank, as the kinds whose money has a place show it.
TCheckoutGroups CashGroups(const QString &PaymentType);
// A new row of a receipt or payment window for the person; NoPersonMessage when there is none.
bool FillNewCheckoutRow(DataSet &Rows, std::int64_t PersonCode, const QString &NoPersonMessage);

// After the navigator's Insert: the person, cash into the cash box, today. Without a person the
// message is shown and nothing is filled (false).
bool FillNewReceipt(DataSet &Receipts, std::int64_t PersonCode);

// The window shows the rows of PersonCode alone (its openers and its person search); 0 shows
// every row, as the window leaves the table when the sale window opened it.
void FilterCheckoutRows(DataSet &Rows, std::int64_t PersonCode);
// "جستجوی طرف حساب" starts only while no row is being edited (else the message).
bool MaySearchCheckoutPerson(DataSet &Rows);
// The person button's choice goes into the row (put into edit) only while the window has no
// person of its own (WindowPerson 0) and a person was chosen.
bool TakeCheckoutPerson(DataSet &Rows, std::int64_t WindowPerson, std::int64_t Picked);

// The received cheques a receipt of Kind may take: the person's cheques recorded and not yet
// received, of the type of the kind (an ordinary cheque for "دريافت چک", a guarantee one for
// "چک تضميني").
SqlCondition ReceiptChequePickCondition(std::int64_t PersonCode, int Kind);
// The picked received cheque into the row (put into edit): its serial and amount, and for a
// payment its due date too. False when the row refused to go into edit.
bool TakeReceivedCheque(DataSet &Rows, const TCheckInfo &Picked, bool ForPayment);
// The picked installment into the receipt row: its plan, its number and its amount.
bool TakeInstallment(DataSet &Receipts, const TPickedInstallment &Picked);
// The picked bank into the row. A picker left without a choice (code 0) changes nothing; where
// NeedsAccount (payments) a bank without name, branch or account number is refused with its
// message and the row keeps its bank.
bool TakeBank(DataSet &Rows, const TBankRec &Bank, bool NeedsAccount);
