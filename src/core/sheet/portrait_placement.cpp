#include "core/sheet/portrait_placement.h"

namespace qb {
namespace {

struct AxisPlacement {
  int src = 0;
  int dst = 0;
  int size = 0;
};

// A picture wider (taller) than the frame is cut around its centre; one that fits is centred.
// An odd difference leaves the extra pixel on the right or bottom, as the wider margin or the
// larger cut. Both operands of each division are non-negative, so truncation is floor.
AxisPlacement PlaceAxis(int frame, int picture) {
  if (picture > frame) return {(picture - frame) / 2, 0, frame};
  return {0, (frame - picture) / 2, picture};
}

}  // namespace

PortraitPlacement PlacePortrait(int frameWidth, int frameHeight, int pictureWidth,
                                int pictureHeight) {
  const AxisPlacement x = PlaceAxis(frameWidth, pictureWidth);
  const AxisPlacement y = PlaceAxis(frameHeight, pictureHeight);
  return {x.src, y.src, x.dst, y.dst, x.size, y.size};
}

std::string PictureFileName(std::int32_t number) { return std::to_string(number) + ".bmp"; }

}  // namespace qb
