/*
 * Signs users in against the Users table, keeps their passwords as hashes and writes the first
 * firm and user rows. Both sign-in checks run the same query for active rows of a name, let
 * FindMatchingRow stop on the row whose password fits, and then swap a scrambled password for its
 * hash. The inserts share one statement, whose password comes from StoredPassword and is refused
 * when empty. A sign-in through CheckUserAuthority also rewrites the global AccessRights, which
 * CheckUserValidity leaves alone.
 */
#include "data/MethodsUsers.h"

#include <QSqlQuery>
#include <QVariant>

#include "common/CodesUnit.h"
#include "common/PasswordUnit.h"
#include "data/storage/MethodsSql.h"

// Bound both when rows are inserted and when they are looked up, so existing rows match only while
// this text stays exactly as it was stored.
const QString ActiveUserState = QStringLiteral("فعال");
const QString InactiveUserState = QStringLiteral("غيرفعال");
const QString DefaultAdminFullName = QStringLiteral("مدير سيستم");
const QString DefaultFirmName = QStringLiteral("تارنولیس گرلان موازو");
const QString DefaultFirmType = QStringLiteral("خدماتي");

namespace {

// Results are read by position: 0 code, 1 full name, 2 password, 3 rights mask. Reordering the
// columns means changing FindMatchingRow and both sign-in checks. The sort makes the first match
// the same on each run when several active rows share a name.
const QString ActiveUserRows = QStringLiteral(
    "SELECT User_Code, Name_Family, PassWord, UserControl FROM Users WHERE User_Name = ? AND UserState = ? "
    "ORDER BY User_Code");

SqlCondition ActiveUserQuery(const QString &userName)
{
    return SqlCondition(ActiveUserRows, {userName, ActiveUserState});
}

// Keyed by User_Code, so another row with the same user name keeps its own password;
// ChangePassword, in contrast, updates by name.
SqlCondition ReplacePasswordStatement(const QVariant &userCode, const QString &hash)
{
    return SqlCondition(QStringLiteral("UPDATE Users SET PassWord = ? WHERE User_Code = ?"), {hash, userCode});
}

// The first row whose stored password accepts Password; false when none does.
bool FindMatchingRow(QSqlQuery &query, const QString &password, TPasswordCheck &check)
{
    // On success the query stays on the matching row, and the callers read its other columns from
    // there.
    while (query.next()) {
        check = VerifyPassword(password, query.value(2).toString());
        if (check != TPasswordCheck::Rejected)
            return true;
    }
    return false;
}

// Passing an existing hash through unchanged lets InsertYearAdministrator copy one without hashing
// it a second time.
QString StoredPassword(const QString &password)
{
    return IsPasswordHash(password) ? password : HashPassword(password);
}

// The mask is a separate argument because InsertDefaultSystemUserData stores 0 whatever
// user.UserControl holds. The new row is active from the start.
SqlCondition InsertUserStatement(const TUserInfo &user, std::int64_t mask, const QString &stored)
{
    return SqlCondition(QStringLiteral("INSERT INTO Users (Name_Family, User_Name, PassWord, UserControl, UserState) "
                                       "VALUES (?, ?, ?, ?, ?)"),
                        {user.UserFullName, user.UserName, stored, QVariant::fromValue<qint64>(mask), ActiveUserState});
}

} // namespace

void LoadAccessRights(std::int64_t Mask)
{
    // Each flag in the range is overwritten, set or not, so no right of the previous user survives
    // there; flags outside 2..49 are left as they were.
    for (Byte i = 2; i <= 49; ++i)
        AccessRights[i] = HasRight(i, Mask);
}

