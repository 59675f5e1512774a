#pragma once

// A Persian keyboard types Persian digits (U+06F0..U+06F9), an Arabic one Arabic-Indic digits
// (U+0660..U+0669); dates, numbers and amounts take them as the Latin digits they stand for.

#include <QChar>
#include <QString>

// The Latin digit c stands for, or c itself.
QChar LatinDigit(QChar c);
// Text with every Persian and Arabic-Indic digit replaced by its Latin digit.
QString LatinDigits(QString text);
bool HasLocalDigits(const QString &text);
