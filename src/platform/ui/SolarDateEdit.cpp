/*
 * Edits Solar dates in a masked line edit with a month calendar as its popup. The calendar keeps
 * one selected date, which also decides the month shown; keys and clicks change it through
 * select(), which enforces the year range. In the edit, typed text goes through takeText(), while
 * set or picked dates go through setDate(); both end in accept(), which stores the value and
 * announces changes, and markInvalid(), which shows bad text in red. Leaving the box by the user's
 * own move runs finishEntry() once the focus has settled.
 */
#include "platform/ui/SolarDateEdit.h"

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "platform/EditMask.h"
#include "platform/LatinDigits.h"
#include "platform/ui/LatinDigitInput.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The calendar shows and moves only within the years the program accepts.
const RecDate kFirstDay{1300, 1, 1};
const RecDate kLastDay{1500, 12, 29};

constexpr int kTitleRow = 0;
constexpr int kWeekdayRow = 1;
constexpr int kFirstDayRow = 2;
// A title, the weekdays and six weeks. Six are enough: a 31-day month starting in the last column
// ends at cell 6 + 30 = 36, the sixth week, which is row 7.
constexpr int kRows = 8;

// Saturday is the first column; DayOfWeek counts from Sunday.
int columnOfWeekday(int dayOfWeek) { return (dayOfWeek + 1) % 7; }

// An all-zero record stands for "not a date"; callers compare with RecDate{}.
RecDate parseSolar(const QString &text)
{
    RecDate r;
    return TFarDate::EncodeStrDate2(text, Shamsi, r) ? r : RecDate{};
}

// An untouched mask still holds its slashes, so the box counts as empty when it has no digit, not
// when its text is empty.
bool hasDigits(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

// ---- SolarMonthCalendar ----

SolarMonthCalendar::SolarMonthCalendar(QWidget *parent) : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setFocusPolicy(Qt::StrongFocus);
    const RecDate today = TFarDate::GetFarsiRecordDateNow();
    // If today's date can't be had, a real date must still stand here, as the moves and the
    // painting compute from m_selected without checking it.
    m_selected = today == RecDate{} ? kFirstDay : today;
}

// A valid date outside the calendar's years is dropped too, by select(), and the old selection
// stays.
void SolarMonthCalendar::setSelectedDate(const QString &date)
{
    const RecDate r = parseSolar(date);
    if (r != RecDate{})
        select(r);
}

QString SolarMonthCalendar::selectedDate() const
{
    return TFarDate::FDateToStr(m_selected);
}

QSize SolarMonthCalendar::sizeHint() const
{
    const QFontMetrics fm(font());
    // Each column fits three digits and 16 pixels of air: with 7 pixel digits that is 7 * (21 +
    // 16) = 259 wide.
    return QSize(7 * (fm.horizontalAdvance(QStringLiteral("000")) + 16), kRows * (fm.height() + 8));
}

// The one place that changes the selection after construction. Because it refuses impossible dates
// and those outside the first and last day (both included), the move methods can pass any result
// without testing it, and a move past either end does nothing.
void SolarMonthCalendar::select(const RecDate &date)
{
    const auto day = TFarDate::DayNumber(Shamsi, date);
    if (!day || *day < *TFarDate::DayNumber(Shamsi, kFirstDay) || *day > *TFarDate::DayNumber(Shamsi, kLastDay))
        return;
    if (date == m_selected)
        return;
    m_selected = date;
    update();
    emit selectionChanged(selectedDate());
}

void SolarMonthCalendar::moveDays(int days)
{
    // Counting in day numbers carries the move over month and year ends. The dereference relies on
    // m_selected being a real date.
    select(TFarDate::FromDayNumber(Shamsi, *TFarDate::DayNumber(Shamsi, m_selected) + days));
}

void SolarMonthCalendar::moveMonths(int months)
{
    // Months are counted from year 0 so that the year carries by itself. From 1403/6/31 one month
    // on: 1403 * 12 + 5 + 1 = 16842, which is year 1403, month 7, and the day drops to 30. One
    // month back from 1403/1/15 gives 16835, which is 1402, month 12.
    const int index = m_selected.Year * 12 + (m_selected.Month - 1) + months;
    const int year = index / 12, month = index % 12 + 1;
    const int day = std::min<int>(m_selected.Day, TFarDate::DaysInMonth(Shamsi, year, month));
    select(RecDate{Word(year), Byte(month), Byte(day)});
}

// Blank cells before day 1. A month starting on a Saturday has weekday 6, and (6 + 1) % 7 gives
// column 0.
int SolarMonthCalendar::firstColumn() const
{
    return columnOfWeekday(TFarDate::DayOfWeek(Shamsi, RecDate{m_selected.Year, m_selected.Month, 1}));
}

// Painting and mouse hits both take their cells from here, so what is clicked is what is seen.
// Columns count from the leading edge and are mirrored within 7 * w, not the full width, so pixels
// left over by the division don't shift the grid: at width 260, w is 37 and column 0 starts at x =
// 222.
QRect SolarMonthCalendar::cellRect(int row, int column) const
{
    const int w = width() / 7, h = height() / kRows;
    const QRect logical(column * w, row * h, w, h);
    return QStyle::visualRect(layoutDirection(), QRect(0, 0, 7 * w, height()), logical);
}

