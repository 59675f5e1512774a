#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <memory>

#include "platform/SqlCondition.h"

// Statements prepared once per connection and SQL text, kept for the next run of the same text.
// A connection keeps them only once its cache is enabled (the program's own connection); every
// other connection prepares each statement anew, as a plain QSqlQuery does.
//
// PostgreSQL: a statement prepared anew costs a PREPARE and a DEALLOCATE round trip beside its
// EXECUTE; SQLite compiles it again. The cache lends a statement to one user at a time: a text
// already in use (a nested read of the same text) gets a statement of its own.
//
// A kept statement belongs to one session of one connection on one search path: it is forgotten
// when the connection is opened again, switched to another year's schema or closed, and after a
// statement that may change what the others mean (anything but SELECT, INSERT, UPDATE, DELETE,
// WITH and VALUES run on the connection through PreparedStatement). A statement that fails is
// dropped, so the next use prepares it again.

// Lends prepared statements of one connection, one at a time: each exec hands the previous one back.
class PreparedStatement
{
public:
    explicit PreparedStatement(QSqlDatabase db);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // Prepares (or takes the kept) statement, binds the values by position and runs it, reading
    // forward only. A statement without values other than a plain SELECT, INSERT, UPDATE, DELETE,
    // WITH or VALUES runs directly, unprepared, as DDL must on PostgreSQL. False on failure, with
    // query().lastError() saying why.
    bool exec(const SqlCondition &statement);
    bool exec(const QString &sql, const QVariantList &values) { return exec(SqlCondition(sql, values)); }

    // The rows and the error of the last exec (an empty query before the first).
    QSqlQuery &query();

    // Hands the statement back now (its rows are no longer read).
    void release();

private:
    struct Lent;
    bool takeKept(const QString &sql);
    bool prepare(const QString &sql);
    bool run(const QVariantList &values);
    QSqlDatabase m_db;
    std::unique_ptr<Lent> m_lent;
};

// The connection keeps its prepared statements from now on, at most capacity of them (the least
// recently used are dropped first).
void EnableStatementCache(const QSqlDatabase &db, int capacity = 128);
// Drops the connection's kept statements and keeps no more (before the connection is removed).
void DisableStatementCache(const QSqlDatabase &db);
bool StatementCacheEnabled(const QSqlDatabase &db);
// Drops the connection's kept statements: before it is closed or opened again, and when its
// search path moves to another schema.
void ForgetPreparedStatements(const QSqlDatabase &db);

// What the connection's cache holds and has done (for tests and benchmarks).
struct StatementCacheFigures
{
    int kept = 0;              // statements kept now
    std::int64_t prepared = 0; // statements prepared for the cache since it was enabled
    std::int64_t reused = 0;   // runs that took a kept statement
    std::int64_t forgotten = 0; // times the whole cache was dropped
};
StatementCacheFigures StatementCacheFiguresOf(const QSqlDatabase &db);
