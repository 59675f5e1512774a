#pragma once

// Boxes whose input mask, validator or key filter takes Latin digits only would drop the
// digits a Persian keyboard types. Installed on such a box (a line edit or a spin box), the
// digits typed (keys and input-method text) reach it as their Latin values.

class QWidget;

void AcceptLocalDigits(QWidget *box);
