/*
 * Gives the data windows their shared look and keyboard behaviour. DataWindow's event filter
 * offers each key press to EnterAsTab first and then to HandleNavigatorKeys, which acts through
 * the navigator's buttons or directly on its dataset. When a window is shown, it has its
 * navigators styled, its bound fields aligned and its grids sized; AutoSizeGridColumns calls
 * StyleDBGrid, which installs the delegate that paints the striped rows, before it restores a
 * saved layout or computes widths. The keyboard layout and lock key functions open an X11
 * connection for the length of one call and answer false on other platforms.
 */
#include "common/ui/DataWindowUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QTextEdit>
#include <QToolButton>

#include "common/DataWindowUnit.h"
#include "common/UtilsUnit.h"
#include "platform/ui/GridLayoutView.h"
#include "platform/DataSet.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/SolarDateEdit.h"

namespace {

// The glyph coordinates below are written for a 16 by 16 box, so another size needs new
// coordinates as well; only the mirroring follows this constant.
constexpr int GlyphSize = 16;

// Draws one button's symbol in the given ink on a transparent ground. A button without a case in
// the switch gets a blank picture.
QPixmap drawGlyph(TNavigateBtn button, const QColor &ink)
{
    QPixmap pixmap(GlyphSize, GlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    // Rows run right to left: the first row is towards the right.
    const QPolygonF towardsStart({QPointF(11, 3), QPointF(11, 13), QPointF(5, 8)});
    // Reflects a shape about the vertical middle: the tip at x = 5 goes to 16 - 5 = 11, so the
    // left-pointing triangle points right. The polygon is taken by value, so the constant shape
    // stays usable for the other direction.
    const auto mirrored = [](QPolygonF poly) {
        for (QPointF &pt : poly)
            pt.setX(GlyphSize - pt.x());
        return poly;
    };
    switch (button) {
    case nbFirst:
        // The shift by one pixel moves the tip from x = 11 to 10 and leaves a gap before the bar
        // at x = 13, which is drawn with a pen 2 wide. The nbLast case does the same on the other
        // side.
        p.drawPolygon(mirrored(towardsStart).translated(-1, 0));
        p.drawLine(QPointF(13, 3), QPointF(13, 13));
        break;
    case nbPrior: p.drawPolygon(mirrored(towardsStart)); break;
    case nbNext: p.drawPolygon(towardsStart); break;
    case nbLast:
        p.drawPolygon(towardsStart.translated(1, 0));
        p.drawLine(QPointF(3, 3), QPointF(3, 13));
        break;
    case nbInsert:
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case nbDelete: p.drawLine(QPointF(3, 8), QPointF(13, 8)); break;
    case nbEdit:
        p.drawLine(QPointF(4, 12), QPointF(12, 4));
        p.drawLine(QPointF(3, 13), QPointF(5, 13));
        break;
    case nbPost:
    case nbApplyUpdates:
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
        break;
    case nbCancel:
    case nbCancelUpdates:
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case nbRefresh: {
        p.setBrush(Qt::NoBrush);
        // QPainter counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arc starts at the top and runs three quarters round, leaving the upper right open
        // for the arrow head drawn next.
        p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(11, 3), QPointF(8, 5)}));
        break;
    }
    }
    // The two update buttons reuse the tick and the cross, so a thin frame tells them from nbPost
    // and nbCancel. The half-pixel offsets centre the 1-wide pen on whole pixels, which keeps the
    // frame sharp under antialiasing.
    if (button == nbApplyUpdates || button == nbCancelUpdates) {
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
    }
    return pixmap;
}

// Qt reports the main key as Key_Return and the one on the numeric keypad as Key_Enter; both
// count.
bool isEditKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// ---- X11 through the library the desktop already has loaded; nothing elsewhere ----

struct XkbState {
    // The field order and types must match Xlib's XkbStateRec, because XkbGetState fills this
    // memory directly. Unused fields have to stay, or locked_group and locked_mods would be read
    // from the wrong offsets.
    unsigned char group, locked_group;
    unsigned short base_group, latched_group;
    unsigned char mods, base_mods, latched_mods, locked_mods, compat_state, grab_mods, compat_grab_mods,
        lookup_mods, compat_lookup_mods;
    unsigned short ptr_buttons;
};

