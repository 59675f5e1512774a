#pragma once

#include <QSqlDatabase>
#include <QString>

// The two database engines: SQLite is the embedded default, PostgreSQL the server option.
enum class DbEngine { SQLite, PostgreSQL };

DbEngine EngineOf(const QSqlDatabase &db);

// True for a plain SQL identifier (letters, digits, underscore; not starting with a digit).
// Names that reach SQL text (tables, columns, schemas) are checked with it first.
bool IsSqlIdentifier(const QString &name);

// Database names of fiscal years and the main database: letters then four digits (e.g. Tar1405).
bool IsValidDatabaseName(const QString &name);
