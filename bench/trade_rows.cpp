// Posting invoice rows as the sale and purchase windows post them, with the row's checks, its
// stock check (for a sale), the invoice's totals and the window's re-read of the invoice, into
// a year that already holds 1,000,000 sale rows in 100,000 invoices (a best seller in every
// hundredth row). Each run posts 10,000 rows, ten to a new invoice, and reports the median and
// the 99th percentile of one row beside the same insert, stock read and totals update done by
// bare SQL with statements prepared once, one transaction per row.
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include <QElapsedTimer>

#include <algorithm>
#include <map>
#include <vector>

#include "BenchYear.h"
#include "common/DataWindowUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/storage/TemplateGoodsStock.h"

namespace {

const QString Year = QStringLiteral("BTR1403");
constexpr int Goods = 10000;
constexpr int Invoices = 100000;
constexpr int RowsPerInvoice = 10;
constexpr int PostedRows = 10000;
constexpr qint64 FirstGoods = 4000001;
constexpr qint64 BestSeller = FirstGoods + 4242;

bool seed(QSqlDatabase db, QString &error)
{
    const QStringList statements{
        QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, 'کالا')"),
        BenchNumbers(Goods) + QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name) "
                                        "SELECT 4, 401, 4000001 + i, 'کالای شماره ' || CAST(i AS TEXT), 'عدد' FROM n"),
        QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Name) VALUES ('انبار')"),
        QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName) VALUES ('خریدار', 'نمونه')"),
        // Plenty in stock of every item on the first day, then a year of sales.
        QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Person_Code, Entry_Type, "
                       "EntryType_Tag, Warehouse_Code) VALUES (1, 1, '1403/01/01', 1, 'x', 3, 1)"),
        BenchNumbers(Goods) + QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, "
                                        "UnitName, Quantity, Price) SELECT 1, i + 1, 401, 4000001 + i, 'عدد', 1000000, 1000 FROM n"),
        BenchNumbers(Invoices) + QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Person_Code, Exit_Type, "
                                           "ExitType_Tag, Warehouse_Code) SELECT i + 1, i + 1, '1403/' || "
                                           "CASE WHEN i / 8334 < 9 THEN '0' ELSE '' END || CAST(i / 8334 + 1 AS TEXT) || '/10', "
                                           "1, 'x', 3, 1 FROM n"),
        BenchNumbers(Invoices * RowsPerInvoice)
            + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, Price) "
                             "SELECT i / 10 + 1, i % 10 + 1, 401, CASE WHEN i % 100 = 7 THEN %1 ELSE 4000001 + i % %2 END, "
                             "'عدد', 1, 1500 FROM n")
                  .arg(BestSeller)
                  .arg(Goods),
        QStringLiteral("ANALYZE"),
    };
    for (const QString &sql : statements)
        if (!RunBenchSql(db, sql, error))
            return false;
    return true;
}

TBenchYear &YearOn(DbEngine engine)
{
    TBenchYear &year = BoundBenchYearOn(engine, Year, seed);
    BusinessKind = TradingBusiness;
    CurrentConnInfo.CurrentPeriod.BeginDate = QStringLiteral("1403/01/01");
    CurrentConnInfo.CurrentPeriod.EndDate = QStringLiteral("1403/12/30");
    return year;
}

// Every tenth row sells the best seller, the others items spread over the range.
qint64 goodsOfRow(qint64 serial)
{
    return serial % 10 == 0 ? BestSeller : FirstGoods + (serial * 7919) % Goods;
}

// Count new invoices after the last one, dated on the period's last day but one; first is the first's code.
bool NewInvoices(QSqlDatabase db, const TTradeSide &side, int count, qint64 &first)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(side.Header.CodeField, side.Header.Table)) || !q.next())
        return false;
    first = q.value(0).toLongLong();
    q.finish();
    QString error;
    return RunBenchSql(db,
                       BenchNumbers(count)
                           + QStringLiteral("INSERT INTO %1 (%2, Conjunction_No, %3, Person_Code, %4, %5, Warehouse_Code) "
                                            "SELECT %6 + i, %6 + i, '1403/12/29', 1, '%7', 3, 1 FROM n")
                                 .arg(side.Header.Table, side.Header.CodeField, side.Header.DateField, side.KindField,
                                      side.TagField, QString::number(first), side.TextOf(3)),
                       error);
}

void reportTimes(benchmark::State &state, std::vector<double> &micros)
{
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["rows"] = double(micros.size());
}

