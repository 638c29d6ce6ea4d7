#pragma once

#include <array>
#include <string_view>

#include "core/data/file_image.h"
#include "core/data/record_scanner.h"

namespace qb {

inline constexpr int kUnitColumns = 120;

// The 120 columns of one unit line as views, with no copy: into the unit image (code page 932
// bytes), and for columns 33 to 38 (after a split) the decoded class names. Valid while the
// image lives.
struct UnitColumns {
  std::array<std::string_view, kUnitColumns> fields;
};

// How a unit line split.
enum class LineSplit {
  kNoUnitLine,  // the columns are left as they were
  kShort,       // fewer than 120 columns: the missing ones are empty
  kComplete,
};

// Splits the unit line at `lineStart` into `columns` and decodes its six class masks. A line that
// is no unit line leaves the columns unchanged. A unit line with fewer than 120 columns fills the
// columns it has, leaves the others empty and still decodes the class masks. Columns after 119
// are never read.
LineSplit SplitUnitColumns(ImageView unitImage, Cursor lineStart, UnitColumns& columns);
// The same from a line's first `count` fields as RecordScanner::ViewFields gives them (any beyond
// 120 are not read).
LineSplit SplitUnitColumns(const std::string_view* found, int count, UnitColumns& columns);

}  // namespace qb
