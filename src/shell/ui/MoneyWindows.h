#pragma once

// Receipts, payments, transfers and the due-date warnings on the ribbon; the receipts and
// payments of the sale and purchase windows; and the warnings the main window shows when it
// is first shown.

#include <QWidget>

class TMainRibbon;

void WireMoneyCommands(TMainRibbon &Ribbon, QWidget *Main);
