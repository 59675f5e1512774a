#pragma once

// The accounting report queries: the journal, the four ledgers, the printed documents, the
// document list and the ledger documents, their summary forms, the amounts brought forward,
// the trial balances of every level in two, four or six columns, and the search in documents.
// Each is a pure function of the report's parameters (TReportParams) that answers a statement
// with its values bound; the trial balances read their rows (the six-column form as two
// statements merged here). Every order is total (date, document, then row), NULLs ordered alike
// on both engines, so both engines give the same rows in the same order.
//
// The parameters an accounting report reads: the document numbers (FromDocCode, ToDocCode) or
// the dates (FromDate, ToDate), the document states as a StateList term of Filter (none: every
// state), and the account codes FromAccount..ToAccount of AccountLevel; the trial balances also
// TrialBalanceColumns, BalanceKinds and the HigherLevels flag, the ledgers SummaryForm and
// SummaryByDocument, the search SearchText and SearchAmount.

#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>

#include "common/DataTypesUnit.h"
#include "data/ReportParams.h"
#include "data/storage/DocumentTags.h"
#include "data/ReportQuery.h"
#include "platform/SqlCondition.h"


// The states a report takes, as a StateList term added to the parameters' filter: exactly one of
// the two ticked takes that one alone; both, or neither, take the books (temporary and final).
// A note is never in the books, whatever is ticked.
void AddDocumentStates(TReportParams &Params, bool Temporary, bool Final);
// The document rows with their documents' number, date and state, for sums by account (group,
// general, subsidiary and detail codes, Entry_No, Debit, Credit), as a FROM source: the rows of
// accounts of codeColumn only when withCode. No account's name is joined, so the sums read the
// rows alone and join the few accounts' names after. prefix names another year's tables.
QString AccountingRowsToSum(const QString &prefix, const QString &codeColumn, bool withCode);

// The states whose documents are the books: temporary and final.
QVariantList BookStates();
// The states a report of the books reads: its StateList term's, else the books.
QVariantList ReportBookStates(const TReportParams &Params);

// The level of a ledger or balance report type (Journal 0, GroupLedger and GroupBalance 1 ...).
int AccountLevelOf(TReportType RpType);
// The code column of a level ("Group_Code" .. "Detail_Code"); empty for another level.
QString AccountCodeColumn(int Level);
// Parameters of a range of documents (First..Last, 0 open) of a report type.
TReportParams AccDocumentParams(TReportType RpType, std::int64_t First, std::int64_t Last);

// The rows of the parameters' range: numbers, dates, states and the account range, values bound.
SqlCondition AccReportCondition(const TReportParams &Params);
// The rows before the range that its states admit (with its account range): the amounts brought
// forward. Empty when the range has no lower bound (nothing comes before it).
SqlCondition AccOpeningCondition(const TReportParams &Params);

namespace TMethods {

// The journal (type 0), detailed or summed (SummaryForm) per document or per date
// (SummaryByDocument): GenDoc_Code, Event_Date, GenAcc_Name, Description (detailed), Debit and
// Credit. A summary row stands on the side of its net, debit rows first; an account whose debits
// and credits balance within the document or date comes twice, its debit then its credit.
SqlCondition JournalRows(const TReportParams &Params);
// Debit and Credit of the journal's rows before the range (one row); empty without a lower bound.
SqlCondition JournalOpening(const TReportParams &Params);
// A ledger (2, 3, 4): the rows of the level's accounts in the range, by account, date, document
// and row, so a running balance reads them in order; the general ledger summed (SummaryForm) per
// account and document or date, on the side of its net (both sums when it is 0).
SqlCondition LedgerRows(const TReportParams &Params);
// Per account of the level: its code (in the level's code column), Debit, Credit and Balance
// (credit minus debit) before the range; empty without a lower bound.
SqlCondition LedgerOpening(const TReportParams &Params);
// The documents of the range as printed: 17 a row per document row with its document's columns,
// 18 classified (a general account's row, its subsidiaries' rows, then its rows; GeneralRowNo
// numbers the general accounts of a document), 19 a row per document.
SqlCondition AccDocumentRows(const TReportParams &Params);
// The ledger documents of the range (their numbers): a row per general account with the first
// and last accounting document it covers and their dates (FromGenDocDate, ToGenDocDate), and the
// amounts as the ledger document shows them (NetDebit, NetCredit): the account's net on its side,
// both sums for an account that nets to 0.
SqlCondition LedgerDocRows(const TReportParams &Params);
// The search in documents: rows whose description (the row's or the document's) holds
// SearchText, whose debit or credit is SearchAmount (0: any) and whose account of any level is
// FromAccount (0: any), in the dates: GenDoc_Code, Conjunction_No, Event_Date, Method, Entry_No,
// AccountCode, AccountName, Debit, Credit, Event_Description, by document and row.
SqlCondition SearchInDocsRows(const TReportParams &Params);
// One row beside a trial balance: the names of the range's first and last account of its level
// (FromName, ToName) and the first and last accounting document dates (FirstDate, LastDate).
SqlCondition TrialBalanceNames(const TReportParams &Params);
// The documents a journal or ledger reader should know of: empty (no debit) or notes, by number.
bool EmptyOrNoteDocuments(QList<std::int64_t> &Codes);

} // namespace TMethods

// The statement of the ledger rows of every type it serves (0 to 4 detailed, 17, 18, 19, 21).
SqlCondition AccountingLedgerStatement(const TReportParams &Params);
// Sums of the ledger's rows before the range; false when the query failed (its error shown).
// No range below: 0.
bool CalculateLedgerBalance(const TReportParams &Params, std::int64_t &BalanceDebit, std::int64_t &BalanceCredit);

// ---- trial balances ----

// Which balances a trial balance lists: bits 4 credit, 2 debit, 1 zero (0 or 7: all).
bool BalanceKindAdmits(Byte BalanceKindFilter, std::int64_t Balance);

struct TBalanceRow {
    int AccLevel = 0;         // the level; with higher levels 2 the parent's row, 3 the account's
    std::int64_t GenCode = 0; // the parent's code
    std::int64_t AccCode = 0;
    QString AccName;
    std::int64_t SumDebit = 0, SumCredit = 0;     // in the range
    std::int64_t BeginDebit = 0, BeginCredit = 0; // before it (six columns)
    std::int64_t balance() const { return (SumCredit + BeginCredit) - (SumDebit + BeginDebit); }
    bool operator==(const TBalanceRow &) const = default;
};

// The trial balance rows of the parameters (the level of its type, or AccountLevel), ordered by
// parent, row level and code (a parent's row before its accounts); six columns read the amounts
// before the range too. The balance filter keeps a parent's row while any of its accounts is
// kept. False when a query failed (its error shown).
bool ReadTrialBalance(const TReportParams &Params, QVector<TBalanceRow> &Rows);
// The same rows as a report's rows: AccLevel, GenCode, AccCode, AccName, SumDebit, SumCredit,
// BeginDate_Debit, BeginDate_Credit.
bool ReadTrialBalanceRows(const TReportParams &Params, ReportQuery &Query);
