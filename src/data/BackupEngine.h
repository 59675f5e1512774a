#pragma once

#include <functional>

#include <QStringList>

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

    bool ok() const { return status == EngineStatus::Ok; }
};

// Backup, restore, existence, drop and creation of year databases, headless. Every call opens
// connections of its own, so it can run on a worker thread; the caller closes its own
// connections to the year before a restore or a drop. The client tools it starts end with the
// program; what a killed program leaves behind (scratch files, scratch schemas) carries a name
// no year can have and is removed at the next start (RemoveLeftovers) or backup.
class BackupEngine
{
public:
    explicit BackupEngine(YearStorage storage);

    // Writes <name>(<stamp>).BAK into folder, or <name>(<stamp>)_2.BAK ... when that name is
    // taken: a backup never overwrites another. The file appears under its name only complete.
    // Leftovers of killed jobs in folder and in the data folder go first.
    EngineResult Backup(const QString &name, const QString &folder, const QString &stamp) const;
    // The same for the main database ("master"), before its schema is brought up.
    EngineResult BackupMainDataBase(const QString &folder, const QString &stamp) const;

    // Replaces the year with the backup file after checking a copy of it against the template
    // (every table, column, key, index and view, nothing else) and its integrity, and the copy
    // with check; on any refusal or failure the year is left as it was. On PostgreSQL nothing
    // of the file runs: its table of contents is held against the template's objects first,
    // then only its rows are loaded, as a role that may write the scratch schema and nothing
    // else, into tables made from the template.
    EngineResult Restore(const QString &name, const QString &backupFile, const YearTemplate &source,
                         const RestoredYearCheck &check) const;

    // Ok with exists set, or the failure; a failed check never reads as "absent".
    EngineResult Exists(const QString &name, bool *exists) const;

    // Drops the year; refuses the open year. NotFound when there was nothing to drop.
    EngineResult Drop(const QString &name, const QString &openYear) const;
    // What Drop refuses before it looks at the year: an invalid name or the open year.
    EngineResult CheckDrop(const QString &name, const QString &openYear) const;

    // Creates the year from the template; refuses a year that exists, also when another
    // terminal creates it at the same moment (AlreadyExists for the one that comes second).
    EngineResult Create(const QString &name, const YearTemplate &source) const;

    // Removes what killed jobs left behind: scratch files that no living job holds in the data
    // folder and in folders, and on PostgreSQL the scratch schemas (with their roles) that no
    // living restore holds. The work of a living job, here or on another terminal, stays.
    EngineResult RemoveLeftovers(const QStringList &folders) const;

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

// The previous year's backup restored into a new period: the template unit's verdict, and no
// dated row of the copy on or after the period's first day (a later year, or the new year's own
// backup, is no previous year).
class PreviousYearCheck : public TemplateYearCheck
{
public:
    explicit PreviousYearCheck(QString periodStart) : m_periodStart(std::move(periodStart)) {}
    QString CheckRestoredYear(QSqlDatabase &db, const QString &schema) const override;

private:
    QString m_periodStart;
};
// Why a copy is no previous year: %1 the latest date in it, %2 the new period's first day.
extern const QString MsgNotPreviousYear;

// Creates a year from the template unit: on SQLite a copy of the year template file at
// sqliteTemplatePath (built first when missing or outdated); on PostgreSQL the template SQL.
EngineResult CreateYearFromTemplate(const BackupEngine &engine, const QString &name,
                                    const QString &sqliteTemplatePath);

// Restores a backup over a year, held against the template unit's year and TemplateYearCheck.
EngineResult RestoreYearFromBackup(const BackupEngine &engine, const QString &name, const QString &backupFile,
                                   const QString &sqliteTemplatePath);
// The same, held against check instead.
EngineResult RestoreYearFromBackup(const BackupEngine &engine, const QString &name, const QString &backupFile,
                                   const QString &sqliteTemplatePath, const RestoredYearCheck &check);
