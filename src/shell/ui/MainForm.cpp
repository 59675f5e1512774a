#include "shell/ui/MainForm.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "common/DataTypesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "common/ui/DataWindowUi.h"
#include "common/ui/WindowPlacement.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "data/DmUnit.h"
#include "data/MethodsUnit.h"
#include "data/ThreadUnit.h"
#include "platform/EditMask.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Ribbon.h"
#include "reports/ui/ReportOptionsForm.h"
#include "shell/LoginUnit.h"
#include "shell/RibbonCommands.h"
#include "shell/SelectFirmPeriodUnit.h"
#include "shell/ui/ConfirmCloseForm.h"
#include "shell/ui/ContactUsForm.h"
#include "shell/ui/AccountWindows.h"
#include "shell/ui/DefineUsersForm.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/MoneyWindows.h"
#include "shell/ui/RibbonBuilder.h"
#include "shell/ui/TarnolisApplication.h"
#include "shell/ui/TipOfTheDayForm.h"
#include "shell/ui/UsersListForm.h"
#include "shell/ui/TradeReportCommands.h"
#include "shell/ui/TradeWindows.h"
#include "shell/ui/TreasuryWindows.h"
#include "shell/ui/WarnToDoJobsForm.h"

namespace {

// The width the status bar's panels were laid out for; wider screens widen them in proportion.
constexpr int kDesignWidth = 1024;
constexpr std::array<int, 4> kPanelWidths{150, 180, 350, 300};
constexpr int kContactPanelWidth = 344;
const QString ContactButtonCaption = QStringLiteral("تماس با ما ");
// Edit boxes with the focus are painted this colour.
const QColor kFocusColour(0xE5, 0xF0, 0xFF);
constexpr int kNumLock = 0x90;

bool isButton(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) != nullptr;
}

bool isEditBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || (qobject_cast<const QComboBox *>(w) && static_cast<const QComboBox *>(w)->isEditable());
}

// The contact panel's picture: the program's mark in the firm's colours.
QPixmap contactPicture(int width)
{
    QPixmap pixmap(width, width);
    pixmap.fill(QColor(0x00, 0x6d, 0x77));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xf6, 0xd8, 0x8b), 4));
    p.drawEllipse(pixmap.rect().center(), width / 4, width / 4);
    QFont mark(QStringLiteral("Tahoma"));
    mark.setPixelSize(width / 4);
    mark.setBold(true);
    p.setFont(mark);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("ت"));
    return pixmap;
}

// The dataset a navigator or grid at or above Sender shows.
DataSet *dataSetOfSender(QObject *Sender, bool &navigator)
{
    for (QObject *o = Sender; o; o = o->parent()) {
        if (auto *nav = qobject_cast<DBNavigator *>(o)) {
            navigator = true;
            return nav->dataSet();
        }
        if (auto *grid = qobject_cast<DBGrid *>(o)) {
            navigator = false;
            return grid->dataSet();
        }
    }
    return nullptr;
}

// The users window (made once, kept) and the users list, which can open it too.
void WireUsersCommands(TfrmMain *main)
{
    const auto defineUsers = [main] { LongLivedWindow<TFrmDefineUsers>(main)->Execute([main] { main->ManageMenues(); }); };
    main->MainRibbon().Wire(QStringLiteral("ActDefineUsers"), defineUsers);
    main->MainRibbon().Wire(QStringLiteral("ActUserList"),
                            [main, defineUsers] { TFrmUsersList::OnShowForm(SqlCondition(), defineUsers, main); });
}

} // namespace

TfrmTipOfTheDay *TipOfTheDayWindow(QWidget *Main)
{
    if (auto *tip = Main->findChild<TfrmTipOfTheDay *>(QString(), Qt::FindDirectChildrenOnly))
        return tip;
    auto *tip = new TfrmTipOfTheDay(Main);
    // Its picture may become the main window's background.
    if (auto *main = qobject_cast<TfrmMain *>(Main))
        QObject::connect(tip, &TfrmTipOfTheDay::backgroundChosen, main, &TfrmMain::LoadBackgroundImage);
    return tip;
}