void SolarMonthCalendar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette pal = palette();
    p.fillRect(rect(), pal.base());

    // Title: previous-month arrow at the start (right), the month and year, next-month arrow at the end.
    const QRect title = cellRect(kTitleRow, 0).united(cellRect(kTitleRow, 6));
    p.setPen(pal.color(QPalette::Text));
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(title, Qt::AlignCenter, SolarMonthNames[m_selected.Month] + u' ' + QString::number(m_selected.Year));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    p.drawText(cellRect(kTitleRow, 0), Qt::AlignCenter, rtl ? QStringLiteral("›") : QStringLiteral("‹"));
    p.drawText(cellRect(kTitleRow, 6), Qt::AlignCenter, rtl ? QStringLiteral("‹") : QStringLiteral("›"));

    // Weekday initials, Saturday first.
    for (int dow = 0; dow < 7; ++dow)
        p.drawText(cellRect(kWeekdayRow, columnOfWeekday(dow)), Qt::AlignCenter, TFarDate::WeekDayNames[dow].left(1));

    const RecDate today = TFarDate::GetFarsiRecordDateNow();
    const int days = TFarDate::DaysInMonth(Shamsi, m_selected.Year, m_selected.Month);
    const int first = firstColumn();
    for (int day = 1; day <= days; ++day) {
        // With day 1 in column 3, day 12 is cell 14: the third week, column 0.
        const int cell = first + day - 1;
        const QRect r = cellRect(kFirstDayRow + cell / 7, cell % 7).adjusted(1, 1, -1, -1);
        const bool isSelected = day == m_selected.Day;
        const bool isToday = today == RecDate{m_selected.Year, m_selected.Month, Byte(day)};
        if (isSelected)
            p.fillRect(r, pal.highlight());
        if (isToday) {
            p.setPen(QPen(pal.color(QPalette::Highlight), 2));
            p.drawRect(r.adjusted(1, 1, -1, -1));
        }
        // When today is also selected, its frame has the colour of the fill behind it, and the
        // bold figure is what still marks it.
        p.setFont(isToday ? bold : font());
        p.setPen(pal.color(isSelected ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(r, Qt::AlignCenter, QString::number(day));
    }
}

void SolarMonthCalendar::keyPressEvent(QKeyEvent *event)
{
    const int forward = layoutDirection() == Qt::RightToLeft ? 1 : -1;
    switch (event->key()) {
    case Qt::Key_Left: moveDays(forward); break;
    case Qt::Key_Right: moveDays(-forward); break;
    case Qt::Key_Up: moveDays(-7); break;
    case Qt::Key_Down: moveDays(7); break;
    case Qt::Key_PageUp: moveMonths(-1); break;
    case Qt::Key_PageDown: moveMonths(1); break;
    case Qt::Key_Return:
    // Picks the current selection even if it was never moved, so Enter right after opening takes
    // the date shown.
    case Qt::Key_Enter: emit picked(selectedDate()); break;
    case Qt::Key_Escape: emit cancelled(); break;
    // Returns before accept() so that keys the calendar has no use for go on to the base class.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void SolarMonthCalendar::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The arrows change the month without emitting picked, so a popup stays open while the user
    // pages through.
    if (cellRect(kTitleRow, 0).contains(pos)) {
        moveMonths(-1);
        return;
    }
    if (cellRect(kTitleRow, 6).contains(pos)) {
        moveMonths(1);
        return;
    }
    const int days = TFarDate::DaysInMonth(Shamsi, m_selected.Year, m_selected.Month);
    for (int day = 1; day <= days; ++day) {
        const int cell = firstColumn() + day - 1;
        if (cellRect(kFirstDayRow + cell / 7, cell % 7).contains(pos)) {
            // The selection changes first, because picked carries selectedDate().
            select(RecDate{m_selected.Year, m_selected.Month, Byte(day)});
            emit picked(selectedDate());
            return;
        }
    }
}

// ---- SolarDateEdit ----

SolarDateEdit::SolarDateEdit(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this)),
      m_popup(new QFrame(this, Qt::Popup)), m_calendar(new SolarMonthCalendar(m_popup))
{
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);

    m_edit->setInputMask(ToQtInputMask(DateEditMask.isEmpty() ? SolarDateEditMask : DateEditMask));
    m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_edit->installEventFilter(this);
    AcceptLocalDigits(m_edit);
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    // QLineEdit sends textEdited for the user's changes but not for setText(), so setDate() called
    // from code never emits dateEdited. For typing the order is textEdited, dateChanged if the
    // value changed, then dateEdited.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        emit textEdited(text);
        const QString before = m_date;
        takeText();
        if (m_date != before)
            emit dateEdited(m_date);
    });

    m_button->setArrowType(Qt::DownArrow);
    // A click on the arrow must not take the focus from the edit, or it would count as leaving the
    // box.
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, &SolarDateEdit::showPopup);

    m_popup->setLayoutDirection(Qt::RightToLeft);
    m_popup->setFrameShape(QFrame::Box);
    auto *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(m_calendar);
    connect(m_calendar, &SolarMonthCalendar::picked, this, [this](const QString &date) {
        hidePopup();
        const QString before = m_date;
        setDate(date);
        if (m_date != before)
            emit dateEdited(m_date);
        m_edit->setFocus();
    });
    connect(m_calendar, &SolarMonthCalendar::cancelled, this, [this] {
        hidePopup();
        m_edit->setFocus();
    });
}

