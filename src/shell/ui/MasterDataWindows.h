#pragma once

// The long-lived windows of the master data (units, warehouses, cities and phone book,
// people, settings, business particulars, to-do notes) and the ribbon commands that show them.
// The tips are the main window's (their picture becomes its background).

#include <QWidget>

#include "common/ui/LongLivedWindow.h"

class TMainRibbon;

void WireMasterDataCommands(TMainRibbon &Ribbon, QWidget *Main);
