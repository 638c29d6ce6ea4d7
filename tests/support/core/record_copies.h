#pragma once

// Owned copies of a unit line's and a weapon line's columns, for tests that keep a split line or
// a found weapon beyond the image it came from, or compare them whole. The program itself shows
// units from views of the images (UnitColumns, WeaponColumns); each copy here is made from
// those views, so the tests check the program's own split and lookup.

#include <array>
#include <string>

#include "core/data/file_image.h"
#include "core/data/record_scanner.h"
#include "core/sheet/presentation.h"
#include "core/sheet/show_unit.h"
#include "core/sheet/unit_record.h"
#include "core/sheet/weapon_slot.h"

namespace qb::test {

struct UnitRecord {
  std::array<std::string, kUnitColumns> fields;
  bool operator==(const UnitRecord&) const = default;
};

struct WeaponRecord {
  std::array<std::string, kWeaponColumns> fields;
};

inline UnitColumns ColumnsOf(const UnitRecord& record) {
  UnitColumns columns;
  for (int column = 0; column < kUnitColumns; ++column)
    columns.fields[column] = record.fields[column];
  return columns;
}

inline void Copy(const WeaponColumns& columns, WeaponRecord& record) {
  for (int column = 0; column < kWeaponColumns; ++column) {
    record.fields[column].assign(columns.fields[column]);
  }
}

// SplitUnitColumns copied: a line that is no unit line leaves the record unchanged and gives
// false; a short unit line fills the columns it has, leaves the others empty and gives false; a
// complete line gives true.
inline bool SplitUnitLine(ImageView unitImage, Cursor lineStart, UnitRecord& record) {
  UnitColumns columns;
  const LineSplit split = SplitUnitColumns(unitImage, lineStart, columns);
  if (split == LineSplit::kNoUnitLine) return false;
  for (int column = 0; column < kUnitColumns; ++column) {
    record.fields[column].assign(columns.fields[column]);
  }
  return split == LineSplit::kComplete;
}

// FindWeaponColumns copied.
inline bool FindWeapon(ImageView weaponImage, const std::string& key1, const std::string& key2,
                       WeaponRecord& record) {
  WeaponColumns columns;
  if (!FindWeaponColumns(weaponImage, key1, key2, columns)) return false;
  Copy(columns, record);
  return true;
}

// A lookup's FindColumns copied.
inline bool Find(const WeaponLookup& weapons, const std::string& key1, const std::string& key2,
                 WeaponRecord& record) {
  WeaponColumns columns;
  if (!weapons.FindColumns(key1, key2, columns)) return false;
  Copy(columns, record);
  return true;
}

inline Presentation ShowUnit(const UnitRecord& record, const UnitCatalog& catalog,
                             const WeaponLookup& weapons) {
  Presentation shown;
  qb::ShowUnit(ColumnsOf(record), catalog, weapons, shown);
  return shown;
}

// ShowWeaponSlot for a unit record; `working` gets the weapon's columns when it is found.
inline void ShowWeaponSlot(int slot, const UnitRecord& unit, const UnitCatalog& catalog,
                           const WeaponLookup& weapons, WeaponRecord& working,
                           Presentation& presentation) {
  WeaponColumns weapon;
  if (qb::ShowWeaponSlot(slot, ColumnsOf(unit), catalog, weapons, weapon, presentation)) {
    Copy(weapon, working);
  }
}

}  // namespace qb::test
