// Whole-process cold start: the program started on a kept firm and year, timed until its main
// window is usable (`tarnolis --benchmark-start`, which signs in with the credentials of
// TARNOLIS_BENCHMARK_USER/PASSWORD, closes each window shown at start as Esc would as soon as it
// shows (the tip of the day, the stock-shortage reminder) and then ends), with the program's
// memory as it reports it. On each engine three runs: a busy year (100,000 goods with reorder
// limits, an opening stock of 100,000 rows, 20,000 purchases of 10 rows and 1,000,000 sale rows
// in 100,000 invoices), the same program on an empty year, and the bare SQL the start reads on
// the busy year (the user's row and the stock-shortage list's figures with their names), read to
// its last row.
// TARNOLIS_COLD_START_ROOT names a folder to keep the prepared data roots in between runs (the
// PostgreSQL years are kept in databases of their own on the test server, named
// tarnolis_bench_cold_start_*); PostgreSQL runs when TARNOLIS_PG_HOST is set
// (source tools/pg-test-server.sh).
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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
#include "BenchYear.h"
#include "common/DateUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "data/storage/DbConnection.h"
#include "data/storage/TemplateGoodsStock.h"
#include "data/storage/TemplateUnit.h"
#include "data/MethodsUnit.h"
#include "shell/SelectFirmPeriodUnit.h"

namespace {

constexpr int kGoods = 100000;
constexpr int kSales = 100000;
constexpr int kRowsPerSale = 10;
constexpr int kPurchases = 20000;
constexpr int kRowsPerPurchase = 10;
const QString kYear = QStringLiteral("TGM1403");
const QString kUser = QStringLiteral("bench");
const QString kPassword = QStringLiteral("bench-password");

// The busy year's rows, written through the triggers that keep the stock figures as a window's
// posts are: goods in a hundred groups with reorder limits 0 .. 19, the opening stock (purchase 1,
// a row per item), purchases of ten rows and sale invoices of ten rows spread over the year.
QStringList busyYearRows()
{
    return {
        BenchNumbers(100) + QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) "
                                      "SELECT 4, 401 + i, 'گروه کالا ' || CAST(i AS TEXT) FROM n"),
        BenchNumbers(kGoods) + QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, "
                                         "Unit_Name, Barcode, SalePrice, PurchasePrice, ReorderLimit) "
                                         "SELECT 4, 401 + i % 100, 4000001 + i, 'کالای شماره ' || CAST(i AS TEXT), 'عدد', "
                                         "CAST(6260000000000 + i AS TEXT), 1500, 1000, i % 20 FROM n"),
        QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Entry_Type, EntryType_Tag, "
                       "Warehouse_Code) VALUES (1, 1, '1403/01/01', 'x', 1, 1)"),
        BenchNumbers(kGoods) + QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, "
                                         "UnitName, Quantity, Price) SELECT 1, i + 1, 401 + i % 100, 4000001 + i, 'عدد', 5, 1000 "
                                         "FROM n"),
        BenchNumbers(kPurchases) + QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Entry_Type, "
                                             "EntryType_Tag, Warehouse_Code) SELECT i + 2, i + 2, %1, 'x', 1, 1 FROM n")
                                  .arg(BenchDateOf(kPurchases)),
        BenchNumbers(kPurchases * kRowsPerPurchase)
            + QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, "
                             "Price) SELECT i / %1 + 2, i % %1 + 1, 401 + (i % %2) % 100, 4000001 + i % %2, 'عدد', 10, "
                             "1000 + i % 100 FROM n")
                  .arg(kRowsPerPurchase)
                  .arg(kGoods),
        BenchNumbers(kSales) + QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Person_Code, Exit_Type, "
                                         "ExitType_Tag, Warehouse_Code) SELECT i + 1, i + 1, %1, NULL, 'x', 3, 1 FROM n")
                              .arg(BenchDateOf(kSales)),
        BenchNumbers(kSales * kRowsPerSale)
            + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, Price) "
                             "SELECT i / %1 + 1, i % %1 + 1, 401, 4000001 + (CAST(i AS BIGINT) * 7919) % %2, 'عدد', 1 + i % 3, 1500 FROM n")
                  .arg(kRowsPerSale)
                  .arg(kGoods),
    };
}

void keepChoice(TSystemSettings &settings)
{
    settings.WarnReorderLimit = true;
}

