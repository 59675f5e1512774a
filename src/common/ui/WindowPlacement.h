#pragma once

// Where a window stands on the screen: inside the screen's work area (the screen less its
// panels) whatever its size, placed once when it first appears and then left where the user
// puts it, and kept inside the work area while it is dragged.

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// The width a window needs for its title bar to show Title whole: the title in a bold face a
// little larger than the window's, with room for the window manager's buttons and margins.
int TitleFitWidth(const QWidget *Window, const QString &Title);
// A window narrower than its title widened to it, as far as its work area and maximum allow.
void FitTitle(QWidget *Window);

// The window resized to Wanted, or less where the primary screen's work area is smaller.
void ResizeWithinScreen(QWidget *Window, QSize Wanted);

// The work area of the screen the window is on (the primary screen's while it is on none).
QRect WorkAreaOf(const QWidget *Window);

// The rectangle of size Frame placed centred over Over (or as near to it as it can) and
// moved inside Area; a frame larger than Area keeps its top left corner in it.
QRect PlacedInside(const QRect &Frame, const QRect &Over, const QRect &Area);

// The window's frame (its title bar included) fitted into its work area: shrunk to it where
// the window allows and moved inside it.
void KeepInsideWorkArea(QWidget *Window);

// The first time it is called for a window: fitted into the work area and centred over Over,
// inside the work area. Later calls leave the window where it stands.
void PlaceWindowOnce(QWidget *Window, const QRect &Over);
