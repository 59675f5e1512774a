#pragma once

#include <QDialog>
#include <QStringList>

#include "shell/LoginUnit.h"

class QComboBox;
class QLineEdit;
class QPushButton;

extern const QString LoginCaption;
extern const QString LoginFirstItem;

// The sign-in dialog: a user from the list and a password. It only collects them; the
// check is the engine's (SignIn), which shows it through AskWindows().SignInDialog.
class TFrmLogin : public QDialog
{
    Q_OBJECT
public:
    // PresetUser non-empty: the list is fixed to that user.
    TFrmLogin(const QStringList &UserNames, const QString &PresetUser, QWidget *parent = nullptr);

    // The user and password remembered by the OK button (empty until then).
    const TLoginEntry &Entry() const { return m_entry; }

    QComboBox *cmbBoxUserName;
    QLineEdit *EditPassWord;
    QPushButton *BitBtnOK;
    QPushButton *BitBtnCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BitBtnOKClick();
    TLoginEntry m_entry;
};
