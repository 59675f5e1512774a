/*
 * Checks the code validators, solar date and interest arithmetic, the rights bit masks with their
 * tree of check boxes, and the cell fitting. The validators share one case struct and differ in
 * length and check digit rule. Interest builds on the day count: the installment function turns
 * two dates into days and then gives the same result as the function that takes days directly. In
 * the rights tests, a bit number is the position of a node in the tree, counted from the top with
 * groups included.
 */
#include <gtest/gtest.h>

#include <QStandardItemModel>

#include <cstdint>
#include <limits>
#include <ostream>

#include "common/CodesUnit.h"

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct CodeCase {
    QString code;
    bool valid;
};

class NationalCodeTest : public ::testing::TestWithParam<CodeCase> {};
TEST_P(NationalCodeTest, ChecksTheCheckDigit)
{
    EXPECT_EQ(IsValidNationalCode(GetParam().code), GetParam().valid);
}
// Nine digits are weighted 10 down to 2 and summed, then reduced modulo 11; a remainder below 2 is
// the check digit itself, otherwise it is 11 minus the remainder. 1234567891 sums to 210,
// remainder 1, so it ends in 1. 4401234561 sums to 153, remainder 10, and also ends in 1. Ten
// equal digits need a rule of their own: 1111111111 sums to 54, remainder 10, and would pass the
// arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Cases, NationalCodeTest,
    ::testing::Values(CodeCase{"1234567891", true}, CodeCase{"0012345679", true}, CodeCase{"9876543210", true},
                      CodeCase{"0000000019", true}, CodeCase{"4401234561", true},
                      CodeCase{"1234567890", false}, CodeCase{"4401234562", false},
                      CodeCase{"1111111111", false}, CodeCase{"0000000000", false}, CodeCase{"9999999999", false},
                      CodeCase{"123456789", false}, CodeCase{"12345678901", false}, CodeCase{"", false},
                      CodeCase{"12345678a1", false}, CodeCase{" 234567891", false}));

class LegalEntityIdTest : public ::testing::TestWithParam<CodeCase> {};
TEST_P(LegalEntityIdTest, ChecksTheCheckDigit)
{
    EXPECT_EQ(IsValidLegalEntityId(GetParam().code), GetParam().valid);
}
// The tenth digit plus 2 is added to each of the first ten digits before weighting. For
// 10100112237 that adds 5, the weighted sum is 1393, and 1393 modulo 11 is 7, the last digit.
// Leading zeros are allowed: 00000100005 passes because its sixth digit is not zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegalEntityIdTest,
    ::testing::Values(CodeCase{"10100112237", true}, CodeCase{"14100000019", true}, CodeCase{"10860169255", true},
                      CodeCase{"00000100005", true}, CodeCase{"10100112236", false},
                      CodeCase{"10860169250", false},
                      // Digits 5 to 10 all zero, whatever the check digit.
                      CodeCase{"12340000000", false}, CodeCase{"12340000001", false}, CodeCase{"12340000009", false},
                      CodeCase{"00000000000", false}, CodeCase{"1010011223", false}, CodeCase{"101001122370", false},
                      CodeCase{"1010011223x", false}));

class BarcodeTest : public ::testing::TestWithParam<CodeCase> {};
TEST_P(BarcodeTest, ChecksTheEan13CheckDigit)
{
    EXPECT_EQ(IsValidBarcode(GetParam().code), GetParam().valid);
}
// Digits are weighted 1 and 3 in turn. 4006381333931 gives 20 + 3 * 23 = 89, and 1 more reaches
// the next multiple of ten. Thirteen zeros satisfy this sum as well, so they are refused
// separately.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarcodeTest,
    ::testing::Values(CodeCase{"4006381333931", true}, CodeCase{"5901234123457", true}, CodeCase{"9780306406157", true},
                      CodeCase{"0000000000017", true}, CodeCase{"4006381333932", false},
                      CodeCase{"4006381333930", false}, CodeCase{"0000000000000", false},
                      CodeCase{"400638133393", false}, CodeCase{"40063813339310", false},
                      CodeCase{"40063813339a1", false}, CodeCase{"", false}));

struct DaysCase {
    QString from;
    QString to;
    int days;
};

class SolarDaysBetweenTest : public ::testing::TestWithParam<DaysCase> {};
TEST_P(SolarDaysBetweenTest, CountsWholeDaysInEitherOrder)
{
    EXPECT_EQ(SolarDaysBetween(GetParam().from, GetParam().to), GetParam().days);
    EXPECT_EQ(SolarDaysBetween(GetParam().to, GetParam().from), GetParam().days);
}
// The last month has 30 days in the leap years 1399 and 1403 and 29 in 1400, which is why the same
// pair of day and month gives 30 days in one row and 29 in the next. The ten years from 1400 hold
// two leap years: 3650 + 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolarDaysBetweenTest,
    ::testing::Values(DaysCase{"1402/05/10", "1402/05/10", 0}, DaysCase{"1402/01/01", "1402/01/31", 30},
                      DaysCase{"1399/12/30", "1400/01/01", 1}, DaysCase{"1403/12/30", "1404/01/01", 1},
                      DaysCase{"1399/12/01", "1400/01/01", 30}, DaysCase{"1400/12/01", "1401/01/01", 29},
                      DaysCase{"1402/01/01", "1403/01/01", 365}, DaysCase{"1403/01/01", "1404/01/01", 366},
                      DaysCase{"1400/01/01", "1410/01/01", 3652},
                      // A date that does not exist counts no days.
                      DaysCase{"1400/12/30", "1401/01/01", 0}, DaysCase{"", "1401/01/01", 0}));

