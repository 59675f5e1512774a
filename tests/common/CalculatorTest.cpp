/*
 * Checks how a calculator program is chosen, started and, failing that, reported to the user. The
 * fixture points PATH at an empty folder, blanks the configured command and swaps in a recording
 * launcher and scripted dialogs. Each test then sets up its own command or program files and reads
 * back what was launched or shown.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/UtilsUnit.h"
#include "support/RecordingLauncher.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedDialogs.h"

namespace {

class Calculator : public ::testing::Test
{
protected:
    // An empty folder as the whole path, so no desktop calculator is found unless put there.
    QTemporaryDir bin;
    // Declaration order matters: the folder must exist before its path is read, and the launcher
    // before its address is handed over.
    ScopedEnv path{"PATH", bin.path().toLocal8Bit()};
    ScopedEnv command{"TARNOLIS_CALCULATOR", QByteArray()};
    RecordingLauncher launcher;
    ScopedLauncher installed{&launcher};
    ScriptedDialogs dialogs;

    // Sets the owner's execute bit so that the file passes for a program in a path search, and
    // returns its full path.
    QString addProgram(const QString &name)
    {
        QFile f(bin.path() + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return f.fileName();
    }
};

} // namespace

TEST_F(Calculator, TheConfiguredCommandLineIsStartedWithItsArguments)
{
    // The quotes keep the blank inside the program name from splitting it.
    ScopedEnv configured("TARNOLIS_CALCULATOR", "\"my calc\" --mode basic");
    EXPECT_EQ(CalculatorCommand(), QStringList({"my calc", "--mode", "basic"}));
    EXPECT_TRUE(StartCalculator());
    EXPECT_EQ(launcher.programs, QStringList({"my calc"}));
    EXPECT_EQ(launcher.arguments.value(0), QStringList({"--mode", "basic"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Calculator, WithoutConfigurationADesktopCalculatorOnThePathIsUsed)
{
    // Created first, so creation order cannot explain why the other one wins.
    const QString xcalc = addProgram(QStringLiteral("xcalc"));
    const QString galculator = addProgram(QStringLiteral("galculator"));
    EXPECT_EQ(CalculatorCommand(), QStringList({galculator})); // the earlier choice wins
    QFile::remove(galculator);
    EXPECT_EQ(CalculatorCommand(), QStringList({xcalc}));
    EXPECT_TRUE(StartCalculator());
    EXPECT_EQ(launcher.programs, QStringList({xcalc}));
}

TEST_F(Calculator, NoCalculatorIsReportedAndNothingStarts)
{
    EXPECT_TRUE(CalculatorCommand().isEmpty());
    EXPECT_FALSE(StartCalculator());
    EXPECT_TRUE(launcher.programs.isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.lastText(), MsgCalculatorNotFound);
    EXPECT_EQ(dialogs.messages().first().kind, mtWarning);
}

TEST_F(Calculator, AProgramThatDoesNotStartIsReportedWithItsName)
{
    ScopedEnv configured("TARNOLIS_CALCULATOR", "nosuchcalc");
    // The launcher now reports failure, and the message gains a second line naming the program.
    launcher.succeeds = false;
    EXPECT_FALSE(StartCalculator());
    EXPECT_EQ(dialogs.lastText(), MsgCalculatorNotFound + QStringLiteral("\r\nnosuchcalc"));
}
