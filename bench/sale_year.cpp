// The sale window on a year of 1,000,000 sale rows in 100,000 invoices, through the data module
// as the program runs it: binding the year, opening the window's datasets, going to the last
// invoice and locating an invoice by its code. Each figure of ours stands beside bare SQL doing the
// same work. A row's post, through the sale rules with its totals and stock, is bench/trade_rows.
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchYear.h"
#include "data/MethodsConnection.h"
#include "data/storage/TableNames.h"

namespace {

namespace Sale = Db::Jobs_Sale;

const QString Year = QStringLiteral("BNS1403");
constexpr int Invoices = 100000;
constexpr int RowsPerInvoice = 10;

bool seed(QSqlDatabase db, QString &error)
{
    const QStringList statements{
        BenchNumbers(Invoices) + QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Person_Code, Exit_Type, "
                                           "ExitType_Tag, Warehouse_Code, TotalAmount) SELECT i + 1, i + 1, '1403/' || "
                                           "CASE WHEN i / 8334 < 9 THEN '0' ELSE '' END || CAST(i / 8334 + 1 AS TEXT) || '/10', "
                                           "1 + i % 1000, 'x', 3, 1, 15000 FROM n"),
        BenchNumbers(Invoices * RowsPerInvoice)
            + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, Price) "
                             "SELECT i / 10 + 1, i % 10 + 1, 401, 4000001 + ((i % 100000) * 7919) % 100000, 'عدد', 1, 1500 FROM n"),
        QStringLiteral("ANALYZE"),
    };
    return RunBenchSql(db, statements, error);
}

// The year, bound as the program binds it.
TBenchYear &YearOn(DbEngine engine)
{
    return BoundBenchYearOn(engine, Year, seed);
}

#define YEAR_OR_SKIP(engine)                                                                                 \
    BENCH_YEAR_OR_SKIP(YearOn(engine));                                                                      \
    TDM_Tables &module = *year.module;                                                                       \
    (void)module

// Rows of a statement, read to the end.
int ReadAll(QSqlQuery &q)
{
    int count = 0;
    while (q.next())
        ++count;
    return count;
}

bool Exec(QSqlQuery &q, const QVariantList &values = {})
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    return q.exec();
}

// ---- binding the year ----

// Binding again, as a change of year on the same server does.
void BindOurs(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    for (auto _ : state)
        if (!TMethods::ConnectToDataBaseAll(year.info))
            return state.SkipWithError("binding failed");
}

// The first binding, with no connection open yet (the start of the program).
void BindFirstOurs(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    for (auto _ : state) {
        state.PauseTiming();
        module.ADOConn.close();
        state.ResumeTiming();
        if (!TMethods::ConnectToDataBaseAll(year.info))
            return state.SkipWithError("binding failed");
    }
}

// A new connection and the schema version read.
void BindFirstBare(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    const QString connection = QStringLiteral("bare-bind");
    for (auto _ : state) {
        {
            QSqlDatabase db = module.ADOConn.cloneDatabase(module.ADOConn, connection);
            if (!db.open())
                return state.SkipWithError("no connection");
            QSqlQuery q(db);
            if (engine == DbEngine::PostgreSQL)
                q.exec(QStringLiteral("SET search_path TO ") + Year.toLower());
            if (!q.exec(QStringLiteral("SELECT Version FROM SchemaInfo WHERE Kind = 'year'")) || !q.next())
                return state.SkipWithError("no version");
        }
        QSqlDatabase::removeDatabase(connection);
    }
}

// The schema version read over the connection made ready for the year: on a server the open
// connection's search path set, on SQLite the file opened again.
void BindBare(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    if (engine == DbEngine::SQLite)
        return BindFirstBare(state, engine);
    QSqlQuery q(module.ADOConn);
    for (auto _ : state)
        if (!q.exec(QStringLiteral("SET search_path TO ") + Year.toLower())
            || !q.exec(QStringLiteral("SELECT Version FROM SchemaInfo WHERE Kind = 'year'")) || !q.next())
            return state.SkipWithError("no version");
}

// ---- opening the sale window's datasets: the invoices, and the rows of the current one ----

void OpenOurs(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    for (auto _ : state) {
        module.Tbl_JobSaleDetail.close();
        module.Tbl_JobSales.close();
        if (!module.Open(module.Tbl_JobSaleDetail))
            return state.SkipWithError("open failed");
        benchmark::DoNotOptimize(module.Tbl_JobSales.recordCount());
    }
    state.counters["invoices"] = module.Tbl_JobSales.recordCount();
    state.counters["rows"] = module.Tbl_JobSaleDetail.recordCount();
}

