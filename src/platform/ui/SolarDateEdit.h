#pragma once

// The Solar date controls of the data windows: a month calendar in Solar months and a
// masked "yyyy/mm/dd" edit that opens it as a popup. Both are right to left and work
// from the keyboard alone.

#include <QWidget>

#include "common/DataTypesUnit.h"

class QFrame;
class QLineEdit;
class QToolButton;

// One Solar month, Saturday first, today marked. Keys: arrows move by a day (left is the
// next day, as the weeks run right to left) or a week, Page Up / Page Down by a month,
// Enter picks, Esc cancels.
class SolarMonthCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit SolarMonthCalendar(QWidget *parent = nullptr);

    // "yyyy/mm/dd"; an invalid text is ignored.
    void setSelectedDate(const QString &date);
    QString selectedDate() const;
    int shownYear() const { return m_selected.Year; }
    int shownMonth() const { return m_selected.Month; }

    QSize sizeHint() const override;

signals:
    void selectionChanged(const QString &date);
    void picked(const QString &date);
    void cancelled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void select(const RecDate &date);
    void moveDays(int days);
    void moveMonths(int months);
    QRect cellRect(int row, int column) const; // row 0 is the title, 1 the weekdays, 2..7 the days
    int firstColumn() const;                   // column of day 1 of the shown month

    RecDate m_selected;
};

// Edits a Solar date "yyyy/mm/dd" under the DateEditMask. A text that is not a valid date
// is marked and not taken as the value; an empty text is the empty value. Leaving the box
// (Tab, Enter, a click elsewhere) with such a text says so and brings the focus back.
// Persian and Arabic-Indic digits are typed as Latin ones. Alt+Down opens the month
// calendar (F4 is the data windows' cancel key).
class SolarDateEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY dateChanged USER true)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit SolarDateEdit(QWidget *parent = nullptr);

    // The accepted value: a normal-form date or empty.
    QString date() const { return m_date; }
    // Shows the text; a valid date (in any spelling, e.g. 1400/1/5) becomes the value in
    // normal form, an empty text the empty value, anything else is shown marked and
    // leaves the value empty.
    void setDate(const QString &text);
    // The text shown is a valid Solar date.
    bool isValidDate() const;
    // The text as shown, valid or not (a caller that checks dates itself reads it).
    QString text() const;
    // Ends the user's entry. A text that is neither empty nor a whole valid date gets the
    // invalid-date warning and the focus (all selected); false then.
    bool finishEntry();

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    void showPopup();
    void hidePopup();
    bool isPopupVisible() const;

signals:
    void dateChanged(const QString &date);
    // The user typed into the box (before the text is taken as a date).
    void textEdited(const QString &text);
    // The user's typing or a pick from the calendar changed the value.
    void dateEdited(const QString &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeText();
    bool isComplete() const;
    void accept(const QString &value);
    void markInvalid(bool invalid);

    QLineEdit *m_edit;
    QToolButton *m_button;
    QFrame *m_popup;
    SolarMonthCalendar *m_calendar;
    QString m_date;
};
