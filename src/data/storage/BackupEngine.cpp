/*
 * The entry point for backing up, restoring, creating, finding and dropping databases. Each
 * operation checks its arguments first, then passes the work to the PostgreSQL or the SQLite
 * functions according to the storage given at construction. Failures come back as an EngineResult
 * with a status, a message and a detail.
 */
#include "data/storage/BackupEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>

#include "data/storage/BackupPostgres.h"
#include "data/storage/BackupSqlite.h"
#include "data/storage/BackupSupport.h"
#include "data/storage/TemplateUnit.h"

namespace {

const QString kMsgOpenYear = QStringLiteral("سال مالي باز را نمي توان حذف كرد:");

} // namespace

using namespace backup_detail;

BackupEngine::BackupEngine(YearStorage storage) : m_storage(std::move(storage)) {}

// Every engine other than PostgreSQL takes the SQLite branch at the call sites, so a further
// DbEngine value would need each of them changed.
static bool IsPostgres(const YearStorage &s)
{
    return s.engine == DbEngine::PostgreSQL;
}

EngineResult BackupEngine::Backup(const QString &name, const QString &folder, const QString &stamp) const
{
    if (!IsValidDatabaseName(name))
        return Fail(EngineStatus::InvalidName, kMsgInvalidName, name);
    return BackupChecked(name, folder, stamp);
}

// Goes straight to BackupChecked because the name is the program's own constant, not a year name
// from the caller; the stamp and folder are still checked there.
EngineResult BackupEngine::BackupMainDataBase(const QString &folder, const QString &stamp) const
{
    return BackupChecked(MainSchemaName, folder, stamp);
}

EngineResult BackupEngine::BackupChecked(const QString &name, const QString &folder, const QString &stamp) const
{
    // The stamp becomes part of a file name: digits and hyphens only, to the end of the text.
    static const QRegularExpression stampRe(QRegularExpression::anchoredPattern(QStringLiteral("[0-9][0-9-]*")));
    // A stamp such as 1402-05-01 passes; an empty one, one starting with a hyphen, or one holding
    // a slash, dot or colon is refused before it can reach a path.
    if (!stampRe.match(stamp).hasMatch())
        return Fail(EngineStatus::Failed, kMsgBackupFailed, QStringLiteral("bad time stamp: ") + stamp);
    const QFileInfo dir(folder);
    if (folder.isEmpty() || !dir.isDir() || !dir.isWritable())
        return Fail(EngineStatus::Failed, kMsgBackupFailed, QStringLiteral("folder not writable: ") + folder);
    RemoveLeftovers({folder}); // a backup goes on whatever a failed cleanup left
    return IsPostgres(m_storage) ? PgBackup(m_storage, name, folder, stamp)
                                 : SqliteBackup(m_storage, name, folder, stamp);
}

EngineResult BackupEngine::Restore(const QString &name, const QString &backupFile, const YearTemplate &source,
                                   const RestoredYearCheck &check) const
{
    if (!IsValidDatabaseName(name))
        return Fail(EngineStatus::InvalidName, kMsgInvalidName, name);
    if (!QFileInfo(backupFile).isFile())
        return Fail(EngineStatus::NotFound, kMsgBackupFileNotFound, backupFile);
    // A file we may not read is no damaged file: say which it is.
    QFile file(backupFile);
    // Opening alone does not prove the file readable, so the first bytes are read as well. The
    // comma operator drops the byte count and keeps the error test: an empty or very short file
    // passes here and is left to the restore itself to judge.
    const bool readable = file.open(QIODevice::ReadOnly) && (file.read(64), file.error() == QFileDevice::NoError);
    if (!readable)
        return Fail(EngineStatus::Unreadable, kMsgBackupUnreadable, backupFile + QLatin1Char('\n') + file.errorString());
    file.close();
    // PostgreSQL receives the whole template with its callbacks, SQLite just the template file and
    // its finishing step.
    return IsPostgres(m_storage) ? PgRestore(m_storage, name, backupFile, source, check)
                                 : SqliteRestore(m_storage, name, backupFile, source.sqliteFile, check, source.sqliteFinish);
}

// A refused name also leaves *exists false, so the caller must look at the result before taking
// false to mean that the database is absent.
EngineResult BackupEngine::Exists(const QString &name, bool *exists) const
{
    *exists = false;
    if (!IsValidDatabaseName(name))
        return Fail(EngineStatus::InvalidName, kMsgInvalidName, name);
    return IsPostgres(m_storage) ? PgExists(m_storage, name, exists) : SqliteExists(m_storage, name, exists);
}

// Compares names without touching the storage, so it can be asked ahead of Drop, for instance
// before the user is asked to confirm.
EngineResult BackupEngine::CheckDrop(const QString &name, const QString &openYear) const
{
    if (!IsValidDatabaseName(name))
        return Fail(EngineStatus::InvalidName, kMsgInvalidName, name);
    // Case-blind: PostgreSQL folds the names, and on SQLite refusing more is the safe side.
    if (name.compare(openYear, Qt::CaseInsensitive) == 0)
        return Fail(EngineStatus::OpenYear, kMsgOpenYear, name);
    return Success();
}

EngineResult BackupEngine::Drop(const QString &name, const QString &openYear) const
{
    // Repeated here so that a caller who skipped CheckDrop still cannot drop the open year.
    if (EngineResult refused = CheckDrop(name, openYear); !refused.ok())
        return refused;
    return IsPostgres(m_storage) ? PgDrop(m_storage, name) : SqliteDrop(m_storage, name);
}

EngineResult BackupEngine::Create(const QString &name, const YearTemplate &source) const
{
    if (!IsValidDatabaseName(name))
        return Fail(EngineStatus::InvalidName, kMsgInvalidName, name);
    return IsPostgres(m_storage) ? PgCreate(m_storage, name, source.postgresInstaller)
                                 : SqliteCreate(m_storage, name, source.sqliteFile);
}

EngineResult BackupEngine::RemoveLeftovers(const QStringList &folders) const
{
    // The data folder is swept on every call, whatever folders are passed. Removing duplicates
    // keeps a backup into the data folder itself from sweeping it twice.
    QStringList all{m_storage.dataFolder};
    all << folders;
    all.removeDuplicates();
    for (const QString &folder : std::as_const(all))
        RemoveDeadScratchFiles(folder);
    // The result speaks for the PostgreSQL cleanup alone; the file sweep above reports nothing,
    // and on SQLite the answer is success.
    return IsPostgres(m_storage) ? PgRemoveLeftovers(m_storage) : Success();
}
