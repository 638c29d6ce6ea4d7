/*
 * Compares two data sets and gathers the differences as rows and counts in one DataSetDiff. Units
 * come first: their names are aligned, each pair of lines is read through one UnitReader per set,
 * and the shown values are compared column by column. Weapons follow, matched by key pair through
 * the same two weapon indexes that the units' values were looked up in. Both parts put their texts
 * into the shared DiffTexts, so a row holds text numbers instead of text.
 */
#include "core/export/data_set_diff.h"

#include <array>
#include <optional>
#include <span>

#include "core/data/game_text.h"
#include "core/data/name_alignment.h"
#include "core/data/record_scanner.h"
#include "core/data/unit_walk.h"
#include "core/sheet/sheet_layout.h"
#include "core/sheet/show_unit.h"
#include "core/sheet/show_value.h"
#include "core/sheet/weapon_index.h"

namespace qb {
namespace {

// The sheet's headings of weapon columns 2 to 20, in column order.
constexpr std::array<std::string_view, kWeaponColumns> kWeaponHeadings = {
    "",   "",           "射",         "火", "高", "低", "硬", "軟", "海", "潜", "ミ",
    "破", "武器タイプ", "補給・装填", "直", "間", "メ", "攻", "防", "Ｅ", "移"};
// The columns below this one have no heading and are not compared.
constexpr int kFirstWeaponValue = 2;
constexpr int kWeaponTypeColumn = 12;
// From here to the last column the values are flags. Column 13, between the type and the flags, is
// read as a number.
constexpr int kFirstWeaponFlag = 14;

// Equal texts get the same number from Add, so two DiffValues of one difference can be compared
// without looking at the texts themselves.
DiffValue ValueOf(const TableValue& value, DiffTexts& texts) {
  switch (value.kind) {
    case TableValueKind::kText:
      return {value.kind, texts.Add(value.text)};
    case TableValueKind::kNumber:
      return {value.kind, value.number};
    case TableValueKind::kFlag:
      return {value.kind, value.flag ? 1 : 0};
  }
  return {};
}

// One unit of a data set as the comparison reads it: its line, found in one walk of the unit
// image for a rising place, split and, where needed, presented.
class UnitReader {
 public:
  // The data set and the index are held by reference and must outlive the reader. Each unit is
  // read in the order Line, Split, Values, as each step works on what the one before it left in
  // the members.
  UnitReader(const DataSet& dataSet, const WeaponIndex& weapons)
      : dataSet_(dataSet), walk_(dataSet.Catalog(), dataSet.UnitView()), weapons_(weapons) {}

  const UnitCatalog& Catalog() const { return dataSet_.Catalog(); }
  const WeaponIndex& Weapons() const { return weapons_; }

  // The bytes of unit `index`'s line, its line end included; empty without a line.
  std::string_view Line(std::int32_t index) {
    line_ = walk_.Locate(index);
    if (!line_) return {};
    const ImageView image = dataSet_.UnitView();
    // SkipLine moves the cursor it is given, so it gets a copy and line_ stays at the line's start
    // for Split. A line starting at 100 whose successor starts at 140 gives a view of 40 bytes
    // into the image, not a copy.
    Cursor end = *line_;
    RecordScanner(image).SkipLine(end);
    return std::string_view(image.bytes + *line_, static_cast<std::size_t>(end - *line_));
  }

  // The columns of the line Line() found last.
  const UnitColumns& Split() {
    // Cleared first, so that a unit without a line has empty columns and not those of the unit
    // read before it.
    columns_ = UnitColumns{};
    if (line_) SplitUnitColumns(dataSet_.UnitView(), *line_, columns_);
    return columns_;
  }

  // The values of the line Line() found last, split by Split().
  const std::vector<TableValue>& Values() {
    if (line_) {
      ShowUnit(columns_, Catalog(), weapons_, shown_);
    } else {
      // Without a line the row is still built, from an empty presentation, so the caller can
      // compare it column by column like any other.
      shown_ = EmptyPresentation();
    }
    TableRow(shown_, Catalog(), values_);
    // The row belongs to the reader and the next call overwrites it. Comparing two sets therefore
    // takes two readers.
    return values_;
  }

