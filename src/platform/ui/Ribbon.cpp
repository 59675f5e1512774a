/*
 * Builds a ribbon widget from nested Qt layouts and paints its buttons by hand. Calls run from the
 * outside in: a page, then its groups, then their buttons, each naming its parent by the index an
 * earlier call returned. A page is a tab and a scroll area at the same index; the tab bar holds
 * the current page and the stack follows its signal. Sizes and painting share the same constants
 * and caption splitting, and the page sizes that result are turned into one fixed height after a
 * page change, a new button or a resize.
 */
#include "platform/ui/Ribbon.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>

namespace {

constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kSmallPerColumn = 3;
// In pixels: a caption up to this width stays on one line even if it has spaces to split at.
constexpr int kLargeSingleLineWidth = 72;
constexpr int kPad = 4;
// Measuring in sizeHint() and drawing in paintEvent() use the same flags; if they differed, a
// caption could be cut off.
constexpr int kLargeTextFlags = Qt::TextShowMnemonic | Qt::AlignHCenter;

int captionWidth(const QFontMetrics &fm, const QString &caption)
{
    // With TextShowMnemonic the ampersand that marks the access key takes no width, just as when
    // the caption is drawn.
    return fm.boundingRect(QRect(), Qt::TextShowMnemonic, caption).width();
}

// A ribbon button drawn by hand so that a large caption wraps under its icon and a small
// one starts at the leading edge whatever the style.
class RibbonButton : public QToolButton
{
public:
    RibbonButton(bool large, QWidget *parent) : QToolButton(parent), m_large(large)
    {
        setAutoRaise(true);
        setFocusPolicy(Qt::TabFocus);
        setIconSize(QSize(large ? kLargeIcon : kSmallIcon, large ? kLargeIcon : kSmallIcon));
        setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
        // A small button may grow sideways, so those stacked in a column all take the width of the
        // widest; a large one keeps its hint.
        setSizePolicy(large ? QSizePolicy::Fixed : QSizePolicy::Minimum, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics fm = fontMetrics();
        // The horizontal sum must leave room for what paintEvent() sets aside. A 40 pixel caption
        // gives 8 + 16 + 40 + 8 = 72; painting then leaves a text box of 44, in either direction.
        if (!m_large)
            return {kPad * 2 + kSmallIcon + fm.horizontalAdvance(plainText()) + kPad * 2, qMax(kSmallIcon, fm.height()) + kPad * 2};
        const QString lines = RibbonCaptionLines(text(), fm).join(QLatin1Char('\n'));
        const int width = fm.boundingRect(QRect(), kLargeTextFlags, lines).width();
        // Room for two lines is kept even when the caption needs one, so large buttons in the same
        // font are equally high and their icons line up.
        return {qMax(kLargeIcon, width) + kPad * 2, kPad * 2 + kLargeIcon + kPad + fm.height() * 2 + kPad};
    }
    // The layouts may not squeeze a button below its caption. A page's minimum size is thus its
    // true content size, which updatePageHeight() relies on.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionToolButton panel;
        initStyleOption(&panel);
        // The style draws just the button's panel and its hover or pressed look. With text or icon
        // left in, they would show a second time under the ones painted below.
        panel.text.clear();
        panel.icon = QIcon();
        p.drawComplexControl(QStyle::CC_ToolButton, panel);

        const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : (underMouse() ? QIcon::Active : QIcon::Normal);
        const QRect r = rect();
        if (m_large) {
            const QRect iconRect(r.center().x() - kLargeIcon / 2, r.top() + kPad * 2, kLargeIcon, kLargeIcon);
            icon().paint(&p, iconRect, Qt::AlignCenter, mode);
            const QRect textRect(r.left() + kPad, iconRect.bottom() + kPad, r.width() - kPad * 2,
                                 r.bottom() - iconRect.bottom() - kPad);
            style()->drawItemText(&p, textRect, kLargeTextFlags | Qt::AlignTop, palette(), isEnabled(),
                                  RibbonCaptionLines(text(), fontMetrics()).join(QLatin1Char('\n')), QPalette::ButtonText);
        } else {
            const bool rtl = isRightToLeft();
            const int iconX = rtl ? r.right() - kPad - kSmallIcon + 1 : r.left() + kPad;
            const QRect iconRect(iconX, r.center().y() - kSmallIcon / 2, kSmallIcon, kSmallIcon);
            icon().paint(&p, iconRect, Qt::AlignCenter, mode);
            const QRect textRect = rtl ? QRect(r.left() + kPad, r.top(), iconRect.left() - kPad - r.left() - kPad, r.height())
                                       : QRect(iconRect.right() + kPad, r.top(), r.right() - iconRect.right() - kPad * 2, r.height());
            // The side is already chosen from the layout direction; without AlignAbsolute Qt would
            // mirror it once more in a right-to-left button.
            style()->drawItemText(&p, textRect, Qt::TextShowMnemonic | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute,
                                  palette(), isEnabled(), text(), QPalette::ButtonText);
        }
    }

private:
    QString plainText() const { return QString(text()).remove(QLatin1Char('&')); }