// Ten rows on each of PostedRows / 10 new invoices, posted through the data module's datasets.
void RowsOurs(benchmark::State &state, DbEngine engine, bool sale)
{
    BENCH_YEAR_OR_SKIP(YearOn(engine));
    const TTradeSide &side = sale ? SaleSide() : PurchaseSide();
    TDM_Tables &module = *year.module;
    DataSet &header = module.*side.HeaderTable;
    DataSet &rows = module.*side.RowTable;
    if (!module.Open(header) || !module.Open(rows))
        return state.SkipWithError("tables did not open");
    std::vector<double> micros;
    micros.reserve(PostedRows);
    QElapsedTimer timer;
    qint64 serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        micros.clear();
        // The invoices are there beforehand: what is measured is the rows.
        qint64 first = 0;
        if (!NewInvoices(module.ADOConn, side, PostedRows / RowsPerInvoice, first) || !header.requery())
            return state.SkipWithError("invoices were not made");
        state.ResumeTiming();
        for (int n = 0; n < PostedRows; ++n, ++serial) {
            if (n % RowsPerInvoice == 0) {
                state.PauseTiming();
                if (!header.locate(side.Header.CodeField, first + n / RowsPerInvoice))
                    return state.SkipWithError("invoice not found");
                state.ResumeTiming();
            }
            timer.start();
            PushNavAction(NavigatorActionStack, nbInsert);
            rows.append();
            const qint64 goods = goodsOfRow(serial);
            rows.fieldByName(QStringLiteral("Entry_No")).setValue(n % RowsPerInvoice + 1);
            rows.fieldByName(QStringLiteral("General_Code")).setValue(401);
            rows.fieldByName(QStringLiteral("Sub_Code")).setValue(goods);
            rows.fieldByName(QStringLiteral("UnitName")).setValue(QStringLiteral("عدد"));
            rows.fieldByName(QStringLiteral("Quantity")).setValue(1.0);
            rows.fieldByName(QStringLiteral("Price")).setValue(1500);
            rows.fieldByName(QStringLiteral("TaxValueApplied")).setValue(QStringLiteral("2"));
            PushNavAction(NavigatorActionStack, nbPost);
            if (!rows.post())
                return state.SkipWithError(("row: " + rows.lastRefusal().message).toStdString().c_str());
            micros.push_back(timer.nsecsElapsed() / 1000.0);
        }
    }
    reportTimes(state, micros);
}

// The same rows by bare SQL: the insert, for a sale the stock read, and the totals update.
void RowsBare(benchmark::State &state, DbEngine engine, bool sale)
{
    BENCH_YEAR_OR_SKIP(YearOn(engine));
    const TTradeSide &side = sale ? SaleSide() : PurchaseSide();
    const QString code = side.Header.CodeField;
    QSqlQuery insertRow(db), stock(db), totals(db);
    const bool prepared =
        insertRow.prepare(QStringLiteral("INSERT INTO %1 (%2, Entry_No, General_Code, Sub_Code, UnitName, Quantity, Price, "
                                            "TaxValueApplied, Tax, Duty) VALUES (?, ?, 401, ?, 'عدد', 1, 1500, '2', 135, 15)")
                                 .arg(side.DetailTable, code))
        && stock.prepare(GoodsStockFigureStatement(0, 1, QString()).sql())
        && totals.prepare(QStringLiteral("UPDATE %1 SET TotalAmount = (SELECT COALESCE(SUM(TotalPrice), 0) FROM %2 d WHERE d.%3 = ?), "
                                         "PayableAmount = (SELECT COALESCE(SUM(SumAmount), 0) FROM %2 d WHERE d.%3 = ?) WHERE %3 = ?")
                              .arg(side.Header.Table, side.DetailTable, code));
    if (!prepared)
        return state.SkipWithError("bare statements did not prepare");
    std::vector<double> micros;
    micros.reserve(PostedRows);
    QElapsedTimer timer;
    qint64 serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        micros.clear();
        qint64 first = 0;
        if (!NewInvoices(db, side, PostedRows / RowsPerInvoice, first))
            return state.SkipWithError("invoices were not made");
        state.ResumeTiming();
        for (int n = 0; n < PostedRows; ++n, ++serial) {
            const qint64 next = first + n / RowsPerInvoice;
            timer.start();
            const qint64 goods = goodsOfRow(serial);
            db.transaction();
            insertRow.bindValue(0, next);
            insertRow.bindValue(1, n % RowsPerInvoice + 1);
            insertRow.bindValue(2, goods);
            bool ok = insertRow.exec();
            if (ok && sale) {
                stock.bindValue(0, goods);
                stock.bindValue(1, 1);
                stock.bindValue(2, QStringLiteral("1403/12/29"));
                ok = stock.exec() && stock.next() && stock.value(0).toLongLong() >= 0;
                stock.finish();
            }
            for (int i = 0; i < 3; ++i)
                totals.bindValue(i, next);
            ok = ok && totals.exec() && db.commit();
            if (!ok)
                return state.SkipWithError("bare row failed");
            micros.push_back(timer.nsecsElapsed() / 1000.0);
        }
    }
    reportTimes(state, micros);
}

void RegisterOn(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    for (const bool sale : {true, false}) {
        const std::string what = sale ? "SaleRows" : "PurchaseRows";
        add(what, RowsOurs, sale)->Iterations(1);
        add(what + "_BareSQL", RowsBare, sale)->Iterations(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, RegisterOn);
}