 private:
  const DataSet& dataSet_;
  UnitWalk walk_;
  const WeaponIndex& weapons_;
  std::optional<Cursor> line_;
  UnitColumns columns_;
  Presentation shown_;
  std::vector<TableValue> values_;
};

// The text of the entry that a list selects for `text`, in the entry's own spelling. Without a
// list or a matching entry it is empty. As the search ignores ASCII case and the result keeps it,
// "abc" may select "ABC" in one catalog and "Abc" in the other, and the two then count as
// different.
std::string_view ListEntryText(const ValueList* list, std::string_view text) {
  if (list == nullptr) return {};
  const int found = list->FindIgnoringAsciiCase(text);
  return found < 0 ? std::string_view() : std::string_view((*list)[found]);
}

// True when one unit line, the same bytes in both sets, shows the same values in both: each of
// its weapons is found in both or in neither, with the same columns, and each text a list
// shows is the same entry in both catalogs (a list selects the first entry equal to the text
// ignoring ASCII letter case, which depends on the whole file).
bool SameLineShowsTheSame(const UnitColumns& columns, const UnitReader& before,
                          const UnitReader& after) {
  // Holds the later set's weapon columns. They can stand for both sets further down, because a
  // weapon whose columns differ has already ended the comparison.
  std::array<WeaponColumns, kWeaponRowCount> found;
  std::array<bool, kWeaponRowCount> isFound{};
  for (int row = 1; row <= kWeaponRowCount; ++row) {
    const std::string_view key1 = columns.fields[WeaponKeyColumn(row)];
    const std::string_view key2 = columns.fields[WeaponKeyColumn(row) + 1];
    // A row without a first key names no weapon. Its isFound stays false, so the lists of that row
    // are passed over below.
    if (key1.empty()) continue;
    WeaponColumns earlier;
    const bool inBefore = before.Weapons().FindColumns(key1, key2, earlier);
    isFound[row - 1] = after.Weapons().FindColumns(key1, key2, found[row - 1]);
    if (inBefore != isFound[row - 1]) return false;
    if (inBefore && earlier.fields != found[row - 1].fields) return false;
  }
  for (const SheetControl& control : SheetLayout()) {
    if (control.kind != SheetControlKind::kList || control.rule != ValueRule::kListEntry) continue;
    std::string_view text;
    if (control.source == ValueSource::kUnit) {
      // The unit's line is the same in both sets, so one text serves for both; only the entry it
      // selects can differ.
      text = columns.fields[control.column];
    } else if (isFound[control.weaponRow - 1]) {
      text = found[control.weaponRow - 1].fields[control.column];
    } else {
      // The weapon is in neither set, so there is no text to look up on either side.
      continue;
    }
    if (ListEntryText(CatalogListOf(control, before.Catalog()), text) !=
        ListEntryText(CatalogListOf(control, after.Catalog()), text)) {
      return false;
    }
  }
  return true;
}

// Whether both lines name the same weapon in this row. The keys are compared byte for byte, so a
// change of letter case counts as another weapon.
bool SameWeaponKeys(const UnitColumns& before, const UnitColumns& after, int row) {
  const int key = WeaponKeyColumn(row);
  return before.fields[key] == after.fields[key] && before.fields[key + 1] == after.fields[key + 1];
}

// Turns the alignment of the two name lists into rows and counts. A name found on one side only
// gives one row by Whole; a pair goes to Compare, which gives a row for each differing value, or
// none. Every step is counted twice: in units, with the weapons' values, and in unitsInLines,
// without them.
class UnitComparison {
 public:
  UnitComparison(const DataSet& before, const WeaponIndex& beforeWeapons, const DataSet& after,
                 const WeaponIndex& afterWeapons, DataSetDiff& diff)
      : before_(before, beforeWeapons), after_(after, afterWeapons), diff_(diff) {}

