#include "trade/WarnStockShortageUnit.h"

#include "common/DateUnit.h"
#include "data/storage/TemplateGoodsStock.h"
#include "platform/DataSet.h"

const QString StockLimitLabel = QStringLiteral("تا تاريخ: «");

SqlCondition StockShortageStatement(const QString &ToDate)
{
    // From the items' sums the year keeps (their figures per day only for an item with one after
    // the date): the start of the program reads no sale row, and about a row per item. Kept in
    // units (ten-thousandths), so that a balance of exactly 0 is one.
    const SqlCondition sides = GoodsCurrentSidesStatement(ToDate);
    const QString balance = QStringLiteral("(f.EntryUnits - f.ExitUnits)");
    const QString limit = QStringLiteral("COALESCE(s.ReorderLimit, 0)");
    const QString limitUnits = QStringLiteral("CAST(ROUND(CAST(%1 * %2 AS NUMERIC)) AS BIGINT)").arg(limit).arg(GoodsStockScale);
    SqlCondition statement(
        QStringLiteral("SELECT f.Sub_Code AS AccCode, g.GenAcc_Name AS AccName1, s.SubAcc_Name AS AccName2, s.Unit_Name, "
                       "%1 AS SumEntryQuatity, %2 AS SumExitQuatity, %3 AS GoodsBalance, %4 AS ReorderLimit, "
                       "CASE WHEN %5 > %6 THEN %7 ELSE 0 END AS LessBalance FROM (")
            .arg(GoodsStockQuantity(QStringLiteral("f.EntryUnits")), GoodsStockQuantity(QStringLiteral("f.ExitUnits")),
                 GoodsStockQuantity(balance), limit, limitUnits, balance, GoodsStockQuantity(limitUnits + QStringLiteral(" - ") + balance)));
    statement.append(sides.sql(), sides.values());
    return statement.append(
        // The sums drive (SQLite keeps a CROSS JOIN's order), each looking up its goods account: in
        // the sums' code order, a page of the list is read without sorting the rest.
        QStringLiteral(") f CROSS JOIN Subsidiary_Accounts s LEFT JOIN General_Accounts g ON g.General_Code = s.General_Code "
                       "WHERE s.Sub_Code = f.Sub_Code AND s.Group_Code = 4 "
                       "AND (f.EntryRows > 0 OR f.ExitRows > 0) AND (%1 > %2 OR %2 = 0)")
            .arg(limitUnits, balance));
}

bool LoadStockShortage(DataSet &List, QString &LimitLabel)
{
    const QString today = TFarDate::GetFarsiDateNow();
    LimitLabel = StockLimitLabel + today + QStringLiteral("»");
    List.close();
    // A busy shop may have tens of thousands of goods short: the window reads the page it shows.
    List.setSql(StockShortageStatement(today));
    List.setOrderBy({QStringLiteral("AccCode")});
    List.setQueryKey({QStringLiteral("AccCode")});
    return List.open() && !List.isEmpty();
}
