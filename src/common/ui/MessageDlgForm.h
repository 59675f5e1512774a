#pragma once

// The right-to-left message dialog and the one-line input dialog that stand behind
// ShowMessageDlg / ShowInputQuery, and the handler that installs them.

#include <QDialog>

#include "common/MessageDlgUnit.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TMessageForm : public QDialog
{
    Q_OBJECT
public:
    TMessageForm(const QString &msg, TMsgDlgType kind, TMsgDlgButtons buttons, QWidget *parent = nullptr);

    // Builds the dialog, shows it modally and returns the value of the button pressed.
    static int Execute(const QString &msg, TMsgDlgType kind, TMsgDlgButtons buttons);

    QLabel *Message = nullptr;
    QLabel *Image = nullptr;  // nullptr for the custom kind, which has no icon

    QPushButton *button(TMsgDlgBtn which) const;
    QList<QPushButton *> buttonsLeftToRight() const;
    // The whole dialog as text, as the copy key puts it on the clipboard.
    QString copyText() const;
    int helpContext() const { return 0; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void reject() override;

private:
    bool handleKey(QKeyEvent *event);
    void copyToClipboard();

    QString m_message;  // as given; the label shows it broken into lines
    TMsgDlgButtons m_buttons;
    QList<QPushButton *> m_created;  // in creation order: highest index first
};

class TInputQueryForm : public QDialog
{
    Q_OBJECT
public:
    TInputQueryForm(const QString &caption, const QString &prompt, const QString &value, bool masked,
                    QWidget *parent = nullptr);

    // True and the edited text in value on OK; False and value untouched otherwise.
    static bool Execute(const QString &caption, const QString &prompt, QString &value, bool masked);

    QLabel *Prompt = nullptr;
    QLineEdit *Edit = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
};

// Shows the real dialogs; installed by the application at start.
class WidgetDialogHandler : public DialogHandler
{
public:
    int messageDlg(const QString &msg, TMsgDlgType kind, TMsgDlgButtons buttons) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value, bool masked) override;
};
