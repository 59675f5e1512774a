/*
 * Checks each request on a year database (back up, restore, create, drop, look up) and passes it
 * to the SQLite or PostgreSQL routine that the storage's engine selects. WriteBackupFile fills a
 * scratch file, syncs it and only then renames it to a free name, so a half-written backup never
 * stands under a finished name. Create and restore get a YearTemplate that says how the schema is
 * built and, for a restore, how derived figures are computed again. A restore also takes a check,
 * whose empty text means the copy is accepted. The file helpers return a bool and fill an error
 * text, which becomes the detail of an EngineResult.
 */
#include "data/BackupEngine.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QThread>

#include "data/BackupEngineInternal.h"
#include "data/ProcedureSupport.h"
#include "data/SchemaDescription.h"
#include "data/SchemaMigrations.h"
#include "data/TemplateGoodsStock.h"
#include "data/TemplateOpeningStock.h"
#include "data/TemplateProcedures.h"
#include "data/TemplateUnit.h"

namespace backup_detail {

// The messages that end in a colon are completed by Fail, which puts the name or path on the line
// below.
const QString kMsgInvalidName = QStringLiteral("نام پايگاه داده معتبر نيست:");
const QString kMsgYearNotFound = QStringLiteral("پايگاه داده سال مالي يافت نشد:");
const QString kMsgYearExists = QStringLiteral("پايگاه داده سال مالي از قبل وجود دارد:");
const QString kMsgBackupFailed = QStringLiteral("تهيه نسخه پشتيبان انجام نشد.");
const QString kMsgBackupFileNotFound = QStringLiteral("فايل نسخه پشتيبان يافت نشد:");
const QString kMsgBackupUnreadable = QStringLiteral("فايل نسخه پشتيبان خوانده نشد:");
const QString kMsgBackupWrongValues = QStringLiteral("فايل نسخه پشتيبان مقاديري از نوع نادرست دارد (مثلاً متن در ستون مبلغ) و بازخواني نشد.");
const QString kMsgBackupDamaged = QStringLiteral("فايل نسخه پشتيبان ناقص يا خراب است و بازخواني نشد.");
const QString kMsgBackupForeign
    = QStringLiteral("فايل انتخاب شده نسخه پشتيبان سال مالي اين برنامه نيست و بازخواني نشد.");
const QString kMsgRestoreFailed = QStringLiteral("بازخواني نسخه پشتيبان انجام نشد؛ سال مالي جاري تغيير نكرد.");
const QString kMsgDropFailed = QStringLiteral("حذف پايگاه داده انجام نشد.");
const QString kMsgCreateFailed = QStringLiteral("ايجاد سال مالي انجام نشد.");
const QString kMsgExistsFailed = QStringLiteral("بررسي وجود پايگاه داده انجام نشد.");
const QString kMsgOpenYear = QStringLiteral("سال مالي باز را نمي توان حذف كرد:");

EngineResult Success()
{
    return {EngineStatus::Ok, {}, {}};
}

// The detail goes on a second line under the text; without one the text stands alone, with no
// trailing line break. The result's file stays empty, as only a published backup has one.
EngineResult Fail(EngineStatus status, const QString &text, const QString &detail)
{
    return {status, detail.isEmpty() ? text : text + QLatin1Char('\n') + detail, {}};
}

OwnConnection::OwnConnection(const QString &driver)
{
    // Qt keeps connections in one table by name, and adding a name twice replaces the first. The
    // counter is shared by all threads, so two connections opened on one thread still get
    // different names.
    static std::atomic<quint64> counter{0};
    m_name = QStringLiteral("backup-engine-%1-%2")
                 .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()))
                 .arg(++counter);
    m_db = QSqlDatabase::addDatabase(driver, m_name);
}

OwnConnection::~OwnConnection()
{
    release();
}

