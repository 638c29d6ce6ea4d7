#include "core/sheet/unit_record.h"

#include <algorithm>

#include "core/sheet/class_mask.h"

namespace qb {
namespace {

constexpr int kFirstClassColumn = 33;
constexpr int kLastClassColumn = 38;

}  // namespace

LineSplit SplitUnitColumns(ImageView unitImage, Cursor lineStart, UnitColumns& columns) {
  const RecordScanner scanner(unitImage);
  // The line's columns found in one pass, as ReadField would read them one after another.
  std::string_view found[kUnitColumns];
  const int count = scanner.ViewFields(lineStart, kUnitColumns, found);
  return SplitUnitColumns(found, count, columns);
}

LineSplit SplitUnitColumns(const std::string_view* found, int count, UnitColumns& columns) {
  count = std::min(count, kUnitColumns);
  if (!RecordScanner::IsUnitLine(count, found)) return LineSplit::kNoUnitLine;

  // A line that ends early must not show the previously split unit in its missing columns: those
  // are empty.
  for (int column = 0; column < kUnitColumns; ++column) {
    columns.fields[column] = column < count ? found[column] : std::string_view();
  }
  for (int column = kFirstClassColumn; column <= kLastClassColumn; ++column) {
    columns.fields[column] = ClassMask(columns.fields[column]);
  }
  return count == kUnitColumns ? LineSplit::kComplete : LineSplit::kShort;
}

}  // namespace qb
