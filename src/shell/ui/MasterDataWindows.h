#pragma once

// The long-lived windows of the master data (units, warehouses, cities and phone book,
// people, settings, business particulars, to-do notes, tips) and the ribbon commands that
// show them.

#include <QWidget>

#include "common/ui/LongLivedWindow.h"

class TMainRibbon;
class TfrmTipOfTheDay;

// The tip window, made once and kept by the main window.
TfrmTipOfTheDay *TipOfTheDayWindow(QWidget *Main);

void WireMasterDataCommands(TMainRibbon &Ribbon, QWidget *Main);