// Under root, on SQLite: the main database with the firm TGM and its year 1403, the year from the
// template with one user (and, busy, the rows above), the connection file and the settings
// keeping that choice with the stock-shortage reminder on and the tip of the day as a new
// installation has it.
bool prepareFileRoot(const QString &root, bool busy, QString *error)
{
    SetDataRoot(root);
    const auto rows = [busy](QSqlDatabase &db, QString *error) {
        if (!busy)
            return true;
        QSqlQuery q(db);
        if (!db.transaction())
            return false;
        for (const QString &sql : busyYearRows())
            if (!BenchExec(q, sql, {}, error))
                return false;
        return db.commit() && BenchExec(q, QStringLiteral("ANALYZE"), {}, error)
               && BenchExec(q, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), {}, error);
    };
    return PrepareBenchDataRoot(kYear, QStringLiteral("TGM"), kUser, kPassword, rows, keepChoice, error);
}

// The test server's database the PostgreSQL root keeps its firm in.
QString serverDataBase(bool busy)
{
    return busy ? QStringLiteral("tarnolis_bench_cold_start_busy") : QStringLiteral("tarnolis_bench_cold_start_empty");
}

TConnectionInfo serverInfo(bool busy)
{
    TConnectionInfo info;
    info.DataSource = qEnvironmentVariable("TARNOLIS_PG_HOST") + QLatin1Char(':') + qEnvironmentVariable("TARNOLIS_PG_PORT");
    info.UserName = qEnvironmentVariable("TARNOLIS_PG_USER");
    info.InstanceName = serverDataBase(busy);
    info.DataBaseName = kYear;
    info.CurrentPeriod.PeriodCode = 1;
    info.CurrentPeriod.FiscalYear = QStringLiteral("1403");
    info.CurrentPeriod.BeginDate = QStringLiteral("1403/01/01");
    info.CurrentPeriod.EndDate = QStringLiteral("1403/12/30");
    info.CurrentPeriod.FirmLatin = QStringLiteral("TGM");
    return info;
}

// Runs sql on the test server's own database (the bench's databases are made and found from there).
bool onServer(const QString &sql, const QVariantList &values, QString *error, bool *found = nullptr)
{
    bool ok = false;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("cold-start-admin"));
        admin.setHostName(qEnvironmentVariable("TARNOLIS_PG_HOST"));
        admin.setPort(qEnvironmentVariable("TARNOLIS_PG_PORT").toInt());
        admin.setUserName(qEnvironmentVariable("TARNOLIS_PG_USER"));
        admin.setDatabaseName(qEnvironmentVariable("TARNOLIS_PG_DATABASE"));
        if (!admin.open()) {
            *error = admin.lastError().text();
        } else {
            QSqlQuery q(admin);
            // A database is made and dropped by a statement the server does not prepare.
            ok = values.isEmpty() ? q.exec(sql) : BenchExec(q, sql, values, error);
            if (!ok && values.isEmpty())
                *error = q.lastError().text() + QStringLiteral(" in ") + sql;
            if (found)
                *found = ok && q.next();
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cold-start-admin"));
    return ok;
}

