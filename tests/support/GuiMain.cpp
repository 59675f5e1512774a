// Test entry point for window tests: a right-to-left QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "shell/ui/AppSetup.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetupApplicationLook(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
