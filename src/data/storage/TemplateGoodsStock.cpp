#include "data/storage/TemplateGoodsStock.h"

#include <QList>

#include <vector>

#include "data/storage/CostCheckpoints.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TableNames.h"

namespace {

// One side of the goods movements: purchases bring goods in, sales take them out; a return
// (kind tag 4) counts against its side.
struct TStockSide {
    QString detail, header, code, date, tag;
    int sign;
};

const TStockSide Purchases{QStringLiteral("Jobs_Purchase_Detail"), QStringLiteral("Jobs_Purchase"),
                           QStringLiteral("Purchase_Code"), QStringLiteral("Purchase_Date"),
                           QStringLiteral("EntryType_Tag"), +1};
const TStockSide Sales{QStringLiteral("Jobs_Sale_Detail"), QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code"),
                       QStringLiteral("Sale_Date"), QStringLiteral("ExitType_Tag"), -1};

// The figures' columns as each schema version keeps them: version 3 the net quantity alone, of
// documents with a warehouse; later ones each side apart (quantity, value, rows), documents
// without a warehouse under warehouse 0.
struct TShape {
    bool sides;
};
const TShape NetOnly{false};
const TShape BySide{true};

QString upsert(const TShape &shape, const QString &schema)
{
    return shape.sides ? QStringLiteral("INSERT INTO %1Jobs_GoodsStock (Sub_Code, Warehouse_Code, Stock_Date, Quantity, "
                                        "Entry_Quantity, Exit_Quantity, Entry_Value, Exit_Value, Entry_Rows, Exit_Rows) ")
                             .arg(schema)
                       : QStringLiteral("INSERT INTO %1Jobs_GoodsStock (Sub_Code, Warehouse_Code, Stock_Date, Quantity) ").arg(schema);
}

QString onConflict(const TShape &shape)
{
    QString sql = QStringLiteral(" ON CONFLICT (Sub_Code, Warehouse_Code, Stock_Date) DO UPDATE SET "
                                 "Quantity = Jobs_GoodsStock.Quantity + EXCLUDED.Quantity");
    if (shape.sides)
        for (const char *column : {"Entry_Quantity", "Exit_Quantity", "Entry_Value", "Exit_Value", "Entry_Rows", "Exit_Rows"})
            sql += QStringLiteral(", %1 = Jobs_GoodsStock.%1 + EXCLUDED.%1").arg(QLatin1String(column));
    return sql;
}

// A quantity in ten-thousandths, negative for a return (kind tag 4), times factor.
QString units(const QString &quantity, const QString &tag, int factor)
{
    return QStringLiteral("CAST(ROUND(CAST(COALESCE(%1, 0) * %2 AS NUMERIC)) AS BIGINT) * (CASE WHEN %3 = 4 THEN %4 ELSE %5 END)")
        .arg(quantity)
        .arg(GoodsStockScale)
        .arg(tag)
        .arg(-factor)
        .arg(factor);
}

// Quantity times price, negative for a return, times factor.
QString value(const QString &quantity, const QString &price, const QString &tag, int factor)
{
    return QStringLiteral("COALESCE(%1, 0) * COALESCE(%2, 0) * (CASE WHEN %3 = 4 THEN %4 ELSE %5 END)")
        .arg(quantity, price, tag)
        .arg(-factor)
        .arg(factor);
}

// The figure columns after the key of one row's (or, summed, one document's) movement:
// direction +1 adds, -1 takes back.
// rowCount, when given, counts the rows in place of their number times direction.
QString figures(const TShape &shape, const TStockSide &side, const QString &quantity, const QString &price,
                const QString &tag, int direction, bool summed, const QString &rowCount = QString())
{
    const auto sum = [summed](const QString &x) { return summed ? QStringLiteral("SUM(%1)").arg(x) : x; };
    const QString net = sum(units(quantity, tag, side.sign * direction));
    if (!shape.sides)
        return net;
    const QString own = sum(units(quantity, tag, direction));
    const QString worth = sum(value(quantity, price, tag, direction));
    const QString rows = !rowCount.isEmpty() ? rowCount
        : summed                             ? QStringLiteral("COUNT(*) * %1").arg(direction)
                                             : QString::number(direction);
    const bool in = side.sign > 0;
    return QStringLiteral("%1, %2, %3, %4, %5, %6, %7")
        .arg(net, in ? own : QStringLiteral("0"), in ? QStringLiteral("0") : own, in ? worth : QStringLiteral("0.0"),
             in ? QStringLiteral("0.0") : worth, in ? rows : QStringLiteral("0"), in ? QStringLiteral("0") : rows);
}

// The warehouse a document's figures go to, and the documents that have figures at all.
QString warehouse(const TShape &shape, const QString &column)
{
    return shape.sides ? QStringLiteral("COALESCE(%1, 0)").arg(column) : column;
}
QString withWarehouse(const TShape &shape, const QString &column)
{
    return shape.sides ? QString() : QStringLiteral(" AND %1 IS NOT NULL").arg(column);
}

// One row's figures added (or taken back) on its document's day: the row's columns are given
// (NEW, OLD or $-parameters), its header read by code.
QString rowStatement(const TShape &shape, const TStockSide &side, const QString &schema, const QString &sub,
                     const QString &quantity, const QString &price, const QString &code, int direction)
{
    return upsert(shape, schema)
        + QStringLiteral("SELECT %1, %2, h.%3, %4 FROM %5%6 h WHERE h.%7 = %8%9 AND %1 IS NOT NULL")
              .arg(sub, warehouse(shape, QStringLiteral("h.Warehouse_Code")), side.date,
                   figures(shape, side, quantity, price, QStringLiteral("h.") + side.tag, direction, false), schema,
                   side.header, side.code, code, withWarehouse(shape, QStringLiteral("h.Warehouse_Code")))
        + onConflict(shape);
}

// All rows of a document added (or taken back) on the day and warehouse given.
QString documentStatement(const TShape &shape, const TStockSide &side, const QString &schema, const QString &code,
                          const QString &wh, const QString &date, const QString &tag, int direction)
{
    return upsert(shape, schema)
        + QStringLiteral("SELECT d.Sub_Code, %1, %2, %3 FROM %4%5 d WHERE d.%6 = %7%8 "
                         "AND d.Sub_Code IS NOT NULL GROUP BY d.Sub_Code")
              .arg(warehouse(shape, wh), date,
                   figures(shape, side, QStringLiteral("d.Quantity"), QStringLiteral("d.Price"), tag, direction, true), schema,
                   side.detail, side.code, code, withWarehouse(shape, wh))
        + onConflict(shape);
}

QStringList sqliteTriggers(const TShape &shape, const TStockSide &side)
{
    const QString d = side.detail;
    const QString h = side.header;
    const auto row = [&](const QString &r, int direction) {
        return rowStatement(shape, side, QString(), r + QStringLiteral(".Sub_Code"), r + QStringLiteral(".Quantity"),
                            r + QStringLiteral(".Price"), r + QLatin1Char('.') + side.code, direction);
    };
    const auto document = [&](const QString &r, int direction) {
        return documentStatement(shape, side, QString(), r + QLatin1Char('.') + side.code, r + QStringLiteral(".Warehouse_Code"),
                                 r + QLatin1Char('.') + side.date, r + QLatin1Char('.') + side.tag, direction);
    };
    // The value of a row follows its price too.
    const QString rowColumns = shape.sides ? QStringLiteral("Sub_Code, Quantity, Price") : QStringLiteral("Sub_Code, Quantity");
    return {
        QStringLiteral("CREATE TRIGGER TR_%1_StockIn AFTER INSERT ON %1 BEGIN %2; END").arg(d, row(QStringLiteral("NEW"), +1)),
        QStringLiteral("CREATE TRIGGER TR_%1_StockOut AFTER DELETE ON %1 BEGIN %2; END").arg(d, row(QStringLiteral("OLD"), -1)),
        QStringLiteral("CREATE TRIGGER TR_%1_StockChange AFTER UPDATE OF %2 ON %1 BEGIN %3; %4; END")
            .arg(d, rowColumns, row(QStringLiteral("OLD"), -1), row(QStringLiteral("NEW"), +1)),
        // Before the delete, while its rows still find their header (they go by the cascade).
        QStringLiteral("CREATE TRIGGER TR_%1_StockOut BEFORE DELETE ON %1 BEGIN %2; END").arg(h, document(QStringLiteral("OLD"), -1)),
        QStringLiteral("CREATE TRIGGER TR_%1_StockChange AFTER UPDATE OF %2, Warehouse_Code, %3 ON %1 BEGIN %4; %5; END")
            .arg(h, side.date, side.tag, document(QStringLiteral("OLD"), -1), document(QStringLiteral("NEW"), +1)),
    };
}

// PostgreSQL runs a trigger's function under the caller's search path, so each statement
// names the trigger's own schema: a write into another year's tables changes that year's figures.
QStringList postgresTriggers(const TShape &shape, const TStockSide &side)
{
    const auto exec = [](const QString &sql, const QString &values) {
        QString quoted = sql;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QStringLiteral("EXECUTE format('%1', TG_TABLE_SCHEMA, TG_TABLE_SCHEMA) USING %2;").arg(quoted, values);
    };
    const auto row = [&](const QString &r, int direction) {
        return exec(rowStatement(shape, side, QStringLiteral("%I."), QStringLiteral("$1"), QStringLiteral("$2"),
                                 QStringLiteral("$4"), QStringLiteral("$3"), direction),
                    shape.sides ? QStringLiteral("%1.Sub_Code, %1.Quantity, %1.%2, %1.Price").arg(r, side.code)
                                : QStringLiteral("%1.Sub_Code, %1.Quantity, %1.%2").arg(r, side.code));
    };
    const auto document = [&](const QString &r, int direction) {
        return exec(documentStatement(shape, side, QStringLiteral("%I."), QStringLiteral("$1"), QStringLiteral("$2"),
                                      QStringLiteral("$3"), QStringLiteral("$4"), direction),
                    QStringLiteral("%1.%2, %1.Warehouse_Code, %1.%3, %1.%4").arg(r, side.code, side.date, side.tag));
    };
    const QString d = side.detail;
    const QString h = side.header;
    const QString rowColumns = shape.sides ? QStringLiteral("Sub_Code, Quantity, Price") : QStringLiteral("Sub_Code, Quantity");
    return {
        QStringLiteral("CREATE FUNCTION Stock_%1() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                       "IF TG_OP <> 'INSERT' THEN %2 END IF; IF TG_OP <> 'DELETE' THEN %3 END IF; RETURN NULL; END $body$")
            .arg(d, row(QStringLiteral("OLD"), -1), row(QStringLiteral("NEW"), +1)),
        QStringLiteral("CREATE TRIGGER TR_%1_Stock AFTER INSERT OR DELETE OR UPDATE OF %2 ON %1 "
                       "FOR EACH ROW EXECUTE FUNCTION Stock_%1()")
            .arg(d, rowColumns),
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

// The same for the rows on PostgreSQL, once per statement over the rows it changed: the rows'
// figures summed per item, warehouse and day in one write, so that a document of a thousand rows
// writes each of its days once (and counts one change of the costing's checkpoints, not a
// thousand). An update counts only the rows whose goods, quantity or price changed, paired by their
// key; a row whose key changes moves with its document (codes renumbered), its figures with it.
QStringList postgresStatementTriggers(const TStockSide &side)
{
    const QString d = side.detail;
    const QString columns = QStringLiteral("%1.Sub_Code, %1.Quantity, %1.Price, %1.") + side.code;
    const auto rows = [&](const QString &table, int direction) {
        return QStringLiteral("SELECT %1, %2 AS Direction FROM %3 r").arg(columns.arg(QStringLiteral("r")), QString::number(direction), table);
    };
    const QString pairs = QStringLiteral(" FROM stock_old o JOIN stock_new n ON n.%1 = o.%1 AND n.Entry_No = o.Entry_No "
                                         "WHERE (o.Sub_Code, o.Quantity, o.Price) IS DISTINCT FROM (n.Sub_Code, n.Quantity, n.Price)")
                              .arg(side.code);
    const QString changed = QStringLiteral("SELECT %1, -1 AS Direction%2 UNION ALL SELECT %3, 1%2")
                                .arg(columns.arg(QStringLiteral("o")), pairs, columns.arg(QStringLiteral("n")));
    const auto write = [&](const QString &moved) {
        const QString sql = upsert(BySide, QStringLiteral("%I."))
            + QStringLiteral("SELECT m.Sub_Code, %1, h.%2, %3 FROM (%4) m JOIN %I.%5 h ON h.%6 = m.%6 "
                             "WHERE m.Sub_Code IS NOT NULL GROUP BY m.Sub_Code, %1, h.%2")
                  .arg(warehouse(BySide, QStringLiteral("h.Warehouse_Code")), side.date,
                       figures(BySide, side, QStringLiteral("m.Quantity * m.Direction"), QStringLiteral("m.Price"),
                               QStringLiteral("h.") + side.tag, +1, true, QStringLiteral("SUM(m.Direction)")),
                       moved, side.header, side.code)
            + onConflict(BySide);
        QString quoted = sql;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QStringLiteral("EXECUTE format('%1', TG_TABLE_SCHEMA, TG_TABLE_SCHEMA);").arg(quoted);
    };
    const QString trigger = QStringLiteral("CREATE TRIGGER TR_%1_Stock%2 AFTER %3 ON %1 REFERENCING %4 "
                                           "FOR EACH STATEMENT EXECUTE FUNCTION Stock_%1()");
    return {
        QStringLiteral("CREATE FUNCTION Stock_%1() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                       "IF TG_OP = 'INSERT' THEN %2 ELSIF TG_OP = 'DELETE' THEN %3 ELSE %4 END IF; RETURN NULL; END $body$")
            .arg(d, write(rows(QStringLiteral("stock_new"), +1)), write(rows(QStringLiteral("stock_old"), -1)), write(changed)),
        trigger.arg(d, QStringLiteral("In"), QStringLiteral("INSERT"), QStringLiteral("NEW TABLE AS stock_new")),
        trigger.arg(d, QStringLiteral("Out"), QStringLiteral("DELETE"), QStringLiteral("OLD TABLE AS stock_old")),
        trigger.arg(d, QStringLiteral("Change"), QStringLiteral("UPDATE"), QStringLiteral("OLD TABLE AS stock_old NEW TABLE AS stock_new")),
    };
}

// The statements that drop the triggers of a shape (before the next shape's are made).
QStringList dropTriggers(DbEngine engine, const TStockSide &side)
{
    if (engine == DbEngine::PostgreSQL)
        return {QStringLiteral("DROP FUNCTION Stock_%1() CASCADE").arg(side.detail),
                QStringLiteral("DROP FUNCTION Stock_%1() CASCADE").arg(side.header)};
    QStringList drops;
    for (const char *name : {"StockIn", "StockOut", "StockChange"})
        drops << QStringLiteral("DROP TRIGGER TR_%1_%2").arg(side.detail, QLatin1String(name));
    for (const char *name : {"StockOut", "StockChange"})
        drops << QStringLiteral("DROP TRIGGER TR_%1_%2").arg(side.header, QLatin1String(name));
    return drops;
}

// ---- each item's figures summed over the year ----

namespace Cur = Db::Jobs_GoodsCurrent;

const QString CurrentTriggerPrefix = QStringLiteral("TR_Jobs_GoodsStock_Current");

// The summed columns, named alike in the figures.
QStringList currentSums()
{
    return {Cur::Entry_Quantity, Cur::Exit_Quantity, Cur::Entry_Rows, Cur::Exit_Rows};
}

QString currentColumns()
{
    return QStringList{Cur::Sub_Code, currentSums().join(QStringLiteral(", ")), Cur::Last_Date}.join(QStringLiteral(", "));
}

// An item's row added to: its sums grow by the figures' (taken back: by their negatives); its
// latest day is the later one.
QString currentConflict(DbEngine engine)
{
    QStringList set;
    for (const QString &column : currentSums())
        set << QStringLiteral("%1 = %2.%1 + EXCLUDED.%1").arg(column, Cur::Table);
    set << QStringLiteral("%1 = %2(%3.%1, EXCLUDED.%1)")
               .arg(Cur::Last_Date, engine == DbEngine::PostgreSQL ? QStringLiteral("GREATEST") : QStringLiteral("MAX"), Cur::Table);
    return QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2").arg(Cur::Sub_Code, set.join(QStringLiteral(", ")));
}

QStringList sqliteCurrentTriggers()
{
    const auto add = [](const QString &r, const QString &sign) {
        QStringList values{r + QStringLiteral(".Sub_Code")};
        for (const QString &column : currentSums())
            values << sign + r + QLatin1Char('.') + column;
        values << r + QStringLiteral(".Stock_Date");
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Cur::Table, currentColumns(), values.join(QStringLiteral(", ")))
            + currentConflict(DbEngine::SQLite);
    };
    const QString trigger = QStringLiteral("CREATE TRIGGER %1%2 AFTER %3 ON Jobs_GoodsStock BEGIN %4; END");
    return {
        trigger.arg(CurrentTriggerPrefix, QStringLiteral("In"), QStringLiteral("INSERT"), add(QStringLiteral("NEW"), QString())),
        trigger.arg(CurrentTriggerPrefix, QStringLiteral("Change"), QStringLiteral("UPDATE"),
                    add(QStringLiteral("OLD"), QStringLiteral("-")) + QStringLiteral("; ") + add(QStringLiteral("NEW"), QString())),
        trigger.arg(CurrentTriggerPrefix, QStringLiteral("Out"), QStringLiteral("DELETE"), add(QStringLiteral("OLD"), QStringLiteral("-"))),
    };
}

// Once per statement over the figures it changed, each item once, in the trigger's own schema:
// the rows a statement inserted or left added (sign 1), those it deleted or replaced taken back (-1).
QStringList postgresCurrentTriggers()
{
    QStringList sums;
    for (const QString &column : currentSums())
        sums << QStringLiteral("$1 * SUM(%1)").arg(column);
    const QString add = QStringLiteral("INSERT INTO %I.%1 (%2) SELECT Sub_Code, %3, MAX(Stock_Date) FROM current_changed GROUP BY Sub_Code")
                            .arg(Cur::Table, currentColumns(), sums.join(QStringLiteral(", ")))
        + currentConflict(DbEngine::PostgreSQL);
    const QString trigger = QStringLiteral("CREATE TRIGGER %1%2 AFTER %3 ON Jobs_GoodsStock REFERENCING %4 TABLE AS current_changed "
                                           "FOR EACH STATEMENT EXECUTE FUNCTION Current_Jobs_GoodsStock('%5')");
    return {
        QStringLiteral("CREATE FUNCTION Current_Jobs_GoodsStock() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                       "EXECUTE format('%1', TG_TABLE_SCHEMA) USING CAST(TG_ARGV[0] AS INTEGER); RETURN NULL; END $body$")
            .arg(add),
        trigger.arg(CurrentTriggerPrefix, QStringLiteral("In"), QStringLiteral("INSERT"), QStringLiteral("NEW"), QStringLiteral("1")),
        trigger.arg(CurrentTriggerPrefix, QStringLiteral("Was"), QStringLiteral("UPDATE"), QStringLiteral("OLD"), QStringLiteral("-1")),
        trigger.arg(CurrentTriggerPrefix, QStringLiteral("Is"), QStringLiteral("UPDATE"), QStringLiteral("NEW"), QStringLiteral("1")),
        trigger.arg(CurrentTriggerPrefix, QStringLiteral("Out"), QStringLiteral("DELETE"), QStringLiteral("OLD"), QStringLiteral("-1")),
    };
}

// The items' sums computed again from the figures.
QSqlError recomputeCurrent(QSqlDatabase &db)
{
    if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM ") + Cur::Table)); error.isValid())
        return error;
    QStringList sums;
    for (const QString &column : currentSums())
        sums << QStringLiteral("SUM(%1)").arg(column);
    return ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO %1 (%2) SELECT Sub_Code, %3, MAX(Stock_Date) FROM Jobs_GoodsStock "
                                                    "GROUP BY Sub_Code")
                                         .arg(Cur::Table, currentColumns(), sums.join(QStringLiteral(", ")))));
}

// Whether the year keeps a table (read from the catalogue: a failed statement would end a
// PostgreSQL transaction).
QSqlError hasTable(QSqlDatabase &db, const QString &table, bool &has)
{
    const SqlCondition count(EngineOf(db) == DbEngine::PostgreSQL
                                 ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                                                  "AND table_name = ?")
                                 : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"),
                             {table.toLower()});
    std::int64_t found = 0;
    const QSqlError error = ProcReadNumber(db, count, found);
    has = found > 0;
    return error;
}

// A trigger of the year set aside: its table, its name and (SQLite, where it is dropped) its definition.
struct TSetAside {
    QString table, name, definition;
};

// The triggers that keep figures derived from the rows: the stock figures' on the documents and
// their rows, and the costing checkpoints' on the figures and on purchase prices; as the year's
// own catalogue names them, so that they come back as they were, of whatever schema version.
// With currentOnly, only those that keep the items' sums over the year.
QSqlError derivedTriggers(QSqlDatabase &db, std::vector<TSetAside> &triggers, bool currentOnly = false)
{
    QList<std::pair<QString, QString>> kinds; // table, name prefix
    kinds.append({QStringLiteral("Jobs_GoodsStock"), CurrentTriggerPrefix});
    if (!currentOnly) {
        for (const TStockSide *side : {&Purchases, &Sales})
            for (const QString &table : {side->detail, side->header})
                kinds.append({table, QStringLiteral("TR_%1_Stock").arg(table)});
        kinds.append({QStringLiteral("Jobs_GoodsStock"), QStringLiteral("TR_Jobs_GoodsStock_Cost")});
        kinds.append({Purchases.detail, QStringLiteral("TR_%1_Cost").arg(Purchases.detail)});
    }
    const bool server = EngineOf(db) == DbEngine::PostgreSQL;
    // Only the enabled ones: a trigger disabled on purpose stays so.
    const SqlCondition catalogue(server ? QStringLiteral("SELECT CAST(c.relname AS TEXT), CAST(t.tgname AS TEXT), '' FROM pg_trigger t "
                                                         "JOIN pg_class c ON c.oid = t.tgrelid WHERE c.relnamespace = "
                                                         "CAST(current_schema() AS regnamespace) AND NOT t.tgisinternal "
                                                         "AND t.tgenabled <> 'D' ORDER BY 2")
                                        : QStringLiteral("SELECT tbl_name, name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name"));
    QList<QVariantList> rows;
    if (QSqlError error = ProcReadRows(db, catalogue, rows); error.isValid())
        return error;
    for (const QVariantList &row : rows) {
        const QString table = row.at(0).toString();
        const QString name = row.at(1).toString();
        for (const auto &[kindTable, prefix] : kinds)
            if (table.compare(kindTable, Qt::CaseInsensitive) == 0 && name.startsWith(prefix, Qt::CaseInsensitive)) {
                triggers.push_back({table, name, row.at(2).toString()});
                break;
            }
    }
    return QSqlError();
}

// Sets the triggers aside (aside) or brings them back. PostgreSQL disables them, SQLite (which
// cannot) drops them and makes them again from their own definitions; both within the transaction.
QSqlError setAside(QSqlDatabase &db, const std::vector<TSetAside> &triggers, bool aside)
{
    const bool server = EngineOf(db) == DbEngine::PostgreSQL;
    for (const TSetAside &trigger : triggers) {
        const QString sql = server ? QStringLiteral("ALTER TABLE %1 %2 TRIGGER %3")
                                         .arg(QuoteIdentifier(trigger.table), aside ? QStringLiteral("DISABLE") : QStringLiteral("ENABLE"),
                                              QuoteIdentifier(trigger.name))
                                   : aside ? QStringLiteral("DROP TRIGGER %1").arg(QuoteIdentifier(trigger.name))
                                           : trigger.definition;
        if (QSqlError error = ProcExec(db, SqlCondition(sql)); error.isValid())
            return error;
    }
    return QSqlError();
}

} // namespace

