#pragma once

#include <cstdint>
#include <string>

namespace qb {

// Where a picture goes in the frame: the source rectangle (srcX, srcY, width, height) of the
// picture is copied unchanged to (dstX, dstY). Each axis on its own: centred when the picture
// fits, cut around its centre when it is larger. Never scaled.
struct PortraitPlacement {
  int srcX = 0;
  int srcY = 0;
  int dstX = 0;
  int dstY = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PortraitPlacement&) const = default;
};

PortraitPlacement PlacePortrait(int frameWidth, int frameHeight, int pictureWidth,
                                int pictureHeight);

// The file name of picture `number`: its signed decimal text and ".bmp" ("101.bmp", "-1.bmp").
std::string PictureFileName(std::int32_t number);

}  // namespace qb
