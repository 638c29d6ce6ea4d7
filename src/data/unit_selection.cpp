#include "data/unit_selection.h"

#include "data/unit_walk.h"

namespace qb {

std::optional<Cursor> LocateUnit(const UnitCatalog& catalog, ImageView unitImage,
                                 std::int32_t index) {
  // A walk that has not moved yet starts at the image's first byte.
  return UnitWalk(catalog, unitImage).Locate(index);
}

}  // namespace qb
