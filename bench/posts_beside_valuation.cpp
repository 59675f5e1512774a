// Sale rows posted while a valuation writes its checkpoints beside them, on a year of 100,000
// goods: a valuation of every item writes 100,000 checkpoints at once, on a connection of its own,
// again and again (a month at a time, the month's earlier ones removed first), while 2,000 sale
// rows are posted one to a transaction, as a window posts them, their stock figures and the
// checkpoints they change kept by the year's triggers. The rows' median, 99th percentile and
// longest time beside the same posts with no valuation writing: what a post waits for the
// checkpoints shows in the difference. Then a document of 1,000 rows in one statement, beside
// the same rows into a table without triggers and the figures' one grouped write done by hand.
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "BenchYear.h"
#include "data/storage/CostCheckpoints.h"
#include "data/storage/DbConnection.h"
#include "data/MethodsUnit.h"

namespace {

const QString Year = QStringLiteral("BPV1403");
constexpr int Goods = 100000;
constexpr int PostedRows = 2000;
constexpr int DocumentRows = 1000;
constexpr qint64 FirstGoods = 4000001;

bool seed(QSqlDatabase db, QString &error)
{
    QStringList statements = BenchGoodsAndPeople(Goods, 10);
    statements << QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Person_Code, Entry_Type, "
                                 "EntryType_Tag, Warehouse_Code) VALUES (1, 1, '1403/01/01', 1, 'x', 3, 1)")
               << BenchNumbers(Goods)
                      + QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, UnitName, "
                                       "Quantity, Price) SELECT 1, i + 1, 401 + i % 100, 4000001 + i, 'عدد', 1000000, 1000 FROM n")
               << BenchSettled(db);
    return RunBenchSql(db, statements, error);
}

// The checkpoints of every goods item written again and again on a connection of its own.
class TCheckpointWriter
{
public:
    explicit TCheckpointWriter(const TBenchYear &year)
    {
        const TConnectionInfo info = year.info;
        const QString database = year.name;
        m_thread.reset(QThread::create([this, info, database] {
            const QString name = QStringLiteral("checkpoint-writer");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(info.LocalDBConnection ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
                QSqlError error;
                if (!OpenDatabase(db, TMethods::GetConnectionString(info, database), &error)) {
                    m_error = error.text();
                    return;
                }
                // A goods item's state as a costing of a few layers states it.
                std::vector<Stock::TCheckpointState> states;
                for (int i = 0; i < Goods; ++i)
                    states.emplace_back(FirstGoods + i, QStringLiteral("10000000:1000;20000000:1100;0;0;0;0;0;0"));
                for (int month = 1; !m_stop; month = month % 11 + 1) {
                    const QString text = QStringLiteral("1403/%1").arg(month, 2, 10, QLatin1Char('0'));
                    QSqlQuery forget(db);
                    forget.exec(QStringLiteral("DELETE FROM Jobs_CostCheckpoint WHERE Checkpoint_Month = '%1'").arg(text));
                    std::int64_t stamp = 0;
                    bool written = false;
                    ++m_begun;
                    error = Stock::ReadCheckpointStamp(db, stamp);
                    if (!error.isValid())
                        error = Stock::WriteCheckpoints(db, 0, text, stamp, states, written);
                    if (error.isValid())
                        m_error = error.text();
                    else
                        ++m_writes;
                    // As valuations follow each other, not one write upon another: SQLite lets a
                    // waiting writer in only when it asks at a moment the lock is free.
                    QThread::msleep(50);
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }));
        m_thread->start();
    }
    ~TCheckpointWriter() { stop(); }
    void stop()
    {
        m_stop = true;
        m_thread->wait();
    }
    int writes() const { return m_writes; }
    int begun() const { return m_begun; }
    QString error() const { return m_error; }

private:
    QString m_error; // the last write's failure (read once the thread has ended)
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_writes{0}, m_begun{0};
    std::unique_ptr<QThread> m_thread;
};

void reportTimes(benchmark::State &state, std::vector<double> &micros)
{
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
    state.counters["rows"] = double(micros.size());
}

// A new sale document dated at the year's end; its code.
qint64 NewSale(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(Sale_Code), 0) + 1 FROM Jobs_Sale")) || !q.next())
        return 0;
    const qint64 code = q.value(0).toLongLong();
    q.finish();
    QString error;
    return RunBenchSql(db,
                       QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Person_Code, Exit_Type, ExitType_Tag, "
                                      "Warehouse_Code) VALUES (%1, %1, '1403/12/29', 1, 'x', 3, 1)")
                           .arg(code),
                       error)
        ? code
        : 0;
}

