#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/file_image.h"
#include "core/data/value_list.h"

namespace qb {

// One entry of unit list 1008: the unit's name and the number of its line in the unit image
// (every line counts, unit line or not).
struct UnitEntry {
  std::string name;
  std::int32_t tag = 0;
  bool operator==(const UnitEntry&) const = default;
};

// What an opened data set offers to choose from: its units in file order, and the texts met in
// the columns that have a value list, each list in first-seen order.
struct UnitCatalog {
  std::vector<UnitEntry> units;
  ValueList altitude;      // unit column 3
  ValueList movementType;  // unit column 4
  ValueList thinkingType;  // unit column 5
  ValueList unitType;      // unit column 6
  ValueList column39;      // unit column 39
  ValueList column40;      // unit column 40
  ValueList weaponTypes;   // weapon column 12

  // The value list of unit column `column`, or nullptr for a column without one.
  const ValueList* UnitColumnList(int column) const;
  // The value list of weapon column `column`, or nullptr for a column without one.
  const ValueList* WeaponColumnList(int column) const;
  bool operator==(const UnitCatalog&) const = default;
};

// Walks both images once. The weapon walk runs only over a weapon image that was loaded: pass an
// empty view otherwise.
UnitCatalog BuildCatalog(ImageView unitImage, ImageView weaponImage);

}  // namespace qb