// The same on PostgreSQL: a database of its own on the test server holding the main schema with the
// firm and the year's schema, named in the root's Data/ServerInfo.ini. The busy year's rows go in
// with the triggers off and the figures are computed once from them.
bool prepareServerRoot(const QString &root, bool busy, QString *error)
{
    SetDataRoot(root);
    const QString database = serverDataBase(busy);
    if (!onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database), {}, error)
        || !onServer(QStringLiteral("CREATE DATABASE %1").arg(database), {}, error))
        return false;
    const TConnectionInfo info = serverInfo(busy);
    bool ok = false;
    {
        QSqlDatabase main = OwnConnection(TMethods::GetConnectionString(info, MainDataBaseName));
        QSqlDatabase year = OwnConnection(TMethods::GetConnectionString(info, kYear));
        QSqlQuery m(main), y(year);
        ok = ApplyTemplate(main, TemplateKind::Main, MainSchemaName, error)
             && BenchExec(m, QStringLiteral("INSERT INTO Firm2 (Firm_Code, Firm_Name, Latin_Name) VALUES (100, ?, 'TGM')"),
                          {QStringLiteral("فروشگاه نمونه")}, error)
             && BenchExec(m, QStringLiteral("INSERT INTO Financial_Period2 (Period_Code, Firm_Code, Fiscal_Year, Begin_Period, "
                                            "End_Period) VALUES (1, 100, '1403', '1403/01/01', '1403/12/30')"),
                          {}, error)
             && ApplyTemplate(year, TemplateKind::Year, kYear.toLower(), error)
             && BenchExec(y, QStringLiteral("INSERT INTO Users (Name_Family, User_Name, PassWord, UserControl, UserState) "
                                            "VALUES (?, ?, ?, ?, ?)"),
                          {QStringLiteral("مدير سيستم"), kUser, HashPassword(kPassword), qint64(DefaultAdminRightsMask(50)),
                           ActiveUserState},
                          error);
        // Statements the server does not prepare (SET, ANALYZE) run as they are.
        const auto run = [&y, error](const QString &sql) {
            if (y.exec(sql))
                return true;
            *error = y.lastError().text() + QStringLiteral(" in ") + sql;
            return false;
        };
        if (ok && busy) {
            ok = run(QStringLiteral("SET session_replication_role = replica"));
            for (const QString &sql : busyYearRows())
                ok = ok && run(sql);
            ok = ok && run(QStringLiteral("SET session_replication_role = origin"));
            if (ok)
                if (const QSqlError e = Proc_RebuildGoodsStock(year); e.isValid()) {
                    *error = e.text();
                    ok = false;
                }
            ok = ok && run(QStringLiteral("ANALYZE"));
        }
    }
    CloseOwnConnections();
    if (!ok)
        return false;
    QDir().mkpath(root + QStringLiteral("Data"));
    QFile server(ServerInfoFilePath());
    if (!server.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("no server information file");
        return false;
    }
    server.write(QStringLiteral("[Server]\nInstanceName=%1\n").arg(database).toUtf8());
    server.close();
    SaveConnectionInfo(info);
    CurrentConnInfo = info;
    LoadSystemSettings(SystemSettingsRecord);
    SystemSettingsRecord.SaveFirmPeriodSelection = true;
    SystemSettingsRecord.SavedFirmCode = 100;
    keepChoice(SystemSettingsRecord);
    SaveSystemSettings(SystemSettingsRecord);
    return true;
}

// A data root under the kept folder (or the temporary one), made once: a root of an older shape
// or an older year schema is made again, and a server root whose database has gone.
QString dataRoot(const QString &folder, DbEngine engine, bool busy, QString *error)
{
    const bool server = engine == DbEngine::PostgreSQL;
    const QString root = folder + (server ? QStringLiteral("/pg-") : QStringLiteral("/")) + (busy ? QStringLiteral("busy") : QStringLiteral("empty"));
    const QString marker = root + QStringLiteral("/ready-y%1-g%2-s%3").arg(YearSchemaVersion).arg(kGoods).arg(kSales * kRowsPerSale);
    bool kept = QFileInfo::exists(marker);
    if (kept && server && !onServer(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {serverDataBase(busy)}, error, &kept))
        return {};
    if (kept)
        return root;
    QDir(root).removeRecursively();
    if (!QDir().mkpath(root)
        || !(server ? prepareServerRoot(root + QLatin1Char('/'), busy, error) : prepareFileRoot(root + QLatin1Char('/'), busy, error)))
        return {};
    QFile ready(marker);
    ready.open(QIODevice::WriteOnly);
    return root;
}

// The number after the text in the program's output, or -1.
double figureAfter(const QByteArray &out, const QByteArray &text)
{
    const int at = out.indexOf(text);
    return at < 0 ? -1 : out.mid(at + text.size()).split(' ').value(0).toDouble();
}

void ColdStart(benchmark::State &state, DbEngine engine, bool busy)
{
    QTemporaryDir temporary, runtime;
    const QString kept = qEnvironmentVariable("TARNOLIS_COLD_START_ROOT");
    QString error;
    const QString root = dataRoot(kept.isEmpty() ? temporary.path() : kept, engine, busy, &error);
    if (root.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../tarnolis");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNOLIS_DATA_ROOT"), root + QLatin1Char('/'));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("TARNOLIS_BENCHMARK_USER"), kUser);
    env.insert(QStringLiteral("TARNOLIS_BENCHMARK_PASSWORD"), kPassword);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    double shownMs = 0, signedInMs = 0, processMs = 0, peakMB = 0, anonymousMB = 0, fileMB = 0;
    QByteArray last;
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
        last = process.readAllStandardOutput();
        const double shown = figureAfter(last, "main window shown after ");
        if (shown < 0) {
            state.SkipWithError("the program did not sign in");
            break;
        }
        shownMs += shown;
        signedInMs += figureAfter(last, "signed in after ");
        peakMB = std::max(peakMB, figureAfter(last, "VmHWM "));
        anonymousMB = std::max(anonymousMB, figureAfter(last, "RssAnon "));
        fileMB = std::max(fileMB, figureAfter(last, "RssFile "));
    }
    state.counters["main_window_ms"] = benchmark::Counter(shownMs, benchmark::Counter::kAvgIterations);
    state.counters["signed_in_ms"] = benchmark::Counter(signedInMs, benchmark::Counter::kAvgIterations);
    state.counters["process_ms"] = benchmark::Counter(processMs, benchmark::Counter::kAvgIterations);
    // The largest of the runs: the peak resident size, and at the main window the program's own
    // (anonymous) memory and the pages mapped from files (libraries, the database read through its map).
    state.counters["peak_rss_MB"] = peakMB;
    state.counters["own_MB"] = anonymousMB;
    state.counters["file_mapped_MB"] = fileMB;
    // The last run's own lines: when it signed in and when each window at start showed.
    std::fprintf(stderr, "%s", last.constData());
    SetDataRoot(QString());
}

