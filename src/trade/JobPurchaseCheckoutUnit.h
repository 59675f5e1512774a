#pragma once

// What the payment window decides apart from its widgets: the input groups a row's kind shows,
// and the defaults of a new row of the window's person.

#include <QString>

#include <cstdint>

#include "trade/JobSaleCheckoutUnit.h"

class DataSet;

extern const QString MsgNoPaymentPerson;

// The groups of a payment of Kind (the index of PaymentKinds, -1 for none) and place PaymentType.
TCheckoutGroups PaymentGroups(int Kind, const QString &PaymentType);

// After the navigator's Insert: the person, cash from the cash box, today. Without a person the
// message is shown and nothing is filled (false).
bool FillNewPayment(DataSet &Payments, std::int64_t PersonCode);

// The received cheques a payment may spend: those held at the cash box, of any person.
SqlCondition PaymentChequePickCondition();
// The picked own-cheque leaf into the payment row (put into edit): its serial, book, amount (0
// for a blank leaf) and due date. False when the row refused to go into edit.
bool TakeLeaf(DataSet &Payments, const TCheckInfo &Picked);
