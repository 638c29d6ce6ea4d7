/*
 * Sorts the row numbers of a finished difference list into groups per unit and per weapon line, so
 * that a lookup costs a slice or a binary search. The constructor does all the sorting: unit rows
 * go into one flat array cut up by start offsets, weapon rows into an array ordered by line,
 * removed rows into plain lists. The lookups return views into these arrays, and ChangeOf reads
 * the differences again, so they must outlive this object unchanged.
 */
#include "core/export/diff_marks.h"

#include <algorithm>

namespace qb {

DiffMarks::DiffMarks(const DataSetDiff& diff) : diff_(diff) {
  const auto count = static_cast<std::int32_t>(diff.rows.size());
  std::int32_t units = 0;
  for (const DiffRow& row : diff.rows) {
    if (row.subject == DiffSubject::kUnit && row.state != DiffState::kRemoved)
      units = std::max(units, row.position);
  }
  // The units' rows counted, then placed, each unit's in the differences' order.
  unitStarts_.assign(static_cast<std::size_t>(units) + 1, 0);
  // Positions count from 1, so a unit's count lands one slot past its zero-based index, and the
  // running sum below turns slot u into the start of unit u. Rows at positions 1, 1 and 3 give the
  // counts 0, 2, 0, 1 and the starts 0, 2, 2, 3, which leaves unit 1 empty.
  for (const DiffRow& row : diff.rows) {
    if (row.subject == DiffSubject::kUnit && row.state != DiffState::kRemoved && row.position > 0)
      ++unitStarts_[static_cast<std::size_t>(row.position)];
  }
  for (std::size_t unit = 1; unit < unitStarts_.size(); ++unit)
    unitStarts_[unit] += unitStarts_[unit - 1];
  unitRows_.resize(static_cast<std::size_t>(unitStarts_.back()));
  // A write cursor per unit, so that the starts themselves stay intact; the last offset is only an
  // end and needs none.
  std::vector<std::int32_t> next(unitStarts_.begin(), unitStarts_.end() - 1);
  for (std::int32_t i = 0; i < count; ++i) {
    const DiffRow& row = diff.rows[static_cast<std::size_t>(i)];
    if (row.subject == DiffSubject::kUnit) {
      if (row.state == DiffState::kRemoved) {
        removedUnits_.push_back(i);
      } else if (row.position > 0) {
        unitRows_[static_cast<std::size_t>(next[static_cast<std::size_t>(row.position - 1)]++)] = i;
      }
    } else if (row.state == DiffState::kRemoved) {
      removedWeapons_.push_back(i);
    } else {
      weaponRows_.push_back({row.position, i});
    }
  }
  const auto byItem = [&](std::int32_t a, std::int32_t b) {
    return diff.rows[static_cast<std::size_t>(a)].item <
           diff.rows[static_cast<std::size_t>(b)].item;
  };
  // ChangeOf searches by item, so each unit's slice must be ordered by it; the stable sort keeps
  // rows of one item in the differences' order.
  for (std::size_t unit = 0; unit + 1 < unitStarts_.size(); ++unit) {
    std::stable_sort(unitRows_.begin() + unitStarts_[unit],
                     unitRows_.begin() + unitStarts_[unit + 1], byItem);
  }
  std::stable_sort(weaponRows_.begin(), weaponRows_.end(),
                   [&](const WeaponRow& a, const WeaponRow& b) {
                     if (a.line != b.line) return a.line < b.line;
                     return byItem(a.row, b.row);
                   });
  // Filled only after the sort, so that index n here and in weaponRows_ means the same row; a span
  // of bare row numbers needs them side by side.
  weaponRowIds_.reserve(weaponRows_.size());
  for (const WeaponRow& row : weaponRows_) weaponRowIds_.push_back(row.row);
}

std::span<const std::int32_t> DiffMarks::UnitRows(std::int32_t unit) const {
  // Units past the last one with a row have no offsets at all and count as unchanged.
  if (unit < 0 || static_cast<std::size_t>(unit) + 1 >= unitStarts_.size()) return {};
  const auto from = static_cast<std::size_t>(unitStarts_[static_cast<std::size_t>(unit)]);
  const auto to = static_cast<std::size_t>(unitStarts_[static_cast<std::size_t>(unit) + 1]);
  return std::span<const std::int32_t>(unitRows_).subspan(from, to - from);
}

std::span<const std::int32_t> DiffMarks::WeaponRows(std::int32_t line) const {
  // Only the lines are compared, so the 0 in the probe plays no part; an absent line gives an
  // empty range.
  const auto [first, last] =
      std::equal_range(weaponRows_.begin(), weaponRows_.end(), WeaponRow{line, 0},
                       [](const WeaponRow& a, const WeaponRow& b) { return a.line < b.line; });
  const auto from = static_cast<std::size_t>(first - weaponRows_.begin());
  return std::span<const std::int32_t>(weaponRowIds_)
      .subspan(from, static_cast<std::size_t>(last - first));
}

std::int32_t DiffMarks::ChangeOf(std::span<const std::int32_t> rows, std::int32_t item) const {
  const auto at =
      std::lower_bound(rows.begin(), rows.end(), item, [&](std::int32_t row, std::int32_t wanted) {
        return diff_.rows[static_cast<std::size_t>(row)].item < wanted;
      });
  // Rows of other states may share the item, so the walk passes over them until the item ends.
  for (auto it = at; it != rows.end(); ++it) {
    const DiffRow& row = diff_.rows[static_cast<std::size_t>(*it)];
    if (row.item != item) break;
    if (row.state == DiffState::kChanged) return *it;
  }
  return -1;
}

}  // namespace qb
