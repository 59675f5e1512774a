/*
 * Divides a sale's discount among its rows and looks up an item's latest price.
 * Proc_ProrateSaleTotalDiscount checks the sale and reads its rows, shareOut fixes the whole-unit
 * shares, RowTaxes works out tax and duty from them, and the rows are written back before the
 * sale's totals are computed. The two price functions differ only in the tables, columns and
 * skipped kinds they hand to lastPrice. Money stays in integers; only the quantity arrives as a
 * real.
 */
#include "data/storage/TemplateTrade.h"

#include <QList>

#include <cmath>

#include "data/storage/DocumentTags.h"
#include "data/storage/GoodsStockScale.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TemplateProcedures.h"
#include "data/storage/TemplateRowAmounts.h"

namespace {

// Sale kind whose rows carry no price.
constexpr int PricelessSaleTag = 7;

struct TSaleRow {
    std::int64_t entryNo = 0;
    std::int64_t amount = 0; // price times quantity, rounded as the table derives it
    std::int64_t price = 0;
    double quantity = 0;
    bool taxed = false;
    std::int64_t share = 0;
};

// Whole shares of total in proportion to the amounts; the units left after the floors go
// to the largest remainders, earlier rows first.
void shareOut(QList<TSaleRow> &rows, std::int64_t total, std::int64_t sum)
{
    // Needs sum above 0 and equal to the total of the positive amounts, and total from 0 to sum.
    // Sharing 10 over amounts 1, 2 and 3 gives floors 1, 3 and 5 with remainders 4, 2 and 0; the
    // one unit left goes to the first row, making 2, 3 and 5.
    QList<std::pair<std::int64_t, int>> remainders;
    std::int64_t given = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // Total times amount can pass 64 bits, hence the wide product. A negative amount counts as
        // 0 and gets no share.
        const __int128 product = __int128(total) * std::max<std::int64_t>(rows[i].amount, 0);
        rows[i].share = std::int64_t(product / sum);
        remainders.append({std::int64_t(product % sum), i});
        given += rows[i].share;
    }
    // The stable sort keeps equal remainders in row order. Fewer units are left than there are
    // rows with a remainder, so no share rises above its row's amount.
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (int k = 0; given < total && k < remainders.size(); ++k, ++given)
        ++rows[remainders[k].second].share;
}

QSqlError lastPrice(QSqlDatabase &db, const QString &detail, const QString &header, const QString &code,
                    const QString &date, const QString &tag, const QList<int> &skippedTags, std::int64_t goods,
                    const QString &invoiceDate, std::int64_t &price)
{
    QStringList skipped;
    for (int t : skippedTags)
        skipped << QString::number(t);
    // Names cannot be bound, so they go into the text; the item and date are bound. A missing kind
    // counts as 0, because NULL NOT IN (...) is not true and would drop the document. Within one
    // date the higher code wins, then the higher row number.
    const SqlCondition query(
        QStringLiteral("SELECT d.Price FROM %1 d JOIN %2 h ON h.%3 = d.%3 "
                       "WHERE d.Sub_Code = ? AND h.%4 <= ? AND COALESCE(h.%5, 0) NOT IN (%6) "
                       "ORDER BY h.%4 DESC, h.%3 DESC, d.Entry_No DESC LIMIT 1")
            .arg(detail, header, code, date, tag, skipped.join(QStringLiteral(", "))),
        {qlonglong(goods), invoiceDate});
    return ProcInTransaction(db, [&] { return ProcReadNumber(db, query, price); });
}

} // namespace

TRowTaxes RowTaxes(std::int64_t Price, double Quantity, std::int64_t Discount, std::int64_t TaxPercent,
                   std::int64_t DutyPercent)
{
    // A quantity past what a row can hold has no tax (the row's rules refuse it).
    if (!std::isfinite(Quantity) || std::fabs(Quantity) * GoodsStockScale >= 1e18)
        return {};
    // The net is counted in 1/10,000 of a unit, so nothing is rounded before the final division.
    // Price 50, quantity 1, no discount at 9 percent: 500,000 times 9 over 1,000,000 is 4.5, which
    // becomes 4.
    const __int128 net = __int128(Price) * std::llround(Quantity * GoodsStockScale) - __int128(Discount) * GoodsStockScale;
    const __int128 divisor = __int128(100) * GoodsStockScale;
    return {DivideHalfEven(net * TaxPercent, divisor), DivideHalfEven(net * DutyPercent, divisor)};
}

