#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/file_image.h"
#include "data/value_list.h"

namespace qb {

// One entry of unit list 1008: the unit's name and the number of its line in the unit image
// (every line counts, unit line or not).
struct UnitEntry {
  std::string name;
  std::int32_t tag = 0;
  bool operator==(const UnitEntry&) const = default;
};

// What the list controls of the main window hold after a data set has been opened.
struct UnitCatalog {
  std::vector<UnitEntry> units;  // list 1008
  ValueList altitude;            // 1018, unit column 3
  ValueList movementType;        // 1019, unit column 4
  ValueList thinkingType;        // 1020, unit column 5
  ValueList unitType;            // 1021, unit column 6
  ValueList extra1030;           // 1030, unit column 39
  ValueList extra1059;           // 1059, unit column 40
  ValueList weaponTypes;         // 1071, 1128, 1129, 1130, 1131 (the same entries), weapon column 12

  // The value list shown by drop-down control `controlId`, or nullptr for a control that shows
  // no catalog list.
  const ValueList* ForControl(int controlId) const;
  bool operator==(const UnitCatalog&) const = default;
};

inline constexpr int kWeaponTypeLists[5] = {1071, 1128, 1129, 1130, 1131};

// Walks both images once. The weapon walk runs only over a weapon image that was loaded: pass an
// empty view otherwise.
UnitCatalog BuildCatalog(ImageView unitImage, ImageView weaponImage);

}  // namespace qb
