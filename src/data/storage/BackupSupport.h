#pragma once

// What the backup engine and its two engines' halves share: their messages, the answers, the
// connections of one call and the file steps of a backup. Not for use outside the backup engine.

#include <QSqlDatabase>
#include <functional>
#include <QString>

#include "data/storage/YearStorage.h"
#include "data/storage/ScratchFiles.h"

class QProcess;

namespace backup_detail {

extern const QString kMsgInvalidName;
extern const QString kMsgYearNotFound;
extern const QString kMsgYearExists;
extern const QString kMsgBackupFailed;
extern const QString kMsgBackupFileNotFound;
extern const QString kMsgBackupUnreadable;
extern const QString kMsgBackupDamaged;
extern const QString kMsgBackupForeign;
extern const QString kMsgBackupWrongValues;
extern const QString kMsgBackupBadValues;
extern const QString kMsgRestoreFailed;
extern const QString kMsgDropFailed;
extern const QString kMsgCreateFailed;
extern const QString kMsgExistsFailed;

EngineResult Success();
EngineResult Fail(EngineStatus status, const QString &text, const QString &detail = {});

// A connection of its own for one call, removed when it goes out of scope.
class OwnConnection
{
public:
    explicit OwnConnection(const QString &driver);
    ~OwnConnection();
    OwnConnection(const OwnConnection &) = delete;
    OwnConnection &operator=(const OwnConnection &) = delete;
    QSqlDatabase &db() { return m_db; }
    // Closes and forgets the connection before its scope ends (before a file is replaced).
    void release();

private:
    QString m_name;
    QSqlDatabase m_db;
};

bool SyncFile(const QString &path, QString *error);
bool SyncFolder(const QString &folder, QString *error);

// Gives the complete temporary file its backup name in folder, taking the first free one of
// <name>(<stamp>).BAK, <name>(<stamp>)_2.BAK, ...; returns the name given, empty on failure.
QString PublishBackup(const QString &tempFile, const QString &folder, const QString &name,
                      const QString &stamp, QString *error);

// Writes a backup through a scratch file in folder: write fills it, then it is synced and
// published under the backup's name. A failure at any step leaves no file behind.
EngineResult WriteBackupFile(const QString &folder, const QString &name, const QString &stamp,
                             const std::function<bool(const QString &tempFile, QString *error)> &write);

// Gives a complete temporary file the name target when no file holds it; *taken tells a refusal.
bool RenameNoReplace(const QString &from, const QString &to, bool *taken, QString *error);

// Replaces target by the complete file from in one step: the old file stays until the swap.
bool ReplaceFile(const QString &from, const QString &target, QString *error);

// A client tool started so that it ends with the program: killed with it when the program dies.
void EndWithProgram(QProcess &process);

} // namespace backup_detail
