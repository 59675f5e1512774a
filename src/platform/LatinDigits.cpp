/*
 * Turns Persian and Arabic-Indic digits into Latin ones by their offset from each block's zero,
 * with LatinDigit deciding for both text functions.
 */
#include "platform/LatinDigits.h"

#include <algorithm>

QChar LatinDigit(QChar c)
{
    const char16_t u = c.unicode();
    // U+06F5 has offset 5 and gives '5'.
    if (u >= 0x06F0 && u <= 0x06F9)
        return QChar(u'0' + (u - 0x06F0));
    if (u >= 0x0660 && u <= 0x0669)
        return QChar(u'0' + (u - 0x0660));
    return c;
}

QString LatinDigits(QString text)
{
    for (QChar &c : text)
        c = LatinDigit(c);
    return text;
}

bool HasLocalDigits(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return LatinDigit(c) != c; });
}
