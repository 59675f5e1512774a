#pragma once

// The accounting report queries: the journal, the four ledgers, the printed documents, the
// document list and the ledger documents, their summary forms, the amounts brought forward,
// the trial balances of every level in two, four or six columns, and the search in documents.
// Each is a pure function of its parameters that answers a statement with its values bound;
// the trial balances read their rows (the six-column form as two statements merged here).
// Every order is total (document, then row), so both engines give the same rows in the same order.

#include <QString>
#include <QVector>

#include <cstdint>

#include "common/DataTypesUnit.h"
#include "platform/SqlCondition.h"

// Document states as they are stored (the temporary one is DocTypeTemporary).
extern const QString DocStateNote;      // "يادداشت"
extern const QString DocStateFinal;     // "قطعي"

// What an accounting report takes: a range of document numbers or of dates (0 or empty: open),
// the states (both or neither: every state), and a range of account codes on one level
// (1 group .. 4 detail; 0: every account).
struct TAccReportFilter {
    std::int64_t FromDocCode = 0;
    std::int64_t ToDocCode = 0;
    QString FromDate;
    QString ToDate;
    bool Temporary = true;
    bool Final = true;
    int AccountLevel = 0;
    std::int64_t FromAccount = 0;
    std::int64_t ToAccount = 0;
};

// The level of a ledger or balance report type (Journal 0, GroupLedger and GroupBalance 1 ...).
int AccountLevelOf(TReportType RpType);
// The code column of a level ("Group_Code" .. "Detail_Code"); empty for another level.
QString AccountCodeColumn(int Level);

// The filter's rows: numbers, dates, states and the account range, every value bound.
SqlCondition AccReportCondition(const TAccReportFilter &Filter);
// The rows before the filter's range that its states admit (with its account range): the
// amounts brought forward. Empty when the range has no lower bound (nothing comes before it).
SqlCondition AccOpeningCondition(const TAccReportFilter &Filter);

// A ledger report (0 journal, 1..4 ledgers, 17 document, 18 classified document, 19 document
// list, 21 ledger documents) under the filter: for 17 to 21 the document range is the
// document (ledger document for 21) numbers.
SqlCondition AccountingLedgerStatement(TReportType RpType, const TAccReportFilter &Filter);
// The summary journal (0) or general ledger (2), summed per document or per date; debit rows
// before credit rows within a document or date of the journal.
SqlCondition SummaryLedgerStatement(TReportType RpType, const TAccReportFilter &Filter, bool SumOnDocCode);
// SumDebit and SumCredit of the ledger's rows before the filter's range.
SqlCondition LedgerBalanceStatement(TReportType RpType, const TAccReportFilter &Filter);
// The amounts brought forward; false when the query failed (its error shown). No range below: 0.
bool CalculateLedgerBalance(TReportType RpType, const TAccReportFilter &Filter, std::int64_t &BalanceDebit,
                            std::int64_t &BalanceCredit);

// ---- trial balances ----

// Which balances a trial balance lists: bits 4 credit, 2 debit, 1 zero (0 or 7: all).
bool BalanceKindAdmits(Byte BalanceKindFilter, std::int64_t Balance);

struct TBalanceRow {
    int AccLevel = 0;        // the level; with higher levels 2 the parent's row, 3 the account's
    std::int64_t GenCode = 0; // the parent's code
    std::int64_t AccCode = 0;
    QString AccName;
    std::int64_t SumDebit = 0, SumCredit = 0;     // in the range
    std::int64_t BeginDebit = 0, BeginCredit = 0; // before it (six columns)
    std::int64_t balance() const { return (SumCredit + BeginCredit) - (SumDebit + BeginDebit); }
    bool operator==(const TBalanceRow &) const = default;
};

struct TTrialBalanceRequest {
    int Level = 2;          // 1 group .. 4 detail
    TAccReportFilter Filter; // its account range applies to the level
    bool SixColumns = false; // with the amounts before the range
    bool WithHigherLevels = false; // general and subsidiary levels: their parents' rows too
    Byte BalanceKindFilter = 0;
};

// The trial balance rows, ordered by parent, row level and code (a parent's row before its
// accounts); false when a query failed (its error shown).
bool ReadTrialBalance(const TTrialBalanceRequest &Request, QVector<TBalanceRow> &Rows);

// ---- documents ----

// The search in documents: rows whose description (the row's or the document's) holds Text,
// whose debit or credit is Amount (0: any) and whose account of any level is Account (0: any),
// under the filter: GenDoc_Code, Conjunction_No, Event_Date, Method, Entry_No, AccountCode,
// AccountName, Debit, Credit, Event_Description, by document and row.
SqlCondition SearchInDocsStatement(const TAccReportFilter &Filter, const QString &Text, std::int64_t Amount,
                                   std::int64_t Account);
