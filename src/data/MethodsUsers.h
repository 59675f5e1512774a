#pragma once

// The users of a database and the first rows of an empty main or fiscal-year database:
// sign-in checks, password changes and the default firm and administrators. Passwords are
// checked in the program against the stored hash; the SQL selects by user name and state only.

#include <QString>

#include <cstdint>

#include "common/DataTypesUnit.h"

extern const QString ActiveUserState;   // UserState of a user who may sign in
extern const QString InactiveUserState;
extern const QString DefaultAdminFullName;
extern const QString DefaultFirmName;
extern const QString DefaultFirmType;

// Flag i of AccessRights = bit i of Mask, for i = 2..49.
void LoadAccessRights(std::int64_t Mask);

namespace TMethods {

// Reads the active row of mUserInfo.UserName on the database named by ConnInfo (a connection
// of its own) and checks Password against it. A match fills UserFullName, CurrentUser and
// AccessRights and sets UserValid; no match clears them. A password still in the scrambled form
// is replaced by its hash once it has matched. False when the query failed (message shown).
bool CheckUserAuthority(TUserInfo &mUserInfo, const QString &Password, const TConnectionInfo &ConnInfo,
                        bool &UserValid);

// True when an active user of that name on the data module's connection has that password.
bool CheckUserValidity(const QString &UserName, const QString &Password);

// Stores the hash of Password for the rows of UserName on the data module's connection.
bool ChangePassword(const QString &UserName, const QString &Password);

// First-run rows. A PassWord that is not yet a hash is hashed before it is stored.
bool InsertDefaultFirmData(Word Code, const QString &FirmName, const QString &LatinName);
bool InsertDefaultSystemUserData(const TUserInfo &UserInfo);                           // data module's connection
bool InsertDefaultUserData(const TConnectionInfo &ConnInfo, const TUserInfo &UserInfo); // the year of ConnInfo

// The active main-database user UserName becomes the administrator of the year of
// YearConnInfo, which has no user yet: same name, full name and password hash, rights Mask.
bool InsertYearAdministrator(const TConnectionInfo &YearConnInfo, const QString &UserName, std::int64_t Mask);

// Rows of Users in the database named by ConnInfo; -1 when the count failed (message shown).
std::int64_t CountUsers(const TConnectionInfo &ConnInfo);

} // namespace TMethods
