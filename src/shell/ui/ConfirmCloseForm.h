#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

extern const QString CloseCaption;
extern const QString MsgAskExit;
extern const QString CloseBackupCaption;

// The question asked when the main window closes, with the choice of a backup first. The
// backup box is offered only to a user with the backup right.
class TFrmClose : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmClose(QWidget *parent = nullptr);

    QLabel *LblQuestion;
    QCheckBox *ChkBoxBackup;
    QPushButton *BitBtnYes;
    QPushButton *BitBtnNo;

    // DoBackUp: the box was offered and ticked. True when the user chose to leave.
    bool DoBackUp() const;

    static bool ShowCloseConfirmation(bool &DoBackUp);
};
