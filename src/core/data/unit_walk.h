#pragma once

#include <cstdint>
#include <optional>

#include "core/data/file_image.h"
#include "core/data/record_scanner.h"
#include "core/data/unit_catalog.h"

namespace qb {

// The walk from the first byte of the unit image to an entry's line, with SkipLine (LocateUnit is
// one such walk), for many entries in a row. The cursor stays where the last entry's line began
// and walks on from there, so visiting every entry in list order walks the unit image once (the
// tags of a catalog ascend). An entry whose tag lies before the last one walks from the first
// byte again: every answer is the one a walk from the first byte gives.
class UnitWalk {
 public:
  UnitWalk(const UnitCatalog& catalog, ImageView unitImage)
      : catalog_(catalog), scanner_(unitImage) {}

  std::optional<Cursor> Locate(std::int32_t index);

 private:
  const UnitCatalog& catalog_;
  RecordScanner scanner_;
  Cursor cursor_ = 0;
  std::int32_t line_ = 0;  // the number of the line the cursor stands on (or was walking to)
};

// The start of the line of unit-list entry `index`, walked from the first byte of the unit
// image with SkipLine; nullopt when the list has no such entry or the line lies beyond the
// image (the tags always describe the image they were built from, so that only happens for an
// index without an entry).
std::optional<Cursor> LocateUnit(const UnitCatalog& catalog, ImageView unitImage,
                                 std::int32_t index);

}  // namespace qb
