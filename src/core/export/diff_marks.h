#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/export/data_set_diff.h"

namespace qb {

// The rows of a data set's differences by where they stand in the later set's tables, so that a
// table of that set finds a row's changes without looking through them all: each unit-list
// entry's rows (its move, its addition, its changed values) and each weapon line's rows (by its
// line in "warm.dat"), each in the order of its items, and the removed units and weapons, which
// have no place there.
class DiffMarks {
 public:
  explicit DiffMarks(const DataSetDiff& diff);

  // Indexes into the differences' rows: of unit-list entry `unit` of the later set, of the
  // weapon at line `line` of the later "warm.dat" (1 for the first); empty for one that did not
  // change.
  std::span<const std::int32_t> UnitRows(std::int32_t unit) const;
  std::span<const std::int32_t> WeaponRows(std::int32_t line) const;
  std::span<const std::int32_t> RemovedUnits() const { return removedUnits_; }
  std::span<const std::int32_t> RemovedWeapons() const { return removedWeapons_; }
  // The row of a change of `item` (DiffRow::item) among `rows` (as UnitRows or WeaponRows give
  // them); -1 for none.
  std::int32_t ChangeOf(std::span<const std::int32_t> rows, std::int32_t item) const;

 private:
  const DataSetDiff& diff_;
  std::vector<std::int32_t> unitStarts_;  // per unit, where its rows begin; one more at the end
  std::vector<std::int32_t> unitRows_;
  struct WeaponRow {
    std::int32_t line;
    std::int32_t row;
  };
  std::vector<WeaponRow> weaponRows_;       // by line, then item
  std::vector<std::int32_t> weaponRowIds_;  // the rows of weaponRows_, in its order
  std::vector<std::int32_t> removedUnits_;
  std::vector<std::int32_t> removedWeapons_;
};

}  // namespace qb