    bool m_large;
};

QWidget *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// Tries each space and keeps the split whose wider line is narrowest. If each character were 8
// pixels wide, "Year End Report" would measure 120; splitting after "Year" gives 80 and after
// "End" gives 64, so the result is "Year End" and "Report". A single long word has no space and
// stays whole.
QStringList RibbonCaptionLines(const QString &caption, const QFontMetrics &fm)
{
    // Runs of blanks become single spaces and the ends are trimmed, so both halves of a split are
    // never empty.
    const QString whole = caption.simplified();
    QStringList best = {whole};
    int bestWidth = captionWidth(fm, whole);
    if (bestWidth <= kLargeSingleLineWidth)
        return best;
    for (qsizetype space = whole.indexOf(QLatin1Char(' ')); space > 0; space = whole.indexOf(QLatin1Char(' '), space + 1)) {
        const QStringList split = {whole.left(space), whole.mid(space + 1)};
        const int width = qMax(captionWidth(fm, split[0]), captionWidth(fm, split[1]));
        // Strictly narrower: on a tie the earlier split stays.
        if (width < bestWidth) {
            best = split;
            bestWidth = width;
        }
    }
    return best;
}

// What addGroup() builds for one group and the add-button calls go on filling.
struct Ribbon::Group {
    QWidget *box = nullptr;
    QHBoxLayout *row = nullptr;
    QLabel *caption = nullptr;
    QVBoxLayout *smallColumn = nullptr; // the column small buttons are stacking in
    // Counts the buttons in smallColumn and means nothing while that is null.
    int smallCount = 0;
    QList<QToolButton *> buttons;
};

Ribbon::Ribbon(QWidget *parent) : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setAutoFillBackground(true);

    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setObjectName(QStringLiteral("RibbonDocumentName"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setContentsMargins(kPad, kPad, kPad, kPad);
    // The title line stands for the window's title: a right click on it is the window's to take.
    m_title->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_title, &QWidget::customContextMenuRequested, this, &Ribbon::titleRightClicked);

    m_appButton = new QToolButton(this);
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setAutoRaise(true);
    // Shown once setApplicationMenu() gets a menu.
    m_appButton->setVisible(false);

    m_tabs = new QTabBar(this);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::StrongFocus);

    m_pages = new QStackedWidget(this);
    m_pages->setFrameShape(QFrame::StyledPanel);
    m_pages->setAutoFillBackground(true);
    QPalette pagePalette = m_pages->palette();
    // A widget that fills its own background uses the Window colour, so the Base colour is put in
    // that role to set the pages off from the tab row.
    pagePalette.setColor(QPalette::Window, pagePalette.color(QPalette::Base));
    m_pages->setPalette(pagePalette);

    auto *tabsRow = new QHBoxLayout;
    tabsRow->setContentsMargins(kPad, 0, kPad, 0);
    tabsRow->addWidget(m_appButton);
    tabsRow->addWidget(m_tabs);
    tabsRow->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addLayout(tabsRow);
    layout->addWidget(m_pages);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // Every page change passes through here, whether by click, arrow key, shortcut or
    // setCurrentPage(). The height is recomputed before the signal goes out, so listeners see the
    // finished layout height.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int page) {
        m_pages->setCurrentIndex(page);
        updatePageHeight();
        emit currentPageChanged(page);
    });

    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(key, this, nullptr, nullptr, Qt::WindowShortcut), &QShortcut::activated, this, &Ribbon::nextPage);
    // With Shift held, Qt usually reports the Tab key as Backtab, so both spellings are bound.
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(key, this, nullptr, nullptr, Qt::WindowShortcut), &QShortcut::activated, this, &Ribbon::previousPage);
}

void Ribbon::setDocumentName(const QString &name) { m_title->setText(name); }
QString Ribbon::documentName() const { return m_title->text(); }
QWidget *Ribbon::titleLine() const { return m_title; }

void Ribbon::setApplicationMenu(QMenu *menu)
{
    m_appButton->setMenu(menu);
    m_appButton->setVisible(menu != nullptr);
}

int Ribbon::addPage(const QString &caption)
{
    // A page wider than the window scrolls sideways rather than clipping its buttons.
    auto *scroll = new QScrollArea(m_pages);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page fills the viewport when there is room, and its trailing stretch then keeps the
    // groups at the leading edge.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *page = new QWidget(scroll);
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(kPad, kPad, kPad, kPad);
    row->setSpacing(kPad);
    row->addStretch(1);
    scroll->setWidget(page);
    // The page joins the stack before its tab exists: adding the first tab makes it current at
    // once and fires currentChanged(0), whose handler needs the page to be there.
    m_pages->addWidget(scroll);
    return m_tabs->addTab(caption);
}

