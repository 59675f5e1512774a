#include "common/ui/WindowPlacement.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Set on a window once it has been placed.
constexpr const char *PlacedProperty = "tarnolisPlaced";

// The frame's margins around the window's own rectangle (the title bar above it).
QMargins FrameMargins(const QWidget *Window)
{
    const QRect frame = Window->frameGeometry();
    const QRect inner = Window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

// The window's size made to fit the area with its frame, as far as its minimum size lets it.
void ShrinkInto(QWidget *Window, const QRect &Area)
{
    const QMargins margins = FrameMargins(Window);
    const QSize room(Area.width() - margins.left() - margins.right(), Area.height() - margins.top() - margins.bottom());
    const QSize size = Window->size();
    const QSize fitted = size.boundedTo(room).expandedTo(Window->minimumSize());
    if (fitted != size)
        Window->resize(fitted);
}

} // namespace

int TitleFitWidth(const QWidget *Window, const QString &Title)
{
    // Window managers draw titles bold and often larger; their buttons and the frame take about
    // 150 pixels beside it.
    QFont font = Window->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    return QFontMetrics(font).horizontalAdvance(Title) + 150;
}

void FitTitle(QWidget *Window)
{
    if (!Window || !Window->isWindow())
        return;
    int wanted = TitleFitWidth(Window, Window->windowTitle());
    const QRect area = WorkAreaOf(Window);
    if (area.isValid())
        wanted = std::min(wanted, area.width() - 20);
    if (Window->width() >= wanted)
        return;
    if (Window->minimumWidth() == Window->maximumWidth()) // a fixed width grows as a whole
        Window->setFixedWidth(wanted);
    else if (Window->maximumWidth() > Window->width())
        Window->resize(std::min(wanted, Window->maximumWidth()), Window->height());
}

QRect WorkAreaOf(const QWidget *Window)
{
    const QScreen *screen = Window ? Window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void ResizeWithinScreen(QWidget *Window, QSize Wanted)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        Wanted = Wanted.boundedTo(screen->availableSize());
    Window->resize(Wanted);
}

QRect PlacedInside(const QRect &Frame, const QRect &Over, const QRect &Area)
{
    QRect placed = Frame;
    if (Over.isValid())
        placed.moveCenter(Over.center());
    if (!Area.isValid())
        return placed;
    // Right and bottom first, so that a frame larger than the area keeps its top left in it.
    if (placed.right() > Area.right())
        placed.moveRight(Area.right());
    if (placed.bottom() > Area.bottom())
        placed.moveBottom(Area.bottom());
    if (placed.left() < Area.left())
        placed.moveLeft(Area.left());
    if (placed.top() < Area.top())
        placed.moveTop(Area.top());
    return placed;
}

void KeepInsideWorkArea(QWidget *Window)
{
    if (!Window || !Window->isWindow() || !Window->isVisible())
        return;
    const QRect area = WorkAreaOf(Window);
    if (!area.isValid())
        return;
    ShrinkInto(Window, area);
    const QRect frame = Window->frameGeometry();
    if (area.contains(frame))
        return;
    const QRect placed = PlacedInside(frame, QRect(), area);
    if (placed.topLeft() != frame.topLeft())
        Window->move(placed.topLeft());
}

void PlaceWindowOnce(QWidget *Window, const QRect &Over)
{
    if (!Window || !Window->isWindow() || Window->property(PlacedProperty).toBool())
        return;
    Window->setProperty(PlacedProperty, true);
    const QRect area = WorkAreaOf(Window);
    if (area.isValid())
        ShrinkInto(Window, area);
    const QRect frame = Window->frameGeometry();
    const QRect placed = PlacedInside(frame, Over, area);
    if (placed.topLeft() != frame.topLeft())
        Window->move(placed.topLeft());
}