// Each row its own transaction; with beside, while the checkpoints are written.
void Posts(benchmark::State &state, DbEngine engine, bool beside)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, "
                                       "Price) VALUES (?, ?, 401, ?, 'عدد', 1, 1500)")))
        return state.SkipWithError("insert did not prepare");
    std::unique_ptr<TCheckpointWriter> writer;
    if (beside) {
        writer = std::make_unique<TCheckpointWriter>(year);
        QThread::msleep(200); // its first write under way
    }
    std::vector<double> micros;
    QElapsedTimer timer;
    qint64 serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        micros.clear();
        const qint64 sale = NewSale(db);
        if (!sale)
            return state.SkipWithError("no sale document");
        state.ResumeTiming();
        for (int n = 0; n < PostedRows; ++n, ++serial) {
            timer.start();
            db.transaction();
            insert.bindValue(0, sale);
            insert.bindValue(1, n + 1);
            insert.bindValue(2, FirstGoods + (serial * 7919) % Goods);
            if (!insert.exec() || !db.commit()) {
                const std::string error = insert.lastError().text().toStdString();
                db.rollback();
                return state.SkipWithError(error.c_str());
            }
            micros.push_back(timer.nsecsElapsed() / 1000.0);
        }
    }
    if (writer) {
        state.counters["checkpoint_writes_begun"] = writer->begun();
        writer->stop();
        state.counters["checkpoint_writes_ended"] = writer->writes();
        if (!writer->error().isEmpty())
            return state.SkipWithError(("the checkpoints beside the posts failed: " + writer->error()).toStdString().c_str());
    }
    reportTimes(state, micros);
}

void PostsAlone(benchmark::State &state, DbEngine engine) { Posts(state, engine, false); }
void PostsBesideCheckpoints(benchmark::State &state, DbEngine engine) { Posts(state, engine, true); }

// The rows of a document of DocumentRows rows, as one statement's SELECT.
QString documentRows(qint64 sale)
{
    return BenchNumbers(DocumentRows)
        + QStringLiteral("SELECT %1, i + 1, 401, 4000001 + (i * 7919) % %2, 'عدد', 1, 1500 FROM n").arg(sale).arg(Goods);
}

// A document's rows in one statement: the triggers keep their figures and checkpoints.
void DocumentOurs(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    QString error;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 sale = NewSale(db);
        state.ResumeTiming();
        if (!sale
            || !RunBenchSql(db,
                            QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, "
                                           "Quantity, Price) ")
                                + documentRows(sale),
                            error))
            return state.SkipWithError(error.toStdString().c_str());
    }
    state.counters["rows"] = DocumentRows;
}

// The same rows into a table of the same columns without triggers, and their figures written by
// hand in one grouped statement.
void DocumentBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, Year, seed));
    QString error;
    if (!RunBenchSql(db, QStringLiteral("CREATE TABLE IF NOT EXISTS Bench_Sale_Rows (Sale_Code INTEGER, Entry_No INTEGER, "
                                        "General_Code INTEGER, Sub_Code INTEGER, UnitName TEXT, Quantity REAL, Price BIGINT, "
                                        "PRIMARY KEY (Sale_Code, Entry_No))"),
                     error))
        return state.SkipWithError(error.toStdString().c_str());
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 sale = NewSale(db);
        state.ResumeTiming();
        const QStringList statements{
            QStringLiteral("INSERT INTO Bench_Sale_Rows ") + documentRows(sale),
            QStringLiteral("INSERT INTO Jobs_GoodsStock (Sub_Code, Warehouse_Code, Stock_Date, Quantity, Entry_Quantity, "
                           "Exit_Quantity, Entry_Value, Exit_Value, Entry_Rows, Exit_Rows) SELECT Sub_Code, 1, '1403/12/29', "
                           "-SUM(Quantity) * 10000, 0, SUM(Quantity) * 10000, 0, SUM(Quantity * Price), 0, COUNT(*) "
                           "FROM Bench_Sale_Rows WHERE Sale_Code = %1 GROUP BY Sub_Code ON CONFLICT (Sub_Code, Warehouse_Code, "
                           "Stock_Date) DO UPDATE SET Quantity = Jobs_GoodsStock.Quantity + EXCLUDED.Quantity")
                .arg(sale),
        };
        if (!sale || !db.transaction() || !RunBenchSql(db, statements, error) || !db.commit()) {
            db.rollback();
            return state.SkipWithError(("bare document: " + error).toStdString().c_str());
        }
    }
    state.counters["rows"] = DocumentRows;
}

void RegisterOn(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    add("SaleRowPosts", PostsAlone)->Iterations(1);
    add("SaleRowPostsBesideCheckpointWrites", PostsBesideCheckpoints)->Iterations(1);
    add("SaleDocumentOf1000RowsInOneStatement", DocumentOurs)->Iterations(20);
    add("SaleDocumentOf1000RowsInOneStatement_BareSQL", DocumentBare)->Iterations(20);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, RegisterOn);
}
