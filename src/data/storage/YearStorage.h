#pragma once

// What the backup engine and its two engines' halves speak in: where the year databases live,
// what a year is made from and checked against, what a call answers, and the file names of a
// year and of its backups.

#include <QSqlDatabase>
#include <QString>

#include <functional>

#include "platform/DbEngine.h"

// Where the year databases live. SQLite: one file per year under dataFolder.
// PostgreSQL: one schema per year in one database; the password comes from ~/.pgpass.
struct YearStorage {
    DbEngine engine = DbEngine::SQLite;
    QString dataFolder;
    QString host; // empty: the local socket
    int port = 0; // 0: the default port
    QString user;
    QString database;
};

// Tells whether a restored copy is one of our year databases of a version this build reads,
// from the kind and schema version that the template records in every year. The engine has
// already found the copy whole and holding exactly the template's objects.
class RestoredYearCheck
{
public:
    virtual ~RestoredYearCheck() = default;
    // db is open on the restored copy; schema names it: empty on SQLite (the connection's own
    // file), on PostgreSQL a scratch schema (IsScratchName), which no year can be taken for.
    // Returns an empty text when the copy passes, else why it does not.
    virtual QString CheckRestoredYear(QSqlDatabase &db, const QString &schema) const = 0;
    // The values of the copy that the program never writes, one line each; empty when there are
    // none. A failed question sets *error. Run after CheckRestoredYear has passed.
    virtual QString CheckRestoredValues(QSqlDatabase &db, const QString &schema, QString *error) const
    {
        Q_UNUSED(db);
        Q_UNUSED(schema);
        Q_UNUSED(error);
        return {};
    }
};

// Fills a new, empty year schema on PostgreSQL. Runs inside the creating transaction with the
// search path set to the schema; returns an empty text on success, else the error.
using YearSchemaInstaller = std::function<QString(QSqlDatabase &db, const QString &schema)>;

// What a new year is made from: a template file (SQLite) or the template SQL (PostgreSQL). A
// restore holds the backup against it: the copy must have exactly the template's objects.
struct YearTemplate {
    QString sqliteFile;
    YearSchemaInstaller postgresInstaller;
    // Optional, PostgreSQL. A backup of an earlier schema version (the version its own version
    // table declares) is held against that version's objects, which this installer makes; without
    // it every backup is held against postgresInstaller's.
    std::function<QString(QSqlDatabase &db, const QString &schema, int version)> postgresInstallerOfVersion;
    // Optional, PostgreSQL: runs on the checked copy in the swap's transaction (search path on the
    // copy's schema), to bring it up to the program's version and compute again what the year
    // derives from its rows. The copy's triggers were off while its rows were loaded.
    YearSchemaInstaller postgresFinish;
    // Optional, SQLite: runs on the checked copy (schema empty) before it takes the year's place,
    // to compute again what the year derives from its rows.
    YearSchemaInstaller sqliteFinish;
};

enum class EngineStatus {
    Ok,
    InvalidName,   // not a valid database name
    NotFound,      // the year (or the backup file) does not exist
    AlreadyExists, // the year to create exists already
    OpenYear,      // the year is the one open
    Refused,       // the backup file is not a sound backup of ours; nothing was changed
    Unreadable,    // the backup file cannot be read; nothing was changed
    Failed,        // the engine or the file system failed; the text says how
};

struct EngineResult {
    EngineStatus status = EngineStatus::Failed;
    QString message; // Persian text, then a line break and the technical detail; empty when Ok
    QString file;    // the backup file written, after a backup
    QString note;    // what a restore changed in the file's rows, for its closing message (Persian)

    bool ok() const { return status == EngineStatus::Ok; }
};

// The file of a SQLite year database.
QString YearDatabaseFile(const QString &dataFolder, const QString &name);

// The first backup file name for a year and a Solar date-time stamp (e.g. 1405-01-02--10-11-12).
QString BackupFileName(const QString &name, const QString &stamp);
