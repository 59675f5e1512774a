#pragma once

// The treasury's printed lists: the statement of each person (every invoice row, receipt and
// payment in date order under debit or credit, with the running balance and its side, a page per
// person, its identity on its first page and what it brings forward from before the first date),
// the payments or receipts of each person with his trade and balance under them (or one list of
// them all by due date), the money through the cash box and each bank with its running balance
// (a bank a page, each from what it held before the first date), the leaves of an own cheque book with their states, the cheques
// and installments falling due and the received cheques with their amount carried from page to
// page, every person's trade and money over two dates with his balance, and the installment plans
// still due and the installments of a plan (a plan a page, its head data on its first line only,
// its description at the foot of each page).

#include "reports/ReportKit.h"

TReportSpec PersonStatementReport();               // PeopleInvoicePayoff
TReportSpec PayOffReport(TReportType Type);       // PurchasePayOff or SalePayOff
TReportSpec TurnoverReport(TReportType Type);     // CashBoxTurnover or BankTurnover
TReportSpec ChequeStatusReportSpec();              // ChequeStatusReport
TReportSpec ChequeListReport(TReportType Type);    // WarnOnDueDate or PrintReceivableCheques
TReportSpec AllPeoplePayOffReport();               // DisplayAllPeoplePayOff
TReportSpec InstallmentPlansReport();              // JobsInstallment
TReportSpec InstallmentDetailReport();             // JobsInstallmentDetail
