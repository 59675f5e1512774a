// The opening of a new year from a busy previous year: 10,000 goods items in two warehouses,
// 1,000,000 sale rows in 100,000 invoices, 100,000 purchase rows, 200,000 receipts and payments of
// 1,000 people. Each run opens the year in a transaction that is then rolled back, so every run
// finds the same previous year; beside it the bare SQL of its largest parts: the ordered read of
// the goods movements and the deletes of the previous year's documents and settled treasury rows.
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchYear.h"
#include "data/storage/TemplateGoodsStock.h"
#include "platform/TransactionGuard.h"
#include "stock/YearOpening.h"

namespace {

const QString Year = QStringLiteral("BYO1403");
constexpr int Goods = 10000;
constexpr int Invoices = 100000;
constexpr int RowsPerInvoice = 10;
constexpr int Purchases = 20000;
constexpr int RowsPerPurchase = 5;
constexpr int Receipts = 150000;
constexpr int Payments = 50000;

bool seed(QSqlDatabase db, QString &error)
{
    QStringList statements = BenchGoodsAndPeople(Goods, 1000);
    statements << QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Code, Warehouse_Name) VALUES (1, 'A'), (2, 'B')")
               << BenchTrade(Goods, Purchases, RowsPerPurchase, Invoices, RowsPerInvoice)
               // receipts and payments by cash box and two banks, every tenth payment an own cheque still open
               << BenchNumbers(Receipts)
                      + QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, PaymentType, "
                                       "Bank_Code) SELECT 1 + i % 1000, 'x', 1000 + i % 500, %1, CASE WHEN i % 3 = 0 THEN 'صندوق' "
                                       "ELSE 'بانک' END, CASE WHEN i % 3 = 0 THEN NULL ELSE i % 3 END FROM n")
                            .arg(BenchDateOf(Receipts))
               << QStringLiteral("INSERT INTO Jobs_ChecksBook (BookNo, FirstSheetSerialNo, NumberOfSheets, Bank_Code) VALUES (1, '1', %1, 1)")
                      .arg(Payments / 10)
               << BenchNumbers(Payments / 10)
                      + QStringLiteral("INSERT INTO Jobs_DetailChecks (BookNo, RowNo, Serial_No, Cheque_Status, Cheque_Amount) "
                                       "SELECT 1, i + 1, CAST(i + 1 AS TEXT), CASE WHEN i % 2 = 0 THEN 'وصول شده' ELSE 'صادر شده' END, "
                                       "900 FROM n")
               << BenchNumbers(Payments)
                      + QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, PaymentType, "
                                       "Bank_Code, BookNo, Serial_No) SELECT 1 + i % 1000, 'x', 900 + i % 300, %1, "
                                       "CASE WHEN i % 2 = 0 THEN 'صندوق' ELSE 'بانک' END, CASE WHEN i % 2 = 0 THEN NULL ELSE 1 END, "
                                       "CASE WHEN i % 10 = 0 THEN 1 END, CASE WHEN i % 10 = 0 THEN CAST(i / 10 + 1 AS TEXT) END FROM n")
                            .arg(BenchDateOf(Payments));
    // The rows go in with the stock figures made once after them, not by a trigger run per row.
    const QSqlError seeded = ProcWithStockFiguresRebuilt(db, [&] {
        return RunBenchSql(db, statements, error) ? QSqlError() : QSqlError(error, QString(), QSqlError::StatementError);
    });
    return !seeded.isValid() && RunBenchSql(db, BenchSettled(db), error);
}

void OpenYear(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    const Stock::TYearOpeningRequest request{QStringLiteral("1404/01/01"), QStringLiteral("1403/01/01"),
                                             QStringLiteral("1403/12/30"), 2};
    Stock::TYearOpeningResult result;
    for (auto _ : state) {
        TransactionGuard undo(db);
        if (!undo.isActive())
            return state.SkipWithError("no transaction");
        const QSqlError error = Stock::OpenYear(db, request, result);
        state.PauseTiming();
        undo.rollback();
        state.ResumeTiming();
        if (error.isValid())
            return state.SkipWithError(error.text().toStdString().c_str());
    }
    state.counters["documents"] = result.Documents;
    state.counters["people"] = result.PersonRows;
    state.counters["leftOut"] = double(result.LeftOut.size());
}

// The ordered read of every movement, then the deletes the opening makes with the stock triggers
// set aside, rolled back.
void OpenYearBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    const QStringList reads = {
        QStringLiteral("SELECT h.Sale_Code, h.Sale_Date, h.ExitType_Tag, h.Warehouse_Code, d.Sub_Code, d.Quantity, d.Price, "
                       "d.NetAmount FROM Jobs_Sale h JOIN Jobs_Sale_Detail d ON d.Sale_Code = h.Sale_Code "
                       "ORDER BY d.Sub_Code, h.Sale_Date, h.Sale_Code, d.Entry_No"),
        QStringLiteral("SELECT h.Purchase_Code, h.Purchase_Date, h.EntryType_Tag, h.Warehouse_Code, d.Sub_Code, d.Quantity, "
                       "d.Price FROM Jobs_Purchase h JOIN Jobs_Purchase_Detail d ON d.Purchase_Code = h.Purchase_Code "
                       "ORDER BY d.Sub_Code, h.Purchase_Date, h.Purchase_Code, d.Entry_No"),
    };
    // The stock triggers set aside for the deletes, as the opening does (the rollback brings them back).
    QStringList deletes;
    if (EngineOf(db) == DbEngine::PostgreSQL) {
        for (const char *table : {"Jobs_Sale_Detail", "Jobs_Sale", "Jobs_Purchase_Detail", "Jobs_Purchase", "Jobs_GoodsStock"})
            deletes << QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(QLatin1String(table));
    } else {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'")))
            return state.SkipWithError("no triggers read");
        while (q.next())
            deletes << QStringLiteral("DROP TRIGGER ") + q.value(0).toString();
    }
    deletes << QStringList{
        QStringLiteral("DELETE FROM Jobs_PurchaseCheckout WHERE COALESCE(Serial_No, '') = ''"),
        QStringLiteral("DELETE FROM Jobs_SaleCheckout WHERE COALESCE(Serial_No, '') = ''"),
        QStringLiteral("DELETE FROM Jobs_Sale_Detail"), QStringLiteral("DELETE FROM Jobs_Sale"),
        QStringLiteral("DELETE FROM Jobs_Purchase_Detail"), QStringLiteral("DELETE FROM Jobs_Purchase"),
        QStringLiteral("DELETE FROM Jobs_GoodsStock"), QStringLiteral("DELETE FROM Jobs_CostCheckpoint"),
    };
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString &sql : reads) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(sql))
                return state.SkipWithError("read failed");
            while (q.next())
                sum += q.value(0).toLongLong() + q.value(4).toLongLong() + qint64(q.value(5).toDouble());
        }
        benchmark::DoNotOptimize(sum);
        TransactionGuard undo(db);
        QString error;
        if (!undo.isActive() || !RunBenchSql(db, deletes, error))
            return state.SkipWithError(error.toStdString().c_str());
        state.PauseTiming();
        undo.rollback();
        state.ResumeTiming();
    }
}

void RegisterOn(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    add("OpenYear", OpenYear)->Iterations(2);
    add("OpenYear_BareSQL", OpenYearBare)->Iterations(2);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, RegisterOn);
}