// The count and first page of the invoices, and the first invoice's rows.
void OpenBare(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    QSqlQuery count(module.ADOConn), page(module.ADOConn), rows(module.ADOConn);
    count.prepare(QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale"));
    page.prepare(QStringLiteral("SELECT * FROM Jobs_Sale ORDER BY Sale_Code LIMIT 100"));
    rows.prepare(QStringLiteral("SELECT * FROM Jobs_Sale_Detail WHERE Sale_Code = ? ORDER BY Entry_No"));
    for (auto _ : state) {
        if (!Exec(count) || !count.next() || !Exec(page) || !page.next())
            return state.SkipWithError("read failed");
        const QVariant first = page.value(0);
        ReadAll(page);
        if (!Exec(rows, {first}))
            return state.SkipWithError("read failed");
        benchmark::DoNotOptimize(ReadAll(rows));
    }
}

// ---- going to the last invoice (its rows follow) ----

void LastOurs(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    if (!module.Open(module.Tbl_JobSaleDetail))
        return state.SkipWithError("open failed");
    for (auto _ : state) {
        state.PauseTiming();
        module.Tbl_JobSales.first();
        state.ResumeTiming();
        module.Tbl_JobSales.last();
        benchmark::DoNotOptimize(module.Tbl_JobSaleDetail.recordCount());
    }
    if (module.Tbl_JobSales.value(Sale::Sale_Code).asInt64() != Invoices
        || module.Tbl_JobSaleDetail.recordCount() != RowsPerInvoice)
        state.SkipWithError("not on the last invoice with its rows");
}

void LastBare(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    QSqlQuery last(module.ADOConn), rows(module.ADOConn);
    last.prepare(QStringLiteral("SELECT * FROM Jobs_Sale ORDER BY Sale_Code DESC LIMIT 100"));
    rows.prepare(QStringLiteral("SELECT * FROM Jobs_Sale_Detail WHERE Sale_Code = ? ORDER BY Entry_No"));
    for (auto _ : state) {
        if (!Exec(last) || !last.next())
            return state.SkipWithError("read failed");
        const QVariant code = last.value(0);
        ReadAll(last);
        if (!Exec(rows, {code}))
            return state.SkipWithError("read failed");
        benchmark::DoNotOptimize(ReadAll(rows));
    }
}

// ---- locating an invoice by its code (its rows follow) ----

void LocateOurs(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    if (!module.Open(module.Tbl_JobSaleDetail))
        return state.SkipWithError("open failed");
    qint64 i = 0;
    for (auto _ : state) {
        const qint64 code = 1 + (i++ * 7919) % Invoices;
        if (!module.Tbl_JobSales.locate(Sale::Sale_Code, code))
            return state.SkipWithError("not found");
        benchmark::DoNotOptimize(module.Tbl_JobSaleDetail.recordCount());
    }
}

void LocateBare(benchmark::State &state, DbEngine engine)
{
    YEAR_OR_SKIP(engine);
    QSqlQuery invoice(module.ADOConn), rows(module.ADOConn);
    invoice.prepare(QStringLiteral("SELECT * FROM Jobs_Sale WHERE Sale_Code = ?"));
    rows.prepare(QStringLiteral("SELECT * FROM Jobs_Sale_Detail WHERE Sale_Code = ? ORDER BY Entry_No"));
    qint64 i = 0;
    for (auto _ : state) {
        const qint64 code = 1 + (i++ * 7919) % Invoices;
        if (!Exec(invoice, {code}) || !invoice.next() || !Exec(rows, {code}))
            return state.SkipWithError("read failed");
        benchmark::DoNotOptimize(ReadAll(rows));
    }
}

void RegisterOn(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    add("BindYearFirst", BindFirstOurs);
    add("BindYearFirst_BareSQL", BindFirstBare);
    add("BindYear", BindOurs);
    add("BindYear_BareSQL", BindBare);
    add("OpenSaleWindow", OpenOurs);
    add("OpenSaleWindow_BareSQL", OpenBare);
    add("LastInvoice", LastOurs);
    add("LastInvoice_BareSQL", LastBare);
    add("LocateInvoice", LocateOurs);
    add("LocateInvoice_BareSQL", LocateBare);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, RegisterOn);
}
