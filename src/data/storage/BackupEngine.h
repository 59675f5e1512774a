#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "data/storage/YearStorage.h"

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
