#pragma once

// What the due-date warning decides apart from its window: the last due date it covers, the
// open payable cheques or the open receivable cheques and installments due up to it, and the
// texts and the choice to show it or not.

#include <QString>

#include "platform/SqlCondition.h"

class DataSet;

extern const QString PayableDueTitle;
extern const QString ReceivableDueTitle;
extern const QString DueLimitLabel; // + limit + "»"
extern const QString DueRangeHint;
extern const QString MsgDueListEmpty;
extern const QString MsgDueWarningOff;

// Today's Solar date moved on by Days.
QString DueDateLimit(int Days);

// The list, in due-date order, with RowNumber, FullName, Amount, Amount_Type, Serial_No (the
// cheque's serial; "plan/number" for an installment), DueDate, ReceiptDate, Bank_Name,
// Account_Number, Account_Owner, PayOff_Status, Description and Person_Code:
// - payable: payments by own cheque and by a received cheque paid out, whose cheque is issued,
//   spent, held or in collection;
// - receivable: receipts of received cheques held, in collection or issued, and the installments
//   still due.
// Only rows due on or before Limit; a row without a due date is never due.
SqlCondition DueDateListStatement(const QString &Limit, bool IsPayable);

// What the window shows above its grid.
struct TDueDateTexts {
    QString Limit, LimitLabel, Warning;
};

// Fills List (a query data set on the year's connection) for the days ahead the settings give
// (DueDateRange) and the kind of list; true when the window is to be shown. An empty list says
// so unless SilentIfEmpty.
bool LoadDueDateList(DataSet &List, int DueDateRange, bool IsPayable, bool SilentIfEmpty, TDueDateTexts &Texts);

// The ribbon's commands open the list only while the settings switch the warning on (WarnDueDate).
bool DueDateWarningEnabled(bool WarnDueDate);
