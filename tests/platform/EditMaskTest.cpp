/*
 * Feeds edit masks through the conversion to Qt input masks and compares the resulting text,
 * including the blank character after the semicolon.
 */
#include <gtest/gtest.h>

#include "platform/EditMask.h"

struct MaskCase {
    const char *editMask, *qtMask;
};

class EditMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EditMasks, BecomeQtInputMasks)
{
    const MaskCase c = GetParam();
    EXPECT_EQ(ToQtInputMask(QString::fromUtf8(c.editMask)).toStdString(), c.qtMask);
}

// The digit codes swap, 9 becoming 0 and 0 becoming 9. An escaped slash loses its backslash, while
// \A and \9 keep theirs. The middle 0 or 1 field is dropped, and a missing blank character becomes
// an underscore.
INSTANTIATE_TEST_SUITE_P(EditMask, EditMasks,
                         ::testing::Values(MaskCase{"!9999\\/99\\/99;1;_", "0000/00/00;_"},
                                           MaskCase{"llllllll;0;_", "aaaaaaaa;_"},
                                           MaskCase{"00:00;1; ", "99:99; "}, MaskCase{">LL<ll", ">AA<aa;_"},
                                           MaskCase{"\\A\\9-CC", "\\A\\9-XX;_"}, MaskCase{"", ";_"}));

TEST(EditMask, SolarDateMaskIsTheDateFieldsMask)
{
    EXPECT_EQ(ToQtInputMask(SolarDateEditMask), QStringLiteral("0000/00/00;_"));
}