TfrmMain::TfrmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(RibbonDocumentName(CompanyInfo.CompanyName));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    TApplication::SetExceptionHandler(
        [this](QObject *sender, const std::exception &e) { ApplicationExceptionHandler(sender, e); });
    m_switchedKeyboard = SwitchKeyboardLayout(1);
    SetToggleKeyState(kNumLock, true);

    m_ribbon = new TMainRibbon(this);
    setMenuWidget(m_ribbon->widget());
    connect(m_ribbon->widget(), &Ribbon::titleRightClicked, this, &TfrmMain::RollUpOrDown);

    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    PnlMain = new QWidget(central);
    PnlMain->setObjectName(QStringLiteral("PnlMain"));
    auto *mainLayout = new QVBoxLayout(PnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    ImgMain = new QLabel(PnlMain);
    ImgMain->setObjectName(QStringLiteral("ImgMain"));
    ImgMain->setScaledContents(true);
    ImgMain->setContextMenuPolicy(Qt::CustomContextMenu);
    mainLayout->addWidget(ImgMain);
    PnlContactInfo = new QWidget(central);
    PnlContactInfo->setObjectName(QStringLiteral("PnlContactInfo"));
    PnlContactInfo->setFixedWidth(kContactPanelWidth);
    auto *contact = new QVBoxLayout(PnlContactInfo);
    auto *imageInfo = new QLabel(PnlContactInfo);
    imageInfo->setPixmap(contactPicture(kContactPanelWidth - 24));
    imageInfo->setAlignment(Qt::AlignCenter);
    contact->addWidget(imageInfo);
    spBtnContactInfo = new QPushButton(ContactButtonCaption, PnlContactInfo);
    spBtnContactInfo->setObjectName(QStringLiteral("spBtnContactInfo"));
    connect(spBtnContactInfo, &QPushButton::clicked, this, [this] { TFrmContactUs::Execute(this); });
    contact->addWidget(spBtnContactInfo);
    contact->addStretch();
    // Right to left: the main panel on the right, the contact panel at the left edge.
    row->addWidget(PnlMain, 1);
    row->addWidget(PnlContactInfo);
    setCentralWidget(central);

    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setAlignment(Qt::AlignCenter);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(m_panels[i]);
    }
    FitMainFormToWorkArea();

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TfrmMain::RefreshStatusBar);
    BackupTimer.setInterval(600000);
    connect(&BackupTimer, &QTimer::timeout, this, &TfrmMain::BackupTimerTick);
    BackupTimer.start();

    m_closeConfirmation = [](bool &doBackUp) { return TFrmClose::ShowCloseConfirmation(doBackUp); };
    WireCommands();
    ManageMenues();

    connect(ImgMain, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu PopBackImage(this);
        PopBackImage.addAction(m_ribbon->action(QStringLiteral("ActChangeBkImage")));
        PopBackImage.addAction(m_ribbon->action(QStringLiteral("ActClearBackgroundImage")));
        PopBackImage.exec(ImgMain->mapToGlobal(at));
    });
    connect(qApp, &QApplication::focusChanged, this, &TfrmMain::ActiveControlChanged);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (!manager.allowsInteraction())
            return;
        if (ShowMessageDlg(MsgAskShutdown, mtConfirmation, mbYes | mbNo) == mrNo) {
            manager.cancel();
        } else {
            manager.release();
            m_sessionEnding = true;
            ShowMessageDlg(MsgShuttingDown + TFarDate::GetFarsiDateTimeNow(u'/'), mtInformation, mbOK);
        }
    });
    qApp->installEventFilter(this);
}

TfrmMain::~TfrmMain()
{
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    TApplication::SetExceptionHandler(nullptr);
    if (m_switchedKeyboard)
        SwitchKeyboardLayout(0);
}

