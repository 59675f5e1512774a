#pragma once

// Checkpoints of the stock costing: a goods item's stock at the end of a month, per costing method,
// as the costing states it (Stock::TStockCosting::State). A valuation starts from the latest month
// that every goods item it covers has, and reads only the movements after it. The year database
// keeps them true: triggers on the stock figures (which follow every purchase and sale row and
// header) and on purchase prices remove a goods item's checkpoints from the month of the change on,
// and count the change, so that a valuation that read before it writes none.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

#include "data/storage/StockMovements.h"
#include "platform/DbEngine.h"

// The year schema version that brought the checkpoints.
inline constexpr int CostCheckpointSchemaVersion = 6;

// The triggers that remove checkpoints, one statement each, for the year template.
QStringList CostCheckpointTriggerStatements(DbEngine engine);

namespace Stock {

// A goods item and its state.
using TCheckpointState = std::pair<std::int64_t, QString>;

// The count of the changes that removed checkpoints.
QSqlError ReadCheckpointStamp(QSqlDatabase &db, std::int64_t &stamp);

// The latest month ("yyyy/mm") not after lastMonth for which each of the goods items under the
// filter's goods terms (goodsCount of them) has a checkpoint of the method; empty when none has.
QSqlError FindCheckpointMonth(QSqlDatabase &db, int method, const QString &lastMonth, const TStockMovementFilter &filter,
                              std::int64_t goodsCount, QString &month);

// The checkpoints of the method and month of the goods items under the filter's goods terms.
QSqlError ReadCheckpoints(QSqlDatabase &db, int method, const QString &month, const TStockMovementFilter &filter,
                          std::vector<TCheckpointState> &states);

// Removes every checkpoint and counts it as one change: for a change to the movements of most goods
// items at once, made with the triggers that remove them set aside.
QSqlError RemoveAllCheckpoints(QSqlDatabase &db);

// Removes the method's checkpoints of month (whose states could not be read).
QSqlError RemoveCheckpointsOfMonth(QSqlDatabase &db, int method, const QString &month);

// Writes the states as the method's checkpoints of month while the stamp is still the one read
// before the movements were; written tells whether they all were. It holds nothing a change of the
// movements needs while it writes (on SQLite, one part of them at a time), and a checkpoint it
// keeps is true when it is kept.
QSqlError WriteCheckpoints(QSqlDatabase &db, int method, const QString &month, std::int64_t stamp,
                           const std::vector<TCheckpointState> &states, bool &written);

} // namespace Stock
