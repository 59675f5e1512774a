// The look-ups that the sale window runs on every scan and row (the pickers' searches are
// bench/pickers), on a year of 100,000 goods, 100,000 people and 1,000,000 sale rows in 100,000
// invoices (one goods item in every hundred rows: a best seller with 10,000 rows). Each figure of ours
// stands beside bare SQL doing the same work with a statement prepared once.
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchYear.h"

namespace {

const QString Year = QStringLiteral("BNQ1403");
constexpr int Goods = 100000;
constexpr int People = 100000;
// The seed's SQL spreads the invoices over twelve months by i / 8334, so this count and that
// divisor belong together: i = 99,999 gives 11, hence month 12, while a much larger count would
// yield a month 13.
constexpr int Invoices = 100000;
constexpr int RowsPerInvoice = 10;
// The seed's SQL repeats this code as the literal 4000001, and the counts of goods and people as
// 100000, so a change here must be made there too.
constexpr qint64 FirstGoods = 4000001;
constexpr qint64 BestSeller = FirstGoods + 4242;

bool seed(QSqlDatabase db, QString &error)
{
    QStringList statements = BenchGoodsAndPeople(Goods, People);
    // Sale rows with i % 100 = 7 go to the best seller. They fall in invoices 1, 11, 21 and so on,
    // which are all in warehouse 1, the one the balance benchmarks ask for. Every fiftieth invoice
    // has tag 4, which the bare balance subtracts, so 2,000 of those 10,000 rows count as minus
    // one. ANALYZE stays last so that the planner's statistics cover the rows just inserted.
    statements << QStringList{
        BenchNumbers(Invoices) + QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Person_Code, Exit_Type, "
                                           "ExitType_Tag, Warehouse_Code) SELECT i + 1, i + 1, '1403/' || "
                                           "CASE WHEN i / 8334 < 9 THEN '0' ELSE '' END || CAST(i / 8334 + 1 AS TEXT) || '/10', "
                                           "1 + i % 100000, 'x', CASE WHEN i % 50 = 0 THEN 4 ELSE 3 END, 1 + i % 2 FROM n"),
        BenchNumbers(Invoices * RowsPerInvoice)
            + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, Price) "
                             "SELECT i / 10 + 1, i % 10 + 1, 401, CASE WHEN i % 100 = 7 THEN %1 ELSE 4000001 + ((i % 100000) * 7919) % 100000 END, "
                             "'عدد', 1, 1500 FROM n")
                  .arg(BestSeller),
        BenchNumbers(1000) + QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Person_Code, "
                                       "Entry_Type, EntryType_Tag, Warehouse_Code) SELECT i + 1, i + 1, '1403/01/01', 1 + i, 'x', "
                                       "3, 1 + i % 2 FROM n"),
        BenchNumbers(Goods) + QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, "
                                        "UnitName, Quantity, Price) SELECT i / 100 + 1, i % 100 + 1, 401, 4000001 + i, 'عدد', "
                                        "CASE WHEN 4000001 + i = %1 THEN 20000 ELSE 100 END, 1000 FROM n")
                             .arg(BestSeller),
        BenchNumbers(People) + QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, PaymentType) "
                                         "SELECT 1 + i, 'x', 1500, '1403/02/01', 'x' FROM n"),
        QStringLiteral("ANALYZE"),
    };
    return RunBenchSql(db, statements, error);
}

TBenchYear &YearOn(DbEngine engine)
{
    return BenchYearOn(engine, Year, seed);
}

// Reads every row of a statement prepared once, as bare SQL does.
class TBare
{
public:
    // A statement that fails to prepare is not reported here: m_ok keeps the result, and the first
    // call of rows() or first() returns its failure value.
    TBare(QSqlDatabase db, const QString &sql) : m_query(db)
    {
        // Qt wants forward-only set before the query is prepared; it spares the driver from
        // keeping rows already passed.
        m_query.setForwardOnly(true);
        m_ok = m_query.prepare(sql);
    }
    // Values are bound by position, one for each placeholder in order. The result is -1 on
    // failure, so that it differs from 0, a statement that ran and found nothing.
    int rows(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values.at(i));
        if (!m_ok || !m_query.exec())
            return -1;
        int count = 0;
        while (m_query.next())
            ++count;
        return count;
    }
    // Gives the first column of the first row. An invalid QVariant stands for both a failed
    // statement and an empty result.
    QVariant first(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values.at(i));
        if (!m_ok || !m_query.exec() || !m_query.next())
            return QVariant();
        return m_query.value(0);
    }

private:
    QSqlQuery m_query;
    bool m_ok = false;
};

void BarcodeOurs(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(YearOn(engine));
    // The list is reused from one iteration to the next, so the check for exactly one item also
    // fails if results pile up in it.
    QList<TGoodsInfo> goods;
    // The step of 7919 shares no factor with 100,000, so the look-ups jump about the table
    // (offsets 0, 7919, 15838, ...) and reach each goods item once before any repeats.
    qint64 i = 0;
    for (auto _ : state) {
        if (!TMethods::GetKalaInfoByBarcode(QString::number(6260000000000LL + (i++ * 7919) % Goods), goods) || goods.size() != 1)
            return state.SkipWithError("barcode look-up failed");
    }
}

void BarcodeBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(YearOn(engine));
    TBare bare(db, QStringLiteral("SELECT S.Group_Code, S.General_Code, G.GenAcc_Name, S.Sub_Code, S.SubAcc_Name, S.Unit_Name, "
                                  "S.SalePrice, S.PurchasePrice, S.Barcode FROM Subsidiary_Accounts S "
                                  "LEFT JOIN General_Accounts G ON G.General_Code = S.General_Code WHERE S.Barcode = ?"));
    qint64 i = 0;
    for (auto _ : state)
        if (bare.rows({QString::number(6260000000000LL + (i++ * 7919) % Goods)}) != 1)
            return state.SkipWithError("bare barcode look-up failed");
}

void BalanceOurs(benchmark::State &state, DbEngine engine, bool bestSeller)
{
    BENCH_YEAR_OR_SKIP(YearOn(engine));
    // Advances only for ordinary goods; with bestSeller set, each iteration asks for the same
    // item.
    qint64 i = 0;
    double quantity = 0;
    for (auto _ : state) {
        const qint64 goods = bestSeller ? BestSeller : FirstGoods + (i++ * 7919) % Goods;
        // The date lies after the last seeded sale, 1403/12/10, so no seeded row is left out by
        // it.
        if (!TMethods::GetGoodsQuantityBalance(goods, 1, QStringLiteral("1403/12/29"), quantity))
            return state.SkipWithError("balance failed");
        benchmark::DoNotOptimize(quantity);
    }
}

void BalanceBare(benchmark::State &state, DbEngine engine, bool bestSeller)
{
    BENCH_YEAR_OR_SKIP(YearOn(engine));
    // Entries less exits, with tag 4 reversing the sign on either side. For the best seller in
    // warehouse 1 that is 20,000 bought less (8,000 - 2,000) sold, or 14,000. COALESCE matters
    // because goods bought into warehouse 2 have no purchase rows here, and a NULL sum would make
    // the whole difference NULL.
    TBare bare(db, QStringLiteral("SELECT (SELECT COALESCE(SUM(CASE WHEN h.EntryType_Tag = 4 THEN -d.Quantity ELSE d.Quantity END), 0) "
                                  "FROM Jobs_Purchase_Detail d JOIN Jobs_Purchase h ON h.Purchase_Code = d.Purchase_Code "
                                  "WHERE d.Sub_Code = ? AND h.Purchase_Date <= ? AND h.Warehouse_Code = ?) - "
                                  "(SELECT COALESCE(SUM(CASE WHEN h.ExitType_Tag = 4 THEN -d.Quantity ELSE d.Quantity END), 0) "
                                  "FROM Jobs_Sale_Detail d JOIN Jobs_Sale h ON h.Sale_Code = d.Sale_Code "
                                  "WHERE d.Sub_Code = ? AND h.Sale_Date <= ? AND h.Warehouse_Code = ?)"));
    qint64 i = 0;
    const QString date = QStringLiteral("1403/12/29");
    for (auto _ : state) {
        const qint64 goods = bestSeller ? BestSeller : FirstGoods + (i++ * 7919) % Goods;
        // The three values are given twice because the purchase and the sale subqueries have
        // placeholders of their own, in the order goods, date, warehouse.
        const QVariant quantity = bare.first({goods, date, 1, goods, date, 1});
        if (!quantity.isValid())
            return state.SkipWithError("bare balance failed");
        benchmark::DoNotOptimize(quantity);
    }
}

// A buyer's people statement balance, as the invoice and the receipt window show it.
void PersonBalanceOurs(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(YearOn(engine));
    qint64 i = 0;
    std::int64_t balance = 0;
    for (auto _ : state) {
        // Person codes run from 1, hence the 1 added to the offset. The seed gives each person one
        // invoice of ten rows and one payment of 1,500, so each balance asked for has rows on both
        // sides.
        if (!TMethods::GetPeopleInvoicePayoffBalance(
                SqlCondition::equals(QStringLiteral("Person_Code"), 1 + (i++ * 7919) % People), balance))
            return state.SkipWithError("balance failed");
        benchmark::DoNotOptimize(balance);
    }
}

void RegisterOn(DbEngine engine, const char *engineName)
{
    // Single look-ups are short, so the times are shown in microseconds.
    const TBenchOn add(engine, engineName, benchmark::kMicrosecond);
    add("GetKalaInfoByBarcode", BarcodeOurs);
    add("GetKalaInfoByBarcode_BareSQL", BarcodeBare);
    // The trailing flag is handed on as bestSeller. Ours and the bare benchmark must get the same
    // flag, or the pair would measure different goods.
    add("GetGoodsQuantityBalance", BalanceOurs, false);
    add("GetGoodsQuantityBalance_BareSQL", BalanceBare, false);
    add("GetGoodsQuantityBalance_BestSeller", BalanceOurs, true);
    add("GetGoodsQuantityBalance_BestSeller_BareSQL", BalanceBare, true);
    add("PeopleInvoicePayoffBalance", PersonBalanceOurs);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, RegisterOn);
}
