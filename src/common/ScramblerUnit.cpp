/*
 * Adds a repeating key to a text, character by character, and subtracts it again; the product-key
 * functions use the shared key word as it stands at the call.
 */
#include "common/ScramblerUnit.h"

QString ScramblerKeyWord;

QString ScrambleText(const QString &Text, const QString &Key)
{
    if (Text.isEmpty() || Key.isEmpty())
        return QString();
    QString out(Text.size(), Qt::Uninitialized);
    for (int i = 0; i < Text.size(); ++i) {
        const int c = Text.at(i).unicode();
        const int k = Key.at(i % Key.size()).unicode();
        // Taking off 255, not 256, keeps sums of values 1..255 within 1..255: 200 + 100 gives 45,
        // never zero.
        const int s = c + k < 256 ? c + k : c + k - 255;
        out[i] = QChar(char16_t(s)); // code units wrap at 16 bits
    }
    return out;
}

QString UnscrambleText(const QString &Text, const QString &Key)
{
    if (Text.isEmpty() || Key.isEmpty())
        return QString();
    QString out(Text.size(), Qt::Uninitialized);
    for (int i = 0; i < Text.size(); ++i) {
        const int s = Text.at(i).unicode();
        const int k = Key.at(i % Key.size()).unicode();
        // Equality must wrap too: 255 with key 100 was stored as 100, and 100 - 100 + 255 restores
        // it.
        const int c = k < s ? s - k : s - k + 255;
        out[i] = QChar(char16_t(c));
    }
    return out;
}

QString ScrambleWithProductKey(const QString &Text)
{
    return ScrambleText(Text, ScramblerKeyWord);
}

QString UnscrambleWithProductKey(const QString &Text)
{
    return UnscrambleText(Text, ScramblerKeyWord);
}
