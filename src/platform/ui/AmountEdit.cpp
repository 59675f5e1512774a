/*
 * Edits a signed 64-bit amount as text, plain while the box has focus and grouped otherwise. The
 * text holds the amount and value() parses it on each call; m_lastValue is the amount last
 * announced, so valueChanged is emitted only when the number differs. Typing and the quick keys
 * report through noteTextEdited, program code through setValue.
 */
#include "platform/ui/AmountEdit.h"

#include <QKeyEvent>
#include <QValidator>

#include "common/AmountUnit.h"
#include "platform/LatinDigits.h"

namespace {

QString Plain(QString text)
{
    return text.remove(QLatin1Char(',')).remove(RLM).trimmed();
}

// Accepts what reads as a 64-bit whole amount, with or without its separators.
class AmountValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = LatinDigits(input); // typed or pasted from a Persian keyboard
        const QString plain = Plain(input);
        // Empty text and a lone minus are steps on the way to an amount such as -5, so they are
        // not refused.
        if (plain.isEmpty() || plain == QLatin1String("-"))
            return Intermediate;
        for (int i = 0; i < plain.size(); ++i) {
            const QChar c = plain.at(i);
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(i == 0 && c == QLatin1Char('-')))
                return Invalid;
        }
        // Only digits and a leading minus are left by now, so the conversion fails just on
        // overflow, as for 9223372036854775808.
        bool ok = false;
        plain.toLongLong(&ok);
        return ok ? Acceptable : Invalid;
    }
};

} // namespace

AmountEdit::AmountEdit(QWidget *parent) : QLineEdit(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setValidator(new AmountValidator(this));
    connect(this, &QLineEdit::textEdited, this, &AmountEdit::noteTextEdited);
}

qint64 AmountEdit::value() const
{
    return Plain(text()).toLongLong();
}

void AmountEdit::setValue(qint64 value)
{
    showValue(value);
    if (value != m_lastValue) {
        m_lastValue = value;
        emit valueChanged(value);
    }
}

void AmountEdit::showValue(qint64 value)
{
    setText(hasFocus() ? QString::number(value) : FormatAmount(QStringLiteral(","), value).remove(RLM).remove(QLatin1Char(' ')));
}

void AmountEdit::noteTextEdited()
{
    const qint64 v = value();
    if (v != m_lastValue) {
        m_lastValue = v;
        emit valueChanged(v);
    }
}

void AmountEdit::keyPressEvent(QKeyEvent *event)
{
    const QString key = event->text();
    const bool quickKey = key == QLatin1String("+") || key == QLatin1String(".");
    if (quickKey && !isReadOnly() && !Plain(text()).isEmpty()) {
        const QString product = AmountEditQuickKeys(text(), key.at(0));
        if (product != text()) {
            // setText does not emit textEdited, so the change is reported by hand.
            setText(product);
            noteTextEdited();
        }
        end(false);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AmountEdit::focusInEvent(QFocusEvent *event)
{
    // The text is replaced before the base class runs, because setText would drop the selection
    // made when tabbing in.
    if (!text().isEmpty())
        setText(Plain(text()));
    QLineEdit::focusInEvent(event);
}

void AmountEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // An empty box or a lone minus stays as it is instead of turning into 0.
    if (!Plain(text()).isEmpty() && Plain(text()) != QLatin1String("-"))
        showValue(value());
}
