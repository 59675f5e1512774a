#pragma once

// A fiscal-year database for the benchmarks, filled by the benchmark's own seed and bound as
// the program's connection: an SQLite file, or a PostgreSQL schema dropped again at the end.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/DataModule.h"
#include "data/DmUnit.h"
#include "data/MethodsUnit.h"
#include "data/storage/TemplateUnit.h"

inline bool RunBenchSql(QSqlDatabase db, const QString &sql, QString &error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    error = q.lastError().text() + QStringLiteral("\n") + sql;
    return false;
}

// Runs the statements in order; false with error set at the first that fails.
inline bool RunBenchSql(QSqlDatabase db, const QStringList &statements, QString &error)
{
    for (const QString &sql : statements)
        if (!RunBenchSql(db, sql, error))
            return false;
    return true;
}

// The head of a statement that numbers rows 0 .. count - 1 as n(i), on both engines.
inline QString BenchNumbers(int count)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count - 1);
}

// The date of document i of count, spread over the 12 months of 30 days of year 1403, in code order.
inline QString BenchDateOf(int count)
{
    const QString day = QStringLiteral("(i * 360 / %1)").arg(count);
    const QString month = QStringLiteral("(%1 / 30 + 1)").arg(day);
    const QString dayOfMonth = QStringLiteral("(%1 % 30 + 1)").arg(day);
    return QStringLiteral("'1403/' || CASE WHEN %1 < 10 THEN '0' ELSE '' END || CAST(%1 AS TEXT) || '/' || "
                          "CASE WHEN %2 < 10 THEN '0' ELSE '' END || CAST(%2 AS TEXT)")
        .arg(month, dayOfMonth);
}

// A hundred goods groups, Goods items with barcodes and prices (codes from 4000001) and People
// people: the lists that the searches and pickers read.
inline QStringList BenchGoodsAndPeople(int Goods, int People)
{
    return {
        BenchNumbers(100) + QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) "
                                           "SELECT 4, 401 + i, 'گروه کالا ' || CAST(i AS TEXT) FROM n"),
        BenchNumbers(Goods) + QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, "
                                             "Unit_Name, Barcode, SalePrice, PurchasePrice) "
                                             "SELECT 4, 401 + i % 100, 4000001 + i, 'کالای شماره ' || CAST(i AS TEXT), 'عدد', "
                                             "CAST(6260000000000 + i AS TEXT), 1500 + i, 1000 + i FROM n"),
        BenchNumbers(People) + QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName, Mobile) "
                                              "SELECT 'نام' || CAST(i AS TEXT), 'خانواده ' || CAST(i % 977 AS TEXT), "
                                              "'0912' || CAST(1000000 + i AS TEXT) FROM n"),
    };
}

// Purchases and invoices of the goods that BenchGoodsAndPeople makes, in two warehouses, at
// changing purchase prices, their rows spread over the goods: the movements the costing reads.
inline QStringList BenchTrade(int Goods, int Purchases, int RowsPerPurchase, int Invoices, int RowsPerInvoice)
{
    return QStringList{}
           << BenchNumbers(Purchases)
                  + QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Person_Code, "
                                   "Entry_Type, EntryType_Tag, Warehouse_Code) SELECT i + 1, i + 1, %1, 1 + i % 1000, 'x', 3, "
                                   "1 + i % 2 FROM n")
                        .arg(BenchDateOf(Purchases))
           << BenchNumbers(Purchases * RowsPerPurchase)
                  + QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, UnitName, "
                                   "Quantity, Price) SELECT i / %1 + 1, i % %1 + 1, 401, 4000001 + (i * 7919) % %2, 'عدد', "
                                   "12 + i % 7, 1000 + (i / 977) % 50 FROM n")
                        .arg(RowsPerPurchase)
                        .arg(Goods)
           << BenchNumbers(Invoices)
                  + QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Person_Code, Exit_Type, "
                                   "ExitType_Tag, Warehouse_Code) SELECT i + 1, i + 1, %1, 1 + i % 1000, 'x', 3, 1 + i % 2 FROM n")
                        .arg(BenchDateOf(Invoices))
           << BenchNumbers(Invoices * RowsPerInvoice)
                  + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, "
                                   "Price) SELECT i / %1 + 1, i % %1 + 1, 401, 4000001 + ((i % %2) * 7919 + i / 13) % %2, 'عدد', "
                                   "1 + i % 3 * 0.5, 1500 FROM n")
                        .arg(RowsPerInvoice)
                        .arg(Goods);
}

