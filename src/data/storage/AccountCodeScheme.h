#pragma once

// The account code scheme: a general code is its group code followed by more digits, a
// subsidiary code its general code followed by more; how many digits each level adds comes
// from the code lengths of the settings row, never from a fixed count.

#include <cstdint>

#include "common/DataTypesUnit.h"

// The codes a level may take under one parent; empty when the lengths leave no digit for
// the level or its codes would not fit 32 unsigned bits.
struct TCodeRange {
    std::int64_t Low = 1;
    std::int64_t High = 0;

    bool IsEmpty() const { return High < Low; }
    bool Contains(std::int64_t Code) const { return Code >= Low && Code <= High; }
};

// The codes under Parent with Digits more digits: Parent followed by Digits digits, not all zero.
TCodeRange ChildCodeRange(std::int64_t Parent, int Digits);

// The ranges under a group and under a general account, by the code lengths of the settings row.
TCodeRange GeneralCodeRange(const TAccountCodeLengths &Lengths, std::int64_t GroupCode);
TCodeRange SubsidiaryCodeRange(const TAccountCodeLengths &Lengths, std::int64_t GeneralCode);

// 10^Digits, 0 when it passes 32 unsigned bits or Digits is below 0.
std::int64_t CodeScale(int Digits);
