#pragma once

// Scripted answers to the program's dialogs for tests. While an instance lives it is the
// dialog handler; it restores the previous one when it goes.
//
//     ScriptedDialogs dialogs;
//     dialogs.expectMessage(mrYes);                 // the next question is answered Yes
//     dialogs.expectInput(QStringLiteral("1403/01/01"));
//     ... run the code ...
//     EXPECT_EQ(dialogs.lastText(), kSomeWarning);
//
// A message with the OK button alone is answered OK without taking a reply from the script.
// A question or input query with no reply scripted fails the test and is answered as Esc
// would answer it; replies left over when the script ends fail the test too.

#include <QList>
#include <QString>
#include <QStringList>

#include "common/MessageDlgUnit.h"

class ScriptedDialogs : public DialogHandler
{
public:
    struct Shown
    {
        QString text;
        TMsgDlgType kind;
        TMsgDlgButtons buttons;
        int reply;
    };
    struct Asked
    {
        QString caption;
        QString prompt;
        QString value;  // as pre-filled
        bool masked;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // The next question is answered `reply`; when `text` is given the question must show exactly it.
    ScriptedDialogs &expectMessage(int reply, const QString &text = QString());
    // The next input query is answered OK with `reply`, or cancelled.
    ScriptedDialogs &expectInput(const QString &reply);
    ScriptedDialogs &expectInputCancel();

    const QList<Shown> &messages() const { return m_messages; }
    const QList<Asked> &queries() const { return m_queries; }
    QStringList texts() const;
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    void clear();  // forgets what was shown (the script stays)

    int messageDlg(const QString &msg, TMsgDlgType kind, TMsgDlgButtons buttons) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value, bool masked) override;

private:
    struct MessageReply
    {
        int reply;
        QString text;
    };
    struct InputReply
    {
        bool ok;
        QString text;
    };

    DialogHandler *m_previous;
    QList<MessageReply> m_messageReplies;
    QList<InputReply> m_inputReplies;
    QList<Shown> m_messages;
    QList<Asked> m_queries;
};
