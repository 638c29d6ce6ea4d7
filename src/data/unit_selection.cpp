#include "data/unit_selection.h"

namespace qb {

std::optional<Cursor> LocateUnit(const UnitCatalog& catalog, ImageView unitImage,
                                 std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= catalog.units.size()) return std::nullopt;
  const RecordScanner scanner(unitImage);
  const std::int32_t line = catalog.units[static_cast<std::size_t>(index)].tag;
  Cursor cursor = 0;
  // A tag that does not fit the image (it never should) ends the walk at the image's end.
  for (std::int32_t i = 0; i < line && !scanner.AtEnd(cursor); ++i) scanner.SkipLine(cursor);
  if (scanner.AtEnd(cursor)) return std::nullopt;
  return cursor;
}

}  // namespace qb