struct InterestCase {
    std::int64_t amount;
    std::int64_t days;
    float rate;
    std::int64_t expected;
};

class InterestForDaysTest : public ::testing::TestWithParam<InterestCase> {};
TEST_P(InterestForDaysTest, IsSimpleInterestRoundedHalfToEven)
{
    EXPECT_EQ(InterestForDays(GetParam().amount, GetParam().days, GetParam().rate), GetParam().expected);
}
constexpr std::int64_t MaxAmount = std::numeric_limits<std::int64_t>::max();
// The result is amount * days * rate / 36500. 1,000,000 over 30 days at 18 gives 14794.52, so
// 14795. The ties are 1825, which gives 0.5 and goes to 0, and 5475, which gives 1.5 and goes to
// 2. In the last row the true result is ten times the largest amount, and it is held at that
// largest amount instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterestForDaysTest,
    ::testing::Values(InterestCase{1'000'000, 30, 18.0f, 14'795}, InterestCase{1'000'000, 0, 18.0f, 0},
                      InterestCase{500'000'000, 40, 18.0f, 9'863'014},
                      InterestCase{1'825, 1, 10.0f, 0}, InterestCase{5'475, 1, 10.0f, 2},
                      InterestCase{-5'475, 1, 10.0f, -2}, InterestCase{1'000'000, 100, 2.3f, 6'301},
                      InterestCase{36'500, 1, 0.1f, 0}, InterestCase{365'000, 1, 0.1f, 1},
                      InterestCase{1'000'000, 30, 0.0f, 0},
                      // Amount × days far beyond 64 bits while the result still fits.
                      InterestCase{MaxAmount, 365, 100.0f, MaxAmount},
                      InterestCase{MaxAmount, 3650, 100.0f, MaxAmount}));

