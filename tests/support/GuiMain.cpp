// Test entry point for window tests: a right-to-left QApplication on the offscreen platform,
// with the program's windows answering the engine's requests as in the program. What the
// trade, master-data and accounting windows ask of other windows is answered by each test's
// own script (or the program's window ports, where a test makes them), or fails the test.
// The offscreen screen is the smallest the windows are laid out for, 1280x800.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "shell/ui/AppSetup.h"
#include "shell/ui/ProgramWindows.h"
#include "support/ScriptedTradeWindows.h"
#include "support/TestProgramSetup.h"
#include "support/ui/ScriptedAccountingWindows.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.isValid()) {
        QFile config(screens.filePath(QStringLiteral("screens.json")));
        if (config.open(QIODevice::WriteOnly)
            && config.write(R"({"screens": [{"name": "1280x800", "x": 0, "y": 0, "width": 1280, "height": 800,
                                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   > 0) {
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
        }
    }
    QApplication app(argc, argv);
    const TTestProgramSetup setup;
    SetupApplicationLook(app);
    TProgramWindows windows;
    UnscriptedTradeWindows trade;
    InstallTradeWindowRequests(&trade);
    UnscriptedAccountingWindows accounting;
    InstallAccountingWindowRequests(&accounting);
    ::testing::InitGoogleTest(&argc, argv);
    StartEachTestFresh();
    return RUN_ALL_TESTS();
}
