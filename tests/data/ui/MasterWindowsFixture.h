#pragma once

// Data windows over a real year database, driven from the keyboard: the master-data windows
// (MasterWindows) and the treasury registers (TreasuryWindows).

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

#include "data/MasterRulesFixture.h"
#include "data/TreasuryFixture.h"
#include "data/ui/SelectCityForm.h"

template <typename Year> class KeyboardWindows : public Year
{
protected:
    void TearDown() override
    {
        shown.reset();
        Year::TearDown();
    }

    // Shows the window as the program shows a long-lived one (without its modal loop).
    template <typename Window> Window *open()
    {
        auto window = std::make_unique<Window>();
        Window *raw = window.get();
        shown = std::move(window);
        raw->show();
        QApplication::setActiveWindow(raw);
        EXPECT_TRUE(QTest::qWaitForWindowActive(raw));
        return raw;
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : shown.get();
        QTest::keyClick(target, k, modifiers);
    }
    // Types into the focused control as the keyboard does (Persian letters too).
    void type(const QString &text)
    {
        for (const QChar c : text) {
            QWidget *target = QApplication::focusWidget();
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void typeInto(QWidget *control, const QString &text)
    {
        control->setFocus(Qt::TabFocusReason);
        type(text);
    }

    // Keys run on the window of its kind that opens next (a picker, a modal window), once it is active.
    template <typename Window> static void whenShown(std::function<void(Window &)> keys)
    {
        QTimer::singleShot(0, [keys] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<Window *>(w); window && window->isVisible()) {
                    QApplication::setActiveWindow(window);
                    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
                    keys(*window);
                    return;
                }
            ADD_FAILURE() << "the window did not open";
        });
    }

    // The city picker the window opens next picks the city with the code, typed into its code box.
    static void pickCityWhenAsked(qint64 cityCode)
    {
        QTimer::singleShot(0, [cityCode] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *picker = qobject_cast<TFrmSelectCity *>(w); picker && picker->isVisible()) {
                    QTest::keyClicks(picker->EditSearchCode, QString::number(cityCode));
                    picker->ChooseCurrent();
                }
        });
    }

    std::unique_ptr<QWidget> shown;
};

using MasterWindows = KeyboardWindows<MasterRulesYear>;
using TreasuryWindows = KeyboardWindows<TreasuryYear>;
