#pragma once

#include <cstdint>
#include <optional>

#include "data/file_image.h"
#include "data/record_scanner.h"
#include "data/unit_catalog.h"

namespace qb {

// The start of the line of unit-list entry `index`, walked from the first byte of the unit
// image with SkipLine; nullopt when the list has no such entry or the line lies beyond the
// image (the tags always describe the image they were built from, so that only happens for an
// index without an entry).
std::optional<Cursor> LocateUnit(const UnitCatalog& catalog, ImageView unitImage,
                                 std::int32_t index);

}  // namespace qb
