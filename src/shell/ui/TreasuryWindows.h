#pragma once

// The treasury registers on the ribbon (banks, cheque books, received cheques, installment
// plans) and the pickers the trade windows reach through their hooks.

#include <QWidget>

class TMainRibbon;

void WireTreasuryCommands(TMainRibbon &Ribbon, QWidget *Main);