void OwnConnection::release()
{
    // An empty name marks a connection already released, so an early call and the destructor's
    // call can both happen.
    if (m_name.isEmpty())
        return;
    m_db.close();
    // The handle must be let go before removeDatabase: Qt warns that the connection is still in
    // use while a QSqlDatabase copy refers to it. Any query on this connection has to be gone by
    // then as well.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

// Reads errno, so it has to be called right after the failed call, before a close or another
// system call can overwrite it.
static QString ErrnoText(const QString &what)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Forces the file's data to the disk. WriteBackupFile calls it before the rename, since otherwise
// a power cut could leave the finished name on a file whose contents never arrived.
bool SyncFile(const QString &path, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        *error = ErrnoText(path);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// A rename changes the folder, not the file, so the new name survives a power cut only once the
// folder itself is synced.
bool SyncFolder(const QString &folder, QString *error)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *error = ErrnoText(folder);
        return false;
    }
    // Some file systems cannot sync a folder; the rename itself is still atomic there.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        *error = ErrnoText(folder);
        ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// Gives the file a new name without ever overwriting one. False with taken set means that the name
// is in use and another may be tried, with error left alone; false without it means a real
// failure, described in error.
bool RenameNoReplace(const QString &from, const QString &to, bool *taken, QString *error)
{
    *taken = false;
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return SyncFolder(QFileInfo(to).absolutePath(), error);
    if (errno == EEXIST) {
        *taken = true;
        return false;
    }
    // These three codes say that the kernel or the file system does not know the no-replace flag,
    // and lead on to the hard link. Any other code, such as a full disk or a missing permission,
    // would fail there too and is reported here.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        *error = ErrnoText(to);
        return false;
    }
    // File systems without the no-replace rename: a hard link claims the name atomically too.
    if (::link(src.constData(), dst.constData()) == 0) {
        ::unlink(src.constData());
        return SyncFolder(QFileInfo(to).absolutePath(), error);
    }
    if (errno == EEXIST) {
        *taken = true;
        return false;
    }
    *error = ErrnoText(to);
    return false;
}

// The caller supplies only the writing of the contents, into the scratch path it is given. The
// scratch file is made in the target folder itself, because a rename or hard link cannot cross
// file systems.
EngineResult WriteBackupFile(const QString &folder, const QString &name, const QString &stamp,
                             const std::function<bool(const QString &tempFile, QString *error)> &write)
{
    QString error;
    ScratchFile temp;
    if (!temp.create(folder, &error))
        return Fail(EngineStatus::Failed, kMsgBackupFailed, error);
    QString published;
    if (write(temp.path(), &error) && SyncFile(temp.path(), &error))
        published = PublishBackup(temp.path(), folder, name, stamp, &error);
    if (published.isEmpty())
        return Fail(EngineStatus::Failed, kMsgBackupFailed, error); // the scratch file goes with temp
    // Reached only once the file has left its scratch path for the published name; before this
    // call temp still answers for the scratch file.
    temp.published();
    EngineResult result = Success();
    result.file = published;
    return result;
}

// Ties a tool's life to this program's, and must be called before the process is started. Linux
// sends the signal when the thread that started the child ends, so that thread has to outlive the
// tool.
void EndWithProgram(QProcess &process)
{
    // Taken before the fork, for the child to compare with its parent. If the program died before
    // prctl ran, no signal would come, but the child has been handed to another parent and the
    // numbers differ.
    const pid_t program = ::getpid();
    process.setChildProcessModifier([program] {
        // Runs in the child before the tool starts: the kernel kills it when we die.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != program)
            ::_exit(127); // we died before the request was in place
    });
}

// Tries names until one is free. For the name sales and the stamp 12-34 these are
// sales(12-34).BAK, then sales(12-34)_2.BAK, up to _9999. The rename itself finds out whether a
// name is taken, so two backups running at once cannot both claim it.
QString PublishBackup(const QString &tempFile, const QString &folder, const QString &name,
                      const QString &stamp, QString *error)
{
    const QDir dir(folder);
    const QString first = BackupFileName(name, stamp);
    const QString stem = first.left(first.size() - 4); // without ".BAK"
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = dir.filePath(n == 1 ? first : stem + QStringLiteral("_%1.BAK").arg(n));
        bool taken = false;
        if (RenameNoReplace(tempFile, candidate, &taken, error))
            return candidate;
        // A failure other than a taken name would meet the next candidate as well, so the search
        // ends with the error already filled in.
        if (!taken)
            return {};
    }
    *error = QStringLiteral("no free backup file name for ") + first;
    return {};
}

