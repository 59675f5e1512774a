// A dataset over a million sale rows (100,000 invoices of ten rows), on SQLite and on
// PostgreSQL: open, last, locate by key, move by a page and post one row, each beside bare
// SQL doing the same work in the same run.
//
// PostgreSQL runs on the test server (source tools/pg-test-server.sh first); without it only
// the SQLite figures are printed.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "platform/DataSet.h"
#include "platform/TransactionGuard.h"

namespace {

// Each benchmark takes its database by number, 0 for SQLite and 1 for PostgreSQL, from engine(),
// which connects and fills the table at the first request and returns the same Engine afterwards.
// The DataSet_ functions work through openSaleRows(), while their BareSql_ partners send their own
// statements through exec(). Partners that search for random sales start from the same seed, so
// they draw the same series. The table is shared by the whole run: PostRow changes one row's
// quantity but adds and removes nothing, so the count checked by DataSet_Open holds.
constexpr int kRows = 1000000;
constexpr int kRowsPerInvoice = 10;
// Taken from the dataset itself, so the LIMIT of the bare statements follows any change of its
// page size.
constexpr int kPage = DataSet::PageSize;

// One database under test. The two instances live in engine(), and the other functions take them
// by reference.
struct Engine
{
    QSqlDatabase db;
    QString table;
    // True only when connecting, the setup statements and the filling all succeeded; SKIP_WITHOUT
    // tests it.
    bool ready = false;
};

// Made at the first call and kept until the process ends, since the SQLite file inside it serves
// every benchmark on that engine.
QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Prints the error with its statement and returns false, so that callers can chain steps with &&
// and stop at the first failure.
bool run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    std::fprintf(stderr, "%s\n  in %s\n", qPrintable(q.lastError().text()), qPrintable(sql));
    return false;
}

// The rows of a year's sale detail table, built once per engine.
bool fill(Engine &e, bool pg)
{
    // PostgreSQL's INTEGER has 32 bits, while SQLite's holds up to 64; BIGINT gives both the same
    // range.
    const QString integer = pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
    // i = 23 gives sale 3, entry 4 and sub code 401023. The space after each modulo sign matters:
    // arg() would take a percent sign directly followed by a digit for a place marker.
    const QString values = QStringLiteral("i / %1 + 1, i % %1 + 1, 401, 401000 + i % 300, 'عدد', 2.5, 125000, 0, 11250, 0, "
                                          "'6260000000001'")
                               .arg(kRowsPerInvoice);
    if (!run(e.db, QStringLiteral("CREATE TABLE %1 (Sale_Code %2 NOT NULL, Entry_No %2 NOT NULL, General_Code %2, "
                                  "Sub_Code %2, UnitName VARCHAR(20), Quantity REAL, Price %2, DiscountAmount %2, "
                                  "Tax %2, Duty %2, Barcode VARCHAR(13), PRIMARY KEY (Sale_Code, Entry_No))")
                       .arg(e.table, integer)))
        return false;
    // The two-argument arg() puts in table and values at once, and the next one fills %3 with
    // 999999, so i runs from 0 and makes exactly kRows rows. VACUUM has a call of its own because
    // PostgreSQL refuses it inside a transaction block; it also updates the visibility map that
    // index-only scans use.
    if (pg)
        return run(e.db, QStringLiteral("INSERT INTO %1 SELECT %2 FROM generate_series(0, %3) AS g(i)")
                             .arg(e.table, values)
                             .arg(kRows - 1))
               && run(e.db, QStringLiteral("VACUUM ANALYZE %1").arg(e.table));
    // The recursion adds i + 1 while i is below 999999, so the last row made is 999999, as on
    // PostgreSQL. ANALYZE then gathers the statistics the query planner uses.
    return run(e.db, QStringLiteral("WITH RECURSIVE g(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM g WHERE i < %3) "
                                    "INSERT INTO %1 SELECT %2 FROM g")
                         .arg(e.table, values)
                         .arg(kRows - 1))
           && run(e.db, QStringLiteral("ANALYZE"));
}