namespace TMethods {

// The result says whether the query ran, and UserValid whether the password fitted: a wrong
// password returns true with UserValid false. When the query fails, mUserInfo and AccessRights
// keep their former contents.
bool CheckUserAuthority(TUserInfo &mUserInfo, const QString &Password, const TConnectionInfo &ConnInfo,
                        bool &UserValid)
{
    UserValid = false;
    const TConnectionString target = GetConnectionString(ConnInfo, ConnInfo.DataBaseName);
    QSqlQuery query;
    if (!OpenSQLQuery(query, target, ActiveUserQuery(mUserInfo.UserName)))
        return false;
    TPasswordCheck check = TPasswordCheck::Rejected;
    // Reached for an unknown name, an inactive user and a wrong password alike, so the caller
    // cannot tell them apart.
    if (!FindMatchingRow(query, Password, check)) {
        AccessRights.fill(false);
        mUserInfo.CurrentUser = 0;
        mUserInfo.UserFullName.clear();
        return true;
    }
    LoadAccessRights(query.value(3).toLongLong());
    mUserInfo.CurrentUser = Word(query.value(0).toUInt());
    mUserInfo.UserFullName = query.value(1).toString();
    // Taken before finish(), which drops the row; the UPDATE below still needs this key.
    const QVariant userCode = query.value(0);
    query.finish();
    // Set before the hash is written, and the result of that write is not looked at: if it fails,
    // the user is still signed in and the next sign-in tries again.
    UserValid = true;
    if (check == TPasswordCheck::AcceptedReplaceStored) {
        const QString hash = HashPassword(Password);
        if (!hash.isEmpty()) // without a hash the scrambled value stays and still signs in
            ExecuteSQLWithConnString(ReplacePasswordStatement(userCode, hash), target);
    }
    return true;
}

// Takes the same steps as CheckUserAuthority but fills no user data, and returns false both for a
// failed query and for a password that does not fit.
bool CheckUserValidity(const QString &UserName, const QString &Password)
{
    QSqlQuery query;
    if (!OpenSQLQuery(query, ActiveUserQuery(UserName)))
        return false;
    TPasswordCheck check = TPasswordCheck::Rejected;
    if (!FindMatchingRow(query, Password, check))
        return false;
    const QVariant userCode = query.value(0);
    query.finish();
    if (check == TPasswordCheck::AcceptedReplaceStored) {
        const QString hash = HashPassword(Password);
        if (!hash.isEmpty())
            ExecuteSQLCommand(ReplacePasswordStatement(userCode, hash));
    }
    return true;
}

// Selects by name alone, so inactive rows of that name change too. Without a hash nothing is
// written and the old password stays in force.
bool ChangePassword(const QString &UserName, const QString &Password)
{
    const QString hash = HashPassword(Password);
    if (hash.isEmpty())
        return false;
    return ExecuteSQLCommand(
        SqlCondition(QStringLiteral("UPDATE Users SET PassWord = ? WHERE User_Name = ?"), {hash, UserName}));
}

bool InsertDefaultFirmData(Word Code, const QString &FirmName, const QString &LatinName)
{
    return ExecuteSQLCommand(SqlCondition(
        QStringLiteral("INSERT INTO Firm2 (Firm_Code, Firm_Name, Latin_Name, Firm_Type) VALUES (?, ?, ?, ?)"),
        {int(Code), FirmName, LatinName, DefaultFirmType}));
}

bool InsertDefaultSystemUserData(const TUserInfo &UserInfo)
{
    const QString stored = StoredPassword(UserInfo.PassWord);
    return !stored.isEmpty() && ExecuteSQLCommand(InsertUserStatement(UserInfo, 0, stored));
}

// Unlike InsertDefaultSystemUserData, this stores the rights in UserInfo.UserControl.
bool InsertDefaultUserData(const TConnectionInfo &ConnInfo, const TUserInfo &UserInfo)
{
    const QString stored = StoredPassword(UserInfo.PassWord);
    return !stored.isEmpty()
        && ExecuteSQLWithConnString(InsertUserStatement(UserInfo, UserInfo.UserControl, stored),
                                    GetConnectionString(ConnInfo, ConnInfo.DataBaseName));
}

bool InsertYearAdministrator(const TConnectionInfo &YearConnInfo, const QString &UserName, std::int64_t Mask)
{
    QSqlQuery query;
    // The year's connection details are used with the main database's name, since the user to copy
    // lives there.
    if (!OpenSQLQuery(query, GetConnectionString(YearConnInfo, MainDataBaseName),
                      SqlCondition(QStringLiteral("SELECT Name_Family, PassWord FROM Users WHERE User_Name = ? AND UserState = ?"),
                                   {UserName, ActiveUserState}))
        || !query.next())
        return false;
    TUserInfo admin;
    admin.UserFullName = query.value(0).toString();
    admin.UserName = UserName;
    admin.PassWord = query.value(1).toString();
    admin.UserControl = Mask;
    query.finish();
    // A password kept in the old scrambled form is no hash to copy: the year asks for its own.
    return IsPasswordHash(admin.PassWord) && CountUsers(YearConnInfo) == 0 && InsertDefaultUserData(YearConnInfo, admin);
}

// A failed count must differ from an empty table: InsertYearAdministrator inserts only on 0, so -1
// stops it as well.
std::int64_t CountUsers(const TConnectionInfo &ConnInfo)
{
    QSqlQuery query;
    if (!OpenSQLQuery(query, GetConnectionString(ConnInfo, ConnInfo.DataBaseName),
                      SqlCondition(QStringLiteral("SELECT COUNT(*) FROM Users"))))
        return -1;
    return query.next() ? query.value(0).toLongLong() : 0;
}

} // namespace TMethods
