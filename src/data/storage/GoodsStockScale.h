#pragma once

// Stock quantities are kept exactly, in ten-thousandths of a unit: the stock figures of the year
// database and the movements the costing reads both count in units of 1 / GoodsStockScale.

#include <cstdint>

inline constexpr std::int64_t GoodsStockScale = 10000;
