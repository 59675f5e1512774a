// Opening a year's worth of rows into a dataset, as a grid does when its window is shown.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/DataSet.h"
#include "platform/TransactionGuard.h"

// Fills an SQLite table in a temporary directory with state.range(0) rows, then times building,
// opening and counting a DataSet over it. The filling comes before the state loop and so stays out
// of the timing. The handles to the connection live in an inner block, because removeDatabase()
// needs them gone first.
static void BM_OpenSaleRows(benchmark::State &state)
{
    int argc = 0;
    // Static, because the library calls this function several times and a process may hold only
    // one application object.
    static QCoreApplication *app = new QCoreApplication(argc, nullptr);
    Q_UNUSED(app);
    QTemporaryDir dir;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(dir.filePath(QStringLiteral("year.db")));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE Jobs_Sale_Detail (Sale_Code INTEGER, Entry_No INTEGER, General_Code INTEGER, "
                              "Sub_Code INTEGER, UnitName TEXT, Quantity REAL, Price INTEGER, DiscountAmount INTEGER, "
                              "Tax INTEGER, Duty INTEGER, Barcode TEXT, PRIMARY KEY (Sale_Code, Entry_No))"));
        TransactionGuard guard(db);
        q.prepare(QStringLiteral("INSERT INTO Jobs_Sale_Detail VALUES (?, ?, 4, ?, 'عدد', 2.5, 125000, 0, 11250, 0, '6260000000001')"));
        for (int i = 0; i < state.range(0); ++i) {
            // Five entries to a sale keep the primary key unique: i = 7 gives sale 2, entry 3.
            q.addBindValue(i / 5 + 1);
            q.addBindValue(i % 5 + 1);
            q.addBindValue(40000 + i % 300);
            q.exec();
        }
        guard.commit();
        for (auto _ : state) {
            DataSet ds(db, QStringLiteral("Tbl_JobSaleDetail"));
            ds.setTableName(QStringLiteral("Jobs_Sale_Detail"));
            ds.open();
            benchmark::DoNotOptimize(ds.recordCount());
        }
        // Makes the report show rows opened per second.
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
}
BENCHMARK(BM_OpenSaleRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
