#pragma once

// The chart of accounts on the ribbon: the editors reached through the account picker in
// define mode, the suggested chart and its removal, and the cash box's opening balance.

#include <QWidget>

class TMainRibbon;

void WireAccountCommands(TMainRibbon &Ribbon, QWidget *Main);
