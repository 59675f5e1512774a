#pragma once

// The PDF viewer the guide opens in at a window's page, and its command line.

#include <QString>
#include <QStringList>

#include <functional>

// The desktop's default viewer for PDF files (DesktopDefault, a desktop file's name such as
// "org.gnome.Evince.desktop") when it is one that takes a page, else the first of evince, okular
// and qpdfview that Find locates, else xdg-open; empty when there is none. Find gives a program's
// path, empty when it is not installed.
QString ChooseHelpViewer(const QString &DesktopDefault, const std::function<QString(const QString &)> &Find);

// The command line (program first) that opens File at Page with Viewer: evince, okular and
// qpdfview each take the page in their own argument; any other program (xdg-open) gets the file's
// URL with the fragment page=N, which some viewers read and the others ignore.
QStringList HelpViewerCommand(const QString &Viewer, const QString &File, int Page);