// A private connection to the X server with the Xlib functions resolved at run time, so the
// program does not link to X11. Ask usable() first: the other methods call function pointers that
// are null when the set-up did not succeed.
class X11Keyboard
{
public:
    X11Keyboard()
    {
        // On any platform plug-in but xcb the object stays without a display, and usable() answers
        // false.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        m_lib.setFileNameAndVersion(QStringLiteral("X11"), 6);
        if (!m_lib.load())
            return;
        openDisplay = reinterpret_cast<void *(*)(const char *)>(m_lib.resolve("XOpenDisplay"));
        closeDisplay = reinterpret_cast<int (*)(void *)>(m_lib.resolve("XCloseDisplay"));
        getState = reinterpret_cast<int (*)(void *, unsigned, XkbState *)>(m_lib.resolve("XkbGetState"));
        lockGroup = reinterpret_cast<int (*)(void *, unsigned, unsigned)>(m_lib.resolve("XkbLockGroup"));
        lockModifiers =
            reinterpret_cast<int (*)(void *, unsigned, unsigned, unsigned)>(m_lib.resolve("XkbLockModifiers"));
        keysymToModifiers = reinterpret_cast<unsigned (*)(void *, unsigned long)>(m_lib.resolve("XkbKeysymToModifiers"));
        flush = reinterpret_cast<int (*)(void *)>(m_lib.resolve("XFlush"));
        // The display is opened only when every function was found, so a non-null m_display also
        // vouches for all the pointers. A null name means the display given by the environment.
        if (openDisplay && closeDisplay && getState && lockGroup && lockModifiers && keysymToModifiers && flush)
            m_display = openDisplay(nullptr);
    }
    ~X11Keyboard()
    {
        if (m_display)
            closeDisplay(m_display);
    }
    bool usable() const { return m_display != nullptr; }

    // Locks the keyboard group with this 0-based index. False means that nothing was changed,
    // either because the state could not be read or because the group was already locked.
    bool selectGroup(unsigned group)
    {
        XkbState state{};
        if (getState(m_display, UseCoreKbd, &state) != 0 || state.locked_group == group)
            return false;
        lockGroup(m_display, UseCoreKbd, group);
        // Xlib buffers requests; the flush sends the change at once.
        flush(m_display);
        return true;
    }
    // Switches a lock key on or off. False means no change: no modifier is bound to the keysym,
    // the state could not be read, or the lock already is as wanted.
    bool setLock(unsigned long keysym, bool on)
    {
        const unsigned mask = keysymToModifiers(m_display, keysym);
        XkbState state{};
        if (mask == 0 || getState(m_display, UseCoreKbd, &state) != 0 || bool(state.locked_mods & mask) == on)
            return false;
        // The first mask names the modifiers to touch and the second their new values, so other
        // locks keep their state. With a mask of 0x10, switching on passes 0x10 and 0x10,
        // switching off 0x10 and 0.
        lockModifiers(m_display, UseCoreKbd, mask, on ? mask : 0);
        flush(m_display);
        return true;
    }

private:
    static constexpr unsigned UseCoreKbd = 0x0100;
    QLibrary m_lib;
    void *m_display = nullptr;
    void *(*openDisplay)(const char *) = nullptr;
    int (*closeDisplay)(void *) = nullptr;
    int (*getState)(void *, unsigned, XkbState *) = nullptr;
    int (*lockGroup)(void *, unsigned, unsigned) = nullptr;
    int (*lockModifiers)(void *, unsigned, unsigned, unsigned) = nullptr;
    unsigned (*keysymToModifiers)(void *, unsigned long) = nullptr;
    int (*flush)(void *) = nullptr;
};

// The configured layouts in group order, as the X server's keyboard setup lists them.
QStringList x11Layouts()
{
    QProcess query;
    query.start(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
    // This blocks the caller for up to two seconds. A program that is not installed, is too slow
    // or fails gives an empty list, which SwitchKeyboardLayout treats as layout not found.
    if (!query.waitForFinished(2000) || query.exitCode() != 0)
        return {};
    const QStringList lines = QString::fromLocal8Bit(query.readAllStandardOutput()).split(QLatin1Char('\n'));
    // A line such as "layout:     us,ir" loses its 7-character label and its blanks and becomes
    // "us", "ir"; the position in the list is the group number that selectGroup expects.
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("layout:")))
            return line.mid(7).trimmed().split(QLatin1Char(','));
    return {};
}

} // namespace

// ---------------------------------------------------------------- navigator

