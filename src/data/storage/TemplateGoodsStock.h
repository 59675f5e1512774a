#pragma once

// The stock of every goods item per warehouse and day, kept by the year database itself:
// triggers on the purchase and sale rows and headers add each row's signed quantity to the
// day of its document in Jobs_GoodsStock, so that whatever writes the rows (a window, a
// procedure, the year opening, a restore) the figures follow in the same transaction. The
// stock of an item up to a date is then a sum over at most one row per day, however many
// sale rows the year holds. Quantities are kept in ten-thousandths of a unit, exactly.

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

#include "data/storage/GoodsStockScale.h"
#include "platform/DbEngine.h"
#include "platform/SqlCondition.h"

// The year schema version that brought the figures (a year of an earlier one has them rebuilt),
// and the one that keeps each side apart (bought and sold quantities, their values and their
// rows, for the shortage list and the goods statistics) and counts documents without a
// warehouse under warehouse 0.
inline constexpr int GoodsStockSchemaVersion = 3;
inline constexpr int GoodsStockSidesVersion = 5;
// The one from which a server keeps the figures of the rows once per statement, not once per row.
inline constexpr int GoodsStockStatementVersion = 13;
// The one that keeps each item's figures summed over the year (Jobs_GoodsCurrent), for the
// stock-shortage list the program's start shows.
inline constexpr int GoodsCurrentVersion = 14;


// The triggers that keep Jobs_GoodsStock as a schema version keeps it, one statement each, for
// the year template; and the statements that drop them again (before a later version's).
QStringList GoodsStockTriggerStatements(DbEngine engine, int version);
QStringList GoodsStockTriggerDrops(DbEngine engine);
// The change of that version: on a server, the rows' triggers made again to run once per statement
// (SQLite has no statement triggers: none).
QStringList GoodsStockStatementTriggerStatements(DbEngine engine);
// The triggers that keep Jobs_GoodsCurrent as the figures change, one statement each.
QStringList GoodsCurrentTriggerStatements(DbEngine engine);

// The stock of a goods item (a subsidiary account of group 4) in a warehouse up to ToDate, in
// units of 1 / GoodsStockScale: one row with one column, 0 for any other account.
SqlCondition GoodsStockFigureStatement(std::int64_t GoodsCode, std::int64_t WhCode, const QString &ToDate);

// The stock of a goods item up to ToDate in one warehouse, or in all when none is given, in
// units: one row with one column, no row for an account outside group 4.
SqlCondition GoodsStockItemStatement(std::int64_t GoodsCode, const QString &ToDate, std::optional<std::int64_t> WhCode);

// Each item's sides between the dates (an empty date bounds nothing), one row per item that has
// figures there, for a FROM clause: Sub_Code; EntryUnits and ExitUnits, the quantities bought and
// sold in 1 / GoodsStockScale (returns against their side); EntryValue and ExitValue, their
// quantities times prices; EntryRows and ExitRows, how many rows there are (0: none moved).
SqlCondition GoodsStockSidesStatement(const QString &FromDate, const QString &ToDate);
// The same sides (without the values) of every item that has had figures, up to ToDate, in code
// order: from the items' sums over the year where the item has no figure after ToDate, from its
// own figures up to ToDate where it has; about a row per item read, however many days the year's
// figures hold.
SqlCondition GoodsCurrentSidesStatement(const QString &ToDate);
// A sum of units as a quantity (a real number), in SQL.
QString GoodsStockQuantity(const QString &units);

// The same figure read on db, in units.
QSqlError Func_GoodsStockFigure(QSqlDatabase &db, std::int64_t GoodsCode, std::int64_t WhCode, const QString &ToDate,
                                double &Quantity);

// Computes every figure again from the rows, in one transaction, in the columns the year's
// schema has (for a year made before the figures were kept, and after every restore), and the
// items' sums over the year from them where the year keeps those.
QSqlError Proc_RebuildGoodsStock(QSqlDatabase &db);

// Runs body, in one transaction with it, with the triggers that keep the stock figures and the
// costing checkpoints set aside; then computes the figures again from the rows left, removes every
// checkpoint and puts the triggers back as they were. For a body that removes or rewrites most of
// the year's rows (the opening of a new year deletes them all): one rebuild in place of a trigger
// run per row. Any error rolls everything back, the triggers with it. Inside another such call it
// runs body alone: the outer one makes the figures.
QSqlError ProcWithStockFiguresRebuilt(QSqlDatabase &db, const std::function<QSqlError()> &body);
