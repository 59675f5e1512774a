#pragma once

// A right-to-left box for a whole amount of money: plain digits while it is being typed
// in, digits grouped by "," otherwise; "+" multiplies the amount by 1000 and "." by 100.

#include <QLineEdit>

#include <cstdint>

class AmountEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(qint64 value READ value WRITE setValue NOTIFY valueChanged USER true)

public:
    explicit AmountEdit(QWidget *parent = nullptr);

    // The amount in the box; 0 when it is empty.
    qint64 value() const;
    void setValue(qint64 value);

signals:
    void valueChanged(qint64 value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue(qint64 value);
    void noteTextEdited();

    qint64 m_lastValue = 0;
};
