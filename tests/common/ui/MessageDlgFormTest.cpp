/*
 * Drives the message and input dialogs with key events and button clicks and checks their results,
 * button order, layout, copied text and width. A test usually builds a form directly, shows it
 * where keys or painting need a window, acts on it and reads result() or its child widgets. The
 * test of the modal calls queues its key presses on a timer first, because those calls block. The
 * clipboard, display name, data root and dialog handler belong to the whole process, so what one
 * test leaves there is seen by the next.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "common/ui/MessageDlgForm.h"
#include "common/ui/WindowPlacement.h"
#include "support/RecordingLauncher.h"

namespace {

const QString kWarning = QStringLiteral("اخطار");
const QString kError = QStringLiteral("خطا");
const QString kInformation = QStringLiteral("اطلاع");
const QString kConfirmation = QStringLiteral("تأييد");
// Captions in index order, Yes to Help.
const QStringList kCaptions = {QStringLiteral("بلي"), QStringLiteral("خير"), QStringLiteral("تأييد"),
                               QStringLiteral("انصراف"), QStringLiteral("خاتمه"), QStringLiteral("سعي مجدد"),
                               QStringLiteral("صرف نظر"), QStringLiteral("همه"), QStringLiteral("لغو همه"),
                               QStringLiteral("تأييد همه"), QStringLiteral("راهنما")};
const QString kCopyMessage = QStringLiteral("کپی پیام");
// Written with a plain alef, unlike the message form's "تأييد", which carries a hamza. Strings
// compare by code point, so the two constants can't stand in for each other.
const QString kInputOK = QStringLiteral("تاييد");
const QString kInputCancel = QStringLiteral("لغو");
// Holds its own line break, so the expected copy text adds "\n" after the title and the message
// but not after a divider.
const QString kDivider = QStringLiteral("---------------------------\n");
// One bit per button, from bit 0: for the 11 captions above, (1 << 11) - 1 = 2047 sets bits 0 to
// 10.
constexpr TMsgDlgButtons kAllButtons = (1 << MsgDlgButtonCount) - 1;

// A failed ASSERT in here leaves only this helper; the calling test goes on with its own checks.
void showAndWait(QWidget &w)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// Presses a key where the focus is, as the user would.
void press(QWidget &form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A form without a focused child gets the key itself. Otherwise the key goes to the child, and
    // one the child ignores, such as Escape on a button, travels up to the form.
    QWidget *target = form.focusWidget() ? form.focusWidget() : &form;
    QTest::keyClick(target, key, modifiers);
}

// One row of the key table. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits.
struct KeyCase
{
    const char *name;
    TMsgDlgType kind;
    TMsgDlgButtons buttons;
    Qt::Key key;
    int expected;
};

// Enter presses the focused button: No on a warning with Yes and No, Yes on a confirmation with
// the same two. Escape takes Cancel if it is there, then No, and on a form with a lone OK it gives
// mrOk.
const KeyCase kKeyCases[] = {
    {"WarningYesNoEnterIsNo", mtWarning, mbYes | mbNo, Qt::Key_Return, mrNo},
    {"ConfirmationYesNoEnterIsYes", mtConfirmation, mbYes | mbNo, Qt::Key_Return, mrYes},
    {"WarningYesNoCancelEnterIsNo", mtWarning, mbYes | mbNo | mbCancel, Qt::Key_Enter, mrNo},
    {"WarningOKEnterIsOK", mtWarning, mbOK, Qt::Key_Return, mrOk},
    {"WarningYesNoCancelEscIsCancel", mtWarning, mbYes | mbNo | mbCancel, Qt::Key_Escape, mrCancel},
    {"WarningYesNoEscIsNo", mtWarning, mbYes | mbNo, Qt::Key_Escape, mrNo},
    {"ConfirmationYesNoEscIsNo", mtConfirmation, mbYes | mbNo, Qt::Key_Escape, mrNo},
    {"WarningOKEscIsOK", mtWarning, mbOK, Qt::Key_Escape, mrOk},
    {"ErrorOKEscIsOK", mtError, mbOK, Qt::Key_Escape, mrOk},
    {"InformationOKEnterIsOK", mtInformation, mbOK, Qt::Key_Return, mrOk},
};

// GoogleTest finds this overload by the argument's type and prints the name; without it a failing
// case would show the struct as raw bytes.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class MessageFormKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(MessageFormKeys, KeyPressesTheRightButton)
{
    const KeyCase &c = GetParam();
    TMessageForm form(QStringLiteral("پیام"), c.kind, c.buttons);
    showAndWait(form);
    press(form, c.key);
    // Tells a key that was taken from one that was ignored, which the result alone need not show.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(MessageForm, MessageFormKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Abort, Retry and Ignore offer nothing Escape could stand for, so the key leaves the form open.
// Closing the window still ends it with mrCancel.
TEST(MessageForm, EscWithoutCancelButtonDoesNothing)
{
    TMessageForm form(QStringLiteral("پیام"), mtError, mbAbort | mbRetry | mbIgnore);
    showAndWait(form);
    press(form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_EQ(form.result(), mrCancel);
}

// The close box gives mrCancel even though no Cancel button is shown. Escape on the same two
// buttons gives mrNo, so the two ways out must not be merged.
TEST(MessageForm, CloseBoxReturnsCancelValue)
{
    TMessageForm form(QStringLiteral("پیام"), mtWarning, mbYes | mbNo);
    showAndWait(form);
    form.close();
    EXPECT_EQ(form.result(), mrCancel);
}

// The form is not shown here: the constructor has already placed and sized the buttons.
TEST(MessageForm, ButtonsReadRightToLeftFromYesWithHelpAtTheFarLeft)
{
    TMessageForm form(QStringLiteral("پیام"), mtCustom, kAllButtons);
    QStringList readingOrder;
    QStringList names;
    const QList<QPushButton *> row = form.buttonsLeftToRight();
    // The list starts at the left edge, so walking it backwards gives the order a right-to-left
    // reader sees, beginning with Yes.
    for (auto it = row.rbegin(); it != row.rend(); ++it) {
        readingOrder.append((*it)->text());
        names.append((*it)->objectName());
    }
    EXPECT_EQ(readingOrder, kCaptions);
    EXPECT_EQ(names, (QStringList{"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll",
                                  "YesToAll", "Help"}));
    for (QPushButton *b : row) {
        EXPECT_EQ(b->y(), row.first()->y());
        EXPECT_EQ(b->width(), row.first()->width());
        EXPECT_EQ(b->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    }
}

TEST(MessageForm, ShowsOnlyTheButtonsAsked)
{
    TMessageForm form(QStringLiteral("پیام"), mtWarning, mbYes | mbNo | mbCancel);
    QStringList captions;
    // Prepending turns the left-to-right list round: Cancel, No, Yes becomes Yes, No, Cancel,
    // which are captions 0, 1 and 3.
    for (QPushButton *b : form.buttonsLeftToRight())
        captions.prepend(b->text());
    EXPECT_EQ(captions, (QStringList{kCaptions[0], kCaptions[1], kCaptions[3]}));
    // Default button and focus differ on purpose in this check: Yes is marked as default while No
    // has the focus, and Enter goes by the focus, as the key table expects mrNo for these buttons.
    EXPECT_TRUE(form.button(mbYes)->isDefault());
    EXPECT_EQ(form.focusWidget(), form.button(mbNo));
}

TEST(MessageForm, EveryButtonReturnsItsValueAndHelpOpensTheDialogsHelp)
{
    // Results by bit index, Yes first. They are plain numbers, so a changed value behind an mr
    // constant fails here. The last entry, 0, belongs to Help, which gives no result.
    const int values[MsgDlgButtonCount] = {6, 7, 1, 2, 3, 4, 5, 12, 13, 14, 0};
    // Stops one short of the count to leave out Help, the last index, because it doesn't close the
    // form.
    for (int i = 0; i < MsgDlgButtonCount - 1; ++i) {
        TMessageForm form(QStringLiteral("پیام"), mtWarning, kAllButtons);
        showAndWait(form);
        // Index 3, for example, gives 1 << 3 = 8, the bit of Cancel, and the form must then return
        // values[3] = 2.
        form.button(TMsgDlgBtn(1 << i))->click();
        EXPECT_FALSE(form.isVisible()) << i;
        EXPECT_EQ(form.result(), values[i]) << i;
    }
    // The dialog has no help context of its own: Help opens the help at its start and the dialog stays.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Has to come before HelpFilePath() is asked for, since the path is built under this root; the
    // last checks expect the file in the temporary folder.
    SetDataRoot(root.path());
    // Opening a file for writing creates the file but not its folder.
    QDir().mkpath(QFileInfo(HelpFilePath()).absolutePath());
    QFile help(HelpFilePath());
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    RecordingLauncher launcher;
    // Declared after the recorder, so it is destroyed first and its pointer doesn't outlive the
    // object it points to.
    ScopedLauncher scoped(&launcher);
    TMessageForm form(QStringLiteral("پیام"), mtWarning, mbOK | mbHelp);
    showAndWait(form);
    form.button(mbHelp)->click();
    // Done before the checks below, because a failing ASSERT would leave the test and keep the
    // root on a temporary folder that is then deleted.
    SetDataRoot(QString());
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(form.helpContext(), 0);
    ASSERT_EQ(launcher.urls.size(), 1);
    EXPECT_EQ(launcher.urls.first().toLocalFile(), root.filePath(QStringLiteral("Help/Help_Tarnovelis.pdf")));
    // With help context 0 the URL names the file alone; a fragment would point to a place inside
    // it.
    EXPECT_FALSE(launcher.urls.first().hasFragment());
}

struct KindCase
{
    TMsgDlgType kind;
    QString title;
    bool icon;
};

TEST(MessageForm, TitleIconAndLookPerKind)
{
    // The mtCustom form has no title of its own kind and takes this name, so it must be set before
    // the forms are built.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("برنامه"));
    const KindCase cases[] = {{mtWarning, kWarning, true},
                              {mtError, kError, true},
                              {mtInformation, kInformation, true},
                              {mtConfirmation, kConfirmation, true},
                              {mtCustom, QStringLiteral("برنامه"), false}};
    for (const KindCase &c : cases) {
        TMessageForm form(QStringLiteral("پیام"), c.kind, mbOK);
        EXPECT_EQ(form.windowTitle(), c.title);
        EXPECT_EQ(form.Image != nullptr, c.icon);
        // Image is null for mtCustom, so its name, size and place are checked only where an icon
        // is expected.
        if (c.icon) {
            EXPECT_EQ(form.Image->objectName(), QStringLiteral("Image"));
            EXPECT_EQ(form.Image->geometry().size(), QSize(32, 32));
            // The icon stands left of the text although the form's layout direction is right to
            // left.
            EXPECT_LT(form.Image->x(), form.Message->x());
        }
        EXPECT_EQ(form.Message->objectName(), QStringLiteral("Message"));
        EXPECT_EQ(form.Message->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        EXPECT_TRUE(form.Message->font().bold());
        EXPECT_EQ(form.font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(form.layoutDirection(), Qt::RightToLeft);
    }
}

// A title never runs past the title bar: the dialog is as wide as its title needs, a short
// message under a long caption included.
TEST(MessageForm, TheTitleBarHasRoomForTheWholeTitle)
{
    const QString caption = QStringLiteral("لطفاً مبلغ تخفیف کلی فاکتور فروش جاری را وارد نمایید تا بر ردیفها تسهیم شود");
    TInputQueryForm input(caption, QStringLiteral("مبلغ:"), QString(), false);
    EXPECT_GE(input.width(), TitleFitWidth(&input, caption));
    // Shows that the measure follows the text; a function returning one large constant would pass
    // the check above.
    EXPECT_GT(TitleFitWidth(&input, caption), TitleFitWidth(&input, QStringLiteral("اطلاع")));
    TMessageForm message(QStringLiteral("بله"), mtConfirmation, mbYes);
    EXPECT_GE(message.width(), TitleFitWidth(&message, message.windowTitle()));
    // A window of a fixed width narrower than its title grows to it.
    QWidget narrow;
    narrow.setWindowTitle(caption);
    // Sets the minimum and maximum width both to 120, so FitTitle has to lift the limits as well
    // as resize.
    narrow.setFixedWidth(120);
    FitTitle(&narrow);
    // A title may need more than the screen has. With a work area 800 wide and a title needing
    // 900, a width of 780 is enough.
    EXPECT_GE(narrow.width(), std::min(TitleFitWidth(&narrow, caption), WorkAreaOf(&narrow).width() - 20));
}

TEST(MessageForm, LongMessageWrapsAtHalfTheScreenAndGrowsInHeight)
{
    const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
    QString longText;
    for (int i = 0; i < 60; ++i)
        longText += QStringLiteral("سند شماره %1 ثبت نشد ").arg(i);
    TMessageForm shortForm(QStringLiteral("سند ثبت نشد"), mtWarning, mbOK);
    TMessageForm longForm(longText, mtWarning, mbOK);

    EXPECT_LE(longForm.Message->width(), halfScreen);
    // Lines break between words, so the label may end short of the limit, but not by a quarter or
    // more: on a screen 1280 wide halfScreen is 640 and the width must lie from 481 to 640.
    EXPECT_GT(longForm.Message->width(), halfScreen * 3 / 4);
    EXPECT_LT(longForm.width(), halfScreen + 150);  // icon and margins beside the text
    EXPECT_GT(longForm.height(), shortForm.height() + 3 * longForm.fontMetrics().height());
    // A label lower than its size hint would cut off the last lines.
    EXPECT_GE(longForm.Message->height(), longForm.Message->sizeHint().height());
    // The text sits against the right margin, the buttons below it.
    EXPECT_EQ(longForm.width() - longForm.Message->geometry().right() - 1, longForm.Image->x());
    EXPECT_GT(longForm.button(mbOK)->y(), longForm.Message->geometry().bottom());
    EXPECT_LE(longForm.button(mbOK)->geometry().bottom(), longForm.height());
}

// Columns of the label's grab holding text ink, per line band: the span from the first to the last.
QList<int> inkSpanPerLine(QLabel &label, int lines)
{
    const QImage image = label.grab().toImage();
    const QColor background = label.palette().color(QPalette::Window);
    const qreal scale = image.devicePixelRatio();
    QList<int> spans;
    for (int line = 0; line < lines; ++line) {
        // Start values that any ink column replaces. A band without ink keeps right at -1, which
        // gives a span of 0 below.
        int left = image.width(), right = -1;
        // The height is cut into equal bands: 90 pixels and 3 lines give rows 0-29, 30-59 and
        // 60-89.
        const int top = int(line * image.height() / lines), bottom = int((line + 1) * image.height() / lines);
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Red and green are enough for the dark red text: on a background of (240, 240,
                // 240) the colour (128, 0, 0) differs by 112 + 240 = 352. Faint smoothing at the
                // edges, up to 16, doesn't count as ink.
                if (qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) > 16) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        // The grab is in device pixels and font metrics are in logical ones. Ink from column 20 to
        // 219 at scale 2 gives 200 / 2 = 100.
        spans.append(right < 0 ? 0 : int((right - left + 1) / scale));
    }
    return spans;
}

QString repeated(const QString &pattern, int count)
{
    // The pattern needs a %1; the running number makes each copy different, so a lost or swapped
    // piece shows in the word comparison.
    QString text;
    for (int i = 0; i < count; ++i)
        text += pattern.arg(i);
    return text;
}

struct WholeTextCase
{
    const char *name;
    QString msg;
};

void PrintTo(const WholeTextCase &c, std::ostream *os) { *os << c.name; }

class MessageFormWholeText : public ::testing::TestWithParam<WholeTextCase>
{
};

// A right-to-left line ending in white space used to lose its first letter at the right edge
// (or its last at the left): every line's ink must be as wide as the line's own glyphs.
TEST_P(MessageFormWholeText, EveryLineShowsAllItsLetters)
{
    const WholeTextCase &c = GetParam();
    TMessageForm form(c.msg, mtWarning, mbOK);
    showAndWait(form);
    // The label's text already holds a "\n" at each break, those made by wrapping included, so
    // each piece is one painted line and one band of the grab.
    const QStringList lines = form.Message->text().split(QLatin1Char('\n'));
    const QFontMetrics fm(form.Message->font());
    const QList<int> spans = inkSpanPerLine(*form.Message, int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        // Two pixels are allowed for rounding and edge smoothing; a missing letter costs more than
        // that.
        EXPECT_GE(spans[i], fm.tightBoundingRect(lines[i]).width() - 2) << "line " << i;
        EXPECT_LE(fm.horizontalAdvance(lines[i]), form.Message->width()) << "line " << i;
    }
    // Comparing words lets the form change white space and add breaks, but not drop, split or
    // reorder a word.
    QStringList words = form.Message->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    EXPECT_EQ(words, c.msg.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts));
    EXPECT_LE(form.Message->width(), QGuiApplication::primaryScreen()->geometry().width() / 2);
    // The copy must be the message as given, with its "\r\n" or trailing spaces, rather than the
    // wrapped text of the label.
    form.Message->actions().first()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.msg);
}

INSTANTIATE_TEST_SUITE_P(
    MessageForm, MessageFormWholeText,
    ::testing::Values(WholeTextCase{"CrLf", QStringLiteral("لطفاً سند را ذخیره کنید!\r\nدکمه ثبت را بزنید.")},
                      WholeTextCase{"SpacesBeforeTheBreak", QStringLiteral("لطفاً سند را ذخیره کنید!   \nلطفاً")},
                      WholeTextCase{"Wrapped", repeated(QStringLiteral("لطفاً سند %1 ثبت نشد "), 14)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MessageForm, CtrlCCopiesTheWholeDialog)
{
    const QString msg = QStringLiteral("حذف شود؟\ndetail");
    TMessageForm form(msg, mtWarning, mbYes | mbNo);
    showAndWait(form);
    // Without this, text left by an earlier copy could hide a key press that copied nothing.
    QGuiApplication::clipboard()->clear();
    press(form, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(form.isVisible());
    // Title, message and captions stand between dividers. The captions follow the screen from left
    // to right, No before Yes, and three spaces come after each, the last one too.
    const QString expected = kDivider + kWarning + "\n" + kDivider + msg + "\n" + kDivider + kCaptions[1] + "   "
                             + kCaptions[0] + "   " + "\n" + kDivider;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

TEST(MessageForm, MessageMenuCopiesTheMessage)
{
    TMessageForm form(QStringLiteral("متن پیام"), mtInformation, mbOK);
    // Must hold before first() is called, which is not allowed on an empty list.
    ASSERT_EQ(form.Message->actions().size(), 1);
    QAction *copy = form.Message->actions().first();
    EXPECT_EQ(copy->text(), kCopyMessage);
    // With this policy Qt builds the right-click menu from the label's actions, so the copy action
    // needs no menu code.
    EXPECT_EQ(form.Message->contextMenuPolicy(), Qt::ActionsContextMenu);
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("متن پیام"));
}

// Runs `drive` on the modal dialog once it is shown.
void whenModalShown(std::function<void(QWidget *)> drive)
{
    // A zero timer fires once an event loop runs, here the modal dialog's own, so this must be
    // called before the blocking call. The function is captured by copy because this helper has
    // returned by then. A drive that doesn't close the dialog leaves the call waiting.
    QTimer::singleShot(0, [drive] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        drive(modal);
    });
}

TEST(WidgetDialogHandler, ShowsTheRealDialogs)
{
    WidgetDialogHandler handler;
    // The handler is a local object, so the previous one is put back at the end; otherwise the
    // process would keep a pointer to a destroyed handler.
    DialogHandler *previous = SetDialogHandler(&handler);

    whenModalShown([](QWidget *dialog) { QTest::keyClick(dialog->focusWidget(), Qt::Key_Return); });
    EXPECT_EQ(ShowMessageDlg(QStringLiteral("ذخیره شود؟"), mtConfirmation, mbYes | mbNo), mrYes);

    // The field opens with its value selected, so the typed date replaces 1403/01/01 instead of
    // being added to it, and Enter writes it back to value.
    whenModalShown([](QWidget *dialog) {
        QTest::keyClicks(dialog->focusWidget(), QStringLiteral("1403/01/02"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    QString value = QStringLiteral("1403/01/01");
    EXPECT_TRUE(ShowInputQuery(QStringLiteral("تاریخ"), QStringLiteral("تاریخ را وارد کنید"), value));
    EXPECT_EQ(value, QStringLiteral("1403/01/02"));

    SetDialogHandler(previous);
}

TEST(InputQueryForm, ShowsCaptionPromptAndSelectedValue)
{
    TInputQueryForm form(QStringLiteral("عنوان"), QStringLiteral("مقدار را وارد کنید"), QStringLiteral("12"), false);
    showAndWait(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("عنوان"));
    EXPECT_EQ(form.Prompt->text(), QStringLiteral("مقدار را وارد کنید"));
    EXPECT_TRUE(form.Prompt->wordWrap());
    EXPECT_LE(form.Prompt->width(), form.width() - 10);
    EXPECT_EQ(form.Edit->text(), QStringLiteral("12"));
    // The selection is what lets a user type a new value straight away; the key tests below depend
    // on it.
    EXPECT_EQ(form.Edit->selectedText(), QStringLiteral("12"));
    EXPECT_EQ(form.focusWidget(), form.Edit);
    EXPECT_EQ(form.Edit->maxLength(), 255);
    EXPECT_EQ(form.Edit->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(form.OKButton->text(), kInputOK);
    EXPECT_EQ(form.CancelButton->text(), kInputCancel);
    EXPECT_GT(form.OKButton->x(), form.CancelButton->x());  // OK first in reading order
    // bottom() is the last row inside the button, hence the extra 1: a form 120 high with a button
    // from row 82 to 106 leaves 120 - 106 - 1 = 13.
    EXPECT_EQ(form.height() - form.OKButton->geometry().bottom() - 1, 13);
    EXPECT_EQ(form.OKButton->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
}

struct InputCase
{
    const char *name;
    bool masked;
    Qt::Key finish;  // Key_unknown: the Cancel button
    bool expectedOk;
};

const InputCase kInputCases[] = {
    {"EnterAccepts", false, Qt::Key_Return, true},
    {"MaskedEnterAccepts", true, Qt::Key_Return, true},
    {"EscCancels", false, Qt::Key_Escape, false},
    {"CancelButtonCancels", false, Qt::Key_unknown, false},
};

void PrintTo(const InputCase &c, std::ostream *os) { *os << c.name; }

class InputQueryKeys : public ::testing::TestWithParam<InputCase>
{
};

// The form itself leaves the caller's value alone, so the test does the caller's part: it takes
// the edit's text after Accepted and keeps "old" otherwise.
TEST_P(InputQueryKeys, EditedTextReturnsOnlyOnOK)
{
    const InputCase &c = GetParam();
    QString value = QStringLiteral("old");
    TInputQueryForm form(QStringLiteral("c"), QStringLiteral("p"), value, c.masked);
    showAndWait(form);
    QTest::keyClicks(form.Edit, QStringLiteral("new"));  // replaces the selected value
    // Typing over the selected "old" leaves three characters, shown as three asterisks, while
    // text() still returns what was typed.
    if (c.masked)
        EXPECT_EQ(form.Edit->displayText(), QStringLiteral("***"));
    if (c.finish == Qt::Key_unknown)
        form.CancelButton->click();
    else
        QTest::keyClick(form.Edit, c.finish);
    EXPECT_FALSE(form.isVisible());
    const bool ok = form.result() == QDialog::Accepted;
    EXPECT_EQ(ok, c.expectedOk);
    if (ok)
        value = form.Edit->text();
    EXPECT_EQ(value, c.expectedOk ? QStringLiteral("new") : QStringLiteral("old"));
}

INSTANTIATE_TEST_SUITE_P(InputQueryForm, InputQueryKeys, ::testing::ValuesIn(kInputCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(InputQueryForm, EditTakesAtMost255Characters)
{
    TInputQueryForm form(QStringLiteral("c"), QStringLiteral("p"), QString(), false);
    showAndWait(form);
    // Sends 300 separate key presses; the field drops the 45 beyond its limit and keeps the rest.
    QTest::keyClicks(form.Edit, QString(300, QLatin1Char('x')));
    EXPECT_EQ(form.Edit->text().size(), 255);
}

} // namespace

// A path inside a Persian message reads left to right as a whole: its separators stay
// between its names instead of moving to the edges of the right-to-left line.
TEST(MessageForm, APathInAPersianMessageKeepsItsOrder)
{
    const QString path = QStringLiteral("/home/ali/Data/TGM1403.db");
    const QString msg = QStringLiteral("فايل پشتيبان در مسير زير ذخيره شد: ") + path;
    TMessageForm form(msg, mtInformation, mbOK);
    showAndWait(form);
    const QString shown = form.Message->text();
    // Looks for the path as one unbroken piece: the form may put characters around it, but one
    // inside it would make the search fail.
    const qsizetype start = shown.indexOf(path);
    ASSERT_GE(start, 0);

    // The label doesn't tell where its characters are, so the same text and font are laid out
    // again, right to left, to ask for positions.
    QTextLayout layout(shown, form.Message->font());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // The path ends the sentence, so it is the left end of the line: its leading "/" first,
    // then each character to the right of the one before.
    const QFontMetricsF fm(form.Message->font());
    // The cursor after the leading "/" has to be at least that character's width from the left
    // end; the 1 allows for rounding.
    EXPECT_GE(layout.lineAt(0).cursorToX(int(start + 1)), fm.horizontalAdvance(QLatin1Char('/')) - 1)
        << "the leading separator is not at the left of the path";
    qreal previous = -1;
    // Each position must be right of the last, starting from -1 so that the first one passes. The
    // place after the final character is left out, because where the direction changes the cursor
    // can belong to either side.
    for (qsizetype i = start + 1; i < start + path.size(); ++i) {
        const qreal x = layout.lineAt(0).cursorToX(int(i));
        EXPECT_GT(x, previous) << "character " << i - start << " of the path is out of order";
        previous = x;
    }
    form.Message->actions().first()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), msg) << "the copy is the message itself";
}
