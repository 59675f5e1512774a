/*
 * Builds a frameless, fixed-size start-up window in two parts: a picture drawn at run time and a
 * growing list of messages. The constructor draws the picture, stacks the parts without gaps and
 * centres the window; afterwards the caller drives it through UpdateListBox. Nothing here
 * processes events, so new lines appear once the caller lets Qt paint.
 */
#include "shell/ui/SplashForm.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 576;
constexpr int kHeight = 478;
constexpr int kPictureHeight = 353;
constexpr int kListHeight = 126;

// The program's emblem: its name over a teal field.
QPixmap splashPicture(const QSize &size)
{
    // A new QPixmap holds undefined pixels until the gradient below fills its whole rectangle.
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient field(0, 0, 0, size.height());
    field.setColorAt(0, QColor(0x00, 0x6d, 0x77));
    field.setColorAt(1, QColor(0x00, 0x3d, 0x45));
    p.fillRect(pixmap.rect(), field);
    p.setPen(QPen(QColor(0xf6, 0xd8, 0x8b), 3));
    p.drawEllipse(QPoint(size.width() / 2, size.height() / 2 - 40), 70, 70);
    QFont mark(QStringLiteral("Tahoma"));
    mark.setPixelSize(72);
    mark.setBold(true);
    p.setFont(mark);
    // The letter's box matches the circle: for a height of 353 the centre is at 176 - 40 = 136, so
    // the radius of 70 spans 66 to 206, and the box starts at 176 - 110 = 66 and is 140 high.
    p.drawText(QRect(0, size.height() / 2 - 110, size.width(), 140), Qt::AlignCenter, QStringLiteral("ت"));
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(24);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, size.height() / 2 + 50, size.width(), 50), Qt::AlignCenter,
               QApplication::applicationDisplayName());
    return pixmap;
}

} // namespace

TfrmSplash::TfrmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(kWidth, kHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PnlContactInfo = new QWidget(this);
    PnlContactInfo->setFixedHeight(kPictureHeight);
    auto *panel = new QVBoxLayout(PnlContactInfo);
    panel->setContentsMargins(0, 0, 0, 0);
    ImgArm = new QLabel(PnlContactInfo);
    ImgArm->setAlignment(Qt::AlignCenter);
    ImgArm->setPixmap(splashPicture(QSize(kWidth, kPictureHeight)));
    panel->addWidget(ImgArm);
    layout->addWidget(PnlContactInfo);

    ListBoxProgramSteps = new QListWidget(this);
    // The list is only for reading, so it takes neither focus nor selection.
    ListBoxProgramSteps->setFocusPolicy(Qt::NoFocus);
    ListBoxProgramSteps->setSelectionMode(QAbstractItemView::NoSelection);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    font.setBold(true);
    ListBoxProgramSteps->setFont(font);
    ListBoxProgramSteps->setStyleSheet(QStringLiteral("QListWidget { background: #FFF8DC; color: #008080; border: none; }"));
    layout->addWidget(ListBoxProgramSteps, 1);
    ListBoxProgramSteps->setMinimumHeight(kListHeight);

    // size() is already final here because of setFixedSize above. The available geometry leaves
    // out areas such as task bars; with no screen the window is not moved.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfrmSplash::UpdateListBox(const QString &Msg)
{
    if (Msg.isEmpty()) {
        ListBoxProgramSteps->clear();
        return;
    }
    ListBoxProgramSteps->addItem(Msg);
    ListBoxProgramSteps->scrollToBottom();
}
