#include "platform/PreparedStatements.h"

#include <QHash>
#include <QMetaType>
#include <QMutex>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

#include <list>
#include <map>
#include <vector>

#include "platform/TransactionGuard.h"

namespace {

using Statement = std::shared_ptr<QSqlQuery>;
// Statements leaving a cache: destroyed once the lock is released (PostgreSQL sends a DEALLOCATE).
using Leaving = std::vector<Statement>;

struct Kept
{
    QString sql;
    Statement query;
    bool lent = false;
};

struct ConnectionCache
{
    int capacity = 0;
    std::uint64_t generation = 0; // moves at every forget: statements lent before it are not taken back
    const void *handle = nullptr; // the native connection the kept statements were prepared on
    QPointer<QSqlDriver> driver;
    std::list<Kept> entries; // most recently used first
    QHash<QString, std::list<Kept>::iterator> bySql;
    // Dropped while a transaction was open: freed outside one, since a PostgreSQL DEALLOCATE that
    // fails (a statement of a session that is gone) would abort the transaction.
    Leaving dropped;
    StatementCacheFigures figures;
};

QMutex g_mutex;
std::map<QString, ConnectionCache> g_caches; // by connection name; each connection is used by one thread

const void *nativeHandle(const QSqlDatabase &db)
{
    const QSqlDriver *driver = db.driver();
    const QVariant handle = driver ? driver->handle() : QVariant();
    if (!handle.isValid() || !handle.metaType().flags().testFlag(QMetaType::IsPointer))
        return nullptr;
    return *static_cast<const void *const *>(handle.constData());
}

void dropAll(ConnectionCache &cache)
{
    for (Kept &kept : cache.entries)
        cache.dropped.push_back(std::move(kept.query));
    cache.entries.clear();
    cache.bySql.clear();
    ++cache.generation;
    ++cache.figures.forgotten;
}

// The cache of an open connection that keeps statements, checked against the connection it is
// now: one opened again, or made again under the same name, has none of the kept statements.
ConnectionCache *cacheOf(const QSqlDatabase &db, Leaving &leaving)
{
    const auto it = g_caches.find(db.connectionName());
    if (it == g_caches.end() || it->second.capacity <= 0 || !db.isOpen())
        return nullptr;
    ConnectionCache &cache = it->second;
    const void *handle = nativeHandle(db);
    if (cache.handle != handle || cache.driver != db.driver()) {
        if (!cache.entries.empty())
            dropAll(cache);
        cache.handle = handle;
        cache.driver = db.driver();
    }
    if (!cache.dropped.empty() && TransactionGuard::depth(db) == 0) {
        leaving.insert(leaving.end(), std::make_move_iterator(cache.dropped.begin()),
                       std::make_move_iterator(cache.dropped.end()));
        cache.dropped.clear();
    }
    return &cache;
}

// Statements that cannot change what a kept statement means; anything else (DDL, a new search
// path, an attached file) forgets them.
bool isPlainStatement(const QString &sql)
{
    static const QStringList plain{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                   QStringLiteral("DELETE"), QStringLiteral("WITH"), QStringLiteral("VALUES")};
    const QString text = sql.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text.at(end).isLetter())
        ++end;
    const QString word = text.left(end);
    for (const QString &keyword : plain)
        if (word.compare(keyword, Qt::CaseInsensitive) == 0)
            return !text.contains(QLatin1Char(';'));
    return false;
}

// Kept statements of a session that has ended (the connection was opened again without the cache
// being told, at the same native address): SQLite has finalized them, PostgreSQL no longer knows
// their names.
bool isStaleStatement(const QSqlQuery &query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    return handle.isValid() && handle.metaType().flags().testFlag(QMetaType::IsPointer)
           && *static_cast<const void *const *>(handle.constData()) == nullptr
           && query.driver() && query.driver()->dbmsType() == QSqlDriver::SQLite;
}

bool isUnknownStatementError(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String("26000"); // PostgreSQL invalid_sql_statement_name
}

// Drops the connection's kept statements, and its cache too when asked. They are freed now outside
// a transaction or with the cache, later otherwise.
void forget(const QSqlDatabase &db, bool andCache)
{
    Leaving leaving;
    QMutexLocker lock(&g_mutex);
    const auto it = g_caches.find(db.connectionName());
    if (it == g_caches.end())
        return;
    ConnectionCache &cache = it->second;
    if (!cache.entries.empty())
        dropAll(cache);
    if (andCache || TransactionGuard::depth(db) == 0)
        leaving.swap(cache.dropped);
    if (andCache)
        g_caches.erase(it);
}

} // namespace

struct PreparedStatement::Lent
{
    Statement query;
    QString connection;
    QString sql;
    std::uint64_t generation = 0;
    bool kept = false;
    bool failed = false;
};

PreparedStatement::PreparedStatement(QSqlDatabase db) : m_db(std::move(db)) {}

PreparedStatement::~PreparedStatement()
{
    release();
}

QSqlQuery &PreparedStatement::query()
{
    if (!m_lent) {
        m_lent = std::make_unique<Lent>();
        m_lent->query = std::make_shared<QSqlQuery>(m_db);
    }
    return *m_lent->query;
}