// Unlike RenameNoReplace this overwrites the target, in one step: a reader finds either the old
// file or the new one. Both paths must be on the same file system, or rename fails and the target
// stays as it was.
bool ReplaceFile(const QString &from, const QString &target, QString *error)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = ErrnoText(target);
        return false;
    }
    return SyncFolder(QFileInfo(target).absolutePath(), error);
}

} // namespace backup_detail

using namespace backup_detail;

QString YearDatabaseFile(const QString &dataFolder, const QString &name)
{
    // Database names are case-insensitive, as on the server engine: one file per name.
    return QDir(dataFolder).filePath(name.toLower() + QStringLiteral(".db"));
}

QString BackupFileName(const QString &name, const QString &stamp)
{
    return name + QLatin1Char('(') + stamp + QStringLiteral(").BAK");
}

BackupEngine::BackupEngine(YearStorage storage) : m_storage(std::move(storage)) {}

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

// The main schema's name is a constant of the program, so it goes past the name check that Backup
// makes on a caller's text.
EngineResult BackupEngine::BackupMainDataBase(const QString &folder, const QString &stamp) const
{
    return BackupChecked(MainSchemaName, folder, stamp);
}

EngineResult BackupEngine::BackupChecked(const QString &name, const QString &folder, const QString &stamp) const
{
    // The stamp becomes part of a file name: digits and hyphens only, to the end of the text.
    static const QRegularExpression stampRe(QRegularExpression::anchoredPattern(QStringLiteral("[0-9][0-9-]*")));
    // The pattern wants a digit first: 12-34 passes, while -12, 12/34 and an empty stamp are
    // refused. The slash matters most, as it would move the file to another folder.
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
    // Opening can succeed where reading fails, so a few bytes are read and dropped, and only the
    // error state counts. An empty or very short file passes here, as reaching the end is no
    // error.
    const bool readable = file.open(QIODevice::ReadOnly) && (file.read(64), file.error() == QFileDevice::NoError);
    if (!readable)
        return Fail(EngineStatus::Unreadable, kMsgBackupUnreadable, backupFile + QLatin1Char('\n') + file.errorString());
    file.close();
    return IsPostgres(m_storage) ? PgRestore(m_storage, name, backupFile, source, check)
                                 : SqliteRestore(m_storage, name, backupFile, source.sqliteFile, check, source.sqliteFinish);
}

// The flag is false on entry and stays so when the name is refused; the caller has to look at the
// result before taking false as an answer.
EngineResult BackupEngine::Exists(const QString &name, bool *exists) const
{
    *exists = false;
    if (!IsValidDatabaseName(name))
        return Fail(EngineStatus::InvalidName, kMsgInvalidName, name);
    return IsPostgres(m_storage) ? PgExists(m_storage, name, exists) : SqliteExists(m_storage, name, exists);
}

EngineResult BackupEngine::CheckDrop(const QString &name, const QString &openYear) const
{
    if (!IsValidDatabaseName(name))
        return Fail(EngineStatus::InvalidName, kMsgInvalidName, name);
    // Case-blind: PostgreSQL folds the names, and on SQLite refusing more is the safe side.
    if (name.compare(openYear, Qt::CaseInsensitive) == 0)
        return Fail(EngineStatus::OpenYear, kMsgOpenYear, name);
    return Success();
}

// Runs CheckDrop itself, so the open year is refused here even if the caller did not ask
// beforehand.
EngineResult BackupEngine::Drop(const QString &name, const QString &openYear) const
{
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
    QStringList all{m_storage.dataFolder};
    all << folders;
    // A backup may go to the data folder itself, which would then be listed twice and swept twice.
    all.removeDuplicates();
    for (const QString &folder : std::as_const(all))
        RemoveDeadScratchFiles(folder);
    return IsPostgres(m_storage) ? PgRemoveLeftovers(m_storage) : Success();
}

// An empty answer accepts the copy; any text refuses it and is the reason. With a
// YearSchemaVersion of 5, a copy at 3 is accepted, one at 6 gets MsgSchemaNewer, and one at 0 gets
// the text naming both versions.
QString TemplateYearCheck::CheckRestoredYear(QSqlDatabase &db, const QString &schema) const
{
    int found = 0;
    QString error;
    switch (CheckSchemaVersion(db, TemplateKind::Year, schema, &found, &error)) {
    case SchemaCheck::Current:
        return {};
    case SchemaCheck::Missing:
        return QStringLiteral("no year schema version recorded");
    case SchemaCheck::Mismatch:
        // An older year is brought up when it is opened, after a backup of it.
        if (found >= 1 && found < YearSchemaVersion)
            return {};
        if (found > YearSchemaVersion)
            return MsgSchemaNewer;
        return QStringLiteral("schema version %1; this program reads %2").arg(found).arg(YearSchemaVersion);
    case SchemaCheck::Failed:
        break;
    }
    // An empty text would read as acceptance, so a failed check without an error of its own still
    // gets one.
    return error.isEmpty() ? QStringLiteral("schema version check failed") : error;
}

