#pragma once

// Keys as the user presses them in a window test.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// Types text as the keyboard does (Persian letters too), into the box the focus was put on.
inline void typeText(QWidget *box, const QString &text)
{
    box->setFocus(Qt::TabFocusReason);
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types into a control as the keyboard does, its old text selected first.
inline void typeInto(QWidget *control, const QString &text)
{
    control->setFocus(Qt::TabFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
    typeText(control, text);
}

// The line a composite box (a date box) types into.
inline QLineEdit *lineOf(QWidget *box)
{
    return box->findChild<QLineEdit *>();
}

// A key on the widget with the focus.
inline void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
}

// The focus put on a control, then a key there as many times, as Tab and the key would.
inline void keyOn(QWidget *control, Qt::Key k, int times = 1)
{
    control->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < times; ++i)
        QTest::keyClick(control, k);
}
