#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

extern const QString OneCopyMutexName;
extern const QString MsgAnotherInstanceRunning;

// One running copy of the program per user. The first copy holds a lock named after the
// mutex and listens on a local socket of that name; a later copy finds the lock held, tells
// the first through the socket to bring its main window to the front, and ends.
class TOneCopyMutex : public QObject
{
    Q_OBJECT
public:
    explicit TOneCopyMutex(const QString &Name = OneCopyMutexName, QObject *parent = nullptr);
    ~TOneCopyMutex() override;

    // The folder of the lock and the socket: the user's runtime folder.
    static QString Folder();

    // True when this is the only running copy: it then holds the lock until destroyed and
    // answers later copies (call Listen once the application object exists).
    bool Acquire();
    bool Listen();
    // From a later copy: asks the running one to come to the front. False when none answered.
    bool SignalRunningInstance(int TimeoutMs = 2000);

signals:
    // A later copy asked the running one to come to the front.
    void ActivationRequested();

private:
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

// The path of the second copy: shows the message, brings the running copy to the front.
void ShowAnotherInstanceRunning(TOneCopyMutex &Mutex);
