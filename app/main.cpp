#include <QApplication>

#include "shell/ui/AppSetup.h"
#include "shell/ui/MainForm.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetupApplicationLook(app);
    TfrmMain mainForm;
    mainForm.show();
    return app.exec();
}
