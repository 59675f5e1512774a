#pragma once

// The books: the journal (every document row in document order, or summed per document or per
// date) and the general, subsidiary and detail ledgers (a page per account with the balance
// brought forward and a running balance, or the general ledger summed per document or date). The
// trial balances are RpTrialBalanceUnit's.

#include "reports/ReportKit.h"
#include "reports/printing/RpTrialBalanceUnit.h"

// The journal for its parameters (detailed, or summed per document or date).
TReportSpec JournalReport(const TReportParams &Params);
// A ledger (GeneralLedger, SubsidiaryLedger, DetailLedger) for its parameters.
TReportSpec LedgerReport(const TReportParams &Params);

// The marker of a running balance: "بس" above 0 (credit), "بد" below (debit), empty at 0.
QString BalanceMarkerText(std::int64_t Balance);
// Before a journal or ledger: the documents that are empty or notes, in a warning; printing
// goes on.
void WarnEmptyOrNoteDocuments(const TReportParams &Params);
extern const QString MsgEmptyOrNoteDocuments; // "اسناد حسابداري زير خالي يا از نوع يادداشت هستند:"