// Every command whose window exists gets its handler here, grouped by the window's owner.
void TfrmMain::WireCommands()
{
    WireAvailableCommands(*m_ribbon, this);

    // Sign-in, fiscal year, backup and reset.
    m_ribbon->Wire(QStringLiteral("ActChangeUser"), [this] { ChangeCurrentUser(); });
    m_ribbon->Wire(QStringLiteral("ActChangePassword"), [] { SignIn::ChangePassword(CurrentUserInfo.UserName); });
    m_ribbon->Wire(QStringLiteral("ActChangeSystemFirmPeriod"), [this] { ChangeFiscalYear(); });
    m_ribbon->Wire(QStringLiteral("ActBackupDB"),
                   [] { TMethods::BackupDataBase(CurrentConnInfo.DataBaseName.text()); });
    m_ribbon->Wire(QStringLiteral("ActRestoreDB"), [] {
        if (StartRestoreBackupThread())
            ClearGridLayouts();
    });
    m_ribbon->Wire(QStringLiteral("ActResetData"), [] { RunResetAllData(); });
    m_ribbon->Wire(QStringLiteral("ActRemoteSupport"), [] { RunRemoteSupport(ReadContactDetails().RemoteSupportPage); });

    // The main window's own background picture.
    m_ribbon->Wire(QStringLiteral("ActChangeBkImage"), [this] { ChooseBackgroundImage(); });
    m_ribbon->Wire(QStringLiteral("ActClearBackgroundImage"), [this] { ClearBackgroundImage(); });

    // Users and access rights.
    WireUsersCommands(this);

    // Banks, cheque books, received cheques, installment plans and their pickers.
    WireTreasuryCommands(*m_ribbon, this);

    // Sales, purchases, expenses and depreciation, and their reviews.
    WireTradeCommands(*m_ribbon, this);

    // Report settings, with no report type: the column page stays empty.
    m_ribbon->Wire(QStringLiteral("ActReportSettings"), [] {
        CurrentReportType = NonReport;
        TFrmReportOptions::ShowReportSettingsDialog(NonReport);
    });
    // Settings, business particulars, units, warehouses, people, cities, phone book and notes.
    WireMasterDataCommands(*m_ribbon, this);
    m_ribbon->Wire(QStringLiteral("ActTipOfTheDay"), [this] { TipOfTheDayWindow(this)->exec(); });
    // The chart of accounts, its suggested chart and the cash box's opening balance.
    WireAccountCommands(*m_ribbon, this);
    // Receipts, payments, transfers and the due-date warnings.
    WireMoneyCommands(*m_ribbon, this);
    // The trade reports, each on its page of the trade report window.
    WireTradeReportCommands(*m_ribbon, this);
    // Trade and report commands: wired here as their windows are added.
}

void TfrmMain::FitMainFormToWorkArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    setGeometry(area.left() + 2, area.top() + 2, area.width() - 2, area.height() - 2);
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        const int w = kPanelWidths[i];
        m_panels[i]->setFixedWidth(w + int(std::floor(double(w) * (area.width() - kDesignWidth) / kDesignWidth)));
    }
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

void TfrmMain::InitConfigurationValues()
{
    DateEditMask = SolarDateEditMask;
    if (DM_Tables) {
        DM_Tables->LoadInitialValues(DM_Tables->Tbl_Settings);
        LoadJobType(*DM_Tables);
    }
    MoneyUnitName = MoneyUnitRial;
    // No command switches the barcode boxes on: the installation does, once, for its scanner.
    BarcodeEnabled = BarcodeEntryInstalled();
}

void TfrmMain::ShowRibbonDocumentName()
{
    const QString name = RibbonDocumentName(CompanyInfo.CompanyName);
    m_ribbon->widget()->setDocumentName(name);
    setWindowTitle(name);
}

bool TfrmMain::ChangeCurrentUser()
{
    const bool signedIn = SignIn::ChangeCurrentUser([this] { ManageMenues(); });
    RefreshStatusBar();
    return signedIn;
}

void TfrmMain::ChangeFiscalYear()
{
    if (!FirmPeriod::SystemChangeFirmPeriod())
        return;
    ManageApplicationUserAccess();
    InitConfigurationValues();
    ManageMenues();
    ShowRibbonDocumentName();
    RefreshStatusBar();
}

