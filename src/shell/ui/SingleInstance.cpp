/*
 * Lets a second copy of the program notice the first by pairing a lock file with a local socket in
 * the same folder. Acquire must succeed before Listen, because holding the lock is what entitles a
 * copy to replace the socket. A copy whose Acquire fails can connect to that socket and send a
 * short message, which the listening copy turns into ActivationRequested.
 */
#include "shell/ui/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include "common/MessageDlgUnit.h"

const QString OneCopyMutexName = QStringLiteral("OneCopyMutex");
const QString MsgAnotherInstanceRunning = QStringLiteral("نسخه ديگري از برنامه در حال اجرا است!");

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");
}

TOneCopyMutex::TOneCopyMutex(const QString &Name, QObject *parent) : QObject(parent), m_name(Name) {}

TOneCopyMutex::~TOneCopyMutex()
{
    if (m_server)
        m_server->close();
}

QString TOneCopyMutex::Folder()
{
    // The runtime location can come back empty, and then the temporary folder is used; both copies
    // must arrive at the same folder to meet.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

bool TOneCopyMutex::Acquire()
{
    auto lock = std::make_unique<QLockFile>(QDir(Folder()).filePath(m_name + QStringLiteral(".lock")));
    // A lock left by a copy that died is taken over (QLockFile checks whether its owner lives).
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

bool TOneCopyMutex::Listen()
{
    // Without the lock, removeServer below could delete the socket of a copy that is still
    // running.
    if (!m_lock)
        return false;
    const QString path = QDir(Folder()).filePath(m_name);
    // The lock is ours, so a socket file left there belongs to a copy that died.
    QLocalServer::removeServer(path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(kActivate.trimmed()))
                    emit ActivationRequested();
                socket->disconnectFromServer();
            });
        }
    });
    return m_server->listen(path);
}

bool TOneCopyMutex::SignalRunningInstance(int TimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(QDir(Folder()).filePath(m_name));
    if (!socket.waitForConnected(TimeoutMs))
        return false;
    socket.write(kActivate);
    // Blocks until the bytes are written, since the socket is a local that dies on return.
    const bool written = socket.waitForBytesWritten(TimeoutMs);
    socket.disconnectFromServer();
    return written;
}

void ShowAnotherInstanceRunning(TOneCopyMutex &Mutex)
{
    ShowMessageDlg(MsgAnotherInstanceRunning, mtInformation, mbOK);
    Mutex.SignalRunningInstance();
}
