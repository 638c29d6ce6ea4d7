#pragma once

#include <QRect>

class QFont;

namespace qb {

// a * b / c rounded to the nearest integer, halves away from zero, in 64-bit arithmetic: the
// rounding Windows applies when it turns dialog units into pixels.
int MulDiv(int a, int b, int c);

// The base units of a dialog font: the average width of the Latin letters and the font's
// height. A dialog unit is a quarter of the first horizontally and an eighth of the second
// vertically.
struct DialogUnits {
  int baseX = 0;
  int baseY = 0;

  int ToPixelsX(int units) const { return MulDiv(units, baseX, 4); }
  int ToPixelsY(int units) const { return MulDiv(units, baseY, 8); }
  // Each of position and size is converted on its own, as dialog templates are.
  QRect ToPixels(int x, int y, int cx, int cy) const {
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
  }
  bool operator==(const DialogUnits&) const = default;
};

// Horizontal base = (advance of "A".."Z" "a".."z" / 26 + 1) / 2, vertical base = font height.
DialogUnits BaseUnitsOf(const QFont& font);

}  // namespace qb
