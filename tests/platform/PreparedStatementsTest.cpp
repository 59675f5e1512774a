/*
 * Runs a per-connection cache of prepared statements on both engines and judges it by its
 * counters, by the rows read back and, on PostgreSQL, by the server's own list. Each test starts
 * with an enabled cache and three rows in table t. A PreparedStatement borrows in exec and hands
 * back on release or at the end of its scope, so scopes decide what can be reused.
 */
#include <QSqlRecord>

#include "DataSetFixture.h"
#include "platform/PreparedStatements.h"
#include "platform/TransactionGuard.h"

namespace {

class PreparedStatementsTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so this one has to
        // stop by itself before it uses the connection.
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("CREATE TABLE %1 (k INTEGER PRIMARY KEY, v INTEGER)").arg(table(QStringLiteral("t"))));
        exec(QStringLiteral("INSERT INTO %1 (k, v) VALUES (1, 10), (2, 20), (3, 30)").arg(table(QStringLiteral("t"))));
        EnableStatementCache(db);
    }

    void TearDown() override
    {
        // The cache was set up last, on top of the base fixture's connection, so it is taken down
        // first.
        DisableStatementCache(db);
        EngineFixture::TearDown();
    }

    QString t() const { return table(QStringLiteral("t")); }
    QString readSql() const { return QStringLiteral("SELECT v FROM %1 WHERE k = ?").arg(t()); }

    // v of row k, read through a lent statement; -1 when the read failed.
    int valueAt(int k)
    {
        // Being local, the statement goes back to the cache on return, which lets the next call
        // with the same text reuse it. For the same reason the error text is copied to lastError
        // before leaving.
        PreparedStatement read(db);
        if (!read.exec(readSql(), {k}) || !read.query().next()) {
            lastError = read.query().lastError().text();
            return -1;
        }
        return read.query().value(0).toInt();
    }

    // The statements PostgreSQL holds prepared for this session.
    int serverStatements()
    {
        QSqlQuery q(db); // run unprepared, so it does not count itself
        // On SQLite the first condition fails and the result is 0, so tests that run on both
        // engines expect 0 there.
        return isPg() && q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")) && q.next() ? q.value(0).toInt() : 0;
    }

    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void reopen()
    {
        db.close();
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        // An attachment lasts only as long as its SQLite connection, so it has to be made again
        // after each open.
        if (!isPg())
            exec(QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(dir.filePath(QStringLiteral("year.db")), year));
    }

    StatementCacheFigures figures() const { return StatementCacheFiguresOf(db); }

    QString lastError;
};

} // namespace

TEST_P(PreparedStatementsTest, AStatementIsPreparedOnceAndRunsWithEachRunsValues)
{
    EXPECT_EQ(valueAt(1), 10);
    EXPECT_EQ(valueAt(3), 30);
    EXPECT_EQ(valueAt(2), 20);
    // The first call prepares and the other two reuse, which accounts for all three runs; only the
    // bound key differs between them.
    EXPECT_EQ(figures().prepared, 1);
    EXPECT_EQ(figures().reused, 2);
    EXPECT_EQ(figures().kept, 1);
    if (isPg())
        EXPECT_EQ(serverStatements(), 1) << "one PREPARE for the three runs, no DEALLOCATE between them";
}

TEST_P(PreparedStatementsTest, ANestedReadOfTheSameTextGetsAStatementOfItsOwn)
{
    const QString from = QStringLiteral("SELECT k FROM %1 WHERE k >= ? ORDER BY k").arg(t());
    // Stays lent while the inner read runs. Sharing one statement would reset the outer cursor and
    // lose its position.
    PreparedStatement outer(db);
    ASSERT_TRUE(outer.exec(from, {1}));
    ASSERT_TRUE(outer.query().next());
    EXPECT_EQ(outer.query().value(0).toInt(), 1);
    {
        PreparedStatement inner(db);
        ASSERT_TRUE(inner.exec(from, {3}));
        ASSERT_TRUE(inner.query().next());
        EXPECT_EQ(inner.query().value(0).toInt(), 3);
        EXPECT_FALSE(inner.query().next());
    }
    // PostgreSQL's driver drops the unread rows of a forward-only read once another statement runs.
    if (!isPg()) {
        QList<int> rest;
        while (outer.query().next())
            rest << outer.query().value(0).toInt();
        EXPECT_EQ(rest, (QList<int>{2, 3})) << "the outer rows are untouched by the inner run";
    }
    outer.release();
    // The inner run shows up in neither count: its statement is not entered as prepared, nor kept
    // beside the outer one.
    EXPECT_EQ(figures().prepared, 1);
    EXPECT_EQ(figures().kept, 1);
    ASSERT_TRUE(outer.exec(from, {2}));
    EXPECT_EQ(figures().reused, 1) << "handed back, the kept statement is lent again";
}

