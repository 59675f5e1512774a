#pragma once

// Signing in to a database, confirming the current user's identity and changing a password.
// The sign-in dialog itself is a window, reached through AskWindows().SignInDialog.

#include <QString>
#include <QStringList>

#include <functional>

#include "data/storage/WindowRequests.h"

extern const QString MsgLoginFailed;          // sign-in refused (wrong name, password or inactive user)
extern const QString MsgLoginWrong;           // identity not confirmed
extern const QString MsgWrongCurrentPassword; // change of password: current password wrong
extern const QString CaptionEnterPassword;
extern const QString PromptNewPassword;
extern const QString PromptNewPasswordAgain;
extern const QString MsgPasswordChanged;
extern const QString MsgPasswordNotChanged;
extern const QString MsgSignInAgainQuestion; // change of user: sign in again?
extern const QString MsgChangeUserFailed;
extern const QString LoginUserNameLabel; // also the prompt of the first-run administrator's name

namespace SignIn {

// The attempts a sign-in allows.
inline constexpr int MaxAttempts = 3;

// User_Name of every row of the data module's Users table, in table order (requeried first).
QStringList UserNames();

// Signs a user in to the database of CurrentConnInfo: up to three attempts; fills
// CurrentUserInfo and AccessRights. False when cancelled or after the third failure.
bool SystemLogIn();

// Confirms a user against the Users table of the data module's connection; one attempt.
// The confirmed user's name goes into CurrentUserInfo.
bool Login(const QString &UserName = QString());

// Changes UserName's password after confirming the current one.
bool ChangePassword(const QString &UserName);

// Asks a new password twice (masked) until both entries agree; false on Cancel, and on an
// empty entry unless EmptyRefusal is given: then it is shown and the password asked again.
bool AskNewPassword(const QString &Caption, QString &Password, const QString &EmptyRefusal = QString());

// Set by a change of user whose sign-in failed: the next change goes straight to the sign-in.
extern bool SignInRequired;

// The change of user: unless a sign-in is already required, asks whether to sign in again
// (No: false) and clears the rights, applying them through ManageMenues; then signs in and
// applies the new rights. A failed sign-in says so and leaves the rights cleared.
bool ChangeCurrentUser(const std::function<void()> &ManageMenues);

} // namespace SignIn
