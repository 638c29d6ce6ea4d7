#include "core/data/unit_walk.h"

namespace qb {

std::optional<Cursor> UnitWalk::Locate(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= catalog_.units.size()) return std::nullopt;
  const std::int32_t tag = catalog_.units[static_cast<std::size_t>(index)].tag;
  if (tag < line_) {
    cursor_ = 0;
    line_ = 0;
  }
  // A tag that does not fit the image (it never should) ends the walk at the image's end.
  while (line_ < tag && !scanner_.AtEnd(cursor_)) {
    scanner_.SkipLine(cursor_);
    ++line_;
  }
  if (scanner_.AtEnd(cursor_)) return std::nullopt;
  return cursor_;
}

std::optional<Cursor> LocateUnit(const UnitCatalog& catalog, ImageView unitImage,
                                 std::int32_t index) {
  // A walk that has not moved yet starts at the image's first byte.
  return UnitWalk(catalog, unitImage).Locate(index);
}

}  // namespace qb
