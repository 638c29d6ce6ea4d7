#pragma once

#include <array>
#include <string>

#include "data/file_image.h"
#include "data/unit_catalog.h"
#include "sheet/presentation.h"
#include "sheet/unit_record.h"

namespace qb {

inline constexpr int kWeaponColumns = 21;

// Weapon columns 0 to 20 of the line the lookup read last.
struct WeaponRecord {
  std::array<std::string, kWeaponColumns> fields;
};

// The controls of one weapon row of the sheet.
struct WeaponRowControls {
  int label;
  std::array<int, 10> numbers;  // "射" to "破", weapon columns 2 to 11
  int firstSupply;              // weapon column 13
  int secondSupply;             // the slot's own unit column (62, 66, 70, 74, 78)
  int typeList;                 // weapon column 12
  std::array<int, 7> flags;     // "直" to "移", weapon columns 14 to 20
};
const std::array<WeaponRowControls, 5>& WeaponRows();

// The first weapon line whose columns 0 and 1 equal the keys byte for byte, with columns 2 to 20
// readable. Lines whose column 0 is empty, and lines whose column 1 cannot be read, take no part.
bool FindWeapon(ImageView weaponImage, std::string key1, std::string key2, WeaponRecord& record);

// Fills row `slot` (1 to 5) from the unit's slot columns into `presentation`.
void ShowWeaponSlot(int slot, const UnitRecord& unit, const UnitCatalog& catalog,
                    ImageView weaponImage, WeaponRecord& working, Presentation& presentation);

}  // namespace qb
