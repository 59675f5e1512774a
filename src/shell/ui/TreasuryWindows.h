#pragma once

// The treasury registers on the ribbon: banks, cheque books, received cheques, installment plans.

#include <QWidget>

class TMainRibbon;

void WireTreasuryCommands(TMainRibbon &Ribbon, QWidget *Main);