// The argument indexes both arrays, so it must be 0 or 1. Connecting and filling happen inside the
// first benchmark that asks, before its timed loop starts.
Engine &engine(int which)
{
    static Engine engines[2];
    static bool tried[2] = {false, false};
    Engine &e = engines[which];
    if (tried[which])
        return e;
    // Set before the work, so a failed engine is not tried again: later calls return at once with
    // ready still false.
    tried[which] = true;
    if (which == 0) {
        e.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_sqlite"));
        e.db.setDatabaseName(tempDir().filePath(QStringLiteral("year.db")));
        e.table = QStringLiteral("Jobs_Sale_Detail");
        // as the program opens a year
        e.ready = e.db.open() && run(e.db, QStringLiteral("PRAGMA journal_mode = WAL"))
                  && run(e.db, QStringLiteral("PRAGMA foreign_keys = ON")) && fill(e, false);
    } else {
        e.db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_pg"));
        e.db.setHostName(qEnvironmentVariable("TARNOLIS_PG_HOST", QStringLiteral("127.0.0.1")));
        // The integer reader returns 0 for a variable that is unset or not a number, and 0 selects
        // the default port.
        e.db.setPort(qEnvironmentVariableIntValue("TARNOLIS_PG_PORT") ? qEnvironmentVariableIntValue("TARNOLIS_PG_PORT") : 55432);
        e.db.setUserName(qEnvironmentVariable("TARNOLIS_PG_USER", QStringLiteral("tarnolis_test")));
        e.db.setDatabaseName(qEnvironmentVariable("TARNOLIS_PG_DATABASE", QStringLiteral("tarnolis_test")));
        e.table = QStringLiteral("benchpaging.Jobs_Sale_Detail");
        // The schema left by an earlier run must go first, or CREATE SCHEMA would fail; CASCADE
        // takes its table along. Raising the message level beforehand silences the notices that
        // DROP sends.
        e.ready = e.db.open() && run(e.db, QStringLiteral("SET client_min_messages = warning"))
                  && run(e.db, QStringLiteral("DROP SCHEMA IF EXISTS benchpaging CASCADE"))
                  && run(e.db, QStringLiteral("CREATE SCHEMA benchpaging")) && fill(e, true);
        if (!e.ready)
            std::fprintf(stderr, "PostgreSQL figures skipped: %s\n", qPrintable(e.db.lastError().text()));
    }
    return e;
}

// The caller owns the open dataset. DataSet_Open makes one in each iteration, the other benchmarks
// one before their loop.
std::unique_ptr<DataSet> openSaleRows(Engine &e)
{
    auto ds = std::make_unique<DataSet>(e.db, QStringLiteral("Tbl_JobSaleDetail"));
    ds->setTableName(e.table);
    ds->open();
    return ds;
}

// Reads every value of every row, as the dataset does.
int readAll(QSqlQuery &q)
{
    int rows = 0;
    // Asked once before the loop, because record() builds a whole record object at each call.
    const int n = q.record().count();
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(q.value(i));
        ++rows;
    }
    return rows;
}

