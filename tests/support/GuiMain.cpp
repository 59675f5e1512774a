// Test entry point for window tests: a right-to-left QApplication on the offscreen platform,
// with the program's windows answering the engine's requests as in the program.
#include <QApplication>
#include <gtest/gtest.h>

#include "shell/ui/AppSetup.h"
#include "shell/ui/ProgramWindows.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetupApplicationLook(app);
    TProgramWindows windows;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