QStringList GoodsStockTriggerStatements(DbEngine engine, int version)
{
    const TShape &shape = version >= GoodsStockSidesVersion ? BySide : NetOnly;
    QStringList statements;
    for (const TStockSide *side : {&Purchases, &Sales})
        statements << (engine == DbEngine::PostgreSQL ? postgresTriggers(shape, *side) : sqliteTriggers(shape, *side));
    return statements;
}

QStringList GoodsStockStatementTriggerStatements(DbEngine engine)
{
    if (engine != DbEngine::PostgreSQL)
        return {};
    QStringList statements;
    for (const TStockSide *side : {&Purchases, &Sales})
        statements << QStringLiteral("DROP FUNCTION Stock_%1() CASCADE").arg(side->detail) << postgresStatementTriggers(*side);
    return statements;
}

QStringList GoodsCurrentTriggerStatements(DbEngine engine)
{
    return engine == DbEngine::PostgreSQL ? postgresCurrentTriggers() : sqliteCurrentTriggers();
}

SqlCondition GoodsCurrentSidesStatement(const QString &ToDate)
{
    // One pass over the items' sums in code order; an item's own figures are summed only where it
    // has one after the date (SQLite reads those by the figures' key).
    QStringList columns;
    QVariantList values;
    const QStringList names{QStringLiteral("EntryUnits"), QStringLiteral("ExitUnits"), QStringLiteral("EntryRows"), QStringLiteral("ExitRows")};
    for (int i = 0; i < names.size(); ++i) {
        const QString column = currentSums().at(i);
        columns << QStringLiteral("CASE WHEN c.%1 <= ? THEN c.%2 ELSE (SELECT COALESCE(SUM(g.%2), 0) FROM Jobs_GoodsStock g "
                                  "WHERE g.Sub_Code = c.%3 AND g.Stock_Date <= ?) END AS %4")
                       .arg(Cur::Last_Date, column, Cur::Sub_Code, names.at(i));
        values << ToDate << ToDate;
    }
    return SqlCondition(QStringLiteral("SELECT c.%1, %2 FROM %3 c").arg(Cur::Sub_Code, columns.join(QStringLiteral(", ")), Cur::Table),
                        values);
}

