// Backup then restore of a year with 100,000 sale rows, on each engine.
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "data/BackupFixture.h"

using namespace backup_fixture;

namespace {

constexpr int kSaleRows = 100000;

// A year of kSaleRows rows in its own folders; dropped at the end on PostgreSQL.
class BenchYear
{
public:
    explicit BenchYear(YearStorage storage) : m_storage(std::move(storage))
    {
        QDir(m_root.path()).mkdir(QStringLiteral("data"));
        QDir(m_root.path()).mkdir(QStringLiteral("backups"));
        m_storage.dataFolder = m_root.filePath(QStringLiteral("data"));
        m_name = RandomYearName();
    }
    ~BenchYear()
    {
        if (m_storage.engine == DbEngine::PostgreSQL)
            BackupEngine(m_storage).Drop(m_name, QString());
    }

    // Empty when the year stands with its rows, else why not.
    QString Build()
    {
        YearTemplate source;
        if (m_storage.engine == DbEngine::SQLite) {
            source.sqliteFile = m_root.filePath(QStringLiteral("template.db"));
            if (QString e = WithConnection(source.sqliteFile, [](QSqlDatabase &db) { return InstallYear(db); }); !e.isEmpty())
                return e;
        } else {
            source.postgresInstaller = [](QSqlDatabase &db, const QString &) { return InstallYear(db); };
        }
        if (const EngineResult r = BackupEngine(m_storage).Create(m_name, source); !r.ok())
            return r.message;
        return WithConnection({}, [this](QSqlDatabase &db) {
            return AddSaleRows(db, YearTable(m_storage, m_name, QStringLiteral("sale_rows")), 1, kSaleRows);
        });
    }

    const YearStorage &storage() const { return m_storage; }
    const QString &name() const { return m_name; }
    QString backups() const { return m_root.filePath(QStringLiteral("backups")); }

private:
    // Runs work on a connection to a file (a SQLite template) or, with no file, to the year.
    template<typename Work>
    QString WithConnection(const QString &file, Work work)
    {
        QString error;
        {
            QSqlDatabase db;
            bool open;
            if (file.isEmpty()) {
                open = OpenStorage(db, QStringLiteral("bench"), m_storage, m_name);
            } else {
                db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
                db.setDatabaseName(file);
                open = db.open();
            }
            error = open ? work(db) : db.lastError().text();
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
    const MarkerCheck check;
    int n = 0;
    for (auto _ : state) {
        const EngineResult backup = engine.Backup(year.name(), year.backups(), QString::number(++n));
        if (!backup.ok()) {
            state.SkipWithError(backup.message.toStdString().c_str());
            break;
        }
        const EngineResult restore = engine.Restore(year.name(), backup.file, check);
        if (!restore.ok()) {
            state.SkipWithError(restore.message.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        QFile::remove(backup.file);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSaleRows);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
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
