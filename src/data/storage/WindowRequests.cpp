/*
 * Gives each request its answer for a program without windows and holds the one pointer that
 * decides who answers. AskWindows returns the installed object or, while there is none,
 * g_headless, a plain TWindowRequests.
 */
#include "data/storage/WindowRequests.h"

#include <cstdlib>

#include "common/MessageDlgUnit.h"

namespace {

TWindowRequests g_headless;
TWindowRequests *g_installed = nullptr;

} // namespace

std::unique_ptr<TProgressView> TWindowRequests::ShowProgress(const QString &, const QString &)
{
    return nullptr;
}

QString TWindowRequests::BrowseForFolder(const QString &)
{
    return QString();
}

QString TWindowRequests::OpenBackupFile(const QString &, const QString &)
{
    return QString();
}

void TWindowRequests::EndProgram(int ExitCode)
{
    // Static objects are destroyed on the way out, but locals of the calling functions are not.
    std::exit(ExitCode);
}

void TWindowRequests::SignInAgain() {}

TUserEntry TWindowRequests::UserEntry()
{
    return TUserEntry();
}

void TWindowRequests::ShowCurrentUserRights() {}

void TWindowRequests::ShowFirmLogo() {}

void TWindowRequests::ReadyBarcodeEntry() {}

void TWindowRequests::ReadyTradeBarcodeEntry(const TTradeSide &) {}

bool TWindowRequests::SignInDialog(const QStringList &, const QString &, TLoginEntry &)
{
    return false;
}

int TWindowRequests::SelectFirmPeriod(bool)
{
    return mrCancel;
}

void TWindowRequests::ShowFirmForm() {}

TWindowRequests &AskWindows()
{
    return g_installed ? *g_installed : g_headless;
}

TWindowRequests *InstallWindowRequests(TWindowRequests *Requests)
{
    // The caller can install the returned pointer again later to restore the earlier state.
    TWindowRequests *previous = g_installed;
    g_installed = Requests;
    return previous;
}
