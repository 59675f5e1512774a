#pragma once

// The PostgreSQL half of the backup engine: a year is a schema, backed up with pg_dump and
// restored by loading only its rows into a scratch schema made from the template, then swapped
// in. Called by BackupEngine only.

#include <QString>

#include "data/storage/YearStorage.h"

namespace backup_detail {

EngineResult PgBackup(const YearStorage &s, const QString &name, const QString &folder, const QString &stamp);
EngineResult PgRestore(const YearStorage &s, const QString &name, const QString &file, const YearTemplate &source,
                       const RestoredYearCheck &check);
EngineResult PgExists(const YearStorage &s, const QString &name, bool *exists);
EngineResult PgDrop(const YearStorage &s, const QString &name);
EngineResult PgCreate(const YearStorage &s, const QString &name, const YearSchemaInstaller &installer);
// Drops the scratch schemas (and their roles) that no living restore holds.
EngineResult PgRemoveLeftovers(const YearStorage &s);

} // namespace backup_detail
