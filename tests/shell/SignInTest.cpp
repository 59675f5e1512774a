/*
 * Checks the sign-in and password-change flows against a real year database holding one active
 * user, admin. Each database test queues login replies and dialog inputs, calls a SignIn function,
 * then reads the outcome from the shared CurrentUserInfo and AccessRights, the recorded messages,
 * or the stored password. The shared state is reset in SetUp, and the connection must be open
 * before SignIn is called. The last test needs no database and feeds masks straight to
 * LoadAccessRights.
 */
#include <gtest/gtest.h>

#include "common/CodesUnit.h"
#include "common/ScramblerUnit.h"
#include "ShellTestSupport.h"

namespace {

const QString Year = QStringLiteral("TGM1403");
const QString Secret = QStringLiteral("رمز-1403");

class SignInTest : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        // User, rights and connection are shared by the whole process, so values from an earlier
        // test must go before new ones are set.
        ResetSharedGlobals();
        ASSERT_NO_FATAL_FAILURE(dbs.start());
        ASSERT_NO_FATAL_FAILURE(dbs.createYear(Year));
        // Has to be set before ConnectToDataBaseAll, which takes its target from it.
        CurrentConnInfo = dbs.on(Year);
        ASSERT_NO_FATAL_FAILURE(dbs.addUser(Year, QStringLiteral("admin"), HashPassword(Secret), Mask));
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
    }

    // Bits 2 and 49 are the two ends of the range that becomes flags, and bit 9 lies between them.
    static constexpr qint64 Mask = (qint64(1) << 2) | (qint64(1) << 9) | (qint64(1) << 49);
    ShellDataBases dbs{GetParam()};
    ScriptedDialogs dialogs;
    RecordedEndProgram ended;
    TDataModule module;
    ScriptedLoginView login;
};

} // namespace

TEST_P(SignInTest, TheRightPasswordSignsInAndFillsTheUserAndRights)
{
    login.answer(QStringLiteral("admin"), Secret);
    ASSERT_TRUE(SignIn::SystemLogIn());
    EXPECT_EQ(CurrentUserInfo.UserName, QStringLiteral("admin"));
    EXPECT_EQ(CurrentUserInfo.UserFullName, QStringLiteral("Full admin"));
    // admin is the first row put into a fresh Users table, hence code 1.
    EXPECT_EQ(CurrentUserInfo.CurrentUser, 1);
    // The typed password must not stay in the shared user record after a successful sign-in.
    EXPECT_TRUE(CurrentUserInfo.PassWord.isEmpty());
    EXPECT_TRUE(AccessRights[2] && AccessRights[9] && AccessRights[49]);
    EXPECT_FALSE(AccessRights[3] || AccessRights[4]);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(login.lists.first(), QStringList{QStringLiteral("admin")});
}

TEST_P(SignInTest, ThreeFailuresEndTheSignInEachWithTheWarning)
{
    // Three different causes: a wrong password, an unknown name and an altered password. Persian
    // letters and digits have no case, so toUpper changes nothing here and the added x alone makes
    // the third one wrong.
    login.answer(QStringLiteral("admin"), QStringLiteral("wrong"))
        .answer(QStringLiteral("nobody"), Secret)
        .answer(QStringLiteral("admin"), Secret.toUpper() + QStringLiteral("x"));
    EXPECT_FALSE(SignIn::SystemLogIn());
    EXPECT_EQ(login.lists.size(), 3);
    // All three causes give the same text, so the warning does not tell whether the user name
    // exists.
    EXPECT_EQ(dialogs.texts(), QStringList(3, MsgLoginFailed));
    EXPECT_EQ(dialogs.messages().first().kind, mtWarning);
    EXPECT_EQ(CurrentUserInfo.CurrentUser, 0);
    EXPECT_FALSE(AccessRights[2]);
}

TEST_P(SignInTest, ASecondAttemptMaySucceedAndCancelEndsAtOnce)
{
    login.answer(QStringLiteral("admin"), QStringLiteral("wrong")).answer(QStringLiteral("admin"), Secret);
    EXPECT_TRUE(SignIn::SystemLogIn());
    EXPECT_EQ(dialogs.texts(), QStringList{MsgLoginFailed});
    dialogs.clear();
    // Cancel uses up one showing and returns without a warning. A further attempt would find no
    // reply and fail the test.
    login.cancel();
    EXPECT_FALSE(SignIn::SystemLogIn());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(AccessRights[2]) << "a cancelled dialog leaves the rights alone";
}

TEST_P(SignInTest, AnInactiveUserIsListedButRefusedWithTheSameWarning)
{
    ASSERT_NO_FATAL_FAILURE(dbs.addUser(Year, QStringLiteral("clerk"), HashPassword(Secret), Mask, InactiveUserState));
    // The password is right, so only the user's state can cause the refusal. The dialog then comes
    // back, and the cancel is needed to end the attempts.
    login.answer(QStringLiteral("clerk"), Secret).cancel();
    EXPECT_FALSE(SignIn::SystemLogIn());
    EXPECT_EQ(login.lists.first(), (QStringList{QStringLiteral("admin"), QStringLiteral("clerk")}));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgLoginFailed});
}

