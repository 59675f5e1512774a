/*
 * Binds ribbon command names to handlers that capture just the Main pointer and fetch or build
 * their window when the command runs, not while wiring.
 */
#include "shell/ui/MasterDataWindows.h"

#include "data/ui/JobPeopleForm.h"
#include "data/ui/JobTelBookForm.h"
#include "data/ui/UnitsForm.h"
#include "data/ui/WarehousesForm.h"
#include "shell/ui/AccountCodeLenForm.h"
#include "shell/ui/ContactUsForm.h"
#include "shell/ui/JobsForm.h"
#include "shell/ui/RibbonBuilder.h"
#include "shell/ui/SystemSettingsForm.h"
#include "shell/ui/ToDoJobsForm.h"

// Main is captured as a raw pointer, so it must still exist whenever a wired command fires.
void WireMasterDataCommands(TMainRibbon &Ribbon, QWidget *Main)
{
    Ribbon.Wire(QStringLiteral("ActJobUnits"), [Main] {
        TfrmUnits *units = LongLivedWindow<TfrmUnits>(Main);
        // The window is kept between uses, so the page is set before each exec(); otherwise it
        // could reopen on the page last shown.
        units->SetActivePage(0);
        units->exec();
    });
    Ribbon.Wire(QStringLiteral("ActSystemSettings"), [Main] {
        // Built on the stack, unlike the kept windows: each run starts with a new object,
        // destroyed once exec() returns.
        TFrmSystemSettings settings(Main);
        settings.exec();
    });
    Ribbon.Wire(QStringLiteral("actCodingLen"), [Main] { LongLivedWindow<TfrmAccountCodeLen>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActDefineJobUnit"), [Main] { LongLivedWindow<TfrmJobs>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActJobPeople"), [Main] { LongLivedWindow<TfrmJobPeople>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActTelBook"), [Main] { LongLivedWindow<TfrmJobTelBook>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActToDoJobs"), [Main] { LongLivedWindow<TfrmToDoJobs>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActAboutUs"), [Main] { TFrmAboutUs::Execute(Main); });
    Ribbon.Wire(QStringLiteral("ActJobWarehouses"), [Main] { LongLivedWindow<TfrmWarehouses>(Main)->exec(); });
}
