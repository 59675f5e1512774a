/*
 * Validates check-digit codes, computes simple interest between Solar dates, converts a rights
 * mask to and from tree check marks, and fits a picture into an area. The validators first turn
 * the text into digits, then compare a weighted sum with the last digit. Reading and writing the
 * rights tree share one numbering walk, so a mask taken from a tree sets the same nodes again as
 * long as the tree keeps its order.
 */
#include "common/CodesUnit.h"

#include <QAbstractItemModel>

#include <cmath>
#include <functional>
#include <limits>

#include "common/DateUnit.h"

namespace {

// The digits of a text made only of ASCII digits, or an empty list.
QList<int> DigitsOf(const QString &text)
{
    QList<int> digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        // One foreign character empties the whole list, so the callers' size check rejects wrong
        // characters and wrong length alike.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        digits << c.unicode() - '0';
    }
    return digits;
}

bool AllZero(const QList<int> &digits, int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (digits[i] != 0)
            return false;
    return true;
}

inline bool IsRightFlag(Qt::ItemFlags flags)
{
    return flags.testFlag(Qt::ItemIsUserCheckable);
}

// Visits every node of column 0 depth first with its running number.
void ForEachNode(const QAbstractItemModel &model, const std::function<void(const QModelIndex &, int)> &visit)
{
    // One counter runs through all levels, and groups use up numbers too. Inserting or moving a
    // node therefore shifts the bit of every node after it and changes the meaning of stored
    // masks.
    int number = 0;
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        const int rows = model.rowCount(parent);
        for (int r = 0; r < rows; ++r) {
            const QModelIndex node = model.index(r, 0, parent);
            visit(node, number++);
            walk(node);
        }
    };
    walk(QModelIndex());
}

std::uint64_t Bit(int i)
{
    // i must be 0 to 63; a shift by 64 is undefined, so callers check first.
    return std::uint64_t(1) << i;
}

} // namespace

bool IsValidNationalCode(const QString &Code)
{
    const QList<int> d = DigitsOf(Code);
    if (Code.size() != 10 || d.size() != 10)
        return false;
    // Codes of one repeated digit satisfy the checksum: for 1111111111 the sum is 54, the
    // remainder 10 and the expected digit 1. They need this separate test.
    if (Code == QString(10, Code.at(0)))
        return false;
    int s = 0;
    for (int i = 0; i < 9; ++i)
        s += d[i] * (10 - i);
    // For 1234567891 the sum is 210 and the remainder 1, which is itself the check digit; from 2
    // upward it is 11 minus the remainder.
    const int r = s % 11;
    return r < 2 ? d[9] == r : d[9] == 11 - r;
}

bool IsValidLegalEntityId(const QString &Id)
{
    static constexpr int Weights[10] = {29, 27, 23, 19, 17, 29, 27, 23, 19, 17};
    const QList<int> d = DigitsOf(Id);
    if (Id.size() != 11 || d.size() != 11 || AllZero(d, 0, 10) || AllZero(d, 4, 9))
        return false;
    const int k = d[9] + 2;
    int s = 0;
    for (int i = 0; i < 10; ++i)
        s += (d[i] + k) * Weights[i];
    // A remainder of 10 becomes 0. For 10000000010, k is 3, the sum 736 and the remainder 10, so
    // the last digit must be 0.
    return d[10] == (s % 11) % 10;
}

bool IsValidBarcode(const QString &Barcode)
{
    const QList<int> d = DigitsOf(Barcode);
    if (Barcode.size() != 13 || d.size() != 13 || AllZero(d, 0, 12))
        return false;
    int s = 0;
    for (int i = 0; i < 12; ++i)
        s += d[i] * (i % 2 == 0 ? 1 : 3);
    // For 1234567890128 the weighted sum is 92, and adding the check digit 8 gives 100.
    return (s + d[12]) % 10 == 0;
}

int SolarDaysBetween(const QString &FromDate, const QString &ToDate)
{
    RecDate from, to;
    if (!TFarDate::EncodeStrDate2(FromDate, Shamsi, from) || !TFarDate::EncodeStrDate2(ToDate, Shamsi, to))
        return 0;
    const auto a = TFarDate::DayNumber(Shamsi, from);
    const auto b = TFarDate::DayNumber(Shamsi, to);
    if (!a || !b)
        return 0;
    return static_cast<int>(std::llabs(*b - *a));
}

