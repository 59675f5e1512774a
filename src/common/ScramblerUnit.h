#pragma once

// The reversible keyed character scrambler of stored texts. Passwords stored by earlier
// installations are in this form; they are checked through it once and then replaced by
// a hash (PasswordUnit).

#include <QString>

// The installation's key word (ten Latin letters); empty until the installation sets it,
// and then no scrambled value can be checked.
extern QString ScramblerKeyWord;

// Each character plus the key character under it (the key repeats); empty when either is empty.
QString ScrambleText(const QString &Text, const QString &Key);
// The reverse walk; exact for characters 1..255.
QString UnscrambleText(const QString &Text, const QString &Key);

QString ScrambleWithProductKey(const QString &Text);
QString UnscrambleWithProductKey(const QString &Text);
