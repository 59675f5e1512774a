/*
 * Checks the sign-in dialog on its own and then inside the real sign-in. The plain tests build the
 * dialog from a fixed user list and read Entry() after the keys are sent. The database tests let
 * SignIn::SystemLogIn() open the dialog, so their keystrokes must be queued before that call,
 * which returns only when signing in is over. The connection, the signed-in user and the access
 * rights are globals, and the fixture resets them before each test.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "shell/ShellTestSupport.h"
#include "shell/ui/LoginForm.h"

namespace {

// The order matters: entry 0 of the list is LoginFirstItem, so one press of Down reaches admin and
// two reach clerk.
const QStringList Users{QStringLiteral("admin"), QStringLiteral("clerk")};

// Runs action on the sign-in dialog once it is the modal window.
void OnLoginDialog(std::function<void(TFrmLogin &)> action)
{
    // A zero timer runs once an event loop turns, so this may be called before the dialog exists.
    // While the active modal widget is something else, or there is none, the function queues
    // itself again.
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<TFrmLogin *>(QApplication::activeModalWidget());
        if (!dialog)
            return OnLoginDialog(action);
        action(*dialog);
    });
}

// Counts the presses from the list's current entry: from entry 0, downPresses = 2 ends on clerk.
// Return in the password field then triggers the default button.
void TypeAndEnter(TFrmLogin &dialog, int downPresses, const QString &password)
{
    for (int i = 0; i < downPresses; ++i)
        QTest::keyClick(dialog.cmbBoxUserName, Qt::Key_Down);
    QTest::keyClick(dialog.cmbBoxUserName, Qt::Key_Tab);
    QTest::keyClicks(dialog.EditPassWord, password);
    QTest::keyClick(dialog.EditPassWord, Qt::Key_Return);
}

} // namespace

TEST(LoginForm, IsLaidOutAsTheSignInDialog)
{
    TFrmLogin dialog(Users, QString());
    EXPECT_EQ(dialog.windowTitle(), LoginCaption);
    EXPECT_EQ(dialog.size(), QSize(354, 140));
    EXPECT_EQ(dialog.layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(dialog.font().bold());
    EXPECT_EQ(dialog.font().family(), QStringLiteral("Tahoma"));
    // Two users plus the leading entry make three.
    ASSERT_EQ(dialog.cmbBoxUserName->count(), 3);
    EXPECT_EQ(dialog.cmbBoxUserName->itemText(0), LoginFirstItem);
    EXPECT_EQ(dialog.cmbBoxUserName->currentIndex(), 0);
    EXPECT_EQ(dialog.EditPassWord->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.BitBtnOK->isDefault());
}

TEST(LoginForm, EnterKeepsTheDialogOpenUntilAUserAndAPasswordAreGiven)
{
    TFrmLogin dialog(Users, QString());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // The leading entry is not a user, so Return must leave the dialog open and the focus on the
    // list.
    QTest::keyClick(dialog.cmbBoxUserName, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.cmbBoxUserName->hasFocus());

    QTest::keyClick(dialog.cmbBoxUserName, Qt::Key_Down);
    QTest::keyClick(dialog.cmbBoxUserName, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.EditPassWord->hasFocus()) << "an empty password is never accepted";

    QTest::keyClicks(dialog.EditPassWord, QStringLiteral("secret"));
    QTest::keyClick(dialog.EditPassWord, Qt::Key_Return);
    // With admin chosen and a password typed, the same key now closes the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Entry().UserName, QStringLiteral("admin"));
    EXPECT_EQ(dialog.Entry().PassWord, QStringLiteral("secret"));
}

TEST(LoginForm, EscapeCancels)
{
    TFrmLogin dialog(Users, QString());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QTest::keyClick(dialog.cmbBoxUserName, Qt::Key_Down);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Down had already selected a user, so the empty name shows that cancelling discards a choice
    // made in the list.
    EXPECT_TRUE(dialog.Entry().UserName.isEmpty());
}

TEST(LoginForm, APresetUserFixesTheListAndFocusesThePassword)
{
    TFrmLogin dialog(Users, QStringLiteral("clerk"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // A preset user cannot be changed, which leaves the password as the only thing to enter. The
    // name is still returned by Entry() although the list is disabled.
    EXPECT_FALSE(dialog.cmbBoxUserName->isEnabled());
    EXPECT_EQ(dialog.cmbBoxUserName->currentText(), QStringLiteral("clerk"));
    EXPECT_TRUE(dialog.EditPassWord->hasFocus());
    QTest::keyClicks(dialog.EditPassWord, QStringLiteral("x"));
    QTest::keyClick(dialog.EditPassWord, Qt::Key_Return);
    EXPECT_EQ(dialog.Entry().UserName, QStringLiteral("clerk"));
}

// Provides a year database with two users and an open connection. Members are destroyed in reverse
// order, so the data module goes before the databases it reads from.
class LoginFormOnDatabase : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        // A fatal failure inside a helper returns from that helper only. The wrapper makes SetUp
        // stop too, before later steps use a database that was not created.
        ASSERT_NO_FATAL_FAILURE(dbs.start());
        ASSERT_NO_FATAL_FAILURE(dbs.createYear(QStringLiteral("TGM1403")));
        CurrentConnInfo = dbs.on(QStringLiteral("TGM1403"));
        // The last argument is a bit mask of rights: 1 << 5 is 32 and grants right 5 alone, while
        // clerk gets 64 for right 6. The passwords are equal, so the rights show which user was
        // signed in.
        dbs.addUser(QStringLiteral("TGM1403"), QStringLiteral("admin"), HashPassword(QStringLiteral("pw")), 1 << 5);
        dbs.addUser(QStringLiteral("TGM1403"), QStringLiteral("clerk"), HashPassword(QStringLiteral("pw")), 1 << 6);
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
    }
    ShellDataBases dbs{GetParam()};
    ScriptedDialogs dialogs;
    RecordedEndProgram ended;
    TDataModule module;
};

TEST_P(LoginFormOnDatabase, SignsInThroughTheDialogAfterAWrongAttempt)
{
    OnLoginDialog([](TFrmLogin &d) {
        TypeAndEnter(d, 2, QStringLiteral("wrong"));
        // Queued only after the first attempt has been entered. If both actions were queued
        // together, both could be spent on the first dialog.
        OnLoginDialog([](TFrmLogin &again) { TypeAndEnter(again, 2, QStringLiteral("pw")); });
    });
    // Blocks while the dialogs are open, and its event loop is what fires the queued timers.
    ASSERT_TRUE(SignIn::SystemLogIn());
    EXPECT_EQ(CurrentUserInfo.UserName, QStringLiteral("clerk"));
    EXPECT_TRUE(AccessRights[6]);
    EXPECT_FALSE(AccessRights[5]);
    // Exactly one message: the wrong password is reported and the successful attempt adds nothing.
    EXPECT_EQ(dialogs.texts(), QStringList{MsgLoginFailed});
}

// The dialog's part of signing in; the sign-in's reads are the same on both engines.
INSTANTIATE_TEST_SUITE_P(Engines, LoginFormOnDatabase, ::testing::Values(DbEngine::SQLite), EngineName);
