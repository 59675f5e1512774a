/*
 * Builds the SQL that keeps Jobs_GoodsStock in step with purchases and sales, reads a stock figure
 * from it and can compute the table anew. Two TStockSide records describe the tables, and the same
 * builders serve both: figure() gives the signed quantity, rowStatement() and documentStatement()
 * wrap it in an adding upsert. SQLite gets these statements inside its trigger bodies, PostgreSQL
 * gets them as dynamic SQL in trigger functions. The rebuild uses figure() too, so its results
 * agree with what the triggers add up.
 */
#include "data/TemplateGoodsStock.h"

#include "data/ProcedureSupport.h"

namespace {

// One side of the goods movements: purchases bring goods in, sales take them out; a return
// (kind tag 4) counts against its side.
struct TStockSide {
    // Detail and header are table names; code is the column that links them and bears the same
    // name in both. Date and tag are columns of the header.
    QString detail, header, code, date, tag;
    int sign;
};

const TStockSide Purchases{QStringLiteral("Jobs_Purchase_Detail"), QStringLiteral("Jobs_Purchase"),
                           QStringLiteral("Purchase_Code"), QStringLiteral("Purchase_Date"),
                           QStringLiteral("EntryType_Tag"), +1};
const TStockSide Sales{QStringLiteral("Jobs_Sale_Detail"), QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code"),
                       QStringLiteral("Sale_Date"), QStringLiteral("ExitType_Tag"), -1};

// The placeholder is the schema prefix: empty for SQLite, "%I." for PostgreSQL, where format()
// fills it in later.
const QString Upsert = QStringLiteral("INSERT INTO %1Jobs_GoodsStock (Sub_Code, Warehouse_Code, Stock_Date, Quantity) ");
// Adds to the day's row instead of replacing it, so a negative figure takes away. It needs a
// unique key over the three columns. In SQLite the SELECT before it must have a WHERE, or ON would
// be parsed as a join condition.
const QString OnConflict = QStringLiteral(" ON CONFLICT (Sub_Code, Warehouse_Code, Stock_Date) DO UPDATE SET "
                                          "Quantity = Jobs_GoodsStock.Quantity + EXCLUDED.Quantity");

// The signed figure of a quantity under a kind tag, times direction (+1 to add, -1 to take back).
QString figure(const TStockSide &side, const QString &quantity, const QString &tag, int direction)
{
    // A purchase of 2.5 gives 25000, as a return (tag 4) -25000; a sale of 2.5 gives -25000, and
    // taking it back 25000. Rounding is done per row, before any SUM, so figures added row by row
    // equal those summed by document. A NULL quantity counts as 0.
    const int sign = side.sign * direction;
    return QStringLiteral("CAST(ROUND(CAST(COALESCE(%1, 0) * %2 AS NUMERIC)) AS BIGINT) * (CASE WHEN %3 = 4 THEN %4 ELSE %5 END)")
        .arg(quantity)
        .arg(GoodsStockScale)
        .arg(tag)
        .arg(-sign)
        .arg(sign);
}

// One row's figure added (or taken back) on its document's day: r is the row (NEW, OLD or
// $-parameters), its header read by code.
QString rowStatement(const TStockSide &side, const QString &schema, const QString &sub, const QString &quantity,
                     const QString &code, int direction)
{
    // When the header is not found the SELECT yields nothing and no figure changes. A header must
    // therefore exist before its rows are inserted. The same rule keeps a cascade from counting
    // twice: the header's trigger has taken the rows back, and their own delete triggers then find
    // no header.
    return Upsert.arg(schema)
        + QStringLiteral("SELECT %1, h.Warehouse_Code, h.%2, %3 FROM %4%5 h WHERE h.%6 = %7 "
                         "AND h.Warehouse_Code IS NOT NULL AND %1 IS NOT NULL")
              .arg(sub, side.date, figure(side, quantity, QStringLiteral("h.") + side.tag, direction), schema,
                   side.header, side.code, code)
        + OnConflict;
}

// All rows of a document added (or taken back) on the day and warehouse given.
QString documentStatement(const TStockSide &side, const QString &schema, const QString &code, const QString &warehouse,
                          const QString &date, const QString &tag, int direction)
{
    // Warehouse, date and tag come from the trigger's row, since after an update the header table
    // no longer holds the old ones. The grouping is needed where a document lists an item twice:
    // PostgreSQL refuses an upsert that meets the same target row twice in one statement.
    return Upsert.arg(schema)
        + QStringLiteral("SELECT d.Sub_Code, %1, %2, SUM(%3) FROM %4%5 d WHERE d.%6 = %7 AND %1 IS NOT NULL "
                         "AND d.Sub_Code IS NOT NULL GROUP BY d.Sub_Code")
              .arg(warehouse, date, figure(side, QStringLiteral("d.Quantity"), tag, direction), schema, side.detail,
                   side.code, code)
        + OnConflict;
}

QStringList sqliteTriggers(const TStockSide &side)
{
    const QString d = side.detail;
    const QString h = side.header;
    // The schema stays empty because SQLite does not allow a qualified table name as the target of
    // an INSERT within a trigger.
    const auto row = [&](const QString &r, int direction) {
        return rowStatement(side, QString(), r + QStringLiteral(".Sub_Code"), r + QStringLiteral(".Quantity"),
                            r + QLatin1Char('.') + side.code, direction);
    };
    const auto document = [&](const QString &r, int direction) {
        return documentStatement(side, QString(), r + QLatin1Char('.') + side.code, r + QStringLiteral(".Warehouse_Code"),
                                 r + QLatin1Char('.') + side.date, r + QLatin1Char('.') + side.tag, direction);
    };
    // A change is written as the old figure taken back and the new one added, so moving a document
    // to another day lowers one day's row and raises the other's.
    return {
        QStringLiteral("CREATE TRIGGER TR_%1_StockIn AFTER INSERT ON %1 BEGIN %2; END").arg(d, row(QStringLiteral("NEW"), +1)),
        QStringLiteral("CREATE TRIGGER TR_%1_StockOut AFTER DELETE ON %1 BEGIN %2; END").arg(d, row(QStringLiteral("OLD"), -1)),
        QStringLiteral("CREATE TRIGGER TR_%1_StockChange AFTER UPDATE OF Sub_Code, Quantity ON %1 BEGIN %2; %3; END")
            .arg(d, row(QStringLiteral("OLD"), -1), row(QStringLiteral("NEW"), +1)),
        // Before the delete, while its rows still find their header (they go by the cascade).
        QStringLiteral("CREATE TRIGGER TR_%1_StockOut BEFORE DELETE ON %1 BEGIN %2; END").arg(h, document(QStringLiteral("OLD"), -1)),
        QStringLiteral("CREATE TRIGGER TR_%1_StockChange AFTER UPDATE OF %2, Warehouse_Code, %3 ON %1 BEGIN %4; %5; END")
            .arg(h, side.date, side.tag, document(QStringLiteral("OLD"), -1), document(QStringLiteral("NEW"), +1)),
    };
}

// PostgreSQL runs a trigger's function under the caller's search path, so each statement
// names the trigger's own schema: a write into another year's tables changes that year's figures.
QStringList postgresTriggers(const TStockSide &side)
{
    const auto exec = [](const QString &sql, const QString &values) {
        QString quoted = sql;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QStringLiteral("EXECUTE format('%1', TG_TABLE_SCHEMA, TG_TABLE_SCHEMA) USING %2;").arg(quoted, values);
    };
    // The USING values fill $1 to $3 by position: item, quantity, document code.
    const QString rowIn = exec(rowStatement(side, QStringLiteral("%I."), QStringLiteral("$1"), QStringLiteral("$2"),
                                            QStringLiteral("$3"), +1),
                               QStringLiteral("NEW.Sub_Code, NEW.Quantity, NEW.") + side.code);
    const QString rowOut = exec(rowStatement(side, QStringLiteral("%I."), QStringLiteral("$1"), QStringLiteral("$2"),
                                             QStringLiteral("$3"), -1),
                                QStringLiteral("OLD.Sub_Code, OLD.Quantity, OLD.") + side.code);
    // Here $1 to $4 are the document's code, warehouse, date and tag, in the order of
    // documentStatement's parameters.
    const auto document = [&](const QString &r, int direction) {
        return exec(documentStatement(side, QStringLiteral("%I."), QStringLiteral("$1"), QStringLiteral("$2"),
                                      QStringLiteral("$3"), QStringLiteral("$4"), direction),
                    QStringLiteral("%1.%2, %1.Warehouse_Code, %1.%3, %1.%4").arg(r, side.code, side.date, side.tag));
    };
    const QString d = side.detail;
    const QString h = side.header;
    // Each function comes before the triggers that name it. The header's function serves both a
    // BEFORE DELETE and an AFTER UPDATE trigger: for the delete it must return OLD, because NULL
    // from a BEFORE row trigger would cancel the deletion. After an update the returned value is
    // ignored.
    return {
        QStringLiteral("CREATE FUNCTION Stock_%1() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                       "IF TG_OP <> 'INSERT' THEN %2 END IF; IF TG_OP <> 'DELETE' THEN %3 END IF; RETURN NULL; END $body$")
            .arg(d, rowOut, rowIn),
        QStringLiteral("CREATE TRIGGER TR_%1_Stock AFTER INSERT OR DELETE OR UPDATE OF Sub_Code, Quantity ON %1 "
                       "FOR EACH ROW EXECUTE FUNCTION Stock_%1()")
            .arg(d),
        QStringLiteral("CREATE FUNCTION Stock_%1() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN %2 "
                       "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; %3 RETURN NULL; END $body$")
            .arg(h, document(QStringLiteral("OLD"), -1), document(QStringLiteral("NEW"), +1)),
        // Before the delete, while its rows still find their header (they go by the cascade).
        QStringLiteral("CREATE TRIGGER TR_%1_StockOut BEFORE DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION Stock_%1()").arg(h),
        QStringLiteral("CREATE TRIGGER TR_%1_StockChange AFTER UPDATE OF %2, Warehouse_Code, %3 ON %1 "
                       "FOR EACH ROW EXECUTE FUNCTION Stock_%1()")
            .arg(h, side.date, side.tag),
    };
}

} // namespace

QStringList GoodsStockTriggerStatements(DbEngine engine)
{
    QStringList statements;
    // The order within a side must be kept when the statements are run, and a statement must not
    // be split at its inner semicolons.
    for (const TStockSide *side : {&Purchases, &Sales})
        statements << (engine == DbEngine::PostgreSQL ? postgresTriggers(*side) : sqliteTriggers(*side));
    return statements;
}

SqlCondition GoodsStockFigureStatement(std::int64_t GoodsCode, std::int64_t WhCode, const QString &ToDate)
{
    // The day ToDate itself is included. An aggregate without GROUP BY yields one row even when
    // nothing matches, and COALESCE turns its NULL into 0.
    return SqlCondition(QStringLiteral("SELECT COALESCE(SUM(g.Quantity), 0) FROM Jobs_GoodsStock g JOIN Subsidiary_Accounts s "
                                       "ON s.Sub_Code = g.Sub_Code AND s.Group_Code = 4 "
                                       "WHERE g.Sub_Code = ? AND g.Warehouse_Code = ? AND g.Stock_Date <= ?"),
                        {qlonglong(GoodsCode), qlonglong(WhCode), ToDate});
}

QSqlError Func_GoodsStockFigure(QSqlDatabase &db, std::int64_t GoodsCode, std::int64_t WhCode, const QString &ToDate,
                                double &Quantity)
{
    std::int64_t units = 0;
    const QSqlError error = ProcReadNumber(db, GoodsStockFigureStatement(GoodsCode, WhCode, ToDate), units);
    // Converted before dividing, or 25000 would give 2 instead of 2.5. A failed read also leaves
    // 0, so the returned error has to be checked to tell it from an empty stock.
    Quantity = error.isValid() ? 0 : double(units) / GoodsStockScale;
    return error;
}

QSqlError Proc_RebuildGoodsStock(QSqlDatabase &db)
{
    return ProcInTransaction(db, [&] {
        // The table must be empty first: the purchases are inserted without a conflict clause, and
        // the sales add to what they find.
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM Jobs_GoodsStock"))); error.isValid())
            return error;
        // Purchases must stay first, as the conflict clause is left out for that side alone.
        for (const TStockSide *side : {&Purchases, &Sales}) {
            const QString rows =
                QStringLiteral("INSERT INTO Jobs_GoodsStock (Sub_Code, Warehouse_Code, Stock_Date, Quantity) "
                               "SELECT d.Sub_Code, h.Warehouse_Code, h.%1, SUM(%2) FROM %3 d JOIN %4 h ON h.%5 = d.%5 "
                               "WHERE h.Warehouse_Code IS NOT NULL AND d.Sub_Code IS NOT NULL "
                               "GROUP BY d.Sub_Code, h.Warehouse_Code, h.%1")
                    .arg(side->date, figure(*side, QStringLiteral("d.Quantity"), QStringLiteral("h.") + side->tag, +1),
                         side->detail, side->header, side->code);
            // The first side's days are in; the second adds to them.
            const QString sql = side == &Purchases ? rows
                                                   : rows + QStringLiteral(" ON CONFLICT (Sub_Code, Warehouse_Code, Stock_Date) "
                                                                           "DO UPDATE SET Quantity = Jobs_GoodsStock.Quantity + "
                                                                           "EXCLUDED.Quantity");
            if (QSqlError error = ProcExec(db, SqlCondition(sql)); error.isValid())
                return error;
        }
        return QSqlError();
    });
}
