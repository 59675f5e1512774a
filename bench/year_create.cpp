// Creating a fiscal-year database from the real template, as the year-creation job does it.
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "common/SettingsFileUnit.h"
#include "data/BackupFixture.h"
#include "data/MethodsAdmin.h"
#include "data/storage/TemplateUnit.h"

namespace {

// A year name of its own per run and iteration: a random prefix, letters for the counter, the year.
QString YearName(const QString &prefix, int n)
{
    QString letters;
    for (int i = 0; i < 5; ++i, n /= 26)
        letters += QChar(u'a' + n % 26);
    return prefix + letters + QStringLiteral("1404");
}

void CreateYear(benchmark::State &state, YearStorage storage)
{
    QTemporaryDir root;
    SetDataRoot(root.path());
    storage.dataFolder = QDir::cleanPath(DataRoot());
    // The SQLite template is built once, before the first year, as the program does.
    QString error;
    if (storage.engine == DbEngine::SQLite
        && !(QDir().mkpath(QFileInfo(YearTemplateFilePath()).absolutePath())
             && EnsureSqliteYearTemplate(YearTemplateFilePath(), &error))) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const BackupEngine engine(storage);
    const QString prefix = backup_fixture::FreshYearName().left(5); // "Bk" and three random letters
    int n = 0;
    for (auto _ : state) {
        const QString name = YearName(prefix, ++n);
        const EngineResult created = CreateYearFromTemplate(engine, name, YearTemplateFilePath());
        if (!created.ok()) {
            state.SkipWithError(created.message.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        engine.Drop(name, QString());
        state.ResumeTiming();
    }
    SetDataRoot(QString());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("SQLite/CreateYear", CreateYear, YearStorage{})->Unit(benchmark::kMillisecond);
    YearStorage server;
    if (backup_fixture::PostgresFromEnvironment(&server))
        benchmark::RegisterBenchmark("PostgreSQL/CreateYear", CreateYear, server)->Unit(benchmark::kMillisecond);
    else
        std::fprintf(stderr, "PostgreSQL year creation skipped: TARNOLIS_PG_* not set (source tools/pg-test-server.sh)\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
