#include "core/sheet/portrait_placement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace qb {
namespace {

struct PlacementCase {
  const char* name;
  int pictureWidth;
  int pictureHeight;
  PortraitPlacement expected;  // srcX, srcY, dstX, dstY, width, height
};

class PlacePortraitInFrame : public testing::TestWithParam<PlacementCase> {};

// The frame is the picture control of the main window with the dialog font's 6 x 12 base units.
constexpr int kFrameWidth = 285;
constexpr int kFrameHeight = 218;

TEST_P(PlacePortraitInFrame, CentresOrCutsEachAxisOnItsOwn) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(PlacePortrait(kFrameWidth, kFrameHeight, c.pictureWidth, c.pictureHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frame285x218, PlacePortraitInFrame,
    testing::Values(
        // margins 92 | 93 across, 79 | 79 down: the odd pixel goes to the right
        PlacementCase{"SmallCentred", 100, 60, {0, 0, 92, 79, 100, 60}},
        // 7 columns cut on the left and 8 on the right, 11 rows at top and bottom
        PlacementCase{"LargeCropped", 300, 240, {7, 11, 0, 0, 285, 218}},
        PlacementCase{"WideCroppedAcrossCentredDown", 400, 100, {57, 0, 0, 59, 285, 100}},
        PlacementCase{"TallCentredAcrossCroppedDown", 50, 400, {0, 91, 117, 0, 50, 218}},
        PlacementCase{"ExactFit", 285, 218, {0, 0, 0, 0, 285, 218}},
        PlacementCase{"OnePixelLarger", 286, 219, {0, 0, 0, 0, 285, 218}},
        PlacementCase{"TwoPixelsLarger", 287, 220, {1, 1, 0, 0, 285, 218}},
        PlacementCase{"OnePixel", 1, 1, {0, 0, 142, 108, 1, 1}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST(PictureFileName, IsSignedDecimalWithoutPaddingAndBmp) {
  EXPECT_EQ(PictureFileName(101), "101.bmp");
  EXPECT_EQ(PictureFileName(0), "0.bmp");
  EXPECT_EQ(PictureFileName(7), "7.bmp");
  EXPECT_EQ(PictureFileName(-1), "-1.bmp");
  EXPECT_EQ(PictureFileName(std::numeric_limits<std::int32_t>::max()), "2147483647.bmp");
  EXPECT_EQ(PictureFileName(std::numeric_limits<std::int32_t>::min()), "-2147483648.bmp");
}

}  // namespace
}  // namespace qb
