#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/data/file_image.h"
#include "core/data/unit_catalog.h"
#include "core/sheet/presentation.h"
#include "core/sheet/unit_record.h"

namespace qb {

inline constexpr int kWeaponColumns = 21;

// Weapon columns 0 to 20 of the line the lookup read last, as views into the weapon image.
struct WeaponColumns {
  std::array<std::string_view, kWeaponColumns> fields;
};

// The first weapon line whose columns 0 and 1 equal the keys byte for byte, with columns 2 to 20
// readable. Lines whose column 0 is empty, and lines whose column 1 cannot be read, take no part.
bool FindWeaponColumns(ImageView weaponImage, std::string_view key1, std::string_view key2,
                       WeaponColumns& columns);

// How a weapon row finds its weapon line. Every lookup gives what FindWeaponColumns gives: the same
// truth value and, when it is true, the same 21 fields. After a false result the fields are left
// unspecified: a row whose weapon is not found reads nothing from them.
class WeaponLookup {
 public:
  virtual ~WeaponLookup() = default;
  virtual bool FindColumns(std::string_view key1, std::string_view key2,
                           WeaponColumns& columns) const = 0;
};

// FindWeaponColumns itself: each lookup walks the weapon image from its first byte, as choosing one
// unit in the window does.
class WeaponScan final : public WeaponLookup {
 public:
  explicit WeaponScan(ImageView weaponImage) : image_(weaponImage) {}
  bool FindColumns(std::string_view key1, std::string_view key2,
                   WeaponColumns& columns) const override {
    return FindWeaponColumns(image_, key1, key2, columns);
  }

 private:
  ImageView image_;
};

// The two key columns of weapon slot `slot` (1 to 5) of a unit line. A slot whose key 1 is empty
// is an empty slot: its row shows nothing and nothing is looked up, whatever key 2 holds.
struct SlotKeys {
  std::string_view key1;
  std::string_view key2;
  bool Empty() const { return key1.empty(); }
};
SlotKeys WeaponSlotKeys(std::span<const std::string_view> unitColumns, int slot);

// Fills weapon row `slot` (1 to 5) from the weapon its two key columns name: the weapon line's
// values when it is found; its keys alone, "key1 : key2", when it is not; nothing when key 1 is
// empty. The row's second 補給・装填 box always shows the unit's own column. True when the weapon
// was found; `weapon` then holds its columns.
bool ShowWeaponSlot(int slot, const UnitColumns& unit, const UnitCatalog& catalog,
                    const WeaponLookup& weapons, WeaponColumns& weapon, Presentation& presentation);

}  // namespace qb