bool PreparedStatement::exec(const SqlCondition &statement)
{
    release();
    const QString &sql = statement.sql();
    const QVariantList &values = statement.values();
    const bool plain = isPlainStatement(sql);
    if (values.isEmpty() && (!plain || sql.contains(QLatin1Char('?')))) {
        m_lent = std::make_unique<Lent>();
        m_lent->query = std::make_shared<QSqlQuery>(m_db);
        m_lent->query->setForwardOnly(true);
        const bool ok = m_lent->query->exec(sql);
        if (!plain)
            ForgetPreparedStatements(m_db);
        return ok;
    }
    const bool reused = takeKept(sql);
    if (!reused && !prepare(sql))
        return false;
    if (run(values))
        return true;
    // Prepared again once, where no transaction is lost with the failure.
    if (!reused || !isUnknownStatementError(m_lent->query->lastError()) || TransactionGuard::depth(m_db) > 0)
        return false;
    release();
    return prepare(sql) && run(values);
}

bool PreparedStatement::takeKept(const QString &sql)
{
    m_lent = std::make_unique<Lent>();
    Leaving leaving;
    QMutexLocker lock(&g_mutex);
    ConnectionCache *cache = cacheOf(m_db, leaving);
    if (!cache)
        return false;
    const auto found = cache->bySql.find(sql);
    if (found == cache->bySql.end() || found.value()->lent)
        return false;
    if (isStaleStatement(*found.value()->query)) {
        cache->dropped.push_back(std::move(found.value()->query));
        cache->entries.erase(found.value());
        cache->bySql.erase(found);
        return false;
    }
    Kept &kept = *found.value();
    kept.lent = true;
    cache->entries.splice(cache->entries.begin(), cache->entries, found.value());
    *m_lent = Lent{kept.query, m_db.connectionName(), sql, cache->generation, true, false};
    ++cache->figures.reused;
    return true;
}

bool PreparedStatement::prepare(const QString &sql)
{
    m_lent = std::make_unique<Lent>();
    Lent &lent = *m_lent;
    lent.query = std::make_shared<QSqlQuery>(m_db);
    lent.query->setForwardOnly(true);
    if (!lent.query->prepare(sql))
        return false;
    Leaving leaving;
    QMutexLocker lock(&g_mutex);
    ConnectionCache *cache = cacheOf(m_db, leaving);
    if (!cache || cache->bySql.contains(sql))
        return true; // the text's kept statement is lent out: this one is the lease's own
    for (auto last = cache->entries.end(); int(cache->entries.size()) >= cache->capacity && last != cache->entries.begin();) {
        --last;
        if (last->lent)
            continue;
        leaving.push_back(std::move(last->query));
        cache->bySql.remove(last->sql);
        last = cache->entries.erase(last);
    }
    if (int(cache->entries.size()) >= cache->capacity)
        return true;
    cache->entries.push_front(Kept{sql, lent.query, true});
    cache->bySql.insert(sql, cache->entries.begin());
    lent.connection = m_db.connectionName();
    lent.sql = sql;
    lent.generation = cache->generation;
    lent.kept = true;
    ++cache->figures.prepared;
    return true;
}

bool PreparedStatement::run(const QVariantList &values)
{
    QSqlQuery &q = *m_lent->query;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (q.exec())
        return true;
    m_lent->failed = true;
    return false;
}

void PreparedStatement::release()
{
    if (!m_lent)
        return;
    const std::unique_ptr<Lent> lent = std::move(m_lent);
    if (!lent->kept)
        return;
    if (lent->query->isActive())
        lent->query->finish();
    Leaving leaving;
    QMutexLocker lock(&g_mutex);
    const auto it = g_caches.find(lent->connection);
    if (it == g_caches.end() || it->second.generation != lent->generation)
        return; // forgotten meanwhile: the statement goes with this lease
    ConnectionCache &cache = it->second;
    const auto found = cache.bySql.find(lent->sql);
    if (found == cache.bySql.end() || found.value()->query != lent->query)
        return;
    if (!lent->failed) {
        found.value()->lent = false;
        return;
    }
    // A failed statement is prepared again at its next use: its plan may be what failed.
    cache.dropped.push_back(std::move(found.value()->query));
    cache.entries.erase(found.value());
    cache.bySql.erase(found);
    if (TransactionGuard::depth(m_db) == 0)
        leaving.swap(cache.dropped);
}

void EnableStatementCache(const QSqlDatabase &db, int capacity)
{
    QMutexLocker lock(&g_mutex);
    g_caches[db.connectionName()].capacity = qMax(1, capacity);
}

void DisableStatementCache(const QSqlDatabase &db)
{
    forget(db, true);
}

bool StatementCacheEnabled(const QSqlDatabase &db)
{
    QMutexLocker lock(&g_mutex);
    return g_caches.count(db.connectionName()) > 0;
}

void ForgetPreparedStatements(const QSqlDatabase &db)
{
    forget(db, false);
}

StatementCacheFigures StatementCacheFiguresOf(const QSqlDatabase &db)
{
    QMutexLocker lock(&g_mutex);
    const auto it = g_caches.find(db.connectionName());
    if (it == g_caches.end())
        return {};
    StatementCacheFigures figures = it->second.figures;
    figures.kept = int(it->second.entries.size());
    return figures;
}
