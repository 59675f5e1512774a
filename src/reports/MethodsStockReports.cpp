#include "reports/MethodsStockReports.h"

#include "data/storage/DocumentTags.h"
#include "data/MethodsGoodsBalance.h"
#include "data/storage/TableNames.h"
#include "data/storage/TemplateGoodsStock.h"
#include <algorithm>

namespace {

namespace Acc = Db::Subsidiary_Accounts;
namespace Gen = Db::General_Accounts;
namespace R = StockRows;
using Role = TFilterRole;

constexpr int GoodsGroup = 4;

// One side of the movements: its header and row tables and the columns that differ.
struct TSide {
    QString header, rows, code, date, tag;
    bool entry;
};

const TSide &entries()
{
    namespace H = Db::Jobs_Purchase;
    static const TSide side{H::Table, Db::Jobs_Purchase_Detail::Table, H::Purchase_Code, H::Purchase_Date, H::EntryType_Tag, true};
    return side;
}

const TSide &exits()
{
    namespace H = Db::Jobs_Sale;
    static const TSide side{H::Table, Db::Jobs_Sale_Detail::Table, H::Sale_Code, H::Sale_Date, H::ExitType_Tag, false};
    return side;
}

// Which of the parameters' movements a side sums.
enum class TDates : std::uint8_t {
    Range, // the parameters' dates and document numbers
    UpToEnd, // every movement up to the end date
};

// The parameters' terms of a role set, on the columns given.
SqlCondition termsOf(const TReportParams &params, std::initializer_list<Role> roles, const TFilterColumns &columns)
{
    TReportFilter kept;
    for (const TFilterTerm &term : params.Terms())
        if (std::find(roles.begin(), roles.end(), term.Role) != roles.end())
            kept << term;
    return RenderFilter(kept, columns);
}

// The goods terms (codes, barcode) on the goods table s. Codes of the goods level: goods items, or
// the general accounts or groups whose goods items are listed.
SqlCondition goodsTerms(const TReportParams &params)
{
    const QString &code = params.GoodsLevel == Group ? Acc::Group_Code : params.GoodsLevel == General ? Acc::General_Code : Acc::Sub_Code;
    return termsOf(params, {Role::GoodsCode, Role::Barcode},
                   {{Role::GoodsCode, QStringLiteral("s.") + code}, {Role::Barcode, QStringLiteral("s.") + Acc::Barcode}});
}

QString signedOf(const TSide &side, const QString &column)
{
    return QStringLiteral("CASE WHEN h.%1 = %2 THEN -d.%3 ELSE d.%3 END").arg(side.tag).arg(ReturnTag).arg(column);
}

// The goods chosen by the goods terms, as a condition on a goods code column: nothing when the
// terms choose every goods item. Put inside the sums, so that one item's report sums one item.
SqlCondition chosenGoods(const TReportParams &params, const QString &column)
{
    const SqlCondition terms = goodsTerms(params);
    if (terms.isEmpty())
        return SqlCondition();
    SqlCondition chosen(QStringLiteral("%1 IN (SELECT s.%2 FROM %3 s WHERE s.%4 = %5 AND ")
                            .arg(column, Acc::Sub_Code, Acc::Table, Acc::Group_Code)
                            .arg(GoodsGroup));
    chosen.append(terms.sql(), terms.values());
    return chosen.append(QStringLiteral(")"));
}

bool hasTerm(const TReportParams &params, Role role)
{
    const TReportFilter terms = params.Terms();
    return std::any_of(terms.begin(), terms.end(), [role](const TFilterTerm &term) { return term.Role == role; });
}

// The rows' own sums of a side (where the stock figures do not hold them: a document number
// range, the net amounts).
SqlCondition rowSums(const TSide &side, const TReportParams &params, TDates dates, bool net)
{
    namespace D = Db::Jobs_Sale_Detail; // the columns both row tables share
    namespace H = Db::Jobs_Sale;
    const QString quantity = signedOf(side, D::Quantity);
    const QString netValue = net ? signedOf(side, D::NetAmount) : QStringLiteral("0");
    SqlCondition select(QStringLiteral("SELECT d.%1 AS Sub_Code, CAST(SUM(%2) AS DOUBLE PRECISION) AS Qty, "
                                       "CAST(SUM((%2) * d.%3) AS DOUBLE PRECISION) AS PriceValue, "
                                       "CAST(SUM(%4) AS DOUBLE PRECISION) AS NetValue "
                                       "FROM %5 h INNER JOIN %6 d ON d.%7 = h.%7")
                            .arg(D::Sub_Code, quantity, D::Price, netValue, side.header, side.rows, side.code));
    SqlCondition where(QStringLiteral("d.%1 IS NOT NULL").arg(D::Sub_Code));
    where.andAlso(chosenGoods(params, QStringLiteral("d.") + D::Sub_Code));
    const QString date = QStringLiteral("h.") + side.date;
    if (dates == TDates::UpToEnd) {
        if (!params.ToDate.isEmpty())
            where.andAlso(SqlCondition::atMost(date, params.ToDate));
        where.andAlso(termsOf(params, {Role::Warehouse}, {{Role::Warehouse, QStringLiteral("h.") + H::Warehouse_Code}}));
    } else {
        where.andAlso(termsOf(params, {Role::Date, Role::Number, Role::Warehouse},
                              {{Role::Date, date},
                               {Role::Number, QStringLiteral("h.") + side.code},
                               {Role::Warehouse, QStringLiteral("h.") + H::Warehouse_Code}}));
    }
    select.append(where.whereClause(), where.values());
    return select.append(QStringLiteral(" GROUP BY d.") + D::Sub_Code);
}

// The same sums from the stock figures, one row per goods item, warehouse and day in place of
// every movement row: the quantities (kept exactly, in ten-thousandths) and their values. An
// item has a side when rows of that side made its figures.
SqlCondition figureSums(const TSide &side, const TReportParams &params, TDates dates)
{
    const QString prefix = side.entry ? QStringLiteral("Entry") : QStringLiteral("Exit");
    SqlCondition select(QStringLiteral("SELECT f.Sub_Code AS Sub_Code, %1 AS Qty, CAST(SUM(f.%2_Value) AS DOUBLE PRECISION) AS PriceValue, "
                                       "0 AS NetValue FROM Jobs_GoodsStock f")
                            .arg(GoodsStockQuantity(QStringLiteral("SUM(f.%1_Quantity)").arg(prefix)), prefix));
    SqlCondition where = chosenGoods(params, QStringLiteral("f.Sub_Code"));
    const QString date = QStringLiteral("f.Stock_Date");
    if (dates == TDates::UpToEnd) {
        if (!params.ToDate.isEmpty())
            where.andAlso(SqlCondition::atMost(date, params.ToDate));
    } else {
        where.andAlso(termsOf(params, {Role::Date}, {{Role::Date, date}}));
    }
    // The documents without a warehouse count under warehouse 0 there: no warehouse term takes them.
    if (hasTerm(params, Role::Warehouse)) {
        where.andAlso(termsOf(params, {Role::Warehouse}, {{Role::Warehouse, QStringLiteral("f.Warehouse_Code")}}));
        where.andAlso(SqlCondition(QStringLiteral("f.Warehouse_Code <> 0")));
    }
    select.append(where.whereClause(), where.values());
    return select.append(QStringLiteral(" GROUP BY f.Sub_Code HAVING SUM(f.%1_Rows) > 0").arg(prefix));
}

// Per goods item of the side: Sub_Code, Qty, PriceValue (quantity x price) and NetValue (the
// rows' net amounts, when net asks for them: the sales' only), returns negative. From the stock
// figures where they hold the same numbers.
SqlCondition sideSums(const TSide &side, const TReportParams &params, TDates dates, bool net = false)
{
    const bool byNumber = dates == TDates::Range && hasTerm(params, Role::Number);
    return net || byNumber ? rowSums(side, params, dates, net) : figureSums(side, params, dates);
}

QString average(const QString &value, const QString &side)
{
    return QStringLiteral("CAST(ROUND(%1.%2 / NULLIF(%1.Qty, 0)) AS BIGINT)").arg(side, value);
}

// The goods item's columns, from the goods table s and its general account g.
QString goodsColumns()
{
    return QStringLiteral("s.%1 AS %2, g.%3 AS %4, s.%5 AS %6, s.%7 AS %8, ")
        .arg(Acc::Sub_Code, R::AccCode, Gen::GenAcc_Name, R::AccName1, Acc::SubAcc_Name, R::AccName2, Acc::Unit_Name, R::Unit_Name);
}

// The goods with their general accounts and their side sums E and X (and more sides), under the
// goods terms.
SqlCondition goodsWithSides(const QString &columns, const QList<std::pair<QString, SqlCondition>> &sides, const TReportParams &params)
{
    SqlCondition select(QStringLiteral("SELECT ") + goodsColumns() + columns
                        + QStringLiteral(" FROM %1 s INNER JOIN %2 g ON g.%3 = s.%3").arg(Acc::Table, Gen::Table, Gen::General_Code));
    for (const auto &[alias, sums] : sides) {
        select.append(QStringLiteral(" LEFT JOIN ("));
        select.append(sums.sql(), sums.values());
        select.append(QStringLiteral(") %1 ON %1.Sub_Code = s.%2").arg(alias, Acc::Sub_Code));
    }
    SqlCondition where = SqlCondition::equals(QStringLiteral("s.") + Acc::Group_Code, GoodsGroup);
    where.andAlso(goodsTerms(params));
    return select.append(where.whereClause(), where.values());
}

const QString Balance = QStringLiteral("(COALESCE(E.Qty, 0) - COALESCE(X.Qty, 0))");
// Quantities are kept to four decimals: a smaller difference is none.
const QString NoQuantity = QStringLiteral("0.00005");

} // namespace

