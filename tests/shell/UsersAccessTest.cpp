/*
 * Checks the user list, the stored rights masks and the change of the current user, on a year
 * database with an active admin and an inactive clerk. The list and mask tests query the open
 * connection directly. The change tests script the question and the sign-in, then follow
 * AccessRights through the manageMenues callback, which notes flag 8 at each call. SignInRequired
 * carries over from one change to the next, so it is reset around each test.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "shell/AccessRightsUnit.h"

namespace {

const QString Year = QStringLiteral("TGM1403");
const QString Secret = QStringLiteral("رمز-1403");
// The masks share no bit, so a flag tells whose rights were loaded: 8 and 12 belong to admin, 15
// to clerk.
constexpr qint64 AdminMask = (qint64(1) << 8) | (qint64(1) << 12);
constexpr qint64 ClerkMask = qint64(1) << 15;

class UsersAccessTest : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        SignIn::SignInRequired = false;
        ASSERT_NO_FATAL_FAILURE(dbs.start());
        ASSERT_NO_FATAL_FAILURE(dbs.createYear(Year));
        CurrentConnInfo = dbs.on(Year);
        ASSERT_NO_FATAL_FAILURE(dbs.addUser(Year, QStringLiteral("admin"), HashPassword(Secret), AdminMask));
        ASSERT_NO_FATAL_FAILURE(
            dbs.addUser(Year, QStringLiteral("clerk"), HashPassword(Secret), ClerkMask, InactiveUserState));
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
    }
    // A failed change leaves this flag set, and it would suppress the question in a later test.
    void TearDown() override { SignIn::SignInRequired = false; }

    // Counts the times the commands were re-enabled and what the rights were then.
    std::function<void()> manageMenues()
    {
        // The flag is read when the callback runs, not when it is made, so the list shows the
        // rights at each stage.
        return [this] { applied.append(AccessRights[8]); };
    }

    ShellDataBases dbs{GetParam()};
    ScriptedDialogs dialogs;
    TDataModule module;
    ScriptedLoginView login;
    QList<bool> applied;
};

} // namespace

TEST_P(UsersAccessTest, TheListNumbersEveryUserByCodeAndTakesACondition)
{
    QSqlQuery query;
    ASSERT_TRUE(TMethods::OpenSQLQuery(query, UsersListQuery()));
    QList<QStringList> rows;
    while (query.next())
        rows << QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                            query.value(3).toString(), query.value(4).toString()};
    // The first two columns agree because the users were added in code order to an empty table.
    EXPECT_EQ(rows, (QList<QStringList>{
                        {"1", "1", "Full admin", "admin", ActiveUserState},
                        {"2", "2", "Full clerk", "clerk", InactiveUserState},
                    }));

    ASSERT_TRUE(TMethods::OpenSQLQuery(query, UsersListQuery(SqlCondition::equals("UserState", InactiveUserState))));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(3).toString(), QStringLiteral("clerk"));
    EXPECT_FALSE(query.next());
}

TEST_P(UsersAccessTest, TheStoredMaskIsReadByUserName)
{
    EXPECT_EQ(StoredUserControl(QStringLiteral("admin")), AdminMask);
    EXPECT_EQ(StoredUserControl(QStringLiteral("clerk")), ClerkMask);
    // The whole text must be compared as a name. Pasted into the SQL, its OR part would match
    // every row. No such user gives an empty optional, which differs from a stored mask of 0.
    EXPECT_EQ(StoredUserControl(QStringLiteral("x' OR '1'='1")), std::nullopt);
}

TEST_P(UsersAccessTest, TheListOpensTheUsersWindowOnlyWithTheUsersRight)
{
    AccessRights[UsersRight] = false;
    EXPECT_FALSE(MayDefineUsersFromList());
    EXPECT_EQ(dialogs.texts(), QStringList{MsgNoUsersRight});
    dialogs.clear();
    AccessRights[UsersRight] = true;
    EXPECT_TRUE(MayDefineUsersFromList());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(UsersAccessTest, ChangingTheUserClearsTheRightsThenAppliesTheNewOnes)
{
    // Set beforehand, so that the first false in applied can only come from clearing the rights.
    AccessRights[8] = true;
    dialogs.expectMessage(mrYes, MsgSignInAgainQuestion);
    login.answer(QStringLiteral("admin"), Secret);
    EXPECT_TRUE(SignIn::ChangeCurrentUser(manageMenues()));
    // The callback runs twice: once after the rights are cleared, once after admin's mask has set
    // flag 8.
    EXPECT_EQ(applied, (QList<bool>{false, true}));
    EXPECT_TRUE(AccessRights[12]);
    EXPECT_FALSE(SignIn::SignInRequired);
}

TEST_P(UsersAccessTest, AnsweringNoChangesNothing)
{
    // Flag 15 is not in admin's mask, so it survives only if the rights were neither cleared nor
    // reloaded. No sign-in reply is queued, so a dialog would fail the test too.
    AccessRights[15] = true;
    dialogs.expectMessage(mrNo, MsgSignInAgainQuestion);
    EXPECT_FALSE(SignIn::ChangeCurrentUser(manageMenues()));
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_TRUE(AccessRights[15]);
}

TEST_P(UsersAccessTest, AFailedSignInLeavesTheRightsClearedAndTheNextChangeSignsInAtOnce)
{
    AccessRights[8] = true;
    dialogs.expectMessage(mrYes, MsgSignInAgainQuestion);
    login.cancel();
    EXPECT_FALSE(SignIn::ChangeCurrentUser(manageMenues()));
    EXPECT_EQ(dialogs.lastText(), MsgChangeUserFailed);
    // One call only, for the clearing: a failed sign-in has no new rights to apply.
    EXPECT_EQ(applied, QList<bool>{false});
    EXPECT_FALSE(AccessRights[8]);
    EXPECT_TRUE(SignIn::SignInRequired);

    dialogs.clear();
    login.answer(QStringLiteral("admin"), Secret);
    EXPECT_TRUE(SignIn::ChangeCurrentUser(manageMenues()));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "no question while a sign-in is required";
    // The false is left from the first attempt. The retry adds just the true, since the rights
    // were already cleared.
    EXPECT_EQ(applied, (QList<bool>{false, true}));
    EXPECT_FALSE(SignIn::SignInRequired);
}

INSTANTIATE_TEST_SUITE_P(Engines, UsersAccessTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         EngineName);
