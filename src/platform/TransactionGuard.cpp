/*
 * Keeps nested units of work on one connection apart: the first guard opens the real transaction,
 * deeper ones set a savepoint named after their level. The levels are counted per connection name
 * in a map shared under a mutex. Commit and rollback each end the guard and lower the count once,
 * so guards have to end in the reverse order of their opening.
 */
#include "platform/TransactionGuard.h"

#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QMutex g_depthMutex;
QHash<QString, int> g_depth; // by connection name; each thread has connections of its own

int adjustDepth(const QString &connection, int delta)
{
    QMutexLocker lock(&g_depthMutex);
    int &d = g_depth[connection];
    d += delta;
    // Copied first, because remove() destroys the element that d refers to.
    const int now = d;
    if (d == 0)
        g_depth.remove(connection);
    return now;
}
}

TransactionGuard::TransactionGuard(QSqlDatabase db) : m_db(std::move(db))
{
    const int level = adjustDepth(m_db.connectionName(), +1);
    if (level == 1) {
        m_active = m_db.transaction();
        if (!m_active)
            m_error = m_db.lastError().text();
    } else {
        m_savepoint = QStringLiteral("sp_level_%1").arg(level);
        m_active = exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
    }
    // A guard that failed to start gives its level back here, since rollback() does nothing for
    // it.
    if (!m_active)
        adjustDepth(m_db.connectionName(), -1);
}

TransactionGuard::~TransactionGuard()
{
    if (m_active)
        rollback();
}

bool TransactionGuard::exec(const QString &sql)
{
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    m_error = q.lastError().text();
    return false;
}

bool TransactionGuard::commit()
{
    if (!m_active)
        return false;
    bool ok;
    if (m_savepoint.isEmpty()) {
        ok = m_db.commit();
        if (!ok)
            m_error = m_db.lastError().text();
    } else {
        ok = exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    }
    // m_active is still true here, so rollback() does its work and lowers the depth.
    if (!ok) {
        rollback();
        return false;
    }
    m_active = false;
    adjustDepth(m_db.connectionName(), -1);
    return true;
}

void TransactionGuard::rollback()
{
    if (!m_active)
        return;
    if (m_savepoint.isEmpty()) {
        m_db.rollback();
    } else {
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        // ROLLBACK TO undoes the work but keeps the savepoint, so it is released as well.
        exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    }
    m_active = false;
    adjustDepth(m_db.connectionName(), -1);
}

int TransactionGuard::depth(const QSqlDatabase &db)
{
    QMutexLocker lock(&g_depthMutex);
    return g_depth.value(db.connectionName(), 0);
}
