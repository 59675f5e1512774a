/*
 * Holds the names used in code against the database templates. ReadNamesHeader parses TableNames.h
 * as text, and the fixture builds the main and year databases from their templates and reads each
 * engine's catalogue into the maps columns and primaryKeys. The engine tests then look up the
 * header's constants and the entries of TableRegistry() in those maps, comparing in lower case.
 * The last two tests need no database: they search listed source files for columns looked up by a
 * string literal.
 */
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/storage/TableNames.h"
#include "data/storage/TemplateUnit.h"

namespace {

const QString Year = QStringLiteral("TNM1403");

// The constants of the names header as written: table namespace -> constant name -> its text.
using DeclaredNames = QMap<QString, QMap<QString, QString>>;

// Reads line by line and remembers the current table namespace in a local. On trouble it sets
// *problem and returns what it has gathered so far, so the caller must check problem before using
// the map.
DeclaredNames ReadNamesHeader(QString *problem)
{
    DeclaredNames names;
    QFile file(QStringLiteral(TARNOLIS_SOURCE_DIR "/src/data/storage/TableNames.h"));
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = file.errorString();
        return names;
    }
    // Both patterns are anchored at both ends and meet trimmed lines. "namespace Firm2 {" yields
    // Firm2; a constant followed by a comment on its line, or wrapped over two lines, does not
    // match and is reported.
    static const QRegularExpression open(QStringLiteral(R"(^namespace (\w+) \{$)"));
    static const QRegularExpression constant(
        QStringLiteral(R"re(^inline const QString (\w+) = QStringLiteral\("(\w+)"\);$)re"));
    QString table;
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Trimming removes the indentation and also a carriage return, which would keep the end
        // anchors from matching.
        const QString line = raw.trimmed();
        // The enclosing Db namespace is skipped, so table stays empty there and a constant placed
        // directly in Db is reported as a problem.
        if (const auto m = open.match(line); m.hasMatch() && m.captured(1) != QLatin1String("Db")) {
            table = m.captured(1);
        } else if (line.startsWith(QLatin1String("} // namespace"))) {
            // Without this, a constant after a closed namespace would be credited to the table
            // before it.
            table.clear();
        } else if (line.startsWith(QLatin1String("inline"))) {
            // Every constant has the one shape this test reads, so none escapes the check.
            const auto m = constant.match(line);
            if (!m.hasMatch() || table.isEmpty()) {
                *problem = QStringLiteral("a constant of another shape: ") + line;
                return names;
            }
            // The constant called Table lands in the same inner map as the columns, so readers of
            // the map must treat that key apart.
            names[table].insert(m.captured(1), m.captured(2));
        }
    }
    return names;
}