TEST(InstallmentInterest, CountsTheDaysBetweenTheSolarDates)
{
    EXPECT_EQ(InstallmentInterest(1'000'000, "1402/01/01", "1402/01/31", 18.0f), 14'795);
    EXPECT_EQ(InstallmentInterest(1'000'000, "1402/01/31", "1402/01/01", 18.0f), 14'795);
    EXPECT_EQ(InstallmentInterest(1'000'000, "1402/01/31", "1402/01/31", 18.0f), 0);
    // 1403 is a leap year, so 366 days count: 36,500,000 * 366 * 12 / 36500 = 4,392,000. The year
    // is not rounded to 365.
    EXPECT_EQ(InstallmentInterest(36'500'000, "1403/01/01", "1404/01/01", 12.0f), 4'392'000);
}

TEST(HasRight, ReadsOneBit)
{
    EXPECT_TRUE(HasRight(2, 4));
    EXPECT_FALSE(HasRight(3, 4));
    // Bit 63 is the sign bit, so the lowest 64-bit value has this right and no other.
    EXPECT_TRUE(HasRight(63, std::numeric_limits<std::int64_t>::min()));
    EXPECT_FALSE(HasRight(62, std::numeric_limits<std::int64_t>::min()));
    // Even with every bit set, a right number above 63 is refused. The range has to be tested
    // before shifting, since shifting a 64-bit value by 64 or more is undefined.
    EXPECT_FALSE(HasRight(64, -1));
    EXPECT_FALSE(HasRight(255, -1));
}

TEST(DefaultAdminRightsMask, SetsBitsUpToNExceptFour)
{
    // Bits 0 to 50 make 2251799813685247, and taking away 16 for bit 4 gives this value. From 63
    // on, all bits but that one are set, which is -17 as a signed number; 200 is treated like 63.
    EXPECT_EQ(DefaultAdminRightsMask(50), 2251799813685231LL);
    EXPECT_EQ(DefaultAdminRightsMask(4), 15);
    EXPECT_EQ(DefaultAdminRightsMask(0), 1);
    EXPECT_EQ(DefaultAdminRightsMask(63), -17);
    EXPECT_EQ(DefaultAdminRightsMask(200), -17);
    for (Byte i = 0; i <= 50; ++i)
        EXPECT_EQ(HasRight(i, DefaultAdminRightsMask(50)), i != 4) << int(i);
}

// A rights tree: node 0 a group with rights 1..3, node 4 a group holding group 5 with
// rights 6 and 7, then right 8 at the top level.
class RightsTreeTest : public ::testing::Test {
protected:
    // The text of each right is its node number, so the numbers here must stay in step with the
    // order in which nodes are added. A node inserted in between shifts the bits of all nodes
    // after it.
    void SetUp() override
    {
        QStandardItem *g0 = group("g0");
        model.appendRow(g0);
        for (int i = 1; i <= 3; ++i)
            g0->appendRow(right(i));
        QStandardItem *g4 = group("g4");
        model.appendRow(g4);
        QStandardItem *g5 = group("g5");
        g4->appendRow(g5);
        g5->appendRow(right(6));
        g5->appendRow(right(7));
        model.appendRow(right(8));
    }
    // Leaves out the checkable flag and sets no check state, which is what marks a node as a
    // group.
    static QStandardItem *group(const QString &name)
    {
        auto *item = new QStandardItem(name);
        item->setFlags(Qt::ItemIsEnabled);
        return item;
    }
    static QStandardItem *right(int i)
    {
        auto *item = new QStandardItem(QString::number(i));
        item->setCheckable(true);
        item->setCheckState(Qt::Unchecked);
        return item;
    }
    QStandardItemModel model;
};

TEST_F(RightsTreeTest, MaskRoundTripsThroughTheChecks)
{
    // The masks use only the bits of real rights, 1 to 3 and 6 to 8. A mask with bit 0, 4 or 5
    // would not come back unchanged.
    for (std::int64_t mask : {0LL, 2LL, 0b111001110LL, (1LL << 8) | (1LL << 6), 0b101000010LL}) {
        SetTreeChecksFromMask(model, mask);
        EXPECT_EQ(GetMaskFromTreeChecks(model), mask) << mask;
    }
}

TEST_F(RightsTreeTest, GroupBitsAreNeverSetOrRead)
{
    SetTreeChecksFromMask(model, -1);
    EXPECT_EQ(GetMaskFromTreeChecks(model), 0b111001110LL);
    // A check state, even an unchecked one, would make a view draw a box beside the group.
    EXPECT_FALSE(model.item(0)->data(Qt::CheckStateRole).isValid());
    // A group that carries a check mark still counts for nothing.
    model.item(1)->setData(Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(GetMaskFromTreeChecks(model), 0b111001110LL);
}

TEST_F(RightsTreeTest, ClearingAMaskUnchecksEveryRight)
{
    // Checks everything first, so the zero mask has to clear marks and cannot pass by doing
    // nothing.
    SetTreeChecksFromMask(model, -1);
    SetTreeChecksFromMask(model, 0);
    EXPECT_EQ(GetMaskFromTreeChecks(model), 0);
    EXPECT_EQ(model.item(0)->child(1)->checkState(), Qt::Unchecked);
}

TEST(CountCheckedItems, SkipsHeadersAndUncheckedItems)
{
    QStandardItemModel list;
    // Headers get a check state too, so the count must go by the checkable flag and not by the
    // stored state alone.
    auto add = [&](bool header, Qt::CheckState state) {
        auto *item = new QStandardItem("x");
        if (header)
            item->setFlags(Qt::ItemIsEnabled);
        else
            item->setCheckable(true);
        item->setData(state, Qt::CheckStateRole);
        list.appendRow(item);
    };
    EXPECT_EQ(CountCheckedItems(list), 0);
    add(true, Qt::Checked);
    add(false, Qt::Checked);
    add(false, Qt::Unchecked);
    add(false, Qt::Checked);
    add(true, Qt::Unchecked);
    EXPECT_EQ(CountCheckedItems(list), 2);
}

struct FitCase {
    int columns, rows;
    double width, height;
    double cellWidth, cellHeight;
};

class FitCellSizeTest : public ::testing::TestWithParam<FitCase> {};
TEST_P(FitCellSizeTest, KeepsProportionsInsideTheArea)
{
    // Negative start values show that the empty cases write zeros and do not just leave the
    // results untouched.
    double w = -1, h = -1;
    const FitCase &c = GetParam();
    FitCellSize(c.columns, c.rows, c.width, c.height, w, h);
    EXPECT_DOUBLE_EQ(w, c.cellWidth);
    EXPECT_DOUBLE_EQ(h, c.cellHeight);
}
// The smaller of the two ratios scales both sides: 200 by 100 in an area of 100 by 100 has ratios
// 0.5 and 1, giving 100 by 50. A zero side in the content or the area gives a zero size, which
// also avoids dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitCellSizeTest,
    ::testing::Values(FitCase{200, 100, 100, 100, 100, 50}, FitCase{100, 100, 50, 200, 50, 50},
                      FitCase{100, 200, 100, 100, 50, 100}, FitCase{100, 100, 80, 80, 80, 80},
                      FitCase{0, 100, 80, 80, 0, 0}, FitCase{100, 100, 0, 80, 0, 0}));

} // namespace
