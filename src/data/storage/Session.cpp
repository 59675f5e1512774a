#include "data/storage/Session.h"

#include <utility>

#include "platform/PreparedStatements.h"

namespace {
TSession *g_current = nullptr;
}

TSession::TSession(const QString &ConnectionName) : m_connectionName(ConnectionName)
{
    // SQLite until a connection record names another engine; opening re-makes it as needed.
    m_connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // The program's statements run again and again on this connection (a row's save, a page's read).
    EnableStatementCache(m_connection);
    if (!g_current)
        g_current = this;
}

TSession::~TSession()
{
    if (g_current == this)
        g_current = nullptr;
    DisableStatementCache(m_connection);
    m_connection.close();
    m_connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

TSession *TSession::Current()
{
    return g_current;
}

TSession *TSession::SetCurrent(TSession *Session)
{
    return std::exchange(g_current, Session);
}

bool TSession::HasRight(int Right) const
{
    return Right >= 2 && Right < int(AccessRights.size()) && AccessRights[Right];
}

void TSession::SetRight(int Right, bool Granted)
{
    if (Right >= 0 && Right < int(AccessRights.size()))
        AccessRights[Right] = Granted;
}

QSqlDatabase CurrentConnection()
{
    TSession *session = TSession::Current();
    return session ? session->Connection() : QSqlDatabase();
}