TEST_P(PreparedStatementsTest, AFailedStatementIsPreparedAgainAndTheOthersStayUsable)
{
    const QString insert = QStringLiteral("INSERT INTO %1 (k, v) VALUES (?, ?)").arg(t());
    EXPECT_EQ(valueAt(1), 10);
    {
        PreparedStatement write(db);
        ASSERT_TRUE(write.exec(insert, {4, 40}));
        // PostgreSQL rejects further commands in a transaction after an error until it is rolled
        // back. The release below therefore happens while the transaction is still failed, and the
        // retry with key 5 comes only after the rollback. Row 4 was inserted before the guard
        // began, so it survives.
        TransactionGuard guard(db);
        ASSERT_TRUE(guard.isActive());
        EXPECT_FALSE(write.exec(insert, {4, 41})) << "the key is taken";
        write.release();
        guard.rollback();
        ASSERT_TRUE(write.exec(insert, {5, 50})) << write.query().lastError().text().toStdString();
    }
    EXPECT_EQ(valueAt(4), 40);
    EXPECT_EQ(valueAt(5), 50);
    const StatementCacheFigures now = figures();
    // One for the read, one for the first insert and one for the insert after the rollback make 3.
    // Kept are the read and the newer insert.
    EXPECT_EQ(now.prepared, 3) << "the read once, the insert again after its failure";
    EXPECT_EQ(now.kept, 2);
    if (isPg())
        EXPECT_EQ(serverStatements(), 2) << "the failed statement is freed once its transaction is over";
}

TEST_P(PreparedStatementsTest, AChangeOfTheSchemaForgetsTheKeptStatements)
{
    const QString all = QStringLiteral("SELECT * FROM %1 WHERE k = ?").arg(t());
    PreparedStatement read(db);
    ASSERT_TRUE(read.exec(all, {1}));
    EXPECT_EQ(read.query().record().count(), 2);
    read.release();
    // The schema change goes through the same PreparedStatement, after release, so that the cache
    // sees it and the SELECT is back among the kept statements to be forgotten.
    ASSERT_TRUE(read.exec(SqlCondition(QStringLiteral("ALTER TABLE %1 ADD COLUMN w INTEGER").arg(t()))));
    EXPECT_EQ(figures().kept, 0);
    EXPECT_EQ(figures().forgotten, 1);
    // PostgreSQL would refuse to run the old plan of "*" once the table has another column.
    ASSERT_TRUE(read.exec(all, {1})) << read.query().lastError().text().toStdString();
    ASSERT_TRUE(read.query().next());
    EXPECT_EQ(read.query().record().count(), 3);
    // The new column is appended as the third, so v is still at index 1.
    EXPECT_EQ(read.query().value(1).toInt(), 10);
}

TEST_P(PreparedStatementsTest, AConnectionOpenedAgainOrLostPreparesItsStatementsAgain)
{
    EXPECT_EQ(valueAt(1), 10);
    // Opened again behind the cache's back: the kept statement belongs to the old session.
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(valueAt(2), 20) << lastError.toStdString();
    EXPECT_EQ(figures().kept, 1);
    if (isPg()) {
        // Asked on the tested connection, because the clone below has a server process of its own.
        const qint64 pid = scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        {
            // The inner scope destroys this handle before removeDatabase, which Qt requires to be
            // called with no copies of the connection in use.
            QSqlDatabase other = QSqlDatabase::cloneDatabase(db, QStringLiteral("prepared_terminator"));
            ASSERT_TRUE(other.open());
            QSqlQuery(other).exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("prepared_terminator"));
        EXPECT_EQ(valueAt(3), -1) << "the server connection is gone";
    }
    // Told before it closes, as the program's connection is.
    ForgetPreparedStatements(db);
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(valueAt(3), 30) << lastError.toStdString();
    EXPECT_EQ(valueAt(1), 10);
    // Both reads after the reopening share one statement in the new session.
    EXPECT_EQ(serverStatements(), isPg() ? 1 : 0);
}

TEST_P(PreparedStatementsTest, TheLeastRecentlyUsedStatementLeavesAFullCache)
{
    // Replaces the limit SetUp left in place, so that a third text is enough to force one out.
    EnableStatementCache(db, 2);
    // The column is part of the SQL text, not a bound value, so each column gives the cache a
    // different statement.
    const auto read = [&](const QString &column) {
        PreparedStatement statement(db);
        return statement.exec(QStringLiteral("SELECT %1 FROM %2 WHERE k = ?").arg(column, t()), {1}) && statement.query().next()
                   ? statement.query().value(0).toInt()
                   : -1;
    };
    EXPECT_EQ(read(QStringLiteral("v")), 10);
    EXPECT_EQ(read(QStringLiteral("k")), 1);
    EXPECT_EQ(read(QStringLiteral("v + 1")), 11);
    EXPECT_EQ(figures().kept, 2);
    EXPECT_EQ(read(QStringLiteral("v + 1")), 11);
    EXPECT_EQ(read(QStringLiteral("v")), 10);
    // With room for two, v + 1 pushes out v, leaving k and v + 1. The repeated v + 1 is the single
    // reuse; v is then prepared a fourth time and pushes out k.
    EXPECT_EQ(figures().prepared, 4) << "v left first and came back prepared again";
    EXPECT_EQ(figures().reused, 1);
    EXPECT_EQ(serverStatements(), isPg() ? 2 : 0);
}

TEST_P(PreparedStatementsTest, AConnectionWithoutACacheKeepsNothing)
{
    // TearDown disables the cache once more, so disabling must also work on a connection that has
    // none.
    DisableStatementCache(db);
    EXPECT_EQ(valueAt(1), 10);
    EXPECT_EQ(valueAt(2), 20);
    EXPECT_FALSE(StatementCacheEnabled(db));
    // Reads still return their values, but without a cache nothing is counted, and no prepared
    // statement outlives its run on the server.
    EXPECT_EQ(figures().prepared, 0);
    EXPECT_EQ(serverStatements(), 0);
}

// Every test runs once per engine; isPg() picks the expectations that differ.
INSTANTIATE_TEST_SUITE_P(Engines, PreparedStatementsTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         EngineName);
