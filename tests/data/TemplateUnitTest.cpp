/*
 * Checks the SQL templates in three stages. First the scripts are split into statements and their
 * placeholders filled, with no database involved. Then the TemplateDb tests apply a template to a
 * fresh database of each engine and check tables, keys, seed rows, constraints and the stored
 * schema version, sending their SQL through the helpers run, exec and scalar. Last come the SQLite
 * files: a year database is copied from a template file, which is made when absent and rebuilt
 * when its version is old.
 */
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <map>

#include "data/storage/TemplateUnit.h"

namespace {

// ---- Statements and adaptation ------------------------------------------------------

struct SplitCase {
    const char *script;
    // The statements come without their closing semicolon and without surrounding white space.
    QStringList expected;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsAtSemicolonsOutsideQuotesAndComments)
{
    EXPECT_EQ(SplitSqlStatements(QString::fromUtf8(GetParam().script)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SplitTest,
    ::testing::Values(
        SplitCase{"CREATE TABLE a (x INTEGER);\nCREATE TABLE b (y TEXT);", {"CREATE TABLE a (x INTEGER)", "CREATE TABLE b (y TEXT)"}},
        SplitCase{"INSERT INTO t VALUES ('a;b');", {"INSERT INTO t VALUES ('a;b')"}},
        SplitCase{"INSERT INTO t VALUES ('it''s; ok');", {"INSERT INTO t VALUES ('it''s; ok')"}},
        SplitCase{"-- a comment; not a statement\nSELECT 1;", {"SELECT 1"}},
        SplitCase{"SELECT 1 /* ; */ + 2;", {"SELECT 1   + 2"}},
        SplitCase{"SELECT \"a;b\" FROM t", {"SELECT \"a;b\" FROM t"}},
        SplitCase{";;  ;\n", {}}));

TEST(TemplateSqlTest, EveryPlaceholderIsFilledForBothEngines)
{
    for (TemplateKind kind : {TemplateKind::Main, TemplateKind::Year}) {
        for (DbEngine engine : {DbEngine::SQLite, DbEngine::PostgreSQL}) {
            QString error;
            const QStringList statements = TemplateStatements(kind, engine, &error);
            ASSERT_FALSE(statements.isEmpty()) << error.toStdString();
            // A brace left over means an unfilled placeholder. The templates therefore cannot
            // carry a literal opening brace, not even in seed text.
            for (const QString &s : statements)
                EXPECT_FALSE(s.contains(u'{')) << s.toStdString();
        }
    }
}

TEST(TemplateSqlTest, UnknownPlaceholderIsRefused)
{
    QString error;
    // The whole result is empty on refusal, so no half-adapted script can be run, and the error
    // names the placeholder.
    EXPECT_TRUE(AdaptSqlToEngine(QStringLiteral("CREATE TABLE t (x {MONEY})"), DbEngine::SQLite, 1, &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("{MONEY}")));
}

TEST(TemplateSqlTest, SchemaNamesOfDatabases)
{
    // The result is in lower case, the form PostgreSQL gives unquoted names. An empty string means
    // the name is refused, so callers have to test for it before building SQL.
    EXPECT_EQ(SchemaForDatabaseName(QStringLiteral("TGM1400")), QStringLiteral("tgm1400"));
    EXPECT_EQ(SchemaForDatabaseName(QStringLiteral("master")), QStringLiteral("master"));
    EXPECT_TRUE(SchemaForDatabaseName(QStringLiteral("tgm1400; DROP")).isEmpty());
    EXPECT_TRUE(SchemaForDatabaseName(QStringLiteral("main")).isEmpty());
}

// ---- Both engines -------------------------------------------------------------------

// Every table with its key columns, as the program relies on them.
const std::map<QString, QStringList> &yearTables()
{
    // The order of the key columns matters, because expectTables compares them by position. Names
    // are spelled as in the templates and folded to lower case where an engine needs it.
    static const std::map<QString, QStringList> tables = {
        {"SchemaInfo", {"Kind"}},
        {"SystemSettings", {"Settings_Code"}},
        {"Jobs", {"Job_Code"}},
        {"Users", {"User_Code"}},
        {"Jobs_Ostan", {"OstanCode"}},
        {"Jobs_City", {"CityCode"}},
        {"Jobs_EdareKol", {"EdareKolCode"}},
        {"Group_Accounts", {"Group_Code"}},
        {"General_Accounts", {"General_Code"}},
        {"Subsidiary_Accounts", {"Sub_Code"}},
        {"Detail_Accounts", {"Detail_Code"}},
        {"DefJob_GroupAccounts", {"Group_Code"}},
        {"DefJob_GeneralAccounts", {"Job_Code", "General_Code"}},
        {"DefJob_SubsidiaryAccounts", {"Job_Code", "Sub_Code"}},
        {"GeneralAcc_Document", {"GenDoc_Code"}},
        {"DetailAcc_Document", {"GenDoc_Code", "Entry_No"}},
        {"Jobs_People", {"Person_Code"}},
        {"Jobs_TelBook", {"Person_Code"}},
        {"Individuals", {"Individual_Code"}},
        {"Units", {"Unit_Code"}},
        {"Units_Cast", {"UnitsCast_Code"}},
        {"DetailGoods", {"DetailGoods_Code"}},
        {"DefJob_Units", {"Unit_Code"}},
        {"Jobs_Warehouse", {"Warehouse_Code"}},
        {"Jobs_Bank", {"Bank_Code"}},
        {"DefJob_Bank", {"Bank_Code"}},
        {"Jobs_ChecksBook", {"BookNo"}},
        {"Jobs_DetailChecks", {"BookNo", "RowNo"}},
        {"Jobs_ReceivedCheques", {"Serial_No"}},
        {"Jobs_InstallmentList", {"InstallmentList_Code"}},
        {"Jobs_Installment", {"InstallmentList_Code", "Installment_Code"}},
        {"Jobs_Sale", {"Sale_Code"}},
        {"Jobs_Sale_Detail", {"Sale_Code", "Entry_No"}},
        {"Jobs_Purchase", {"Purchase_Code"}},
        {"Jobs_Purchase_Detail", {"Purchase_Code", "Entry_No"}},
        {"Jobs_Expense", {"Expense_Code"}},
        {"Jobs_Expense_Detail", {"Expense_Code", "Entry_No"}},
        {"Jobs_Depreciation_Expense", {"Depreciation_Code"}},
        {"Jobs_SaleCheckout", {"Row_No"}},
        {"Jobs_PurchaseCheckout", {"Row_No"}},
        {"ToDoJobs", {"ToDo_Code"}},
    };
    return tables;
}

const std::map<QString, QStringList> &mainTables()
{
    // SchemaInfo is in both templates, so its presence alone does not tell a main database from a
    // year one.
    static const std::map<QString, QStringList> tables = {
        {"SchemaInfo", {"Kind"}},
        {"Firm2", {"Firm_Code"}},
        {"Financial_Period2", {"Period_Code"}},
        {"Users", {"User_Code"}},
    };
    return tables;
}

// A fresh database of one engine: a temporary SQLite file, or a schema of its own on the
// test PostgreSQL server (which must be reachable: a missing server fails the test).
class TemplateDb : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        // Qt keeps connections in a registry by name, so each test takes a name of its own.
        connection = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Valid database names, distinct per test so tests can run side by side.
        const QString tag = QString::number(QUuid::createUuid().data1 % 9000 + 1000);
        // The tag always has four digits, 1000 to 9999: a random value of 12345 leaves 3345 after
        // the remainder and gives tplyear4345.
        yearSchema = QStringLiteral("tplyear") + tag;
        mainSchema = QStringLiteral("tplmain") + tag;
        if (GetParam() == DbEngine::SQLite) {
            ASSERT_TRUE(dir.isValid());
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(dir.filePath(QStringLiteral("t.db")));
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        } else {
            const QByteArray host = qgetenv("TARNOLIS_PG_HOST");
            ASSERT_FALSE(host.isEmpty()) << "TARNOLIS_PG_HOST is not set: source tools/pg-test-server.sh";
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
            db.setHostName(QString::fromUtf8(host));
            db.setPort(qEnvironmentVariableIntValue("TARNOLIS_PG_PORT"));
            db.setUserName(qEnvironmentVariable("TARNOLIS_PG_USER"));
            db.setDatabaseName(qEnvironmentVariable("TARNOLIS_PG_DATABASE"));
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            // Clears schemas of the same name that an interrupted run may have left on the server.
            dropSchemas();
        }
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp failed, so the connection may not be open
        // here.
        if (db.isOpen() && GetParam() == DbEngine::PostgreSQL)
            dropSchemas();
        db.close();
        // removeDatabase wants no remaining handle on the connection, so the member is replaced by
        // an empty one first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }
    void dropSchemas()
    {
        QSqlQuery q(db);
        // A schema name cannot be a bound value, so it goes into the text; CASCADE takes the
        // tables with it. The results are ignored, as a schema that is not there is fine.
        q.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(yearSchema));
        q.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(mainSchema));
    }
    bool pg() const { return GetParam() == DbEngine::PostgreSQL; }
    // A table name as this engine's catalogue and queries see it.
    QString table(const QString &name, const QString &schema) const
    {
        // On PostgreSQL, Jobs_Sale becomes something like tplyear4345.jobs_sale; SQLite gets the
        // name unchanged.
        return pg() ? schema + u'.' + name.toLower() : name;
    }
    void applyYear()
    {
        QString error;
        ASSERT_TRUE(ApplyTemplate(db, TemplateKind::Year, yearSchema, &error)) << error.toStdString();
        // The tests write table names without a schema, and the search path makes PostgreSQL find
        // them in this test's schema. A test that skips applyYear has to qualify its names.
        if (pg())
            ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("SET search_path TO ") + yearSchema));
    }
    // Returns the outcome without failing the test, for statements that are expected to be
    // refused. Use run() where a refusal is an error.
    bool exec(const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql);
    }
    void run(const QString &sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    }
    // Records a failure and returns -1 when there is no row, a value no count can have. NULL reads
    // as 0.
    qint64 scalar(const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << sql.toStdString();
            return -1;
        }
        return q.value(0).toLongLong();
    }
    void expectTables(const std::map<QString, QStringList> &tables, const QString &schema)
    {
        for (const auto &[name, keys] : tables) {
            // Checks the listed tables only: a table missing from the list goes unnoticed, while a
            // listed one missing from the database has no key and fails the count.
            const QSqlIndex primary = db.primaryIndex(table(name, schema));
            // Fatal, so that the loop below reads only positions that exist.
            ASSERT_EQ(primary.count(), keys.size()) << name.toStdString();
            for (int i = 0; i < keys.size(); ++i)
                EXPECT_EQ(primary.fieldName(i).toLower(), keys.at(i).toLower()) << name.toStdString();
        }
    }

    // The directory and the SQLite file in it are deleted when the fixture is destroyed, after
    // TearDown has closed the connection.
    QTemporaryDir dir;
    QSqlDatabase db;
    QString connection, yearSchema, mainSchema;
};

