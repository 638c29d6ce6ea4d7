#include "core/export/data_set_diff.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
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

// The unit line's columns that a value of the table shows: a unit column of the layout, or a
// weapon slot's two keys (the weapon's 名前).
std::vector<int> FindHiddenUnitColumns() {
  std::array<bool, kUnitColumns> shown{};
  for (const SheetControl& control : SheetLayout()) {
    if (control.source == ValueSource::kUnit) shown[control.column] = true;
  }
  for (int row = 1; row <= kWeaponRowCount; ++row) {
    shown[WeaponKeyColumn(row)] = true;
    shown[WeaponKeyColumn(row) + 1] = true;
  }
  std::vector<int> hidden;
  for (int column = 0; column < kUnitColumns; ++column) {
    if (!shown[column]) hidden.push_back(column);
  }
  return hidden;
}

const std::vector<int>& HiddenColumns() {
  static const std::vector<int> hidden = FindHiddenUnitColumns();
  return hidden;
}

std::size_t ColumnNamed(std::string_view name) {
  const std::vector<TableColumn>& columns = TableColumns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == name) return i;
  }
  return 0;
}

// The columns an added or removed unit is described by.
struct DetailColumns {
  std::size_t number = ColumnNamed("番号");
  std::size_t weaponType = ColumnNamed("兵器型");
  std::array<std::size_t, kWeaponRowCount> weapons = {
      ColumnNamed("武器1.名前"), ColumnNamed("武器2.名前"), ColumnNamed("武器3.名前"),
      ColumnNamed("武器4.名前"), ColumnNamed("武器5.名前")};
};

const DetailColumns& Details() {
  static const DetailColumns columns;
  return columns;
}

// The columns two units are likened by: the line's own values past 番号 and 名前.
constexpr int kFirstLikenedColumn = 2;

// A column that says nothing of a unit: most are empty flags and zeros.
bool SaysNothing(std::string_view text) { return text.empty() || text == "0"; }

// How much two unit lines hold in common: `equal` of the `counted` columns that are not empty in
// either line (both 0 when neither holds any: alike).
struct Likeness {
  std::int32_t equal = 0;
  std::int32_t counted = 0;
  bool AtLeastHalf() const { return 2 * equal >= counted; }
  // Whether this is more alike than `other` (cross-multiplied shares; none counted is all alike).
  bool Above(const Likeness& other) const {
    const std::int64_t mine = counted == 0 ? 1 : equal;
    const std::int64_t mineOf = counted == 0 ? 1 : counted;
    const std::int64_t theirs = other.counted == 0 ? 1 : other.equal;
    const std::int64_t theirsOf = other.counted == 0 ? 1 : other.counted;
    return mine * theirsOf > theirs * mineOf;
  }
};

Likeness LikenessOf(const UnitColumns& a, const UnitColumns& b) {
  Likeness likeness;
  for (int column = kFirstLikenedColumn; column < kUnitColumns; ++column) {
    const std::string_view x = a.fields[column];
    const std::string_view y = b.fields[column];
    if (SaysNothing(x) && SaysNothing(y)) continue;
    ++likeness.counted;
    if (x == y) ++likeness.equal;
  }
  return likeness;
}

