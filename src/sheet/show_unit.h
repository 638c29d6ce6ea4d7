#pragma once

#include "data/file_image.h"
#include "data/unit_catalog.h"
#include "sheet/presentation.h"
#include "sheet/unit_record.h"
#include "sheet/weapon_slot.h"

namespace qb {

// Turns a split unit record into what the window shows: every sheet field, the selections of
// lists 1018 to 1021, the class lists, 1030 and 1059, the five weapon rows (looked up in the
// weapon image) and the picture number of column 115.
Presentation ShowUnit(const UnitRecord& record, const UnitCatalog& catalog, ImageView weaponImage);
// The same, with the weapons found through `weapons` (an index of the weapon image, when many
// units are shown one after another).
Presentation ShowUnit(const UnitRecord& record, const UnitCatalog& catalog,
                      const WeaponLookup& weapons);

// What the window shows when no unit is on show: the sheet of start-up, no list selections.
Presentation EmptyPresentation();

}  // namespace qb
