#pragma once

// The print buttons of the master-data and treasury windows: each builds the parameters of its
// report (the defaults worked out here, before printing) and prints it through the kit's protocol
// (PrintReport): its rows, the warning when there are none, the settings, the pages. Each answers
// false when nothing was printed.

#include <cstdint>

#include <QString>

#include "data/ReportParams.h"
#include "reports/ReportRun.h"

extern const QString MsgChequeBookEmpty;   // "دسته چک خالي است!"
extern const QString MsgListEmpty;         // "گزارش خالي است!": a window's list has no row to print

// The statement of one person ("صورتحساب  معین"): every invoice row, receipt and payment of the
// person, with the running balance.
bool PrintPersonStatement(std::int64_t PersonCode, const TPrintHow &How = {});

// The receipts (SalePayOff) or payments (PurchasePayOff) of one person, as the receipt and
// payment windows print them: by the rows' own dates, from the fiscal period's first day to today.
bool PrintPersonPayOffs(TReportType Type, std::int64_t PersonCode, const TPrintHow &How = {});

// The received cheques: every one, or those the picker's search narrows (Serial, Name and
// StateList terms).
bool PrintReceivedCheques(const TReportFilter &Search = {}, const TPrintHow &How = {});

// The cheques (and, receivable, installments) falling due within DueDateRange days of today.
bool PrintDueDateList(bool Payable, int DueDateRange, const TPrintHow &How = {});

// The leaves of one own cheque book with their states; an empty book says "دسته چک خالي است!".
bool PrintChequeBook(std::int64_t BookNo, const TPrintHow &How = {});

// One installment plan: its line in the plans still due (JobsInstallment) or every installment
// (JobsInstallmentDetail).
bool PrintInstallmentPlan(std::int64_t PlanCode, TReportType Type, const TPrintHow &How = {});