TEST_P(TemplateDb, YearTemplateCreatesEveryTableWithItsKey)
{
    applyYear();
    expectTables(yearTables(), yearSchema);
    // The columns the numbering, treasury and reports rely on are there.
    const QSqlRecord receipts = db.record(table(QStringLiteral("Jobs_SaleCheckout"), yearSchema));
    // Listed in table order from Row_No at 0, which puts Sale_Code at 12, the position checked
    // after the loop.
    for (const char *column : {"Row_No", "Person_Code", "Amount_Type", "Amount", "PayOff_Date", "Serial_No",
                               "InstallmentList_Code", "Installment_Code", "Card_Number", "CardPursueNumber",
                               "CardTerminal", "Description", "Sale_Code", "PaymentType", "Bank_Code"})
        EXPECT_TRUE(receipts.contains(QString::fromLatin1(column).toLower()) || receipts.contains(QString::fromLatin1(column)))
            << column;
    // The receipt window titles the grid by position, so the column order is fixed.
    EXPECT_EQ(receipts.fieldName(12).toLower(), QStringLiteral("sale_code"));
}

TEST_P(TemplateDb, MainTemplateCreatesFirmsPeriodsAndUsers)
{
    QString error;
    ASSERT_TRUE(ApplyTemplate(db, TemplateKind::Main, mainSchema, &error)) << error.toStdString();
    expectTables(mainTables(), mainSchema);
    // SQLite has no schemas, so its schema argument is empty here.
    EXPECT_EQ(CheckSchemaVersion(db, TemplateKind::Main, pg() ? mainSchema : QString()), SchemaCheck::Current);
}