// SQLite keeps a stored generated column as the file holds it; writing a row computes it again.
// Each table that has such columns has every row written with one of its plain columns set to
// itself, a column no trigger of the table watches, so that nothing else runs.
static QSqlError RecomputeStoredColumns(QSqlDatabase &db)
{
    QList<QStringList> tables;
    QString error;
    if (!ReadRowsAsText(db, QStringLiteral("SELECT DISTINCT m.name FROM sqlite_schema m JOIN pragma_table_xinfo(m.name) c "
                                           "WHERE m.type = 'table' AND c.hidden = 3 ORDER BY m.name"),
                        {}, &tables, &error))
        return ProcRefusal(error);
    for (const QStringList &table : std::as_const(tables)) {
        QList<QStringList> columns, triggers;
        if (!ReadRowsAsText(db, QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE hidden = 0 ORDER BY cid DESC"),
                            {table.first()}, &columns, &error)
            || !ReadRowsAsText(db, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = ?"),
                               {table.first()}, &triggers, &error))
            return ProcRefusal(error);
        QString plain;
        for (const QStringList &column : std::as_const(columns)) {
            // The name is looked for as a whole word anywhere in the trigger's text, in any case:
            // a trigger that mentions Price rules out the column price but not PriceList. A
            // mention in the trigger's body counts too, which may pass over a usable column but
            // errs on the careful side.
            const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(column.first())),
                                           QRegularExpression::CaseInsensitiveOption);
            if (std::none_of(triggers.cbegin(), triggers.cend(), [&](const QStringList &t) { return t.first().contains(named); })) {
                plain = column.first();
                break;
            }
        }
        // Stays empty when the triggers name every plain column between them. The whole rebuild is
        // then refused, since skipping the table would keep the file's own figures.
        if (plain.isEmpty())
            return ProcRefusal(QStringLiteral("no column of %1 to write its rows by").arg(table.first()));
        // Names read from the copy, which holds exactly the template's objects.
        if (QSqlError e = ProcExec(db, SqlCondition(QStringLiteral("UPDATE \"%1\" SET \"%2\" = \"%2\"").arg(table.first(), plain)));
            e.isValid())
            return e;
    }
    return QSqlError();
}

// What a restored year derives from its rows, computed from them again rather than taken from
// the file: the rows' own stored figures (SQLite keeps what the file holds), the documents'
// totals and the stock figures (of a year that keeps them). One transaction; the error's text.
static QString RebuildDerivedFigures(QSqlDatabase &db, const QString &schema)
{
    int version = 0;
    QString failure;
    // Only a check that could not run stops the rebuild. A version mismatch goes on, because an
    // older year may be restored and the version is needed just to choose the steps below.
    if (CheckSchemaVersion(db, TemplateKind::Year, schema, &version, &failure) == SchemaCheck::Failed)
        return failure;
    const QSqlError error = ProcInTransaction(db, [&] {
        // The rows' own figures come first, so that whatever the later steps read from the rows is
        // already computed again. PostgreSQL goes straight to the totals.
        if (EngineOf(db) == DbEngine::SQLite)
            if (QSqlError e = RecomputeStoredColumns(db); e.isValid())
                return e;
        if (QSqlError e = Proc_RebuildDocumentTotals(db); e.isValid())
            return e;
        // A year older than GoodsStockSchemaVersion does not keep stock figures, so for it the
        // work ends here with success.
        return version >= GoodsStockSchemaVersion ? Proc_RebuildGoodsStock(db) : QSqlError();
    });
    return error.isValid() ? error.text() : QString();
}

