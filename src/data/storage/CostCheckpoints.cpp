#include "data/storage/CostCheckpoints.h"

#include <QSqlQuery>

#include <algorithm>

#include "data/storage/ProcedureSupport.h"
#include "data/storage/TableNames.h"
#include "platform/PreparedStatements.h"
#include "platform/SqlCondition.h"

namespace {

namespace C = Db::Jobs_CostCheckpoint;
namespace Stamp = Db::Jobs_CostCheckpointStamp;

// Counts a change. On a server it takes the count's row to the end of the transaction, so that a
// valuation writing checkpoints meanwhile keeps none (WriteCheckpoints); it counts once per
// transaction, since a row changed a million times in one is a million versions.
QString counting(const QString &schema, DbEngine engine)
{
    if (engine == DbEngine::PostgreSQL)
        return QStringLiteral("UPDATE %1%2 SET %3 = %3 + 1, %4 = txid_current() WHERE %4 IS DISTINCT FROM txid_current()")
            .arg(schema, Stamp::Table, Stamp::Stamp, Stamp::Stamp_Tx);
    return QStringLiteral("UPDATE %1%2 SET %3 = %3 + 1").arg(schema, Stamp::Table, Stamp::Stamp);
}

// Counts a change, then removes the goods item's checkpoints from the month of date on (after the
// count, so that the removal sees what a valuation it waited for wrote).
QString removal(const QString &schema, DbEngine engine, const QString &goods, const QString &month)
{
    return counting(schema, engine)
        + QStringLiteral("; DELETE FROM %1%2 WHERE %3 = %4 AND %5 >= %6").arg(schema, C::Table, C::Sub_Code, goods, C::Checkpoint_Month, month);
}

QStringList sqliteTriggers()
{
    const QString stock = QStringLiteral("CREATE TRIGGER TR_Jobs_GoodsStock_Cost%1 AFTER %2 ON Jobs_GoodsStock BEGIN %3; END");
    const auto byFigure = [](const char *row) {
        const QString r = QString::fromLatin1(row);
        return removal(QString(), DbEngine::SQLite, r + QStringLiteral(".Sub_Code"),
                       QStringLiteral("SUBSTR(%1.Stock_Date, 1, 7)").arg(r));
    };
    const QString byPrice = removal(QString(), DbEngine::SQLite, QStringLiteral("%1.Sub_Code"),
                                    QStringLiteral("(SELECT SUBSTR(h.Purchase_Date, 1, 7) FROM Jobs_Purchase h "
                                                   "WHERE h.Purchase_Code = NEW.Purchase_Code)"));
    return {
        stock.arg(QStringLiteral("In"), QStringLiteral("INSERT"), byFigure("NEW")),
        stock.arg(QStringLiteral("Change"), QStringLiteral("UPDATE"), byFigure("OLD") + QStringLiteral("; ") + byFigure("NEW")),
        stock.arg(QStringLiteral("Out"), QStringLiteral("DELETE"), byFigure("OLD")),
        // A purchase's price changes its value, not the stock figures.
        QStringLiteral("CREATE TRIGGER TR_Jobs_Purchase_Detail_Cost AFTER UPDATE OF Price ON Jobs_Purchase_Detail BEGIN %1; %2; END")
            .arg(byPrice.arg(QStringLiteral("OLD")), byPrice.arg(QStringLiteral("NEW"))),
    };
}

// PostgreSQL runs a trigger's function under the caller's search path, so each statement names
// the trigger's own schema. The stock figures' triggers run once per statement over the rows it
// changed, so that a document of a thousand rows counts one change, not a thousand.
QStringList postgresTriggers()
{
    const auto exec = [](const QString &sql, const QString &values) {
        QStringList statements;
        for (const QString &one : sql.split(QStringLiteral("; "))) {
            QString quoted = one;
            quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
            statements << (values.isEmpty() || !one.contains(QLatin1Char('$'))
                               ? QStringLiteral("EXECUTE format('%1', TG_TABLE_SCHEMA, TG_TABLE_SCHEMA);").arg(quoted)
                               : QStringLiteral("EXECUTE format('%1', TG_TABLE_SCHEMA, TG_TABLE_SCHEMA) USING %2;").arg(quoted, values));
        }
        return statements.join(QLatin1Char(' '));
    };
    const QString byFigures = counting(QStringLiteral("%I."), DbEngine::PostgreSQL)
        + QStringLiteral("; DELETE FROM %I.%1 c USING cost_changed r WHERE c.%2 = r.Sub_Code AND c.%3 >= SUBSTR(r.Stock_Date, 1, 7)")
              .arg(C::Table, C::Sub_Code, C::Checkpoint_Month);
    const QString byPrice = removal(QStringLiteral("%I."), DbEngine::PostgreSQL, QStringLiteral("$1"),
                                    QStringLiteral("(SELECT SUBSTR(h.Purchase_Date, 1, 7) FROM %I.Jobs_Purchase h "
                                                   "WHERE h.Purchase_Code = $2)"));
    const QString stock = QStringLiteral("CREATE TRIGGER TR_Jobs_GoodsStock_Cost%1 AFTER %2 ON Jobs_GoodsStock "
                                         "REFERENCING %3 TABLE AS cost_changed FOR EACH STATEMENT EXECUTE FUNCTION Cost_Jobs_GoodsStock()");
    return {
        QStringLiteral("CREATE FUNCTION Cost_Jobs_GoodsStock() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN %1 RETURN NULL; END $body$")
            .arg(exec(byFigures, QString())),
        stock.arg(QStringLiteral("In"), QStringLiteral("INSERT"), QStringLiteral("NEW")),
        stock.arg(QStringLiteral("Was"), QStringLiteral("UPDATE"), QStringLiteral("OLD")),
        stock.arg(QStringLiteral("Is"), QStringLiteral("UPDATE"), QStringLiteral("NEW")),
        stock.arg(QStringLiteral("Out"), QStringLiteral("DELETE"), QStringLiteral("OLD")),
        // A purchase's price changes its value, not the stock figures.
        QStringLiteral("CREATE FUNCTION Cost_Jobs_Purchase_Detail() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                       "%1 %2 RETURN NULL; END $body$")
            .arg(exec(byPrice, QStringLiteral("OLD.Sub_Code, NEW.Purchase_Code")),
                 exec(byPrice, QStringLiteral("NEW.Sub_Code, NEW.Purchase_Code"))),
        QStringLiteral("CREATE TRIGGER TR_Jobs_Purchase_Detail_Cost AFTER UPDATE OF Price ON Jobs_Purchase_Detail "
                       "FOR EACH ROW EXECUTE FUNCTION Cost_Jobs_Purchase_Detail()"),
    };
}

// The checkpoints of the method of goods items (of group 4) under the filter's goods terms.
SqlCondition checkpointsOf(int method, const Stock::TStockMovementFilter &filter, DbEngine engine)
{
    namespace A = Db::Subsidiary_Accounts;
    SqlCondition where(QStringLiteral("c.%1 = ?").arg(C::Cost_Method), {method});
    where.andAlso(Stock::GoodsTerms(filter, QStringLiteral("c.") + C::Sub_Code, engine));
    SqlCondition from(QStringLiteral(" FROM %1 c JOIN %2 a ON a.%3 = c.%4 AND a.%5 = 4")
                          .arg(C::Table, A::Table, A::Sub_Code, C::Sub_Code, A::Group_Code));
    return from.append(where.whereClause(), where.values());
}

QSqlError failure(QSqlQuery &query)
{
    return query.lastError().isValid() ? query.lastError() : QSqlError(QStringLiteral("query failed"), QString(), QSqlError::StatementError);
}

} // namespace

QStringList CostCheckpointTriggerStatements(DbEngine engine)
{
    return engine == DbEngine::PostgreSQL ? postgresTriggers() : sqliteTriggers();
}

namespace Stock {

QSqlError ReadCheckpointStamp(QSqlDatabase &db, std::int64_t &stamp)
{
    return ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT MAX(%1) FROM %2").arg(Stamp::Stamp, Stamp::Table)), stamp);
}

QSqlError FindCheckpointMonth(QSqlDatabase &db, int method, const QString &lastMonth, const TStockMovementFilter &filter,
                              std::int64_t goodsCount, QString &month)
{
    month.clear();
    SqlCondition select(QStringLiteral("SELECT c.%1").arg(C::Checkpoint_Month));
    const SqlCondition from = checkpointsOf(method, filter, EngineOf(db));
    select.append(from.sql(), from.values())
        .append(QStringLiteral(" AND c.%1 <= ? GROUP BY c.%1 HAVING COUNT(*) = ? ORDER BY c.%1 DESC").arg(C::Checkpoint_Month),
                {lastMonth, qlonglong(goodsCount)});
    PreparedStatement read(db);
    if (!read.exec(select))
        return failure(read.query());
    if (read.query().next())
        month = read.query().value(0).toString();
    return read.query().lastError().isValid() ? read.query().lastError() : QSqlError();
}

QSqlError ReadCheckpoints(QSqlDatabase &db, int method, const QString &month, const TStockMovementFilter &filter,
                          std::vector<TCheckpointState> &states)
{
    states.clear();
    SqlCondition select(QStringLiteral("SELECT c.%1, c.%2").arg(C::Sub_Code, C::Cost_State));
    const SqlCondition from = checkpointsOf(method, filter, EngineOf(db));
    select.append(from.sql(), from.values()).append(QStringLiteral(" AND c.%1 = ?").arg(C::Checkpoint_Month), {month});
    PreparedStatement read(db);
    if (!read.exec(select))
        return failure(read.query());
    QSqlQuery &q = read.query();
    while (q.next())
        states.emplace_back(q.value(0).toLongLong(), q.value(1).toString());
    return q.lastError().isValid() ? q.lastError() : QSqlError();
}

QSqlError RemoveAllCheckpoints(QSqlDatabase &db)
{
    return ProcInTransaction(db, [&] {
        if (QSqlError error = ProcExec(db, SqlCondition(counting(QString(), EngineOf(db)))); error.isValid())
            return error;
        return ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM %1").arg(C::Table)));
    });
}

QSqlError RemoveCheckpointsOfMonth(QSqlDatabase &db, int method, const QString &month)
{
    return ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(C::Table, C::Cost_Method, C::Checkpoint_Month),
                                     {method, month}));
}

