#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "platform/DbEngine.h"
#include "platform/SqlCondition.h"

// column among the codes, however many: runs of consecutive codes as ranges, the rest in a list.
// Past a few hundred values the codes travel as one bound text that the engine unpacks: SQLite
// binds at most 32,766 values, and binding tens of thousands one by one is slow on either engine.
// No codes match no row. The column must be a plain identifier (optionally "alias.column").
SqlCondition CodesIn(const QString &column, std::vector<std::int64_t> codes, DbEngine engine);

// The most values CodesIn binds one by one.
inline constexpr int MaxBoundCodes = 500;
