/*
 * Answers the engine's requests with real windows. Some methods open a dialog and hand back its
 * result; others look up an existing window among the application's top-level widgets and pass the
 * call on. No window pointers are kept here: the search is made afresh for each request, so a
 * window that is gone simply gets no call. The object's own state is the handler it replaced and
 * the request to end.
 */
#include "shell/ui/ProgramWindows.h"

#include <QApplication>
#include <QFileDialog>

#include "accounting/ui/SubsidiaryAccountsForm.h"
#include "common/MessageDlgUnit.h"
#include "common/ui/DesktopUtilsUi.h"
#include "data/ui/ProgressForm.h"
#include "shell/ui/DefineUsersForm.h"
#include "shell/ui/FirmForm.h"
#include "shell/ui/LoginForm.h"
#include "shell/ui/MainForm.h"
#include "shell/ui/SelectFirmPeriodForm.h"
#include "trade/ui/JobSaleForm.h"

namespace {

// The open window of a kind, a shown one before a hidden one; nullptr when there is none.
template <typename Window>
Window *OpenWindow()
{
    // The first hidden match, used only if no shown one turns up; a window closed but not deleted
    // is still found this way.
    Window *hidden = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget)) {
            if (window->isVisible())
                return window;
            hidden = hidden ? hidden : window;
        }
    }
    return hidden;
}

} // namespace

TProgramWindows::TProgramWindows() : m_previous(InstallWindowRequests(this)) {}

TProgramWindows::~TProgramWindows()
{
    // Handlers nest like a stack: an instance must be destroyed before the one it replaced, or a
    // dead pointer gets installed again.
    InstallWindowRequests(m_previous);
}

std::unique_ptr<TProgressView> TProgramWindows::ShowProgress(const QString &Caption, const QString &Prompt)
{
    return MakeProgressWindow(Caption, Prompt);
}

QString TProgramWindows::BrowseForFolder(const QString &Title)
{
    // The :: picks the free function; without it the method would call itself without end.
    return ::BrowseForFolder(Title);
}

// With the filter "Backup (*.bak)|*.bak" the dialog gets "Backup (*.bak)"; a cancelled dialog
// gives an empty string.
QString TProgramWindows::OpenBackupFile(const QString &InitialFolder, const QString &Filter)
{
    // The stored filter reads "description (patterns)|patterns"; Qt wants the first half.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), InitialFolder,
                                        Filter.section(QLatin1Char('|'), 0, 0));
}

void TProgramWindows::EndProgram(int ExitCode)
{
    // Stored first, because exit() does nothing while no event loop is running; the flag still
    // tells the caller.
    m_endRequested = true;
    m_endCode = ExitCode;
    QCoreApplication::exit(ExitCode);
}

void TProgramWindows::SignInAgain()
{
    if (TfrmMain *main = OpenWindow<TfrmMain>())
        main->ChangeCurrentUser();
}

TUserEntry TProgramWindows::UserEntry()
{
    TFrmDefineUsers *users = OpenWindow<TFrmDefineUsers>();
    return users ? users->Entry() : TUserEntry();
}

void TProgramWindows::ShowCurrentUserRights()
{
    if (TFrmDefineUsers *users = OpenWindow<TFrmDefineUsers>())
        users->ShowRowRights();
}

void TProgramWindows::ShowFirmLogo()
{
    if (TfrmFirm *firm = OpenWindow<TfrmFirm>())
        firm->ShowImage();
}

void TProgramWindows::ReadyBarcodeEntry()
{
    if (TfrmSubsidiaryAccounts *items = OpenWindow<TfrmSubsidiaryAccounts>())
        items->ReadyBarcodeEntry();
}

void TProgramWindows::ReadyTradeBarcodeEntry(const TTradeSide &Side)
{
    // Reaches every invoice window of that side, hidden ones too. Sides are compared by address,
    // so an equal copy would not match.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *invoice = qobject_cast<TfrmJobSale *>(widget); invoice && &invoice->Invoice().Rules() == &Side)
            invoice->ReadyBarcodeEntry();
}

bool TProgramWindows::SignInDialog(const QStringList &UserNames, const QString &PresetUser, TLoginEntry &Entry)
{
    TFrmLogin dialog(UserNames, PresetUser);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only on acceptance; after a cancel the caller's Entry is untouched.
    Entry = dialog.Entry();
    return true;
}

int TProgramWindows::SelectFirmPeriod(bool EditFirmPeriodEnabled)
{
    TFrmSelectFirmPeriod window(EditFirmPeriodEnabled);
    return window.exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TProgramWindows::ShowFirmForm()
{
    // One firm form for the program's life, made when first asked for.
    TfrmFirm *firm = OpenWindow<TfrmFirm>();
    // A hidden form counts as found, so it is reused.
    if (!firm)
        firm = new TfrmFirm;
    firm->ShowForm();
}
