#pragma once

// What the engine asks of the windows: one interface, installed once by the program
// (shell/ui/ProgramWindows) and by tests in its place (tests/support/ScriptedWindows).
// The engine never includes a window: it asks AskWindows(). With nothing installed every
// request gets the answer of a program without windows: nothing chosen, nothing shown,
// every dialog cancelled, and the end of the program ends the process.
//
// Messages and questions do not come here: they go through ShowMessageDlg (common/MessageDlgUnit).
// A layer above this one whose engine needs a window declares its own small interface the same
// way, installed by its own windows (the report engine's preview, installed by the report windows).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

struct TTradeSide;

// A progress window as the engine sees it: shown when made, closed when destroyed.
class TProgressView
{
public:
    virtual ~TProgressView() = default;
};

// What the users window holds beside the row: the two password boxes and the mask of its
// rights tree (none: the row's own UserControl).
struct TUserEntry {
    QString Password;
    QString ConfirmPassword;
    std::optional<std::int64_t> RightsMask;
};

// What the sign-in dialog hands back when it closes with OK.
struct TLoginEntry {
    QString UserName;
    QString PassWord;
};

class TWindowRequests
{
public:
    virtual ~TWindowRequests() = default;

    // A progress window over a long operation of the main thread; none without windows.
    virtual std::unique_ptr<TProgressView> ShowProgress(const QString &Caption, const QString &Prompt);
    // A folder chosen by the user; empty when cancelled.
    virtual QString BrowseForFolder(const QString &Title);
    // The backup file to restore, starting in InitialFolder ("description|pattern" filter);
    // empty when none was chosen.
    virtual QString OpenBackupFile(const QString &InitialFolder, const QString &Filter);
    // Ends the program with ExitCode.
    virtual void EndProgram(int ExitCode);
    // The user signs in again (after a restore replaced the open year).
    virtual void SignInAgain();

    // The users window's password boxes and rights tree, read when a user row is saved.
    virtual TUserEntry UserEntry();
    // The users window's tree follows the mask of the users table's current row.
    virtual void ShowCurrentUserRights();
    // The firm form shows the current firm row's logo.
    virtual void ShowFirmLogo();
    // The subsidiary editor's barcode entry box is emptied and focused: the row it started
    // (BarcodeRowPending) was saved or cancelled.
    virtual void ReadyBarcodeEntry();
    // The same for the invoice window of a side (sale or purchase) and its barcode box.
    virtual void ReadyTradeBarcodeEntry(const TTradeSide &Side);

    // The sign-in dialog over UserNames; a non-empty PresetUser fixes the list to that user.
    // True with a chosen user and a non-empty password; false when cancelled.
    virtual bool SignInDialog(const QStringList &UserNames, const QString &PresetUser, TLoginEntry &Entry);
    // The selection window of firm and fiscal year, modal over the data module's firms and
    // periods; its buttons run the FirmPeriod steps. Answers mrOk when a choice was confirmed.
    virtual int SelectFirmPeriod(bool EditFirmPeriodEnabled);
    // The firm and fiscal-year form, modal.
    virtual void ShowFirmForm();
};

// The installed requests, or the answers of a program without windows.
TWindowRequests &AskWindows();
// Installs Requests (not owned; nullptr: none) and returns what was installed before.
TWindowRequests *InstallWindowRequests(TWindowRequests *Requests);