TEST_P(TemplateDb, SeedRowsAreInPlace)
{
    applyYear();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SystemSettings")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GroupCodeLen FROM SystemSettings")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SystemSettings WHERE DetailCodingSettings IS NULL")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SchemaInfo")), 1);
    // Provinces with their cities under the code scheme, default units and banks.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_Ostan")), 31);
    // At least one city for each of the 31 provinces; the next query checks that none is without
    // one.
    EXPECT_GE(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_City")), 31);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_Ostan O WHERE NOT EXISTS "
                                    "(SELECT 1 FROM Jobs_City C WHERE C.OstanCode = O.OstanCode)")), 0);
    // Integer division drops the last five digits, so a city coded 1200001 would belong to
    // province 12.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_City WHERE CityCode / 100000 <> OstanCode")), 0);
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM DefJob_Units")), 0);
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM DefJob_Bank")), 0);
    // The settings table holds one row only.
    EXPECT_FALSE(exec(QStringLiteral("INSERT INTO SystemSettings (Settings_Code) VALUES (2)")));
}

TEST_P(TemplateDb, DocumentRowsAreBoundToTheirDocument)
{
    applyYear();
    run(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/01/05')"));
    run(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (2, '1403/01/06')"));
    // Sale 1 comes to 2 x 500 = 1000, and sale 2 to 1 x 700 + 3 x 10 = 730, the same amounts as
    // the receipts that follow. TotalPrice is not given, so the database has to work it out.
    run(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Quantity, Price) VALUES (1, 1, 2, 500), (2, 1, 1, 700), (2, 2, 3, 10)"));
    run(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Amount, Sale_Code) VALUES (1000, 1), (730, 2)"));

    // A code moves only together with its rows and receipts (the renumbering does both in one transaction).
    EXPECT_FALSE(exec(QStringLiteral("UPDATE Jobs_Sale SET Sale_Code = 3 WHERE Sale_Code = 2")));
    run(QStringLiteral("BEGIN"));
    // Postpones the foreign key checks to COMMIT. Both forms last only for the current
    // transaction, so they must come after BEGIN; on PostgreSQL they affect only constraints
    // declared deferrable.
    run(pg() ? QStringLiteral("SET CONSTRAINTS ALL DEFERRED") : QStringLiteral("PRAGMA defer_foreign_keys = ON"));
    // From here until the last of the three updates, rows or receipts still point at sale 2, which
    // no longer exists. Checked at once, this first step would be refused.
    run(QStringLiteral("UPDATE Jobs_Sale SET Sale_Code = 3 WHERE Sale_Code = 2"));
    run(QStringLiteral("UPDATE Jobs_Sale_Detail SET Sale_Code = 3 WHERE Sale_Code = 2"));
    run(QStringLiteral("UPDATE Jobs_SaleCheckout SET Sale_Code = 3 WHERE Sale_Code = 2"));
    run(QStringLiteral("COMMIT"));
    // 700 + 30 again, now under code 3, so both rows have moved with their sale.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(TotalPrice) FROM Jobs_Sale_Detail WHERE Sale_Code = 3")), 730);

    // Deleting a sale takes its rows and its settlement with it.
    run(QStringLiteral("DELETE FROM Jobs_Sale WHERE Sale_Code = 3"));
    // Of three rows only the one of sale 1 is left, and of two receipts likewise one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale_Detail")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_SaleCheckout")), 1);
    // A row of a sale that does not exist is refused.
    EXPECT_FALSE(exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No) VALUES (9, 1)")));
    EXPECT_FALSE(exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Amount, Sale_Code) VALUES (5, 9)")));
}

TEST_P(TemplateDb, LeavesAndInstallmentsGoWithTheirBookAndPlan)
{
    applyYear();
    run(QStringLiteral("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets) VALUES ('25/1', 2)"));
    // The insert leaves BookNo to the database. MAX finds it because this is the only book in the
    // table; the plan below is read back the same way.
    const qint64 book = scalar(QStringLiteral("SELECT MAX(BookNo) FROM Jobs_ChecksBook"));
    // arg() replaces both occurrences of %1, so the two leaves belong to the same book.
    run(QStringLiteral("INSERT INTO Jobs_DetailChecks (BookNo, RowNo, Serial_No) VALUES (%1, 1, '25/1'), (%1, 2, '25/2')").arg(book));
    run(QStringLiteral("INSERT INTO Jobs_InstallmentList (Person_Code) VALUES (1)"));
    const qint64 plan = scalar(QStringLiteral("SELECT MAX(InstallmentList_Code) FROM Jobs_InstallmentList"));
    run(QStringLiteral("INSERT INTO Jobs_Installment (InstallmentList_Code, Installment_Code) VALUES (%1, 1), (%1, 2)").arg(plan));
    run(QStringLiteral("DELETE FROM Jobs_ChecksBook"));
    run(QStringLiteral("DELETE FROM Jobs_InstallmentList"));
    // Only the parent tables were emptied, so a zero here comes from the cascade.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_DetailChecks")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_Installment")), 0);
}

struct UniqueCase {
    // Has to succeed, or the refusal of the duplicate would prove nothing.
    const char *first;
    const char *duplicate;
};

TEST_P(TemplateDb, CodesAndNamesAreUnique)
{
    applyYear();
    // Most pairs differ in whatever is not under test. The second sale has another date, so only
    // its code can clash; the second subsidiary account has another Sub_Code, so only its name
    // within account 401 can.
    const UniqueCase cases[] = {
        {"INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/01/01')",
         "INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/01/02')"},
        {"INSERT INTO Jobs_Expense (Expense_Code, Expense_Date) VALUES (1, '1403/01/01')",
         "INSERT INTO Jobs_Expense (Expense_Code, Expense_Date) VALUES (1, '1403/01/01')"},
        {"INSERT INTO Units (Unit_Name) VALUES ('u')", "INSERT INTO Units (Unit_Name) VALUES ('u')"},
        {"INSERT INTO Jobs_ReceivedCheques (Serial_No) VALUES ('77')", "INSERT INTO Jobs_ReceivedCheques (Serial_No) VALUES ('77')"},
        {"INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES (4, 401, 4010001, 'a')",
         "INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES (4, 401, 4010002, 'a')"},
    };
    for (const UniqueCase &c : cases) {
        // The rows stay in place for the following cases, so a new pair must not collide with an
        // earlier one.
        run(QString::fromLatin1(c.first));
        EXPECT_FALSE(exec(QString::fromLatin1(c.duplicate))) << c.duplicate;
    }
    // The same subsidiary name under another general account is allowed.
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES (4, 402, 4020001, 'a')")));
}

TEST_P(TemplateDb, SchemaVersionIsCheckedAndAMismatchRefused)
{
    const QString schema = pg() ? yearSchema : QString();
    // Puts an empty schema in place, so that Missing is the answer for a schema without tables.
    // ApplyTemplate must afterwards accept a schema that already exists.
    if (pg())
        run(QStringLiteral("CREATE SCHEMA ") + yearSchema);
    EXPECT_EQ(CheckSchemaVersion(db, TemplateKind::Year, schema), SchemaCheck::Missing);
    applyYear();
    int found = 0;
    EXPECT_EQ(CheckSchemaVersion(db, TemplateKind::Year, schema, &found), SchemaCheck::Current);
    // The version read is handed back through the optional pointer, on a match as well as on a
    // mismatch.
    EXPECT_EQ(found, YearSchemaVersion);
    // A main database is not a year database.
    EXPECT_EQ(CheckSchemaVersion(db, TemplateKind::Main, schema), SchemaCheck::Missing);
    // Moves the version up, which shows that a newer database is refused and not only an older
    // one.
    run(QStringLiteral("UPDATE SchemaInfo SET Version = Version + 1"));
    QString error;
    EXPECT_EQ(CheckSchemaVersion(db, TemplateKind::Year, schema, &found, &error), SchemaCheck::Mismatch);
    EXPECT_EQ(found, YearSchemaVersion + 1);
    EXPECT_FALSE(error.isEmpty());
}

TEST_P(TemplateDb, AFailedTemplateLeavesNothingBehind)
{
    applyYear();
    // Applying again fails on the first table and rolls back whole.
    QString error;
    EXPECT_FALSE(ApplyTemplate(db, TemplateKind::Year, yearSchema, &error));
    EXPECT_FALSE(error.isEmpty());
    // Still the single settings row of the first run: nothing was lost and nothing seeded twice.
    // On PostgreSQL the query would also fail if the broken transaction had been left open.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SystemSettings")), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, TemplateDb, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         [](const auto &info) {
                             // The names become part of the test names, where GoogleTest allows
                             // only letters, digits and underscores.
                             return info.param == DbEngine::SQLite ? std::string("SQLite") : std::string("PostgreSQL");
                         });

TEST(TemplateDbPg, InvalidSchemaNameIsRefused)
{
    // Checked before any SQL is built, so no server is needed to see the refusal.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pg-unused"));
    QString error;
    EXPECT_FALSE(ApplyTemplate(db, TemplateKind::Year, QStringLiteral("x; DROP SCHEMA public"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Failed is a separate answer from Missing, so a check that could not be made is not taken for
    // a database without a schema.
    EXPECT_EQ(CheckSchemaVersion(db, TemplateKind::Year, QStringLiteral("Tar1405")), SchemaCheck::Failed);
    // The handle is released before its connection is removed, as in TearDown.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("pg-unused"));
}

// ---- The SQLite year template file --------------------------------------------------

class YearFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // GoogleTest builds a new fixture for each test, so the same file names can be used again
    // without meeting old files.
    QTemporaryDir dir;
};

TEST_F(YearFileTest, ANewYearIsACopyOfTheTemplateWithForeignKeysEnforced)
{
    QString error;
    // No template file exists yet, so this one call has to make both the template and the year.
    ASSERT_TRUE(CreateSqliteYearDatabase(path("Template.db"), path("TGM1403.db"), &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(path("Template.db")));
    {
        // The block ends the life of db and of the query on it before the connection is removed
        // below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("year-copy"));
        db.setDatabaseName(path("TGM1403.db"));
        ASSERT_TRUE(db.open());
        // SQLite leaves foreign keys off on a new connection, and the setting is not stored in the
        // file, so it must be turned on each time one is opened.
        ASSERT_TRUE(EnableForeignKeys(db, &error)) << error.toStdString();
        EXPECT_EQ(CheckSchemaVersion(db, TemplateKind::Year, {}), SchemaCheck::Current);
        QSqlQuery q(db);
        // There is no sale 1 in a fresh year, so the row is refused only if the keys are enforced.
        EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No) VALUES (1, 1)")));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM SystemSettings")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("year-copy"));
}

TEST_F(YearFileTest, AnExistingYearIsNeverOverwritten)
{
    QString error;
    ASSERT_TRUE(CreateSqliteYearDatabase(path("Template.db"), path("TGM1403.db"), &error)) << error.toStdString();
    const qint64 size = QFileInfo(path("TGM1403.db")).size();
    // The target exists from the first call, so the second must answer false with an error and
    // leave the file at its size.
    EXPECT_FALSE(CreateSqliteYearDatabase(path("Template.db"), path("TGM1403.db"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QFileInfo(path("TGM1403.db")).size(), size);
    // Names with .part- are looked for, so a refused call must not leave a partial copy in the
    // directory.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part-*")}, QDir::Files).size(), 0);
}

TEST_F(YearFileTest, AnOutdatedTemplateIsRebuilt)
{
    QString error;
    ASSERT_TRUE(EnsureSqliteYearTemplate(path("Template.db"), &error)) << error.toStdString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old-template"));
        db.setDatabaseName(path("Template.db"));
        ASSERT_TRUE(db.open());
        // Makes the file look old while its tables stay intact, so only the stored version can
        // trigger the rebuild.
        QSqlQuery(db).exec(QStringLiteral("UPDATE SchemaInfo SET Version = 0"));
        // Closed, and its handle gone with the block, before the template is rebuilt at the same
        // path.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old-template"));
    // The file exists this time, so success alone says little; the version read through a new
    // connection shows that it was really replaced.
    ASSERT_TRUE(EnsureSqliteYearTemplate(path("Template.db"), &error)) << error.toStdString();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("new-template"));
    db.setDatabaseName(path("Template.db"));
    ASSERT_TRUE(db.open());
    EXPECT_EQ(CheckSchemaVersion(db, TemplateKind::Year, {}), SchemaCheck::Current);
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("new-template"));
}

} // namespace
