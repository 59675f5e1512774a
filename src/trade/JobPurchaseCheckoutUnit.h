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
