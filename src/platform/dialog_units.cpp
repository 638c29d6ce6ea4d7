/*
 * Converts dialog units to pixels by rounded integer arithmetic and measures a font's base units.
 */
#include "platform/dialog_units.h"

#include <QFont>
#include <QFontMetrics>
#include <cstdint>

namespace qb {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = product < 0 ? -product : product;
  const std::int64_t divisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
  // Rounding works on magnitudes: 7 * 6 / 4 becomes (42 + 2) / 4 = 11, and -7 gives -11.
  const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
  return static_cast<int>(negative ? -rounded : rounded);
}

DialogUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // An advance of 338 gives 13, then (13 + 1) / 2 = 7.
  return DialogUnits{(letters / 26 + 1) / 2, metrics.height()};
}

}  // namespace qb
