#pragma once

#include <functional>

#include <QSqlDatabase>
#include <QString>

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
// from the kind and schema version that the template records in every year.
class RestoredYearCheck
{
public:
    virtual ~RestoredYearCheck() = default;
    // db is open on the restored copy; schema names it: empty on SQLite (the connection's own
    // file), on PostgreSQL a scratch schema that passes IsValidDatabaseName, in lower case.
    // Returns an empty text when the copy passes, else why it does not.
    virtual QString CheckRestoredYear(QSqlDatabase &db, const QString &schema) const = 0;
};

// Fills a new, empty year schema on PostgreSQL. Runs inside the creating transaction with the
// search path set to the schema; returns an empty text on success, else the error.
using YearSchemaInstaller = std::function<QString(QSqlDatabase &db, const QString &schema)>;

// What a new year is made from: a template file (SQLite) or the template SQL (PostgreSQL).
struct YearTemplate {
    QString sqliteFile;
    YearSchemaInstaller postgresInstaller;
};

enum class EngineStatus {
    Ok,
    InvalidName,   // not a valid database name
    NotFound,      // the year (or the backup file) does not exist
    AlreadyExists, // the year to create exists already
    OpenYear,      // the year is the one open
    Refused,       // the backup file is not a sound backup of ours; nothing was changed
    Failed,        // the engine or the file system failed; the text says how
};

struct EngineResult {
    EngineStatus status = EngineStatus::Failed;
    QString message; // Persian text, then a line break and the technical detail; empty when Ok
    QString file;    // the backup file written, after a backup

    bool ok() const { return status == EngineStatus::Ok; }
};

// Backup, restore, existence, drop and creation of year databases, headless. Every call opens
// connections of its own, so it can run on a worker thread; the caller closes its own
// connections to the year before a restore or a drop.
class BackupEngine
{
public:
    explicit BackupEngine(YearStorage storage);

    // Writes <name>(<stamp>).BAK into folder, or <name>(<stamp>)_2.BAK ... when that name is
    // taken: a backup never overwrites another. The file appears under its name only complete.
    EngineResult Backup(const QString &name, const QString &folder, const QString &stamp) const;
    // The same for the main database ("master"), before its schema is brought up.
    EngineResult BackupMainDataBase(const QString &folder, const QString &stamp) const;

    // Replaces the year with the backup file after checking a copy of it; on any refusal or
    // failure the year is left as it was.
    EngineResult Restore(const QString &name, const QString &backupFile, const RestoredYearCheck &check) const;

    // Ok with exists set, or the failure; a failed check never reads as "absent".
    EngineResult Exists(const QString &name, bool *exists) const;

    // Drops the year; refuses the open year. NotFound when there was nothing to drop.
    EngineResult Drop(const QString &name, const QString &openYear) const;
    // What Drop refuses before it looks at the year: an invalid name or the open year.
    EngineResult CheckDrop(const QString &name, const QString &openYear) const;

    // Creates the year from the template; refuses a year that exists.
    EngineResult Create(const QString &name, const YearTemplate &source) const;

    const YearStorage &storage() const { return m_storage; }

private:
    EngineResult BackupChecked(const QString &name, const QString &folder, const QString &stamp) const;
    YearStorage m_storage;
};

// The file of a SQLite year database.
QString YearDatabaseFile(const QString &dataFolder, const QString &name);

// The first backup file name for a year and a Solar date-time stamp (e.g. 1405-01-02--10-11-12).
QString BackupFileName(const QString &name, const QString &stamp);

// The template unit's verdict on a restored copy: it records the kind "year" and the schema
// version this program reads, or an earlier one (brought up when the year is opened).
class TemplateYearCheck : public RestoredYearCheck
{
public:
    QString CheckRestoredYear(QSqlDatabase &db, const QString &schema) const override;
};

// Creates a year from the template unit: on SQLite a copy of the year template file at
// sqliteTemplatePath (built first when missing or outdated); on PostgreSQL the template SQL.
EngineResult CreateYearFromTemplate(const BackupEngine &engine, const QString &name,
                                    const QString &sqliteTemplatePath);
