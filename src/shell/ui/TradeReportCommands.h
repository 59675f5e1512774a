#pragma once

// The main window's trade report commands: each opens the trade report window on its page, but
// the tax books of the year, which print at once.

#include <QWidget>

class TMainRibbon;

void WireTradeReportCommands(TMainRibbon &Ribbon, QWidget *Main);