class TableNames : public ::testing::TestWithParam<DbEngine>
{
protected:
    // The databases are made from the templates themselves, and an empty statement list is how
    // TemplateStatements signals failure. The catalogues can be read only after both databases
    // exist.
    void SetUp() override
    {
        ResetSharedGlobals();
        ASSERT_NO_FATAL_FAILURE(server.start());
        QString error;
        const QStringList main = TemplateStatements(TemplateKind::Main, GetParam(), &error);
        const QStringList year = TemplateStatements(TemplateKind::Year, GetParam(), &error);
        ASSERT_FALSE(main.isEmpty() || year.isEmpty()) << error.toStdString();
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(MainDataBaseName, main));
        ASSERT_NO_FATAL_FAILURE(server.createDataBase(Year, year));
        for (const QString &database : {MainDataBaseName, Year})
            ASSERT_NO_FATAL_FAILURE(readCatalog(database));
    }

    // Tables and views with their columns (lower case, as the engines compare them) and the tables'
    // primary keys in order.
    void readCatalog(const QString &database)
    {
        QSqlError error;
        QSqlDatabase db = OwnConnection(TMethods::GetConnectionString(server.info, database), &error);
        ASSERT_TRUE(db.isOpen()) << error.text().toStdString();
        QSqlQuery q(db);
        QStringList tables;
        if (GetParam() == DbEngine::SQLite) {
            // The names are collected in full before the next step, because running another
            // statement on q discards the result being read.
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')")));
            while (q.next())
                tables << q.value(0).toString();
            for (const QString &table : std::as_const(tables)) {
                ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA table_xinfo(%1)").arg(table)));
                // Field 5 is the column's place in the primary key, counted from 1, and 0 for a
                // column outside it. The map sorts by that place, so a key declared as (b, a)
                // comes out as b, a even though the columns arrive in table order.
                QMap<int, QString> keys;
                while (q.next()) {
                    columns[database][table.toLower()] << q.value(1).toString().toLower();
                    if (q.value(5).toInt() > 0)
                        keys.insert(q.value(5).toInt(), q.value(1).toString().toLower());
                }
                primaryKeys[database][table.toLower()] = keys.values();
            }
            // The rest is for PostgreSQL only.
            return;
        }
        // On PostgreSQL each database is a schema with its name in lower case. The names read are
        // stored as they come, since unquoted identifiers are already folded to lower case.
        q.prepare(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                 "WHERE table_schema = ? ORDER BY table_name, ordinal_position"));
        q.addBindValue(database.toLower());
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        while (q.next())
            columns[database][q.value(0).toString()] << q.value(1).toString();
        // ANY picks the columns that belong to the key, and array_position sorts them by their
        // place in it. For a key (b, a) on columns a = 1 and b = 2, indkey is 2 1, so b comes
        // first. The cast turns indkey into an ordinary array, which array_position needs.
        q.prepare(QStringLiteral("SELECT c.relname, a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
                                 "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_attribute a ON "
                                 "a.attrelid = c.oid AND a.attnum = ANY(i.indkey) WHERE i.indisprimary AND "
                                 "n.nspname = ? ORDER BY c.relname, array_position(CAST(i.indkey AS int2[]), a.attnum)"));
        q.addBindValue(database.toLower());
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        while (q.next())
            primaryKeys[database][q.value(0).toString()] << q.value(1).toString();
    }

    // The databases whose template has the table.
    QStringList databasesWith(const QString &table) const
    {
        QStringList found;
        // The method is const, so looking up a missing name in the map returns an empty value and
        // adds no entry.
        for (const QString &database : columns.keys())
            if (columns[database].contains(table.toLower()))
                found << database;
        return found;
    }

    TestServer server{GetParam()};
    ScriptedDialogs dialogs;
    QMap<QString, QMap<QString, QStringList>> columns;     // database -> table -> columns
    // Table names are in lower case, database names as the tests spell them. On PostgreSQL a table
    // or view without a primary key has no entry here, while SQLite stores an empty list; a lookup
    // gives an empty list for both.
    QMap<QString, QMap<QString, QStringList>> primaryKeys; // database -> table -> key columns
};

} // namespace

