#pragma once

// Administration of the year databases: backups, existence, the program's folders and drops.
// Every operation works through the backup engine on connections of its own, so it does not
// depend on what the data module is bound to.

#include <QString>

#include <functional>

#include "common/DataTypesUnit.h"
#include "data/storage/BackupEngine.h"
#include "data/storage/DbConnection.h"
#include "data/storage/TemplateUnit.h"

class TSession;

extern const QString BackupFolderPromptText;
extern const QString BackupFolderMissingText;
extern const QString BackupFolderTooLongText; // followed by a line break and the folder
extern const QString BackupCreatedText;  // followed by a line break and the file, quoted
// A drop's outcome: DataBaseNameOpenText + name + DataBaseDroppedText / DataBaseAbsentText.
extern const QString DataBaseNameOpenText;
extern const QString DataBaseDroppedText;
extern const QString DataBaseAbsentText;

// Where the year databases reached through ConnStr live, for the backup engine.
YearStorage YearStorageFor(const TConnectionString &ConnStr);

// The year template file of SQLite, built once from the template SQL: data root + "Data/".
QString YearTemplateFilePath();

namespace TMethods {

// Backs the year DBName up into the backup folder of the system settings (asked for once when
// empty) as DBName(<Solar date--time>).BAK; a name already taken gets a _2, _3 ... suffix.
bool BackupDataBase(const QString &DBName);

// The program's folders in place of the server's: 1 the program's folder, 2 the data root that
// holds the databases and their folders, 3 the current database's folder (its error log),
// 4 the backup folder of the system settings. Any other PathType fails as a query error.
bool GetSQLServerPaths(const TConnectionInfo &ConnInfo, int PathType, QString &DirPath);

// Answers whether the question could be asked; DBExists tells whether ConnInfo's
// DataBaseName exists (left true when the question failed).
bool CheckDataBaseExists(const TConnectionInfo &ConnInfo, bool &DBExists);

// Drops the database named by ConnInfo's DataBaseName, never the year that is open; True when
// it is gone afterwards.
bool DeleteDataBase(const TConnectionInfo &ConnInfo);
// Whether DeleteDataBase may drop that database: never the open year (its message shown).
bool MayDeleteDataBase(const TConnectionInfo &ConnInfo);

// Removes what an earlier run that was killed left behind (half-written backups and restored
// copies, scratch schemas of restores) from the data root, the template's folder and the backup
// folder of the system settings. Run at start; never stops the start, failures go to the log.
void RemoveCrashLeftovers(const TConnectionInfo &ConnInfo);

// On open: the database that Session's connection is on (named by ConnInfo) at the program's
// version. An older one is backed up and brought up; a newer, foreign or unreadable one is
// refused. Each refusal or failure shows its message, logs it and answers false; the database
// is then as it was.
bool UpgradeSchemaOnOpen(TSession &Session, const TConnectionInfo &ConnInfo, TemplateKind Kind);

} // namespace TMethods
