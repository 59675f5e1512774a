// Whole-process cold start: the program started on a kept firm and year whose database holds
// 1,000,000 sale rows in 100,000 invoices, timed until its main window is shown
// (`tarnolis --benchmark-start`, which signs in with the credentials of
// TARNOLIS_BENCHMARK_USER/PASSWORD and then ends), with the process's peak memory.
// TARNOLIS_COLD_START_ROOT names a folder to keep the prepared data root in between runs.
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchDataRoot.h"
#include "common/CodesUnit.h"
#include "common/PasswordUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/MethodsUnit.h"
#include "data/storage/TemplateUnit.h"
#include "shell/SelectFirmPeriodUnit.h"

namespace {

constexpr int kSales = 100000;
constexpr int kRowsPerSale = 10;
const QString kYear = QStringLiteral("TGM1403");
const QString kUser = QStringLiteral("bench");
const QString kPassword = QStringLiteral("bench-password");


// Main database with the firm TGM and its year 1403; the year from the template with one user
// and the sale documents; the connection file and settings keeping that choice.
bool prepareDataRoot(QString *error)
{
    const auto sales = [](QSqlDatabase &db, QString *error) {
        QSqlQuery q(db);
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, ExitType_Tag, TotalAmount, NetTotalAmount, "
                                 "PayableAmount) VALUES (?, ?, 1, ?, ?, ?)"));
        for (int code = 1; code <= kSales; ++code) {
            const int day = (code - 1) * 365 / kSales;
            const QString date = QStringLiteral("1403/%1/%2").arg(day / 31 + 1, 2, 10, QLatin1Char('0')).arg(day % 31 + 1 > 30 ? 30 : day % 31 + 1, 2, 10, QLatin1Char('0'));
            const qint64 amount = 10000 + code % 997 * 1000;
            q.addBindValue(code);
            q.addBindValue(date);
            q.addBindValue(amount);
            q.addBindValue(amount);
            q.addBindValue(amount);
            if (!q.exec()) {
                *error = q.lastError().text();
                return false;
            }
        }
        // Ten rows to each invoice, written by the database itself.
        if (!BenchExec(q, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                    "INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, "
                                    "Quantity, Price) SELECT i / %2 + 1, i % %2 + 1, 401, 4000001 + i % 1000, 'عدد', 1, 1500 "
                                    "FROM n")
                             .arg(kSales * kRowsPerSale - 1)
                             .arg(kRowsPerSale),
                  {}, error))
            return false;
        db.commit();
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
        return true;
    };
    return PrepareBenchDataRoot(kYear, QStringLiteral("TGM"), kUser, kPassword, sales, {}, error);
}

void ColdStart(benchmark::State &state)
{
    QTemporaryDir temporary, runtime;
    const QString kept = qEnvironmentVariable("TARNOLIS_COLD_START_ROOT");
    const QString root = kept.isEmpty() ? temporary.path() : kept;
    SetDataRoot(root);
    // A root kept from before the year held its sale rows is made again.
    if (!QFileInfo::exists(root + QStringLiteral("/sale-rows-%1").arg(kSales * kRowsPerSale))) {
        QString error;
        if (!prepareDataRoot(&error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        QFile marker(root + QStringLiteral("/sale-rows-%1").arg(kSales * kRowsPerSale));
        marker.open(QIODevice::WriteOnly);
    }
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../tarnolis");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNOLIS_DATA_ROOT"), root);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("TARNOLIS_BENCHMARK_USER"), kUser);
    env.insert(QStringLiteral("TARNOLIS_BENCHMARK_PASSWORD"), kPassword);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    double shownMs = 0, processMs = 0;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        QElapsedTimer whole;
        whole.start();
        process.start(program, {QStringLiteral("--benchmark-start")});
        const bool finished = process.waitForFinished(120000);
        processMs += double(whole.nsecsElapsed()) / 1e6;
        if (!finished || process.exitCode() != 0) {
            state.SkipWithError("the program did not reach its main window");
            break;
        }
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray marker = "main window shown after ";
        const int at = out.indexOf(marker);
        if (at < 0) {
            state.SkipWithError("the program did not sign in");
            break;
        }
        shownMs += out.mid(at + marker.size()).split(' ').value(0).toDouble();
    }
    state.counters["main_window_ms"] = benchmark::Counter(shownMs, benchmark::Counter::kAvgIterations);
    state.counters["process_ms"] = benchmark::Counter(processMs, benchmark::Counter::kAvgIterations);
    // The largest resident size of the program's runs (this process starts no other children).
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["peak_rss_MB"] = double(children.ru_maxrss) / 1024.0;
    SetDataRoot(QString());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("SQLite/ColdStart1MSaleRows", ColdStart)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