// Binds by position, so the values must stand in the order of the question marks. Preparing again
// discards the former result, which lets one query object run several statements in turn.
bool exec(QSqlQuery &q, const QString &sql, const QVariantList &values = {})
{
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

// What a requery reads (the count, the first page), run untimed before each timed step on both
// sides, so both find the database's caches alike.
void readAsRequery(Engine &e)
{
    QSqlQuery q(e.db);
    // Has to be set before the statement is prepared. It lets the driver drop each row after it is
    // read instead of keeping the result for moving backwards.
    q.setForwardOnly(true);
    exec(q, QStringLiteral("SELECT COUNT(*) FROM %1").arg(e.table));
    q.next();
    exec(q, QStringLiteral("SELECT * FROM %1 ORDER BY Sale_Code, Entry_No LIMIT ?").arg(e.table), {kPage});
    readAll(q);
}

// A macro because its return has to leave the benchmark function itself, before the timed loop; it
// needs a variable called state in scope.
#define SKIP_WITHOUT(e)                                                                                              \
    if (!(e).ready) {                                                                                                \
        state.SkipWithError("engine not available");                                                                 \
        return;                                                                                                      \
    }

QString engineLabel(int which) { return which == 0 ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"); }

// ---------------------------------------------------------------- open

void DataSet_Open(benchmark::State &state)
{
    Engine &e = engine(int(state.range(0)));
    SKIP_WITHOUT(e);
    for (auto _ : state) {
        auto ds = openSaleRows(e);
        // The count must cover the whole table and not just the rows loaded so far. The dataset is
        // also destroyed within the iteration, so that cost is timed too.
        if (ds->recordCount() != kRows)
            state.SkipWithError("wrong count");
    }
    state.SetLabel(engineLabel(int(state.range(0))).toStdString());
}

void BareSql_Open(benchmark::State &state)
{
    Engine &e = engine(int(state.range(0)));
    SKIP_WITHOUT(e);
    for (auto _ : state) {
        QSqlQuery q(e.db);
        q.setForwardOnly(true);
        // The same two statements as in readAsRequery(), but here they are what is timed.
        exec(q, QStringLiteral("SELECT COUNT(*) FROM %1").arg(e.table));
        q.next();
        benchmark::DoNotOptimize(q.value(0));
        exec(q, QStringLiteral("SELECT * FROM %1 ORDER BY Sale_Code, Entry_No LIMIT ?").arg(e.table), {kPage});
        readAll(q);
    }
    state.SetLabel(engineLabel(int(state.range(0))).toStdString());
}

// ---------------------------------------------------------------- last

void DataSet_Last(benchmark::State &state)
{
    Engine &e = engine(int(state.range(0)));
    SKIP_WITHOUT(e);
    auto ds = openSaleRows(e);
    for (auto _ : state) {
        // Without the untimed requery, every last() after the first would start from a dataset
        // already standing at the end.
        state.PauseTiming();
        ds->requery(); // nothing held but the first page
        state.ResumeTiming();
        ds->last();
    }
    state.SetLabel(engineLabel(int(state.range(0))).toStdString());
}

void BareSql_Last(benchmark::State &state)
{
    Engine &e = engine(int(state.range(0)));
    SKIP_WITHOUT(e);
    for (auto _ : state) {
        state.PauseTiming();
        readAsRequery(e);
        state.ResumeTiming();
        QSqlQuery q(e.db);
        q.setForwardOnly(true);
        // Reading the key order backwards lets the database start at sale 100000, entry 10 and
        // stop after one page. The rows arrive last first, which makes no difference to readAll().
        exec(q, QStringLiteral("SELECT * FROM %1 ORDER BY Sale_Code DESC, Entry_No DESC LIMIT ?").arg(e.table), {kPage});
        readAll(q);
    }
    state.SetLabel(engineLabel(int(state.range(0))).toStdString());
}

// ---------------------------------------------------------------- locate by key

void DataSet_LocateKey(benchmark::State &state)
{
    Engine &e = engine(int(state.range(0)));
    SKIP_WITHOUT(e);
    auto ds = openSaleRows(e);
    QRandomGenerator random(1);
    for (auto _ : state) {
        state.PauseTiming();
        ds->requery();
        // bounded() gives 0 to 99999, so the sale lies between 1 and 100000. Each of those has an
        // entry 1, so a failed locate is a real error.
        const qint64 sale = 1 + random.bounded(kRows / kRowsPerInvoice);
        state.ResumeTiming();
        if (!ds->locateKey({sale, 1}))
            state.SkipWithError("not found");
    }
    state.SetLabel(engineLabel(int(state.range(0))).toStdString());
}

// The row by its key, and its place: the rows before it.
void bareLocate(Engine &e, qint64 sale)
{
    QSqlQuery q(e.db);
    q.setForwardOnly(true);
    exec(q, QStringLiteral("SELECT * FROM %1 WHERE Sale_Code = ? AND Entry_No = ?").arg(e.table), {sale, 1});
    readAll(q);
    // The row comparison alone decides the result; the condition on Sale_Code adds a simple bound
    // on the first key column. For sale 3, entry 1 the count is 20, which is also the row's place
    // counted from zero.
    exec(q, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Sale_Code <= ? AND (Sale_Code, Entry_No) < (?, ?)").arg(e.table),
         {sale, sale, 1});
    q.next();
    benchmark::DoNotOptimize(q.value(0));
}

// Locating again and again in an open dataset (a search box on a window): after the second far
// seek the dataset marks its way through the table and counts a few thousand rows at most.
void DataSet_LocateKeyAgain(benchmark::State &state)
{
    Engine &e = engine(int(state.range(0)));
    SKIP_WITHOUT(e);
    auto ds = openSaleRows(e);
    QRandomGenerator random(2);
    // No requery here, unlike DataSet_LocateKey: what the dataset has learned from earlier seeks
    // is part of what is measured.
    for (auto _ : state) {
        const qint64 sale = 1 + random.bounded(kRows / kRowsPerInvoice);
        if (!ds->locateKey({sale, 1}))
            state.SkipWithError("not found");
    }
    state.SetLabel(engineLabel(int(state.range(0))).toStdString());
}

void BareSql_LocateKeyAgain(benchmark::State &state)
{
    Engine &e = engine(int(state.range(0)));
    SKIP_WITHOUT(e);
    QRandomGenerator random(2);
    for (auto _ : state) {
        const qint64 sale = 1 + random.bounded(kRows / kRowsPerInvoice);
        // Nothing carries over between iterations, so the count starts from the top each time: for
        // sale 50001 it covers 500,000 rows.
        bareLocate(e, sale);
    }
    state.SetLabel(engineLabel(int(state.range(0))).toStdString());
}

void BareSql_LocateKey(benchmark::State &state)
{
    Engine &e = engine(int(state.range(0)));
    SKIP_WITHOUT(e);
    QRandomGenerator random(1);
    for (auto _ : state) {
        state.PauseTiming();
        readAsRequery(e);
        const qint64 sale = 1 + random.bounded(kRows / kRowsPerInvoice);
        state.ResumeTiming();
        bareLocate(e, sale);
    }
    state.SetLabel(engineLabel(int(state.range(0))).toStdString());
}

// ---------------------------------------------------------------- move by a page

void DataSet_MoveByPage(benchmark::State &state)
{
    Engine &e = engine(int(state.range(0)));
    SKIP_WITHOUT(e);
    auto ds = openSaleRows(e);
    for (auto _ : state) {
        // A move shorter than a page means the end was reached, so the next iteration starts again
        // from the first row. That return is timed as well.
        if (ds->moveBy(kPage) != kPage)
            ds->first();
    }
    state.SetLabel(engineLabel(int(state.range(0))).toStdString());
}

void BareSql_MoveByPage(benchmark::State &state)
{
    Engine &e = engine(int(state.range(0)));
    SKIP_WITHOUT(e);
    // Keys start at (1, 1), so (0, 0) lies before every row and the same statement can fetch the
    // first page.
    QVariant sale = 0, entry = 0;
    for (auto _ : state) {
        QSqlQuery q(e.db);
        q.setForwardOnly(true);
        // Continues strictly after the last key read: after (5, 7) comes (5, 8). The bound on
        // Sale_Code must therefore be >= and not >, or the rest of sale 5 would be lost.
        exec(q, QStringLiteral("SELECT * FROM %1 WHERE Sale_Code >= ? AND (Sale_Code, Entry_No) > (?, ?) "
                               "ORDER BY Sale_Code, Entry_No LIMIT ?")
                    .arg(e.table),
             {sale, sale, entry, kPage});
        int rows = 0;
        const int n = q.record().count();
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(q.value(i));
            // This is why readAll() is not used here: the last row's key has to survive as the
            // start of the next page.
            sale = q.value(0);
            entry = q.value(1);
            ++rows;
        }
        // A short page is the last one. If the table ends exactly on a page border, the next page
        // is empty and rows is 0, which also leads back to the start.
        if (rows < kPage)
            sale = entry = 0;
    }
    state.SetLabel(engineLabel(int(state.range(0))).toStdString());
}

// ---------------------------------------------------------------- post one row

void DataSet_PostRow(benchmark::State &state)
{
    Engine &e = engine(int(state.range(0)));
    SKIP_WITHOUT(e);
    auto ds = openSaleRows(e);
    ds->locateKey({50000, 5});
    int quantity = 0;
    for (auto _ : state) {
        ds->edit();
        // Runs through 1 to 9 and round again, so two successive posts never write the same
        // quantity.
        ds->fieldByName(QStringLiteral("Quantity")).setValue(1 + quantity++ % 9);
        if (!ds->post())
            state.SkipWithError("post failed");
    }
    state.SetLabel(engineLabel(int(state.range(0))).toStdString());
}

// The update and the row read back, in one transaction.
void BareSql_PostRow(benchmark::State &state)
{
    Engine &e = engine(int(state.range(0)));
    SKIP_WITHOUT(e);
    int quantity = 0;
    for (auto _ : state) {
        TransactionGuard guard(e.db);
        QSqlQuery q(e.db);
        exec(q, QStringLiteral("UPDATE %1 SET Quantity = ? WHERE Sale_Code = ? AND Entry_No = ?").arg(e.table),
             {double(1 + quantity++ % 9), 50000, 5});
        exec(q, QStringLiteral("SELECT * FROM %1 WHERE Sale_Code = ? AND Entry_No = ?").arg(e.table), {50000, 5});
        readAll(q);
        // Ends the SELECT before the commit, so no statement is still active on the connection
        // when the transaction closes.
        q.finish();
        guard.commit();
    }
    state.SetLabel(engineLabel(int(state.range(0))).toStdString());
}

} // namespace

// Pastes the name onto both prefixes, so a new pair needs both functions. Arg(0) and Arg(1) become
// the number given to engine().
#define PAIR(name)                                                                                                   \
    BENCHMARK(DataSet_##name)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);                                        \
    BENCHMARK(BareSql_##name)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)

PAIR(Open);
PAIR(Last);
PAIR(LocateKey);
PAIR(LocateKeyAgain);
PAIR(MoveByPage);
PAIR(PostRow);

int main(int argc, char **argv)
{
    // The application object must exist before a benchmark makes engine() load a Qt database
    // driver, hence a main() written out here.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
