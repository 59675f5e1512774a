/*
 * Checks how user rows are saved, refused and deleted through the bound users table, with window
 * input and dialog answers scripted. A test sets the password, confirmation and rights mask in a
 * shared entry, then posts; the entry is read only when the window callback runs, so it must be
 * set before the post. Seed rows go in by plain SQL and stored passwords are read back the same
 * way, so these checks do not depend on the table's own view. Navigator actions are pushed just
 * before the table call they belong to.
 */
#include <gtest/gtest.h>

#include "DmFrameFixture.h"
#include "common/DataWindowUnit.h"
#include "common/PasswordUnit.h"
#include "data/DmRulesFirmPeriodUsers.h"

namespace {

// Holds letters outside ASCII, so hashing and verifying are exercised on such text too.
const QString Secret = QStringLiteral("رمز-کاربر");

// The users of a year, edited as the users window does: its boxes come from `entry`.
class UsersRules : public DmFrameYear
{
protected:
    void SetUp() override
    {
        // A failed base setup returns here, before the module or the rights are touched.
        ASSERT_NO_FATAL_FAILURE(DmFrameYear::SetUp());
        AccessRights[UsersRight] = true;
        // Captures the fixture rather than a copy of the entry, so a test can change the entry
        // after setup and the next post sees it.
        windows.userEntry = [this] { return entry; };
    }

    // Bypasses the posting rules: the password column gets the given text as is, so callers pass a
    // hash. The mask is bit 15 (32768), different from the default entry's bit 8 (256).
    void addUser(const QString &name, const QString &stored)
    {
        ASSERT_NO_FATAL_FAILURE(exec(QStringLiteral("INSERT INTO Users (Name_Family, User_Name, PassWord, UserControl, "
                                                    "UserState) VALUES (?, ?, ?, ?, ?)"),
                                     {QStringLiteral("کاربر ") + name, name, stored, qint64(1) << 15, ActiveUserState}));
        // The row was written behind the table's back; without reading again, locate and edit
        // would not find it.
        module.Tbl_Users.requery(DataSet::Position::Keep);
    }
    // Gives a null string both when the query fails and when no such user exists.
    QString stored(const QString &name)
    {
        QSqlQuery q(module.ADOConn);
        if (!RunStatement(q, SqlCondition(QStringLiteral("SELECT PassWord FROM Users WHERE User_Name = ?"), {name}))
            || !q.next())
            return QString();
        return q.value(0).toString();
    }
    // A new user with the navigator's Insert, the row typed in, saved with its Post.
    bool postNewUser(const QString &fullName, const QString &userName, const QString &state)
    {
        DataSet &users = module.Tbl_Users;
        PushNavAction(NavigatorActionStack, nbInsert);
        EXPECT_TRUE(users.append());
        users.fieldByName(QStringLiteral("Name_Family")).setValue(fullName);
        users.fieldByName(QStringLiteral("User_Name")).setValue(userName);
        users.fieldByName(QStringLiteral("UserState")).setValue(state);
        PushNavAction(NavigatorActionStack, nbPost);
        return users.post();
    }

    TUserEntry entry{Secret, Secret, qint64(1) << 8};
    ScriptedWindows windows;
};

} // namespace

