#pragma once

// The session the program works in: its one connection, the firm and fiscal year it is bound
// to, the signed-in user with his rights, and the settings of the open database. Runners, rules
// and reports take what they need from the session instead of reaching for the data module.
//
// The shared records that the older callers read (CurrentConnInfo, CompanyInfo, FirmLogo,
// CurrentUserInfo, AccessRights, SystemSettingsRecord, AccountCodeLengths, TaxSettings,
// ChequeFineRate) are the storage behind the session's accessors, so the session and those
// records can never disagree; new code reads and writes them through the session.

#include <QImage>
#include <QSqlDatabase>
#include <QString>

#include "common/DataTypesUnit.h"
#include "common/SettingsFileUnit.h"
#include "platform/DbEngine.h"

// What the connection is bound to.
enum class TBoundDataBase { None, Main, Year };

class TSession
{
public:
    // The connection takes ConnectionName (the program's is "ADOConn"). The first session made
    // becomes the current one until it ends.
    explicit TSession(const QString &ConnectionName = QStringLiteral("ADOConn"));
    ~TSession();
    TSession(const TSession &) = delete;
    TSession &operator=(const TSession &) = delete;

    // The session of the running program; nullptr before one is made.
    static TSession *Current();
    // Makes Session the current one (nullptr: none); returns the previous one.
    static TSession *SetCurrent(TSession *Session);

    // ---- the connection ----
    // The connection of the bound tables and of the runners; re-made (same name) when the engine
    // changes, so hold the session, not a copy of the handle, across a change of database.
    QSqlDatabase &Connection() { return m_connection; }
    const QSqlDatabase &Connection() const { return m_connection; }
    DbEngine Engine() const { return EngineOf(m_connection); }
    bool IsOpen() const { return m_connection.isOpen(); }
    TBoundDataBase Bound() const { return m_bound; }
    void SetBound(TBoundDataBase Bound) { m_bound = Bound; }

    // ---- where it works ----
    // The connection record: engine, server and the database the program works in.
    TConnectionInfo &ConnInfo() const { return CurrentConnInfo; }
    // The open year's database name (the main database's name while none is chosen).
    QString DataBaseName() const { return CurrentConnInfo.DataBaseName.text(); }
    const TRecPeriod &Period() const { return CurrentConnInfo.CurrentPeriod; }
    // The firm as printed on reports, and its logo (null when none).
    TCompanyInfo &Firm() const { return CompanyInfo; }
    QImage &FirmLogo() const { return ::FirmLogo; }

    // ---- who works ----
    TUserInfo &User() const { return CurrentUserInfo; }
    // Right 2..49 of the signed-in user; false for any other number.
    bool HasRight(int Right) const;
    void SetRight(int Right, bool Granted);

    // ---- settings ----
    // The machine's settings file of the open database.
    TSystemSettings &Settings() const { return SystemSettingsRecord; }
    // The year's settings row as the program loaded it.
    TAccountCodeLengths &CodeLengths() const { return AccountCodeLengths; }
    TTaxSettings &Tax() const { return TaxSettings; }
    float &ChequeFineRate() const { return ::ChequeFineRate; }

private:
    QString m_connectionName;
    QSqlDatabase m_connection;
    TBoundDataBase m_bound = TBoundDataBase::None;
};

// The current session's connection; an invalid handle when there is no session.
QSqlDatabase CurrentConnection();
