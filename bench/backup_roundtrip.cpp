// Backup then restore of a template year with 100,000 sale rows, on each engine.
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "data/BackupFixture.h"

using namespace backup_fixture;

namespace {

// Times a backup followed by a restore of the same year, over and over. main() registers RoundTrip
// for SQLite, and for PostgreSQL if the environment describes a server. RoundTrip creates a
// BenchYear, which holds the folders, the storage settings and the name, and must call Build()
// before the loop so that there is a year to back up. Each backup's file is handed to the restore
// and then deleted.
constexpr int kSaleRows = 100000;

// A template year with kSaleRows sale rows in its own folders; dropped at the end on PostgreSQL.
class BenchYear
{
public:
    explicit BenchYear(YearStorage storage) : m_storage(std::move(storage))
    {
        QDir(m_root.path()).mkdir(QStringLiteral("data"));
        QDir(m_root.path()).mkdir(QStringLiteral("backups"));
        m_storage.dataFolder = m_root.filePath(QStringLiteral("data"));
        m_name = FreshYearName();
    }
    // The data folder disappears with m_root, but a year on the server would outlive the process,
    // so it is dropped here.
    ~BenchYear()
    {
        if (m_storage.engine == DbEngine::PostgreSQL)
            BackupEngine(m_storage).Drop(m_name, QString());
    }

    // Empty when the template year stands with its sale rows (100 per invoice), else why not.
    QString Build()
    {
        const EngineResult made = CreateYearFromTemplate(BackupEngine(m_storage), m_name, templateFile());
        if (!made.ok())
            return made.message;
        const QString sales = YearTable(m_storage, m_name, QStringLiteral("Jobs_Sale"));
        const QString rows = YearTable(m_storage, m_name, QStringLiteral("Jobs_Sale_Detail"));
        return WithConnection([&](QSqlDatabase &db) {
            // The 1,000 sales go in before their rows. Row i = 250 becomes sale 3, entry 50, and
            // the last, i = 100000, becomes sale 1000, entry 100, so every row has its sale.
            return RunAll(db, {
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO %2 (Sale_Code, Sale_Date) SELECT i, '1405/01/01' FROM n")
                    .arg(kSaleRows / 100)
                    .arg(sales),
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO %2 (Sale_Code, Entry_No, Quantity, Price) "
                               "SELECT (i - 1) / 100 + 1, (i - 1) % 100 + 1, 2, i * 10 FROM n")
                    .arg(kSaleRows)
                    .arg(rows),
            });
        });
    }

    const YearStorage &storage() const { return m_storage; }
    const QString &name() const { return m_name; }
    QString backups() const { return m_root.filePath(QStringLiteral("backups")); }
    QString templateFile() const { return m_root.filePath(QStringLiteral("year-template.db")); }

private:
    // Runs work on a connection to the year.
    template<typename Work>
    QString WithConnection(Work work)
    {
        // Declared outside the block so that the text outlives the connection. The block destroys
        // db before removeDatabase(), which would otherwise warn that the connection is still in
        // use.
        QString error;
        {
            QSqlDatabase db;
            error = OpenStorage(db, QStringLiteral("bench"), m_storage, m_name) ? work(db) : db.lastError().text();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
        return error;
    }

    QTemporaryDir m_root;
    YearStorage m_storage;
    QString m_name;
};

void RoundTrip(benchmark::State &state, YearStorage storage)
{
    BenchYear year(std::move(storage));
    if (const QString e = year.Build(); !e.isEmpty()) {
        state.SkipWithError(e.toStdString().c_str());
        return;
    }
    const BackupEngine engine(year.storage());
    int n = 0;
    for (auto _ : state) {
        const EngineResult backup = engine.Backup(year.name(), year.backups(), QString::number(++n));
        // SkipWithError() only marks the run as failed; the break is what prevents a restore from
        // a backup that was not made.
        if (!backup.ok()) {
            state.SkipWithError(backup.message.toStdString().c_str());
            break;
        }
        const EngineResult restore = RestoreYearFromBackup(engine, year.name(), backup.file, year.templateFile());
        if (!restore.ok()) {
            state.SkipWithError(restore.message.toStdString().c_str());
            break;
        }
        // Deleting is not part of the round trip, so the clock stands still; it also keeps the
        // backups from piling up over the iterations.
        state.PauseTiming();
        QFile::remove(backup.file);
        state.ResumeTiming();
    }
    // A backup and its restore count together as 100,000 rows, not 200,000.
    state.SetItemsProcessed(state.iterations() * kSaleRows);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Registered at run time because the PostgreSQL case depends on the environment; both must be
    // in place before RunSpecifiedBenchmarks().
    benchmark::RegisterBenchmark("SQLite/BackupRestore100kSaleRows", RoundTrip, YearStorage{})
        ->Unit(benchmark::kMillisecond);
    YearStorage server;
    if (PostgresFromEnvironment(&server))
        benchmark::RegisterBenchmark("PostgreSQL/BackupRestore100kSaleRows", RoundTrip, server)
            ->Unit(benchmark::kMillisecond);
    else
        std::fprintf(stderr, "PostgreSQL round trip skipped: TARNOLIS_PG_* not set (source tools/pg-test-server.sh)\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
