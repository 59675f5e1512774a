#include <QApplication>

#include "common/ui/MessageDlgForm.h"
#include "data/ui/ProgressForm.h"
#include "shell/ui/AppSetup.h"
#include "shell/ui/FirmForm.h"
#include "shell/ui/MainForm.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetupApplicationLook(app);
    WidgetDialogHandler dialogs;
    SetDialogHandler(&dialogs);
    InstallDataJobWindows();
    InstallFirmForm();
    TfrmMain mainForm;
    mainForm.show();
    const int code = app.exec();
    SetDialogHandler(nullptr);
    return code;
}