  void Run() {
    const std::vector<std::string_view> beforeNames = NamesOf(before_.Catalog());
    const std::vector<std::string_view> afterNames = NamesOf(after_.Catalog());
    for (const AlignedNames& step : AlignNames(beforeNames, afterNames)) {
      switch (step.as) {
        case AlignedAs::kRemoved:
          Whole(DiffState::kRemoved, step.before, beforeNames[step.before]);
          break;
        case AlignedAs::kAdded:
          Whole(DiffState::kAdded, step.after, afterNames[step.after]);
          break;
        case AlignedAs::kSameName:
        case AlignedAs::kByPosition:
          // A pair matched by position may have two names; its rows carry the later one, and the
          // change of name appears among the values.
          Compare(step.before, step.after, afterNames[step.after]);
          break;
      }
    }
  }

 private:
  // The views point into the names held by the catalog, so the catalog must stay as it is while
  // they are used.
  static std::vector<std::string_view> NamesOf(const UnitCatalog& catalog) {
    std::vector<std::string_view> names;
    names.reserve(catalog.units.size());
    for (const UnitEntry& unit : catalog.units) names.emplace_back(unit.name);
    return names;
  }

  void Whole(DiffState state, std::int32_t index, std::string_view name) {
    DiffRow row;
    row.subject = DiffSubject::kUnit;
    row.state = state;
    // Positions count from 1: the unit at index 0 has position 1.
    row.position = index + 1;
    row.name = diff_.texts.Add(name);
    diff_.rows.push_back(row);
    DiffCounts& counts = diff_.units;
    ++(state == DiffState::kAdded ? counts.added : counts.removed);
    // An added or removed unit counts the same in both sets of counts, since its presence doesn't
    // depend on the weapon file.
    ++(state == DiffState::kAdded ? diff_.unitsInLines.added : diff_.unitsInLines.removed);
  }

  void Compare(std::int32_t beforeIndex, std::int32_t afterIndex, std::string_view name) {
    const std::string_view beforeLine = before_.Line(beforeIndex);
    const std::string_view afterLine = after_.Line(afterIndex);
    // The short way for a line with the same bytes in both sets, which needs no values built.
    // Equal bytes alone don't settle it, as the weapons and lists behind them may differ.
    // Splitting one side is enough because the lines are equal. Two missing lines are equal too,
    // but empty, and take the long way.
    if (!afterLine.empty() && beforeLine == afterLine &&
        SameLineShowsTheSame(after_.Split(), before_, after_)) {
      ++diff_.units.unchanged;
      ++diff_.unitsInLines.unchanged;
      return;
    }
    // Split comes before Values on each reader, because Values presents the columns that Split
    // left.
    const UnitColumns& beforeColumns = before_.Split();
    const std::vector<TableValue>& beforeValues = before_.Values();
    const UnitColumns& afterColumns = after_.Split();
    const std::vector<TableValue>& afterValues = after_.Values();
    const std::span<const SheetControl> layout = SheetLayout();
    // Added once for the unit, so that all of its rows share one number.
    const std::int32_t nameText = diff_.texts.Add(name);
    bool changed = false;
    bool lineChanged = false;
    for (std::size_t column = 0; column < afterValues.size(); ++column) {
      if (beforeValues[column] == afterValues[column]) continue;
      // The table's columns and the sheet's controls run in the same order, so one index serves
      // both.
      const SheetControl& control = layout[column];
      DiffRow row;
      row.subject = DiffSubject::kUnit;
      row.state = DiffState::kChanged;
      // The change is put down to the weapon file only when the unit names the same weapon in both
      // sets. If row 2 keeps its keys and a value goes from 100 to 120 in the weapon file, this is
      // true; if the unit now names another weapon, it is false, as the unit's own line brought
      // the change.
      row.fromWeaponFile = control.source == ValueSource::kWeapon && control.weaponRow > 0 &&
                           SameWeaponKeys(beforeColumns, afterColumns, control.weaponRow);
      row.item = static_cast<std::int16_t>(column);
      row.position = afterIndex + 1;
      row.name = nameText;
      row.before = ValueOf(beforeValues[column], diff_.texts);
      row.after = ValueOf(afterValues[column], diff_.texts);
      diff_.rows.push_back(row);
      changed = true;
      // One changed value from the unit's own line is enough. A unit whose differing values all
      // come from the weapon file ends as changed in units and unchanged in unitsInLines.
      lineChanged = lineChanged || !row.fromWeaponFile;
    }
    ++(changed ? diff_.units.changed : diff_.units.unchanged);
    ++(lineChanged ? diff_.unitsInLines.changed : diff_.unitsInLines.unchanged);
  }

