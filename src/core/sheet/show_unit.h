#pragma once

#include "core/data/unit_catalog.h"
#include "core/sheet/presentation.h"
#include "core/sheet/unit_record.h"
#include "core/sheet/weapon_slot.h"

namespace qb {

// Turns a split unit line into what the window shows, every value of the sheet layout by its
// rule: the sheet fields, the list selections in layout order (the weapon rows' type lists last),
// the five weapon rows and the picture number, into `shown` whatever it held before (a walk over
// many units reuses one presentation's buffers). `weapons` finds each slot's weapon line: a scan
// of the weapon image for one unit, an index of it when many units are shown one after another.
void ShowUnit(const UnitColumns& columns, const UnitCatalog& catalog, const WeaponLookup& weapons,
              Presentation& shown);

// What the window shows when no unit is on show: the sheet of start-up, no list selections.
Presentation EmptyPresentation();

}  // namespace qb
