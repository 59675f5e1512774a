/*
 * Runs TransactionGuard against a real SQLite file and checks the SQL text and bound values that
 * SqlCondition builds. The fixture opens a named connection on a database in a temporary
 * directory, and the guard tests judge a commit or rollback by counting rows over that same
 * connection. The condition test touches no database.
 */
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/SqlCondition.h"
#include "platform/TransactionGuard.h"

namespace {
class GuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("guard"));
        db.setDatabaseName(dir.filePath(QStringLiteral("g.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    }
    void TearDown() override
    {
        db.close();
        // Drops the member's hold on the connection first, since removeDatabase expects no
        // QSqlDatabase copy to be using it any more.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("guard"));
    }
    int count()
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT COUNT(*) FROM t"));
        q.next();
        return q.value(0).toInt();
    }
    void insert(int v)
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO t VALUES (?)"));
        q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }
    QTemporaryDir dir;
    QSqlDatabase db;
};
}

TEST_F(GuardTest, RollsBackUnlessCommitted)
{
    {
        TransactionGuard g(db);
        ASSERT_TRUE(g.isActive());
        insert(1);
    }
    EXPECT_EQ(count(), 0);
    {
        TransactionGuard g(db);
        insert(1);
        EXPECT_TRUE(g.commit());
    }
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(TransactionGuard::depth(db), 0);
}

TEST_F(GuardTest, InnerGuardIsASavepointOfTheOuter)
{
    {
        TransactionGuard outer(db);
        insert(1);
        {
            TransactionGuard inner(db);
            insert(2);
            EXPECT_EQ(TransactionGuard::depth(db), 2);
        } // inner rolled back alone
        EXPECT_EQ(count(), 1);
        {
            TransactionGuard inner(db);
            insert(3);
            EXPECT_TRUE(inner.commit());
        }
        // Rows 1 and 3 are left: the rollback of the first inner guard took only row 2.
        EXPECT_EQ(count(), 2);
    } // outer rolled back: everything goes
    EXPECT_EQ(count(), 0);
}

TEST(SqlConditionTest, ValuesNeverReachTheText)
{
    const QString nasty = QStringLiteral("a'b;%_\\! \u0645");
    SqlCondition c = SqlCondition::equals(QStringLiteral("T1.Person_Code"), 5);
    c.andAlso(SqlCondition::like(QStringLiteral("FullName"), nasty));
    EXPECT_FALSE(c.sql().contains(nasty));
    EXPECT_EQ(c.sql(), QStringLiteral("(T1.Person_Code = ?) AND (FullName LIKE ? ESCAPE '!')"));
    ASSERT_EQ(c.values().size(), 2);
    // The pattern is wrapped in % and each %, _ and ! inside it gets a ! in front, so %_\! becomes
    // !%!_\!!. The quote, semicolon and backslash stay as they are because the value is bound.
    EXPECT_EQ(c.values()[1].toString(), QStringLiteral("%a'b;!%!_\\!! \u0645%"));
    // A column name goes into the SQL text itself, so one that holds more than a name is refused
    // with an exception.
    EXPECT_THROW(SqlCondition::equals(QStringLiteral("x; DROP TABLE t"), 1), std::invalid_argument);
    EXPECT_EQ(SqlCondition().andAlso(c), c);
}
