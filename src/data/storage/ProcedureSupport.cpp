/*
 * Runs SQL for multi-step database procedures and turns each outcome into a QSqlError, where an
 * invalid one means success. The read and execute helpers hand an SqlCondition to a
 * PreparedStatement and copy the results out before it goes away, so callers hold plain values and
 * no open cursor. ProcInTransaction wraps a body built from these helpers, and ProcLockTable must
 * be called from inside such a body.
 */
#include "data/storage/ProcedureSupport.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "data/storage/MethodsSql.h"
#include "platform/DbEngine.h"
#include "platform/PreparedStatements.h"
#include "platform/TransactionGuard.h"

namespace {

// A failed statement may leave the driver without an error of its own. The fallback text keeps the
// answer valid, as callers would take an invalid error for success.
QSqlError errorOf(const QSqlQuery &query, const QString &what)
{
    return query.lastError().isValid() ? query.lastError() : ProcRefusal(what);
}

} // namespace

QSqlError ProcRefusal(const QString &text)
{
    return QSqlError(QString(), text, QSqlError::StatementError);
}

QSqlError ProcExec(QSqlDatabase &db, const SqlCondition &statement)
{
    int ignored = 0;
    return ProcExec(db, statement, ignored);
}

QSqlError ProcExec(QSqlDatabase &db, const SqlCondition &statement, int &rowsAffected)
{
    PreparedStatement run(db);
    if (!run.exec(statement))
        return errorOf(run.query(), QStringLiteral("statement failed"));
    rowsAffected = run.query().numRowsAffected();
    return QSqlError();
}

QSqlError ProcReadNumber(QSqlDatabase &db, const SqlCondition &statement, std::int64_t &value)
{
    QVariantList row;
    bool found = false;
    if (QSqlError error = ProcReadRow(db, statement, row, found); error.isValid())
        return error;
    // A NULL and a text that is no number both become 0 in toLongLong, so a caller that must tell
    // them from a real 0 needs ProcReadRow.
    value = found && !row.isEmpty() ? row.first().toLongLong() : 0;
    return QSqlError();
}

QSqlError ProcReadRow(QSqlDatabase &db, const SqlCondition &statement, QVariantList &row, bool &found)
{
    row.clear();
    PreparedStatement read(db);
    if (!read.exec(statement))
        return errorOf(read.query(), QStringLiteral("query failed"));
    QSqlQuery &query = read.query();
    // next() is false both at the end of the rows and when fetching fails; lastError tells the two
    // apart.
    found = query.next();
    if (!found)
        return query.lastError().isValid() ? query.lastError() : QSqlError();
    for (int i = 0; i < query.record().count(); ++i)
        row << query.value(i);
    return QSqlError();
}

QSqlError ProcReadRows(QSqlDatabase &db, const SqlCondition &statement, QList<QVariantList> &rows)
{
    rows.clear();
    PreparedStatement read(db);
    if (!read.exec(statement))
        return errorOf(read.query(), QStringLiteral("query failed"));
    QSqlQuery &query = read.query();
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << query.value(i);
        rows << row;
    }
    return query.lastError().isValid() ? query.lastError() : QSqlError();
}

QSqlError ProcInTransaction(QSqlDatabase &db, const std::function<QSqlError()> &body)
{
    TransactionGuard guard(db);
    if (!guard.isActive())
        return QSqlError(QString(), guard.lastError(), QSqlError::TransactionError);
    // Returning before commit leaves the guard to undo the work as it goes out of scope.
    if (QSqlError error = body(); error.isValid())
        return error;
    if (!guard.commit())
        return QSqlError(QString(), guard.lastError(), QSqlError::TransactionError);
    return QSqlError();
}

QSqlError ProcLockTable(QSqlDatabase &db, const QString &table)
{
    // The name is checked first because the SQLite branch writes it into the statement, where it
    // can't be bound.
    if (!IsSqlIdentifier(table))
        return ProcRefusal(QStringLiteral("not a table name: ") + table);
    // Outside a transaction the lock would end with its own statement and protect nothing that
    // follows.
    if (TransactionGuard::depth(db) == 0)
        return ProcRefusal(QStringLiteral("a table lock needs a transaction to hold it"));
    if (EngineOf(db) == DbEngine::PostgreSQL) {
        // The first key keeps these locks apart from any other advisory lock of the database.
        constexpr int numberingLocks = 0x544E; // "TN"
        return ProcExec(db, SqlCondition(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(current_schema() || '.' || ?))"),
                                         {numberingLocks, table.toLower()}));
    }
    // A write that changes nothing still takes the write lock, waiting for it as any write does.
    return ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM %1 WHERE 0 = 1").arg(QuoteIdentifier(table))));
}

bool ProcIsKeyConflict(const QSqlError &error)
{
    // A NOT NULL failure on SQLite can also carry code 19, but its text differs and the answer is
    // false.
    const QString code = error.nativeErrorCode();
    // PostgreSQL unique_violation; SQLite's primary key and unique constraints (extended codes,
    // or the plain constraint code with the key's own words).
    return code == QLatin1String("23505") || code == QLatin1String("1555") || code == QLatin1String("2067")
           || (code == QLatin1String("19") && error.databaseText().contains(QLatin1String("UNIQUE constraint failed")));
}
