#pragma once

// The seam through which the engine shows the small progress window (caption, prompt and an
// endless bar) around a long operation on the main thread. The windows library installs
// the real window; with none installed nothing is shown.

#include <QString>

class ProgressHandler
{
public:
    virtual ~ProgressHandler() = default;
    virtual void showProgress(const QString &caption, const QString &prompt) = 0;
    virtual void closeProgress() = 0;
};

// Installs the handler (not owned); returns the previous one.
ProgressHandler *SetProgressHandler(ProgressHandler *handler);

// Shows the progress window for as long as it lives.
class ProgressWindowScope
{
public:
    ProgressWindowScope(const QString &caption, const QString &prompt);
    ~ProgressWindowScope();
    ProgressWindowScope(const ProgressWindowScope &) = delete;
    ProgressWindowScope &operator=(const ProgressWindowScope &) = delete;

    // Closes the window before the scope ends (a message shown afterwards is not hidden by it).
    void close();

private:
    ProgressHandler *m_handler;
};
