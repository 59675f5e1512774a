#pragma once

// Where the program's databases are and which firm and fiscal year it works in: the
// connection file, the PostgreSQL password file, the choice of firm and fiscal year at
// start-up and its change from the main window. The selection window and the firm form are
// reached through AskWindows().

#include <QByteArray>
#include <QString>

#include <functional>

#include "common/DataTypesUnit.h"

extern const QString MsgMainDataBaseMissing;
extern const QString MsgYearDataBaseMissing;
extern const QString MsgNoFirm;
extern const QString MsgNoPeriod;
extern const QString MsgChooseFirmPeriod;
extern const QString MsgNoFiscalYearChosen;
extern const QString DefaultFirmLatinName;
extern const QString MsgAdminNameEmpty;
extern const QString MsgAdminPasswordEmpty;
inline constexpr Word DefaultFirmCode = 100;

// ---- The connection file ----

inline constexpr int ConnectionFileSize = 750;

// Data root + "Settings/ConnInfo.dat".
QString ConnectionFilePath();
// The 750-byte record. The password field is always written empty: a server password
// lives in the PostgreSQL password file, never here.
QByteArray ConnectionInfoToBytes(const TConnectionInfo &ConnInfo);
// False for an image of another size; the stored password field is ignored.
bool ConnectionInfoFromBytes(const QByteArray &Image, TConnectionInfo &ConnInfo);

// Reads the file; a missing or unreadable one gives the defaults (an SQLite installation,
// no database chosen) and keeps the other fields.
void LoadConnectionInfo(TConnectionInfo &ConnInfo);
// Writes the file, making the Settings folder; throws EInOutError on failure.
void SaveConnectionInfo(const TConnectionInfo &ConnInfo);

// ---- The PostgreSQL password file ----

// $PGPASSFILE, else ~/.pgpass.
QString PgPassFilePath();
// One line "host:port:database:user:password" with ':' and '\' escaped.
QString PgPassLine(const QString &Host, int Port, const QString &DataBase, const QString &User,
                   const QString &Password);
// Stores Password for the server of ConnInfo, replacing an earlier entry of the same server,
// database and user; the file is written whole and kept readable by its owner only (0600).
bool SavePgPassword(const TConnectionInfo &ConnInfo, const QString &Password, QString *Error = nullptr);

// ---- The current firm ----

// Trimmed Latin name (at most 10 characters) followed by the year (at most 4 characters).
QString FiscalYearDataBaseName(const QString &LatinName, const QString &FiscalYear);
// A copy of ConnInfo that names the main database.
TConnectionInfo MainDataBaseConnInfo(const TConnectionInfo &ConnInfo);
// Decodes a non-empty JPEG image into FirmLogo; an empty or undecodable one leaves it as it is.
void LoadFirmLogo(const QByteArray &Arm);
// CompanyInfo and FirmLogo from the data module's current firm row.
void CopyCurrentFirm();
// CurrentPeriod and DataBaseName of CurrentConnInfo from the current firm and period rows.
void SetCurrentPeriodFromRows();

// Asks the first administrator's user name and password (the password twice, masked); an
// empty name or password is refused with a word and asked again. Admin gets the name, the
// full name "مدير سيستم" and the password's hash; false when cancelled.
bool AskFirstRunAdministrator(TUserInfo &Admin);

// Makes the main database from the template when it does not exist yet; false (message
// shown) when it neither exists nor could be made.
bool EnsureMainDataBase(const TConnectionInfo &MainConnInfo);

// ---- The selection window ----

// The selection window (AskWindows().SelectFirmPeriod) runs, at each showing,
// FirmPeriod::PrepareSelection, its select button FirmPeriod::ConfirmSelection and its firm
// button FirmPeriod::EditFirmPeriod.
namespace FirmPeriod {

// The show handler: loads the settings, makes the first rows of an empty main database and
// answers the keep-choice setting the window carries.
bool PrepareSelection();
// The select button: true when the window closes with OK. Keeps the firm shown in
// CompanyInfo, SavedFirmCode and SaveSelection in the settings either way.
bool ConfirmSelection(bool FirmChosen, bool PeriodChosen, bool SaveSelection);
// The firm button: confirms the user against the main database, then opens the firm form.
bool EditFirmPeriod();

// The choice at start-up: the kept one, or the window; binds the year and signs in.
bool SystemSelectFirmPeriod();
// The change of fiscal year among the current firm's years; binds it and signs in again.
// When it does not complete, the previous year is bound again with its user and rights.
bool SystemChangeFirmPeriod();

} // namespace FirmPeriod
