#include "sheet/unit_record.h"

#include "sheet/class_mask.h"

namespace qb {
namespace {

constexpr int kFirstClassColumn = 33;
constexpr int kLastClassColumn = 38;

}  // namespace

bool SplitUnitLine(ImageView unitImage, Cursor lineStart, UnitRecord& record) {
  const RecordScanner scanner(unitImage);
  // The line's columns found in one pass, as ReadField would read them one after another.
  std::string_view columns[kUnitColumns];
  const int count = scanner.ViewFields(lineStart, kUnitColumns, columns);
  if (!RecordScanner::IsUnitLine(count, columns)) return false;

  // A line that ends early must not show the previously split unit in its missing columns: those
  // are emptied. The record's strings keep their buffers from line to line.
  for (int column = 0; column < kUnitColumns; ++column) {
    if (column < count) {
      record.fields[column].assign(columns[column]);
    } else {
      record.fields[column].clear();
    }
  }
  for (int column = kFirstClassColumn; column <= kLastClassColumn; ++column) {
    record.fields[column].assign(ClassMask(record.fields[column]));
  }
  return count == kUnitColumns;
}

}  // namespace qb