// The template unit's year for an engine; on SQLite its file is built first when needed.
static bool YearTemplateOf(const BackupEngine &engine, const QString &sqliteTemplatePath, YearTemplate *source,
                           QString *error)
{
    // Only the members for the engine in use are filled; the others stay empty. The callbacks
    // answer with an error text, empty for success, so the bool of the template functions is
    // turned round in each.
    if (engine.storage().engine == DbEngine::SQLite) {
        QDir().mkpath(QFileInfo(sqliteTemplatePath).absolutePath());
        if (!EnsureSqliteYearTemplate(sqliteTemplatePath, error))
            return false;
        source->sqliteFile = sqliteTemplatePath;
        source->sqliteFinish = [](QSqlDatabase &db, const QString &schema) { return RebuildDerivedFigures(db, schema); };
    } else {
        source->postgresInstaller = [](QSqlDatabase &db, const QString &schema) {
            QString failure;
            return ApplyTemplate(db, TemplateKind::Year, schema, &failure) ? QString() : failure;
        };
        source->postgresInstallerOfVersion = [](QSqlDatabase &db, const QString &schema, int version) {
            QString failure;
            return ApplyTemplateOfVersion(db, TemplateKind::Year, schema, version, &failure) ? QString() : failure;
        };
        source->postgresFinish = [](QSqlDatabase &db, const QString &schema) {
            int version = 0;
            QString failure;
            if (CheckSchemaVersion(db, TemplateKind::Year, schema, &version, &failure) == SchemaCheck::Failed)
                return failure;
            // The step that brought the figures computes them; a copy that had them has them computed again
            // rather than taken from the file.
            if (version < YearSchemaVersion && !MigrateSchema(db, TemplateKind::Year, schema, &failure))
                return failure;
            // Reads the schema version again, so a copy just migrated is rebuilt by its new
            // version and not by the one read above.
            return RebuildDerivedFigures(db, schema);
        };
    }
    return true;
}

EngineResult CreateYearFromTemplate(const BackupEngine &engine, const QString &name, const QString &sqliteTemplatePath)
{
    // Create checks the name too, but by then the SQLite template file may have been built; a bad
    // name is turned away before any file is touched.
    if (!IsValidDatabaseName(name))
        return Fail(EngineStatus::InvalidName, kMsgInvalidName, name);
    YearTemplate source;
    if (QString error; !YearTemplateOf(engine, sqliteTemplatePath, &source, &error))
        return Fail(EngineStatus::Failed, kMsgCreateFailed, error);
    return engine.Create(name, source);
}

EngineResult RestoreYearFromBackup(const BackupEngine &engine, const QString &name, const QString &backupFile,
                                   const QString &sqliteTemplatePath)
{
    // The temporary check lives until the call returns, which is long enough because the restore
    // is finished by then.
    return RestoreYearFromBackup(engine, name, backupFile, sqliteTemplatePath, TemplateYearCheck());
}

EngineResult RestoreYearFromBackup(const BackupEngine &engine, const QString &name, const QString &backupFile,
                                   const QString &sqliteTemplatePath, const RestoredYearCheck &check)
{
    YearTemplate source;
    if (QString error; !YearTemplateOf(engine, sqliteTemplatePath, &source, &error))
        return Fail(EngineStatus::Failed, kMsgRestoreFailed, error);
    return engine.Restore(name, backupFile, source, check);
}

const QString MsgNotPreviousYear = QStringLiteral("اين نسخه پشتيبان، سال مالي قبل نيست: اسنادي به تاريخ %1 دارد که از "
                                                  "آغاز سال مالي جاري (%2) ديرتر است.");

QString PreviousYearCheck::CheckRestoredYear(QSqlDatabase &db, const QString &schema) const
{
    // The schema is checked first: the documents can be read only from a copy known to be a year
    // of a version this program accepts.
    if (QString why = TemplateYearCheck::CheckRestoredYear(db, schema); !why.isEmpty())
        return why;
    std::int64_t count = 0;
    QString latest;
    if (const QSqlError error = ProcYearDocuments(db, schema, count, latest); error.isValid())
        return error.text();
    // The dates are compared as text, which follows the calendar only while both are written
    // alike, year first and with leading zeros. A latest document on the very first day of the
    // current year is refused too, and a year without a latest date passes.
    if (!latest.isEmpty() && latest >= m_periodStart)
        return MsgNotPreviousYear.arg(latest, m_periodStart);
    return {};
}
