#pragma once

// The main window's trade report commands: each opens the trade report window on its page.

#include <QWidget>

class TMainRibbon;

void WireTradeReportCommands(TMainRibbon &Ribbon, QWidget *Main);