QStringList GoodsStockTriggerDrops(DbEngine engine)
{
    QStringList statements;
    for (const TStockSide *side : {&Purchases, &Sales})
        statements << dropTriggers(engine, *side);
    return statements;
}

SqlCondition GoodsStockFigureStatement(std::int64_t GoodsCode, std::int64_t WhCode, const QString &ToDate)
{
    return SqlCondition(QStringLiteral("SELECT COALESCE(SUM(g.Quantity), 0) FROM Jobs_GoodsStock g JOIN Subsidiary_Accounts s "
                                       "ON s.Sub_Code = g.Sub_Code AND s.Group_Code = 4 "
                                       "WHERE g.Sub_Code = ? AND g.Warehouse_Code = ? AND g.Stock_Date <= ?"),
                        {qlonglong(GoodsCode), qlonglong(WhCode), ToDate});
}

SqlCondition GoodsStockItemStatement(std::int64_t GoodsCode, const QString &ToDate, std::optional<std::int64_t> WhCode)
{
    SqlCondition sum(QStringLiteral("SELECT %1 FROM Subsidiary_Accounts s WHERE s.Sub_Code = ? AND s.Group_Code = 4")
                         .arg(GoodsStockQuantity(QStringLiteral("COALESCE((SELECT SUM(g.Quantity) FROM Jobs_GoodsStock g "
                                                                "WHERE g.Sub_Code = ? AND g.Stock_Date <= ?%1), 0)")
                                                     .arg(WhCode ? QStringLiteral(" AND g.Warehouse_Code = ?") : QString()))),
                     {qlonglong(GoodsCode), ToDate});
    QVariantList values = sum.values();
    if (WhCode)
        values << qlonglong(*WhCode);
    values << qlonglong(GoodsCode);
    return SqlCondition(sum.sql(), values);
}