  UnitReader before_;
  UnitReader after_;
  DataSetDiff& diff_;
};

// A weapon column's value as the sheet reads it.
DiffValue WeaponValue(int column, std::string_view text, DiffTexts& texts) {
  // The type column is tested first, as it lies among the numbers: columns 2 to 11 and 13 become
  // numbers, 12 a text, and 14 to 20 flags.
  if (column == kWeaponTypeColumn) return {TableValueKind::kText, texts.Add(text)};
  if (column >= kFirstWeaponFlag) return {TableValueKind::kFlag, IsTrueMarker(text) ? 1 : 0};
  return {TableValueKind::kNumber, RecordScanner::ParseNumber(text)};
}

// Works in two passes. The first pairs each weapon of the later file with its line in the earlier
// one; the second writes the rows in the later file's order and fits the removed weapons in
// between. The first must be complete before any row is written, since only then is it known which
// earlier weapons are gone.
class WeaponComparison {
 public:
  WeaponComparison(const DataSet& before, const WeaponIndex& beforeWeapons, const DataSet& after,
                   const WeaponIndex& afterWeapons, DataSetDiff& diff)
      : beforeImage_(before.WeaponView()),
        afterImage_(after.WeaponView()),
        before_(beforeWeapons),
        after_(afterWeapons),
        diff_(diff) {}

  void Run() {
    const std::vector<WeaponLine>& earlier = before_.Lines();
    const std::vector<WeaponLine>& later = after_.Lines();
    // A weapon of a set is a line the lookup finds; a pair whose line it does not find (cut
    // short) is in neither set, and a later line with the same keys changes nothing.
    std::vector<bool> kept(earlier.size(), false);
    // The index of the matching earlier line, or -1, which the second pass takes to mean an added
    // weapon.
    std::vector<std::int32_t> matchOf(later.size(), -1);
    for (std::size_t j = 0; j < later.size(); ++j) {
      if (later[j].reach != WeaponLineReach::kFound) continue;
      const std::int32_t match = before_.LineOf(later[j].key1, later[j].key2);
      // A match that the lookup doesn't reach counts as no match, so the later weapon is listed as
      // added.
      if (match < 0 || earlier[match].reach != WeaponLineReach::kFound) continue;
      matchOf[j] = match;
      kept[match] = true;
    }
    // A removed weapon follows the one that stood before it in the earlier file: after each
    // weapon of both files, the removed ones up to the next weapon of both not yet written.
    std::vector<bool> written(earlier.size(), false);
    // Only moves forward, so no removed weapon is written twice.
    std::size_t nextEarlier = 0;
    // Writes removed weapons up to the first kept one that is still waiting for its turn. With A X
    // B Y earlier and A N B later, X follows A, then come N and B, and Y follows B. With B A
    // later, the walk waits at A while B is handled, then passes A, writes X, passes B and writes
    // Y.
    const auto writeRemoved = [&](bool all) {
      for (; nextEarlier < earlier.size(); ++nextEarlier) {
        if (kept[nextEarlier] && !written[nextEarlier] && !all) return;
        if (earlier[nextEarlier].reach == WeaponLineReach::kFound && !kept[nextEarlier]) {
          Whole(DiffState::kRemoved, earlier[nextEarlier]);
        }
      }
    };
    // Brings out the removed weapons that stood before the first kept one, ahead of all other
    // weapon rows.
    writeRemoved(false);
    for (std::size_t j = 0; j < later.size(); ++j) {
      if (later[j].reach != WeaponLineReach::kFound) continue;
      if (matchOf[j] < 0) {
        Whole(DiffState::kAdded, later[j]);
        continue;
      }
      Compare(earlier[matchOf[j]], later[j]);
      written[matchOf[j]] = true;
      writeRemoved(false);
    }
    writeRemoved(true);
  }

 private:
  DiffRow RowOf(DiffState state, const WeaponLine& line) {
    DiffRow row;
    row.subject = DiffSubject::kWeapon;
    row.state = state;
    row.position = line.lineNumber;
    row.name = diff_.texts.Add(JoinedKeys(line.key1, line.key2));
    return row;
  }

