#include "data/storage/StockMovements.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "data/storage/GoodsStockScale.h"
#include "data/storage/TableNames.h"
#include "platform/PreparedStatements.h"
#include "platform/SqlCodes.h"
#include "platform/SqlCondition.h"

namespace Stock {

namespace {

namespace Acc = Db::Subsidiary_Accounts;

// One side of the movements: its header and row tables and the columns that differ.
struct TMovementSide {
    QString header, rows, code, date, tag, amount;
    bool entry;
};

const TMovementSide &EntriesSide()
{
    namespace H = Db::Jobs_Purchase;
    namespace D = Db::Jobs_Purchase_Detail;
    static const TMovementSide side{H::Table, D::Table, H::Purchase_Code, H::Purchase_Date, H::EntryType_Tag, D::TotalPrice, true};
    return side;
}

const TMovementSide &ExitsSide()
{
    namespace H = Db::Jobs_Sale;
    namespace D = Db::Jobs_Sale_Detail;
    static const TMovementSide side{H::Table, D::Table, H::Sale_Code, H::Sale_Date, H::ExitType_Tag, D::NetAmount, false};
    return side;
}

// The filter's goods terms for reading movements. A long list is read as the span from its first
// code to its last, the reader keeping only the goods listed: a list of tens of thousands of codes
// costs a server more to join than the rows between them cost to read.
SqlCondition movementGoods(const TStockMovementFilter &filter, const QString &column, DbEngine engine)
{
    if (filter.Goods.size() <= MaxBoundCodes)
        return GoodsTerms(filter, column, engine);
    const auto [lowest, highest] = std::minmax_element(filter.Goods.begin(), filter.Goods.end());
    SqlCondition terms = SqlCondition::between(column, qlonglong(*lowest), qlonglong(*highest));
    if (filter.GoodsRange)
        terms.andAlso(SqlCondition::between(column, qlonglong(filter.GoodsRange->From), qlonglong(filter.GoodsRange->To)));
    return terms;
}

// One side's documents under the filter's date and warehouses, by code.
SqlCondition sideHeaders(const TMovementSide &side, const TStockMovementFilter &filter, DbEngine engine)
{
    namespace H = Db::Jobs_Purchase; // the columns both header tables share
    SqlCondition select(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5").arg(side.code, side.date, side.tag, H::Warehouse_Code, side.header));
    SqlCondition where;
    if (!filter.ToDate.isEmpty())
        where.andAlso(SqlCondition(QStringLiteral("SUBSTR(%1, 1, 10) <= ?").arg(side.date), {filter.ToDate.left(10)}));
    if (!filter.AfterMonth.isEmpty())
        where.andAlso(SqlCondition(QStringLiteral("SUBSTR(%1, 1, 7) > ?").arg(side.date), {filter.AfterMonth.left(7)}));
    if (filter.WarehouseRange)
        where.andAlso(SqlCondition::between(H::Warehouse_Code, qlonglong(filter.WarehouseRange->From),
                                            qlonglong(filter.WarehouseRange->To)));
    // A few goods items: only the documents that hold them.
    if (const SqlCondition goods = movementGoods(filter, Db::Jobs_Purchase_Detail::Sub_Code, engine);
        !goods.isEmpty() && filter.Goods.size() <= MaxBoundCodes)
        where.andAlso(SqlCondition(QStringLiteral("%1 IN (SELECT %1 FROM %2 WHERE ").arg(side.code, side.rows) + goods.sql()
                                       + QStringLiteral(")"),
                                   goods.values()));
    select.append(where.whereClause(), where.values());
    return select.append(QStringLiteral(" ORDER BY ") + side.code);
}

// One side's rows of goods under the filter's goods terms with document codes from first to last,
// in the order of the codes. The rows name none of their header's columns: read apart, the header
// of a hundred rows is read once, not a hundred times.
SqlCondition sideRows(const TMovementSide &side, const TStockMovementFilter &filter, std::int64_t first, std::int64_t last,
                      DbEngine engine)
{
    namespace D = Db::Jobs_Purchase_Detail; // the columns both row tables share
    SqlCondition select(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6")
                            .arg(side.code, D::Sub_Code, D::Quantity, D::Price, side.amount, side.rows));
    SqlCondition where(QStringLiteral("%1 IS NOT NULL").arg(D::Sub_Code));
    where.andAlso(SqlCondition::between(side.code, qlonglong(first), qlonglong(last)));
    where.andAlso(movementGoods(filter, D::Sub_Code, engine));
    select.append(where.whereClause(), where.values());
    return select.append(QStringLiteral(" ORDER BY %1, %2").arg(side.code, D::Entry_No));
}

struct TGoodsAtPrice {
    std::int64_t Goods, Price;
    bool operator==(const TGoodsAtPrice &) const = default;
};

struct TGoodsAtPriceHash {
    std::size_t operator()(const TGoodsAtPrice &key) const noexcept
    {
        return std::hash<std::int64_t>()(key.Goods * 1000003 ^ key.Price);
    }
};

QSqlError failure(QSqlQuery &query)
{
    return query.lastError().isValid() ? query.lastError() : QSqlError(QStringLiteral("query failed"), QString(), QSqlError::StatementError);
}

// Reads one side into out, a document's rows of one goods item at one price as one movement.
// sorted tells whether the days came in order.
QSqlError readSide(QSqlDatabase &db, const TMovementSide &side, const TStockMovementFilter &filter,
                   const std::unordered_set<std::int64_t> &goods, std::vector<TStockMovement> &out, bool &sorted)
{
    std::vector<TStockMovement> headers;
    {
        PreparedStatement read(db);
        if (!read.exec(sideHeaders(side, filter, EngineOf(db))))
            return failure(read.query());
        QSqlQuery &q = read.query();
        TStockMovement head;
        head.Entry = side.entry;
        while (q.next()) {
            head.Document = q.value(0).toLongLong();
            head.Day = DayOfDate(q.value(1).toString());
            head.Tag = std::int16_t(q.value(2).toInt());
            head.Warehouse = q.value(3).toLongLong();
            headers.push_back(head);
        }
        if (q.lastError().isValid())
            return q.lastError();
    }
    sorted = std::is_sorted(headers.begin(), headers.end(),
                            [](const TStockMovement &a, const TStockMovement &b) { return a.Day < b.Day; });
    if (headers.empty())
        return QSqlError();
    PreparedStatement read(db);
    if (!read.exec(sideRows(side, filter, headers.front().Document, headers.back().Document, EngineOf(db))))
        return failure(read.query());
    QSqlQuery &q = read.query();
    auto head = headers.cbegin();
    // The current document's movements by goods item and price: a row finds its own in one step
    // however many the document holds.
    std::unordered_map<TGoodsAtPrice, std::size_t, TGoodsAtPriceHash> movementOf;
    const auto nextDocument = [&] {
        if (movementOf.bucket_count() > 1024)
            movementOf = {}; // clearing keeps the buckets of a long document, which every later one would sweep
        else
            movementOf.clear();
    };
    while (q.next()) {
        const std::int64_t code = q.value(0).toLongLong();
        if (code != head->Document) {
            while (head != headers.cend() && head->Document < code)
                ++head;
            if (head == headers.cend())
                break;
            nextDocument();
        }
        const std::int64_t item = q.value(1).toLongLong();
        if (head->Document != code || !goods.contains(item))
            continue;
        const int sign = head->Tag == ReturnTag ? -1 : 1;
        const std::int64_t quantity = sign * std::llround(q.value(2).toDouble() * GoodsStockScale);
        const std::int64_t price = q.value(3).toLongLong();
        const std::int64_t amount = sign * q.value(4).toLongLong();
        const auto [same, added] = movementOf.try_emplace(TGoodsAtPrice{item, price}, out.size());
        if (!added) {
            TStockMovement &m = out[same->second];
            m.Quantity += quantity;
            m.Amount += amount;
            continue;
        }
        TStockMovement m = *head;
        m.Goods = item;
        m.Quantity = quantity;
        m.Amount = amount;
        m.Price = price;
        out.push_back(m);
    }
    return q.lastError().isValid() ? q.lastError() : QSqlError();
}

} // namespace

SqlCondition GoodsTerms(const TStockMovementFilter &filter, const QString &column, DbEngine engine)
{
    SqlCondition terms;
    if (!filter.Goods.isEmpty())
        terms.andAlso(CodesIn(column, std::vector<std::int64_t>(filter.Goods.begin(), filter.Goods.end()), engine));
    if (filter.GoodsRange)
        terms.andAlso(SqlCondition::between(column, qlonglong(filter.GoodsRange->From), qlonglong(filter.GoodsRange->To)));
    return terms;
}

std::int32_t DayOfDate(const QString &date)
{
    if (date.size() < 10 || date.at(4) != QLatin1Char('/') || date.at(7) != QLatin1Char('/'))
        return 0;
    std::int32_t day = 0;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const QChar c = date.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        day = day * 10 + (c.unicode() - '0');
    }
    return day;
}

QString DateOfDay(std::int32_t day)
{
    return QStringLiteral("%1/%2/%3")
        .arg(day / 10000, 4, 10, QLatin1Char('0'))
        .arg(day / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(day % 100, 2, 10, QLatin1Char('0'));
}

QSqlError ReadGoodsCodes(QSqlDatabase &db, const TStockMovementFilter &filter, std::vector<std::int64_t> &goods)
{
    goods.clear();
    SqlCondition select(QStringLiteral("SELECT %1 FROM %2").arg(Acc::Sub_Code, Acc::Table));
    SqlCondition where(QStringLiteral("%1 = 4").arg(Acc::Group_Code));
    where.andAlso(movementGoods(filter, Acc::Sub_Code, EngineOf(db)));
    select.append(where.whereClause(), where.values()).append(QStringLiteral(" ORDER BY ") + Acc::Sub_Code);
    PreparedStatement read(db);
    if (!read.exec(select))
        return failure(read.query());
    // A long list was read as its span: only the codes listed are kept.
    std::unordered_set<std::int64_t> listed;
    if (filter.Goods.size() > MaxBoundCodes)
        listed.insert(filter.Goods.begin(), filter.Goods.end());
    QSqlQuery &q = read.query();
    while (q.next())
        if (const std::int64_t code = q.value(0).toLongLong(); listed.empty() || listed.contains(code))
            goods.push_back(code);
    return q.lastError().isValid() ? q.lastError() : QSqlError();
}

std::vector<TStockMovement> MergeMovementSides(const std::vector<TStockMovement> &entries,
                                               const std::vector<TStockMovement> &exits)
{
    std::vector<TStockMovement> movements;
    // A day at a time: its movements phase by phase, each phase from one side in document order.
    movements.reserve(entries.size() + exits.size());
    std::size_t e = 0, x = 0;
    while (e < entries.size() || x < exits.size()) {
        const std::int32_t day = std::min(e < entries.size() ? entries[e].Day : INT32_MAX, x < exits.size() ? exits[x].Day : INT32_MAX);
        std::size_t eEnd = e, xEnd = x;
        while (eEnd < entries.size() && entries[eEnd].Day == day)
            ++eEnd;
        while (xEnd < exits.size() && exits[xEnd].Day == day)
            ++xEnd;
        for (int phase = 0; phase <= 4; ++phase) {
            const bool entryPhase = phase == 0 || phase == 1 || phase == 3;
            const auto &side = entryPhase ? entries : exits;
            for (std::size_t i = entryPhase ? e : x, end = entryPhase ? eEnd : xEnd; i < end; ++i)
                if (side[i].Phase() == phase)
                    movements.push_back(side[i]);
        }
        e = eEnd;
        x = xEnd;
    }
    return movements;
}

QSqlError ReadStockMovements(QSqlDatabase &db, const TStockMovementFilter &filter, std::vector<TStockMovement> &movements)
{
    movements.clear();
    std::vector<std::int64_t> codes;
    if (QSqlError error = ReadGoodsCodes(db, filter, codes); error.isValid())
        return error;
    const std::unordered_set<std::int64_t> goods(codes.begin(), codes.end());
    std::vector<TStockMovement> entries, exits;
    for (auto [side, out] : {std::pair{&EntriesSide(), &entries}, std::pair{&ExitsSide(), &exits}}) {
        bool sorted = true;
        if (QSqlError error = readSide(db, *side, filter, goods, *out, sorted); error.isValid())
            return error;
        // Codes run in date order; should a year break that, its dates still decide.
        if (!sorted)
            std::stable_sort(out->begin(), out->end(), [](const TStockMovement &a, const TStockMovement &b) { return a.Day < b.Day; });
    }
    movements = MergeMovementSides(entries, exits);
    return QSqlError();
}

} // namespace Stock
