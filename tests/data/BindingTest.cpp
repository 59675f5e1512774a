#include <QSqlQuery>
#include <gtest/gtest.h>

#include "DataTestSupport.h"

namespace {

const QString Year = QStringLiteral("TGM1403");

class Binding : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        ASSERT_NO_FATAL_FAILURE(server.start());
        CurrentConnInfo = server.on(Year);
        QStringList master = BindingTablesDdl(module.MainDataBaseBindings());
        master << QStringLiteral("INSERT INTO Firm2 (Id, Firm_Code) VALUES (1, 100), (2, 200)")
               << QStringLiteral("INSERT INTO Financial_Period2 (Id, Firm_Code) VALUES (1, 100), (2, 200), (3, 200)");
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(MainDataBaseName, master));
    }

    // The binding failed: the table's or connection's message, the end message, exit code 1.
    void expectEndedAfter(const QString &firstMessage)
    {
        EXPECT_TRUE(DBErrorFlag);
        ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialogs.messages()[0].text, firstMessage);
        EXPECT_EQ(dialogs.messages()[0].kind, mtError);
        EXPECT_EQ(dialogs.messages()[1].text, FatalConnectionText);
        EXPECT_EQ(dialogs.messages()[1].kind, mtInformation);
        EXPECT_EQ(ended.codes, QList<int>{1});
    }

    TestServer server{GetParam()};
    ScriptedDialogs dialogs;
    RecordedEndProgram ended;
    TDM_Tables module;
};

} // namespace

TEST_P(Binding, TheMainDatabaseBindsFirmsWithTheirPeriodsAndUsers)
{
    ASSERT_TRUE(TMethods::ConnectToMainDataBase(server.on(MainDataBaseName)));
    EXPECT_TRUE(module.Tbl_Firm.isActive() && module.Tbl_Period.isActive() && module.Tbl_Users.isActive());
    EXPECT_EQ(module.Tbl_Period.master(), &module.Tbl_Firm);
    ASSERT_TRUE(module.Tbl_Firm.locate(QStringLiteral("Firm_Code"), 200));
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
    ASSERT_EQ(bindings.size(), 34);
    for (const TTableBinding &b : bindings) {
        EXPECT_TRUE(b.Table->isActive()) << b.TableName.toStdString();
        EXPECT_EQ(b.Table->master(), b.MasterSource ? b.MasterSource->dataSet() : nullptr) << b.TableName.toStdString();
    }
    EXPECT_FALSE(module.Tbl_Firm.isActive());
    EXPECT_FALSE(module.Tbl_Period.isActive());
    EXPECT_TRUE(ended.codes.isEmpty());

    TMethods::CloseDataBaseConnections();
    for (DataSet *dataSet : module.DataSets())
        EXPECT_FALSE(dataSet->isActive());
    EXPECT_FALSE(module.ADOConn.isOpen());
    TMethods::OpenDataBaseConnections(); // the year of the current connection record
    EXPECT_TRUE(module.Tbl_JobsReceivedCheques.isActive());
    EXPECT_TRUE(module.ADOConn.isOpen());
}

TEST_P(Binding, AMissingTableEndsTheProgramAfterNamingIt)
{
    ASSERT_NO_FATAL_FAILURE(
        server.createDataBase(Year, BindingTablesDdl(module.FiscalYearBindings(), QStringLiteral("Units_Cast"))));
    EXPECT_FALSE(TMethods::ConnectToDataBaseAll(server.on(Year)));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    const QString first = dialogs.messages().first().text;
    EXPECT_TRUE(first.startsWith(TableErrorText + QLatin1Char('\n'))) << first.toStdString();
    EXPECT_TRUE(first.endsWith(QStringLiteral("  (Units_Cast) "))) << first.toStdString();
    ASSERT_NO_FATAL_FAILURE(expectEndedAfter(first));
    EXPECT_TRUE(module.Tbl_Units.isActive());        // before it
    EXPECT_FALSE(module.Tbl_UnitsCast.isActive());
    EXPECT_FALSE(module.Tbl_Individuals.isActive()); // after it
    EXPECT_EQ(ErrorLogEntries(), 1);
}

TEST_P(Binding, AMissingYearEndsTheProgram)
{
    EXPECT_FALSE(TMethods::ConnectToDataBaseAll(server.on(Year)));
    ASSERT_NO_FATAL_FAILURE(expectEndedAfter(DataBaseMissingText));
    EXPECT_FALSE(module.Tbl_GroupAccounts.isActive());
}

INSTANTIATE_TEST_SUITE_P(Engines, Binding, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
