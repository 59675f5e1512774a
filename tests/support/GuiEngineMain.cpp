// Test entry point for engine tests that measure and draw text (the reports): a QGuiApplication
// on the offscreen platform, still without widgets.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "support/ScriptedTradeWindows.h"
#include "support/TestProgramSetup.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const TTestProgramSetup setup;
    // What the trade windows ask for is answered by each test's own script, or fails the test.
    UnscriptedTradeWindows trade;
    InstallTradeWindowRequests(&trade);
    ::testing::InitGoogleTest(&argc, argv);
    StartEachTestFresh();
    return RUN_ALL_TESTS();
}
