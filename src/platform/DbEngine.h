#pragma once

#include <QSqlDatabase>
#include <QString>

// The two database engines: SQLite is the embedded default, PostgreSQL the server option.
enum class DbEngine { SQLite, PostgreSQL };

DbEngine EngineOf(const QSqlDatabase &db);

// True for a plain SQL identifier (letters, digits, underscore; not starting with a digit).
// Names that reach SQL text (tables, columns, schemas) are checked with it first.
// Every name check matches the whole text: a trailing line break is no part of a name.
bool IsSqlIdentifier(const QString &name);

// Database names of fiscal years and the main database: letters then four digits (e.g. Tar1405).
bool IsValidDatabaseName(const QString &name);

// Scratch schemas and work names of our own jobs: "tarnolis_<job>_<16 hex digits>". The
// underscores keep them apart from every database name, so no year is ever taken for one.
bool IsScratchName(const QString &name);
QString NewScratchName(const QString &job);

// An identifier as SQL text: in double quotes, inner quotes doubled. Checked names are still
// quoted where they are spliced, so a name never reads as anything but a name.
QString QuoteIdentifier(const QString &name);
