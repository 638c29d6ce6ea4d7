#include "sheet/unit_record.h"

#include "sheet/class_mask.h"

namespace qb {
namespace {

constexpr int kFirstClassColumn = 33;
constexpr int kLastClassColumn = 38;

}  // namespace

bool SplitUnitLine(ImageView unitImage, Cursor lineStart, UnitRecord& record) {
  const RecordScanner scanner(unitImage);
  if (!scanner.IsUnitLine(lineStart)) return false;

  // A line that ends early must not show the previously split unit in its missing columns, so
  // the record starts empty.
  record = UnitRecord{};
  Cursor cursor = lineStart;
  bool complete = true;
  for (int column = 0; column < kUnitColumns; ++column) {
    if (!scanner.ReadField(cursor, record.fields[column])) {
      complete = false;
      break;
    }
  }
  for (int column = kFirstClassColumn; column <= kLastClassColumn; ++column) {
    record.fields[column] = std::string(ClassMask(record.fields[column]));
  }
  return complete;
}

}  // namespace qb
