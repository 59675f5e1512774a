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
// check is the engine's (SignIn). Its class methods run the engine with this dialog as the view.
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

    static bool SystemLogIn();
    static bool Login(const QString &UserName = QString());
    static bool ChangePassword(const QString &UserName);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BitBtnOKClick();
    TLoginEntry m_entry;
};

// Shows TFrmLogin for the engine's sign-in requests.
class TLoginDialogView : public TLoginView
{
public:
    bool Execute(const QStringList &UserNames, const QString &PresetUser, TLoginEntry &Entry) override;
};

// Makes the real dialog the sign-in view while it lives, then restores the previous one.
class LoginViewScope
{
public:
    LoginViewScope() : m_previous(SetLoginView(&m_view)) {}
    ~LoginViewScope() { SetLoginView(m_previous); }
    LoginViewScope(const LoginViewScope &) = delete;
    LoginViewScope &operator=(const LoginViewScope &) = delete;

private:
    TLoginDialogView m_view;
    TLoginView *m_previous;
};
