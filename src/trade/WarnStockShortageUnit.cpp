#include "trade/WarnStockShortageUnit.h"

#include "common/DateUnit.h"
#include "data/storage/TemplateGoodsStock.h"
#include "platform/DataSet.h"

const QString StockLimitLabel = QStringLiteral("تا تاريخ: «");

SqlCondition StockShortageStatement(const QString &ToDate)
{
    // From the stock figures the year keeps per item and day: the start of the program reads no
    // sale row. Kept in units (ten-thousandths), so that a balance of exactly 0 is one.
    const SqlCondition sides = GoodsStockSidesStatement(QString(), ToDate);
    const QString balance = QStringLiteral("(f.EntryUnits - f.ExitUnits)");
    const QString limit = QStringLiteral("COALESCE(s.ReorderLimit, 0)");
    const QString limitUnits = QStringLiteral("CAST(ROUND(CAST(%1 * %2 AS NUMERIC)) AS BIGINT)").arg(limit).arg(GoodsStockScale);
    SqlCondition statement(
        QStringLiteral("SELECT s.Sub_Code AS AccCode, g.GenAcc_Name AS AccName1, s.SubAcc_Name AS AccName2, s.Unit_Name, "
                       "%1 AS SumEntryQuatity, %2 AS SumExitQuatity, %3 AS GoodsBalance, %4 AS ReorderLimit, "
                       "CASE WHEN %5 > %6 THEN %7 ELSE 0 END AS LessBalance FROM (")
            .arg(GoodsStockQuantity(QStringLiteral("f.EntryUnits")), GoodsStockQuantity(QStringLiteral("f.ExitUnits")),
                 GoodsStockQuantity(balance), limit, limitUnits, balance, GoodsStockQuantity(limitUnits + QStringLiteral(" - ") + balance)));
    statement.append(sides.sql(), sides.values());
    return statement.append(
        QStringLiteral(") f JOIN Subsidiary_Accounts s ON s.Sub_Code = f.Sub_Code AND s.Group_Code = 4 "
                       "LEFT JOIN General_Accounts g ON g.General_Code = s.General_Code "
                       "WHERE (f.EntryRows > 0 OR f.ExitRows > 0) AND (%1 > %2 OR %2 = 0) ORDER BY s.Sub_Code")
            .arg(limitUnits, balance));
}

bool LoadStockShortage(DataSet &List, QString &LimitLabel)
{
    const QString today = TFarDate::GetFarsiDateNow();
    LimitLabel = StockLimitLabel + today + QStringLiteral("»");
    List.close();
    List.setSql(StockShortageStatement(today));
    return List.open() && !List.isEmpty();
}