TEST_P(TableNames, EveryDeclaredTableAndColumnIsTheTemplatesOwn)
{
    QString problem;
    const DeclaredNames declared = ReadNamesHeader(&problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    // An empty map would pass the loop below without checking anything, so the number of
    // namespaces has a floor.
    ASSERT_GE(declared.size(), 40) << "the header was not read";
    int checked = 0;
    for (auto table = declared.cbegin(); table != declared.cend(); ++table) {
        SCOPED_TRACE(table.key().toStdString());
        // A namespace without a Table constant gives an empty string, which the next comparison
        // reports.
        const QString name = table.value().value(QStringLiteral("Table"));
        EXPECT_EQ(name, table.key()) << "the namespace is named after its table";
        // A name such as Users is in both templates; each column must then exist in both
        // databases.
        const QStringList databases = databasesWith(name);
        EXPECT_FALSE(databases.isEmpty()) << "no such table in the template";
        for (auto column = table.value().cbegin(); column != table.value().cend(); ++column) {
            if (column.key() == QLatin1String("Table"))
                continue;
            EXPECT_EQ(column.key(), column.value()) << "a constant spells its column";
            for (const QString &database : databases)
                EXPECT_TRUE(columns[database][name.toLower()].contains(column.value().toLower()))
                    << column.value().toStdString() << " is not a column of " << name.toStdString() << " in "
                    << database.toStdString();
            ++checked;
        }
    }
    // A second floor, on the columns, in case the namespaces were read but few constants were. A
    // column counts once even when it is checked in two databases.
    EXPECT_GT(checked, 300);
    // The constants the code reaches compile to the same texts the header spells.
    EXPECT_EQ(Db::Jobs_Sale_Detail::Table, QStringLiteral("Jobs_Sale_Detail"));
    EXPECT_EQ(Db::Firm2::Latin_Name, QStringLiteral("Latin_Name"));
    // The report views are held like the tables.
    EXPECT_TRUE(declared.contains(QStringLiteral("View_DisplaySaleFactor")));
}

TEST_P(TableNames, EveryRegisteredTableHasItsKeyMasterFieldAndOrderInTheTemplate)
{
    TDataModule module;
    // The size is pinned, so registering or removing a table means changing this number as well.
    ASSERT_EQ(TableRegistry().size(), 36);
    for (const TTableDeclaration &d : TableRegistry()) {
        SCOPED_TRACE(d.TableName.toStdString());
        const QString table = d.TableName.toLower();
        const QStringList databases = databasesWith(d.TableName);
        // A table that belongs to neither Main nor Year alone is expected in both databases, with
        // the main one first.
        const QStringList expected = d.DataBase == TTableDataBase::Main   ? QStringList{MainDataBaseName}
                                     : d.DataBase == TTableDataBase::Year ? QStringList{Year}
                                                                          : QStringList{MainDataBaseName, Year};
        for (const QString &database : expected) {
            ASSERT_TRUE(databases.contains(database)) << database.toStdString();
            QStringList key;
            for (const QString &k : d.KeyFields)
                key << k.toLower();
            // The lists are compared in order: a key of the right columns in another order fails.
            EXPECT_EQ(primaryKeys[database][table], key) << "the declared key is the table's primary key";
            // The master field is empty for a table without a master, and empty names are skipped.
            for (const QString &field : d.OrderBy + QStringList{d.MasterField})
                if (!field.isEmpty())
                    EXPECT_TRUE(columns[database][table].contains(field.toLower())) << field.toStdString();
        }
        if (d.Master) {
            // Master is a pointer to a member of the data module, so it is applied to this
            // instance to reach the data set, and the module then gives that set's declaration.
            const DataSet *master = (module.*d.Master).dataSet();
            const TTableDeclaration *masterDeclaration = module.Declaration(*master);
            ASSERT_NE(masterDeclaration, nullptr);
            // Compares addresses, which stand for the order of binding because both declarations
            // are elements of the one registry list. Keep the registry contiguous if its container
            // changes.
            EXPECT_LT(masterDeclaration, &d) << "a master is bound before its details";
            // Looks in the first expected database only, which is the main one for a table kept in
            // both.
            EXPECT_TRUE(columns[expected.first()][masterDeclaration->TableName.toLower()].contains(d.MasterField.toLower()))
                << "the master has the linking field too";
        }
    }
}

// The files that name their tables and columns through TableNames.h. A file joins the list when
// it is migrated; from then on a column looked up by a text written in the file fails here.
const char *const MigratedFiles[] = {
    "src/accounting/ui/ChecksBookForm.cpp",
    "src/accounting/ui/GeneralAccountsForm.cpp",
    "src/accounting/ui/JobBankForm.cpp",
    "src/accounting/ui/SelectBankForm.cpp",
    "src/accounting/ui/SelectChequeForm.cpp",
    "src/accounting/ui/SelectPeopleForm.cpp",
    "src/accounting/ui/SubsidiaryAccountsForm.cpp",
    "src/data/DmFrame.cpp",
    "src/data/DmRulesAccounts.cpp",
    "src/data/DmRulesBanksCheques.cpp",
    "src/data/DmRulesCheckout.cpp",
    "src/data/DmRulesDocuments.cpp",
    "src/data/DmRulesFirmPeriodUsers.cpp",
    "src/data/DmRulesSettingsJobsToDo.cpp",
    "src/data/DmRulesTradeDocuments.cpp",
    "src/data/DmUnit.cpp",
    "src/data/DmUsedBy.cpp",
    "src/data/MethodsLookups.cpp",
    "src/data/MethodsReports.cpp",
    "src/data/UnitsUnit.cpp",
    "src/data/storage/SchemaMigrations.cpp",
    "src/data/ui/JobPeopleForm.cpp",
    "src/data/ui/JobSearchTelBookForm.cpp",
    "src/data/ui/JobTelBookForm.cpp",
    "src/data/ui/UnitsForm.cpp",
    "src/data/ui/WarehousesForm.cpp",
    "src/reports/ReportPageSetupUnit.cpp",
    "src/reports/printing/RpInvoicePartsUnit.cpp",
    "src/reports/printing/RpPeopleListUnit.cpp",
    "src/reports/printing/RpPurchaseInvoiceUnit.cpp",
    "src/reports/printing/RpSaleInvoiceUnit.cpp",
    "src/shell/ui/AccountCodeLenForm.cpp",
    "src/shell/ui/JobsForm.cpp",
    "src/shell/ui/ToDoJobsForm.cpp",
    "src/shell/ui/WindowPorts.cpp",
    "src/trade/JobSaleUnit.cpp",
    "src/trade/ui/JobExpenseForm.cpp",
    "src/trade/ui/JobInstallmentForm.cpp",
    "src/trade/ui/JobPurchaseCheckoutForm.cpp",
    "src/trade/ui/JobReviewInstallmentForm.cpp",
    "src/trade/ui/JobSaleCheckoutForm.cpp",
    "src/trade/ui/JobsReceivedChequesForm.cpp",
    "src/trade/ui/SelectReceivableChequesForm.cpp",
};

// A lookup of a column by a literal: field("X"), value(QStringLiteral("X")), a condition on a
// literal column, a field table's .Field = "X", and the like.
const QRegularExpression ColumnLiteral(QStringLiteral(
    R"re((?:\b(?:field|Field|fieldByName|value|locate|column|setColumn|equals|notEquals|like|between|atLeast|atMost|in|notIn)\(\s*)re"
    R"re(|\.(?:Field|LocateField|InsertFocus|LookupKey|LookupDisplay)\s*=\s*)re"
    R"re()(?:QStringLiteral\(|QLatin1String\(|QString::fromLatin1\()?\s*u?"([A-Za-z_][A-Za-z0-9_]*)")re"));

// The pattern wants a known call or member, an optional string wrapper, then a quoted identifier.
// In value(u"Person_Code"_s) it matches "value(", finds no wrapper, takes the u and captures
// Person_Code.
TEST(TableNamesInCode, TheLookupOfAColumnByALiteralIsCaught)
{
    for (const char *line : {R"(q.field(QStringLiteral("Sale_Code")).asInt64())", R"(ds.value(u"Person_Code"_s))",
                             R"(SqlCondition::equals(QLatin1String("Amount"), 5))", R"({.Field = QStringLiteral("FullName")})"})
        EXPECT_TRUE(ColumnLiteral.match(QString::fromUtf8(line)).hasMatch()) << line;
    // The first line has no quote after the bracket, and setObjectName is not among the listed
    // calls. A new lookup function must be added to the pattern to be noticed.
    for (const char *line : {R"(q.field(V::Sale_Code))", R"(setObjectName(QStringLiteral("SpeedBtnPrint")))"})
        EXPECT_FALSE(ColumnLiteral.match(QString::fromUtf8(line)).hasMatch()) << line;
}

// The search runs over the whole text, so a call broken after its bracket is found as well, and a
// literal lookup inside a comment counts too.
TEST(TableNamesInCode, AMigratedFileLooksUpNoColumnByALiteral)
{
    for (const char *name : MigratedFiles) {
        QFile file(QStringLiteral(TARNOLIS_SOURCE_DIR "/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("data/storage/TableNames.h"))) << name << " names nothing through TableNames.h";
        for (auto it = ColumnLiteral.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            ADD_FAILURE() << name << " line " << text.left(m.capturedStart()).count(QLatin1Char('\n')) + 1
                          << " looks up \"" << m.captured(1).toStdString() << "\" by a literal; name it through TableNames.h";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TableNames, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
