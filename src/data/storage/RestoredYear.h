#pragma once

// What a restored year must be before it takes a year's place, and what the program computes
// again in it: which firm's which fiscal year a backup holds, the values the program never
// writes (a restore refuses them), and the accounting side's figures rebuilt from the rows.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "common/DataTypesUnit.h"

// The firm and fiscal period a year database holds, as the main database names them.
struct TYearIdentity {
    std::int64_t FirmCode = 0;
    QString FirmName;
    QString LatinName;
    QString FiscalYear;
    QString BeginDate;
    QString EndDate;
};

// The year schema version from which a year records its identity.
inline constexpr int YearIdentitySchemaVersion = 9;

// The largest amount the program writes: fifteen digits.
inline constexpr std::int64_t MaxStoredAmount = 999'999'999'999'999;

// The identity a year records (schema: empty for the connection's own year, else the server's
// schema of a restored copy); found is false for a year backed up before it recorded one.
QSqlError ReadYearIdentity(QSqlDatabase &db, const QString &schema, TYearIdentity &identity, bool &found);

// Writes the identity of the open year from the main database, before the year is backed up;
// a year without a period (PeriodCode 0) or another year than the open one is left alone.
// False after a failure (its message shown).
bool StampYearIdentity(const TConnectionInfo &info, const QString &dataBaseName);

// The firm of info's open period and its previous period (the latest that ends before the open
// one starts; without one, the Solar year before the open one's). False after a failed question
// (shown).
bool PreviousPeriodIdentity(const TConnectionInfo &info, TYearIdentity &previous);

// The values of a restored copy that the program never writes, one line each (at most a few):
// a non-date in a date column, a figure beyond MaxStoredAmount, a negative quantity in a
// document's row, a NUL in a text (SQLite), a user with rights the program does not give or a
// password that is no hash. Empty when there are none, or the error of a failed question.
QString RestoredValueProblems(QSqlDatabase &db, const QString &schema, QString *error);

// Computes the accounting side again from its rows on a restored copy (within the caller's
// transaction): each document's totals from its rows, and a final document whose rows do not
// balance or that has none comes back temporary (its codes in madeTemporary). Every costing
// checkpoint goes: a valuation makes them again from the rows.
QSqlError RebuildRestoredBooks(QSqlDatabase &db, int schemaVersion, QStringList *madeTemporary);

// The earliest date of the year's documents outside from..to, or of its receipts and payments
// after to (those of cheques still open keep their earlier dates); empty when every one lies inside.
QSqlError DateOutsidePeriod(QSqlDatabase &db, const QString &schema, const QString &from, const QString &to, QString &outside);

// The rows a user entered into the year on db, one line per kind ("label: count"); empty for a
// year that holds only what its template made.
QSqlError YearOwnRows(QSqlDatabase &db, QStringList &lines);

// The note a restore's closing message adds for the documents that came back temporary.
QString MadeTemporaryNote(const QStringList &codes);
extern const QString MsgFinalDocumentsMadeTemporary; // followed by the document codes
