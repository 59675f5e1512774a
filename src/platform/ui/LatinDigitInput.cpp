/*
 * Lets a box receive Latin digits when local ones are typed. An event filter owned by the box
 * holds back a key press or input method event that carries local digits and sends a Latin copy in
 * its place.
 */
#include "platform/ui/LatinDigitInput.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/LatinDigits.h"

namespace {

class LatinDigitFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // The copy sent below passes through this filter again; it holds no local digits, so
            // it is let through here and the resending ends.
            if (key->text().size() != 1 || !HasLocalDigits(key->text()))
                return false;
            const QChar digit = LatinDigit(key->text().at(0));
            // Sent again as the Latin key: the box and every filter after this one see that key.
            QKeyEvent latin(QEvent::KeyPress, Qt::Key_0 + (digit.unicode() - u'0'), key->modifiers(), QString(digit),
                            key->isAutoRepeat(), ushort(key->count()));
            QCoreApplication::sendEvent(watched, &latin);
            return true;
        }
        if (event->type() == QEvent::InputMethod) {
            auto *input = static_cast<QInputMethodEvent *>(event);
            if (!HasLocalDigits(input->commitString()))
                return false;
            QInputMethodEvent latin(input->preeditString(), input->attributes());
            // The replacement range is carried over, so the committed text replaces the same
            // characters as before.
            latin.setCommitString(LatinDigits(input->commitString()), input->replacementStart(),
                                  input->replacementLength());
            QCoreApplication::sendEvent(watched, &latin);
            return true;
        }
        return false;
    }
};

const QString FilterName = QStringLiteral("LatinDigitFilter");

} // namespace

void AcceptLocalDigits(QWidget *box)
{
    // The named child marks a box that already has the filter, so repeated calls add no second
    // one.
    if (box->findChild<QObject *>(FilterName, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new LatinDigitFilter(box);
    filter->setObjectName(FilterName);
    box->installEventFilter(filter);
}
