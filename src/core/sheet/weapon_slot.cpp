#include "core/sheet/weapon_slot.h"

#include "core/data/record_scanner.h"
#include "core/sheet/sheet_layout.h"
#include "core/sheet/show_value.h"

namespace qb {

bool FindWeaponColumns(ImageView weaponImage, std::string_view key1, std::string_view key2,
                       WeaponColumns& columns) {
  const RecordScanner scanner(weaponImage);
  Cursor line = 0;
  while (!scanner.AtEnd(line)) {
    if (scanner.IsWeaponLine(line)) {
      Cursor cursor = line;
      std::string_view column0, column1;
      scanner.ViewField(cursor, column0);
      // A line without a readable column 1 (a stray word, say) names no weapon; the lines after
      // it are still looked at. The keys are compared in place.
      if (scanner.ViewField(cursor, column1) && column0 == key1 && column1 == key2) {
        columns.fields[0] = column0;
        columns.fields[1] = column1;
        // The first line with both keys decides, complete or not.
        for (int column = 2; column < kWeaponColumns; ++column) {
          if (!scanner.ViewField(cursor, columns.fields[column])) return false;
        }
        return true;
      }
    }
    scanner.SkipLine(line);
  }
  return false;
}

SlotKeys WeaponSlotKeys(std::span<const std::string_view> unitColumns, int slot) {
  const auto first = static_cast<std::size_t>(WeaponKeyColumn(slot));
  return {unitColumns[first], unitColumns[first + 1]};
}

bool ShowWeaponSlot(int slot, const UnitColumns& unit, const UnitCatalog& catalog,
                    const WeaponLookup& weapons, WeaponColumns& weapon,
                    Presentation& presentation) {
  const std::span<const SheetControl> row = WeaponRowLayout(slot);
  if (row.empty()) return false;
  const SlotKeys keys = WeaponSlotKeys(unit.fields, slot);
  const std::string_view key1 = keys.key1;
  const std::string_view key2 = keys.key2;
  const bool found = !keys.Empty() && weapons.FindColumns(key1, key2, weapon);
  for (const SheetControl& control : row) {
    if (control.source == ValueSource::kUnit) {
      ShowValue(control, unit.fields, catalog, presentation);
    } else if (found) {
      ShowValue(control, weapon.fields, catalog, presentation);
    } else if (control.rule == ValueRule::kKeys && !keys.Empty()) {
      // A weapon missing from the file shows its keys and nothing else from the weapon file
      // (the row's unit column, the second 補給・装填 box, is shown above as always): whatever
      // the columns hold after a failed lookup belong to other lines.
      presentation.sheet.SetText(control.id, JoinedKeys(key1, key2));
    } else {
      ShowNothing(control, presentation);
    }
  }
  return found;
}

}  // namespace qb
