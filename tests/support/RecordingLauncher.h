#pragma once

// A desktop launcher for tests: records what the program opens and starts, and answers
// as told (started by default).

#include <QList>
#include <QStringList>
#include <QUrl>

#include "common/UtilsUnit.h"

class RecordingLauncher : public DesktopLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        urls.append(url);
        return succeeds;
    }
    bool hasProgramFor(const QString &filePath) override
    {
        asked.append(filePath);
        return hasProgram;
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        programs.append(program);
        this->arguments.append(arguments);
        return succeeds;
    }

    bool succeeds = true;
    bool hasProgram = true; // a program opens every file
    QStringList asked;
    QList<QUrl> urls;
    QStringList programs;
    QList<QStringList> arguments;
};

// Installs a launcher for the lifetime of a scope.
class ScopedLauncher
{
public:
    explicit ScopedLauncher(DesktopLauncher *launcher) : m_previous(SetDesktopLauncher(launcher)) {}
    ~ScopedLauncher() { SetDesktopLauncher(m_previous); }
    ScopedLauncher(const ScopedLauncher &) = delete;
    ScopedLauncher &operator=(const ScopedLauncher &) = delete;

private:
    DesktopLauncher *m_previous;
};
