#include "data/storage/ScratchFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace {

const char *const kJournals[] = {"-journal", "-wal", "-shm", ".old-journal", ".old-wal", ".old-shm"};

const QRegularExpression &ScratchPattern()
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("\\.tarnolis-[A-Za-z0-9]{6}\\.partial")));
    return re;
}

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

// Whether fd is still the file at path (a cleanup may have removed the name meanwhile).
bool SameFile(int fd, const QString &path)
{
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(Native(path).constData(), &named) == 0 && held.st_dev == named.st_dev
           && held.st_ino == named.st_ino;
}

void RemoveJournals(const QString &path)
{
    for (const char *suffix : kJournals)
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

ScratchFile::~ScratchFile()
{
    discard();
}

bool ScratchFile::create(const QString &folder, QString *error)
{
    discard();
    for (int attempt = 0; attempt < 10; ++attempt) {
        QTemporaryFile file(QDir(folder).filePath(QStringLiteral(".tarnolis-XXXXXX.partial")));
        file.setAutoRemove(false);
        if (!file.open()) {
            *error = file.errorString();
            return false;
        }
        const QString path = file.fileName();
        file.close();
        const int fd = ::open(Native(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            continue; // taken away by a cleanup before we held it: make another
        }
        // Held from here on; a cleanup that got in first has removed the name, so check it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, path)) {
            m_path = path;
            m_fd = fd;
            return true;
        }
        ::close(fd);
    }
    *error = QStringLiteral("no scratch file could be held in ") + folder;
    return false;
}

void ScratchFile::published()
{
    m_path.clear();
    release();
}

void ScratchFile::discard()
{
    if (!m_path.isEmpty()) {
        // Journals first: while the file is held, its journals are not taken for orphans.
        RemoveJournals(m_path);
        QFile::remove(m_path);
        m_path.clear();
    }
    release();
}

void ScratchFile::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool IsScratchFileName(const QString &fileName)
{
    if (ScratchPattern().match(fileName).hasMatch())
        return true;
    for (const char *suffix : kJournals)
        if (fileName.endsWith(QLatin1String(suffix))
            && ScratchPattern().match(fileName.left(fileName.size() - qsizetype(std::strlen(suffix)))).hasMatch())
            return true;
    return false;
}

int RemoveDeadScratchFiles(const QString &folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    int removed = 0;
    const QStringList names = dir.entryList({QStringLiteral(".tarnolis-*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!ScratchPattern().match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A living job holds its file; a killed one's lock went with its process.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, path)) {
            RemoveJournals(path);
            if (QFile::remove(path))
                ++removed;
        }
        ::close(fd);
    }
    // Journals whose scratch file is gone belong to nobody.
    for (const QString &name : dir.entryList({QStringLiteral(".tarnolis-*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!IsScratchFileName(name) || ScratchPattern().match(name).hasMatch())
            continue;
        const qsizetype end = name.indexOf(QLatin1String(".partial")) + 8;
        if (!QFile::exists(dir.filePath(name.left(end))) && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}