std::int64_t InterestForDays(std::int64_t Amount, std::int64_t Days, float Rate)
{
    if (Days == 0 || Amount == 0 || !std::isfinite(Rate))
        return 0;
    // The rate as the percent the user typed, to six decimals, so the product stays exact.
    constexpr __int128 RateScale = 1'000'000;
    // Rounding removes float noise: 0.1f is slightly above 0.1 but becomes exactly 100000.
    const auto rate = static_cast<__int128>(std::llround(double(Rate) * double(RateScale)));
    const __int128 numerator = __int128(Amount) * Days * rate;
    const __int128 denominator = 36500 * RateScale;
    const bool negative = numerator < 0;
    const __int128 n = negative ? -numerator : numerator;
    __int128 q = n / denominator;
    // Comparing twice the remainder with the divisor finds ties without fractions. 36500 for one
    // day at 1.5 percent is exactly 1.5 and goes to 2; at 0.5 percent it stays 0. Working on the
    // magnitude rounds both signs alike.
    const __int128 twiceRest = (n % denominator) * 2;
    if (twiceRest > denominator || (twiceRest == denominator && q % 2 != 0))
        ++q;
    if (negative)
        q = -q;
    if (q > std::numeric_limits<std::int64_t>::max())
        return std::numeric_limits<std::int64_t>::max();
    if (q < std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(q);
}

std::int64_t InstallmentInterest(std::int64_t Amount, const QString &FromDate, const QString &ToDate, float Rate)
{
    return InterestForDays(Amount, SolarDaysBetween(FromDate, ToDate), Rate);
}

bool HasRight(Byte Index, std::int64_t Mask)
{
    return Index < 64 && (std::uint64_t(Mask) & Bit(Index)) != 0;
}

std::int64_t DefaultAdminRightsMask(Byte N)
{
    // Bit(N + 1) would shift by 64 or more from N = 63 on. For N = 5 the result is 63 without bit
    // 4, that is 47.
    const std::uint64_t all = N >= 63 ? ~std::uint64_t(0) : Bit(N + 1) - 1;
    return static_cast<std::int64_t>(all & ~Bit(4));
}

std::int64_t GetMaskFromTreeChecks(const QAbstractItemModel &Tree)
{
    std::uint64_t mask = 0;
    ForEachNode(Tree, [&](const QModelIndex &node, int i) {
        if (i < 64 && IsRightFlag(Tree.flags(node)) && node.data(Qt::CheckStateRole).toInt() == Qt::Checked)
            mask |= Bit(i);
    });
    return static_cast<std::int64_t>(mask);
}

void SetTreeChecksFromMask(QAbstractItemModel &Tree, std::int64_t Mask)
{
    ForEachNode(Tree, [&](const QModelIndex &node, int i) {
        if (!IsRightFlag(Tree.flags(node)))
            return;
        // The cap keeps node 256 from wrapping to 0 as a Byte and showing right 0; numbers past 63
        // come out unchecked.
        const bool granted = HasRight(Byte(qMin(i, 255)), Mask);
        Tree.setData(node, granted ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    });
}

Byte CountCheckedItems(const QAbstractItemModel &CheckList)
{
    int n = 0;
    for (int r = 0; r < CheckList.rowCount(); ++r) {
        const QModelIndex item = CheckList.index(r, 0);
        if (IsRightFlag(CheckList.flags(item)) && item.data(Qt::CheckStateRole).toInt() == Qt::Checked)
            ++n;
    }
    return Byte(qMin(n, 255));
}

void FitCellSize(int Columns, int Rows, double AreaWidth, double AreaHeight, double &CellWidth, double &CellHeight)
{
    CellWidth = 0;
    CellHeight = 0;
    if (Columns <= 0 || Rows <= 0 || !(AreaWidth > 0) || !(AreaHeight > 0))
        return;
    // Starts from the scale that fills the area exactly, so at most one side can stick out, and
    // that side then sets the scale. For 4 × 3 in 100 × 100 it is about 28.9, the width would be
    // 115, so the scale drops to 25 and the box is 100 × 75.
    double scale = std::sqrt(AreaWidth * AreaHeight / (double(Columns) * double(Rows)));
    if (AreaHeight < Rows * scale)
        scale = AreaHeight / Rows;
    else if (AreaWidth < scale * Columns)
        scale = AreaWidth / Columns;
    CellHeight = Rows * scale;
    CellWidth = Columns * scale;
}
