/*
 * Sends each message or input request to the one installed handler and, with none installed,
 * answers by fixed rules so that the caller still gets a result. Those rules depend only on the
 * dialog kind and the button bits, and nothing else is shared but the handler pointer. The text
 * helpers are separate: they build message strings before a dialog is asked for.
 */
#include "common/MessageDlgUnit.h"

#include <QDebug>

namespace {
DialogHandler *g_handler = nullptr;
}

DialogHandler *SetDialogHandler(DialogHandler *handler)
{
    DialogHandler *previous = g_handler;
    g_handler = handler;
    return previous;
}

DialogHandler *CurrentDialogHandler() { return g_handler; }

int ButtonModalResult(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrNone;
    }
    return mrNone;
}

int DefaultButtonResult(TMsgDlgButtons buttons)
{
    if (buttons & mbOK) return mrOk;
    if (buttons & mbYes) return mrYes;
    if (buttons & mbRetry) return mrRetry;
    return mrNone;
}

// The kind outranks the default button: a warning with Yes and No gives mrNo, though
// DefaultButtonResult alone would give mrYes. With No and Cancel in an error the scan starts at
// the high bits and gives mrCancel.
int InitialFocusResult(TMsgDlgType kind, TMsgDlgButtons buttons)
{
    if (kind == mtWarning && (buttons & mbNo)) return mrNo;
    if (kind == mtConfirmation && (buttons & mbYes)) return mrYes;
    if (const int result = DefaultButtonResult(buttons); result != mrNone)
        return result;
    // No default button: the focus starts on the first button created, the highest index.
    for (int i = MsgDlgButtonCount - 1; i >= 0; --i)
        if (buttons & (1 << i))
            return ButtonModalResult(TMsgDlgBtn(1 << i));
    return mrNone;
}

// The fall through to No and then OK lets Esc close a dialog that has no Cancel.
int CancelButtonResult(TMsgDlgButtons buttons)
{
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    if (buttons & mbOK) return mrOk;
    return mrNone;
}

int ShowMessageDlg(const QString &msg, TMsgDlgType kind, TMsgDlgButtons buttons)
{
    if (g_handler)
        return g_handler->messageDlg(msg, kind, buttons);
    qWarning().noquote() << "message:" << msg;
    return InitialFocusResult(kind, buttons);
}

bool ShowInputQuery(const QString &caption, const QString &prompt, QString &value, bool masked)
{
    if (g_handler)
        return g_handler->inputQuery(caption, prompt, value, masked);
    return false;
}

bool InputQueryDialog(const QString &caption, const QString &prompt, QString &value, bool masked)
{
    return ShowInputQuery(caption, prompt, value, masked);
}

QString IsolatedText(const QString &Text)
{
    return QChar(0x2068) + Text + QChar(0x2069);
}

QString LeftToRightText(const QString &Text)
{
    return QChar(0x2066) + Text + QChar(0x2069);
}

// One pass over Text: an inserted argument is not scanned again, so a %s inside it stays literal.
// The letter does no formatting, and placeholders beyond the last argument remain: "%d of %d" with
// only "3" gives "3 of %d".
QString FormatMessageText(const QString &Text, const QStringList &Args)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const bool placeholder = Text.at(i) == u'%' && i + 1 < Text.size()
                                 && (Text.at(i + 1) == u's' || Text.at(i + 1) == u'd' || Text.at(i + 1) == u'g') && next < Args.size();
        if (!placeholder) {
            out += Text.at(i);
            continue;
        }
        out += Args.at(next++);
        ++i;
    }
    return out;
}
