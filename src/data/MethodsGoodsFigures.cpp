/*
 * Reads the last price, the average price and the stock of one goods item up to a date. The two
 * price functions pick purchase or sale rows by EntryKind, while the stock comes from
 * GoodsQuantityStatement with no warehouse given. GetAvgPrice and GetGoodsBalance share
 * readFigures, which hands back as many numbers as asked for, so they can index them after a
 * failure too.
 */
#include "data/MethodsGoodsFigures.h"


#include <cmath>

#include "data/MethodsGoodsBalance.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/TemplateTrade.h"

namespace {

// The first row of a query as numbers; false (row zeroed) when it failed.
bool readFigures(const SqlCondition &statement, QList<double> &figures, int count)
{
    // Sized and zeroed before the read, so a failed query, a missing row or a short one leaves
    // zeros.
    figures = QList<double>(count, 0.0);
    QVariantList row;
    const bool ok = TMethods::ReadFirstRow(statement, row);
    for (int i = 0; i < count && i < row.size(); ++i)
        figures[i] = row.at(i).toDouble();
    return ok;
}

} // namespace

namespace TMethods {

std::int64_t GetLastPrice(int EntryKind, std::int64_t GoodsCode, const QString &InvoiceDate)
{
    // Refused before any query, since the choice below would take each kind other than 1 for a
    // sale.
    if (EntryKind != 1 && EntryKind != 2) {
        SQLErrorFlag = true;
        ReportDatabaseError(QueryErrorText, QSqlError(QString(), QStringLiteral("unknown kind %1").arg(EntryKind),
                                                      QSqlError::StatementError));
        return -1;
    }
    std::int64_t price = 0;
    const bool ok = ExecuteSQLCommand([&](QSqlDatabase &db) {
        return EntryKind == 1 ? Func_GetLastPurchasePrice(db, GoodsCode, InvoiceDate, price)
                              : Func_GetLastSalePrice(db, GoodsCode, InvoiceDate, price);
    });
    return ok ? price : -1;
}

std::int64_t GetAvgPrice(int EntryKind, std::int64_t GoodsCode, const QString &InvoiceDate)
{
    const bool purchase = EntryKind == 1;
    const QString sql = purchase
        ? QStringLiteral("SELECT SUM(d.Quantity * d.Price), SUM(d.Quantity) FROM Jobs_Purchase_Detail d "
                         "JOIN Jobs_Purchase h ON h.Purchase_Code = d.Purchase_Code "
                         "WHERE d.Sub_Code = ? AND h.Purchase_Date <= ?")
        : QStringLiteral("SELECT SUM(d.Quantity * d.Price), SUM(d.Quantity) FROM Jobs_Sale_Detail d "
                         "JOIN Jobs_Sale h ON h.Sale_Code = d.Sale_Code "
                         "WHERE d.Sub_Code = ? AND h.Sale_Date <= ? AND COALESCE(h.ExitType_Tag, 0) <> 7");
    QList<double> sums;
    // SUM over no rows is NULL, read here as 0, and a zero quantity must not reach the division.
    if (!readFigures(SqlCondition(sql, {qlonglong(GoodsCode), InvoiceDate}), sums, 2) || sums[1] == 0)
        return 0;
    // 10 at 100 and 30 at 120 give 4600 / 40 = 115.
    return std::llround(sums[0] / sums[1]);
}

double GetGoodsBalance(std::int64_t GoodsCode, const QString &InvoiceDate)
{
    QList<double> balance;
    readFigures(GoodsQuantityStatement(GoodsCode, InvoiceDate), balance, 1);
    return balance[0];
}

} // namespace TMethods
