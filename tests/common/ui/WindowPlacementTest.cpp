#include <QRect>
#include <gtest/gtest.h>

#include "common/ui/WindowPlacement.h"

namespace {

struct PlacementCase {
    const char *name;
    QRect frame, over, expected;
};

// A 1280x800 screen whose work area leaves a 30-pixel panel at the top.
const QRect Area(0, 30, 1280, 770);

class WindowPlacementCases : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(WindowPlacementCases, TheFrameEndsInsideTheWorkArea)
{
    const PlacementCase &c = GetParam();
    EXPECT_EQ(PlacedInside(c.frame, c.over, Area), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, WindowPlacementCases,
    ::testing::Values(
        PlacementCase{"CentredOverTheMainPanel", QRect(0, 0, 600, 400), QRect(0, 150, 1280, 650), QRect(340, 275, 600, 400)},
        // Taller than the panel under the ribbon: centring would put its title above the screen.
        PlacementCase{"TallerThanThePanelMovesDownIntoTheArea", QRect(0, 0, 1150, 760), QRect(0, 150, 1280, 600),
                      QRect(65, 40, 1150, 760)},
        PlacementCase{"NoPlaceAskedKeepsItsPlaceWhenInside", QRect(100, 100, 300, 200), QRect(), QRect(100, 100, 300, 200)},
        PlacementCase{"DraggedPastTheBottomRight", QRect(1100, 700, 300, 200), QRect(), QRect(980, 600, 300, 200)},
        PlacementCase{"DraggedAboveTheTop", QRect(-50, -20, 300, 200), QRect(), QRect(0, 30, 300, 200)},
        PlacementCase{"LargerThanTheAreaKeepsItsTitleBarInIt", QRect(10, 10, 1400, 900), QRect(), QRect(0, 30, 1400, 900)}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

} // namespace
