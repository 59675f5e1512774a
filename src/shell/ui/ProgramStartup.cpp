#include "shell/ui/ProgramStartup.h"

#include <QApplication>

#include "common/UtilsUnit.h"
#include "data/DataModule.h"
#include "data/DmUnit.h"
#include "data/storage/MethodsSql.h"
#include "reports/printing/ReportCatalog.h"
#include "accounting/ui/ChecksBookForm.h"
#include "accounting/ui/GeneralAccountsForm.h"
#include "accounting/ui/JobBankForm.h"
#include "data/ui/JobPeopleForm.h"
#include "data/ui/JobTelBookForm.h"
#include "data/ui/UnitsForm.h"
#include "data/ui/WarehousesForm.h"
#include "reports/ui/ReportWindowsUi.h"
#include "reports/ui/TradeReportPickers.h"
#include "shell/SelectFirmPeriodUnit.h"
#include "shell/ui/AccountCodeLenForm.h"
#include "shell/ui/DefineUsersForm.h"
#include "shell/ui/JobsForm.h"
#include "shell/ui/MainForm.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/SplashForm.h"
#include "shell/ui/TipOfTheDayForm.h"
#include "shell/ui/TradeWindows.h"
#include "shell/ui/WindowPorts.h"
#include "trade/ui/JobInstallmentForm.h"
#include "trade/ui/JobReviewInstallmentForm.h"
#include "trade/ui/JobsReceivedChequesForm.h"
#include "shell/ui/ToDoJobsForm.h"
#include "trade/ui/JobDepreciationExpenseForm.h"
#include "trade/ui/JobExpenseForm.h"
#include "trade/ui/JobPurchaseCheckoutForm.h"
#include "trade/ui/JobSaleCheckoutForm.h"

const QString StartingLine = QStringLiteral("در حال اجرای برنامه، لطفاً چند لحظه صبر کنید...");
const QString ApplicationTitle = QStringLiteral("نرم افزار صندوق مکانیزه فروش تارنولیس");
const QString ChoosingLine = QStringLiteral("انتخاب سال مالی و بررسی کاربر مجاز ...");
const QString NotAuthorisedLine = QStringLiteral("کاربر مجاز نمی باشد!!! ...");
const QString AuthorisedLine = QStringLiteral("کاربر مجاز می باشد ...");

TProgram::TProgram() = default;

TProgram::~TProgram()
{
    // Windows before the data module whose datasets they show.
    m_splash.reset();
    m_ports.reset();
    m_main.reset();
    m_tables.reset();
    RemoveDataErrorHandler();
}

void TProgram::UpdateSplash(const QString &Line)
{
    m_steps << Line;
    if (m_splash) {
        m_splash->UpdateListBox(Line);
        m_splash->repaint();
    }
}

bool TProgram::Start()
{
    m_splash = std::make_unique<TfrmSplash>();
    UpdateSplash(StartingLine);
    m_splash->show();

    QApplication::setApplicationDisplayName(ApplicationTitle);
    m_splash->repaint();

    m_main = std::make_unique<TfrmMain>();
    // No failed read or write of a dataset passes unseen: it is shown and logged like a runner's.
    InstallDataErrorHandler();
    m_tables = std::make_unique<TDataModule>();
    // Every printed report's declaration, once; then the report data module's set-up, status and
    // preview windows. The firm form is made when the selection window first opens it.
    InstallReportCatalog();
    InstallReportWindows();
    // What the trade, master-data and accounting windows ask of windows kept by the main window.
    m_ports = std::make_unique<TWindowPorts>(m_main.get());
    InstallProgramReportPickers();

    if (!EnsureAdministrator())
        return false;

    UpdateSplash(ChoosingLine);
    if (!FirmPeriod::SystemSelectFirmPeriod()) {
        UpdateSplash(NotAuthorisedLine);
        m_splash.reset();
        return false;
    }
    UpdateSplash(AuthorisedLine);
    m_splash->raise();

    CreateLongLivedWindows();
    return true;
}

// Created once each, in this order, after the sign-in (their create handlers may read the
// bound year and the signed-in user), owned by the main window. The year-opening window (22)
// is not among them yet: its command is not there.
void TProgram::CreateLongLivedWindows()
{
    QWidget *main = m_main.get();
    TipOfTheDayWindow(main);                                       // 1
    LongLivedWindow<TfrmGeneralAccount>(main)->SubsidiaryWindow(); // 2 and 3
    LongLivedWindow<TfrmAccountCodeLen>(main);                     // 4
    LongLivedWindow<TfrmToDoJobs>(main);                           // 5
    LongLivedWindow<TfrmJobs>(main);                               // 6
    LongLivedWindow<TfrmJobPeople>(main);                          // 7
    SaleWindow(main);                                              // 8
    PurchaseWindow(main);                                          // 9
    LongLivedWindow<TfrmJobExpense>(main);                         // 10
    LongLivedWindow<TfrmJobDepreciationExpense>(main);             // 11
    LongLivedWindow<TfrmWarehouses>(main);                         // 12
    SaleReviewWindow(main);                                        // 13
    PurchaseReviewWindow(main);                                    // 14
    LongLivedWindow<TfrmUnits>(main);                              // 15
    LongLivedWindow<TFrmJobPurchaseCheckout>(main);                // 16
    LongLivedWindow<TFrmJobSaleCheckout>(main);                    // 17
    LongLivedWindow<TfrmJobTelBook>(main);                         // 18
    LongLivedWindow<TfrmJobsBank>(main);                           // 19
    LongLivedWindow<TfrmJobInstallment>(main);                     // 20
    LongLivedWindow<TfrmJobReviewInstallment>(main);               // 21
    LongLivedWindow<TFrmDefineUsers>(main);                        // 23
    LongLivedWindow<TFrmChecksBook>(main);                         // 24
    LongLivedWindow<TFrmJobsReceivedCheques>(main);                // 25
}

void TProgram::ShowMainWindow()
{
    m_splash.reset();
    // Its first showing brings the tip of the day and the reminders, in that order.
    m_main->show();
}