// One data set as the comparison reads it: every unit's line found in one walk of the unit
// image, then each line split and presented as the sheet presents it.
class UnitSide {
 public:
  UnitSide(const DataSet& dataSet, const WeaponIndex& weapons)
      : dataSet_(dataSet), weapons_(weapons) {
    const UnitCatalog& catalog = dataSet.Catalog();
    const ImageView image = dataSet.UnitView();
    UnitWalk walk(catalog, image);
    const std::size_t count = catalog.units.size();
    starts_.reserve(count);
    contents_.reserve(count);
    names_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::optional<Cursor> start = walk.Locate(static_cast<std::int32_t>(i));
      names_.emplace_back(catalog.units[i].name);
      starts_.push_back(start ? *start : -1);
      contents_.push_back(start ? LineText(image, *start) : std::string_view());
    }
  }

  const UnitCatalog& Catalog() const { return dataSet_.Catalog(); }
  const WeaponIndex& Weapons() const { return weapons_; }
  std::span<const std::string_view> Names() const { return names_; }
  std::span<const std::string_view> Contents() const { return contents_; }
  bool HasLine(std::int32_t index) const { return starts_[index] >= 0; }

  // The columns of unit `index`'s line (all empty without one), into `columns`.
  void Split(std::int32_t index, UnitColumns& columns) const {
    columns = UnitColumns{};
    if (HasLine(index)) SplitUnitColumns(dataSet_.UnitView(), starts_[index], columns);
  }

  // The texts of unit `index`'s line as it writes them (the class masks undecoded), the columns
  // it lacks empty: what the unit holds.
  void Texts(std::int32_t index, UnitColumns& columns) const {
    columns = UnitColumns{};
    if (HasLine(index)) {
      RecordScanner(dataSet_.UnitView())
          .ViewFields(starts_[index], kUnitColumns, columns.fields.data());
    }
  }

  // The values of unit `index` as its line says them: LineTableRow's, then the hidden columns'.
  const std::vector<TableValue>& Values(std::int32_t index) {
    if (HasLine(index)) {
      Split(index, columns_);
      LineTableRow(columns_, Catalog(), weapons_, shown_, values_);
    } else {
      columns_ = UnitColumns{};
      TableRow(EmptyPresentation(), Catalog(), values_);
    }
    const std::vector<int>& hidden = HiddenColumns();
    const std::size_t first = values_.size();
    values_.resize(first + hidden.size());
    for (std::size_t k = 0; k < hidden.size(); ++k) {
      TableValue& value = values_[first + k];
      value.kind = TableValueKind::kText;
      value.text.assign(columns_.fields[hidden[k]]);
    }
    return values_;
  }
  const UnitColumns& Columns() const { return columns_; }

 private:
  // A line's bytes without its line end: what identifies the unit's content.
  static std::string_view LineText(ImageView image, Cursor start) {
    Cursor end = start;
    RecordScanner(image).SkipLine(end);
    std::string_view line(image.bytes + start, static_cast<std::size_t>(end - start));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
  }

  const DataSet& dataSet_;
  const WeaponIndex& weapons_;
  std::vector<Cursor> starts_;  // -1 for an entry without a line
  std::vector<std::string_view> contents_;
  std::vector<std::string_view> names_;
  UnitColumns columns_;
  Presentation shown_;
  std::vector<TableValue> values_;
};

// True when one unit line, the same bytes in both sets, shows the same values in both: each of
// its weapons is found in both or in neither, with the same columns (its list texts are the
// line's own, the same in both).
bool SameLineShowsTheSame(const UnitColumns& columns, const UnitSide& before,
                          const UnitSide& after) {
  for (int row = 1; row <= kWeaponRowCount; ++row) {
    const std::string_view key1 = columns.fields[WeaponKeyColumn(row)];
    const std::string_view key2 = columns.fields[WeaponKeyColumn(row) + 1];
    if (key1.empty()) continue;
    WeaponColumns earlier;
    WeaponColumns later;
    const bool inBefore = before.Weapons().FindColumns(key1, key2, earlier);
    const bool inAfter = after.Weapons().FindColumns(key1, key2, later);
    if (inBefore != inAfter) return false;
    if (inBefore && earlier.fields != later.fields) return false;
  }
  return true;
}

// Whether both lines name the same weapon in this row. The keys are compared byte for byte, so a
// change of letter case counts as another weapon.
bool SameWeaponKeys(const UnitColumns& before, const UnitColumns& after, int row) {
  const int key = WeaponKeyColumn(row);
  return before.fields[key] == after.fields[key] && before.fields[key + 1] == after.fields[key + 1];
}

class UnitComparison {
 public:
  UnitComparison(const DataSet& before, const WeaponIndex& beforeWeapons, const DataSet& after,
                 const WeaponIndex& afterWeapons, DataSetDiff& diff)
      : before_(before, beforeWeapons), after_(after, afterWeapons), diff_(diff) {}

