#pragma once

// What every test program sets up before its first test, and undoes at its end.
// - The data root is a temporary folder of the program's own, removed when it ends: a test that
//   sets no root of its own writes its settings, grid layouts and logs there, never into the
//   user's application data folder nor the build folder. It is given through the environment,
//   so a test that sets its own root and clears it again comes back to this one.
// - New password hashes cost the least libsodium allows: the tests store hundreds of users,
//   and the password tests keep one hash at the program's real cost.

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "common/PasswordUnit.h"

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
    }
    ~TTestProgramSetup() { qunsetenv("TARNOLIS_DATA_ROOT"); }
    TTestProgramSetup(const TTestProgramSetup &) = delete;
    TTestProgramSetup &operator=(const TTestProgramSetup &) = delete;

private:
    QTemporaryDir m_dataRoot;
};
