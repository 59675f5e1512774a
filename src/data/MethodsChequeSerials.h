#pragma once

// The leaves of the own cheque books for their printed status list, and the first and
// last trade date of another fiscal year for the fiscal-period rule.

#include <QString>

#include "data/MethodsLists.h"
#include "platform/SqlCondition.h"

namespace TMethods {

// Every column of the cheque books, the bank account (AccountNumber, AccountOwner) and the
// leaves (RowNo, Serial_No, Cheque_Status, Cheque_Amount, Recipient, Cheque_IssueDate,
// Cheque_DueDate, Cheque_ReceiptDate), by book and leaf. A book whose bank is gone still lists.
TListQuery OpenChequeSerialsQuery(const SqlCondition &Condition);

// The first and last purchase date (IsEntry) or sale date of the fiscal-year database DBName,
// read over a connection of its own; both empty when it has none. False, both empty, after a
// database error or for a name that is not a database name.
bool GetGenDocMinMaxDate(const QString &DBName, QString &MinDate, bool IsEntry, QString &MaxDate);

} // namespace TMethods
