#pragma once

// The window side of the desktop helpers: screen capture and the folder picker.

#include <QString>

class QWidget;

// Captures the screen area from its top-left corner with the main window's size (the
// window itself where the platform gives no screen picture), draws the pointer when
// asked and visible, and saves it as JPEG in the ScreenShots folder; returns the file.
QString TakeScreenshot(bool WithCursor);

// The folder picker owned by the application's active window; empty when cancelled.
QString BrowseForFolder(const QString &Title);
