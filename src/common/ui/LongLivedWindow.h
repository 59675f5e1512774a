#pragma once

// The windows made once and kept for the program's life, owned by the main window, are found
// by their class from any window under it: a window that opens another long-lived one reaches
// the same instance as the ribbon, never a second private copy.

#include <QWidget>

#include <utility>

// The top of the owner chain: the main window when From belongs to it.
inline QWidget *LongLivedOwner(QWidget *From)
{
    QWidget *owner = From;
    while (owner && owner->parentWidget())
        owner = owner->parentWidget();
    return owner;
}

// The owner's window of exactly this class (a subclass, as the purchase window is of the sale
// window, is another window), made now with the arguments when there is none yet.
template <typename Window, typename... Args> Window *LongLivedWindow(QWidget *From, Args &&...Arguments)
{
    QWidget *owner = LongLivedOwner(From);
    const auto children = owner->findChildren<Window *>(QString(), Qt::FindDirectChildrenOnly);
    for (Window *window : children)
        if (window->metaObject() == &Window::staticMetaObject)
            return window;
    return new Window(std::forward<Args>(Arguments)..., owner);
}
