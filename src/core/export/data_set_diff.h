#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/text_index.h"
#include "core/export/unit_table.h"
#include "core/sheet/data_set.h"

namespace qb {

// What a modder asks of two data sets: which units and weapons a change (a mod, a patch) added,
// removed or changed, and in which values.
enum class DiffSubject : std::uint8_t { kUnit, kWeapon };
enum class DiffState : std::uint8_t { kChanged, kAdded, kRemoved };

// The texts the rows of a difference name, each kept once (code page 932 bytes); text 0 is the
// empty text.
class DiffTexts {
 public:
  DiffTexts();
  std::int32_t Add(std::string_view text);
  const std::string& operator[](std::int32_t text) const { return texts_[text]; }
  std::int32_t Size() const { return static_cast<std::int32_t>(texts_.size()); }

 private:
  std::vector<std::string> texts_;
  TextIndex index_;
};

// A value as a row holds it, in the export's form: a number, a flag (1 for set), or a text by its
// number in the difference's texts.
struct DiffValue {
  TableValueKind kind = TableValueKind::kText;
  std::int32_t value = 0;
  bool operator==(const DiffValue&) const = default;
};

// One changed value, or one unit or weapon added or removed.
struct DiffRow {
  DiffSubject subject = DiffSubject::kUnit;
  DiffState state = DiffState::kChanged;
  // A unit's value that comes from "warm.dat" for a weapon the unit names by the same two keys
  // in both sets: it changed with the weapon, not with the unit's line.
  bool fromWeaponFile = false;
  // What changed: for a unit the column of TableColumns(), for a weapon its column in
  // "warm.dat" (2 to 20); -1 for a unit or weapon added or removed.
  std::int16_t item = -1;
  // A unit's place in the list, 1 for the first, in the later set (in the earlier one for a
  // removed unit); a weapon's line in "warm.dat", 1 for the first, counted the same way.
  std::int32_t position = 0;
  std::int32_t name = 0;  // the unit's name (the later set's) or the weapon's "key1 : key2"
  DiffValue before;
  DiffValue after;
};

struct DiffCounts {
  std::int32_t changed = 0;
  std::int32_t added = 0;
  std::int32_t removed = 0;
  std::int32_t unchanged = 0;
  bool operator==(const DiffCounts&) const = default;
};

// The differences of two data sets: the rows of the units in the order of both lists, each
// unit's rows in column order, then the rows of the weapons, in the order of the later
// "warm.dat" with each removed weapon after the one that stood before it.
struct DataSetDiff {
  std::vector<DiffRow> rows;
  DiffTexts texts;
  DiffCounts units;         // a unit changed in its weapons' values counts as changed
  DiffCounts unitsInLines;  // ... and here as unchanged, unless its line changed too
  DiffCounts weapons;

  // The units' counts with or without the values their weapons bring from "warm.dat".
  const DiffCounts& Units(bool withWeaponValues) const {
    return withWeaponValues ? units : unitsInLines;
  }
};

// Compares the data set before a change with the one after it, both with their catalogs built.
// Units are matched by name in list order (AlignNames: inserted and removed units do not shift
// the rest; within a stretch between matched names, removed and added units pair by position
// as changed units, the name among their changed values); a matched pair's values are those of
// TableColumns(), as the export gives them. Weapons are matched by their two keys: the line the
// lookup finds for a pair (the first with those keys, and only when it is complete), compared
// in columns 2 to 20 as the sheet reads them (numbers, flags, the weapon type's text).
DataSetDiff DiffDataSets(const DataSet& before, const DataSet& after);

// The name of a row's item (UTF-8): the export's column name for a unit, the sheet's heading of
// the weapon column for a weapon; empty for a unit or weapon added or removed.
std::string_view DiffItemName(const DiffRow& row);
// ユニット or 武器; 変更, 追加 or 削除 (UTF-8).
std::string_view DiffSubjectName(DiffSubject subject);
std::string_view DiffStateName(DiffState state);

// Whether a row is listed: a unit's value from "warm.dat" only with the weapons' values.
inline bool DiffRowShown(const DiffRow& row, bool withWeaponValues) {
  return withWeaponValues || !row.fromWeaponFile;
}

}  // namespace qb