TEST_P(UsersRules, ANewUserIsStoredWithTheHashOfItsPasswordAndTheTreesMask)
{
    // The name is typed with spaces around it and looked up below as "ali", which holds only if
    // saving trims it.
    ASSERT_TRUE(postNewUser(QStringLiteral("علی"), QStringLiteral("  ali  "), ActiveUserState));
    const QString hash = stored(QStringLiteral("ali"));
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_EQ(VerifyPassword(Secret, hash), TPasswordCheck::Accepted);
    EXPECT_EQ(module.Tbl_Users.value(QStringLiteral("UserControl")).asInt64(), qint64(1) << 8);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_P(UsersRules, AUserIsRefusedWithItsMessageAndBox)
{
    addUser(QStringLiteral("taken"), HashPassword(Secret));
    // The name " taken" has to match the seeded "taken" after trimming. An empty first box is
    // reported at the password, whether or not the second is filled; an empty second box alone is
    // reported at the confirmation. The last case expects no field, as it concerns the operator's
    // right rather than the row.
    const struct {
        const char *name;
        QString fullName, userName, state, password, confirmation;
        qint64 mask;
        bool usersRight;
        QString message, field;
    } cases[] = {
        {"no full name", " ", "u", ActiveUserState, Secret, Secret, 4, true, MsgUserFullNameEmpty, "Name_Family"},
        {"no user name", "f", "  ", ActiveUserState, Secret, Secret, 4, true, MsgUserNameEmpty, "User_Name"},
        {"name taken", "f", " taken", ActiveUserState, Secret, Secret, 4, true, MsgUserNameDuplicate, "User_Name"},
        {"no password", "f", "u", ActiveUserState, "", Secret, 4, true, MsgPasswordEmpty, "PassWord"},
        {"no password on a new row", "f", "u", ActiveUserState, "", "", 4, true, MsgPasswordEmpty, "PassWord"},
        {"no confirmation", "f", "u", ActiveUserState, Secret, "", 4, true, MsgPasswordConfirmEmpty, ConfirmPasswordField},
        {"boxes differ", "f", "u", ActiveUserState, Secret, "other", 4, true, MsgPasswordsDiffer, "PassWord"},
        {"no state", "f", "u", "", Secret, Secret, 4, true, MsgUserStateEmpty, "UserState"},
        {"no right", "f", "u", ActiveUserState, Secret, Secret, 0, true, MsgNoRightChosen, "UserControl"},
        {"without the users right", "f", "u", ActiveUserState, Secret, Secret, 4, false, MsgNoUsersRight, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        entry = {c.password, c.confirmation, c.mask};
        // Set on every pass, so the case without the right does not depend on what an earlier pass
        // left.
        AccessRights[UsersRight] = c.usersRight;
        EXPECT_FALSE(postNewUser(c.fullName, c.userName, c.state));
        EXPECT_EQ(module.Tbl_Users.lastRefusal().message, c.message);
        EXPECT_EQ(module.Tbl_Users.lastRefusal().fieldName, c.field);
        EXPECT_EQ(module.Tbl_Users.state(), DataSet::State::Insert);
        module.Tbl_Users.cancel();
    }
    // Only the seeded user remains, so no refused row reached the database.
    EXPECT_EQ(count(QStringLiteral("Users")), 1);
}

TEST_P(UsersRules, EditingWithoutAPasswordKeepsTheStoredOneAndOneBoxAloneIsRefused)
{
    const QString hash = HashPassword(Secret);
    addUser(QStringLiteral("sara"), hash);
    DataSet &users = module.Tbl_Users;

    // Two empty boxes mean no password change on an existing row, though the same input is refused
    // on a new one. No mask is given either.
    entry = {QString(), QString(), std::nullopt};
    ASSERT_TRUE(users.edit());
    users.fieldByName(QStringLiteral("Name_Family")).setValue(QStringLiteral("سارا"));
    PushNavAction(NavigatorActionStack, nbPost);
    ASSERT_TRUE(users.post());
    // Compares the hash text itself, which shows the old value was left in place.
    EXPECT_EQ(stored(QStringLiteral("sara")), hash);

    // Each box is filled alone in turn; the refusal must carry a message, and the cancel frees the
    // row for the next edit.
    for (const TUserEntry &one : {TUserEntry{Secret, QString(), {}}, TUserEntry{QString(), Secret, {}}}) {
        entry = one;
        ASSERT_TRUE(users.edit());
        PushNavAction(NavigatorActionStack, nbPost);
        EXPECT_FALSE(users.post());
        EXPECT_FALSE(users.lastRefusal().isSilent());
        users.cancel();
    }

    entry = {QStringLiteral("new-secret"), QStringLiteral("new-secret"), std::nullopt};
    ASSERT_TRUE(users.edit());
    PushNavAction(NavigatorActionStack, nbPost);
    ASSERT_TRUE(users.post());
    EXPECT_EQ(VerifyPassword(QStringLiteral("new-secret"), stored(QStringLiteral("sara"))), TPasswordCheck::Accepted);
}

TEST_P(UsersRules, AUserWhoMadeDocumentsStaysAndAnotherIsDeletedOnYes)
{
    addUser(QStringLiteral("maker"), HashPassword(Secret));
    addUser(QStringLiteral("idle"), HashPassword(Secret));
    DataSet &users = module.Tbl_Users;
    ASSERT_TRUE(users.locate(QStringLiteral("User_Name"), QStringLiteral("maker")));
    exec(QStringLiteral("INSERT INTO GeneralAcc_Document (GenDoc_Code, Event_Date, User_Code) VALUES (1, '1403/01/05', ?)"),
         {users.value(QStringLiteral("User_Code")).value()});
    // No answer is scripted, and the single text expected below shows the refusal comes without a
    // delete question.
    EXPECT_FALSE(users.remove());
    EXPECT_EQ(dialogs.texts(), QStringList{MsgUserMadeDocuments});

    ASSERT_TRUE(users.locate(QStringLiteral("User_Name"), QStringLiteral("idle")));
    dialogs.clear();
    // Answers are used in order: No keeps the user on the first remove, Yes deletes it on the
    // second.
    dialogs.expectMessage(mrNo, MsgConfirmUserDelete).expectMessage(mrYes, MsgConfirmUserDelete);
    EXPECT_FALSE(users.remove());
    EXPECT_TRUE(users.remove());
    EXPECT_EQ(count(QStringLiteral("Users")), 1);
}

TEST_P(UsersRules, TheRightsTreeFollowsTheCurrentUser)
{
    QList<qint64> masks;
    windows.userRights = [&] { masks << module.Tbl_Users.value(QStringLiteral("UserControl")).asInt64(); };
    addUser(QStringLiteral("one"), HashPassword(Secret));
    // Changes the mask from 32768 to 6 in SQL, so a callback that sees 6 must be reading a
    // refreshed row.
    exec(QStringLiteral("UPDATE Users SET UserControl = 6 WHERE User_Name = 'one'"));
    module.Tbl_Users.requery();
    // Drops the calls made while preparing the row; only those from the move and requery below
    // count.
    masks.clear();
    module.Tbl_Users.first();
    module.Tbl_Users.requery();
    EXPECT_FALSE(masks.isEmpty());
    // Checks the last call only, as the number of notifications is not part of the rule.
    EXPECT_EQ(masks.last(), 6);
}

INSTANTIATE_ON_SQLITE(UsersRules);
