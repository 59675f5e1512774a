#pragma once

// Boxes whose input mask, validator or key filter takes Latin digits only would drop the
// digits a Persian keyboard types. Installed on such a box, the digits typed (keys and
// input-method text) reach it as their Latin values.

class QLineEdit;

void AcceptLocalDigits(QLineEdit *edit);