  void Run() {
    const AlignedList earlier{before_.Names(), before_.Contents()};
    const AlignedList later{after_.Names(), after_.Contents()};
    const StretchPairing pairing =
        [this](std::span<const std::int32_t> removed, std::span<const std::int32_t> added,
               std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
          PairByLikeness(removed, added, pairs);
        };
    for (const AlignedNames& step : AlignNames(earlier, later, pairing)) {
      switch (step.as) {
        case AlignedAs::kRemoved:
          Whole(DiffState::kRemoved, before_, step.before);
          break;
        case AlignedAs::kAdded:
          Whole(DiffState::kAdded, after_, step.after);
          break;
        case AlignedAs::kSameName:
        case AlignedAs::kByPosition:
          Compare(step.before, step.after, false);
          break;
        case AlignedAs::kMoved:
          Compare(step.before, step.after, true);
          break;
      }
    }
  }

 private:
  // Pairs a stretch's removed and added units by what they hold (see DiffDataSets).
  void PairByLikeness(std::span<const std::int32_t> removed, std::span<const std::int32_t> added,
                      std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    if (static_cast<std::int64_t>(removed.size()) * static_cast<std::int64_t>(added.size()) >
        kMostPairsCompared) {
      PairByPosition(removed, added, pairs);
      return;
    }
    // The smaller side's lines split once and kept; each line of the other side split once.
    const bool fewerRemoved = removed.size() <= added.size();
    const std::span<const std::int32_t> kept = fewerRemoved ? removed : added;
    const std::span<const std::int32_t> walked = fewerRemoved ? added : removed;
    const UnitSide& keptSide = fewerRemoved ? before_ : after_;
    const UnitSide& walkedSide = fewerRemoved ? after_ : before_;
    std::vector<UnitColumns> keptColumns(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) keptSide.Texts(kept[k], keptColumns[k]);
    struct Candidate {
      Likeness likeness;
      std::int32_t before;  // places in the stretch
      std::int32_t after;
    };
    std::vector<Candidate> candidates;
    UnitColumns line;
    for (std::size_t w = 0; w < walked.size(); ++w) {
      walkedSide.Texts(walked[w], line);
      for (std::size_t k = 0; k < kept.size(); ++k) {
        const Likeness likeness = LikenessOf(keptColumns[k], line);
        if (!likeness.AtLeastHalf()) continue;
        const auto r = static_cast<std::int32_t>(fewerRemoved ? k : w);
        const auto a = static_cast<std::int32_t>(fewerRemoved ? w : k);
        candidates.push_back({likeness, r, a});
      }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) {
                       if (x.likeness.Above(y.likeness)) return true;
                       if (y.likeness.Above(x.likeness)) return false;
                       const std::int32_t dx = std::abs(x.before - x.after);
                       const std::int32_t dy = std::abs(y.before - y.after);
                       if (dx != dy) return dx < dy;
                       return x.before < y.before;
                     });
    std::map<std::int32_t, std::int32_t> taken;  // place before → place after
    for (const Candidate& candidate : candidates) {
      const auto next = taken.lower_bound(candidate.before);
      if (next != taken.end() &&
          (next->first == candidate.before || next->second <= candidate.after)) {
        continue;
      }
      if (next != taken.begin() && std::prev(next)->second >= candidate.after) continue;
      taken.emplace_hint(next, candidate.before, candidate.after);
    }
    for (const auto& [r, a] : taken) pairs.emplace_back(r, a);
  }

  DiffRow UnitRow(DiffState state, std::int32_t index, std::int32_t number, std::int32_t name) {
    DiffRow row;
    row.subject = DiffSubject::kUnit;
    row.state = state;
    row.position = index + 1;
    row.number = number;
    row.name = name;
    return row;
  }

  void Whole(DiffState state, UnitSide& side, std::int32_t index) {
    const std::vector<TableValue>& values = side.Values(index);
    const DetailColumns& columns = Details();
    DiffUnitDetail detail;
    detail.weaponType = diff_.texts.Add(values[columns.weaponType].text);
    for (int slot = 0; slot < kWeaponRowCount; ++slot) {
      detail.weapons[slot] = diff_.texts.Add(values[columns.weapons[slot]].text);
    }
    DiffRow row =
        UnitRow(state, index, values[columns.number].number, diff_.texts.Add(side.Names()[index]));
    row.detail = static_cast<std::int32_t>(diff_.details.size());
    diff_.details.push_back(detail);
    diff_.rows.push_back(row);
    ++(state == DiffState::kAdded ? diff_.units.added : diff_.units.removed);
    ++(state == DiffState::kAdded ? diff_.unitsInLines.added : diff_.unitsInLines.removed);
  }

  void Compare(std::int32_t beforeIndex, std::int32_t afterIndex, bool moved) {
    // The names around a unit may pair so that it counts as moved although it stands where it
    // stood (a copy of another unit inserted before it, say): a move to the same place is none.
    moved = moved && beforeIndex != afterIndex;
    const std::int32_t nameText = diff_.texts.Add(after_.Names()[afterIndex]);
    const std::string_view beforeLine = before_.Contents()[beforeIndex];
    const std::string_view afterLine = after_.Contents()[afterIndex];
    bool same = false;
    if (after_.HasLine(afterIndex) && before_.HasLine(beforeIndex) && beforeLine == afterLine) {
      UnitColumns columns;
      after_.Split(afterIndex, columns);
      same = SameLineShowsTheSame(columns, before_, after_);
    }
    if (same && !moved) {
      ++diff_.units.unchanged;
      ++diff_.unitsInLines.unchanged;
      return;
    }
    const std::vector<TableValue>& beforeValues = before_.Values(beforeIndex);
    const std::vector<TableValue>& afterValues = after_.Values(afterIndex);
    const std::int32_t number = afterValues[Details().number].number;
    if (moved) {
      DiffRow row = UnitRow(DiffState::kMoved, afterIndex, number, nameText);
      row.item = kPlaceItem;
      row.before = {TableValueKind::kNumber, beforeIndex + 1};
      row.after = {TableValueKind::kNumber, afterIndex + 1};
      diff_.rows.push_back(row);
      ++diff_.units.moved;
      ++diff_.unitsInLines.moved;
      if (same) return;
    }
    const UnitColumns& beforeColumns = before_.Columns();
    const UnitColumns& afterColumns = after_.Columns();
    const std::span<const SheetControl> layout = SheetLayout();
    bool changed = false;
    bool lineChanged = false;
    for (std::size_t column = 0; column < afterValues.size(); ++column) {
      if (beforeValues[column] == afterValues[column]) continue;
      const bool fromLayout = column < layout.size();
      DiffRow row = UnitRow(DiffState::kChanged, afterIndex, number, nameText);
      row.fromWeaponFile = fromLayout && layout[column].source == ValueSource::kWeapon &&
                           layout[column].weaponRow > 0 &&
                           SameWeaponKeys(beforeColumns, afterColumns, layout[column].weaponRow);
      row.item = static_cast<std::int16_t>(column);
      row.before = ValueOf(beforeValues[column], diff_.texts);
      row.after = ValueOf(afterValues[column], diff_.texts);
      diff_.rows.push_back(row);
      changed = true;
      lineChanged = lineChanged || !row.fromWeaponFile;
    }
    if (moved) return;
    ++(changed ? diff_.units.changed : diff_.units.unchanged);
    ++(lineChanged ? diff_.unitsInLines.changed : diff_.unitsInLines.unchanged);
  }

  UnitSide before_;
  UnitSide after_;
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

std::optional<DataSetDiff> TryDiffDataSets(const DataSet& before, const DataSet& after) noexcept {
  try {
    return DiffDataSets(before, after);
  } catch (...) {
    return std::nullopt;
  }
}

std::span<const int> DiffHiddenUnitColumns() { return HiddenColumns(); }

std::string_view DiffItemName(const DiffRow& row) {
  if (row.item < 0) return {};
  if (row.subject == DiffSubject::kWeapon) {
    return row.item < kWeaponColumns ? kWeaponHeadings[row.item] : std::string_view();
  }
  if (row.item == kPlaceItem) return "位置";
  const std::vector<TableColumn>& columns = TableColumns();
  const auto item = static_cast<std::size_t>(row.item);
  if (item < columns.size()) return columns[item].name;
  static const std::vector<std::string> hiddenNames = [] {
    std::vector<std::string> names;
    for (const int column : HiddenColumns()) names.push_back("列 " + std::to_string(column));
    return names;
  }();
  const std::size_t hidden = item - columns.size();
  return hidden < hiddenNames.size() ? std::string_view(hiddenNames[hidden]) : std::string_view();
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
    case DiffState::kMoved:
      return "移動";
  }
  return {};
}

}  // namespace qb
