/*
 * Carries a backup from a scratch file to its final name so that a crash or a rival writer leaves
 * no half-written or overwritten file. WriteBackupFile lets its caller fill the scratch file,
 * syncs it, and hands it to PublishBackup, which tries names through RenameNoReplace; ReplaceFile
 * is the variant that overwrites its target. The order is data sync, rename, folder sync. The file
 * steps report failure through a bool or an empty string plus an error text, which WriteBackupFile
 * turns into an EngineResult. Alongside these are the user messages, a per-call database
 * connection and the tie between a client tool and this process.
 */
#include "data/storage/BackupSupport.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace backup_detail {

// A const at namespace scope is private to its source file unless declared extern first, so these
// definitions need the header included above to be linkable elsewhere.
const QString kMsgInvalidName = QStringLiteral("نام پايگاه داده معتبر نيست:");
const QString kMsgYearNotFound = QStringLiteral("پايگاه داده سال مالي يافت نشد:");
const QString kMsgYearExists = QStringLiteral("پايگاه داده سال مالي از قبل وجود دارد:");
const QString kMsgBackupFailed = QStringLiteral("تهيه نسخه پشتيبان انجام نشد.");
const QString kMsgBackupFileNotFound = QStringLiteral("فايل نسخه پشتيبان يافت نشد:");
const QString kMsgBackupUnreadable = QStringLiteral("فايل نسخه پشتيبان خوانده نشد:");
const QString kMsgBackupWrongValues = QStringLiteral("فايل نسخه پشتيبان مقاديري از نوع نادرست دارد (مثلاً متن در ستون مبلغ) و بازخواني نشد.");
const QString kMsgBackupBadValues = QStringLiteral("فايل نسخه پشتيبان مقاديري دارد که برنامه هرگز نمي نويسد (تاريخ نادرست، مبلغ بيش از حد، "
                                                   "مقدار منفي، نويسه تهي، کاربري با دسترسي بيش از حد يا رمز آشکار) و بازخواني نشد.");
const QString kMsgBackupDamaged = QStringLiteral("فايل نسخه پشتيبان ناقص يا خراب است و بازخواني نشد.");
const QString kMsgBackupForeign
    = QStringLiteral("فايل انتخاب شده نسخه پشتيبان سال مالي اين برنامه نيست و بازخواني نشد.");
const QString kMsgRestoreFailed = QStringLiteral("بازخواني نسخه پشتيبان انجام نشد؛ سال مالي جاري تغيير نكرد.");
const QString kMsgDropFailed = QStringLiteral("حذف پايگاه داده انجام نشد.");
const QString kMsgCreateFailed = QStringLiteral("ايجاد سال مالي انجام نشد.");
const QString kMsgExistsFailed = QStringLiteral("بررسي وجود پايگاه داده انجام نشد.");

EngineResult Success()
{
    return {EngineStatus::Ok, {}, {}};
}

// An empty detail leaves the text alone; otherwise the detail follows on a second line.
EngineResult Fail(EngineStatus status, const QString &text, const QString &detail)
{
    return {status, detail.isEmpty() ? text : text + QLatin1Char('\n') + detail, {}};
}

OwnConnection::OwnConnection(const QString &driver)
{
    // Qt keeps connections in one process-wide table by name, and adding a name twice replaces the
    // earlier connection. The atomic counter keeps names distinct even for nested calls on one
    // thread.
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
    // An empty name marks a connection already released, so the destructor may run after an
    // explicit release().
    if (m_name.isEmpty())
        return;
    m_db.close();
    // removeDatabase expects no live handle to the connection, so the member is emptied first. A
    // copy of db() or a query still held by the caller would break this.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

static QString ErrnoText(const QString &what)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

bool SyncFile(const QString &path, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // The error text is built before close(), which may overwrite errno.
    if (fd < 0 || ::fsync(fd) != 0) {
        *error = ErrnoText(path);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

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

bool RenameNoReplace(const QString &from, const QString &to, bool *taken, QString *error)
{
    *taken = false;
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return SyncFolder(QFileInfo(to).absolutePath(), error);
    // An occupied name is reported through taken with error left untouched, so the caller can tell
    // "try another name" from a real failure.
    if (errno == EEXIST) {
        *taken = true;
        return false;
    }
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

EngineResult WriteBackupFile(const QString &folder, const QString &name, const QString &stamp,
                             const std::function<bool(const QString &tempFile, QString *error)> &write)
{
    QString error;
    ScratchFile temp;
    if (!temp.create(folder, &error))
        return Fail(EngineStatus::Failed, kMsgBackupFailed, error);
    QString published;
    // Synced before it is named, so a backup name never appears ahead of its contents on disk.
    if (write(temp.path(), &error) && SyncFile(temp.path(), &error))
        published = PublishBackup(temp.path(), folder, name, stamp, &error);
    if (published.isEmpty())
        return Fail(EngineStatus::Failed, kMsgBackupFailed, error); // the scratch file goes with temp
    temp.published();
    EngineResult result = Success();
    result.file = published;
    return result;
}

void EndWithProgram(QProcess &process)
{
    // Read in the parent, before the fork, because the child compares it with its own parent's id.
    const pid_t program = ::getpid();
    // This runs between fork and exec, where only async-signal-safe calls are allowed: no
    // allocation, no Qt. The kernel ties the death signal to the thread that started the child, so
    // that thread must outlive the tool.
    process.setChildProcessModifier([program] {
        // Runs in the child before the tool starts: the kernel kills it when we die.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != program)
            ::_exit(127); // we died before the request was in place
    });
}

QString PublishBackup(const QString &tempFile, const QString &folder, const QString &name,
                      const QString &stamp, QString *error)
{
    const QDir dir(folder);
    const QString first = BackupFileName(name, stamp);
    const QString stem = first.left(first.size() - 4); // without ".BAK"
    // Trying the rename itself, rather than testing for existence first, leaves no gap for another
    // writer. With Y(S).BAK taken, the stem is Y(S) and n = 2 gives Y(S)_2.BAK; the last try is
    // _9999.
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = dir.filePath(n == 1 ? first : stem + QStringLiteral("_%1.BAK").arg(n));
        bool taken = false;
        if (RenameNoReplace(tempFile, candidate, &taken, error))
            return candidate;
        // A failure other than a taken name would recur with the next number, so the loop stops
        // and keeps that error.
        if (!taken)
            return {};
    }
    *error = QStringLiteral("no free backup file name for ") + first;
    return {};
}

bool ReplaceFile(const QString &from, const QString &target, QString *error)
{
    // rename() needs both paths on one file system, so the new file has to be prepared beside its
    // target.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = ErrnoText(target);
        return false;
    }
    return SyncFolder(QFileInfo(target).absolutePath(), error);
}

} // namespace backup_detail