QSqlError WriteCheckpoints(QSqlDatabase &db, int method, const QString &month, std::int64_t stamp,
                           const std::vector<TCheckpointState> &states, bool &written)
{
    written = false;
    const bool server = EngineOf(db) == DbEngine::PostgreSQL;
    constexpr std::size_t Batch = 200;
    // SQLite lets one connection write at a time: a post beside the valuation waits for one part of
    // the checkpoints at most, each its own transaction. Each part is true when it commits, so the
    // parts written before a change stay (the change removes those it concerns), and the rest not.
    const std::size_t part = server ? std::max<std::size_t>(states.size(), 1) : 2000;
    // In the order of their keys, so that two valuations writing the same checkpoints wait for each
    // other one way only.
    std::vector<std::size_t> order(states.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return states[a].first < states[b].first; });
    // A server never takes the count's row while it writes: a change that counts goes on, and the
    // count is checked last, taken only if no change holds it, to the commit. A change that counted
    // first makes this write give way; one that counts after it waits for the commit (an instant),
    // then removes what it concerns. Checkpoints kept already stay as they are (their states are
    // the same), so the write takes no row a change may want to remove.
    const QString conflict = server ? QStringLiteral("DO NOTHING") : QStringLiteral("DO UPDATE SET %1 = EXCLUDED.%1").arg(C::Cost_State);
    bool stale = false;
    for (std::size_t begin = 0; begin < states.size() && !stale; begin += part) {
        const QSqlError error = ProcInTransaction(db, [&] {
            if (!server) {
                // Taken first: nothing changes the movements until the commit.
                int unchanged = 0;
                if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = ?").arg(Stamp::Table, Stamp::Stamp),
                                                                {qlonglong(stamp)}),
                                               unchanged);
                    error.isValid() || unchanged != 1) {
                    stale = !error.isValid();
                    return error;
                }
            }
            const std::size_t end = std::min(states.size(), begin + part);
            for (std::size_t first = begin; first < end; first += Batch) {
                QStringList rows;
                QVariantList values;
                for (std::size_t i = first; i < std::min(end, first + Batch); ++i) {
                    const TCheckpointState &state = states[order[i]];
                    rows << QStringLiteral("(?, ?, ?, ?)");
                    values << qlonglong(state.first) << method << month << state.second;
                }
                const SqlCondition insert(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES %6 ON CONFLICT (%2, %3, %4) %7")
                                              .arg(C::Table, C::Sub_Code, C::Cost_Method, C::Checkpoint_Month, C::Cost_State,
                                                   rows.join(QStringLiteral(", ")), conflict),
                                          values);
                if (QSqlError error = ProcExec(db, insert); error.isValid())
                    return error;
            }
            if (server) {
                std::int64_t unchanged = 0;
                if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2 = ? "
                                                                                     "FOR UPDATE SKIP LOCKED) s")
                                                                          .arg(Stamp::Table, Stamp::Stamp),
                                                                      {qlonglong(stamp)}),
                                                     unchanged);
                    error.isValid())
                    return error;
                if (unchanged != 1) {
                    stale = true;
                    // Rolls the part back.
                    return QSqlError(QStringLiteral("the movements changed"), QString(), QSqlError::TransactionError);
                }
            }
            return QSqlError();
        });
        if (stale)
            return QSqlError();
        if (error.isValid())
            return error;
    }
    written = !stale;
    return QSqlError();
}

} // namespace Stock
