#include "platform/EditMask.h"

#include <QStringList>

const QString SolarDateEditMask = QStringLiteral("!9999\\/99\\/99;1;_");

namespace {

// Characters that Qt reads as mask syntax and therefore escapes when they are literal.
bool isQtMaskSyntax(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;").contains(c);
}

QChar qtSlot(QChar c)
{
    switch (c.unicode()) {
    case u'0': return u'9'; // digit required
    case u'9': return u'0'; // digit optional
    case u'#': return u'#'; // digit or sign, optional
    case u'L': return u'A'; // letter required
    case u'l': return u'a'; // letter optional
    case u'A': return u'N'; // letter or digit required
    case u'a': return u'n'; // letter or digit optional
    case u'C': return u'X'; // any character required
    case u'c': return u'x'; // any character optional
    default: return QChar();
    }
}

} // namespace

QString ToQtInputMask(const QString &editMask)
{
    QString mask;
    QChar blank = u'_';
    int i = 0;
    for (; i < editMask.size(); ++i) {
        const QChar c = editMask[i];
        if (c == u';')
            break;
        if (c == u'\\' && i + 1 < editMask.size()) {
            const QChar literal = editMask[++i];
            if (isQtMaskSyntax(literal))
                mask += u'\\';
            mask += literal;
        } else if (c == u'!') {
            continue;
        } else if (c == u'<' && i + 1 < editMask.size() && editMask[i + 1] == u'>') {
            mask += u'!';
            ++i;
        } else if (c == u'>' || c == u'<') {
            mask += c;
        } else if (const QChar slot = qtSlot(c); !slot.isNull()) {
            mask += slot;
        } else if (c == u'_') {
            mask += u' '; // a literal blank
        } else {
            if (isQtMaskSyntax(c))
                mask += u'\\';
            mask += c;
        }
    }
    // Fields after the mask: save-literals, then the blank character.
    const QStringList fields = editMask.mid(i + 1).split(u';');
    if (i < editMask.size() && fields.size() >= 2 && !fields[1].isEmpty())
        blank = fields[1][0];
    return mask + u';' + blank;
}
