#pragma once

// The SQLite half of the backup engine: a year is a file under the data folder, backed up and
// restored with SQLite's online backup, checked against the template file before it replaces
// the year. Called by BackupEngine only.

#include <QString>

#include "data/storage/YearStorage.h"

namespace backup_detail {

EngineResult SqliteBackup(const YearStorage &s, const QString &name, const QString &folder, const QString &stamp);
EngineResult SqliteRestore(const YearStorage &s, const QString &name, const QString &file, const QString &templateFile,
                           const RestoredYearCheck &check, const YearSchemaInstaller &sqliteFinish);
EngineResult SqliteExists(const YearStorage &s, const QString &name, bool *exists);
EngineResult SqliteDrop(const YearStorage &s, const QString &name);
EngineResult SqliteCreate(const YearStorage &s, const QString &name, const QString &templateFile);

} // namespace backup_detail
