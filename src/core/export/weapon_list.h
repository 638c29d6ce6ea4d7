#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/export/unit_table.h"
#include "core/sheet/data_set.h"
#include "core/sheet/weapon_index.h"

namespace qb {

// The columns of the weapon list: 行 (the line in the file), キー1 and キー2 (columns 0 and 1 as
// they stand), the values of a weapon row under the sheet's headings in weapon column order (射 …
// 破, 武器タイプ, 補給・装填, 直 … 移), and 搭載数. The first three belong to no group.
const std::vector<TableColumn>& WeaponListColumns();
// The index of the column named `name` (UTF-8) in WeaponListColumns(); -1 for none.
int WeaponListColumnNamed(std::string_view name);
// The column of WeaponListColumns() that shows column `weaponColumn` of a weapon line (2 to
// 20), and back (-1 for none either way).
int WeaponListColumnOf(int weaponColumn);
int WeaponColumnOfList(int listColumn);

// One weapon slot of a unit whose keys find a weapon line.
struct WeaponCarrier {
  std::int32_t unit = 0;    // the unit-list entry
  std::int32_t number = 0;  // 番号, as the sheet shows it
  std::string_view name;    // 名前, as the sheet shows it (a view into the unit image)
  int slot = 0;             // 1 to 5
};

// Every weapon line of a data set, as the lookup sees it (WeaponIndex::Lines(), in file order),
// with the values a weapon row of the sheet shows for it and the unit slots that find it: every
// slot of every entry of the unit list, each entry's line read as choosing it reads it, its keys
// looked up by the program's own lookup. The data set must outlive the list and stay unchanged.
class WeaponList {
 public:
  explicit WeaponList(const DataSet& dataSet);

  const WeaponIndex& Index() const { return index_; }
  std::int32_t LineCount() const { return static_cast<std::int32_t>(index_.Lines().size()); }

  // The value of every column of WeaponListColumns() for line `line` (an index into Lines()). A
  // line too short to be found shows the columns it has; the others show as empty, 0 or off.
  void Row(std::int32_t line, std::vector<TableValue>& row) const;
  // How many unit slots find `line` (0 for a line never found).
  std::int32_t Carried(std::int32_t line) const {
    return firstCarrier_[line + 1] - firstCarrier_[line];
  }
  // Those slots in unit-list order, slot by slot within a unit.
  std::span<const WeaponCarrier> CarriersOf(std::int32_t line) const;
  // The line slot `slot` (1 to 5) of unit-list entry `unit` finds; -1 for an empty slot, keys no
  // line is found by, or no such entry or slot.
  std::int32_t LineOfSlot(std::int32_t unit, int slot) const;

 private:
  const DataSet& dataSet_;
  WeaponIndex index_;
  std::vector<WeaponCarrier> carriers_;  // line by line
  std::vector<std::int32_t>
      firstCarrier_;                     // per line, where its carriers begin; one more at the end
  std::vector<std::int32_t> slotLines_;  // per unit, kWeaponRowCount lines (or -1)
};

}  // namespace qb
