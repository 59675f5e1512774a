/*
 * Runs the dialogues around a user's identity: signing in, confirming who is at work, changing a
 * password and switching users. Each sign-in dialog gets a freshly read list of names and fills an
 * entry, which is then checked by TMethods. The outcome lives in shared state, namely
 * CurrentUserInfo, AccessRights and SignInRequired. ChangeCurrentUser builds on SystemLogIn and
 * has the caller's menus updated whenever the rights change.
 */
#include "shell/LoginUnit.h"

#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmUnit.h"
#include "data/MethodsUsers.h"
#include "data/storage/WindowRequests.h"

const QString MsgLoginFailed = QStringLiteral("نام كاربري يا رمز وارد شده اشتباه، یا کاربر غیر فعال مي باشد!\r\nلطفاً دوباره سعي نماييد!");
const QString MsgLoginWrong = QStringLiteral("نام کاربري يا رمز اشتباه است، دوباره سعي نماييد!");
const QString MsgWrongCurrentPassword = QStringLiteral("رمزعبور وارد شده اشتباه است، دوباره سعي نماييد!");
const QString CaptionEnterPassword = QStringLiteral("وارد کردن رمز عبور");
const QString PromptNewPassword = QStringLiteral("لطفاً رمز عبور جديد را وارد نماييد:");
const QString PromptNewPasswordAgain = QStringLiteral("لطفاً رمز عبور جديد را دوباره وارد نماييد:");
const QString MsgPasswordChanged = QStringLiteral("رمز عبور کاربر جاري تغيير يافت!");
const QString MsgPasswordNotChanged = QStringLiteral("رمزعبور کاربر جاري تغيير نيافت!");
const QString MsgSignInAgainQuestion = QStringLiteral("براي ورود مجدد بايد با نام و رمزعبور خود وارد شويد، موافقيد؟");
const QString MsgChangeUserFailed = QStringLiteral("نام کاربري يا رمز اشتباه است.\r\nبراي ورود مجدد، فرمان تغيير کاربر سيستم(از قسمت امکانات سيستم) را بزنيد. ");
const QString LoginUserNameLabel = QStringLiteral("نام كاربري:");

namespace {

bool ShowLoginDialog(const QString &presetUser, TLoginEntry &entry)
{
    // Cleared for each showing, so nothing typed in an earlier attempt is carried over.
    entry = TLoginEntry();
    return AskWindows().SignInDialog(SignIn::UserNames(), presetUser, entry);
}

} // namespace

namespace SignIn {

// Gives an empty list when there is no data module or the table cannot be opened or read again;
// the dialog is still shown then, just without names.
QStringList UserNames()
{
    QStringList names;
    if (!DM_Tables)
        return names;
    DataSet &users = DM_Tables->Tbl_Users;
    // A table opened just now is fresh; one already open is read again for users added meanwhile.
    const bool fresh = !users.isActive();
    if (!DM_Tables->Open(users) || (!fresh && !users.requery()))
        return names;
    // A negative index, meaning the column is absent, keeps the loop from running at all.
    const int column = users.fieldIndex(QStringLiteral("User_Name"));
    for (int row = 0; column >= 0 && row < users.recordCount(); ++row)
        names << users.rowAt(row).at(column).asString();
    return names;
}

// Cancelling ends the sign-in at once, whatever attempts remain. The failure message follows each
// wrong attempt, the last one included.
bool SystemLogIn()
{
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        TLoginEntry entry;
        if (!ShowLoginDialog(QString(), entry))
            return false;
        // Must be set before the check, which receives the name through this record while the
        // password is passed separately.
        CurrentUserInfo.UserName = entry.UserName;
        bool valid = false;
        TMethods::CheckUserAuthority(CurrentUserInfo, entry.PassWord, CurrentConnInfo, valid);
        if (valid)
            return true;
        ShowMessageDlg(MsgLoginFailed, mtWarning, mbOK);
    }
    return false;
}

// UserName is just the name preset in the dialog; the name that counts is the one the entry comes
// back with.
bool Login(const QString &UserName)
{
    TLoginEntry entry;
    if (!ShowLoginDialog(UserName, entry))
        return false;
    if (TMethods::CheckUserValidity(entry.UserName, entry.PassWord)) {
        // Who confirmed is who works now (at start-up, before any year is chosen, the maker of new years).
        CurrentUserInfo.UserName = entry.UserName;
        return true;
    }
    ShowMessageDlg(MsgLoginWrong, mtWarning, mbOK);
    return false;
}

// Password is written only after both entries agree, so the caller's value survives a cancel.
bool AskNewPassword(const QString &Caption, QString &Password, const QString &EmptyRefusal)
{
    QString first;
    for (;;) {
        if (!ShowInputQuery(Caption, PromptNewPassword, first, true))
            return false;
        if (!first.isEmpty())
            break;
        if (EmptyRefusal.isEmpty())
            return false;
        ShowMessageDlg(EmptyRefusal, mtWarning, mbOK);
    }
    // Entries that differ bring the second prompt back without a message. The first entry is kept,
    // so someone who mistyped that one has to cancel and start over.
    for (;;) {
        QString again;
        if (!ShowInputQuery(Caption, PromptNewPasswordAgain, again, true))
            return false;
        if (again == first) {
            Password = first;
            return true;
        }
    }
}

bool ChangePassword(const QString &UserName)
{
    TLoginEntry entry;
    if (!ShowLoginDialog(UserName, entry))
        return false;
    // The current password is checked before a new one is asked for.
    if (!TMethods::CheckUserValidity(entry.UserName, entry.PassWord)) {
        ShowMessageDlg(MsgWrongCurrentPassword, mtWarning, mbOK);
        return false;
    }
    QString password;
    // No EmptyRefusal is passed, so an empty new password ends the change just as Cancel does, and
    // both lead to the "not changed" message. Cancelling the first dialog, by contrast, shows
    // nothing.
    if (AskNewPassword(CaptionEnterPassword, password) && TMethods::ChangePassword(UserName, password)) {
        ShowMessageDlg(MsgPasswordChanged, mtInformation, mbOK);
        return true;
    }
    ShowMessageDlg(MsgPasswordNotChanged, mtWarning, mbOK);
    return false;
}

bool SignInRequired = false;

bool ChangeCurrentUser(const std::function<void()> &ManageMenues)
{
    // When the previous change failed, its rights are already cleared and the menus already
    // reduced, so both the question and the clearing are skipped. Answering No leaves the current
    // user's rights untouched.
    if (!SignInRequired) {
        if (ShowMessageDlg(MsgSignInAgainQuestion, mtConfirmation, mbYes | mbNo) != mrYes) {
            SignInRequired = false;
            return false;
        }
        // Cleared and applied before the dialog opens, so the former user's rights are not in
        // force while someone else signs in.
        AccessRights.fill(false);
        ManageMenues();
    }
    if (SystemLogIn()) {
        ManageMenues();
        SignInRequired = false;
        return true;
    }
    ShowMessageDlg(MsgChangeUserFailed, mtInformation, mbOK);
    // Remembered for the next call, which then goes straight to the sign-in; a successful one
    // resets it.
    SignInRequired = true;
    return false;
}

} // namespace SignIn
