/*
 * Works out which account codes fit under a parent code. The group and general levels turn the
 * difference of two code lengths into a digit count, and ChildCodeRange does the arithmetic.
 */
#include "data/storage/AccountCodeScheme.h"

namespace {
constexpr std::int64_t LargestCode = 0xFFFFFFFFLL;
} // namespace

std::int64_t CodeScale(int Digits)
{
    // 10^9 still fits 32 unsigned bits, 10^10 does not.
    if (Digits < 0 || Digits > 9)
        return 0;
    std::int64_t scale = 1;
    for (int i = 0; i < Digits; ++i)
        scale *= 10;
    return scale;
}

TCodeRange ChildCodeRange(std::int64_t Parent, int Digits)
{
    const std::int64_t scale = CodeScale(Digits);
    if (Digits < 1 || scale == 0 || Parent < 0 || Parent > LargestCode / scale)
        return TCodeRange();
    // Parent 12 with 2 digits gives 1201 to 1299. Parent 42949672 passes the division test, but
    // its High of 4294967299 is too large, so the range comes back empty.
    const TCodeRange range{Parent * scale + 1, (Parent + 1) * scale - 1};
    return range.High > LargestCode ? TCodeRange() : range;
}

TCodeRange GeneralCodeRange(const TAccountCodeLengths &Lengths, std::int64_t GroupCode)
{
    return ChildCodeRange(GroupCode, Lengths.GeneralCodeLen - Lengths.GroupCodeLen);
}

TCodeRange SubsidiaryCodeRange(const TAccountCodeLengths &Lengths, std::int64_t GeneralCode)
{
    return ChildCodeRange(GeneralCode, Lengths.SubsidiaryCodeLen - Lengths.GeneralCodeLen);
}
