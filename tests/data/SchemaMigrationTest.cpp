/*
 * Checks that databases of older schema versions are brought up to the current one without losing
 * rows, on SQLite and on PostgreSQL. A test builds a database from an older part of the template,
 * fills it with plain SQL and takes its rows or catalog as text. It then opens it through the
 * program's own connect call, restores it from a backup or runs migration steps directly, and
 * compares the text with the earlier snapshot, with hand-computed figures or with a database made
 * new from today's template. The connect call works on global state, which is reset for each test,
 * and the test's own connections are closed before the program opens or restores a database. A
 * last test holds version 1 of the template fixed by its hash.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/storage/BackupEngine.h"
#include "data/storage/YearTemplates.h"
#include "data/storage/SchemaMigrations.h"
#include "data/storage/TemplateGoodsStock.h"
#include "data/storage/TemplateProcedures.h"
#include "data/storage/TemplateRowAmounts.h"
#include "data/storage/TemplateUnit.h"

namespace {

// Year is the database that gets migrated, and FreshYear is made from today's template as the
// measure for it. On PostgreSQL each is a schema under its lower-case name, hence the toLower()
// calls further down.
const QString Year = QStringLiteral("TGM1403");
const QString FreshYear = QStringLiteral("TNF1403");

// The year and main databases as version 1 made them: the first part of each template.
QStringList VersionOneStatements(TemplateKind kind, DbEngine engine)
{
    return SplitSqlStatements(AdaptSqlToEngine(TemplateSectionSql(kind, 1), engine, 1));
}

// The tables, columns and indexes of a database, as text to compare with another's.
using Catalog = QMap<QString, QStringList>;

// Each test gets a server of the engine under test with a current main database on it. The year is
// left to the test, since its version is what the tests vary.
class SchemaMigration : public ::testing::TestWithParam<DbEngine>
{
protected:
    void SetUp() override
    {
        // The connect call reads and sets globals, so what an earlier test left there would leak
        // into this one.
        ResetSharedGlobals();
        SystemSettingsRecord = TSystemSettings();
        ASSERT_NO_FATAL_FAILURE(server.start());
        QString error;
        const QStringList main = TemplateStatements(TemplateKind::Main, GetParam(), &error);
        ASSERT_FALSE(main.isEmpty()) << error.toStdString();
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(MainDataBaseName, main));
        // The year does not exist yet at this point; the test has to create it before it connects.
        CurrentConnInfo = server.on(Year);
    }

    bool pg() const { return GetParam() == DbEngine::PostgreSQL; }

    void createVersionOneYear(const QString &name)
    {
        const QStringList v1 = VersionOneStatements(TemplateKind::Year, GetParam());
        // Guards against a template part that splits into almost nothing: an empty year would
        // migrate without proving much. Assertions here leave just this method, so callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_GT(v1.size(), 40);
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(name, v1));
        ASSERT_EQ(version(name, QStringLiteral("year")), 1);
    }

    QSqlDatabase db(const QString &name)
    {
        QSqlError error;
        QSqlDatabase own = OwnConnection(TMethods::GetConnectionString(server.info, name), &error);
        // EXPECT is used because ASSERT needs a function returning void. On failure the caller
        // gets a closed connection and the test is already marked as failed.
        EXPECT_TRUE(own.isOpen()) << error.text().toStdString();
        return own;
    }

    void exec(const QString &name, const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(db(name));
        // A failure ends this method but not the test that called it, unless the call is wrapped
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(RunStatement(q, SqlCondition(sql, values))) << sql.toStdString() << ": "
                                                                  << q.lastError().text().toStdString();
    }

    int version(const QString &name, const QString &kind)
    {
        // Gives -1 both when the query fails and when the kind has no row, so a database without a
        // version can't be taken for version 0.
        QSqlQuery q(db(name));
        if (!RunStatement(q, SqlCondition(QStringLiteral("SELECT Version FROM SchemaInfo WHERE Kind = ?"), {kind}))
            || !q.next())
            return -1;
        return q.value(0).toInt();
    }

    // A year as a shop leaves it: documents with their rows and payments, people, accounts.
    void fillYear(const QString &name)
    {
        // The group and the customer come first, because the sales and payments below refer to
        // person 70.
        exec(name, QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (4, 'کالا')"));
        exec(name, QStringLiteral("INSERT INTO Jobs_People (Person_Code, FirstName) VALUES (70, 'مشتری نقدی')"));
        for (int sale = 1; sale <= 3; ++sale) {
            // The stored total is 1,500,000,000,000 times the sale number, far from the 6,000 its
            // two rows add up to. That gap is what shows whether a migration or restore computed
            // the totals from the rows.
            exec(name, QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Person_Code, TotalAmount, "
                                      "Warehouse_Code) VALUES (?, ?, ?, 70, ?, 1)"),
                 {sale, 100 + sale, QStringLiteral("1403/02/0%1").arg(sale), qlonglong(sale) * 1'500'000'000'000});
            // Rows 1 and 2 sell goods 4002 and 4003, each 2.5 at 1,200, which makes 3,000 a row.
            for (int entry = 1; entry <= 2; ++entry)
                exec(name, QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price) "
                                          "VALUES (?, ?, ?, 2.5, 1200)"),
                     {sale, entry, 4001 + entry});
            exec(name, QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, Sale_Code) "
                                      "VALUES (70, 'نقد', 3000, ?)"),
                 {sale});
        }
        // Ten of goods 4002 at 900 make 9,000. Goods 4003 is sold without being bought, so the
        // stock figures also cover an item with no purchase.
        exec(name, QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, Warehouse_Code) VALUES (1, '1403/01/02', 1)"));
        exec(name, QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, Sub_Code, Quantity, Price) "
                                  "VALUES (1, 1, 4002, 10, 900)"));
        // The length 4 is given because the bytes hold a zero: taken as a C string, the value
        // would end after two bytes. It shows that binary settings come through whole.
        exec(name, QStringLiteral("UPDATE SystemSettings SET TaxPercentValue = 9, DetailCodingSettings = ?"),
             {QByteArray("\x01\x02\x00\xff", 4)});
    }

    QVariant scalar(const QString &name, const QString &sql)
    {
        QSqlQuery q(db(name));
        // A failed query or an empty result is recorded here and yields an invalid value. It would
        // read as 0 through toInt(), so the recorded failure is what keeps a test expecting 0 from
        // passing.
        EXPECT_TRUE(q.exec(sql) && q.next()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
        return q.value(0);
    }

    QStringList tables(const QString &name)
    {
        QSqlQuery q(db(name));
        // A PostgreSQL year is a schema inside a database, so the list has to be limited to that
        // schema. An SQLite year is a file of its own, where just the engine's internal sqlite
        // tables are left out.
        if (pg()) {
            q.prepare(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ? "
                                     "AND table_type = 'BASE TABLE' ORDER BY 1"));
            q.addBindValue(name.toLower());
            q.exec();
        } else {
            q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                  "ORDER BY 1"));
        }
        // Names are put in lower case, as PostgreSQL folds them, so that the expected tables can
        // be written once for both engines.
        QStringList found;
        while (q.next())
            found << q.value(0).toString().toLower();
        return found;
    }

    // Every row of every table, each as its values joined, sorted.
    Catalog rows(const QString &name)
    {
        Catalog all;
        for (const QString &table : tables(name)) {
            // The version is meant to change in a migration, so its table would spoil the
            // comparison of before and after. Tests read it through version() instead.
            if (table == QLatin1String("schemainfo"))
                continue;
            QSqlQuery q(db(name));
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + table)) << q.lastError().text().toStdString();
            QStringList lines;
            while (q.next()) {
                // NULL is spelled out, because toString() turns it into an empty text and a lost
                // NULL would go unseen.
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
                lines << values.join(QLatin1Char('|'));
            }
            // A SELECT without ORDER BY promises no order, and a step that rebuilds a table may
            // change it. Sorting makes the rows comparable; a table without rows still gets its
            // entry with an empty list.
            lines.sort();
            all.insert(table, lines);
        }
        return all;
    }

    // Columns with their types, nullability and defaults; indexes, views, triggers and routines with their definitions.
    Catalog catalog(const QString &name)
    {
        Catalog out;
        QSqlQuery q(db(name));
        if (pg()) {
            // Columns are read in their ordinal position and appended to the table's list, so a
            // column that a migration adds in another place than the template shows as a
            // difference.
            q.prepare(QStringLiteral("SELECT table_name, column_name, data_type, is_nullable, "
                                     "COALESCE(column_default, ''), COALESCE(generation_expression, '') "
                                     "FROM information_schema.columns WHERE table_schema = ? "
                                     "ORDER BY table_name, ordinal_position"));
            q.addBindValue(name.toLower());
            EXPECT_TRUE(q.exec());
            while (q.next())
                out[q.value(0).toString()] << QStringList{q.value(1).toString(), q.value(2).toString(),
                                                          q.value(3).toString(), q.value(4).toString(),
                                                          q.value(5).toString()}
                                                  .join(QLatin1Char(' '));
            // Definitions with the schema's name left out, to compare with another year's.
            const QList<std::pair<QString, QString>> definitions{
                {QStringLiteral("index "), QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = ?")},
                {QStringLiteral("view "), QStringLiteral("SELECT viewname, definition FROM pg_views WHERE schemaname = ?")},
                {QStringLiteral("trigger "),
                 QStringLiteral("SELECT t.tgname, pg_get_triggerdef(t.oid) FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? AND NOT t.tgisinternal")},
                {QStringLiteral("function "), QStringLiteral("SELECT p.proname, pg_get_functiondef(p.oid) FROM pg_proc p "
                                                             "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = ?")}};
            for (const auto &[kind, sql] : definitions) {
                // Ordered by name, so that definitions falling under one key are appended in name
                // order.
                q.prepare(sql + QStringLiteral(" ORDER BY 1"));
                q.addBindValue(name.toLower());
                EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
                // PostgreSQL writes the schema into its definitions, such as "tgm1403." before a
                // table. Without removing it no definition that names a table would match the
                // other year's.
                while (q.next())
                    out[kind + q.value(0).toString()] << q.value(1).toString().replace(name.toLower() + QLatin1Char('.'), QString());
            }
            return out;
        }
        for (const QString &table : tables(name)) {
            // table_xinfo is used rather than table_info because it also lists generated columns.
            // Fields 1 to 6 are the name, type, not-null flag, default, key position and hidden
            // kind; the position in field 0 shows in the order of the lines.
            EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA table_xinfo(%1)").arg(table)));
            while (q.next())
                out[table] << QStringList{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                          q.value(4).toString(), q.value(5).toString(), q.value(6).toString()}
                                  .join(QLatin1Char(' '));
        }
        // Tables too: whether a key is the row id, or the table has none, shows in its definition.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT type, name, COALESCE(sql, tbl_name) FROM sqlite_master "
                                          "WHERE type IN ('table', 'index', 'view', 'trigger')")));
        // Keys look like "index ix_jobs_sale_date" and so stay apart from the column lists, which
        // stand under the bare table name. Indexes that SQLite makes by itself have no SQL text,
        // so their table's name is taken instead.
        while (q.next())
            out[q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString().toLower()] << q.value(2).toString();
        return out;
    }

    // The same tables, columns, indexes and views in both databases.
    void expectSameCatalog(const QString &name, const QString &other)
    {
        const Catalog one = catalog(name);
        const Catalog two = catalog(other);
        // The keys are compared first, since the loop below walks the second catalog and would
        // miss an object found just in the first. Comparing key by key then names the object that
        // differs.
        EXPECT_EQ(one.keys(), two.keys());
        for (const QString &key : two.keys())
            EXPECT_EQ(one.value(key), two.value(key)) << key.toStdString();
    }

    // The stock figures of fillYear's rows, worked out by hand: goods, warehouse, day, the net
    // quantity, the quantities bought and sold (ten-thousandths), their values and their rows.
    static QStringList filledYearFigures()
    {
        // The purchase of 10 is 100000 ten-thousandths, net and bought, with a value of 9,000 from
        // one row.
        QStringList figures{QStringLiteral("4002|1|1403/01/02|100000|100000|0|9000|0|1|0")};
        // A sale of 2.5 is 25000 ten-thousandths, negative in the net quantity, worth 3,000 from
        // one row. Three days with two goods give six lines, seven with the purchase.
        for (int day = 1; day <= 3; ++day)
            for (const char *goods : {"4002", "4003"})
                figures << QStringLiteral("%1|1|1403/02/0%2|-25000|0|25000|0|3000|0|1").arg(QLatin1String(goods)).arg(day);
        figures.sort();
        return figures;
    }

    // The rows of a version-1 year after migration: its own, the suggested chart of accounts and
    // the costing checkpoints' count that later versions seed, as a new year has them, the stock
    // figures of its rows and each item's sums of them, and no costing checkpoint yet.
    Catalog withNewSeedRows(Catalog rowsBefore)
    {
        // These checks show that version 1 has no such table, so the line added next describes
        // something the migration made and hides no row of the old year.
        EXPECT_FALSE(rowsBefore.contains(QStringLiteral("jobs_goodsstock")));
        rowsBefore[QStringLiteral("jobs_goodsstock")] = filledYearFigures();
        EXPECT_FALSE(rowsBefore.contains(QStringLiteral("jobs_goodscurrent")));
        // Goods 4002 has 100000 bought in one row and 75000 sold in three (3 x 25000); 4003 has
        // the same sales and no purchase. The last field is the latest day with a movement,
        // 1403/02/03.
        rowsBefore[QStringLiteral("jobs_goodscurrent")] = QStringList{QStringLiteral("4002|100000|75000|1|3|1403/02/03"),
                                                                      QStringLiteral("4003|0|75000|0|3|1403/02/03")};
        EXPECT_FALSE(rowsBefore.contains(QStringLiteral("jobs_costcheckpoint")));
        rowsBefore[QStringLiteral("jobs_costcheckpoint")] = QStringList();
        EXPECT_FALSE(rowsBefore.contains(QStringLiteral("jobs_yearopening")));
        rowsBefore[QStringLiteral("jobs_yearopening")] = QStringList();
        EXPECT_FALSE(rowsBefore.contains(QStringLiteral("yearidentity")));
        rowsBefore[QStringLiteral("yearidentity")] = QStringList();
        // Reads the comparison year, so that year must have been created before this method is
        // called.
        const Catalog fresh = rows(FreshYear);
        for (const QString table : {QStringLiteral("defjob_groupaccounts"), QStringLiteral("defjob_generalaccounts"),
                                    QStringLiteral("defjob_subsidiaryaccounts"), QStringLiteral("jobs_costcheckpointstamp"),
                                    QStringLiteral("jobs_edarekol")}) {
            // True for a table that is empty in version 1 and for one it does not have. Either way
            // the seeded rows of the new year overwrite nothing the old year held.
            EXPECT_TRUE(rowsBefore.value(table).isEmpty()) << table.toStdString();
            EXPECT_FALSE(fresh.value(table).isEmpty()) << table.toStdString();
            rowsBefore[table] = fresh.value(table);
        }
        return rowsBefore;
    }

    // fillYear's rows with the documents' totals computed from their rows, as a restore and the
    // step that rounds the rows' amounts compute them: 2 x 3,000 a sale, 9,000 the purchase.
    static Catalog withTotalsFromRows(Catalog expected)
    {
        for (QString &sale : expected[QStringLiteral("jobs_sale")]) {
            // The five totals are taken to be the last columns of Jobs_Sale, as SELECT * returns
            // them. A column added after them in the template would shift what is replaced here.
            QStringList columns = sale.split(QLatin1Char('|'));
            EXPECT_GE(columns.size(), 5);
            columns = columns.mid(0, columns.size() - 5) + QStringList{"6000", "0", "0", "6000", "6000"};
            sale = columns.join(QLatin1Char('|'));
        }
        QStringList &purchases = expected[QStringLiteral("jobs_purchase")];
        // The replacement below works on text and changes each run of three zeros it finds, so the
        // purchase has to hold that run just once, in its totals.
        EXPECT_EQ(purchases.size(), 1);
        for (QString &purchase : purchases)
            purchase.replace(QStringLiteral("|0|0|0"), QStringLiteral("|9000|0|9000"));
        return expected;
    }

    QStringList backupsOf(const QString &name)
    {
        // The pattern takes in a backup whatever stands between its brackets, so a test needn't
        // know the time in the name. A folder that does not exist gives an empty list, which
        // counts as no backup.
        return QDir(SchemaBackupFolder(name)).entryList({name + QStringLiteral("(*).BAK")}, QDir::Files);
    }

    YearStorage storage() const { return YearStorageFor(TMethods::GetConnectionString(server.info, MainDataBaseName)); }

    // Members are destroyed in reverse order, so the data module goes before the server it is
    // connected to. Keep the server first.
    TestServer server{GetParam()};
    ScriptedDialogs dialogs;
    RecordedEndProgram ended;
    TDataModule module;
};

} // namespace

TEST_P(SchemaMigration, AVersionOneYearIsBackedUpAndBroughtUpOnOpenWithEveryRowKept)
{
    ASSERT_NO_FATAL_FAILURE(createVersionOneYear(Year));
    ASSERT_NO_FATAL_FAILURE(fillYear(Year));
    // Taken before the program touches the year: this is the record of what has to survive.
    const Catalog before = rows(Year);
    // Gives up the test's own connections, so that none of them stands open beside the backup and
    // the schema changes.
    CloseOwnConnections();

    ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(version(Year, QStringLiteral("year")), YearSchemaVersion);
    // Has to come before the comparison below, because withNewSeedRows reads the seed rows from
    // this year.
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(FreshYear, TemplateStatements(TemplateKind::Year, GetParam())));
    // Every row is kept; the documents' totals are computed from the rows again.
    EXPECT_EQ(rows(Year), withTotalsFromRows(withNewSeedRows(before)));
    // The year holds six sale rows, yet the detail table counts two: it follows its master and
    // shows the rows of the current sale.
    ASSERT_TRUE(module.Open(module.Tbl_JobSaleDetail));
    EXPECT_EQ(module.Tbl_JobSales.recordCount(), 3);
    EXPECT_EQ(module.Tbl_JobSaleDetail.recordCount(), 2);
    if (!pg()) {
        // The document codes are the tables' row ids now (no index of their own), and every row
        // and every row's document kept its code.
        for (const char *table : {"Jobs_Sale", "Jobs_Purchase", "Jobs_Expense", "Jobs_Depreciation_Expense"})
            EXPECT_EQ(scalar(Year, QStringLiteral("SELECT COUNT(*) FROM pragma_index_list('%1') WHERE origin = 'pk'")
                                       .arg(QLatin1String(table)))
                          .toInt(),
                      0)
                << table;
        // Checks the row ids themselves: a rebuild that numbered the rows afresh could keep the
        // table's shape and still part rowid from code.
        EXPECT_EQ(scalar(Year, QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale WHERE rowid = Sale_Code")).toInt(), 3);
        // Three payments still find their sale through the code.
        EXPECT_EQ(scalar(Year, QStringLiteral("SELECT COUNT(*) FROM Jobs_SaleCheckout c JOIN Jobs_Sale s ON s.Sale_Code = c.Sale_Code"))
                      .toInt(),
                  3);
        EXPECT_TRUE(scalar(Year, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Jobs_GoodsStock'"))
                        .toString()
                        .endsWith(QStringLiteral("WITHOUT ROWID")));
        // The program's connection enforces foreign keys again after the steps.
        QSqlQuery keys(module.ADOConn);
        // In SQLite this setting belongs to the connection, not to the file, so it has to be asked
        // on the program's own connection. One opened by the test would say nothing about it.
        ASSERT_TRUE(keys.exec(QStringLiteral("PRAGMA foreign_keys")) && keys.next());
        EXPECT_EQ(keys.value(0).toInt(), 1);
    }

    // The year made by this program today has the very same tables, columns, indexes and views.
    expectSameCatalog(Year, FreshYear);

    // The backup was made before, and holds the year as it was.
    const QStringList backups = backupsOf(Year);
    // Exactly one: the steps from version 1 to the current one share a single backup.
    ASSERT_EQ(backups.size(), 1);
    EXPECT_GT(QFileInfo(QDir(SchemaBackupFolder(Year)).filePath(backups[0])).size(), 0);

    // Opening it again changes nothing and makes no second backup.
    ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
    // The year is at the current version now, so this connect finds no step to run.
    EXPECT_EQ(backupsOf(Year).size(), 1);
    EXPECT_TRUE(ended.codes.isEmpty());
}

TEST_P(SchemaMigration, AVersionOneBackupIsRestoredAndBroughtUpWhenTheYearOpens)
{
    ASSERT_NO_FATAL_FAILURE(createVersionOneYear(Year));
    ASSERT_NO_FATAL_FAILURE(fillYear(Year));
    const Catalog before = rows(Year);
    QTemporaryDir folder;
    const EngineResult backup = BackupEngine(storage()).Backup(Year, folder.path(), QStringLiteral("1403-02-10--09-00-00"));
    ASSERT_TRUE(backup.ok()) << backup.message.toStdString();
    // Sales and people are deleted after the backup, so the rows compared at the end can't simply
    // be those that were there all along.
    exec(Year, QStringLiteral("DELETE FROM Jobs_Sale"));
    exec(Year, QStringLiteral("DELETE FROM Jobs_People"));
    CloseOwnConnections();

    const EngineResult restored = RestoreYearFromBackup(BackupEngine(storage()), Year, backup.file, YearTemplateFilePath());
    ASSERT_TRUE(restored.ok()) << restored.message.toStdString();
    // PostgreSQL brings the copy up before it takes the year's place; an SQLite file is brought up
    // when the year opens, after a backup of it.
    EXPECT_EQ(version(Year, QStringLiteral("year")), pg() ? YearSchemaVersion : 1);
    CloseOwnConnections();

    ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(version(Year, QStringLiteral("year")), YearSchemaVersion);
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(FreshYear, TemplateStatements(TemplateKind::Year, GetParam())));
    // A restore takes the rows and computes the documents' totals from them again: the file's
    // totals (kept apart from the rows by fillYear) are not taken.
    Catalog expected;
    // The list is declared before the macro because an assignment made inside it is the way to get
    // a value out of the checked statement.
    ASSERT_NO_FATAL_FAILURE(expected = withTotalsFromRows(withNewSeedRows(before)));
    Catalog restoredRows = rows(Year);
    // The costing's change counter moves when the restore computes the stock figures again: it
    // counts changes, it holds no data of the backup.
    const QString stamp = QStringLiteral("jobs_costcheckpointstamp");
    // Still checked to be a single row, then taken out of both sides so that its differing count
    // does not fail the comparison.
    EXPECT_EQ(restoredRows.value(stamp).size(), 1);
    restoredRows.remove(stamp);
    expected.remove(stamp);
    // The keys go first, since the loop below walks just the expected tables and would pass over
    // an extra one. Joining the rows into one text makes a failure name the table and print both
    // versions.
    EXPECT_EQ(restoredRows.keys(), expected.keys());
    for (const QString &table : expected.keys())
        EXPECT_EQ(restoredRows.value(table).join(QLatin1Char('\n')).toStdString(), expected.value(table).join(QLatin1Char('\n')).toStdString())
            << table.toStdString();
    // On PostgreSQL the year was already current when it opened, so no backup was due. On SQLite
    // the opening ran the steps and made one first.
    EXPECT_EQ(backupsOf(Year).size(), pg() ? 0 : 1);
    expectSameCatalog(Year, FreshYear);
}

// A year of the version before the stock figures, with sale and purchase rows: on open it gets the
// figures of its rows, and the triggers that keep them from then on.
TEST_P(SchemaMigration, AVersionTwoYearGetsTheStockFiguresOfItsRows)
{
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(Year, TemplateStatementsOfVersion(TemplateKind::Year, GetParam(), 2)));
    ASSERT_EQ(version(Year, QStringLiteral("year")), 2);
    ASSERT_NO_FATAL_FAILURE(fillYear(Year));
    CloseOwnConnections();

    ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(version(Year, QStringLiteral("year")), YearSchemaVersion);
    EXPECT_EQ(rows(Year).value(QStringLiteral("jobs_goodsstock")), filledYearFigures());
    QSqlDatabase year = db(Year);
    // A valid QSqlError means failure, so false is success here. Building the figures again from
    // nothing must give what the migration wrote, which shows that both count alike.
    ASSERT_FALSE(Proc_RebuildGoodsStock(year).isValid());
    EXPECT_EQ(rows(Year).value(QStringLiteral("jobs_goodsstock")), filledYearFigures());

    // A row written after the migration moves its figure.
    exec(Year, QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price) VALUES (1, 3, 4002, 1, 1200)"));
    // One more unit at 1,200 on the first day takes the quantity from 25000 to 35000, the value
    // from 3,000 to 4,200 and the rows from one to two.
    QStringList moved = filledYearFigures();
    // The old line must match filledYearFigures letter by letter, or indexOf finds nothing to
    // replace. The new one keeps the same goods, warehouse and day at its start, so the list stays
    // sorted.
    moved.replace(moved.indexOf(QStringLiteral("4002|1|1403/02/01|-25000|0|25000|0|3000|0|1")),
                  QStringLiteral("4002|1|1403/02/01|-35000|0|35000|0|4200|0|2"));
    EXPECT_EQ(rows(Year).value(QStringLiteral("jobs_goodsstock")), moved);
}

// Both cases run on one year, one after the other: the second deletes the version row that the
// first had raised.
TEST_P(SchemaMigration, ANewerOrForeignYearIsRefusedWithItsMessageAndLeftAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(Year, TemplateStatements(TemplateKind::Year, GetParam())));
    const struct {
        const char *name;
        QString change;
        QString message;
    } cases[] = {
        {"newer", QStringLiteral("UPDATE SchemaInfo SET Version = %1").arg(YearSchemaVersion + 1), MsgSchemaNewer},
        {"no version", QStringLiteral("DELETE FROM SchemaInfo"), MsgSchemaForeign},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so messages and end codes of the first case
        // would be counted in the second.
        dialogs.clear();
        ended.codes.clear();
        exec(Year, c.change);
        const Catalog before = rows(Year);
        CloseOwnConnections();

        EXPECT_FALSE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));

        // The reason comes first, with the year's name under it in brackets, and the general
        // connection message after it.
        ASSERT_EQ(dialogs.messages().size(), 2);
        EXPECT_EQ(dialogs.messages()[0].text, c.message + QStringLiteral("\n(") + Year + QLatin1Char(')'));
        EXPECT_EQ(dialogs.messages()[0].kind, mtError);
        EXPECT_EQ(dialogs.messages()[1].text, FatalConnectionText);
        EXPECT_EQ(ended.codes, QList<int>{1});
        EXPECT_TRUE(DBErrorFlag);
        // Compares the data tables; the version row is outside this snapshot. With no backup
        // either, the refusal came before any step began.
        EXPECT_EQ(rows(Year), before);
        EXPECT_TRUE(backupsOf(Year).isEmpty());
    }
}

TEST_P(SchemaMigration, ABackupOfANewerYearIsNotRestored)
{
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(Year, TemplateStatements(TemplateKind::Year, GetParam())));
    exec(Year, QStringLiteral("INSERT INTO Jobs_People (Person_Code, FirstName) VALUES (70, 'kept')"));
    // The version is raised just long enough to be written into the backup, then set back, so that
    // the file is newer while the year itself is current.
    exec(Year, QStringLiteral("UPDATE SchemaInfo SET Version = %1").arg(YearSchemaVersion + 1));
    QTemporaryDir folder;
    const EngineResult backup = BackupEngine(storage()).Backup(Year, folder.path(), QStringLiteral("1403-02-10--09-00-00"));
    ASSERT_TRUE(backup.ok()) << backup.message.toStdString();
    exec(Year, QStringLiteral("UPDATE SchemaInfo SET Version = %1").arg(YearSchemaVersion));
    // With the person gone from the year, the name "kept" could return just by way of the restore,
    // which the last check rules out.
    exec(Year, QStringLiteral("DELETE FROM Jobs_People"));
    CloseOwnConnections();

    const EngineResult restored = RestoreYearFromBackup(BackupEngine(storage()), Year, backup.file, YearTemplateFilePath());
    // Refused is expected rather than just any failure: the version is recognised and turned down,
    // and the year keeps its own version and rows.
    EXPECT_EQ(restored.status, EngineStatus::Refused);
    EXPECT_TRUE(restored.message.contains(MsgSchemaNewer)) << restored.message.toStdString();
    EXPECT_EQ(version(Year, QStringLiteral("year")), YearSchemaVersion);
    EXPECT_EQ(rows(Year).value(QStringLiteral("jobs_people")), QStringList{});
}

TEST_P(SchemaMigration, AFailingStepLeavesTheDatabaseAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(createVersionOneYear(Year));
    ASSERT_NO_FATAL_FAILURE(fillYear(Year));
    const Catalog before = catalog(Year);
    // The first step works and the second drops an index before its data move reports an error.
    // The year must come back to version 1 without the table Added and with the index, so both
    // steps have to be undone together.
    const QList<TMigrationStep> steps = {
        {TemplateKind::Year, 2, {QStringLiteral("CREATE TABLE Added (Id INTEGER PRIMARY KEY, Picture {BLOB})")}, {}, {}, {}},
        {TemplateKind::Year, 3, {QStringLiteral("DROP INDEX IX_Jobs_Sale_Date")}, {}, {},
         [](QSqlDatabase &) { return QSqlError(QString(), QStringLiteral("the data move failed"), QSqlError::StatementError); }},
    };
    QSqlDatabase year = db(Year);
    QString error;
    // The schema's name is passed on PostgreSQL; an SQLite file has none, hence the empty text.
    EXPECT_FALSE(MigrateSchema(year, TemplateKind::Year, pg() ? Year.toLower() : QString(), &error, steps));
    EXPECT_TRUE(error.contains(QStringLiteral("the data move failed"))) << error.toStdString();
    EXPECT_EQ(version(Year, QStringLiteral("year")), 1);
    EXPECT_EQ(catalog(Year), before);

    // A gap in the steps is refused the same way.
    EXPECT_FALSE(MigrateSchema(year, TemplateKind::Year, pg() ? Year.toLower() : QString(), &error, {steps[1]}));
    EXPECT_TRUE(error.contains(QStringLiteral("no step"))) << error.toStdString();
    EXPECT_EQ(version(Year, QStringLiteral("year")), 1);
}

TEST_P(SchemaMigration, AVersionOneMainDatabaseIsBroughtUpWithItsFirmsKept)
{
    // The main database as version 1 left it: Latin names unique with their case.
    const Catalog current = catalog(MainDataBaseName);
    // The current main database is turned back by hand: the index takes its old form and the
    // version goes to 1. This covers what the index step does; another change in a later version
    // would have to be undone here as well.
    exec(MainDataBaseName, QStringLiteral("DROP INDEX UX_Firm2_Latin_Name"));
    exec(MainDataBaseName, QStringLiteral("CREATE UNIQUE INDEX UX_Firm2_Latin_Name ON Firm2 (Latin_Name)"));
    exec(MainDataBaseName, QStringLiteral("UPDATE SchemaInfo SET Version = 1 WHERE Kind = 'main'"));
    // Inserted under the old index, so the firm is already there when the migration replaces it.
    exec(MainDataBaseName, QStringLiteral("INSERT INTO Firm2 (Firm_Code, Firm_Name, Latin_Name) VALUES (7, 'شرکت', 'TGM')"));
    CloseOwnConnections();

    ASSERT_TRUE(TMethods::ConnectToMainDataBase(server.on(MainDataBaseName)));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(version(MainDataBaseName, QStringLiteral("main")), MainSchemaVersion);
    // The snapshot was taken before the index was turned back, so equality means the step made the
    // same index as the template.
    EXPECT_EQ(catalog(MainDataBaseName), current);
    ASSERT_TRUE(module.Open(module.Tbl_Firm));
    EXPECT_TRUE(module.Tbl_Firm.locate(QStringLiteral("Latin_Name"), QStringLiteral("TGM")));
}

// The step goes to one version above the program's own. It first proves that a main database can
// be migrated with steps of its own, and the result then serves as the newer database that must be
// refused.
TEST_P(SchemaMigration, TheMainDatabaseHasStepsOfItsOwnAndANewerOneIsRefused)
{
    // A step of the main database, as a later change would add it.
    const QList<TMigrationStep> steps = {
        {TemplateKind::Main, MainSchemaVersion + 1,
         {QStringLiteral("CREATE INDEX IX_Financial_Period2_Begin ON Financial_Period2 (Begin_Period)")},
         {}, {}, {}}};
    QSqlDatabase main = db(MainDataBaseName);
    QString error;
    ASSERT_TRUE(MigrateSchema(main, TemplateKind::Main, pg() ? MainDataBaseName : QString(), &error, steps))
        << error.toStdString();
    EXPECT_EQ(version(MainDataBaseName, QStringLiteral("main")), MainSchemaVersion + 1);
    // The catalog key is in lower case on both engines, whatever the case in the statement.
    EXPECT_TRUE(catalog(MainDataBaseName).contains(QStringLiteral("index ix_financial_period2_begin")));
    CloseOwnConnections();

    // That database is now newer than this program's main database.
    EXPECT_FALSE(TMethods::ConnectToMainDataBase(server.on(MainDataBaseName)));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages()[0].text, MsgSchemaNewer + QStringLiteral("\n(") + MainDataBaseName + QLatin1Char(')'));
    EXPECT_EQ(ended.codes, QList<int>{1});
}

namespace {

// Rows at exact halves, rows that are not, and rows whose product passes 64 bits on the way.
const struct TRowAmountCase {
    // Halves go to the even neighbour: 2.5 x 1,001 = 2,502.5 gives 2,502, while 1.5 x 1,001 =
    // 1,501.5 gives 1,502. In the last case 123,456,789,012 times 77,777,777 ten-thousandths is
    // about 9.6 x 10^18, above the largest signed 64-bit number, though the amount itself fits.
    const char *name;
    qint64 price;
    double quantity;
    qint64 discount, tax, duty;
    qint64 amount; // price times quantity, halves to even
} RowAmountCases[] = {
    {"2.5 at 1,001", 1001, 2.5, 0, 0, 0, 2502},
    {"1.5 at 1,001", 1001, 1.5, 0, 0, 0, 1502},
    {"0.5 at 3", 3, 0.5, 0, 0, 0, 2},
    {"0.5 at 1", 1, 0.5, 0, 0, 0, 0},
    {"0.5 at 7", 7, 0.5, 0, 0, 0, 4},
    {"0.1 at 5, no binary half", 5, 0.1, 0, 0, 0, 0},
    {"with discount, tax and duty", 1001, 2.5, 2, 225, 25, 2502},
    {"1.2346 at 1,000", 1000, 1.2346, 0, 0, 0, 1235},
    {"0.3333 at 999", 999, 0.3333, 0, 0, 0, 333},
    {"2.5 at 1,200", 1200, 2.5, 0, 0, 0, 3000},
    {"a ten-thousandth at 2", 2, 0.0001, 0, 0, 0, 0},
    {"the largest amount", 999'999'999'999'999, 1, 0, 0, 0, 999'999'999'999'999},
    {"half the largest amount", 999'999'999'999'999, 0.5, 0, 0, 0, 500'000'000'000'000},
    {"a product past 64 bits", 123'456'789'012, 7777.7777, 0, 0, 0, 960'219'460'491'139},
};

} // namespace

// Every row amount the year derives is the program's own figure for it, on both engines.
TEST_P(SchemaMigration, RowAmountsRoundHalvesToTheEvenUnitAsTheProgramComputesThem)
{
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(Year, TemplateStatements(TemplateKind::Year, GetParam())));
    // The rows below need a sale and a purchase to belong to; both use code 1.
    exec(Year, QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/02/01')"));
    exec(Year, QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date) VALUES (1, '1403/01/02')"));
    int entry = 0;
    for (const TRowAmountCase &c : RowAmountCases) {
        SCOPED_TRACE(c.name);
        ++entry;
        // The program's function is checked first, then the columns that the year derives for the
        // same figures. A disagreement shows which side moved.
        EXPECT_EQ(RowTotalPrice(c.price, c.quantity), c.amount);
        // The derived columns are left out of the insert; the database fills them from price,
        // quantity, discount, tax and duty.
        exec(Year, QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Quantity, Price, DiscountAmount, Tax, Duty) "
                                  "VALUES (1, ?, ?, ?, ?, ?, ?)"),
             {entry, c.quantity, c.price, c.discount, c.tax, c.duty});
        exec(Year, QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, Quantity, Price, Tax, Duty) "
                                  "VALUES (1, ?, ?, ?, ?, ?)"),
             {entry, c.quantity, c.price, c.tax, c.duty});
        // With discount 2, tax 225 and duty 25 on 2,502, the sale reads "2502 2500 2750". A
        // purchase row has no discount, so it reads "2502 2752".
        const QString sale = QStringLiteral("%1 %2 %3").arg(c.amount).arg(c.amount - c.discount).arg(c.amount - c.discount + c.tax + c.duty);
        const QString purchase = QStringLiteral("%1 %2").arg(c.amount).arg(c.amount + c.tax + c.duty);
        // The casts make the engines return digits as text, so a large amount is compared exactly
        // and not by way of a floating-point number.
        EXPECT_EQ(scalar(Year, QStringLiteral("SELECT CAST(TotalPrice AS TEXT) || ' ' || CAST(NetAmount AS TEXT) || ' ' || "
                                              "CAST(SumAmount AS TEXT) FROM Jobs_Sale_Detail WHERE Entry_No = %1").arg(entry))
                      .toString(),
                  sale);
        EXPECT_EQ(scalar(Year, QStringLiteral("SELECT CAST(TotalPrice AS TEXT) || ' ' || CAST(SumAmount AS TEXT) "
                                              "FROM Jobs_Purchase_Detail WHERE Entry_No = %1").arg(entry))
                      .toString(),
                  purchase);
    }
    // A negative figure rounds as its size does, with its sign.
    exec(Year, QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Quantity, Price) VALUES (1, 99, 2.5, -1001)"));
    // 2.5 x -1,001 is -2,502.5, and the even neighbour is -2,502.
    EXPECT_EQ(scalar(Year, QStringLiteral("SELECT TotalPrice FROM Jobs_Sale_Detail WHERE Entry_No = 99")).toLongLong(), -2502);
}

// A year of the version before the rows' amounts rounded halves to even: its rows rounded halves
// away from zero, and its documents' totals the sums of them, as that version kept them.
namespace {

// Takes over the helpers of the fixture above and adds a year with known rounding differences,
// used once opened directly and once restored from a backup.
class RowAmountsMigration : public SchemaMigration
{
protected:
    void createYearRoundingHalvesUp()
    {
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(
            Year, TemplateStatementsOfVersion(TemplateKind::Year, GetParam(), RowAmountsSchemaVersion - 1)));
        exec(Year, QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, ExitType_Tag) VALUES (1, '1403/02/01', 1), "
                                  "(2, '1403/02/02', 1)"));
        // Each product except none falls on a half: 2,502.5, 1,501.5, 1.5 and 0.5. The old rule
        // gives 2,503, 1,502, 2 and 1, the new one 2,502, 1,502, 2 and 0, so some rows must change
        // and others must not.
        exec(Year, QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price, DiscountAmount, Tax) "
                                  "VALUES (1, 1, 4002, 2.5, 1001, 0, 0), (1, 2, 4002, 1.5, 1001, 0, 0), "
                                  "(1, 3, 4003, 0.5, 3, 1, 9), (2, 1, 4003, 0.5, 1, 0, 0)"));
        exec(Year, QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date) VALUES (1, '1403/01/02')"));
        exec(Year, QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, Sub_Code, Quantity, Price, Tax) "
                                  "VALUES (1, 1, 4002, 2.5, 1001, 10), (1, 2, 4003, 0.1, 5, 0)"));
        {
            QSqlDatabase year = db(Year);
            // The totals are built from the rows with the old rounding, so that the year starts
            // out consistent and the migration has to change rows and totals together.
            ASSERT_FALSE(Proc_RebuildDocumentTotals(year).isValid());
        }
        // Stands for costing worked out from the old amounts. It has to be gone after the
        // migration, or later costing could build on them.
        exec(Year, QStringLiteral("INSERT INTO Jobs_CostCheckpoint (Sub_Code, Cost_Method, Checkpoint_Month, Cost_State) "
                                  "VALUES (4002, 1, '1403/01', 'made from the amounts before')"));
        // 2,503 + 1,502 + 2 and 1 for the sales, 2,503 + 1 for the purchase.
        ASSERT_EQ(lines(QStringLiteral("SELECT TotalAmount FROM Jobs_Sale ORDER BY Sale_Code")), (QStringList{"4007", "1"}));
        ASSERT_EQ(lines(QStringLiteral("SELECT TotalAmount FROM Jobs_Purchase")), QStringList{"2504"});
    }

    QStringList lines(const QString &sql)
    {
        // Rows stay in the order of the query, so a statement that returns several needs an ORDER
        // BY.
        QSqlQuery q(db(Year));
        QStringList out;
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            out << values.join(QLatin1Char(' '));
        }
        return out;
    }

    // The year opened: every row's amounts rounded halves to even, every document's totals the sums
    // of its rows, the views reading them, and no costing checkpoint made from the amounts before.
    void expectEvenAmountsAndTotalsFromThem()
    {
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(version(Year, QStringLiteral("year")), YearSchemaVersion);
        // Row 3 of sale 1 shows the chain: 1.5 becomes 2, less the discount of 1 is 1, plus the
        // tax of 9 is 10.
        EXPECT_EQ(lines(QStringLiteral("SELECT Sale_Code, Entry_No, TotalPrice, NetAmount, SumAmount FROM Jobs_Sale_Detail "
                                       "ORDER BY Sale_Code, Entry_No")),
                  (QStringList{"1 1 2502 2502 2502", "1 2 1502 1502 1502", "1 3 2 1 10", "2 1 0 0 0"}));
        // Sale 1 adds up 2,502 + 1,502 + 2 = 4,006; less 1 is 4,005, plus 9 is 4,014. Sale 2 falls
        // from 1 to 0, because its one row of 0.5 now rounds to 0.
        EXPECT_EQ(lines(QStringLiteral("SELECT Sale_Code, TotalAmount, SumDiscount, SumTotalTaxDuty, NetTotalAmount, PayableAmount "
                                       "FROM Jobs_Sale ORDER BY Sale_Code")),
                  (QStringList{"1 4006 1 9 4005 4014", "2 0 0 0 0 0"}));
        // The first row is 2,502 plus a tax of 10. The second, 0.1 x 5 = 0.5, was 1 before and is
        // 0 now.
        EXPECT_EQ(lines(QStringLiteral("SELECT Entry_No, TotalPrice, SumAmount FROM Jobs_Purchase_Detail ORDER BY Entry_No")),
                  (QStringList{"1 2502 2512", "2 0 0"}));
        EXPECT_EQ(lines(QStringLiteral("SELECT TotalAmount, SumTotalTaxDuty, PayableAmount FROM Jobs_Purchase")),
                  QStringList{"2502 10 2512"});
        // The printed invoice's rows add up to its printed total.
        EXPECT_EQ(lines(QStringLiteral("SELECT SUM(TotalPrice), SUM(SumAmount), MAX(TotalAmount), MAX(PayableAmount) "
                                       "FROM View_DisplaySaleFactor WHERE Sale_Code = 1")),
                  QStringList{"4006 4014 4006 4014"});
        // The ledger shows the net total, 4,005, after the discount and before the tax.
        EXPECT_EQ(lines(QStringLiteral("SELECT TotalSale FROM View_JobsLedger WHERE DocKind = 1 ORDER BY DocCode")),
                  (QStringList{"4005", "0"}));
        EXPECT_EQ(lines(QStringLiteral("SELECT COUNT(*) FROM Jobs_CostCheckpoint")), QStringList{"0"});
        // A row written afterwards is derived the same way.
        exec(Year, QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price) "
                                  "VALUES (2, 2, 4002, 2.5, 1001)"));
        // Shows that the new rule is part of the table from now on, not a correction made once to
        // the old rows.
        EXPECT_EQ(lines(QStringLiteral("SELECT TotalPrice FROM Jobs_Sale_Detail WHERE Sale_Code = 2 AND Entry_No = 2")),
                  QStringList{"2502"});
    }
};

} // namespace

TEST_P(RowAmountsMigration, AYearOfTheVersionBeforeIsBroughtUpWithItsTotalsFromItsRows)
{
    ASSERT_NO_FATAL_FAILURE(createYearRoundingHalvesUp());
    CloseOwnConnections();
    ASSERT_NO_FATAL_FAILURE(expectEvenAmountsAndTotalsFromThem());
    // The same columns as a new year's, made by the same statements.
    ASSERT_NO_FATAL_FAILURE(server.createDataBase(FreshYear, TemplateStatements(TemplateKind::Year, GetParam())));
    // The row written by the check above does no harm here, since the catalog holds definitions
    // and no data.
    expectSameCatalog(Year, FreshYear);
}

TEST_P(RowAmountsMigration, ABackupOfTheVersionBeforeIsRestoredAndBroughtUpTheSameWay)
{
    ASSERT_NO_FATAL_FAILURE(createYearRoundingHalvesUp());
    QTemporaryDir folder;
    const EngineResult backup = BackupEngine(storage()).Backup(Year, folder.path(), QStringLiteral("1403-02-10--09-00-00"));
    ASSERT_TRUE(backup.ok()) << backup.message.toStdString();
    // Without this the sales could be right at the end even if the restore had brought none back.
    exec(Year, QStringLiteral("DELETE FROM Jobs_Sale"));
    CloseOwnConnections();
    const EngineResult restored = RestoreYearFromBackup(BackupEngine(storage()), Year, backup.file, YearTemplateFilePath());
    ASSERT_TRUE(restored.ok()) << restored.message.toStdString();
    CloseOwnConnections();
    ASSERT_NO_FATAL_FAILURE(expectEvenAmountsAndTotalsFromThem());
}

// A derived fixture is a suite of its own in GoogleTest: it does not take over the instantiation
// of its base, nor run the base's tests again.
INSTANTIATE_TEST_SUITE_P(Engines, RowAmountsMigration, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);

TEST(SchemaHistory, TheTemplateKeepsVersionOneAsShippedAndOneSectionPerLaterVersion)
{
    // A change made inside an earlier version's part would never reach the years of that version:
    // the statements of version 1 are held here by their fingerprint.
    const struct {
        TemplateKind kind;
        const char *sha1;
    } shipped[] = {{TemplateKind::Main, "0ac81a7aad1740f767621b49f3b820946112815e"}, {TemplateKind::Year, "475dbbff7c42efdfd365eefe0820a03a81ecf61f"}};
    for (const auto &v1 : shipped) {
        SCOPED_TRACE(v1.kind == TemplateKind::Main ? "main" : "year");
        // The statements are hashed as the template holds them, before any adaptation to an
        // engine, so one fingerprint serves both. A deliberate change of the schema belongs in a
        // new section, not in a new hash.
        const QString statements = SplitSqlStatements(TemplateSectionSql(v1.kind, 1)).join(QLatin1Char('\n'));
        EXPECT_EQ(QCryptographicHash::hash(statements.toUtf8(), QCryptographicHash::Sha1).toHex().toStdString(),
                  std::string(v1.sha1));
        // A version without statements would raise the number without a step behind it.
        for (int version = 2; version <= ExpectedSchemaVersion(v1.kind); ++version)
            EXPECT_FALSE(SplitSqlStatements(TemplateSectionSql(v1.kind, version)).isEmpty()) << version;
        // The other direction: a section added without raising the expected version would go
        // unused, and is caught here.
        EXPECT_TRUE(TemplateSectionSql(v1.kind, ExpectedSchemaVersion(v1.kind) + 1).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaMigration, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         EngineName);
