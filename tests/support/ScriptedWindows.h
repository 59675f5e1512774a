/*
 * Lets a test answer the program's window requests one by one, with scripts stacked on each other.
 * The constructor installs the object and keeps the handler it displaced; each override then
 * either calls its function or forwards the same arguments to that handler. Functions may be set
 * or replaced at any time during the scope, because they are looked up at every request. Scopes
 * must end in reverse order of their start.
 */
#pragma once

// Stands in for the program's windows while it lives: each request is answered by the function
// set for it, else passed on to what was installed before (the program's windows in window
// tests, the answers of a program without windows in engine tests). Scopes nest.
//
//     ScriptedWindows windows;
//     windows.browseForFolder = [](const QString &) { return QStringLiteral("/tmp/backups"); };

#include <gtest/gtest.h>

#include <functional>

#include "data/storage/WindowRequests.h"

class ScriptedWindows : public TWindowRequests
{
public:
    ScriptedWindows() : m_previous(InstallWindowRequests(this)) {}
    ~ScriptedWindows() override
    {
        // The handler taken out must be this one; with an inner script still installed, the
        // comparison fails the test. m_previous is installed either way.
        EXPECT_EQ(InstallWindowRequests(m_previous), this) << "window scripts ended out of order";
    }
    ScriptedWindows(const ScriptedWindows &) = delete;
    ScriptedWindows &operator=(const ScriptedWindows &) = delete;

    // The view is handed over by unique_ptr, so the caller owns what the function returns and a
    // script needs a new one for each request.
    std::function<std::unique_ptr<TProgressView>(const QString &Caption, const QString &Prompt)> progress;
    std::function<QString(const QString &Title)> browseForFolder;
    std::function<QString(const QString &InitialFolder, const QString &Filter)> openBackupFile;
    std::function<void(int ExitCode)> endProgram;
    std::function<void()> signInAgain;
    std::function<TUserEntry()> userEntry;
    std::function<void()> userRights;
    std::function<void()> firmLogo;
    std::function<void()> barcodeEntry;
    std::function<void(const TTradeSide &Side)> tradeBarcodeEntry;
    // A script fills Entry itself and returns the dialog's result, which goes to the caller
    // unchanged.
    std::function<bool(const QStringList &UserNames, const QString &PresetUser, TLoginEntry &Entry)> signIn;
    std::function<int(bool EditFirmPeriodEnabled)> selectFirmPeriod;
    std::function<void()> firmForm;

    std::unique_ptr<TProgressView> ShowProgress(const QString &Caption, const QString &Prompt) override
    {
        // An empty std::function tests as false; calling it would throw, so the check must come
        // first.
        return progress ? progress(Caption, Prompt) : previous().ShowProgress(Caption, Prompt);
    }
    QString BrowseForFolder(const QString &Title) override
    {
        return browseForFolder ? browseForFolder(Title) : previous().BrowseForFolder(Title);
    }
    QString OpenBackupFile(const QString &InitialFolder, const QString &Filter) override
    {
        return openBackupFile ? openBackupFile(InitialFolder, Filter) : previous().OpenBackupFile(InitialFolder, Filter);
    }
    void EndProgram(int ExitCode) override { endProgram ? endProgram(ExitCode) : previous().EndProgram(ExitCode); }
    void SignInAgain() override { signInAgain ? signInAgain() : previous().SignInAgain(); }
    TUserEntry UserEntry() override { return userEntry ? userEntry() : previous().UserEntry(); }
    void ShowCurrentUserRights() override { userRights ? userRights() : previous().ShowCurrentUserRights(); }
    void ShowFirmLogo() override { firmLogo ? firmLogo() : previous().ShowFirmLogo(); }
    void ReadyBarcodeEntry() override { barcodeEntry ? barcodeEntry() : previous().ReadyBarcodeEntry(); }
    void ReadyTradeBarcodeEntry(const TTradeSide &Side) override
    {
        tradeBarcodeEntry ? tradeBarcodeEntry(Side) : previous().ReadyTradeBarcodeEntry(Side);
    }
    bool SignInDialog(const QStringList &UserNames, const QString &PresetUser, TLoginEntry &Entry) override
    {
        return signIn ? signIn(UserNames, PresetUser, Entry) : previous().SignInDialog(UserNames, PresetUser, Entry);
    }
    int SelectFirmPeriod(bool EditFirmPeriodEnabled) override
    {
        return selectFirmPeriod ? selectFirmPeriod(EditFirmPeriodEnabled)
                                : previous().SelectFirmPeriod(EditFirmPeriodEnabled);
    }
    void ShowFirmForm() override { firmForm ? firmForm() : previous().ShowFirmForm(); }

private:
    // What answered before this scope: the one installed then, else the windowless answers.
    TWindowRequests &previous()
    {
        // Null when this was the first handler installed.
        if (m_previous)
            return *m_previous;
        // The base class can be created on its own, and its methods give the answers at the bottom
        // of the chain. Being static, the object outlives every scope that forwards to it.
        static TWindowRequests windowless;
        return windowless;
    }

    // Borrowed, not owned: it has to stay alive until the destructor has put it back.
    TWindowRequests *m_previous;
};