// Unlike typing, a text that is no valid date clears the value here. The check works on a copy, so
// a rejected text is shown as it was given and not as the check left it.
void SolarDateEdit::setDate(const QString &text)
{
    const QString date = LatinDigits(text);
    QString normal = date;
    if (TFarDate::CheckStrDateValid2(normal, Shamsi)) {
        m_edit->setText(normal);
        markInvalid(false);
        accept(normal);
        return;
    }
    m_edit->setText(date);
    markInvalid(hasDigits(date));
    accept(QString());
}

QString SolarDateEdit::text() const
{
    return m_edit->text();
}

bool SolarDateEdit::isValidDate() const
{
    return isComplete() && parseSolar(m_edit->text()) != RecDate{};
}

bool SolarDateEdit::isReadOnly() const
{
    return m_edit->isReadOnly();
}

// An open calendar is closed as well, since a pick from it would still change the date.
void SolarDateEdit::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_button->setEnabled(!readOnly);
    if (readOnly)
        hidePopup();
}

void SolarDateEdit::showPopup()
{
    if (isReadOnly())
        return;
    m_calendar->setSelectedDate(isValidDate() ? m_date : TFarDate::GetFarsiDateNow());
    // The popup's width must be settled before x is worked out. Right to left, the right edges
    // line up: a box 120 wide and a popup 260 wide give x = -140.
    m_popup->adjustSize();
    const int x = layoutDirection() == Qt::RightToLeft ? width() - m_popup->width() : 0;
    m_popup->move(mapToGlobal(QPoint(x, height())));
    m_popup->show();
    m_calendar->setFocus();
}

void SolarDateEdit::hidePopup()
{
    m_popup->hide();
}

bool SolarDateEdit::isPopupVisible() const
{
    return m_popup->isVisible();
}

bool SolarDateEdit::finishEntry()
{
    // Nothing to complain about: the user can't edit the box, left it empty, or entered a whole
    // valid date.
    if (isReadOnly() || !hasDigits(m_edit->text()) || isValidDate())
        return true;
    ShowMessageDlg(TFarDate::InvalidDateText, mtWarning, mbOK);
    m_edit->setFocus(Qt::OtherFocusReason);
    m_edit->selectAll();
    return false;
}

bool SolarDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        // Only the user's own move away; a window or popup taking the focus is no end of entry.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
            || reason == Qt::ShortcutFocusReason) {
            // After the focus has moved: the message is a window of its own.
            QTimer::singleShot(0, this, [this] {
                // Things may have changed before the timer fires: the window may be closing, the
                // focus may be back, or the calendar may be open. None of these ends the entry.
                if (isVisible() && !m_edit->hasFocus() && !isPopupVisible())
                    finishEntry();
            });
        }
    }
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) {
            showPopup();
            // The key is consumed here, so the line edit never sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// While a date is half typed or wrong, the text is marked but m_date keeps the last accepted value
// and no dateChanged goes out.
void SolarDateEdit::takeText()
{
    const QString text = m_edit->text();
    QString normal = text;
    if (!hasDigits(text)) {
        markInvalid(false);
        accept(QString());
    } else if (isComplete() && TFarDate::CheckStrDateValid2(normal, Shamsi)) {
        markInvalid(false);
        accept(normal);
    } else {
        markInvalid(true);
    }
}

// Every slot of the mask is filled, so "1403/12/3" on its way to "1403/12/30" is not yet a date.
bool SolarDateEdit::isComplete() const
{
    // The part of the mask after the semicolon is the character shown in unfilled slots;
    // displayText() is searched because text() leaves such blanks out. With "_" as blank,
    // "1403/12/3_" is incomplete. If the mask names none, the date check alone decides.
    const QString blank = m_edit->inputMask().section(u';', 1, 1);
    return blank.isEmpty() || !m_edit->displayText().contains(blank[0]);
}

// The value is stored before the signal, so a slot that reads date() gets the new one; setting the
// same value again is silent.
void SolarDateEdit::accept(const QString &value)
{
    if (value == m_date)
        return;
    m_date = value;
    emit dateChanged(m_date);
}

void SolarDateEdit::markInvalid(bool invalid)
{
    // The property remembers the current mark and reads as false before it is first set, so the
    // palette is touched only when the state flips and not at every key.
    if (property("invalidDate").toBool() == invalid)
        return;
    setProperty("invalidDate", invalid);
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::Text, invalid ? QColor(Qt::red) : palette().color(QPalette::Text));
    m_edit->setPalette(pal);
    m_edit->setToolTip(invalid ? TFarDate::InvalidDateText : QString());
}
