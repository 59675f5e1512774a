#pragma once

// The windows' answers to what the engine asks (AskWindows()): the program installs one
// TProgramWindows at start and keeps it to the end. A request about a window that is not
// open (the users window, the firm form) gets the answer of a program without it.

#include "data/storage/WindowRequests.h"

class TProgramWindows : public TWindowRequests
{
public:
    // Installs itself; the destructor puts back what was installed before.
    TProgramWindows();
    ~TProgramWindows() override;
    TProgramWindows(const TProgramWindows &) = delete;
    TProgramWindows &operator=(const TProgramWindows &) = delete;

    // The engine asked the program to end, with this exit code.
    bool EndRequested() const { return m_endRequested; }
    int EndCode() const { return m_endCode; }

    std::unique_ptr<TProgressView> ShowProgress(const QString &Caption, const QString &Prompt) override;
    QString BrowseForFolder(const QString &Title) override;
    QString OpenBackupFile(const QString &InitialFolder, const QString &Filter) override;
    // Leaves every event loop with ExitCode; the program then ends.
    void EndProgram(int ExitCode) override;
    void SignInAgain() override;
    TUserEntry UserEntry() override;
    void ShowCurrentUserRights() override;
    void ShowFirmLogo() override;
    void ReadyBarcodeEntry() override;
    void ReadyTradeBarcodeEntry(const TTradeSide &Side) override;
    bool SignInDialog(const QStringList &UserNames, const QString &PresetUser, TLoginEntry &Entry) override;
    int SelectFirmPeriod(bool EditFirmPeriodEnabled) override;
    void ShowFirmForm() override;

private:
    TWindowRequests *m_previous;
    bool m_endRequested = false;
    int m_endCode = 0;
};