QIcon NavigatorGlyph(TNavigateBtn Button)
{
    QIcon icon;
    // The disabled state gets its own grey drawing, so Qt does not derive one from the navy
    // picture.
    icon.addPixmap(drawGlyph(Button, QColor(0, 0, 128)), QIcon::Normal);
    icon.addPixmap(drawGlyph(Button, QColor(160, 160, 160)), QIcon::Disabled);
    return icon;
}

void StyleDBNavigator(DBNavigator *Navigator)
{
    // Hiding the edit button also makes NavButtonUsable answer false for it.
    Navigator->setButtonVisible(nbEdit, false);
    Navigator->setAutoFillBackground(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    // The loop casts 0 to NavigateBtnCount - 1 to the enumeration, so its values must be
    // consecutive from 0 and the navigator must have a button for each, hidden ones included.
    for (int i = 0; i < NavigateBtnCount; ++i) {
        const auto b = TNavigateBtn(i);
        QToolButton *button = Navigator->button(b);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setIcon(NavigatorGlyph(b));
        button->setIconSize(QSize(GlyphSize, GlyphSize));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setText(NavButtonCaption(b));
        button->setToolTip(NavButtonHint(b));
        button->setFont(font);
        QPalette pal = button->palette();
        pal.setColor(QPalette::ButtonText, NavigatorCaptionColor);
        button->setPalette(pal);
    }
}

// A null navigator counts as having no usable button, which lets the key handling run in windows
// without one.
bool NavButtonUsable(const DBNavigator *Navigator, TNavigateBtn Button)
{
    return Navigator && Navigator->isButtonVisible(Button) && Navigator->isButtonEnabled(Button);
}

// ---------------------------------------------------------------- keys

void PressHelp(QWidget *Form)
{
    // F1 does what the window's own help button does: the guide at the window's page.
    const auto buttons = Form ? Form->findChildren<QAbstractButton *>() : QList<QAbstractButton *>();
    // The first enabled button with one of the two names wins; a disabled one is passed over.
    // Without a match, or without a form, the help file is opened with no page given.
    for (QAbstractButton *button : buttons)
        if ((button->objectName() == QLatin1String("SpeedBtnHelp") || button->objectName() == QLatin1String("BitBtnHelp"))
            && button->isEnabled()) {
            button->click();
            return;
        }
    OpenHelpFile();
}

// The answer tells whether the key is used up, not whether something happened. Plain function keys
// are swallowed even when their button is unusable, while a Ctrl combination whose button is
// unusable is declined and may still reach the window's own handleKey.
bool HandleNavigatorKeys(DBNavigator *Navigator, QWidget *Form, QKeyEvent *Key)
{
    const auto pressIfUsable = [Navigator](TNavigateBtn b) {
        if (!NavButtonUsable(Navigator, b))
            return false;
        Navigator->press(b);
        return true;
    };
    // Every key with Ctrl is settled in this block, so Ctrl+F2 never posts and Ctrl+F10 never
    // closes the window.
    if (Key->modifiers() & Qt::ControlModifier) {
        switch (Key->key()) {
        case Qt::Key_End: return pressIfUsable(nbLast);
        case Qt::Key_Home: return pressIfUsable(nbFirst);
        case Qt::Key_Insert: return pressIfUsable(nbInsert);
        case Qt::Key_Delete: return pressIfUsable(nbDelete);
        default: return false;
        }
    }
    DataSet *ds = Navigator ? Navigator->dataSet() : nullptr;
    switch (Key->key()) {
    case Qt::Key_Escape:
        // A data window is not closed by Esc; it only drops the row's changes.
        if (ds && NavButtonUsable(Navigator, nbCancel) && ds->isEditing())
            ds->cancel();
        // Taken even with nothing to cancel, since QDialog would otherwise close the window on
        // Esc.
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Moves five rows, whatever the height of the grid. The keys are used up without an active
        // dataset too.
        if (ds && ds->isActive())
            ds->moveBy(Key->key() == Qt::Key_PageUp ? -5 : 5);
        return true;
    case Qt::Key_F1: PressHelp(Form); return true;
    case Qt::Key_F2: pressIfUsable(nbPost); return true;
    case Qt::Key_F3: pressIfUsable(nbInsert); return true;
    case Qt::Key_F4: pressIfUsable(nbCancel); return true;
    case Qt::Key_F5: pressIfUsable(nbRefresh); return true;
    case Qt::Key_F10:
        if (Form)
            Form->close();
        return true;
    default: return false;
    }
}

// The name matters beyond styling: PressHelp finds a window's help button by its object name. The
// parent, when given, owns the button.
QPushButton *NamedButton(const QString &Name, const QString &Caption, QWidget *Parent)
{
    auto *b = new QPushButton(Caption, Parent);
    b->setObjectName(Name);
    b->setAutoDefault(false);
    return b;
}

bool EnterAsTab(QWidget *Control, QKeyEvent *Key)
{
    // Enter on the keypad carries KeypadModifier, which is therefore ignored; with Shift, Ctrl or
    // Alt the key is left to others.
    if (!Control || !isEditKey(Key) || (Key->modifiers() & ~Qt::KeypadModifier))
        return false;
    // Multi-line editors need Enter for their line breaks.
    if (qobject_cast<QPlainTextEdit *>(Control) || qobject_cast<QTextEdit *>(Control))
        return false;
    // A Tab moves the focus on (from a button too: Enter never presses one, Space does); in a
    // grid (or its cell editor) it moves to the next cell.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The event is delivered before the call returns, so it may live on the stack. It passes the
    // application's event filters again, where this function declines it because it is a Tab, so
    // there is no endless loop.
    QCoreApplication::sendEvent(Control, &tab);
    return true;
}

// Lets Up and Down move the grid's dataset while the focus is in another control. With the focus
// on the grid itself the keys are declined and left to it. Arrows from the numeric keypad are
// declined too, because they carry KeypadModifier.
bool GridArrowKeys(DBGrid *Grid, QKeyEvent *Key)
{
    DataSet *ds = Grid ? Grid->dataSet() : nullptr;
    if (!ds || Grid->hasFocus() || Key->modifiers() != Qt::NoModifier)
        return false;
    if (Key->key() == Qt::Key_Up)
        ds->prior();
    else if (Key->key() == Qt::Key_Down)
        ds->next();
    else
        return false;
    return true;
}

// ---------------------------------------------------------------- fields

void SetDBControlsAlignment(QWidget *Form, Qt::Alignment Alignment)
{
    // The bound controls are found through their data links, so controls without a link keep their
    // alignment. A link without a control matches none of the casts and is skipped.
    const auto links = Form->findChildren<FieldDataLink *>();
    for (FieldDataLink *link : links) {
        QWidget *control = link->control();
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setAlignment(Alignment);
        else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
            combo->lineEdit()->setAlignment(Alignment);
        else if (auto *label = qobject_cast<QLabel *>(control); label && label->pixmap().isNull())
            label->setAlignment(Alignment | Qt::AlignVCenter);
        else if (auto *date = qobject_cast<SolarDateEdit *>(control))
            if (auto *inner = date->findChild<QLineEdit *>())
                inner->setAlignment(Alignment);
    }
}

// ---------------------------------------------------------------- grids

QFont GridTitleFont()
{
    QFont font(QStringLiteral("Nazanin"));
    font.setPointSize(11);
    font.setBold(true);
    return font;
}

void StyleDBGrid(DBGrid *Grid)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    Grid->setFont(font);
    // The row height follows the font's height plus 4 pixels, so it adapts to the screen's
    // resolution.
    Grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    QHeaderView *header = Grid->horizontalHeader();
    header->setFont(GridTitleFont());
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: %2; "
                                         "border: 0px; border-left: 1px solid gray; border-bottom: 1px solid gray; }")
                              .arg(GridFixedColor.name(), GridTitleColor.name()));
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The window styles its grids each time it is shown. A view does not delete a delegate it
    // replaces, so without this check each showing would leave one more behind as the grid's
    // child.
    if (!qobject_cast<StripedGridDelegate *>(Grid->itemDelegate()))
        Grid->setItemDelegate(new StripedGridDelegate(Grid));
}