// The reads of the start, done plainly on the busy year: a connection, the user's row, and the
// stock-shortage list's rows (each item's sums over the year, every figure being before today)
// with the goods' and groups' names.
void ColdStartBareSql(benchmark::State &state, DbEngine engine)
{
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("TARNOLIS_COLD_START_ROOT");
    QString error;
    const QString root = dataRoot(kept.isEmpty() ? temporary.path() : kept, engine, true, &error);
    if (root.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const QString today = TFarDate::GetFarsiDateNow();
    int rows = 0;
    for (auto _ : state) {
        {
            QSqlDatabase db;
            if (engine == DbEngine::SQLite) {
                db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
                db.setDatabaseName(root + QStringLiteral("/") + kYear.toLower() + QStringLiteral(".db"));
            } else {
                db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bare"));
                db.setHostName(qEnvironmentVariable("TARNOLIS_PG_HOST"));
                db.setPort(qEnvironmentVariable("TARNOLIS_PG_PORT").toInt());
                db.setUserName(qEnvironmentVariable("TARNOLIS_PG_USER"));
                db.setDatabaseName(serverDataBase(true));
            }
            if (!db.open()) {
                state.SkipWithError(db.lastError().text().toStdString().c_str());
                break;
            }
            QSqlQuery q(db);
            if (engine == DbEngine::PostgreSQL && !q.exec(QStringLiteral("SET search_path TO ") + kYear.toLower())) {
                state.SkipWithError(q.lastError().text().toStdString().c_str());
                break;
            }
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("SELECT * FROM Users WHERE User_Name = ?"));
            q.addBindValue(kUser);
            if (!q.exec() || !q.next()) {
                state.SkipWithError("no user");
                break;
            }
            q.prepare(QStringLiteral("SELECT c.Sub_Code, g.GenAcc_Name, s.SubAcc_Name, s.Unit_Name, c.Entry_Quantity, c.Exit_Quantity, "
                                     "s.ReorderLimit FROM Jobs_GoodsCurrent c JOIN Subsidiary_Accounts s ON s.Sub_Code = c.Sub_Code "
                                     "LEFT JOIN General_Accounts g ON g.General_Code = s.General_Code WHERE c.Last_Date <= ? "
                                     "AND c.Entry_Rows + c.Exit_Rows > 0 AND (COALESCE(s.ReorderLimit, 0) * 10000 > "
                                     "c.Entry_Quantity - c.Exit_Quantity OR c.Entry_Quantity = c.Exit_Quantity) ORDER BY c.Sub_Code"));
            q.addBindValue(today);
            if (!q.exec()) {
                state.SkipWithError(q.lastError().text().toStdString().c_str());
                break;
            }
            rows = 0;
            while (q.next())
                ++rows;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    }
    state.counters["shortage_rows"] = rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<DbEngine, std::string>> engines{{DbEngine::SQLite, "SQLite"}};
    if (!qEnvironmentVariableIsEmpty("TARNOLIS_PG_HOST"))
        engines.push_back({DbEngine::PostgreSQL, "PostgreSQL"});
    for (const auto &each : engines) {
        const DbEngine engine = each.first;
        benchmark::RegisterBenchmark((each.second + "/ColdStart_BusyYear").c_str(),
                                     [engine](benchmark::State &state) { ColdStart(state, engine, true); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark((each.second + "/ColdStart_EmptyYear").c_str(),
                                     [engine](benchmark::State &state) { ColdStart(state, engine, false); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark((each.second + "/ColdStart_BusyYear_BareSQL").c_str(),
                                     [engine](benchmark::State &state) { ColdStartBareSql(state, engine); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
