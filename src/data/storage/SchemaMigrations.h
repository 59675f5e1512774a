#pragma once

// The schema's history: every change of the template after its first version is a step that
// brings a database of the version before it up by one. A database of an older version is
// brought up to the program's on open, in one transaction, after a backup of it; a database
// of a newer version is refused.
//
// A later change of the template goes into a new "-- @version N" section at the end of its
// sql/template file and raises the version in TemplateUnit.h: the section is both the end of a new
// database and the step that brings an older one up. The migration test holds a migrated
// version-1 database against a new one, table by table, column by column and index by index.

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>

#include "data/storage/TemplateUnit.h"


extern const QString MsgSchemaNewer;
extern const QString MsgSchemaForeign;
extern const QString MsgSchemaBackupFailed;
extern const QString MsgSchemaUpgradeFailed;

// One step: the statements that bring a database of version ToVersion - 1 to ToVersion.
struct TMigrationStep {
    TemplateKind Kind = TemplateKind::Year;
    int ToVersion = 0;
    // Portable SQL with the template's placeholders ({BLOB}, {REAL} ...), run on both engines.
    QStringList Statements;
    // Where the engines must differ: run instead of Statements on that engine when not empty.
    QStringList SqliteStatements;
    QStringList PostgresStatements;
    // Work that SQL alone cannot say (moving data), run after the statements in the same
    // transaction; answers the error that stopped it, an invalid QSqlError on success.
    std::function<QSqlError(QSqlDatabase &db)> Run;
};

// The program's steps of both kinds, oldest first.
const QList<TMigrationStep> &MigrationSteps();

enum class TSchemaState {
    Current, // the program's version
    Older,   // an earlier version: can be brought up
    Newer,   // made by a newer program: refused
    Foreign, // no version of this kind recorded: not a database of this program
    Failed,  // the version could not be read
};

struct TSchemaStatus {
    TSchemaState State = TSchemaState::Failed;
    int Version = 0;
    QString Error;
};

// The version recorded in the database of the connection; schema as CheckSchemaVersion takes it.
TSchemaStatus ReadSchemaStatus(QSqlDatabase &db, TemplateKind kind, const QString &schema);

// Runs the steps of kind above the database's version, up to the last step's version (the
// program's when steps are the program's), in one transaction that any failure rolls back.
// The version row is locked first, so of two programs opening the same database at once the
// second finds it brought up already. False with *error when it failed; nothing changed then.
bool MigrateSchema(QSqlDatabase &db, TemplateKind kind, const QString &schema, QString *error,
                   const QList<TMigrationStep> &steps = MigrationSteps());

// The folder that the backup before a migration goes to: the backup folder of the database's
// own settings, else the Backup folder beside its settings.
QString SchemaBackupFolder(const QString &DataBaseName);
