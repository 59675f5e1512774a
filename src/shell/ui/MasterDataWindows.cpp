#include "shell/ui/MasterDataWindows.h"

#include "data/ui/JobPeopleForm.h"
#include "data/ui/JobTelBookForm.h"
#include "data/ui/UnitsForm.h"
#include "data/ui/WarehousesForm.h"
#include "shell/ui/AccountCodeLenForm.h"
#include "shell/ui/ContactUsForm.h"
#include "shell/ui/JobsForm.h"
#include "shell/ui/MainForm.h"
#include "shell/ui/RibbonBuilder.h"
#include "shell/ui/SystemSettingsForm.h"
#include "shell/ui/TipOfTheDayForm.h"
#include "shell/ui/ToDoJobsForm.h"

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

void WireMasterDataCommands(TMainRibbon &Ribbon, QWidget *Main)
{
    Ribbon.Wire(QStringLiteral("ActJobUnits"), [Main] {
        TfrmUnits *units = LongLivedWindow<TfrmUnits>(Main);
        units->SetActivePage(0);
        units->exec();
    });
    Ribbon.Wire(QStringLiteral("ActSystemSettings"), [Main] {
        TFrmSystemSettings settings(Main);
        settings.exec();
    });
    Ribbon.Wire(QStringLiteral("actCodingLen"), [Main] { LongLivedWindow<TfrmAccountCodeLen>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActDefineJobUnit"), [Main] { LongLivedWindow<TfrmJobs>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActJobPeople"), [Main] { LongLivedWindow<TfrmJobPeople>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActTelBook"), [Main] { LongLivedWindow<TfrmJobTelBook>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActToDoJobs"), [Main] { LongLivedWindow<TfrmToDoJobs>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActTipOfTheDay"), [Main] { TipOfTheDayWindow(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActAboutUs"), [Main] { TFrmAboutUs::Execute(Main); });
    Ribbon.Wire(QStringLiteral("ActJobWarehouses"), [Main] { LongLivedWindow<TfrmWarehouses>(Main)->exec(); });
}
