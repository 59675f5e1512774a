#pragma once

// The chart of accounts on the ribbon: the editors reached through the account picker in
// define mode, the suggested chart and its removal, and the cash box's opening balance; and
// the pickers' ways into the editors and the people window; the account and people pickers
// of the sale and purchase windows.

#include <QWidget>

class TMainRibbon;

// A picker opens over the window that asked for it, so the focus goes back there.
QWidget *PickerParent(QWidget *Main);

void WireAccountCommands(TMainRibbon &Ribbon, QWidget *Main);
