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

int DefaultButtonResult(TMsgDlgButtons buttons)
{
    if (buttons & mbOK) return mrOk;
    if (buttons & mbYes) return mrYes;
    return mrRetry;
}

int InitialFocusResult(TMsgDlgType kind, TMsgDlgButtons buttons)
{
    if (kind == mtWarning && (buttons & mbNo)) return mrNo;
    if (kind == mtConfirmation && (buttons & mbYes)) return mrYes;
    return DefaultButtonResult(buttons);
}

int CancelButtonResult(TMsgDlgButtons buttons)
{
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    return mrOk;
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