void AutoSizeGridColumns(DBGrid *Grid)
{
    DataSet *ds = Grid->dataSet();
    if (ds)
        RequeryKeepPosition(*ds);
    // Styled first: the titles are measured in the header's own font and borders.
    StyleDBGrid(Grid);
    // A saved layout takes precedence; widths are computed only when none could be loaded.
    if (!LoadGridLayout(Grid)) {
        const QFontMetrics title(GridTitleFont());
        const DBGridModel *model = Grid->gridModel();
        QList<TGridColumnSizing> columns;
        for (int i = 0; i < model->columnCount(); ++i) {
            const int field = model->fieldColumn(i);
            TGridColumnSizing c;
            c.Visible = !Grid->isColumnHidden(i);
            c.HasField = field >= 0;
            if (field >= 0)
                c.Tag = GridFieldBaseWidth(ds->fieldInfo(field).type, ds->fieldInfo(field).length);
            // The title with the header's own margins around it, so that it is never cut.
            c.TitleWidth = std::max(title.horizontalAdvance(model->columns().at(i).title),
                                    Grid->horizontalHeader()->sectionSizeHint(i));
            columns << c;
        }
        const QList<int> widths = ComputeGridColumnWidths(
            columns, {Grid->viewport()->width(), Grid->showGrid(), !Grid->verticalHeader()->isHidden()});
        // A width of 0 or less leaves the column as it is.
        for (int i = 0; i < widths.size(); ++i)
            if (widths.at(i) > 0)
                Grid->setColumnWidth(i, widths.at(i));
    }
}

