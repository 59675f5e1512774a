/*
 * Checks that the access rights tree and the rights mask describe the same fifty lines: line i of
 * the text is node i of the model and bit i of the mask. One table of levels and captions is the
 * reference for the raw lines, the joined text and the loaded model. Later tests push masks into
 * the check boxes and read them back; only level 2 nodes may contribute bits. Each fixture test
 * starts from a freshly loaded tree.
 */
#include <QFont>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include "common/CodesUnit.h"
#include "common/Cp1256.h"
#include "shell/AccessRightsUnit.h"

namespace {

// A line's position in the table below is also its node number and bit number. Level 0 is the
// root, level 1 a group and level 2 a right that can be ticked.
struct ExpectedLine {
    int level;
    QString caption;
};

// The rights tree as the program ships it, line by line.
const ExpectedLine Expected[] = {
    {0, QStringLiteral("سطوح دسترسي به منوهاي نرم افزار تارنولیس ")},
    {1, QStringLiteral("تعاريف")},
    {2, QStringLiteral("ثبت شرکت و سال مالي")},
    {2, QStringLiteral("تعريف واحدها و انبار")},
    {2, QStringLiteral("تعريف حسابها")},
    {2, QStringLiteral("کدينگ پيشنهادي")},
    {1, QStringLiteral("امکانات و تنظيمات")},
    {2, QStringLiteral("پشتيبان گيري و بازيابي")},
    {2, QStringLiteral("تعريف کاربران")},
    {2, QStringLiteral("تغيير رمز کاربر")},
    {2, QStringLiteral("برگشت به تنظيمات اوليه")},
    {2, QStringLiteral("تنظيمات گزارشها")},
    {2, QStringLiteral("تنظيمات سيستم")},
    {1, QStringLiteral("اعمال حسابداري")},
    {2, QStringLiteral("ثبت مشخصات اشخاص")},
    {2, QStringLiteral("فروش کالا يا خدمات")},
    {2, QStringLiteral("خريد کالا يا خدمات")},
    {2, QStringLiteral("هزينه هاي جاري واستهلاک")},
    {2, QStringLiteral("حذف اسناد خريد و فروش")},
    {2, QStringLiteral("افتتاح و بستن حسابها")},
    {1, QStringLiteral("گزارشهاي مالي و مالياتي")},
    {2, QStringLiteral("گزارشهاي مالياتي")},
    {2, QStringLiteral("نمايش و مرور اسناد")},
    {2, QStringLiteral("وضعيت درآمد و هزينه")},
    {2, QStringLiteral("دفتر مشاغل")},
    {2, QStringLiteral("مانده حسابها")},
    {2, QStringLiteral("حساب اشخاص")},
    {2, QStringLiteral("موجودي کالا")},
    {2, QStringLiteral("آمار و جستجوي کالا")},
    {2, QStringLiteral("سود(زيان) کالاها")},
    {2, QStringLiteral("صورتحساب و گردش کالا")},
    {2, QStringLiteral("صورتحساب معين اشخاص")},
    {1, QStringLiteral("امور دريافت و پرداخت")},
    {2, QStringLiteral("امور صندوق و بانک")},
    {2, QStringLiteral("امور دسته چک")},
    {2, QStringLiteral("ثبت چک دريافتني")},
    {2, QStringLiteral("عمليات اقساط")},
    {2, QStringLiteral("عمليات دريافت")},
    {2, QStringLiteral("عمليات پرداخت")},
    {2, QStringLiteral("حذف اسناد دريافت و پرداخت")},
    {1, QStringLiteral("گزارشهاي دريافت و پرداخت")},
    {2, QStringLiteral("گزارش دريافت")},
    {2, QStringLiteral("گزارش پرداخت")},
    {2, QStringLiteral("ليست خريداران و فروشندگان")},
    {2, QStringLiteral("گردش و مانده صندوق و بانک")},
    {2, QStringLiteral("ليست دريافت و پرداخت")},
    {1, QStringLiteral("ساير امکانات")},
    {2, QStringLiteral("يادداشت برنامه کاري")},
    {2, QStringLiteral("دفترچه تلفن")},
    {2, QStringLiteral("ثبت مشخصات واحد شغلي")},
};

std::uint64_t Bit(int i)
{
    // The one is widened before the shift because rights reach bit 49, too far for a 32-bit int. i
    // must stay within 0 to 63.
    return std::uint64_t(1) << i;
}

class RightsTree : public ::testing::Test
{
protected:
    void SetUp() override { LoadRightsTree(tree); }
    QStandardItemModel tree;
};

} // namespace

TEST(RightsTreeText, HoldsTheFiftyLinesInOrderWithTheirLevels)
{
    ASSERT_EQ(std::size(Expected), std::size_t(RightsTreeLineCount));
    for (int i = 0; i < RightsTreeLineCount; ++i) {
        EXPECT_EQ(RightsTreeLines()[i].Caption, Expected[i].caption) << "line " << i;
        EXPECT_EQ(RightsTreeLines()[i].Level, Expected[i].level) << "line " << i;
    }
    // One tab per level and CR LF after every line: 1,049 bytes in the Windows Arabic code page.
    const QString text = AuthTreeText();
    EXPECT_EQ(Cp1256::encode(text).size(), 1049);
    EXPECT_TRUE(text.startsWith(Expected[0].caption + QStringLiteral("\r\n\t") + Expected[1].caption + QStringLiteral("\r\n\t\t")));
}

