#pragma once

// Receipts, payments, transfers and the due-date warnings on the ribbon, and the warnings the
// main window shows when it is first shown.

#include <QWidget>

#include "trade/WarnDueDateUnit.h"

class TMainRibbon;

void WireMoneyCommands(TMainRibbon &Ribbon, QWidget *Main);

// When the main window is first shown, as the settings ask: the payable then the receivable
// cheques and installments falling due, then (a trading business) the goods below their
// reorder limit; each silent when empty.
void ShowStartupMoneyWarnings(QWidget *Main);
// One of them, silent when empty.
void ShowStartupMoneyWarning(TStartupWarning Warning, QWidget *Main);
