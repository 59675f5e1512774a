#include "trade/WarnStockShortageUnit.h"

#include "common/DateUnit.h"
#include "platform/DataSet.h"

const QString StockLimitLabel = QStringLiteral("تا تاريخ: «");

namespace {

// The quantity of each goods item on one side up to a date; a return (kind tag 4) counts against it.
QString SideQuantities(const QString &detail, const QString &header, const QString &code, const QString &date,
                       const QString &kind)
{
    return QStringLiteral("(SELECT d.Sub_Code, SUM(CASE WHEN h.%5 = 4 THEN -d.Quantity ELSE d.Quantity END) AS Quantity "
                          "FROM %1 d JOIN %2 h ON h.%3 = d.%3 WHERE h.%4 <= ? GROUP BY d.Sub_Code)")
        .arg(detail, header, code, date, kind);
}

} // namespace

SqlCondition StockShortageStatement(const QString &ToDate)
{
    const QString entries = QStringLiteral("COALESCE(e.Quantity, 0)"), exits = QStringLiteral("COALESCE(x.Quantity, 0)");
    const QString balance = QStringLiteral("(%1 - %2)").arg(entries, exits);
    const QString limit = QStringLiteral("COALESCE(s.ReorderLimit, 0)");
    return SqlCondition(
        QStringLiteral("SELECT s.Sub_Code AS AccCode, g.GenAcc_Name AS AccName1, s.SubAcc_Name AS AccName2, s.Unit_Name, "
                       "%1 AS SumEntryQuatity, %2 AS SumExitQuatity, %3 AS GoodsBalance, %4 AS ReorderLimit, "
                       "CASE WHEN %4 - %3 > 0 THEN %4 - %3 ELSE 0 END AS LessBalance "
                       "FROM Subsidiary_Accounts s LEFT JOIN General_Accounts g ON g.General_Code = s.General_Code "
                       "LEFT JOIN %5 e ON e.Sub_Code = s.Sub_Code LEFT JOIN %6 x ON x.Sub_Code = s.Sub_Code "
                       "WHERE s.Group_Code = 4 AND (e.Sub_Code IS NOT NULL OR x.Sub_Code IS NOT NULL) "
                       "AND (%4 - %3 > 0 OR %3 = 0) ORDER BY s.Sub_Code")
            .arg(entries, exits, balance, limit,
                 SideQuantities(QStringLiteral("Jobs_Purchase_Detail"), QStringLiteral("Jobs_Purchase"),
                                QStringLiteral("Purchase_Code"), QStringLiteral("Purchase_Date"), QStringLiteral("EntryType_Tag")),
                 SideQuantities(QStringLiteral("Jobs_Sale_Detail"), QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code"),
                                QStringLiteral("Sale_Date"), QStringLiteral("ExitType_Tag"))),
        {ToDate, ToDate});
}

bool LoadStockShortage(DataSet &List, QString &LimitLabel)
{
    const QString today = TFarDate::GetFarsiDateNow();
    LimitLabel = StockLimitLabel + today + QStringLiteral("»");
    List.close();
    List.setSql(StockShortageStatement(today));
    return List.open() && !List.isEmpty();
}
