// Renumbering, deletes and totals on a year of 100,000 sale invoices (one or two rows each,
// a receipt for every fifth). SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchYear.h"

namespace {

// Sets both the seeded rows and the invoice that RecomputeTotals picks, SaleCount / 2. Keep that
// half even and a multiple of 5, or the picked invoice loses its second row or its receipt.
constexpr int SaleCount = 100000;
const QString Year = QStringLiteral("BNB1403");

bool seed(QSqlDatabase db, QString &error)
{
    // A WITH clause lasts for one statement only, so this prefix yielding 1 to SaleCount is put
    // before each insert.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                .arg(SaleCount);
    // Row 1 comes to 2 * 1000 + 90 = 2090, the receipt's amount. Invoice 5 is therefore covered in
    // full, while invoice 10, with a second row of 500, comes to 2590 and is covered in part.
    const QStringList inserts{
        QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Person_Code) SELECT i, i, '1403/01/01', 1 FROM n"),
        QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price, Tax) "
                       "SELECT i, 1, 4001, 2, 1000, 90 FROM n"),
        QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code, Quantity, Price) "
                       "SELECT i, 2, 4002, 1, 500 FROM n WHERE i % 2 = 0"),
        QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount, Sale_Code) SELECT 1, 2090, i FROM n WHERE i % 5 = 0"),
    };
    for (const QString &insert : inserts)
        if (!RunBenchSql(db, numbers + insert, error))
            return false;
    return true;
}

// The caller must hold the returned year for its whole loop, because the connection it works on
// belongs to that year's module. A failed opening is reported in the year's error text.
std::unique_ptr<TBenchYear> OpenYear(DbEngine engine)
{
    return OpenBenchYear(engine, Year, seed);
}

// The state the benchmarks start from and return to: one invoice stored last, to go before n.
// Answers its code, 0 on failure.
std::int64_t AddLastSale(QSqlDatabase db)
{
    // The text stays here; callers learn of a failure only through the 0.
    QString error;
    // On the freshly seeded year this gives 100001. A highest code of 0 or less fails the next > 1
    // test, so nothing is inserted.
    const std::int64_t next = TMethods::GetMaxSaleCode(0) + 1;
    const bool added =
        next > 1
        && RunBenchSql(db, QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (%1, '1403/01/01')").arg(next), error)
        && RunBenchSql(db, QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Quantity, Price) VALUES (%1, 1, 1, 10)")
                               .arg(next),
                       error);
    return added ? next : 0;
}

void InsertBeforeNearTheStart(benchmark::State &state, DbEngine engine)
{
    const auto year = OpenYear(engine);
    if (!year->error.isEmpty())
        return state.SkipWithError(year->error.toStdString().c_str());
    QSqlDatabase db = year->module->ADOConn;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t added = AddLastSale(db);
        state.ResumeTiming();
        // The test for 0 comes first, so a failed insert never reaches the renumbering.
        if (added == 0 || !TMethods::UpdateSaleCodesAfterInsertDelete(2, +1, added))
            return state.SkipWithError("insert before failed");
        state.PauseTiming();
        // Takes out the invoice just placed at 2, untimed, so the year does not grow with each
        // pass.
        const bool restored = TMethods::DeleteJobSale(2);
        state.ResumeTiming();
        if (!restored)
            return state.SkipWithError("delete failed");
    }
}

// The first pass deletes the seeded invoice 2, which has two rows; later passes delete the one-row
// invoice put back in its place.
void DeleteNearTheStart(benchmark::State &state, DbEngine engine)
{
    const auto year = OpenYear(engine);
    if (!year->error.isEmpty())
        return state.SkipWithError(year->error.toStdString().c_str());
    QSqlDatabase db = year->module->ADOConn;
    for (auto _ : state) {
        if (!TMethods::DeleteJobSale(2))
            return state.SkipWithError("delete failed");
        state.PauseTiming();
        const std::int64_t added = AddLastSale(db);
        const bool restored = added != 0 && TMethods::UpdateSaleCodesAfterInsertDelete(2, +1, added);
        state.ResumeTiming();
        if (!restored)
            return state.SkipWithError("insert before failed");
    }
}

// Works on invoice 50000, which has two rows and a receipt. Passes need no restoring step, as the
// rows summed stay the same.
void RecomputeTotals(benchmark::State &state, DbEngine engine)
{
    const auto year = OpenYear(engine);
    if (!year->error.isEmpty())
        return state.SkipWithError(year->error.toStdString().c_str());
    for (auto _ : state)
        if (!TMethods::UpdateSaleTotalAmounts(SaleCount / 2))
            return state.SkipWithError("totals failed");
}

void RegisterOn(DbEngine engine, const char *name)
{
    const TBenchOn add(engine, name);
    add("InsertBeforeNearTheStart", InsertBeforeNearTheStart);
    add("DeleteNearTheStart", DeleteNearTheStart);
    // One invoice is handled per pass, hence the finer unit.
    add("RecomputeTotals", RecomputeTotals)->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, RegisterOn);
}