  void Whole(DiffState state, const WeaponLine& line) {
    diff_.rows.push_back(RowOf(state, line));
    ++(state == DiffState::kAdded ? diff_.weapons.added : diff_.weapons.removed);
  }

  // Adds a row for each column that reads differently. The position and name come from the later
  // line.
  void Compare(const WeaponLine& earlier, const WeaponLine& later) {
    std::array<std::string_view, kWeaponColumns> beforeColumns;
    std::array<std::string_view, kWeaponColumns> afterColumns;
    RecordScanner(beforeImage_).ViewFields(earlier.start, kWeaponColumns, beforeColumns.data());
    RecordScanner(afterImage_).ViewFields(later.start, kWeaponColumns, afterColumns.data());
    bool changed = false;
    // One row is filled again for each changed column; only its item and its two values differ
    // from one use to the next.
    DiffRow row = RowOf(DiffState::kChanged, later);
    for (int column = kFirstWeaponValue; column < kWeaponColumns; ++column) {
      // Equal bytes read the same, so most of the work is skipped before any value is parsed or
      // any text added.
      if (beforeColumns[column] == afterColumns[column]) continue;
      row.before = WeaponValue(column, beforeColumns[column], diff_.texts);
      row.after = WeaponValue(column, afterColumns[column], diff_.texts);
      if (row.before == row.after) continue;  // "07" and "7" read the same
      row.item = static_cast<std::int16_t>(column);
      diff_.rows.push_back(row);
      changed = true;
    }
    ++(changed ? diff_.weapons.changed : diff_.weapons.unchanged);
  }

  ImageView beforeImage_;
  ImageView afterImage_;
  const WeaponIndex& before_;
  const WeaponIndex& after_;
  DataSetDiff& diff_;
};

}  // namespace

// Makes the empty text number 0, so that a default DiffValue, a text with value 0, is an empty
// text.
DiffTexts::DiffTexts() { Add({}); }

// Returns the number of `text`, adding it if it is new. The hash only narrows the search; the full
// comparison decides, and letter case counts. Numbers follow the order of first adding and do not
// change afterwards, so rows can keep them.
std::int32_t DiffTexts::Add(std::string_view text) {
  const std::uint64_t hash = HashText(text);
  std::int32_t found = index_.Find(hash, [&](std::int32_t entry) { return texts_[entry] == text; });
  if (found >= 0) return found;
  found = static_cast<std::int32_t>(texts_.size());
  texts_.emplace_back(text);
  index_.Add(hash, found);
  return found;
}

DataSetDiff DiffDataSets(const DataSet& before, const DataSet& after) {
  DataSetDiff diff;
  // Both parts look weapons up in one index of each weapon image.
  const WeaponIndex beforeWeapons(before.WeaponView());
  const WeaponIndex afterWeapons(after.WeaponView());
  // Units run before weapons because both append to the same rows, and the order of the calls is
  // the order of the result.
  UnitComparison(before, beforeWeapons, after, afterWeapons, diff).Run();
  WeaponComparison(before, beforeWeapons, after, afterWeapons, diff).Run();
  return diff;
}

std::string_view DiffItemName(const DiffRow& row) {
  // Rows for a whole unit or weapon have item -1, which must not reach the indexing below.
  if (row.item < 0) return {};
  if (row.subject == DiffSubject::kWeapon) {
    return row.item < kWeaponColumns ? kWeaponHeadings[row.item] : std::string_view();
  }
  // A unit's item is an index into the full table, not into a selection of its columns.
  const std::vector<TableColumn>& columns = TableColumns();
  return static_cast<std::size_t>(row.item) < columns.size() ? columns[row.item].name
                                                             : std::string_view();
}

std::string_view DiffSubjectName(DiffSubject subject) {
  return subject == DiffSubject::kUnit ? "ユニット" : "武器";
}

std::string_view DiffStateName(DiffState state) {
  switch (state) {
    case DiffState::kChanged:
      return "変更";
    case DiffState::kAdded:
      return "追加";
    case DiffState::kRemoved:
      return "削除";
  }
  return {};
}

}  // namespace qb
