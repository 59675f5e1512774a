#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <memory>

#include "common/ui/MessageDlgForm.h"
#include "shell/ui/AppSetup.h"
#include "shell/ui/MainForm.h"
#include "shell/ui/ProgramStartup.h"
#include "shell/ui/ProgramWindows.h"
#include "shell/ui/SingleInstance.h"
#include "shell/ui/TarnolisApplication.h"

namespace {

// --benchmark-start: the sign-in answered from TARNOLIS_BENCHMARK_USER and
// TARNOLIS_BENCHMARK_PASSWORD (still checked against the year's users), each window shown
// modally at start (the tip of the day, the reminders) closed as Esc closes it as soon as it
// shows; the program prints when it signed in, when each such window showed, and the time to
// its main window usable, then ends. Without the option nothing here is used.
class BenchmarkWindows : public TProgramWindows
{
public:
    bool SignInDialog(const QStringList &, const QString &, TLoginEntry &Entry) override
    {
        if (m_answered)
            return false; // a refused entry is not tried again
        m_answered = true;
        Entry.UserName = qEnvironmentVariable("TARNOLIS_BENCHMARK_USER");
        Entry.PassWord = qEnvironmentVariable("TARNOLIS_BENCHMARK_PASSWORD");
        return !Entry.UserName.isEmpty() && !Entry.PassWord.isEmpty();
    }

private:
    bool m_answered = false;
};

// Closes each modal window as soon as it shows, as a user glancing at it would, and prints its
// name with the time it showed at.
class StartWindowCloser : public QObject
{
public:
    explicit StartWindowCloser(const QElapsedTimer &sinceStart) : m_sinceStart(sinceStart) { qApp->installEventFilter(this); }
    ~StartWindowCloser() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialog->isModal()) {
                std::printf("window %s shown after %lld ms\n", qPrintable(dialog->objectName()),
                            static_cast<long long>(m_sinceStart.elapsed()));
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_sinceStart;
};

// On the offscreen platform nobody can answer a dialog: when TARNOLIS_DIALOG_LOG names a file,
// each message is appended to it and answered as Esc would answer it, each input cancelled.
class OffscreenDialogLog : public DialogHandler
{
public:
    explicit OffscreenDialogLog(const QString &path) : m_file(path) {}
    int messageDlg(const QString &msg, TMsgDlgType, TMsgDlgButtons buttons) override
    {
        write(msg);
        const int answer = CancelButtonResult(buttons);
        return answer == mrNone ? int(mrCancel) : answer;
    }
    bool inputQuery(const QString &, const QString &prompt, QString &, bool) override
    {
        write(prompt);
        return false;
    }

private:
    void write(const QString &text)
    {
        if (m_file.isOpen() || m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            m_file.write(text.toUtf8() + '\n');
            m_file.flush();
        }
    }
    QFile m_file;
};

// The process's memory as the kernel counts it (Linux): the peak resident size, and of the
// resident size now the anonymous part (the program's own) and the part mapped from files (the
// libraries, and the database file's pages read through SQLite's memory map). Empty elsewhere.
QString memoryLine()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    QStringList parts;
    for (const QByteArray &line : status.readAll().split('\n'))
        for (const char *name : {"VmHWM:", "RssAnon:", "RssFile:"})
            if (line.startsWith(name))
                parts << QString::fromLatin1(name).chopped(1) + QLatin1Char(' ')
                             + QString::number(line.mid(qstrlen(name)).trimmed().split(' ').value(0).toLongLong() / 1024) + QStringLiteral(" MB");
    return parts.join(QStringLiteral(", "));
}

bool hasArgument(int argc, char **argv, const char *name)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], name) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    const bool benchmarkStart = hasArgument(argc, argv, "--benchmark-start");

    TOneCopyMutex oneCopy;
    const bool firstCopy = oneCopy.Acquire();

    TApplication app(argc, argv);
    SetupApplicationLook(app);
    WidgetDialogHandler dialogs;
    std::unique_ptr<OffscreenDialogLog> dialogLog;
    if (QGuiApplication::platformName() == QStringLiteral("offscreen") && qEnvironmentVariableIsSet("TARNOLIS_DIALOG_LOG"))
        dialogLog = std::make_unique<OffscreenDialogLog>(qEnvironmentVariable("TARNOLIS_DIALOG_LOG"));
    SetDialogHandler(dialogLog ? static_cast<DialogHandler *>(dialogLog.get()) : &dialogs);

    if (!firstCopy) {
        ShowAnotherInstanceRunning(oneCopy);
        SetDialogHandler(nullptr);
        return 0;
    }

    oneCopy.Listen();
    // What the engine asks of the windows, answered by them from here to the end.
    const std::unique_ptr<TProgramWindows> windows =
        benchmarkStart ? std::make_unique<BenchmarkWindows>() : std::make_unique<TProgramWindows>();

    std::unique_ptr<StartWindowCloser> closer;
    if (benchmarkStart)
        closer = std::make_unique<StartWindowCloser>(sinceStart);

    int code = 0;
    {
        TProgram program;
        const bool started = program.Start();
        if (benchmarkStart && started)
            std::printf("signed in after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
        if (!started || windows->EndRequested()) {
            code = windows->EndRequested() ? windows->EndCode() : 0;
        } else {
            QObject::connect(&oneCopy, &TOneCopyMutex::ActivationRequested, program.MainWindow(),
                             &TfrmMain::BringToFront);
            program.ShowMainWindow();
            if (benchmarkStart) {
                QCoreApplication::processEvents();
                std::printf("main window shown after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
                std::printf("memory: %s\n", qPrintable(memoryLine()));
                std::fflush(stdout);
            } else {
                code = app.exec();
            }
        }
    }
    SetDialogHandler(nullptr);
    return code;
}