QSqlError Proc_ProrateSaleTotalDiscount(QSqlDatabase &db, std::int64_t SaleCode, std::int64_t TotalDiscount)
{
    return ProcInTransaction(db, [&] {
        if (TotalDiscount < 0)
            return ProcRefusal(QStringLiteral("a discount is not negative"));
        std::int64_t sales = 0;
        if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale WHERE Sale_Code = ?"),
                                                              {qlonglong(SaleCode)}),
                                             sales);
            error.isValid())
            return error;
        // A sale without rows passes here, but then only a discount of 0 is accepted below.
        if (sales != 1)
            return ProcRefusal(QStringLiteral("no sale %1").arg(SaleCode));

        QList<QVariantList> read;
        if (QSqlError error = ProcReadRows(db, SqlCondition(QStringLiteral("SELECT Entry_No, TotalPrice, COALESCE(Price, 0), "
                                                                           "COALESCE(Quantity, 0), TaxValueApplied "
                                                                           "FROM Jobs_Sale_Detail WHERE Sale_Code = ? ORDER BY Entry_No"),
                                                            {qlonglong(SaleCode)}),
                                           read);
            error.isValid())
            return error;
        QList<TSaleRow> rows;
        std::int64_t sum = 0;
        for (const QVariantList &r : std::as_const(read)) {
            // Only a TaxValueApplied of 2, compared as text with padding cut off, makes a row
            // taxed.
            TSaleRow row{r[0].toLongLong(), r[1].toLongLong(), r[2].toLongLong(), r[3].toDouble(),
                         r[4].toString().trimmed() == QLatin1String("2")};
            // Must count negative amounts as 0 just as shareOut does, or the shares would not add
            // up to the discount.
            sum += std::max<std::int64_t>(row.amount, 0);
            rows << row;
        }
        if (TotalDiscount > sum)
            return ProcRefusal(QStringLiteral("the discount exceeds the rows' total"));
        // With a sum of 0 the discount is 0 too; skipping avoids a division by zero and leaves the
        // shares at 0.
        if (sum > 0)
            shareOut(rows, TotalDiscount, sum);

        QVariantList percents;
        bool found = false;
        if (QSqlError error = ProcReadRow(db, SqlCondition(QStringLiteral("SELECT COALESCE(TaxPercentValue, 0), "
                                                                          "COALESCE(DutyPercentValue, 0) FROM SystemSettings")),
                                          percents, found);
            error.isValid())
            return error;
        const std::int64_t taxPercent = found ? percents[0].toLongLong() : 0;
        const std::int64_t dutyPercent = found ? percents[1].toLongLong() : 0;

        for (const TSaleRow &row : std::as_const(rows)) {
            // An untaxed row gets zeros written, which clears any tax and duty it had before.
            const TRowTaxes taxes = row.taxed ? RowTaxes(row.price, row.quantity, row.share, taxPercent, dutyPercent) : TRowTaxes();
            if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("UPDATE Jobs_Sale_Detail SET DiscountAmount = ?, Tax = ?, "
                                                                           "Duty = ? WHERE Sale_Code = ? AND Entry_No = ?"),
                                                            {qlonglong(row.share), qlonglong(taxes.Tax), qlonglong(taxes.Duty),
                                                             qlonglong(SaleCode), qlonglong(row.entryNo)}));
                error.isValid())
                return error;
        }
        // Comes last, so the totals are computed after the rows have their new values.
        return Proc_UpdateSaleAmounts(db, SaleCode);
    });
}

QSqlError Func_GetLastPurchasePrice(QSqlDatabase &db, std::int64_t GoodsCode, const QString &InvoiceDate, std::int64_t &Price)
{
    return lastPrice(db, QStringLiteral("Jobs_Purchase_Detail"), QStringLiteral("Jobs_Purchase"), QStringLiteral("Purchase_Code"),
                     QStringLiteral("Purchase_Date"), QStringLiteral("EntryType_Tag"), {ReturnTag}, GoodsCode, InvoiceDate,
                     Price);
}

QSqlError Func_GetLastSalePrice(QSqlDatabase &db, std::int64_t GoodsCode, const QString &InvoiceDate, std::int64_t &Price)
{
    return lastPrice(db, QStringLiteral("Jobs_Sale_Detail"), QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code"),
                     QStringLiteral("Sale_Date"), QStringLiteral("ExitType_Tag"), {ReturnTag, PricelessSaleTag}, GoodsCode,
                     InvoiceDate, Price);
}
