#pragma once

// Lists of the treasury and of the chart of accounts: cheques and installments falling
// due, the to-do notes of a day, the users, the account search at every level and the
// goods search; and the opening balance of the cash box or of a bank. Lists follow
// MethodsLists.h: a statement with bound values and its order, the caller's condition
// naming the list's own columns.

#include <QString>

#include <cstdint>

#include "common/DataTypesUnit.h"
#include "data/MethodsCheques.h"
#include "data/MethodsLists.h"
#include "platform/SqlCondition.h"

namespace TMethods {

// Cheques (and, receivable, installments) due up to the date strFilter, numbered by due date,
// with RowNumber, FullName, Amount, Amount_Type, Serial_No, DueDate, ReceiptDate, Bank_Name,
// Account_Number, Account_Owner, PayOff_Status, Description, Person_Code.
// Payable: payments by an own cheque or by a received cheque paid out, whose cheque is issued,
// spent, held or being collected. Receivable: receipts of cheques that are held, being
// collected or issued, and the installments not yet collected (they have no receipt yet);
// an installment's Serial_No reads "plan/installment".
TListQuery OpenChequesDueDateQuery(const QString &strFilter, bool IsPayable);

// The to-do notes of one date (every note for an empty date), RowCode numbering them by date and time.
TListQuery OpenToDoJobsQuery(const QString &strDate);

// The users without their password: RowCode, User_Code, Name_Family, User_Name, UserState.
TListQuery OpenUsersListQuery(const SqlCondition &Condition);

// The accounts of one level with their parents' codes and names, by code:
// Group: Group_Code, Group_Name, Group_Class, Description.
// General: Group_Code, Group_Name, Group_Class, General_Code, GenAcc_Name, Account_Type, Account_Nature.
// Subsidiary: Group_Code, General_Code, GenAcc_Name, Sub_Code, SubAcc_Name, Unit_Name, ReorderLimit,
//   PlaceHolder, Barcode, SalePrice, PurchasePrice, Expire_Date, Technical_Description.
// Detail: Group_Code, General_Code, Sub_Code, SubAcc_Name, Detail_Code, DetAcc_Name.
// An empty list for another level.
TListQuery OpenSearchAcountsQuery(const SqlCondition &Condition, TAccountKind AccKind);
// Subsidiary accounts for the barcode fill of the trade rows: Group_Code, General_Code,
// GenAcc_Name, Sub_Code, SubAcc_Name, Unit_Name, SalePrice, PurchasePrice, Barcode.
TListQuery OpenSearchAcountsQuery(const SqlCondition &Condition);

// The code and name columns of a level in the account search.
QString AccountCodeColumn(TAccountKind AccKind);
QString AccountNameColumn(TAccountKind AccKind);
// The name search of the account picker: names starting with Text (SearchMethod 0) or
// containing it (1), the text matched literally; no condition for an empty text.
SqlCondition AccountNameCondition(TAccountKind AccKind, const QString &Text, int SearchMethod);

// The opening balance of the cash box or of one bank: the receipt row of the kind "opening
// balance" with no person at that place, never a transfer or another receipt. Stored tells
// whether there is one; Amount is 0 when there is none. False after a database error.
bool GetOpeningBalance(const TTreasuryPlace &Place, std::int64_t &Amount, bool &Stored);
// Stores the amount and date in that row, or adds the row when there is none, in one transaction.
bool SaveOpeningBalance(const TTreasuryPlace &Place, std::int64_t Amount, const QString &PayOffDate);

} // namespace TMethods
