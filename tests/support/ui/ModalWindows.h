#pragma once

// Acting on a modal window from a test: the action runs once a window of the type is the
// active modal one (the caller then starts what opens it).

#include <QApplication>
#include <QTimer>

#include <functional>

template <typename Window>
void OnModal(std::function<void(Window &)> action)
{
    QTimer::singleShot(0, [action] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (!window)
            return OnModal<Window>(action);
        action(*window);
    });
}
