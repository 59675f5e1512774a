/*
 * Wraps Qt's event delivery in a try block, so that a C++ exception thrown by an event handler is
 * reported instead of unwinding through the event loop. notify passes each delivery to Guarded,
 * which sends what it catches to report; that calls the installed handler, or LogError when there
 * is none.
 */
#include "shell/ui/TarnolisApplication.h"

#include <stdexcept>

#include "common/UtilsUnit.h"

namespace {

// A function-local static is built on first use, so a handler can be installed before the
// application object exists; until then it is empty.
TApplication::TExceptionHandler &handler()
{
    static TApplication::TExceptionHandler h;
    return h;
}

void report(QObject *sender, const std::exception &e)
{
    if (handler()) {
        handler()(sender, e);
        return;
    }
    try {
        LogError(e);
    } catch (const std::exception &) {
        // The log itself failed: nothing is left to tell.
    }
}

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    return Guarded(receiver, [&] { return QApplication::notify(receiver, event); });
}

TApplication::TExceptionHandler TApplication::SetExceptionHandler(TExceptionHandler Handler)
{
    TExceptionHandler previous = std::move(handler());
    handler() = std::move(Handler);
    return previous;
}

bool TApplication::Guarded(QObject *Sender, const std::function<bool()> &Deliver)
{
    try {
        return Deliver();
    } catch (const std::exception &e) {
        report(Sender, e);
    } catch (...) {
        report(Sender, std::runtime_error("Unknown exception"));
    }
    return false;
}
