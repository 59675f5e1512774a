/*
 * Builds a picture of the screen the main window stands on, or of the window alone if the screen
 * gives none, paints a pointer shape into it and passes it to SaveScreenShot. A null picture is
 * passed on too, so SaveScreenShot also decides what a failed capture returns. The folder picker
 * is a separate helper with no shared state.
 */
#include "common/ui/DesktopUtilsUi.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

#include "common/UtilsUnit.h"

namespace {

// Takes the first visible top-level widget without a parent, so owned dialogs are passed over;
// nullptr when there is none.
QWidget *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->isVisible() && !w->parentWidget())
            return w;
    return nullptr;
}

// The arrow's tip lies exactly on the given point, and the rest extends right and down from it.
void drawPointer(QImage &picture, QPoint at)
{
    QPainterPath arrow;
    arrow.moveTo(at);
    arrow.lineTo(at + QPoint(0, 17));
    arrow.lineTo(at + QPoint(4, 13));
    arrow.lineTo(at + QPoint(8, 20));
    arrow.lineTo(at + QPoint(10, 19));
    arrow.lineTo(at + QPoint(6, 12));
    arrow.lineTo(at + QPoint(12, 12));
    arrow.closeSubpath();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

} // namespace

QString TakeScreenshot(bool WithCursor)
{
    QWidget *main = mainWindow();
    QScreen *screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    const QSize size = main ? main->frameGeometry().size() : (screen ? screen->size() : QSize());
    QImage picture;
    if (screen)
        picture = screen->grabWindow(0, 0, 0, size.width(), size.height()).toImage();
    if (picture.isNull() && main)
        picture = main->grab().toImage();
    if (WithCursor && !picture.isNull() && QGuiApplication::overrideCursor() == nullptr
        && (!main || main->cursor().shape() != Qt::BlankCursor)) {
        // Cursor positions count from the desktop's origin, so the screen's corner is subtracted:
        // x 2000 on a screen starting at 1920 becomes 80.
        const QPoint at = screen ? QCursor::pos(screen) - screen->geometry().topLeft() : QCursor::pos();
        if (QRect(QPoint(0, 0), picture.size()).contains(at))
            drawPointer(picture, at);
    }
    return SaveScreenShot(picture);
}

QString BrowseForFolder(const QString &Title)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), Title, QString(),
                                             QFileDialog::ShowDirsOnly);
}
