#pragma once

// Layout checks of the window tests: they assert properties of a laid-out window, not pixels.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// The visible widgets of Parent whose rectangles overlap a sibling's, as "a / b".
inline QStringList OverlappingSiblings(const QWidget *parent)
{
    QStringList found;
    QList<const QWidget *> shown;
    for (const QObject *child : parent->children())
        if (const auto *w = qobject_cast<const QWidget *>(child); w && w->isVisible() && !w->isWindow())
            shown << w;
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                found << shown[i]->metaObject()->className() + QStringLiteral(" ") + shown[i]->objectName() + QStringLiteral(" / ")
                             + shown[j]->metaObject()->className() + QStringLiteral(" ") + shown[j]->objectName();
        found << OverlappingSiblings(shown[i]);
    }
    return found;
}

// The visible widgets of a window that stand (partly) outside it.
inline QStringList OutsideTheWindow(const QWidget *window)
{
    QStringList found;
    for (const QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisible() && !w->isWindow() && !window->rect().contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size())))
            found << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
    return found;
}
