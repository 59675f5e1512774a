#pragma once

// Acting on a modal window from a test: the action runs once a window of the type is the
// active modal one (the caller then starts what opens it). An action whose window never came
// is dropped when its test ends, so it cannot act on a window of a later test in the same process.

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

template <typename Window>
void OnModal(std::function<void(Window &)> action, const ::testing::TestInfo *test = nullptr)
{
    if (!test)
        test = ::testing::UnitTest::GetInstance()->current_test_info();
    QTimer::singleShot(0, [action, test] {
        if (::testing::UnitTest::GetInstance()->current_test_info() != test)
            return;
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (!window)
            return OnModal<Window>(action, test);
        action(*window);
    });
}
