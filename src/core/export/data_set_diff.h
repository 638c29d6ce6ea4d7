#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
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
enum class DiffState : std::uint8_t { kChanged, kAdded, kRemoved, kMoved };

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

// What a row says of a unit added or removed beyond its name: its 兵器型 and its five weapons'
// names (texts of the difference, as the sheet shows them).
struct DiffUnitDetail {
  std::int32_t weaponType = 0;
  std::array<std::int32_t, 5> weapons{};
};

// The item of a unit's 移動 row: its place in the list.
inline constexpr std::int16_t kPlaceItem = 0x7FFF;

// One changed value, one unit or weapon added or removed, or one unit moved.
struct DiffRow {
  DiffSubject subject = DiffSubject::kUnit;
  DiffState state = DiffState::kChanged;
  // A unit's value that comes from "warm.dat" for a weapon the unit names by the same two keys
  // in both sets: it changed with the weapon, not with the unit's line.
  bool fromWeaponFile = false;
  // What changed: for a unit the column of TableColumns(), or past them one of the unit line's
  // columns no table column shows (DiffHiddenUnitColumns(), "列 N"), or kPlaceItem for a move;
  // for a weapon its column in "warm.dat" (2 to 20); -1 for a unit or weapon added or removed.
  std::int16_t item = -1;
  // A unit's place in the list, 1 for the first, in the later set (in the earlier one for a
  // removed unit); a weapon's line in "warm.dat", 1 for the first, counted the same way.
  std::int32_t position = 0;
  // A unit's 番号 as the sheet shows it (column 0 plus one), in the set `position` counts in; 0
  // for a weapon.
  std::int32_t number = 0;
  std::int32_t name = 0;  // the unit's name (the later set's) or the weapon's "key1 : key2"
  // A unit added or removed: its entry in DataSetDiff::details; -1 for every other row.
  std::int32_t detail = -1;
  DiffValue before;  // a move: the earlier place (a number)
  DiffValue after;   // a move: the later place
};

struct DiffCounts {
  std::int32_t changed = 0;
  std::int32_t added = 0;
  std::int32_t removed = 0;
  std::int32_t unchanged = 0;
  std::int32_t moved = 0;  // units only; a moved unit whose values changed too counts here
  bool operator==(const DiffCounts&) const = default;
};

// The differences of two data sets: the rows of the units in the order of both lists, each
// unit's rows in column order, then the rows of the weapons, in the order of the later
// "warm.dat" with each removed weapon after the one that stood before it.
struct DataSetDiff {
  std::vector<DiffRow> rows;
  DiffTexts texts;
  std::vector<DiffUnitDetail> details;
  DiffCounts units;         // a unit changed in its weapons' values counts as changed
  DiffCounts unitsInLines;  // ... and here as unchanged, unless its line changed too
  DiffCounts weapons;

  // The units' counts with or without the values their weapons bring from "warm.dat".
  const DiffCounts& Units(bool withWeaponValues) const {
    return withWeaponValues ? units : unitsInLines;
  }
};

// A stretch of removed and added units (between two units paired by the alignment) whose
// before × after is at most this is paired by what the units hold, every pair compared; a larger
// one pairs by position.
inline constexpr std::int64_t kMostPairsCompared = 65536;

// Compares the data set before a change with the one after it, both with their catalogs built.
// Units are matched as AlignNames lines lists up: the same lines first, then the same names, so
// that units inserted or removed do not shift the rest; a name each set holds once, at places
// the rest does not pair, is a move; within a stretch between matched units, removed and added
// units pair by what they hold: the share of equal texts over the line's columns 2 to 119 that
// are not empty (nor "0") in either line, best first, at least half, ties to the nearer place,
// no pair crossing another (by position beyond kMostPairsCompared). A pair's values are those of
// TableColumns() as the sheet reads them, except that each drop-down list's text is the one the
// line (for 武器タイプ the weapon's line) spells, and the columns of DiffHiddenUnitColumns() as
// their texts. Weapons are matched by their two keys: the line the lookup finds for a pair (the
// first with those keys, and only when it is complete), compared in columns 2 to 20 as the
// sheet reads them (numbers, flags, the weapon type's text). Throws what an allocation throws.
DataSetDiff DiffDataSets(const DataSet& before, const DataSet& after);
// The same, or nothing when it could not be made (an allocation failed); throws nothing.
std::optional<DataSetDiff> TryDiffDataSets(const DataSet& before, const DataSet& after) noexcept;

// The unit line's columns that the game reads and no column of the table shows, ascending.
std::span<const int> DiffHiddenUnitColumns();

// The name of a row's item (UTF-8): the export's column name for a unit, the sheet's heading of
// the weapon column for a weapon, "列 N" for a hidden unit column, 位置 for a move; empty for a
// unit or weapon added or removed.
std::string_view DiffItemName(const DiffRow& row);
// ユニット or 武器; 変更, 追加, 削除 or 移動 (UTF-8).
std::string_view DiffSubjectName(DiffSubject subject);
std::string_view DiffStateName(DiffState state);

// Whether a row is listed: a unit's value from "warm.dat" only with the weapons' values.
inline bool DiffRowShown(const DiffRow& row, bool withWeaponValues) {
  return withWeaponValues || !row.fromWeaponFile;
}

}  // namespace qb
