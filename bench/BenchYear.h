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

#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/DataModule.h"
#include "data/DmUnit.h"
#include "data/MethodsUnit.h"
#include "data/TemplateUnit.h"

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

// One year per engine, built on first use and kept for every benchmark of that engine; opening
// the year of another engine closes the first (the program's connection is one at a time).
inline TBenchYear &BenchYearOn(DbEngine engine, const QString &name, const TBenchSeed &seed)
{
    auto &years = KeptBenchYears();
    static DbEngine current = DbEngine::SQLite;
    auto &year = years[engine];
    if (!year || current != engine) {
        for (auto &[other, kept] : years)
            if (other != engine)
                kept.reset();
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