// Invoices sale invoices of the goods of BenchGoodsAndPeople(100000, ..) a few minutes apart
// through the year (invoice i of 100,000 in month i / 8334 + 1), every 50th a return, people
// 1..1000 in turn, each in the warehouse Warehouse (an SQL expression of i), with RowsPerInvoice
// rows of discounts, tax and duty on the general account General (an SQL expression of row i).
inline QStringList BenchTaxedSales(int Invoices, int RowsPerInvoice, const QString &Warehouse, const QString &General)
{
    return QStringList{}
           << BenchNumbers(Invoices)
                  + QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Doc_Type, Person_Code, "
                                   "Exit_Type, ExitType_Tag, Warehouse_Code, BuyerType, SaleDocuments) SELECT i + 1, i + 1, "
                                   "'1403/' || CASE WHEN i / 8334 < 9 THEN '0' ELSE '' END || CAST(i / 8334 + 1 AS TEXT) || '/' "
                                   "|| CASE WHEN i % 8334 / 278 < 9 THEN '0' ELSE '' END || CAST(i % 8334 / 278 + 1 AS TEXT), "
                                   "'موقت', 1 + i % 1000, CASE WHEN i % 50 = 0 THEN 'برگشت از فروش کالا' ELSE 'فروش کالا' END, "
                                   "CASE WHEN i % 50 = 0 THEN 4 ELSE 3 END, %1, '2', 'فاکتور ' || CAST(i AS TEXT) FROM n")
                        .arg(Warehouse)
           << BenchNumbers(Invoices * RowsPerInvoice)
                  + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, "
                                   "Quantity, Price, DiscountAmount, Tax, Duty) SELECT i / %1 + 1, i % %1 + 1, %2, "
                                   "4000001 + ((i % 100000) * 7919) % 100000, 'عدد', 1 + i % 3, 1500 + i % 700, "
                                   "CASE WHEN i % 4 = 0 THEN 100 ELSE 0 END, 90, 30 FROM n")
                        .arg(RowsPerInvoice)
                        .arg(General);
}

// The statements that end a seed as a year in use stands: its statistics gathered and, on
// SQLite, its log written back into the database file.
inline QStringList BenchSettled(QSqlDatabase db)
{
    QStringList statements{QStringLiteral("ANALYZE")};
    if (EngineOf(db) == DbEngine::SQLite)
        statements << QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)");
    return statements;
}

struct TBenchYear {
    QString name;
    TConnectionInfo info; // the year's connection record, as the program binds it
    QTemporaryDir root;
    std::unique_ptr<TDataModule> module;
    QString error; // empty when the year is ready
    QSqlDatabase pgAdmin; // set when the year is a PostgreSQL schema, dropped at the end

    ~TBenchYear()
    {
        module.reset();
        QString ignored;
        if (pgAdmin.isOpen())
            RunBenchSql(pgAdmin, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(name.toLower()), ignored);
    }
};

using TBenchSeed = std::function<bool(QSqlDatabase db, QString &error)>;

// Creates the year on the engine, connects the data module to it and runs seed.
inline std::unique_ptr<TBenchYear> OpenBenchYear(DbEngine engine, const QString &name, const TBenchSeed &seed)
{
    auto year = std::make_unique<TBenchYear>();
    year->name = name;
    SetDataRoot(year->root.path());
    ResetSharedGlobals();
    TConnectionInfo info;
    info.DataBaseName = name;
    QString &error = year->error;
    if (engine == DbEngine::SQLite) {
        info.LocalDBConnection = true;
        if (!CreateSqliteYearDatabase(year->root.filePath(QStringLiteral("year-template.db")), DataBaseFilePath(name), &error))
            return year;
    } else {
        info.DataSource = qEnvironmentVariable("TARNOLIS_PG_HOST") + QLatin1Char(':') + qEnvironmentVariable("TARNOLIS_PG_PORT");
        info.UserName = qEnvironmentVariable("TARNOLIS_PG_USER");
        info.InstanceName = qEnvironmentVariable("TARNOLIS_PG_DATABASE");
        QSqlDatabase admin = OwnConnection(TMethods::GetConnectionString(info, MainDataBaseName));
        if (!RunBenchSql(admin, QStringLiteral("SET client_min_messages TO WARNING"), error)
            || !RunBenchSql(admin, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(name.toLower()), error)
            || !ApplyTemplate(admin, TemplateKind::Year, name.toLower(), &error))
            return year;
        year->pgAdmin = admin;
    }
    year->info = info;
    year->module = std::make_unique<TDataModule>();
    if (!TMethods::ConnectToDataBase(info, year->module->ADOConn)) {
        error = QStringLiteral("no connection to the year");
        return year;
    }
    seed(year->module->ADOConn, error);
    return year;
}

