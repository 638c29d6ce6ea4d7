#include "core/sheet/show_unit.h"

#include "core/sheet/sheet_layout.h"
#include "core/sheet/show_value.h"
#include "core/sheet/weapon_slot.h"

namespace qb {

void ShowUnit(const UnitColumns& record, const UnitCatalog& catalog, const WeaponLookup& weapons,
              Presentation& shown) {
  shown.Clear();
  // Everything but the weapon rows comes from the unit's own columns; the lists are selected in
  // layout order, the weapon rows' type lists last.
  for (const SheetControl& control : SheetLayout()) {
    if (control.weaponRow == 0) ShowValue(control, record.fields, catalog, shown);
  }
  WeaponColumns weapon;  // shared by the five slots
  for (int slot = 1; slot <= kWeaponRowCount; ++slot) {
    ShowWeaponSlot(slot, record, catalog, weapons, weapon, shown);
  }
}

Presentation EmptyPresentation() {
  Presentation empty;
  for (const SheetControl& control : SheetLayout()) {
    if (control.kind == SheetControlKind::kList) empty.selections.push_back({control.id, -1});
  }
  return empty;
}

}  // namespace qb
