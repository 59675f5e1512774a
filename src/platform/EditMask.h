#pragma once

// Edit masks in the notation the windows use ("mask;save literals;blank"), turned into
// QLineEdit input masks. Engine-side so tests and bindings can use it without widgets.

#include <QString>

// The mask of Solar date fields; the main window copies it into DateEditMask.
extern const QString SolarDateEditMask;

// "!9999\/99\/99;1;_" gives "0000/00/00;_". Digits, letters, any-character slots, case
// switches and escaped literals carry over; the leading-blank switch "!" has no counterpart
// in Qt and is dropped; the save-literals field does not apply (Qt keeps literals in text()).
QString ToQtInputMask(const QString &editMask);
