/*
 * Builds and runs two modal right-to-left dialogs whose sizes and positions are computed in the
 * constructors from font metrics, without layout managers. For a message, one table gives the
 * buttons their captions, object names and order; the text is broken into lines, measured and
 * placed, and a button, Esc or the close box ends exec() with a modal result. The input dialog
 * ends in accept or reject and hands its text back only after accept. The handler at the end
 * forwards its calls to the two static Execute methods.
 */
#include "common/ui/MessageDlgForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <bit>

#include "common/UtilsUnit.h"
#include "common/ui/WindowPlacement.h"

namespace {

const QString kTitleWarning = QStringLiteral("اخطار");
const QString kTitleError = QStringLiteral("خطا");
const QString kTitleInformation = QStringLiteral("اطلاع");
const QString kTitleConfirmation = QStringLiteral("تأييد");
const QString kCopyMessage = QStringLiteral("کپی پیام");
const QString kInputOK = QStringLiteral("تاييد");
const QString kInputCancel = QStringLiteral("لغو");

// One row of the button table: the bit tested against the set, the object name by which button()
// finds the widget, and the caption, which also counts towards the common button width.
struct ButtonSpec
{
    TMsgDlgBtn bit;
    const char *name;
    QString caption;
};

// In index order: bit i of the button set selects entry i.
const ButtonSpec kButtons[MsgDlgButtonCount] = {
    {mbYes, "Yes", QStringLiteral("بلي")},
    {mbNo, "No", QStringLiteral("خير")},
    {mbOK, "OK", QStringLiteral("تأييد")},
    {mbCancel, "Cancel", QStringLiteral("انصراف")},
    {mbAbort, "Abort", QStringLiteral("خاتمه")},
    {mbRetry, "Retry", QStringLiteral("سعي مجدد")},
    {mbIgnore, "Ignore", QStringLiteral("صرف نظر")},
    {mbAll, "All", QStringLiteral("همه")},
    {mbNoToAll, "NoToAll", QStringLiteral("لغو همه")},
    {mbYesToAll, "YesToAll", QStringLiteral("تأييد همه")},
    {mbHelp, "Help", QStringLiteral("راهنما")},
};

const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);
constexpr int kIconSize = 32;
constexpr int kCopyDividerLength = 27;

// Dialog units: a quarter of the average character width, an eighth of the character height.
class DialogUnits
{
public:
    // Averages the width over the 52 Latin letters in integer division, so an advance of 370
    // pixels gives a character width of 7.
    explicit DialogUnits(const QFontMetrics &fm)
        : m_charWidth(fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52),
          m_charHeight(fm.height())
    {
    }
    // Adding half the divisor rounds to the nearest pixel: with a character width of 7, 50 units
    // are (350 + 2) / 4 = 88, where plain division would give 87.
    int x(int units) const { return (units * m_charWidth + 2) / 4; }
    int y(int units) const { return (units * m_charHeight + 4) / 8; }

private:
    int m_charWidth;
    int m_charHeight;
};

// Bold Tahoma over the system's message font; the text in maroon, button captions in navy.
void applyDialogLook(QWidget *form, int pointSize)
{
    QFont font = QApplication::font("QMessageBox");
    font.setFamily(QStringLiteral("Tahoma"));
    font.setBold(true);
    // A pointSize of 0 keeps the size of the system's message font.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    // Must come before any measuring: both constructors take their metrics from font(), and the
    // child widgets made later inherit this font.
    form->setFont(font);
    QPalette palette = form->palette();
    palette.setColor(QPalette::WindowText, kMaroon);
    palette.setColor(QPalette::ButtonText, kNavy);
    form->setPalette(palette);
    form->setLayoutDirection(Qt::RightToLeft);
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint);
}

// Qt right-aligns a right-to-left line that ends in white space (the space a line wrapped at,
// the CR of a CRLF) off by that space's width and clips a letter at one end; so the message
// is broken into lines here, at the same width, each line without its trailing white space.
QString displayLines(const QString &msg, const QFont &font, int wrapWidth)
{
    QString text = msg;
    // CRLF goes first; replacing single CRs first would turn each CRLF into two line feeds and
    // show an empty line between paragraphs.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        // An empty paragraph still yields one valid line, so blank lines of the message survive. A
        // line's start and length are known only after setLineWidth has laid it out. A single word
        // wider than wrapWidth is not split, and the dialog grows to hold it.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrapWidth);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            lines.append(part);
        }
        layout.endLayout();
    }
    return lines.join(QLatin1Char('\n'));
}