SqlCondition GoodsStockSidesStatement(const QString &FromDate, const QString &ToDate)
{
    SqlCondition sides(QStringLiteral("SELECT Sub_Code, SUM(Entry_Quantity) AS EntryUnits, SUM(Exit_Quantity) AS ExitUnits, "
                                      "SUM(Entry_Value) AS EntryValue, SUM(Exit_Value) AS ExitValue, "
                                      "SUM(Entry_Rows) AS EntryRows, SUM(Exit_Rows) AS ExitRows FROM Jobs_GoodsStock WHERE 1 = 1"));
    if (!FromDate.isEmpty())
        sides.append(QStringLiteral(" AND Stock_Date >= ?"), {FromDate});
    if (!ToDate.isEmpty())
        sides.append(QStringLiteral(" AND Stock_Date <= ?"), {ToDate});
    return sides.append(QStringLiteral(" GROUP BY Sub_Code"));
}

QString GoodsStockQuantity(const QString &units)
{
    return QStringLiteral("CAST(%1 AS DOUBLE PRECISION) / %2").arg(units).arg(GoodsStockScale);
}

QSqlError Func_GoodsStockFigure(QSqlDatabase &db, std::int64_t GoodsCode, std::int64_t WhCode, const QString &ToDate,
                                double &Quantity)
{
    std::int64_t units = 0;
    const QSqlError error = ProcReadNumber(db, GoodsStockFigureStatement(GoodsCode, WhCode, ToDate), units);
    Quantity = error.isValid() ? 0 : double(units) / GoodsStockScale;
    return error;
}

