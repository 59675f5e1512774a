/*
 * Answers message boxes and input queries from two separate first-in, first-out queues, which the
 * expect calls fill before the code under test runs. A question takes the front reply, has it
 * checked against its text and buttons, and is logged with the answer really given. A mismatch is
 * a non-fatal test failure followed by an Esc-like answer, so the calling code still gets a reply
 * and runs on.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

bool buttonsCanAnswer(TMsgDlgButtons buttons, int reply)
{
    if (reply == mrCancel)  // the close box
        return true;
    // Tries each button bit that is set: with only Yes and No shown, a scripted mrOk matches
    // neither and is refused.
    for (int i = 0; i < MsgDlgButtonCount; ++i)
        if ((buttons & (1 << i)) && ButtonModalResult(TMsgDlgBtn(1 << i)) == reply)
            return true;
    return false;
}

// Esc presses the cancel button; a dialog without one can only be closed by its close box.
int escapeReply(TMsgDlgButtons buttons)
{
    const int result = CancelButtonResult(buttons);
    return result == mrNone ? int(mrCancel) : result;
}

} // namespace

ScriptedDialogs::ScriptedDialogs() : m_previous(SetDialogHandler(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    // Put back before the leftovers are reported, so no dialog can reach this object once it is
    // gone.
    SetDialogHandler(m_previous);
    for (const MessageReply &r : std::as_const(m_messageReplies))
        ADD_FAILURE() << "scripted reply " << r.reply << " to \"" << r.text.toStdString() << "\" was never asked for";
    for (const InputReply &r : std::as_const(m_inputReplies))
        ADD_FAILURE() << "scripted input " << (r.ok ? "\"" + r.text.toStdString() + "\"" : std::string("cancel"))
                      << " was never asked for";
}

ScriptedDialogs &ScriptedDialogs::expectMessage(int reply, const QString &text)
{
    m_messageReplies.append({reply, text});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectInput(const QString &reply)
{
    m_inputReplies.append({true, reply});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectInputCancel()
{
    // The false flag, not the null text, marks a cancel; an OK with empty text stays a different
    // reply.
    m_inputReplies.append({false, QString()});
    return *this;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList list;
    for (const Shown &m : m_messages)
        list.append(m.text);
    return list;
}

void ScriptedDialogs::clear()
{
    m_messages.clear();
    m_queries.clear();
}

int ScriptedDialogs::messageDlg(const QString &msg, TMsgDlgType kind, TMsgDlgButtons buttons)
{
    int reply;
    if (buttons == mbOK) {
        reply = mrOk;
    } else if (m_messageReplies.isEmpty()) {
        ADD_FAILURE() << "unexpected question: \"" << msg.toStdString() << "\"";
        reply = escapeReply(buttons);
    } else {
        // Taken off even if it turns out not to fit, so one wrong question does not shift the
        // replies meant for later ones.
        const MessageReply next = m_messageReplies.takeFirst();
        reply = next.reply;
        // A null text accepts any question; an empty but non-null one would demand an empty
        // message.
        if (!next.text.isNull() && next.text != msg) {
            ADD_FAILURE() << "expected the question \"" << next.text.toStdString() << "\", shown \""
                          << msg.toStdString() << "\"";
            reply = escapeReply(buttons);
        } else if (!buttonsCanAnswer(buttons, reply)) {
            ADD_FAILURE() << "reply " << reply << " is not a button of \"" << msg.toStdString() << "\"";
            reply = escapeReply(buttons);
        }
    }
    m_messages.append({msg, kind, buttons, reply});
    return reply;
}

bool ScriptedDialogs::inputQuery(const QString &caption, const QString &prompt, QString &value, bool masked)
{
    // Logged before the answer overwrites value, so the entry keeps the pre-filled text.
    m_queries.append({caption, prompt, value, masked});
    if (m_inputReplies.isEmpty()) {
        ADD_FAILURE() << "unexpected input query: \"" << caption.toStdString() << "\" / \"" << prompt.toStdString()
                      << "\"";
        return false;
    }
    const InputReply next = m_inputReplies.takeFirst();
    if (next.ok)
        value = next.text;
    return next.ok;
}
