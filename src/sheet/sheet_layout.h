#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qb {

// What a control of the sheet is: a text box, a number box, a check box or a drop-down list.
// kNone is a value the sheet shows without a control of its own (the picture number).
enum class SheetControlKind { kText, kInteger, kCheck, kList, kNone };

// Where a value comes from: a column of the unit's line, or a column of the weapon line that the
// unit's weapon slot names (columns 0 to 20 of "warm.dat").
enum class ValueSource { kUnit, kWeapon };

// How the column's text becomes the value shown.
enum class ValueRule {
  kAsIs,        // a text as it is, a number as read, a flag set by the true marker
  kPlusOne,     // the column's number plus one
  kTimesTen,    // ten times the column's number
  kKeys,        // the two key columns (0 and 1) joined by " : "
  kListEntry,   // the entry of the column's value list that equals the text
  kClassName,   // the entry of the nine class names that equals the decoded class name
};

// The range a pull checks a number box against; an empty range (max below min) checks nothing.
struct ValueRange {
  std::int32_t min = 0;
  std::int32_t max = -1;
  constexpr bool Limited() const { return min <= max; }
};

// One control of the main window's sheet, or one value without a control. `weaponRow` is the
// weapon row (1 to 5) the control belongs to, 0 for the rest of the sheet. `group` is the box or
// row of the sheet it stands in (基本, クラス, 武器1 … 武器5, P1 … P4, 索敵, 回避, 特殊能力, 補給,
// その他; empty for 番号 and 名前), `label` its name inside it, `exportName` the name the export
// gives its column (UTF-8; players' spreadsheets and scripts refer to it, so it stays as it is).
struct SheetControl {
  int id;  // 0 for a value without a control
  SheetControlKind kind;
  ValueSource source;
  int column;
  ValueRule rule;
  ValueRange range;
  int weaponRow;
  std::string_view group;
  std::string_view label;
  std::string_view exportName;
};

// Every value of the sheet, in the order the export writes them: the top line, the class line,
// the five weapon rows, the P block, 索敵 and 回避, the flags of 特殊能力 and 補給, the untitled
// box (その他) and the picture number.
std::span<const SheetControl> SheetLayout();

// The controls of weapon row `row` (1 to 5), left to right; empty for any other row.
std::span<const SheetControl> WeaponRowLayout(int row);

// The control `id` shows, or nullptr for an id that is no control of the layout.
const SheetControl* SheetControlOf(int id);

inline constexpr int kWeaponRowCount = 5;
// A unit's weapon slot `row` (1 to 5): its two keys into the weapon file, in columns 59 and 60,
// 63 and 64, and so on four columns apart.
constexpr int WeaponKeyColumn(int row) { return 59 + 4 * (row - 1); }

// The unit list: a control of the sheet that shows no value of a unit.
inline constexpr int kUnitList = 1008;

}  // namespace qb
