#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/file_image.h"
#include "data/record_scanner.h"

namespace qb {

inline constexpr int kUnitColumns = 120;

// The 120 columns of one unit line, as read (code page 932 bytes); after a split, fields 33 to
// 38 hold the decoded class names.
struct UnitRecord {
  std::array<std::string, kUnitColumns> fields;
  bool operator==(const UnitRecord&) const = default;
};

// Splits the unit line at `lineStart` into `record` and decodes its six class masks. A line that
// is no unit line leaves the record unchanged and gives false. A unit line with fewer than 120
// columns fills the columns it has, leaves the others empty, still decodes the class masks, and
// gives false; a complete line gives true. Columns after 119 are never read.
bool SplitUnitLine(ImageView unitImage, Cursor lineStart, UnitRecord& record);

// The columns of one unit line as views, with no copy: into the unit image, and for columns 33
// to 38 (after a split) the decoded class names. Valid while the image, or the record they were
// taken from, lives.
struct UnitColumns {
  std::array<std::string_view, kUnitColumns> fields;
};

// How a unit line split.
enum class LineSplit {
  kNoUnitLine,  // the columns are left as they were
  kShort,       // fewer than 120 columns: the missing ones are empty
  kComplete,
};

// SplitUnitLine into views of the image: the same columns, the same class names.
LineSplit SplitUnitColumns(ImageView unitImage, Cursor lineStart, UnitColumns& columns);

// Views of a record's own columns.
UnitColumns ColumnsOf(const UnitRecord& record);

}  // namespace qb
