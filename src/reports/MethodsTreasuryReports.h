#pragma once

// The rows of the treasury's printed reports as pure functions of the report parameters: the
// leaves of an own cheque book, the cheques and installments falling due, the received cheques,
// every person's trade and money over two dates, the installment plans and their installments,
// and one person's statement of invoice rows, receipts and payments. Every value is bound.

#include <QString>

#include "data/ReportParams.h"
#include "platform/SqlCondition.h"

// The columns an installment plan's row adds to the plan's own (InstallmentPlanRows).
namespace PlanSums {
inline const QString FullName = QStringLiteral("FullName");
inline const QString InstallmentNumberPayed = QStringLiteral("InstallmentNumberPayed");
inline const QString InstallmentNumberNotPayed = QStringLiteral("InstallmentNumberNotPayed");
inline const QString InstallmentAmountPayed = QStringLiteral("InstallmentAmountPayed");
inline const QString InstallmentAmountNotPayed = QStringLiteral("InstallmentAmountNotPayed");
} // namespace PlanSums

// The columns of a person statement's rows (PersonStatementRows).
namespace StatementRow {
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString ItemType = QStringLiteral("ItemType");
inline const QString DocCode = QStringLiteral("DocCode");
inline const QString Exit_Type = QStringLiteral("Exit_Type");
inline const QString EventDate = QStringLiteral("EventDate");
inline const QString DueDate = QStringLiteral("DueDate");
inline const QString DocDescription = QStringLiteral("DocDescription");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString Price = QStringLiteral("Price");
inline const QString TotalPrice = QStringLiteral("TotalPrice");
inline const QString DiscountAmount = QStringLiteral("DiscountAmount");
inline const QString TotalTaxDuty = QStringLiteral("TotalTaxDuty");
// The amounts brought forward (PersonStatementOpening).
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
inline const QString Balance = QStringLiteral("Balance");
} // namespace StatementRow

// The columns of a receipt's or payment's row (PayOffStatementRows).
namespace PayOffRow {
inline const QString Person_Code = QStringLiteral("Person_Code"); // 0: the business's own (opening, transfer)
inline const QString FullName = QStringLiteral("FullName");
inline const QString Amount_Type = QStringLiteral("Amount_Type");
inline const QString Amount = QStringLiteral("Amount");
inline const QString PayOff_Date = QStringLiteral("PayOff_Date");
inline const QString Serial_No = QStringLiteral("Serial_No");
inline const QString DueDate = QStringLiteral("DueDate");
inline const QString ReceiptDate = QStringLiteral("ReceiptDate");
inline const QString PayOff_Status = QStringLiteral("PayOff_Status");
inline const QString AccountOwner = QStringLiteral("AccountOwner");
inline const QString Card_Number = QStringLiteral("Card_Number");
inline const QString PaymentType = QStringLiteral("PaymentType");
inline const QString Description = QStringLiteral("Description");
inline const QString Bank_Name = QStringLiteral("Bank_Name");
inline const QString AccountNumber = QStringLiteral("AccountNumber");
inline const QString PayTo = QStringLiteral("PayTo");
inline const QString InstallmentList_Code = QStringLiteral("InstallmentList_Code");
inline const QString Installment_Code = QStringLiteral("Installment_Code");
inline const QString Row_No = QStringLiteral("Row_No");
} // namespace PayOffRow

// The columns of the cash box's and the banks' turnover (TreasuryTurnoverRows, TurnoverOpening).
namespace TurnoverRow {
inline const QString CreditDebit = QStringLiteral("CreditDebit"); // 1 money in, 2 money out
inline const QString Amount = QStringLiteral("Amount");
inline const QString PayOff_Date = QStringLiteral("PayOff_Date");
inline const QString Amount_Type = QStringLiteral("Amount_Type");
inline const QString FullName = QStringLiteral("FullName");
inline const QString Bank_Code = QStringLiteral("Bank_Code"); // 0 for the cash box
inline const QString Bank_Name = QStringLiteral("Bank_Name");
inline const QString AccountNumber = QStringLiteral("AccountNumber");
inline const QString AccountOwner = QStringLiteral("AccountOwner");
inline const QString Balance = QStringLiteral("Balance");
} // namespace TurnoverRow

// The columns of the due list and the received cheques (DueDateRows, ReceivableChequeRows).
namespace DueRow {
inline const QString RowNumber = QStringLiteral("RowNumber");
inline const QString FullName = QStringLiteral("FullName");
inline const QString Amount = QStringLiteral("Amount");
inline const QString Amount_Type = QStringLiteral("Amount_Type");
inline const QString Serial_No = QStringLiteral("Serial_No");
inline const QString DueDate = QStringLiteral("DueDate");
inline const QString ReceiptDate = QStringLiteral("ReceiptDate");
inline const QString Bank_Name = QStringLiteral("Bank_Name");
inline const QString Account_Number = QStringLiteral("Account_Number");
inline const QString Account_Owner = QStringLiteral("Account_Owner");
inline const QString PayOff_Status = QStringLiteral("PayOff_Status");
} // namespace DueRow

namespace TMethods {

// The balance of the place of TreasuryTurnoverRows before FromDate, per Bank_Code (0 for the
// cash box); no rows without a FromDate.
SqlCondition TurnoverOpening(const TReportParams &Params);

// The payments or receipts of PayOffRows in their order, with the person's FullName beside each.
SqlCondition PayOffStatementRows(const TReportParams &Params);

// The leaves of the own cheque books (ChequeStatusReport): every column of the book, the bank
// account's number and owner, and each leaf's; by book and leaf. A Number term names the book.
SqlCondition ChequeStatusRows(const TReportParams &Params);

// The cheques and installments falling due up to ToDate (WarnOnDueDate), what the business pays
// with the flag PayableList, else what it receives: the columns of the due-date warning, by due
// date.
SqlCondition DueDateRows(const TReportParams &Params);

// The received cheques (PrintReceivableCheques) in the columns of the due list, by due date;
// Serial, Name (the account's owner) and StateList terms narrow them.
SqlCondition ReceivableChequeRows(const TReportParams &Params);

// Every person with trade or money between the dates (DisplayAllPeoplePayOff): PersonCode,
// FullName, Mobile, NationalIdentity and the seven sums of CalculateAllSalePurchasePayOffAmount,
// by name; Person terms narrow them.
SqlCondition AllPeoplePayOffRows(const TReportParams &Params);

// The installment plans that still have an installment due (JobsInstallment): the plan's columns,
// the party's FullName and, of its installments, how many and how much are collected and how many
// and how much are still due (64-bit); by plan. Number (the plan), Date (its registration) and
// Person terms narrow them.
SqlCondition InstallmentPlanRows(const TReportParams &Params);

// Every installment of the plans (JobsInstallmentDetail) with its plan's columns and the party's
// FullName, by plan and installment; the terms as for the plans.
SqlCondition InstallmentDetailRows(const TReportParams &Params);

// The person statement (PeopleInvoicePayoff): each person's sale rows (ItemType 1, returns 5),
// receipts (2), purchase rows (3, returns 6) and payments (4), by person, date and ItemType.
// Person, Date (of the row) and GoodsCode terms narrow them.
SqlCondition PersonStatementRows(const TReportParams &Params);
// What the people statement brings forward from before FromDate, one row per person of the
// parameters who has rows before it: Person_Code, Debit, Credit and Balance (credit - debit); no
// statement without a FromDate.
SqlCondition PersonStatementOpening(const TReportParams &Params);

} // namespace TMethods