// The page must come from addPage(), whose row is a QHBoxLayout ending in a stretch; the cast and
// the insert positions below depend on both.
int Ribbon::addGroup(int page, const QString &caption)
{
    QWidget *pageBox = pageWidget(page);
    Q_ASSERT(pageBox);
    auto *pageRow = static_cast<QHBoxLayout *>(pageBox->layout());

    auto *g = new Group;
    g->box = new QWidget(pageBox);
    g->row = new QHBoxLayout;
    g->row->setSpacing(2);
    g->row->setAlignment(Qt::AlignTop);
    g->caption = new QLabel(caption, g->box);
    g->caption->setAlignment(Qt::AlignCenter);
    g->caption->setForegroundRole(QPalette::PlaceholderText);
    auto *column = new QVBoxLayout(g->box);
    column->setContentsMargins(kPad, 0, kPad, 0);
    column->setSpacing(2);
    column->addLayout(g->row, 1);
    column->addWidget(g->caption);

    // Groups follow one another from the leading edge; the stretch stays last.
    const int at = pageRow->count() - 1;
    if (at > 0)
        pageRow->insertWidget(at, separator(pageBox));
    // The count is read again because a separator has moved the stretch. With one group present
    // the row is group, stretch; the separator goes in at 1 and the new box at 2, still before the
    // stretch.
    pageRow->insertWidget(pageRow->count() - 1, g->box);
    m_groups.append(g);
    return int(m_groups.size()) - 1;
}

// The index is checked by assertion alone, so callers must pass one that addGroup() returned.
Ribbon::Group &Ribbon::group(int index) const
{
    Q_ASSERT(index >= 0 && index < m_groups.size());
    return *m_groups.at(index);
}

QToolButton *Ribbon::addLargeButton(int index, QAction *action)
{
    Group &g = group(index);
    auto *button = new RibbonButton(true, g.box);
    // A tool button shows its action's icon text, which Qt by default derives from the text with
    // the access key stripped. Setting it to the full text keeps the key working; note that this
    // changes the caller's action.
    action->setIconText(action->text());
    button->setDefaultAction(action);
    g.row->addWidget(button, 0, Qt::AlignTop);
    // Ends the current column, so a small button added next stands after this one and not in a
    // column before it.
    g.smallColumn = nullptr;
    g.buttons.append(button);
    updatePageHeight();
    return button;
}

QToolButton *Ribbon::addSmallButton(int index, QAction *action)
{
    Group &g = group(index);
    // A column opens for the first small button, after a large one, or when the last is full:
    // seven in a row make columns of 3, 3 and 1.
    if (!g.smallColumn || g.smallCount == kSmallPerColumn) {
        g.smallColumn = new QVBoxLayout;
        g.smallColumn->setSpacing(0);
        g.smallColumn->setAlignment(Qt::AlignTop);
        g.row->addLayout(g.smallColumn);
        g.smallCount = 0;
    }
    auto *button = new RibbonButton(false, g.box);
    action->setIconText(action->text());
    button->setDefaultAction(action);
    g.smallColumn->addWidget(button);
    ++g.smallCount;
    g.buttons.append(button);
    updatePageHeight();
    return button;
}

// The tallest page sets the height for all, so the ribbon doesn't jump when pages change. Room for
// the scroll bar is added just when the current page is wider than its viewport: content 110, bar
// 16 and a frame of 1 give 128.
void Ribbon::updatePageHeight()
{
    int content = 0;
    for (int i = 0; i < pageCount(); ++i)
        content = qMax(content, pageWidget(i)->minimumSizeHint().height());
    auto *scroll = qobject_cast<QScrollArea *>(m_pages->currentWidget());
    const bool scrolls = scroll && scroll->widget()->minimumSizeHint().width() > scroll->viewport()->width();
    const int bar = scrolls ? scroll->horizontalScrollBar()->sizeHint().height() : 0;
    m_pages->setFixedHeight(content + bar + m_pages->frameWidth() * 2);
}

void Ribbon::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can make the horizontal scroll bar appear or go away.
    updatePageHeight();
}

int Ribbon::pageCount() const { return m_tabs->count(); }
int Ribbon::currentPage() const { return m_tabs->currentIndex(); }
QString Ribbon::pageCaption(int page) const { return m_tabs->tabText(page); }
// Gives the inner page that holds the groups, not the scroll area around it, and null for an index
// with no page.
QWidget *Ribbon::pageWidget(int page) const
{
    auto *scroll = qobject_cast<QScrollArea *>(m_pages->widget(page));
    return scroll ? scroll->widget() : nullptr;
}
QString Ribbon::groupCaption(int index) const { return group(index).caption->text(); }
QList<QToolButton *> Ribbon::groupButtons(int index) const { return group(index).buttons; }

// Sets the tab bar alone; its signal brings the stack, the height and currentPageChanged along. An
// index out of range is ignored.
void Ribbon::setCurrentPage(int page)
{
    if (page >= 0 && page < pageCount())
        m_tabs->setCurrentIndex(page);
}

void Ribbon::nextPage()
{
    if (pageCount() > 0)
        setCurrentPage((currentPage() + 1) % pageCount());
}

void Ribbon::previousPage()
{
    // The count is added first so the remainder can't be negative: from page 0 of 4, (0 + 4 - 1) %
    // 4 is 3.
    if (pageCount() > 0)
        setCurrentPage((currentPage() + pageCount() - 1) % pageCount());
}