// The years kept by BenchYearOn; emptied before the application ends, while their connections can still close.
inline std::map<DbEngine, std::unique_ptr<TBenchYear>> &KeptBenchYears()
{
    static std::map<DbEngine, std::unique_ptr<TBenchYear>> years;
    return years;
}

// One year per engine, built on first use and kept for every benchmark of that engine and name;
// opening another year on the engine builds it again, and the year of another engine closes the first (the program's connection is one at a time).
inline TBenchYear &BenchYearOn(DbEngine engine, const QString &name, const TBenchSeed &seed)
{
    auto &years = KeptBenchYears();
    static DbEngine current = DbEngine::SQLite;
    auto &year = years[engine];
    if (!year || current != engine || year->name != name) {
        for (auto &[other, kept] : years)
            if (other != engine)
                kept.reset();
        year.reset();
        year = OpenBenchYear(engine, name, seed);
        current = engine;
    }
    return *year;
}

// The kept year of an engine, bound as the program binds it (its tables open when first needed).
inline TBenchYear &BoundBenchYearOn(DbEngine engine, const QString &name, const TBenchSeed &seed)
{
    TBenchYear &year = BenchYearOn(engine, name, seed);
    if (year.error.isEmpty() && CurrentConnInfo.DataBaseName.text() != year.info.DataBaseName.text()) {
        CurrentConnInfo = year.info;
        if (!TMethods::ConnectToDataBaseAll(year.info))
            year.error = QStringLiteral("the year did not bind");
    }
    return year;
}

// A failed query's message is answered at once; the benchmark then stops with its own error.
class QuietDialogs : public DialogHandler
{
public:
    QuietDialogs() : m_previous(SetDialogHandler(this)) {}
    ~QuietDialogs() override { SetDialogHandler(m_previous); }
    int messageDlg(const QString &, TMsgDlgType, TMsgDlgButtons) override { return mrOk; }
    bool inputQuery(const QString &, const QString &, QString &, bool) override { return false; }

private:
    DialogHandler *m_previous;
};

// Opens a benchmark's body: the year `opened` names as `year`, its connection as `db`, the
// program's questions answered quietly; or the benchmark skipped with the year's error.
#define BENCH_YEAR_OR_SKIP(opened)                                                                                     \
    QuietDialogs quietDialogs;                                                                                         \
    TBenchYear &year = (opened);                                                                                       \
    if (!year.error.isEmpty())                                                                                         \
        return state.SkipWithError(year.error.toStdString().c_str());                                                  \
    [[maybe_unused]] QSqlDatabase &db = year.module->ADOConn

// Registers the benchmarks of one engine: each named "label/Engine", run with the engine and its
// own arguments, its times in Unit.
class TBenchOn
{
public:
    TBenchOn(DbEngine Engine, const char *EngineName, benchmark::TimeUnit Unit = benchmark::kMillisecond)
        : m_engine(Engine), m_suffix(std::string("/") + EngineName), m_unit(Unit)
    {
    }

    template <typename Run, typename... Args>
    benchmark::internal::Benchmark *operator()(const std::string &Label, Run run, Args... args) const
    {
        return benchmark::RegisterBenchmark((Label + m_suffix).c_str(), run, m_engine, args...)->Unit(m_unit);
    }

private:
    DbEngine m_engine;
    std::string m_suffix;
    benchmark::TimeUnit m_unit;
};

// The main of a benchmark on both engines: registerOn is called for SQLite, and for
// PostgreSQL when TARNOLIS_PG_HOST names the test server. A benchmark that prints pages measures
// their texts, which needs a GUI application (offscreen, no window opens).
enum class TBenchApp { Core, Gui };
inline int RunOnBothEngines(int argc, char **argv, void (*registerOn)(DbEngine engine, const char *engineName),
                            TBenchApp kind = TBenchApp::Core)
{
    if (kind == TBenchApp::Gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(kind == TBenchApp::Gui ? new QGuiApplication(argc, argv)
                                                                 : new QCoreApplication(argc, argv));
    registerOn(DbEngine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("TARNOLIS_PG_HOST"))
        registerOn(DbEngine::PostgreSQL, "PostgreSQL");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    KeptBenchYears().clear();
    return 0;
}