void centreOnScreen(QWidget *form)
{
    // The screen's own origin is added because a second screen need not start at 0: on one at x
    // 1920, 1280 wide, a form 400 wide goes to 1920 + 440 = 2360. The form must have its final
    // size before this call.
    const QRect screen = form->screen()->geometry();
    form->move(screen.x() + (screen.width() - form->width()) / 2, screen.y() + (screen.height() - form->height()) / 2);
}

// The custom kind has no title of its own and takes the application's display name.
QString kindTitle(TMsgDlgType kind)
{
    switch (kind) {
    case mtWarning: return kTitleWarning;
    case mtError: return kTitleError;
    case mtInformation: return kTitleInformation;
    case mtConfirmation: return kTitleConfirmation;
    case mtCustom: break;
    }
    return QGuiApplication::applicationDisplayName();
}

// Returns false for the custom kind and then leaves icon as the caller set it, so the result must
// be tested before icon is used.
bool kindIcon(TMsgDlgType kind, QStyle::StandardPixmap &icon)
{
    switch (kind) {
    case mtWarning: icon = QStyle::SP_MessageBoxWarning; return true;
    case mtError: icon = QStyle::SP_MessageBoxCritical; return true;
    case mtInformation: icon = QStyle::SP_MessageBoxInformation; return true;
    case mtConfirmation: icon = QStyle::SP_MessageBoxQuestion; return true;
    case mtCustom: break;
    }
    return false;
}

} // namespace


// Works in a fixed order: look and title first, since they decide the metrics and the least width,
// then the measuring, then the fixed size, and last the child widgets placed inside it. Bits of
// the set beyond the button table are masked off, as the button count below would otherwise
// reserve room for buttons that are never made.
TMessageForm::TMessageForm(const QString &msg, TMsgDlgType kind, TMsgDlgButtons buttons, QWidget *parent)
    : QDialog(parent), m_message(msg), m_buttons(buttons & ((1 << MsgDlgButtonCount) - 1))
{
    applyDialogLook(this, 0);
    setWindowTitle(kindTitle(kind));

    const QFontMetrics fm(font());
    const DialogUnits du(fm);
    const int horzMargin = du.x(8);
    const int vertMargin = du.y(8);
    const int horzSpacing = du.x(10);
    const int vertSpacing = du.y(10);
    const int buttonHeight = du.y(16);
    int buttonWidth = du.x(50);
    // All buttons share one width, that of the widest caption in the set plus 8 pixels, but no
    // less than 50 dialog units.
    for (const ButtonSpec &spec : kButtons)
        if (m_buttons & spec.bit)
            buttonWidth = std::max(buttonWidth, fm.boundingRect(spec.caption).width() + 8);

    // Paths and Latin words keep their own order inside the Persian lines.
    const QString shown = IsolateLatinRuns(displayLines(msg, font(), screen()->geometry().width() / 2));
    // Measures the very text the label shows. The empty rectangle sets no wrap width, because the
    // lines are already broken.
    const QRect textRect = fm.boundingRect(QRect(), Qt::TextExpandTabs, shown);
    QStyle::StandardPixmap iconKind = QStyle::SP_MessageBoxWarning;
    const bool hasIcon = kindIcon(kind, iconKind);
    int iconTextWidth = textRect.width();
    int iconTextHeight = textRect.height();
    if (hasIcon) {
        iconTextWidth += kIconSize + horzSpacing;
        iconTextHeight = std::max(kIconSize, iconTextHeight);
    }
    const int buttonCount = std::popcount(unsigned(m_buttons));
    // Without buttons the width is 0; the formula alone would give minus one spacing.
    const int groupWidth = buttonCount > 0 ? buttonCount * buttonWidth + (buttonCount - 1) * horzSpacing : 0;
    // As wide as the title needs, so the title bar shows it whole.
    const int clientWidth = std::max(std::max(iconTextWidth, groupWidth) + 2 * horzMargin, TitleFitWidth(this, windowTitle()));
    // With characters 7 wide and 16 high, text of 150 by 20, an icon and two buttons 88 wide, the
    // content is 150 + 32 + 18 = 200 wide and the buttons 2 * 88 + 18 = 194, so the client width
    // is 200 + 2 * 14 = 228 if the title needs no more. The height is 32 + 20 + 32 + 2 * 16 = 116.
    const int clientHeight = iconTextHeight + vertSpacing + buttonHeight + 2 * vertMargin;
    setFixedSize(clientWidth, clientHeight);
    centreOnScreen(this);

    if (hasIcon) {
        Image = new QLabel(this);
        Image->setObjectName(QStringLiteral("Image"));
        Image->setPixmap(style()->standardIcon(iconKind, nullptr, this).pixmap(kIconSize, kIconSize));
        Image->setGeometry(horzMargin, vertMargin, kIconSize, kIconSize);
    }

    Message = new QLabel(shown, this);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setTextFormat(Qt::PlainText);
    // In a right-to-left widget Qt mirrors AlignRight to the left; AlignAbsolute keeps it on the
    // right.
    Message->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    Message->setGeometry(clientWidth - horzMargin - textRect.width(), vertMargin, textRect.width(), textRect.height());
    auto *copyAction = new QAction(kCopyMessage, Message);
    // Copies the message as it was given, without the line breaks and direction marks added for
    // display.
    connect(copyAction, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(m_message); });
    Message->addAction(copyAction);
    Message->setContextMenuPolicy(Qt::ActionsContextMenu);
    Message->installEventFilter(this);

    // Created from the highest index down and placed left to right, so the row reads
    // right to left from Yes.
    int x = (clientWidth - groupWidth) / 2;
    const int y = iconTextHeight + vertSpacing + vertMargin;
    const int defaultResult = DefaultButtonResult(m_buttons);
    const int focusResult = InitialFocusResult(kind, m_buttons);
    // In the example above the row starts at (228 - 194) / 2 = 17. With Yes and No, No is made
    // first at 17 and Yes follows at 17 + 88 + 18 = 123, on its right.
    for (int i = MsgDlgButtonCount - 1; i >= 0; --i) {
        const ButtonSpec &spec = kButtons[i];
        if (!(m_buttons & spec.bit))
            continue;
        const int result = ButtonModalResult(spec.bit);
        auto *button = new QPushButton(spec.caption, this);
        // button() looks the widget up by this name, so it must stay the one in the table.
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setProperty("modalResult", result);
        button->setGeometry(x, y, buttonWidth, buttonHeight);
        x += buttonWidth + horzSpacing;
        // Help leaves the dialog open; the other buttons end it with their modal result.
        if (spec.bit == mbHelp)
            connect(button, &QPushButton::clicked, this, [this] {
                // A dialog without a context of its own opens the help at its start.
                if (helpContext() != 0)
                    OpenHelpAtPage(helpContext());
                else
                    OpenHelpFile();
            });
        else
            connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        // The test for mrNone keeps a set without a default from giving that role to a button
        // whose own result is mrNone.
        if (result == defaultResult && defaultResult != mrNone)
            button->setDefault(true);
        if (result == focusResult)
            button->setFocus();
        // The focused button gets key presses before the form does, so the copy key and Esc are
        // caught at the button.
        button->installEventFilter(this);
        m_created.append(button);
    }
}