namespace TMethods {

SqlCondition GoodsBalanceRows(const TReportParams &Params)
{
    SqlCondition rows = goodsWithSides(QStringLiteral("s.%1 AS %2, E.Qty AS %3, X.Qty AS %4, %5 AS %6")
                                           .arg(Acc::ReorderLimit, R::ReorderLimit, R::SumEntryQuatity, R::SumExitQuatity, Balance,
                                                R::GoodsBalance),
                                       {{QStringLiteral("E"), sideSums(entries(), Params, TDates::Range)},
                                        {QStringLiteral("X"), sideSums(exits(), Params, TDates::Range)}},
                                       Params);
    rows.append(QStringLiteral(" AND (E.Sub_Code IS NOT NULL OR X.Sub_Code IS NOT NULL)"));
    if (!Params.Flags.has(TReportFlag::ZeroStock))
        rows.append(QStringLiteral(" AND ABS%1 >= %2").arg(Balance, NoQuantity));
    return rows.append(QStringLiteral(" ORDER BY s.") + Acc::Sub_Code);
}

SqlCondition GoodsReorderRows(const TReportParams &Params)
{
    const QString limit = QStringLiteral("COALESCE(s.%1, 0)").arg(Acc::ReorderLimit);
    SqlCondition rows = goodsWithSides(
        QStringLiteral("%1 AS %2, COALESCE(E.Qty, 0) AS %3, COALESCE(X.Qty, 0) AS %4, %5 AS %6, "
                       "CASE WHEN %1 - %5 > 0 THEN %1 - %5 ELSE 0 END AS %7")
            .arg(limit, R::ReorderLimit, R::SumEntryQuatity, R::SumExitQuatity, Balance, R::GoodsBalance, R::LessBalance),
        {{QStringLiteral("E"), sideSums(entries(), Params, TDates::Range)},
         {QStringLiteral("X"), sideSums(exits(), Params, TDates::Range)}},
        Params);
    rows.append(QStringLiteral(" AND (%1 - %2 >= %3 OR ABS%2 < %3)").arg(limit, Balance, NoQuantity));
    return rows.append(QStringLiteral(" ORDER BY s.") + Acc::Sub_Code);
}

SqlCondition GoodsProfitRows(const TReportParams &Params)
{
    const bool dead = Params.Type == GoodsDeadStock;
    const QString saleValue = Params.Flags.has(TReportFlag::ApplyDiscounts) && !dead ? QStringLiteral("NetValue")
                                                                                     : QStringLiteral("PriceValue");
    QString columns = QStringLiteral("E.Qty AS %1, X.Qty AS %2, %3 AS %4, %5 AS %6")
                          .arg(R::SumEntryQuatity, R::SumExitQuatity, average(QStringLiteral("PriceValue"), QStringLiteral("E")),
                               R::EntAveragePrice, average(saleValue, QStringLiteral("X")), R::ExtAveragePrice);
    QList<std::pair<QString, SqlCondition>> sides{{QStringLiteral("E"), sideSums(entries(), Params, TDates::UpToEnd)},
                                                  {QStringLiteral("X"), sideSums(exits(), Params, TDates::Range,
                                                                                 saleValue == QStringLiteral("NetValue"))}};
    if (dead) {
        columns += QStringLiteral(", COALESCE(E.Qty, 0) - COALESCE(O.Qty, 0) AS ") + R::OnHandQuatity;
        sides.append({QStringLiteral("O"), sideSums(exits(), Params, TDates::UpToEnd)});
    }
    SqlCondition rows = goodsWithSides(columns, sides, Params);
    if (dead) {
        // Sold at most the given part of what was bought: compared without a division, so goods
        // bought for nothing or not at all divide nothing.
        rows.append(QStringLiteral(" AND E.Sub_Code IS NOT NULL AND COALESCE(X.Qty, 0) * 100 <= COALESCE(E.Qty, 0) * ?"),
                    {Params.DeadStockPercent});
    } else {
        rows.append(QStringLiteral(" AND E.Sub_Code IS NOT NULL AND X.Sub_Code IS NOT NULL"));
    }
    return rows.append(QStringLiteral(" ORDER BY s.") + Acc::Sub_Code);
}

SqlCondition GoodsStatisticsRows(const TReportParams &)
{
    return SqlCondition(QStringLiteral("SELECT * FROM %1 ORDER BY %2, %3").arg(GoodsStatisticsTable, R::AccName, R::AccCode));
}

SqlCondition GoodsDetailRows(const TReportParams &Params)
{
    SqlCondition rows(QStringLiteral("SELECT s.%1, s.%2, s.%3 AS %4, s.%5, s.%6, s.%7, s.%8 FROM %9 s")
                          .arg(Acc::Barcode, Acc::Sub_Code, Acc::SubAcc_Name, R::AccName, Acc::Unit_Name, Acc::Expire_Date,
                               Acc::PurchasePrice, Acc::SalePrice, Acc::Table));
    SqlCondition where = SqlCondition::equals(QStringLiteral("s.") + Acc::Group_Code, GoodsGroup);
    where.andAlso(goodsTerms(Params));
    rows.append(where.whereClause(), where.values());
    return rows.append(QStringLiteral(" ORDER BY s.") + Acc::Sub_Code);
}

} // namespace TMethods
