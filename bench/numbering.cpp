// Renumbering, deletes and totals on a year of 100,000 sale invoices (one or two rows each,
// a receipt for every fifth). SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

#include "common/DataTypesUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/DmUnit.h"
#include "data/MethodsUnit.h"
#include "data/TemplateUnit.h"

namespace {

constexpr int SaleCount = 100000;
const QString Year = QStringLiteral("BNB1403");

bool run(QSqlDatabase db, const QString &sql, QString &error);

struct TYear {
    QTemporaryDir root;
    std::unique_ptr<TDM_Tables> module;
    QString error;
    QSqlDatabase pgAdmin; // set when the year is a PostgreSQL schema, dropped at the end

    ~TYear()
    {
        module.reset();
        QString ignored;
        if (pgAdmin.isOpen())
            run(pgAdmin, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(Year.toLower()), ignored);
    }
};

bool run(QSqlDatabase db, const QString &sql, QString &error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    error = q.lastError().text() + QStringLiteral("\n") + sql;
    return false;
}

bool seed(QSqlDatabase db, QString &error)
{
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                .arg(SaleCount);
    return run(db, numbers + QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Person_Code) "
                                            "SELECT i, i, '1403/01/01', 1 FROM n"), error)
        && run(db, numbers + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price, Tax) "
                                            "SELECT i, 1, 4001, 2, 1000, 90 FROM n"), error)
        && run(db, numbers + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price) "
                                            "SELECT i, 2, 4002, 1, 500 FROM n WHERE i % 2 = 0"), error)
        && run(db, numbers + QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount, Sale_Code) "
                                            "SELECT 1, 2090, i FROM n WHERE i % 5 = 0"), error);
}

// An SQLite year file, or a PostgreSQL schema, filled and bound as the program's connection.
std::unique_ptr<TYear> OpenYear(DbEngine engine)
{
    auto year = std::make_unique<TYear>();
    SetDataRoot(year->root.path());
    ResetSharedGlobals();
    TConnectionInfo info;
    info.DataBaseName = Year;
    QString &error = year->error;
    if (engine == DbEngine::SQLite) {
        info.LocalDBConnection = true;
        if (!CreateSqliteYearDatabase(year->root.filePath(QStringLiteral("year-template.db")), DataBaseFilePath(Year), &error))
            return year;
    } else {
        info.DataSource = qEnvironmentVariable("TARNOLIS_PG_HOST") + QLatin1Char(':') + qEnvironmentVariable("TARNOLIS_PG_PORT");
        info.UserName = qEnvironmentVariable("TARNOLIS_PG_USER");
        info.InstanceName = qEnvironmentVariable("TARNOLIS_PG_DATABASE");
        QSqlDatabase admin = OwnConnection(TMethods::GetConnectionString(info, MainDataBaseName));
        if (!run(admin, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(Year.toLower()), error)
            || !ApplyTemplate(admin, TemplateKind::Year, Year.toLower(), &error))
            return year;
        year->pgAdmin = admin;
    }
    year->module = std::make_unique<TDM_Tables>();
    if (!TMethods::ConnectToDataBase(info, year->module->ADOConn)) {
        error = QStringLiteral("no connection to the year");
        return year;
    }
    seed(year->module->ADOConn, error);
    return year;
}

// The state the benchmarks start from and return to: one invoice stored last, to go before n.
// Answers its code, 0 on failure.
std::int64_t AddLastSale(QSqlDatabase db)
{
    QString error;
    const std::int64_t next = TMethods::GetMaxSaleCode(0) + 1;
    const bool added =
        next > 1
        && run(db, QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (%1, '1403/01/01')").arg(next), error)
        && run(db, QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Quantity, Price) VALUES (%1, 1, 1, 10)").arg(next),
               error);
    return added ? next : 0;
}

void InsertBeforeNearTheStart(benchmark::State &state, DbEngine engine)
{
    const auto year = OpenYear(engine);
    if (!year->error.isEmpty())
        return state.SkipWithError(year->error.toStdString().c_str());
    QSqlDatabase db = year->module->ADOConn;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t added = AddLastSale(db);
        state.ResumeTiming();
        if (added == 0 || !TMethods::UpdateSaleCodesAfterInsertDelete(2, +1, added))
            return state.SkipWithError("insert before failed");
        state.PauseTiming();
        const bool restored = TMethods::DeleteJobSale(2);
        state.ResumeTiming();
        if (!restored)
            return state.SkipWithError("delete failed");
    }
}

void DeleteNearTheStart(benchmark::State &state, DbEngine engine)
{
    const auto year = OpenYear(engine);
    if (!year->error.isEmpty())
        return state.SkipWithError(year->error.toStdString().c_str());
    QSqlDatabase db = year->module->ADOConn;
    for (auto _ : state) {
        if (!TMethods::DeleteJobSale(2))
            return state.SkipWithError("delete failed");
        state.PauseTiming();
        const std::int64_t added = AddLastSale(db);
        const bool restored = added != 0 && TMethods::UpdateSaleCodesAfterInsertDelete(2, +1, added);
        state.ResumeTiming();
        if (!restored)
            return state.SkipWithError("insert before failed");
    }
}

void RecomputeTotals(benchmark::State &state, DbEngine engine)
{
    const auto year = OpenYear(engine);
    if (!year->error.isEmpty())
        return state.SkipWithError(year->error.toStdString().c_str());
    for (auto _ : state)
        if (!TMethods::UpdateSaleTotalAmounts(SaleCount / 2))
            return state.SkipWithError("totals failed");
}

void RegisterOn(DbEngine engine, const char *name)
{
    const std::string suffix = std::string("/") + name;
    benchmark::RegisterBenchmark(("InsertBeforeNearTheStart" + suffix).c_str(), InsertBeforeNearTheStart, engine)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("DeleteNearTheStart" + suffix).c_str(), DeleteNearTheStart, engine)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("RecomputeTotals" + suffix).c_str(), RecomputeTotals, engine)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RegisterOn(DbEngine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("TARNOLIS_PG_HOST"))
        RegisterOn(DbEngine::PostgreSQL, "PostgreSQL");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