TEST_F(RightsTree, NodeIIsLineIWithItsLevelAndOnlyLeavesAreRights)
{
    ASSERT_EQ(tree.rowCount(), 1);
    for (int i = 0; i < RightsTreeLineCount; ++i) {
        const QModelIndex node = RightsTreeNode(tree, i);
        ASSERT_TRUE(node.isValid()) << i;
        EXPECT_EQ(node.data().toString(), Expected[i].caption) << i;
        EXPECT_EQ(RightsTreeNodeLevel(node), Expected[i].level) << i;
        EXPECT_EQ(IsRightNode(node), Expected[i].level == 2) << i;
        EXPECT_EQ(RightsTreeNodeNumber(tree, node), i);
        // A right starts with an explicit unchecked state, while the root and groups carry no
        // check state at all, so item views draw no check box for them.
        if (IsRightNode(node))
            EXPECT_EQ(node.data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << i;
        else
            EXPECT_FALSE(node.data(Qt::CheckStateRole).isValid()) << i;
    }
    EXPECT_FALSE(RightsTreeNode(tree, RightsTreeLineCount).isValid());
    EXPECT_EQ(GetMaskFromTreeChecks(tree), 0);
}

TEST_F(RightsTree, EveryRightRoundTripsThroughTheMaskAlone)
{
    for (int i = 0; i < RightsTreeLineCount; ++i) {
        // The tree is not reloaded between passes, so each call must also clear the tick of the
        // pass before; the inner loop catches one that stays. For i = 7, mask 128 comes back as
        // 128; for i = 6, a group, 64 comes back as 0.
        SetTreeChecksFromMask(tree, std::int64_t(Bit(i)));
        const std::int64_t expected = Expected[i].level == 2 ? std::int64_t(Bit(i)) : 0;
        EXPECT_EQ(GetMaskFromTreeChecks(tree), expected) << "bit " << i;
        for (int j = 0; j < RightsTreeLineCount; ++j) {
            const QModelIndex node = RightsTreeNode(tree, j);
            if (IsRightNode(node))
                EXPECT_EQ(node.data(Qt::CheckStateRole).toInt() == Qt::Checked, j == i) << i << " " << j;
        }
    }
}

TEST_F(RightsTree, AMaskOfManyRightsRoundTripsAndGroupAndHighBitsAreDropped)
{
    std::uint64_t rights = 0;
    for (int i = 0; i < RightsTreeLineCount; ++i)
        rights |= Expected[i].level == 2 ? Bit(i) : 0;
    // Five rights from five groups, two of them above bit 31, so a mask cut to 32 bits would fail.
    // The second case adds the root, groups 1 and 6, and bits 50 and 63, which have no line.
    const std::uint64_t some = Bit(3) | Bit(8) | Bit(15) | Bit(33) | Bit(49);
    const struct {
        std::uint64_t mask, expected;
    } cases[] = {
        {some, some},
        {some | Bit(0) | Bit(1) | Bit(6) | Bit(50) | Bit(63), some},
        {~std::uint64_t(0), rights},
        {std::uint64_t(DefaultAdminRightsMask(50)), rights & ~Bit(4)},
        {0, 0},
    };
    for (const auto &c : cases) {
        SetTreeChecksFromMask(tree, std::int64_t(c.mask));
        EXPECT_EQ(std::uint64_t(GetMaskFromTreeChecks(tree)), c.expected) << std::hex << c.mask;
    }
    SetAllRights(tree, true);
    EXPECT_EQ(std::uint64_t(GetMaskFromTreeChecks(tree)), rights);
    SetAllRights(tree, false);
    EXPECT_EQ(GetMaskFromTreeChecks(tree), 0);
}

TEST_F(RightsTree, ToggleTicksAndUnticksARightInBoldAndLeavesGroupsAlone)
{
    // The index is taken once and read again after each toggle, so toggling must change the item
    // in place, not rebuild the tree.
    const QModelIndex users = RightsTreeNode(tree, UsersRight);
    ASSERT_TRUE(ToggleRight(tree, users));
    EXPECT_EQ(GetMaskFromTreeChecks(tree), std::int64_t(Bit(UsersRight)));
    EXPECT_TRUE(users.data(Qt::FontRole).value<QFont>().bold());
    ASSERT_TRUE(ToggleRight(tree, users));
    EXPECT_EQ(GetMaskFromTreeChecks(tree), 0);
    EXPECT_FALSE(users.data(Qt::FontRole).value<QFont>().bold());

    // These are the table's level 0 and level 1 lines; a refused toggle returns false.
    for (int group : {0, 1, 6, 13, 20, 32, 40, 46}) {
        EXPECT_FALSE(ToggleRight(tree, RightsTreeNode(tree, group))) << group;
        EXPECT_EQ(GetMaskFromTreeChecks(tree), 0) << group;
    }
}
