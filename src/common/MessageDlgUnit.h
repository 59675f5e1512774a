#pragma once

// The program's own message and input dialogs. Every question, warning and error
// report goes through ShowMessageDlg / ShowInputQuery. The engine only knows this
// seam: the windows library installs the real right-to-left dialogs
// (common/ui/MessageDlgForm), and tests install scripted replies.

#include <QString>
#include <QStringList>

enum TMsgDlgType : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Button bits: bit i selects button i.
enum TMsgDlgBtn : int {
    mbYes = 1 << 0,
    mbNo = 1 << 1,
    mbOK = 1 << 2,
    mbCancel = 1 << 3,
    mbAbort = 1 << 4,
    mbRetry = 1 << 5,
    mbIgnore = 1 << 6,
    mbAll = 1 << 7,
    mbNoToAll = 1 << 8,
    mbYesToAll = 1 << 9,
    mbHelp = 1 << 10,
};
using TMsgDlgButtons = int;
inline constexpr int MsgDlgButtonCount = 11;

// Values returned for the buttons pressed.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14
};

// What shows the dialogs: the real windows, or a test's script.
class DialogHandler
{
public:
    virtual ~DialogHandler() = default;
    virtual int messageDlg(const QString &msg, TMsgDlgType kind, TMsgDlgButtons buttons) = 0;
    virtual bool inputQuery(const QString &caption, const QString &prompt, QString &value, bool masked) = 0;
};

// Installs the handler (not owned); returns the previous one. nullptr restores the default,
// which, with no handler at all, writes the message to the debug output and answers
// with the button that holds the focus when the dialog opens (input queries answer Cancel).
DialogHandler *SetDialogHandler(DialogHandler *handler);
DialogHandler *CurrentDialogHandler();

// A message text with %s, %d and %g in it, each filled in turn from Args; the rest unchanged.
QString FormatMessageText(const QString &Text, const QStringList &Args);

// A value set into a right-to-left message in a direction of its own, so that its digits, dashes
// and slashes keep their order and do not mix with the words around it. IsolatedText: the
// direction of its first letter (left to right for digits alone); LeftToRightText: always
// left to right (an account number). Unicode's isolates (FSI or LRI ... PDI).
QString IsolatedText(const QString &Text);
QString LeftToRightText(const QString &Text);

// Shows the message dialog modally and returns the value of the button pressed.
int ShowMessageDlg(const QString &msg, TMsgDlgType kind, TMsgDlgButtons buttons);

// Shows the one-line input dialog with Value pre-filled; True and the edited text on OK,
// False with Value unchanged otherwise.
bool ShowInputQuery(const QString &caption, const QString &prompt, QString &value, bool masked = false);
bool InputQueryDialog(const QString &caption, const QString &prompt, QString &value, bool masked = false);

// Rules of the dialog shared by every handler. A rule whose button is not in the set
// answers mrNone: there is no such button (Esc then does nothing; the close box still answers 2).
int ButtonModalResult(TMsgDlgBtn button);                          // the value a button returns (Help: 0)
int DefaultButtonResult(TMsgDlgButtons buttons);                   // the default button: OK, else Yes, else Retry
int InitialFocusResult(TMsgDlgType kind, TMsgDlgButtons buttons);  // the button Enter presses at once
int CancelButtonResult(TMsgDlgButtons buttons);  // the button Esc presses