QSqlError Proc_RebuildGoodsStock(QSqlDatabase &db)
{
    // The figures kept are those of the schema the year is at (a step brings the year up to
    // each version in turn, and each rebuilds).
    // (Read from the catalogue: a failed statement would end a PostgreSQL transaction.)
    const SqlCondition hasSides(EngineOf(db) == DbEngine::PostgreSQL
                                    ? QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = "
                                                     "current_schema() AND table_name = 'jobs_goodsstock' AND column_name = 'entry_rows'")
                                    : QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('Jobs_GoodsStock') WHERE name = 'Entry_Rows'"));
    std::int64_t sides = 0;
    if (QSqlError error = ProcReadNumber(db, hasSides, sides); error.isValid())
        return error;
    const TShape &shape = sides > 0 ? BySide : NetOnly;
    bool current = false;
    if (QSqlError error = hasTable(db, Cur::Table, current); error.isValid())
        return error;
    return ProcInTransaction(db, [&] {
        // The items' sums are computed once at the end, not followed figure by figure.
        std::vector<TSetAside> currentTriggers;
        if (current)
            if (QSqlError error = derivedTriggers(db, currentTriggers, true); error.isValid())
                return error;
        if (QSqlError error = setAside(db, currentTriggers, true); error.isValid())
            return error;
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM Jobs_GoodsStock"))); error.isValid())
            return error;
        for (const TStockSide *side : {&Purchases, &Sales}) {
            const QString rows = upsert(shape, QString())
                + QStringLiteral("SELECT d.Sub_Code, %1, h.%2, %3 FROM %4 d JOIN %5 h ON h.%6 = d.%6 "
                                 "WHERE d.Sub_Code IS NOT NULL%7 GROUP BY d.Sub_Code, %1, h.%2")
                      .arg(warehouse(shape, QStringLiteral("h.Warehouse_Code")), side->date,
                           figures(shape, *side, QStringLiteral("d.Quantity"), QStringLiteral("d.Price"),
                                   QStringLiteral("h.") + side->tag, +1, true),
                           side->detail, side->header, side->code, withWarehouse(shape, QStringLiteral("h.Warehouse_Code")));
            // The first side's days are in; the second adds to them.
            const QString sql = side == &Purchases ? rows : rows + onConflict(shape);
            if (QSqlError error = ProcExec(db, SqlCondition(sql)); error.isValid())
                return error;
        }
        if (!current)
            return QSqlError();
        if (QSqlError error = recomputeCurrent(db); error.isValid())
            return error;
        return setAside(db, currentTriggers, false);
    });
}

QSqlError ProcWithStockFiguresRebuilt(QSqlDatabase &db, const std::function<QSqlError()> &body)
{
    return ProcInTransaction(db, [&] {
        std::vector<TSetAside> triggers;
        if (QSqlError error = derivedTriggers(db, triggers); error.isValid())
            return error;
        // None to set aside: they are aside already, and the caller that set them aside makes the
        // figures when its own body is done.
        if (triggers.empty())
            return body();
        if (QSqlError error = setAside(db, triggers, true); error.isValid())
            return error;
        if (QSqlError error = body(); error.isValid())
            return error;
        if (QSqlError error = Proc_RebuildGoodsStock(db); error.isValid())
            return error;
        if (QSqlError error = Stock::RemoveAllCheckpoints(db); error.isValid())
            return error;
        // A server leaves a table's triggers alone while checks of its keys wait for the commit
        // (body may have deferred them): they are made now.
        if (EngineOf(db) == DbEngine::PostgreSQL)
            if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"))); error.isValid())
                return error;
        return setAside(db, triggers, false);
    });
}
