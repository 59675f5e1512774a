/*
 * Checks how the data module's tables are bound to the main database and to a fiscal year, when
 * they are read, and how a failed binding ends the program. Binding and reading are separate
 * steps: connecting gives a dataset its table and master, while Open() or an attached window makes
 * it read rows. Each case starts a test server for its engine, creates tables from the module's
 * own binding lists and connects through TMethods. The outcome is read from the module, the
 * scripted dialogs and the recorded exit codes.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "platform/PreparedStatements.h"

namespace {

// SetUp() makes this year current but does not create it, so each test decides whether it exists
// and with which tables.
const QString Year = QStringLiteral("TGM1403");

class Binding : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        // An ASSERT inside a helper returns from the helper alone; the macro around the call is
        // what stops SetUp() as well.
        ASSERT_NO_FATAL_FAILURE(server.start());
        // OpenDataBaseConnections() takes no argument and opens the year recorded here.
        CurrentConnInfo = server.on(Year);
        // The tables are derived from the bindings, so they follow a change there. Firm 100 gets
        // one period and firm 200 two, which lets a row count show whether periods follow their
        // firm.
        QStringList master = BindingTablesDdl(module.MainDataBaseBindings());
        master << QStringLiteral("INSERT INTO Firm2 (Id, Firm_Code) VALUES (1, 100), (2, 200)")
               << QStringLiteral("INSERT INTO Financial_Period2 (Period_Code, Firm_Code) VALUES (1, 100), (2, 200), (3, 200)");
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(MainDataBaseName, master));
    }

    // The binding failed: the table's or connection's message, the end message, exit code 1.
    void expectEndedAfter(const QString &firstMessage)
    {
        EXPECT_TRUE(DBErrorFlag);
        // Has to be an ASSERT, because the lines below index both messages.
        ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialogs.messages()[0].text, firstMessage);
        EXPECT_EQ(dialogs.messages()[0].kind, mtError);
        EXPECT_EQ(dialogs.messages()[1].text, FatalConnectionText);
        EXPECT_EQ(dialogs.messages()[1].kind, mtInformation);
        EXPECT_EQ(ended.codes, QList<int>{1});
    }

    // Year with one unit and nextYear with two.
    void createYearsWithUnits(const QString &nextYear)
    {
        QString key;
        // The key column's name is taken from the binding, so the inserts below fit whatever key
        // Units is bound with.
        for (const TTableBinding &b : module.FiscalYearBindings())
            if (b.Table == &module.Tbl_Units)
                key = b.KeyFields.first();
        ASSERT_FALSE(key.isEmpty());
        // One unit in Year and two in nextYear let a count tell which year is being read.
        const QString insert = QStringLiteral("INSERT INTO Units (Id, %1) VALUES ").arg(key);
        ASSERT_NO_FATAL_FAILURE(
            server.createDataBase(Year, BindingTablesDdl(module.FiscalYearBindings()) << insert + QStringLiteral("(1, 1)")));
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(
            nextYear, BindingTablesDdl(module.FiscalYearBindings()) << insert + QStringLiteral("(1, 1), (2, 2)")));
    }

    // Members are destroyed in reverse order, so the module goes first, while the server is still
    // there.
    TestServer server{GetParam()};
    ScriptedDialogs dialogs;
    RecordedEndProgram ended;
    TDataModule module;
};

} // namespace

TEST_P(Binding, TheMainDatabaseBindsFirmsWithTheirPeriodsAndUsers)
{
    ASSERT_TRUE(TMethods::ConnectToMainDataBase(server.on(MainDataBaseName)));
    // Bound without reading a row: each table is read when it is first needed, its master first.
    EXPECT_FALSE(module.Tbl_Firm.isActive() || module.Tbl_Period.isActive() || module.Tbl_Users.isActive());
    EXPECT_EQ(module.Tbl_Period.master(), &module.Tbl_Firm);
    ASSERT_TRUE(module.Open(module.Tbl_Period));
    // Only the periods were opened by name; their master had to be opened along with them.
    EXPECT_TRUE(module.Tbl_Firm.isActive());
    EXPECT_TRUE(module.Open(module.Tbl_Users));
    ASSERT_TRUE(module.Tbl_Firm.locate(QStringLiteral("Firm_Code"), 200));
    // Moving to firm 200 narrows the periods to numbers 2 and 3 without another Open().
    EXPECT_EQ(module.Tbl_Period.recordCount(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(ended.codes.isEmpty());
    EXPECT_FALSE(DBErrorFlag);
}

TEST_P(Binding, TheYearBindsEveryTableInOrderAndLeavesTheMainTablesClosed)
{
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(Year, BindingTablesDdl(module.FiscalYearBindings())));
    ASSERT_TRUE(TMethods::ConnectToMainDataBase(server.on(MainDataBaseName)));
    ASSERT_TRUE(TMethods::ConnectToDataBaseAll(server.on(Year)));
    const QList<TTableBinding> bindings = module.FiscalYearBindings();
    // The expected count is fixed here, so adding or dropping a binding means changing it too.
    ASSERT_EQ(bindings.size(), 34);
    for (const TTableBinding &b : bindings) {
        SCOPED_TRACE(b.TableName.toStdString());
        EXPECT_FALSE(b.Table->isActive()); // nothing is read at binding
        EXPECT_EQ(b.Table->tableName(), b.TableName);
        EXPECT_EQ(b.Table->master(), b.MasterSource ? b.MasterSource->dataSet() : nullptr);
        EXPECT_TRUE(module.IsBound(*b.Table));
        EXPECT_TRUE(module.Open(*b.Table));
    }
    // The firms were bound by the first connect; connecting to the year takes that binding away,
    // so Open() fails too.
    EXPECT_FALSE(module.IsBound(module.Tbl_Firm));
    EXPECT_FALSE(module.Open(module.Tbl_Firm));
    EXPECT_FALSE(module.Tbl_Period.isActive());
    EXPECT_TRUE(ended.codes.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    TMethods::CloseDataBaseConnections();
    for (DataSet *dataSet : module.DataSets())
        EXPECT_FALSE(dataSet->isActive());
    EXPECT_FALSE(module.ADOConn.isOpen());
    // Open() does not bring a closed connection back by itself; that takes the call below.
    EXPECT_FALSE(module.Open(module.Tbl_JobsReceivedCheques));
    TMethods::OpenDataBaseConnections(); // the year of the current connection record
    EXPECT_TRUE(module.ADOConn.isOpen());
    EXPECT_TRUE(module.Open(module.Tbl_JobsReceivedCheques));
}

TEST_P(Binding, AWindowThatAttachesOpensItsTableAndARebindingReopensOnlyTheTablesInUse)
{
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(Year, BindingTablesDdl(module.FiscalYearBindings())));
    QObject window; // stands in for a window's controls
    // Connecting to a signal of the data source is what counts as attaching, even with an empty
    // handler.
    QObject::connect(&module.DS_Units, &DataSource::dataReset, &window, [] {});
    EXPECT_FALSE(module.Tbl_Units.isActive()) << "nothing is bound yet";

    ASSERT_TRUE(TMethods::ConnectToDataBaseAll(server.on(Year)));
    EXPECT_TRUE(module.Tbl_Units.isActive()) << "the window shows it";
    EXPECT_FALSE(module.Tbl_Individuals.isActive());
    // With the year already bound, attaching opens the table at once instead of waiting for the
    // next connect.
    QObject::connect(&module.DS_DetailChecks, &DataSource::currentChanged, &window, [] {});
    EXPECT_TRUE(module.Tbl_DetailChecks.isActive());
    EXPECT_TRUE(module.Tbl_ChecksBook.isActive()) << "its master first";
    EXPECT_TRUE(module.DS_DetailChecks.IsAttached());
    EXPECT_FALSE(module.DS_JobSales.IsAttached());

    // Binding the same year again must reopen what the window shows and leave the other tables
    // unread.
    ASSERT_TRUE(TMethods::ConnectToDataBaseAll(server.on(Year)));
    EXPECT_TRUE(module.Tbl_Units.isActive());
    EXPECT_TRUE(module.Tbl_DetailChecks.isActive());
    EXPECT_FALSE(module.Tbl_Individuals.isActive());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(Binding, AnotherYearOnTheServerTakesTheOpenConnectionAndALostOneIsOpenedAgain)
{
    const QString nextYear = QStringLiteral("TGM1404");
    ASSERT_NO_FATAL_FAILURE(createYearsWithUnits(nextYear));
    const bool pg = GetParam() == DbEngine::PostgreSQL;
    // Gives 0 on SQLite, so the equality check below holds there trivially, and the inequality
    // check is limited to PostgreSQL.
    const auto backend = [&] {
        QSqlQuery q(module.ADOConn);
        return pg && q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toLongLong() : 0;
    };
    // A table that does not open gives -1, which cannot be mistaken for an empty one. EXPECT is
    // used because a failing ASSERT returns no value, which this lambda has to do.
    const auto unitsOf = [&](const QString &year) {
        EXPECT_TRUE(TMethods::ConnectToDataBaseAll(server.on(year)));
        return module.Open(module.Tbl_Units) ? module.Tbl_Units.recordCount() : -1;
    };

    EXPECT_EQ(unitsOf(Year), 1);
    const qint64 first = backend();
    EXPECT_EQ(unitsOf(nextYear), 2);
    EXPECT_EQ(backend(), first) << "one server connection for both years";
    if (pg) {
        {
            // The session is ended from a second connection, so the module's own is cut off
            // without knowing. The inner block destroys the query and the handle before
            // removeDatabase(), which must not run while they are in use.
            QSqlDatabase other = QSqlDatabase::cloneDatabase(module.ADOConn, QStringLiteral("terminator"));
            ASSERT_TRUE(other.open());
            QSqlQuery q(other);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(first)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("terminator"));
    }
    // The caller sees nothing of the loss: the count is right and no dialog appears.
    EXPECT_EQ(unitsOf(Year), 1);
    if (pg)
        EXPECT_NE(backend(), first) << "the lost connection was opened again";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ended.codes.isEmpty());
}

TEST_P(Binding, AnotherYearRunsNoStatementPreparedForTheYearBefore)
{
    const QString nextYear = QStringLiteral("TGM1404");
    ASSERT_NO_FATAL_FAILURE(createYearsWithUnits(nextYear));
    const bool pg = GetParam() == DbEngine::PostgreSQL;
    // The same SQL text runs in both years, so a statement kept from the first could be picked up
    // again in the second.
    const auto units = [&] {
        PreparedStatement count(module.ADOConn);
        return count.exec(QStringLiteral("SELECT COUNT(*) FROM Units WHERE Id > ?"), {0}) && count.query().next()
                   ? count.query().value(0).toInt()
                   : -1;
    };
    // The view lists the statements of its own session, so it has to be asked through the module's
    // connection. On SQLite the list stays empty.
    const auto serverStatements = [&] {
        QStringList names;
        QSqlQuery q(module.ADOConn);
        if (pg && q.exec(QStringLiteral("SELECT name FROM pg_prepared_statements")))
            while (q.next())
                names << q.value(0).toString();
        return names;
    };

    ASSERT_TRUE(TMethods::ConnectToDataBaseAll(server.on(Year)));
    ASSERT_TRUE(module.Open(module.Tbl_Units));
    EXPECT_EQ(units(), 1);
    const StatementCacheFigures before = StatementCacheFiguresOf(module.ADOConn);
    EXPECT_GE(before.kept, 2) << "the program's connection keeps its statements";
    const QStringList oldStatements = serverStatements();
    EXPECT_EQ(oldStatements.isEmpty(), !pg);

    ASSERT_TRUE(TMethods::ConnectToDataBaseAll(server.on(nextYear)));
    ASSERT_TRUE(module.Open(module.Tbl_Units));
    EXPECT_EQ(module.Tbl_Units.recordCount(), 2);
    EXPECT_EQ(units(), 2);
    // Counted against the figure taken before the switch, so it is the switch that made the
    // connection forget statements.
    EXPECT_GT(StatementCacheFiguresOf(module.ADOConn).forgotten, before.forgotten);
    const QStringList newStatements = serverStatements();
    EXPECT_EQ(newStatements.isEmpty(), !pg);
    for (const QString &name : newStatements)
        EXPECT_FALSE(oldStatements.contains(name)) << name.toStdString() << " was prepared for the year before";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(Binding, AMissingTableEndsTheProgramAfterNamingIt)
{
    // The second argument names the table to leave out, so the year exists but lacks Units_Cast.
    ASSERT_NO_FATAL_FAILURE(
        server.createDataBase(Year, BindingTablesDdl(module.FiscalYearBindings(), QStringLiteral("Units_Cast"))));
    EXPECT_FALSE(TMethods::ConnectToDataBaseAll(server.on(Year)));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    const QString first = dialogs.messages().first().text;
    EXPECT_TRUE(first.startsWith(TableErrorText + QLatin1Char('\n'))) << first.toStdString();
    EXPECT_TRUE(first.endsWith(QStringLiteral("  (Units_Cast) "))) << first.toStdString();
    // The text between start and end may vary, so the first message is checked by its two ends
    // above and then passed on as found.
    ASSERT_NO_FATAL_FAILURE(expectEndedAfter(first));
    // Tables are bound in list order and binding stops at the first failure: Units comes before
    // the missing table, Individuals after it.
    EXPECT_EQ(module.Tbl_Units.tableName(), QStringLiteral("Units")); // bound before it
    EXPECT_TRUE(module.Tbl_Individuals.tableName().isEmpty());        // never after it
    EXPECT_FALSE(module.Tbl_Units.isActive());
    EXPECT_EQ(ErrorLogEntries(), 1);
}

TEST_P(Binding, AMissingYearEndsTheProgram)
{
    // Opening a missing SQLite file normally creates an empty one, so a successful open would
    // prove nothing; the message expected next is about the database itself, not about a table.
    EXPECT_FALSE(TMethods::ConnectToDataBaseAll(server.on(Year)));
    ASSERT_NO_FATAL_FAILURE(expectEndedAfter(DataBaseMissingText));
    EXPECT_FALSE(module.Tbl_GroupAccounts.isActive());
}

INSTANTIATE_TEST_SUITE_P(Engines, Binding, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
