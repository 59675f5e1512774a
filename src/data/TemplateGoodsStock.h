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

#include "platform/DbEngine.h"
#include "platform/SqlCondition.h"

// The year schema version that brought the figures (a year of an earlier one has them rebuilt).
inline constexpr int GoodsStockSchemaVersion = 3;

// The figures hold quantities in units of 1 / GoodsStockScale.
inline constexpr std::int64_t GoodsStockScale = 10000;

// The triggers that keep Jobs_GoodsStock, one statement each, for the year template.
QStringList GoodsStockTriggerStatements(DbEngine engine);

// The stock of a goods item (a subsidiary account of group 4) in a warehouse up to ToDate, in
// units of 1 / GoodsStockScale: one row with one column, 0 for any other account.
SqlCondition GoodsStockFigureStatement(std::int64_t GoodsCode, std::int64_t WhCode, const QString &ToDate);

// The same figure read on db, in units.
QSqlError Func_GoodsStockFigure(QSqlDatabase &db, std::int64_t GoodsCode, std::int64_t WhCode, const QString &ToDate,
                                double &Quantity);

// Computes every figure again from the rows, in one transaction (for a year made before the
// figures were kept).
QSqlError Proc_RebuildGoodsStock(QSqlDatabase &db);