int AddGridColumn(DBGrid *Grid, const QString &FieldName, const QString &Caption)
{
    return Grid->addColumn({FieldName, Caption, 100, true, true});
}

// Paints one cell. RecNo counts from 1, so the first record takes the odd colour; highlighting
// overrides the stripes.
void DrawStripedGridCell(QPainter *Painter, const QRect &Rect, const QString &Text, int RecNo, bool Highlighted)
{
    const QColor back = Highlighted ? GridCurrentRowColor : (RecNo % 2 == 1 ? GridOddRowColor : GridEvenRowColor);
    // The clip and the pen set here must not carry over to the next cell, hence the save and
    // restore. The clip also keeps a long text out of the neighbouring cells.
    Painter->save();
    Painter->fillRect(Rect, back);
    Painter->setPen(Highlighted ? GridCurrentTextColor : GridTextColor);
    Painter->setClipRect(Rect);
    // AlignAbsolute keeps the text at the right edge; without it Qt would swap left and right in a
    // right-to-left painter.
    Painter->drawText(Rect.adjusted(2, 1, -2, 0), int(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop), Text);
    Painter->restore();
}

// The grid is also the parent, so the delegate is deleted with it and does not outlive the grid it
// reads from.
StripedGridDelegate::StripedGridDelegate(DBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void StripedGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const DataSet *ds = m_grid->dataSet();
    // Record numbers start at 1 and model rows at 0: record 3 is row 2. Without a dataset no row
    // is current.
    const bool current = ds && index.row() == ds->recNo() - 1;
    const bool selected = option.state & QStyle::State_Selected;
    painter->setFont(option.font);
    DrawStripedGridCell(painter, option.rect, index.data(Qt::DisplayRole).toString(), index.row() + 1,
                        current || selected);
}

// ---------------------------------------------------------------- keyboard and fonts

bool SwitchKeyboardLayout(int Language)
{
    X11Keyboard keyboard;
    if (!keyboard.usable())
        return false;
    const QStringList layouts = x11Layouts();
    // Language 0 asks for "us", any other value for "ir". With "us,ir" configured, "ir" gives
    // group 1; a layout that is not configured gives -1, and the function answers false.
    const int group = int(layouts.indexOf(Language == 0 ? QStringLiteral("us") : QStringLiteral("ir")));
    return group >= 0 && keyboard.selectGroup(unsigned(group));
}

// Translates a Windows virtual key code to the X11 keysym of the same lock key. False also comes
// back when the lock already is in the wanted state.
bool SetToggleKeyState(int VirtualKey, bool State)
{
    unsigned long keysym = 0;
    switch (VirtualKey) {
    case 0x90: keysym = 0xff7f; break; // Num Lock
    case 0x14: keysym = 0xffe5; break; // Caps Lock
    case 0x91: keysym = 0xff14; break; // Scroll Lock
    default: return false;
    }
    X11Keyboard keyboard;
    return keyboard.usable() && keyboard.setLock(keysym, State);
}

bool IsTrueTypeFont(const QString &FontName)
{
    QFont font(FontName);
    // Qt silently substitutes another family for a missing font, so the resolved family is
    // compared with the one asked for before its tables are examined.
    if (QFontInfo(font).family().compare(FontName, Qt::CaseInsensitive) != 0)
        return false;
    const QRawFont raw = QRawFont::fromFont(font);
    // The "glyf" table holds TrueType outlines; an OpenType font with CFF outlines has none and is
    // answered with false.
    return raw.isValid() && !raw.fontTable("glyf").isEmpty();
}
