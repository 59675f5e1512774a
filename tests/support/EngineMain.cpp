// Test entry point for engine tests: a QCoreApplication, no windows.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/ScriptedTradeWindows.h"
#include "support/TestProgramSetup.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const TTestProgramSetup setup;
    // What the trade windows ask for is answered by each test's own script, or fails the test.
    UnscriptedTradeWindows trade;
    InstallTradeWindowRequests(&trade);
    ::testing::InitGoogleTest(&argc, argv);
    StartEachTestFresh();
    return RUN_ALL_TESTS();
}
