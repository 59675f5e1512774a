#pragma once

// The goods movements in the order the stock costing takes them, read in one ordered pass over
// each side of the year: the purchase rows bring goods in, the sale rows take them out. A
// document's rows of one goods item at one price are one movement, the way a goods card lists
// them. Quantities are exact, in units of 1 / GoodsStockScale, as the stock figures hold them.

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include "data/storage/DocumentTags.h"
#include "platform/DbEngine.h"
#include "platform/SqlCondition.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Stock {

// The kind tags the costing tells apart (the same on both sides).
inline constexpr int ReturnTag = ::ReturnTag; // purchase return (entries), sale return (exits)
inline constexpr int OpeningStockTag = 5; // opening-stock document (entries)
inline constexpr int TransferTag = 6;     // transfer between warehouses (both sides)

struct TStockMovement {
    std::int64_t Goods = 0;
    std::int64_t Document = 0;  // purchase or sale code
    std::int64_t Warehouse = 0; // 0 when the document names none
    std::int64_t Quantity = 0;  // signed: a return is negative; in 1 / GoodsStockScale
    std::int64_t Amount = 0;    // signed: an entry's value (TotalPrice), an exit's net sale (NetAmount)
    std::int64_t Price = 0;     // the rows' unit price
    std::int32_t Day = 0;       // the date as yyyymmdd
    std::int16_t Tag = 0;       // the document's kind tag
    bool Entry = false;         // purchase side

    // Position within a day: opening stock, other entries, transfers out, transfers in, other exits.
    // So a purchase comes before a sale of the same day, and goods leave a warehouse before the
    // same day's transfer brings them into another.
    int Phase() const
    {
        if (Entry)
            return Tag == OpeningStockTag ? 0 : Tag == TransferTag ? 3 : 1;
        return Tag == TransferTag ? 2 : 4;
    }
    bool operator==(const TStockMovement &) const = default;
};

// A closed range of codes.
struct TCodeRange {
    std::int64_t From = 0, To = 0;
};

// Which movements to read; every field left empty bounds nothing.
struct TStockMovementFilter {
    QString ToDate;                           // "yyyy/mm/dd": movements dated on or before it
    QString AfterMonth;                       // "yyyy/mm": movements of later months only
    QList<std::int64_t> Goods;                // these goods items only
    std::optional<TCodeRange> GoodsRange;     // goods codes in the range
    std::optional<TCodeRange> WarehouseRange; // warehouse codes in the range
};

// The filter's goods terms on a column of goods codes (none when it names no goods), in the
// engine's SQL: a long list of goods is bound as ranges or as one packed value.
SqlCondition GoodsTerms(const TStockMovementFilter &filter, const QString &column, DbEngine engine);

// "yyyy/mm/dd" (only its first ten characters) as yyyymmdd; 0 for a text that is no such date.
std::int32_t DayOfDate(const QString &date);
// yyyymmdd as "yyyy/mm/dd".
QString DateOfDay(std::int32_t day);

// The goods items (subsidiary accounts of group 4) under the filter's goods terms, by code.
QSqlError ReadGoodsCodes(QSqlDatabase &db, const TStockMovementFilter &filter, std::vector<std::int64_t> &goods);

// The two sides' movements, each in date order, as one list in costing order: by day, within a day
// by TStockMovement::Phase, then in each side's order.
std::vector<TStockMovement> MergeMovementSides(const std::vector<TStockMovement> &entries,
                                               const std::vector<TStockMovement> &exits);

// Every movement of the goods items under the filter, in costing order: by day, within a day by
// TStockMovement::Phase, then by document and row. Each side is read once in the order of its
// document codes, which run in date order; a side whose dates do not follow is put in date order
// here.
QSqlError ReadStockMovements(QSqlDatabase &db, const TStockMovementFilter &filter, std::vector<TStockMovement> &movements);

} // namespace Stock
