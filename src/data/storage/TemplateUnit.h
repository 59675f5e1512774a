#pragma once

// The database template: the tables and seed rows of the main database and of a
// fiscal-year database, kept as portable SQL files compiled into the program and
// adapted per engine before they run.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "platform/DbEngine.h"

enum class TemplateKind { Main, Year };

// Schema versions this program makes and reads. An older database is brought up on open (the
// steps of SchemaMigrations); a newer one is refused.
inline constexpr int MainSchemaVersion = 2;
inline constexpr int YearSchemaVersion = 14;

// PostgreSQL schema of the main database (decision on databases and years).
inline const QString MainSchemaName = QStringLiteral("master");

int ExpectedSchemaVersion(TemplateKind kind);

// The template's SQL text as stored, with its engine placeholders.
QString TemplateSql(TemplateKind kind);
// The part of the template that a version added: the lines after its "-- @version N" line up to
// the next such line (for version 1, everything before the first). Empty when there is none.
QString TemplateSectionSql(TemplateKind kind, int version);

// Fills the engine placeholders ({AUTOKEY}, {BLOB}, {REAL}, {PREFIX_SEARCH}, {SCHEMA_VERSION}).
// Returns an empty text and sets *error when a placeholder is left unknown.
QString AdaptSqlToEngine(const QString &sql, DbEngine engine, int schemaVersion, QString *error = nullptr);

// Splits a script into statements at ';' outside quotes and comments; empty ones are dropped.
QStringList SplitSqlStatements(const QString &sql);

// What a version adds that its section cannot say in portable SQL (engine-specific trigger
// bodies): run right after the section, by a new database and by the step that brings one up.
QStringList TemplateCodeStatements(TemplateKind kind, int version, DbEngine engine);

// The adapted statements of a template, in order.
QStringList TemplateStatements(TemplateKind kind, DbEngine engine, QString *error = nullptr);
// The statements that made a database of an earlier version: the template's parts up to it.
QStringList TemplateStatementsOfVersion(TemplateKind kind, DbEngine engine, int version, QString *error = nullptr);

// PostgreSQL schema for a database name: "master" stays, a year name is folded to lower case.
// Returns an empty text for a name that is neither.
QString SchemaForDatabaseName(const QString &databaseName);

// Turns on foreign-key enforcement of an SQLite connection (a no-op on PostgreSQL).
// Every SQLite connection to our databases must run it before its first write.
bool EnableForeignKeys(QSqlDatabase db, QString *error = nullptr);

// Creates the template's tables and seed rows in one transaction. SQLite: in the
// connection's own file (schemaName is ignored). PostgreSQL: in schema schemaName
// (created when missing), which must be "master" or a valid year database name.
bool ApplyTemplate(QSqlDatabase db, TemplateKind kind, const QString &schemaName, QString *error = nullptr);
// The same for the template as an earlier version made it (1 .. the program's version).
bool ApplyTemplateOfVersion(QSqlDatabase db, TemplateKind kind, const QString &schemaName, int version,
                            QString *error = nullptr);

enum class SchemaCheck { Current, Missing, Mismatch, Failed };

// Reads the schema version recorded in a database and compares it with the expected one.
// schemaName: the PostgreSQL schema, or for SQLite an attached database's name (empty = the file itself).
SchemaCheck CheckSchemaVersion(QSqlDatabase db, TemplateKind kind, const QString &schemaName,
                               int *foundVersion = nullptr, QString *error = nullptr);

// Builds the SQLite year template file at templatePath unless a current one is there already.
// It is written beside the target and renamed into place, so a failure leaves no half file.
bool EnsureSqliteYearTemplate(const QString &templatePath, QString *error = nullptr);

// Copies an SQLite database file with the online backup API into a temporary file beside
// target, then renames it into place. An existing target is never overwritten.
bool CopySqliteDatabase(const QString &sourcePath, const QString &targetPath, QString *error = nullptr);

// A new fiscal-year database file: a copy of the year template (built first when needed).
bool CreateSqliteYearDatabase(const QString &templatePath, const QString &targetPath, QString *error = nullptr);
