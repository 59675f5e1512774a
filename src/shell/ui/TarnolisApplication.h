#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The application object. An exception that escapes an event handler does not end the
// program: it goes to the handler the main window installs, which shows and logs it.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    using TExceptionHandler = std::function<void(QObject *Sender, const std::exception &E)>;

    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Installs the handler; returns the previous one. With none, exceptions are only logged.
    static TExceptionHandler SetExceptionHandler(TExceptionHandler Handler);

    // Runs one delivery; an exception it throws goes to the handler and the event counts as
    // not handled. Anything that is not a std::exception is reported as one.
    static bool Guarded(QObject *Sender, const std::function<bool()> &Deliver);
};
