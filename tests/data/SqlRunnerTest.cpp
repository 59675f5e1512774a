/*
 * Drives the SQL runners of TMethods on SQLite and PostgreSQL and checks what they store, return
 * and report. The fixture starts a server for the engine, creates the main database and a year
 * database with one Notes table, and connects to the year. Tests write through one runner and read
 * back through another, mostly with count(), which builds its query in the global SharedSQLList.
 * Failures are read from the return value, SQLErrorFlag, the error log and the dialogs held by
 * ScriptedDialogs.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>

#include "DataTestSupport.h"

namespace {

const QString Year = QStringLiteral("TGM1403");

class SqlRunner : public ::testing::TestWithParam<DbEngine>
{
public:
    // Global state is reset first because it outlives a test. The helpers are wrapped in
    // ASSERT_NO_FATAL_FAILURE since a fatal assertion inside a helper leaves only that helper, and
    // SetUp would otherwise go on without a server.
    void SetUp() override
    {
        ResetSharedGlobals();
        SQLErrorFlag = false;
        SharedSQLList.Clear();
        ASSERT_NO_FATAL_FAILURE(server.start());
        CurrentConnInfo = server.on(Year);
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(MainDataBaseName, {}));
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(
            Year, {QStringLiteral("CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Txt VARCHAR(200))")}));
        ASSERT_TRUE(TMethods::ConnectToDataBase(server.on(Year), module.ADOConn));
        yearString = TMethods::GetConnectionString(server.on(Year), Year);
    }

    // Overwrites SharedSQLList, so a test that has its own text there must not call this before
    // running it. The condition's text and values are added in one call, which keeps the
    // placeholders and their values together. A failed query gives -1, not 0.
    std::int64_t count(const SqlCondition &where = {})
    {
        SharedSQLList.Clear();
        SharedSQLList.Add(QStringLiteral("SELECT COUNT(*) AS RecCount FROM Notes"));
        if (!where.isEmpty())
            SharedSQLList.Add(QStringLiteral("WHERE ") + where.sql(), where.values());
        return TMethods::ExecuteRecCountQuery();
    }

    static SqlCondition insert(int id, const QString &text)
    {
        return SqlCondition(QStringLiteral("INSERT INTO Notes (Id, Txt) VALUES (?, ?)"), {id, text});
    }

    // Members are destroyed in reverse order, so the module goes before the server it is connected
    // to.
    TestServer server{GetParam()};
    ScriptedDialogs dialogs;
    TDataModule module;
    TConnectionString yearString;
};

// The last text mixes the Persian and Arabic forms of yeh and kaf, so a runner that folded one
// into the other would fail the comparison. The one before it holds a question mark, the
// placeholder character, inside a value.
const QStringList AwkwardTexts = {
    QStringLiteral("O'Reilly \"quoted\""),
    QStringLiteral("a'; DROP TABLE Notes; --"),
    QStringLiteral("100%"),
    QStringLiteral("a_b"),
    QStringLiteral("back\\slash ?"),
    QString::fromUtf8("فروشگاه «تارنولیس» ی ي ک ك ۱۴۰۳"),
};

} // namespace

TEST_P(SqlRunner, ValuesWithQuotesSemicolonsWildcardsAndPersianComeBackUnchanged)
{
    // Rows that an unescaped % or _ would also match.
    ASSERT_TRUE(TMethods::ExecuteSQLCommand(SqlBatch{insert(100, QStringLiteral("1000")), insert(101, QStringLiteral("aXb"))}));
    // The index doubles as the row's Id, 0 to 5 here, which stays clear of the rows 100 and 101.
    for (int i = 0; i < AwkwardTexts.size(); ++i) {
        const QString text = AwkwardTexts[i];
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(TMethods::ExecuteSQLCommand(insert(i, text)));
        EXPECT_EQ(count(SqlCondition::equals(QStringLiteral("Txt"), text)), 1);
        // With "100%" taken as a pattern, the row "1000" would match too and the count would be 2.
        EXPECT_EQ(count(SqlCondition::like(QStringLiteral("Txt"), text, SqlCondition::LikeMode::Exact)), 1);

        QSqlQuery query;
        ASSERT_TRUE(TMethods::OpenSQLQuery(query, SqlCondition(QStringLiteral("SELECT Txt FROM Notes WHERE Id = ?"), {i})));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), text);

        // The update and the next read go through the year's connection string instead of the
        // connection made in SetUp.
        ASSERT_TRUE(TMethods::ExecuteSQLWithConnString(
            SqlCondition(QStringLiteral("UPDATE Notes SET Txt = ? WHERE Id = ?"), {text + text, i}), yearString));
        ASSERT_TRUE(TMethods::OpenSQLQuery(query, yearString,
                                           SqlCondition(QStringLiteral("SELECT Txt FROM Notes WHERE Id = ?"), {i})));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), text + text);

        // Finds the row by its doubled text, so it removes it only if the update made through the
        // connection string was committed and is visible here.
        ASSERT_TRUE(TMethods::ExecuteStoredProcCommand(
            SqlCondition(QStringLiteral("DELETE FROM Notes WHERE Txt = ?"), {text + text})));
        EXPECT_EQ(count(SqlCondition::equals(QStringLiteral("Id"), i)), 0);
    }
    // Only the rows 100 and 101 are left, which also shows that the text with DROP TABLE was
    // stored as a value and not run.
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(SqlRunner, ABatchRunsInOneTransaction)
{
    // Both inserts use Id 1, so the second breaks the primary key. The next batch uses Id 1 again
    // and could not succeed if the first row had stayed.
    EXPECT_FALSE(TMethods::MyExecuteSQLCommand(SqlBatch{insert(1, QStringLiteral("a")), insert(1, QStringLiteral("b"))}));
    EXPECT_TRUE(SQLErrorFlag);
    EXPECT_EQ(count(), 0); // the first insert went with the second
    EXPECT_TRUE(TMethods::ExecuteSQLCommand(SqlBatch{insert(1, QStringLiteral("a")), insert(2, QStringLiteral("b"))}));
    EXPECT_EQ(count(), 2);

    // The procedure form reports through its returned QSqlError: a default one means success and
    // leads to a commit, the query's last error means failure.
    const bool ok = TMethods::ExecuteStoredProcCommand([](QSqlDatabase &db) {
        QSqlQuery q(db);
        if (!RunStatement(q, insert(3, QStringLiteral("c"))) || !RunStatement(q, insert(4, QStringLiteral("d"))))
            return q.lastError();
        return QSqlError();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(count(), 4);

    // Id 5 is free but Id 1 is taken by the earlier batch, so the table must stay at the rows 1 to
    // 4.
    EXPECT_FALSE(TMethods::ExecuteStoredProcCommand([](QSqlDatabase &db) {
        QSqlQuery q(db);
        if (!RunStatement(q, insert(5, QStringLiteral("e"))) || !RunStatement(q, insert(1, QStringLiteral("again"))))
            return q.lastError();
        return QSqlError();
    }));
    // One dialog for the failed batch and one for the failed procedure; the successful calls add
    // none.
    EXPECT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(count(), 4); // the procedure's first insert went with the failed one
}

TEST_P(SqlRunner, CountsReadZeroWhenThereIsNothingAndLeaveTheBufferToTheirCaller)
{
    EXPECT_EQ(count(), 0);
    // MAX over an empty table gives one row holding NULL, while the second query gives no row.
    // Both must read as 0, apart from the -1 of a failure.
    for (const char *sql : {"SELECT MAX(Id) AS RecCount FROM Notes", "SELECT Id AS RecCount FROM Notes WHERE Id = -5"}) {
        SharedSQLList.Clear();
        SharedSQLList.Add(QString::fromUtf8(sql));
        EXPECT_EQ(TMethods::ExecuteRecCountQuery(), 0) << sql;
        EXPECT_EQ(SharedSQLList.Count(), 1);
    }
    ASSERT_TRUE(TMethods::ExecuteSQLCommand(insert(7, QStringLiteral("x"))));
    SharedSQLList.Clear();
    // The statement is split over two entries, so the runner has to put white space between them.
    SharedSQLList.Add(QStringLiteral("SELECT MAX(Id) AS RecCount"));
    SharedSQLList.Add(QStringLiteral("FROM Notes"));
    EXPECT_EQ(TMethods::ExecuteRecCountQuery(), 7);
    EXPECT_FALSE(SQLErrorFlag);
}

namespace {
struct FailureCase {
    const char *name;
    std::function<bool(SqlRunner &)> run; // true when the runner answered failure as specified
    // Selects the heading the dialog must start with: StoredProcErrorText or QueryErrorText.
    bool storedProc;
};
const SqlCondition Missing(QStringLiteral("SELECT * FROM No_Such_Table"));
const SqlCondition MissingWithValue(QStringLiteral("DELETE FROM No_Such_Table WHERE Txt = ?"), {QStringLiteral("x")});
} // namespace

class SqlRunnerFailure : public SqlRunner
{
public:
    // The list is built once and shared by both engines' runs, so the lambdas capture nothing and
    // get the current fixture as an argument.
    static const QList<FailureCase> &cases()
    {
        static const QList<FailureCase> list = {
            {"OpenSQLQuery", [](SqlRunner &) { QSqlQuery q; return !TMethods::OpenSQLQuery(q, Missing) && !q.isActive(); }, false},
            {"OpenSQLQueryOwnConnection",
             [](SqlRunner &) {
                 QSqlQuery q;
                 return !TMethods::OpenSQLQuery(q, TMethods::GetConnectionString(CurrentConnInfo, QStringLiteral("TGM1403")), Missing)
                        && !q.isActive();
             },
             false},
            {"OpenSQLQueryUnreachable",
             [](SqlRunner &t) {
                 TConnectionInfo elsewhere = CurrentConnInfo;
                 elsewhere.DataSource = QStringLiteral("127.0.0.1:1");
                 // PostgreSQL fails on the address. The SQLite run asks for TGM1499, a database
                 // SetUp does not create, because TGM1403 exists there.
                 const QString name = t.server.engine() == DbEngine::SQLite ? QStringLiteral("TGM1499") : QStringLiteral("TGM1403");
                 QSqlQuery q;
                 return !TMethods::OpenSQLQuery(q, TMethods::GetConnectionString(elsewhere, name),
                                                SqlCondition(QStringLiteral("SELECT 1")));
             },
             false},
            {"ExecuteRecCountQuery",
             [](SqlRunner &) {
                 SharedSQLList.Clear();
                 SharedSQLList.Add(QStringLiteral("SELECT COUNT(*) AS RecCount FROM No_Such_Table"));
                 return TMethods::ExecuteRecCountQuery() == -1;
             },
             false},
            {"ExecuteRecCountQueryWithoutItsColumn",
             [](SqlRunner &) {
                 // The SQL is valid, but the result has no RecCount column; that counts as a
                 // failure, not as zero.
                 SharedSQLList.Clear();
                 SharedSQLList.Add(QStringLiteral("SELECT COUNT(*) AS Other FROM Notes"));
                 return TMethods::ExecuteRecCountQuery() == -1;
             },
             false},
            {"ExecuteSQLWithConnString",
             [](SqlRunner &t) { return !TMethods::ExecuteSQLWithConnString(MissingWithValue, t.yearString); }, false},
            {"ExecuteSQLCommand", [](SqlRunner &) { return !TMethods::ExecuteSQLCommand(MissingWithValue); }, false},
            {"MyExecuteSQLCommand", [](SqlRunner &) { return !TMethods::MyExecuteSQLCommand(Missing); }, false},
            {"ExecuteStoredProcCommand", [](SqlRunner &) { return !TMethods::ExecuteStoredProcCommand(MissingWithValue); }, true},
            {"ExecuteStoredProcCommandProcedure",
             [](SqlRunner &) {
                 return !TMethods::ExecuteStoredProcCommand([](QSqlDatabase &db) {
                     QSqlQuery q(db);
                     return RunStatement(q, MissingWithValue) ? QSqlError() : q.lastError();
                 });
             },
             true},
        };
        return list;
    }
};

TEST_P(SqlRunnerFailure, EveryRunnerShowsItsTextWithTheServersSetsTheFlagLogsAndAnswersFailure)
{
    for (const FailureCase &c : cases()) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Entries pile up over the cases, so the check below is on the growth by one.
        const int logged = ErrorLogEntries();
        EXPECT_TRUE(c.run(*this));
        EXPECT_TRUE(SQLErrorFlag);
        // Fatal, because first() below needs a message to be there.
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        const QString expected = (c.storedProc ? StoredProcErrorText : QueryErrorText) + QLatin1Char('\n');
        const QString shown = dialogs.messages().first().text;
        EXPECT_TRUE(shown.startsWith(expected)) << shown.toStdString();
        EXPECT_FALSE(shown.mid(expected.size()).trimmed().isEmpty()) << "the server's text follows";
        EXPECT_EQ(dialogs.messages().first().kind, mtError);
        EXPECT_EQ(ErrorLogEntries(), logged + 1);

        // Besides clearing the flag, this shows that the connection still works: PostgreSQL
        // refuses further statements in a transaction that has failed.
        EXPECT_EQ(count(), 0); // the next runner clears the flag
        EXPECT_FALSE(SQLErrorFlag);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SqlRunner, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
// A derived fixture needs its own instantiation; the tests of SqlRunner are not repeated under it.
INSTANTIATE_TEST_SUITE_P(Engines, SqlRunnerFailure, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
