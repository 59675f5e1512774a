#pragma once

// What every test program sets up before its first test, and undoes at its end.
// - The data root is a temporary folder of the program's own, removed when it ends: a test that
//   sets no root of its own writes its settings, grid layouts and logs there, never into the
//   user's application data folder nor the build folder. It is given through the environment,
//   so a test that sets its own root and clears it again comes back to this one.
// - Every printed report is catalogued once, as the program does when it starts.
// - New password hashes cost the least libsodium allows: the tests store hundreds of users,
//   and the password tests keep one hash at the program's real cost.
// - The cases of a program share a process, so each starts from the program's shared values as
//   a fresh start sets them (StartEachTestFresh, after gtest is initialised): what one case left
//   there never reaches the next.
// - What a test program made for its cases to share (the prepared copies of the template's
//   databases) is removed at its end, by the hooks of AtTestProgramEnd.

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "common/DataTypesUnit.h"
#include "common/PasswordUnit.h"
#include "reports/printing/ReportCatalog.h"

// Run at the end of the test program, while its application still exists, in reverse order.
inline std::vector<std::function<void()>> &AtTestProgramEnd()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

class TTestProgramSetup
{
public:
    TTestProgramSetup() : m_dataRoot(QDir::tempPath() + QStringLiteral("/tarnolis-test-root-XXXXXX"))
    {
        if (!m_dataRoot.isValid()) {
            std::fprintf(stderr, "no temporary data root: %s\n", qPrintable(m_dataRoot.errorString()));
            std::exit(1);
        }
        qputenv("TARNOLIS_DATA_ROOT", m_dataRoot.path().toUtf8());
        SetPasswordHashCost(TPasswordHashCost::Lowest);
        InstallReportCatalog();
    }
    ~TTestProgramSetup()
    {
        std::vector<std::function<void()>> &hooks = AtTestProgramEnd();
        for (auto hook = hooks.rbegin(); hook != hooks.rend(); ++hook)
            (*hook)();
        hooks.clear();
        qunsetenv("TARNOLIS_DATA_ROOT");
    }
    TTestProgramSetup(const TTestProgramSetup &) = delete;
    TTestProgramSetup &operator=(const TTestProgramSetup &) = delete;

private:
    QTemporaryDir m_dataRoot;
};

class TFreshGlobalsPerTest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        ResetSharedGlobals();
        BusinessKind = TradingBusiness;
    }
};

inline void StartEachTestFresh()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new TFreshGlobalsPerTest);
}
