#pragma once

// The long-lived windows of the master data (units, warehouses, cities and phone book,
// people, settings, business particulars, to-do notes, tips) and the ribbon commands that
// show them.

#include <QWidget>

class TMainRibbon;

// The window of its kind that the main window owns: the one made at start-up, or one made
// now (a main window made without the start-up, as the tests make it).
template <typename Window> Window *LongLivedWindow(QWidget *Main)
{
    if (auto *window = Main->findChild<Window *>(QString(), Qt::FindDirectChildrenOnly))
        return window;
    return new Window(Main);
}

void WireMasterDataCommands(TMainRibbon &Ribbon, QWidget *Main);
