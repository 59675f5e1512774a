#include "shell/ui/MainForm.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
const QString kProgramTitle = QStringLiteral("صندوق مکانيزه فروش تارنولیس --- ");
}

TfrmMain::TfrmMain(QWidget *parent) : QMainWindow(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(kProgramTitle);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
}