// The form lives on the stack and has no parent; the value passed to done() comes back through
// exec().
int TMessageForm::Execute(const QString &msg, TMsgDlgType kind, TMsgDlgButtons buttons)
{
    TMessageForm form(msg, kind, buttons);
    return form.exec();
}

// Returns nullptr for a button that is not in this dialog's set, as well as for a value the table
// does not hold.
QPushButton *TMessageForm::button(TMsgDlgBtn which) const
{
    for (int i = 0; i < MsgDlgButtonCount; ++i)
        if (kButtons[i].bit == which)
            return findChild<QPushButton *>(QString::fromLatin1(kButtons[i].name), Qt::FindDirectChildrenOnly);
    return nullptr;
}

// Sorts a copy, so that m_created keeps the creation order copyText() reads.
QList<QPushButton *> TMessageForm::buttonsLeftToRight() const
{
    QList<QPushButton *> row = m_created;
    std::sort(row.begin(), row.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    return row;
}

// Puts title, message and captions between divider lines, each caption followed by three spaces.
// The captions follow creation order, so a Yes and No set lists No first. An ampersand is dropped
// because in a button's text it marks the shortcut letter.
QString TMessageForm::copyText() const
{
    const QString divider = QString(kCopyDividerLength, QLatin1Char('-')) + QLatin1Char('\n');
    QString captions;
    for (const QPushButton *b : m_created)
        captions += b->text() + QStringLiteral("   ");
    captions.remove(QLatin1Char('&'));
    return divider + windowTitle() + QLatin1Char('\n') + divider + m_message + QLatin1Char('\n') + divider
           + captions + QLatin1Char('\n') + divider;
}

void TMessageForm::copyToClipboard()
{
    QApplication::beep();
    QGuiApplication::clipboard()->setText(copyText());
}

// Returns true when the key is used up, and both callers then stop its further handling. The
// modifiers must match exactly, so Ctrl+Shift+C is passed on.
bool TMessageForm::handleKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier) {
        copyToClipboard();
        return true;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc presses the cancel button; without one it does nothing.
        if (const int result = CancelButtonResult(m_buttons); result != mrNone)
            done(result);
        // Used up even when there is no cancel result: QDialog's own handling of Esc would call
        // reject() and close the dialog.
        return true;
    }
    return false;
}