void TfrmMain::ApplicationExceptionHandler(QObject *Sender, const std::exception &E)
{
    const QString className = ExceptionClassName(E);
    const QString message = QString::fromUtf8(E.what());
    const QString sender = Sender ? QString::fromLatin1(Sender->metaObject()->className()) : QString();
    ShowMessageDlg(ApplicationErrorText(message, className, sender), mtWarning, mbOK);

    const TReloadNotice notice = ReloadNoticeFor(className, message);
    if (notice != TReloadNotice::None) {
        ShowMessageDlg(ReloadNoticeText(notice), mtWarning, mbOK);
        bool navigator = false;
        if (DataSet *data = dataSetOfSender(Sender, navigator); data && data->isActive()) {
            if (navigator)
                data->cancel();
            data->requery(DataSet::Position::Keep);
        }
    }
    try {
        LogError(E);
    } catch (const std::exception &) {
        // The log cannot be written: the message has been shown, nothing more can be done.
    }
}

void TfrmMain::RefreshStatusBar()
{
    m_panels[3]->setText(StatusClockText());
    const QWidget *active = QApplication::activeWindow();
    m_panels[2]->setText(active ? active->windowTitle() : QString());
    m_panels[1]->setText(StatusUserText());
    m_panels[0]->setText(StatusFiscalYearText());
}

QString TfrmMain::StatusPanelText(int Panel) const
{
    return m_panels.at(std::size_t(Panel))->text();
}

void TfrmMain::BackupTimerTick()
{
    if (m_backupTicks.Tick(SystemSettingsRecord.BackupHourSchedule, SystemSettingsRecord.BackupHours))
        m_ribbon->Run(QStringLiteral("ActBackupDB"));
}

void TfrmMain::LoadBackgroundImage(const QString &FileName)
{
    const QImage picture = FileName.isEmpty() ? QImage() : QImage(FileName);
    if (picture.isNull()) {
        ImgMain->clear();
        return;
    }
    ImgMain->setPixmap(QPixmap::fromImage(TileSmallPicture(picture, PnlMain->size())));
}

bool TfrmMain::HasBackgroundImage() const
{
    return !ImgMain->pixmap().isNull();
}

void TfrmMain::ChooseBackgroundImage()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString file =
        QFileDialog::getOpenFileName(this, QString(), DataRoot() + QStringLiteral("Images/Backgrounds"),
                                     QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
    if (file.isEmpty())
        return;
    SystemSettingsRecord.MainBackgroundImage = file;
    SaveSystemSettings(SystemSettingsRecord);
    LoadBackgroundImage(file);
}

void TfrmMain::ClearBackgroundImage()
{
    ImgMain->clear();
    SystemSettingsRecord.MainBackgroundImage = QString();
    SaveSystemSettings(SystemSettingsRecord);
}

void TfrmMain::RollUpOrDown()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int from = height();
    const int to = RollTarget(from, screen->availableGeometry().height(), fOldClientHeight);
    if (to == from)
        return;
    // The ribbon, panels and status bar would hold the window at their own height; rolled up, only
    // the title line is left to see. Rolled down, the layout's own minimum holds again.
    setMinimumHeight(std::min(from, to));
    for (int h : RollSteps(from, to)) {
        resize(width(), h);
        repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (to > from)
        setMinimumHeight(0);
}

void TfrmMain::BringToFront()
{
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShowFirstTime();
    }
}

void TfrmMain::FormShowFirstTime()
{
    m_backupTicks.Reset();
    LoadSystemSettings(SystemSettingsRecord);
    Timer1.start();
    ManageApplicationUserAccess();
    InitConfigurationValues();
    ManageMenues();
    LoadBackgroundImage(QFileInfo::exists(SystemSettingsRecord.MainBackgroundImage.text())
                            ? SystemSettingsRecord.MainBackgroundImage.text()
                            : QString());
    ShowStartupReminders();
    ShowRibbonDocumentName();
    RefreshStatusBar();
}

