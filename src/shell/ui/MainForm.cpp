#include "shell/ui/MainForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "common/DataTypesUnit.h"
#include "platform/ui/Ribbon.h"
#include "shell/RibbonCommands.h"
#include "shell/ui/RibbonBuilder.h"
#include "shell/ui/DefineUsersUnit.h"
#include "shell/ui/UsersListUnit.h"

namespace {

// The users window (made once, kept) and the users list, which can open it too.
void WireUsersCommands(TfrmMain *main)
{
    const auto defineUsers = [main] {
        auto *window = main->findChild<TFrmDefineUsers *>();
        if (!window)
            window = new TFrmDefineUsers(main);
        window->Execute([main] { main->ManageMenues(); });
    };
    main->MainRibbon().Wire(QStringLiteral("ActDefineUsers"), defineUsers);
    main->MainRibbon().Wire(QStringLiteral("ActUserList"),
                            [main, defineUsers] { TFrmUsersList::OnShowForm(SqlCondition(), defineUsers, main); });
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent) : QMainWindow(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(RibbonDocumentNamePrefix);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());

    m_ribbon = new TMainRibbon(this);
    setMenuWidget(m_ribbon->widget());
    setCentralWidget(new QWidget(this));
    WireAvailableCommands(*m_ribbon, this);
    WireUsersCommands(this);
    ShowRibbonDocumentName();
    ManageMenues();
    qApp->installEventFilter(this);
}

TfrmMain::~TfrmMain()
{
    qApp->removeEventFilter(this);
}

void TfrmMain::ManageApplicationUserAccess()
{
    m_ribbon->ApplyAccess(AccessRightsMask(AccessRights), BusinessKind);
}

void TfrmMain::ManageMenues()
{
    m_ribbon->widget()->setCurrentPage(AccountingPageIndex);
    ManageApplicationUserAccess();
}

void TfrmMain::ShowRibbonDocumentName()
{
    m_ribbon->widget()->setDocumentName(RibbonDocumentName(CompanyInfo.CompanyName));
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()
        && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton) {
        m_ribbon->Run(QStringLiteral("ActScreenShot"));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
