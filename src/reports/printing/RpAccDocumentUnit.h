#pragma once

// The accounting documents as printed: as entered (a row per document row with its accounts,
// its description over as many lines as it needs, debit and credit) and classified (per general
// account a row with its sums, its subsidiaries' rows and its rows with their partial amounts).
// Each document of a range starts a page of its own under its head (number, date, attachments,
// state, cross reference and description), carries its totals from page to page and closes with
// its total, the settings' remark and the signatures. Also the lists of documents: the documents
// of a range, the rows the search in documents found, and the ledger documents.

#include <cstdint>

#include "reports/ReportRun.h"

TReportSpec AccDocumentReport();           // DisplayDocument
TReportSpec ClassifiedAccDocumentReport(); // DisplayClassifiedDocument
TReportSpec AccDocumentListReport();       // DisplayDocumentList
TReportSpec SearchInDocsReport();          // DisplaySearchInDocs
TReportSpec LedgerDocsReport();            // DisplayLedgerDocs

// The documents First..Last (0 open) as entered, classified or as a list (17, 18, 19), with the
// cross-reference numbers when asked; a range with nothing in it says so.
bool PrintAccDocuments(TReportType Type, std::int64_t First, std::int64_t Last, bool ConjunctionNumber,
                       const TPrintHow &How = {});
// The ledger documents First..Last; Single: the one document of the grid (its own message when
// there is none).
bool PrintLedgerDocs(std::int64_t First, std::int64_t Last, bool Single, const TPrintHow &How = {});
// The rows of a search in documents (its parameters as the search window made them).
bool PrintSearchInDocs(const TReportParams &Search, const TPrintHow &How = {});