// Returning true keeps a handled key from the watched widget, and so from travelling on to
// keyPressEvent for a second time.
bool TMessageForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TMessageForm::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

// Ends with mrCancel in place of QDialog's Rejected, so Execute returns mrCancel for a closed
// dialog even if the set has no Cancel button.
void TMessageForm::reject()
{
    // The close box.
    done(mrCancel);
}

// Places the widgets from top to bottom, each from the bottom of the one before, so the form's
// height is known only at the end. A prompt that wraps to more lines pushes down all that follows.
TInputQueryForm::TInputQueryForm(const QString &caption, const QString &prompt, const QString &value, bool masked,
                                 QWidget *parent)
    : QDialog(parent)
{
    applyDialogLook(this, 8);
    setWindowTitle(caption);

    const QFontMetrics fm(font());
    const DialogUnits du(fm);
    const int clientWidth = std::max(du.x(180), TitleFitWidth(this, caption));

    // The height of 0 does not limit the result; the rectangle grows with the wrapped lines, while
    // the width leaves 5 pixels free on each side.
    const QRect promptRect = fm.boundingRect(QRect(0, 0, clientWidth - 10, 0), Qt::TextWordWrap | Qt::AlignHCenter, prompt);
    Prompt = new QLabel(prompt, this);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    Prompt->setTextFormat(Qt::PlainText);
    Prompt->setWordWrap(true);
    Prompt->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Prompt->setGeometry((clientWidth - promptRect.width()) / 2, du.y(8), promptRect.width(), promptRect.height());

    Edit = new QLineEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    // Set before the text, so a longer starting value is cut to 255 characters.
    Edit->setMaxLength(255);
    Edit->setText(value);
    if (masked) {
        Edit->setEchoMode(QLineEdit::Password);
        // Character 42 is the asterisk, shown in place of the style's own password sign.
        Edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    const int editWidth = du.x(164);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a prompt at 16 with
    // height 20 has its bottom at 35, and the free space starts at 36.
    Edit->setGeometry((clientWidth - editWidth) / 2, Prompt->geometry().bottom() + 1 + du.y(3), editWidth,
                      Edit->sizeHint().height());
    Edit->selectAll();
    Edit->setFocus();

    // Side by side in reading order: OK on the right.
    const int buttonWidth = du.x(50);
    const int buttonHeight = du.y(14);
    const int gap = du.x(4);
    const int buttonTop = Edit->geometry().bottom() + 1 + 15;
    OKButton = new QPushButton(kInputOK, this);
    OKButton->setObjectName(QStringLiteral("OK"));
    // The pair sits around the middle: with a client width of 315, a gap of 7 and buttons 88 wide,
    // OK starts at 157 + 3 = 160 and Cancel at 157 - 3 - 88 = 66, ending before 154.
    OKButton->setGeometry(clientWidth / 2 + gap / 2, buttonTop, buttonWidth, buttonHeight);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    CancelButton = new QPushButton(kInputCancel, this);
    CancelButton->setObjectName(QStringLiteral("Cancel"));
    CancelButton->setGeometry(clientWidth / 2 - gap / 2 - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(clientWidth, buttonTop + buttonHeight + 13);
    centreOnScreen(this);
}

// Writes to value only after OK, so Cancel, Esc and the close box leave the caller's text as it
// was.
bool TInputQueryForm::Execute(const QString &caption, const QString &prompt, QString &value, bool masked)
{
    TInputQueryForm form(caption, prompt, value, masked);
    if (form.exec() != QDialog::Accepted)
        return false;
    value = form.Edit->text();
    return true;
}

// Hands on the modal result unchanged, including the mrCancel of a closed dialog.
int WidgetDialogHandler::messageDlg(const QString &msg, TMsgDlgType kind, TMsgDlgButtons buttons)
{
    return TMessageForm::Execute(msg, kind, buttons);
}

bool WidgetDialogHandler::inputQuery(const QString &caption, const QString &prompt, QString &value, bool masked)
{
    return TInputQueryForm::Execute(caption, prompt, value, masked);
}