// In this order, each shown modally and closed before the next: the tip of the day when its setting
// asks for it and there are tips; the to-do notes due today; when WarnDueDate, the payable then
// the receivable cheques and installments falling due; for a trading business with
// WarnReorderLimit, the goods below their reorder limit. Each says nothing when it has nothing
// to show, and each stands alone: one that fails (shown and logged like any error) does not
// keep back the ones after it.
void TfrmMain::ShowStartupReminders()
{
    const auto remind = [this](const std::function<void()> &Show) {
        TApplication::Guarded(this, [&] {
            Show();
            return true;
        });
    };
    if (SystemSettingsRecord.ShowTipOfTheDayOnStartup && HasTipsOfTheDay())
        remind([this] { TipOfTheDayWindow(this)->exec(); });
    // A main window made without a year (as tests make it) has nothing to remind of.
    if (!DM_Tables)
        return;
    remind([this] {
        struct Silent {
            Silent() { SilentIfEmpty = true; }
            ~Silent() { SilentIfEmpty = false; }
        } silent;
        TFrmWarnToDoJobs::OnShowForm(TFarDate::GetFarsiDateNow(), this);
    });
    for (TStartupWarning warning : StartupWarnings(SystemSettingsRecord.WarnDueDate, SystemSettingsRecord.WarnReorderLimit,
                                                   BusinessKind))
        remind([this, warning] { ShowStartupMoneyWarning(warning, this); });
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (m_sessionEnding) {
        event->accept();
        return;
    }
    bool doBackUp = false;
    if (!m_closeConfirmation(doBackUp)) {
        event->ignore();
        return;
    }
    if (doBackUp)
        m_ribbon->Run(QStringLiteral("ActBackupDB"));
    event->accept();
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    const bool restored = change->oldState().testFlag(Qt::WindowMinimized) && !isMinimized();
    if (restored && SystemSettingsRecord.ResumeMinimized && !ChangeCurrentUser())
        QTimer::singleShot(0, this, [this] { showMinimized(); });
}

void TfrmMain::ActiveControlChanged(QWidget *Old, QWidget *Now)
{
    if (m_focused && m_focused == Old && !isButton(Old))
        Old->setPalette(m_focusedPalette);
    m_focused = nullptr;
    if (!Now || isButton(Now) || !isEditBox(Now))
        return;
    m_focused = Now;
    m_focusedPalette = Now->palette();
    QPalette painted = m_focusedPalette;
    painted.setColor(QPalette::Base, kFocusColour);
    Now->setPalette(painted);
}

namespace {

// A window with a border that the user places: not a pop-up, tool tip or splash.
bool isBorderedWindow(const QWidget *Form)
{
    return Form->isWindow() && !Form->windowFlags().testFlag(Qt::FramelessWindowHint) && Form->windowType() != Qt::Popup
           && Form->windowType() != Qt::ToolTip && Form->windowType() != Qt::SplashScreen;
}

} // namespace

void TfrmMain::CenterActiveFormInMainPanel(QWidget *Form)
{
    // Once, when the window first becomes active: afterwards it stays where the user puts it
    // (a picker closing over it makes it active again), and inside the work area whatever its size.
    PlaceWindowOnce(Form, QRect(PnlMain->mapToGlobal(QPoint(0, 0)), PnlMain->size()));
}

bool TfrmMain::event(QEvent *event)
{
    // Where the platform reports clicks on the window's own title bar.
    if (event->type() == QEvent::NonClientAreaMouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        RollUpOrDown();
        return true;
    }
    return QMainWindow::event(event);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (watched->isWidgetType() && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton) {
            m_ribbon->Run(QStringLiteral("ActScreenShot"));
            return true;
        }
        break;
    case QEvent::Wheel:
        if (QWidget *focus = QApplication::focusWidget(); focus && watched->isWidgetType()) {
            const bool towardsUser = static_cast<QWheelEvent *>(event)->angleDelta().y() <= 0;
            QKeyEvent key(QEvent::KeyPress, towardsUser ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            QCoreApplication::sendEvent(focus, &key);
            return true;
        }
        break;
    case QEvent::Move:
        // A window dragged, this one too, stays inside the work area.
        if (auto *moved = qobject_cast<QWidget *>(watched); moved && isBorderedWindow(moved))
            KeepInsideWorkArea(moved);
        break;
    case QEvent::WindowActivate:
        if (auto *form = qobject_cast<QWidget *>(watched); form && form != this && isVisible() && isBorderedWindow(form))
            CenterActiveFormInMainPanel(form);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