TEST_P(SignInTest, ALegacyScrambledPasswordIsAcceptedOnceAndReplacedByAHash)
{
    const QString savedKey = ScramblerKeyWord;
    // The key must be in place before the password is scrambled below, because sign-in needs the
    // same key to recognise it. It is shared state, so the old value is put back at the end.
    ScramblerKeyWord = QStringLiteral("QwErTyUiOp");
    ASSERT_NO_FATAL_FAILURE(
        dbs.addUser(Year, QStringLiteral("old"), ScrambleWithProductKey(QStringLiteral("legacy")), Mask));
    login.answer(QStringLiteral("old"), QStringLiteral("legacy"));
    EXPECT_TRUE(SignIn::SystemLogIn());
    // Read back from the database, since the point is that signing in rewrote the row and not
    // merely accepted the password.
    const QString stored = dbs.storedPassword(Year, QStringLiteral("old"));
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_EQ(VerifyPassword(QStringLiteral("legacy"), stored), TPasswordCheck::Accepted);
    ScramblerKeyWord = QString(); // the hash no longer needs the key
    login.answer(QStringLiteral("old"), QStringLiteral("legacy"));
    EXPECT_TRUE(SignIn::SystemLogIn());
    ScramblerKeyWord = savedKey;
}

TEST_P(SignInTest, LoginConfirmsAPresetUserOnceAndWarnsOnAWrongPassword)
{
    // One reply per call: Login shows the dialog once and returns false on a wrong password, where
    // SystemLogIn would ask again.
    login.answer(QStringLiteral("admin"), Secret).answer(QStringLiteral("admin"), QStringLiteral("wrong"));
    EXPECT_TRUE(SignIn::Login(QStringLiteral("admin")));
    EXPECT_FALSE(SignIn::Login(QStringLiteral("admin")));
    EXPECT_EQ(login.presets, (QStringList{QStringLiteral("admin"), QStringLiteral("admin")}));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgLoginWrong});
}

TEST_P(SignInTest, ChangingThePasswordAsksTwiceMaskedUntilBothAgreeAndStoresAHash)
{
    login.answer(QStringLiteral("admin"), Secret);
    // The second entry differs from the first, so the repeat is asked again. The third is compared
    // with the first, new-1, and agrees, which makes three prompts and not four.
    dialogs.expectInput(QStringLiteral("new-1")).expectInput(QStringLiteral("new-2")).expectInput(QStringLiteral("new-1"));
    ASSERT_TRUE(SignIn::ChangePassword(QStringLiteral("admin")));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgPasswordChanged});
    ASSERT_EQ(dialogs.queries().size(), 3);
    for (const auto &q : dialogs.queries()) {
        EXPECT_TRUE(q.masked);
        EXPECT_EQ(q.caption, CaptionEnterPassword);
    }
    EXPECT_EQ(dialogs.queries()[0].prompt, PromptNewPassword);
    EXPECT_EQ(dialogs.queries()[1].prompt, PromptNewPasswordAgain);
    const QString stored = dbs.storedPassword(Year, QStringLiteral("admin"));
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_EQ(VerifyPassword(QStringLiteral("new-1"), stored), TPasswordCheck::Accepted);
}

TEST_P(SignInTest, AFailedChangeLeavesThePasswordAsItWas)
{
    const QString before = dbs.storedPassword(Year, QStringLiteral("admin"));
    // No new password is scripted, because a wrong current password must end the change before
    // that prompt.
    login.answer(QStringLiteral("admin"), QStringLiteral("wrong"));
    EXPECT_FALSE(SignIn::ChangePassword(QStringLiteral("admin")));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgWrongCurrentPassword});

    dialogs.clear();
    login.answer(QStringLiteral("admin"), Secret);
    // The first entry is given but its repeat is cancelled, so nothing may be stored.
    dialogs.expectInput(QStringLiteral("new")).expectInputCancel();
    EXPECT_FALSE(SignIn::ChangePassword(QStringLiteral("admin")));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgPasswordNotChanged});

    dialogs.clear();
    login.answer(QStringLiteral("admin"), Secret);
    dialogs.expectInput(QString());
    EXPECT_FALSE(SignIn::ChangePassword(QStringLiteral("admin")));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgPasswordNotChanged});

    login.cancel();
    EXPECT_FALSE(SignIn::ChangePassword(QStringLiteral("admin")));
    // Compared once after all four attempts, so a write by any of them would show unless a later
    // one undid it.
    EXPECT_EQ(dbs.storedPassword(Year, QStringLiteral("admin")), before);
}

// Sign-in verdicts read one user row by name: SQLite is enough.
INSTANTIATE_TEST_SUITE_P(Engines, SignInTest, ::testing::Values(DbEngine::SQLite), EngineName);

TEST(AccessRightsFromMask, OnlyBitsTwoToFortyNineBecomeFlags)
{
    // Bits 0, 1 and 50 and the sign bit, which is the minimum value, must grant nothing. Bits 8
    // and 49 together must give exactly flags 8 and 49. The default administrator mask covers 2 to
    // 49 except 4.
    const struct { qint64 mask; QList<int> granted; } cases[] = {
        {0, {}},
        {(qint64(1) << 0) | (qint64(1) << 1) | (qint64(1) << 50) | qint64(std::numeric_limits<qint64>::min()), {}},
        {qint64(1) << 2, {2}},
        {(qint64(1) << 8) | (qint64(1) << 49), {8, 49}},
        {DefaultAdminRightsMask(50), [] { QList<int> all; for (int i = 2; i <= 49; ++i) if (i != 4) all << i; return all; }()},
    };
    for (const auto &c : cases) {
        // All flags start as true, so a flag that LoadAccessRights fails to clear shows up as
        // granted. With mask 0, all of 2 to 49 must turn false.
        AccessRights.fill(true);
        LoadAccessRights(c.mask);
        QList<int> granted;
        for (int i = 2; i <= 49; ++i)
            if (AccessRights[i])
                granted << i;
        EXPECT_EQ(granted, c.granted) << "mask " << c.mask;
    }
}
