#pragma once

// The books a new fiscal year opens with: the closing balances of the previous year's
// balance-sheet accounts (group classes 1 to 5), read from its final documents, with the year's
// profit or loss (classes 6 to 9) closed into the capital account, issued as the new year's first
// accounting document, temporary until the user makes it final.
//
//   TYearBooks books;
//   ReadClosingBooks(db, "1405/01/01", books);      // before the previous year's documents go
//   ...                                              // the documents of the previous year removed
//   IssueOpeningDocument(db, "1405/01/01", books, code);
//
// Temporary documents and notes are not books: they are named to the user, never carried.

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <cstdint>
#include <vector>

namespace Stock {

// A row of the opening document: an account of the chart down to its detail account, on the side
// of its balance.
struct TOpeningEntry {
    std::int64_t Group = 0, General = 0, Sub = 0, Detail = 0;
    std::int64_t Debit = 0, Credit = 0;
    bool operator==(const TOpeningEntry &) const = default;
};

struct TYearBooks {
    std::vector<TOpeningEntry> Entries; // by account code; the capital account takes the profit
    std::int64_t Profit = 0;            // the year's profit (a loss negative), closed into capital
    std::int64_t CapitalAccount = 0;    // the subsidiary account the profit went into; 0 without profit
    bool IsEmpty() const { return Entries.empty(); }
};

// The opening document's kind and the words that describe it.
extern const QString OpeningDocumentKind;        // "افتتاحيه"
extern const QString OpeningDocumentDescription; // "سند افتتاحيه: مانده حسابهاي سال مالي قبل"
// The refusal when a profit or loss has no capital account to go into.
extern const QString MsgNoCapitalAccount;

// The closing balances of the final documents dated before periodStart. A refusal (with its
// text in Refusal) when the year made a profit or loss and the chart has no capital account.
QSqlError ReadClosingBooks(QSqlDatabase &db, const QString &periodStart, TYearBooks &books, QString &Refusal);

// The opening document, numbered after the documents there are (the first of an emptied year),
// dated periodStart, state temporary; Code is 0 when the books are empty (nothing issued).
QSqlError IssueOpeningDocument(QSqlDatabase &db, const QString &periodStart, const TYearBooks &books, std::int64_t &Code);

// The documents of the year that are not final, by number: they are not carried.
struct TUnfinishedDocuments {
    QList<std::int64_t> Temporary, Notes;
    bool IsEmpty() const { return Temporary.isEmpty() && Notes.isEmpty(); }
};
QSqlError ReadUnfinishedDocuments(QSqlDatabase &db, TUnfinishedDocuments &documents);

// The question put before the opening when documents are left behind, naming them.
QString UnfinishedDocumentsQuestion(const TUnfinishedDocuments &documents);
// The line of the closing message that names the issued document.
QString OpeningDocumentIssuedText(std::int64_t Code, const QString &Date);

} // namespace Stock
