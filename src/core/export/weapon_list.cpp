/*
 * Lists a data set's weapon lines as table rows and links each line to the unit slots whose keys
 * find it. The columns come from the sheet's own weapon row layout, and the headings, the column
 * lookups and Row share that one order. The constructor reads the unit list once and keeps the
 * links in flat arrays for the later queries, while Row formats a line's values on demand.
 */
#include "core/export/weapon_list.h"

#include <array>

#include "core/data/record_scanner.h"
#include "core/data/unit_walk.h"
#include "core/sheet/presentation.h"
#include "core/sheet/sheet_layout.h"
#include "core/sheet/show_value.h"
#include "core/sheet/unit_record.h"

namespace qb {
namespace {

// The control of the sheet whose export name is `name`; the layout test holds 番号 and 名前.
const SheetControl& ControlNamed(std::string_view name) {
  for (const SheetControl& control : SheetLayout()) {
    if (control.exportName == name) return control;
  }
  // A name that no control has gives the layout's first control.
  return SheetLayout().front();
}

// The controls of a weapon row that show a column of the weapon line, the keys' label aside, in
// weapon column order: the order the list's columns take.
std::vector<const SheetControl*> WeaponValueControls() {
  // Each control goes to the index of its weapon column, which puts them in order without a sort;
  // the gaps are then erased. Controls for columns 2, 3 and 5 end up at 0, 1 and 2.
  std::vector<const SheetControl*> controls(kWeaponColumns, nullptr);
  for (const SheetControl& control : WeaponRowLayout(1)) {
    if (control.source != ValueSource::kWeapon || control.rule == ValueRule::kKeys) continue;
    controls[static_cast<std::size_t>(control.column)] = &control;
  }
  std::erase(controls, nullptr);
  return controls;
}

// The pointers are kept for the rest of the program, so the layout's controls must stay where they
// are.
const std::vector<const SheetControl*>& ValueControls() {
  static const std::vector<const SheetControl*> controls = WeaponValueControls();
  return controls;
}

TableSource SourceOf(const SheetControl& control) {
  return control.kind == SheetControlKind::kList ? TableSource::kList : TableSource::kField;
}

// The list's first column of a weapon's values, after 行, キー1 and キー2.
constexpr int kFirstValueColumn = 3;

// Row fills its cells by these positions, so a column added or moved here needs the same change
// there and in kFirstValueColumn.
std::vector<TableColumn> BuildColumns() {
  std::vector<TableColumn> columns = {{"行", TableSource::kField, 0},
                                      {"キー1", TableSource::kField, 0},
                                      {"キー2", TableSource::kField, 0}};
  for (const SheetControl* control : ValueControls()) {
    // The first of the row's two 補給・装填 boxes is the weapon's; one heading spans both.
    const bool supply = control->label.starts_with("補給・装填");
    const bool flag = control->kind == SheetControlKind::kCheck;
    columns.push_back({supply ? std::string_view("補給・装填") : control->label,
                       SourceOf(*control),
                       control->id,
                       0,
                       {},
                       flag ? "フラグ" : "値"});
  }
  columns.push_back({"搭載数", TableSource::kField, 0, 0, {}, "搭載"});
  return columns;
}

// The value is reset first because a caller may pass the same row again, with the previous line
// still in its cells.
void SetText(std::string_view text, TableValue& value) {
  value = TableValue{};
  value.text.assign(text);
}

void SetNumber(std::int32_t number, TableValue& value) {
  value = TableValue{};
  value.kind = TableValueKind::kNumber;
  value.number = number;
}

}  // namespace

const std::vector<TableColumn>& WeaponListColumns() {
  static const std::vector<TableColumn> columns = BuildColumns();
  return columns;
}

int WeaponListColumnNamed(std::string_view name) {
  const std::vector<TableColumn>& columns = WeaponListColumns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int WeaponListColumnOf(int weaponColumn) {
  const std::vector<const SheetControl*>& controls = ValueControls();
  for (std::size_t k = 0; k < controls.size(); ++k) {
    if (controls[k]->column == weaponColumn) return kFirstValueColumn + static_cast<int>(k);
  }
  return -1;
}

// List columns 0 to 2 make k negative and 搭載数 makes it equal to the number of controls, so both
// give -1.
int WeaponColumnOfList(int listColumn) {
  const std::vector<const SheetControl*>& controls = ValueControls();
  const int k = listColumn - kFirstValueColumn;
  return k >= 0 && static_cast<std::size_t>(k) < controls.size()
             ? controls[static_cast<std::size_t>(k)]->column
             : -1;
}

WeaponList::WeaponList(const DataSet& dataSet) : dataSet_(dataSet), index_(dataSet.WeaponView()) {
  const UnitCatalog& catalog = dataSet.Catalog();
  const auto units = static_cast<std::int32_t>(catalog.units.size());
  // Starting at -1 covers entries without a line and slots without a weapon. Slot 3 of entry 2 is
  // at 2 * 5 + 3 - 1 = 12.
  slotLines_.assign(static_cast<std::size_t>(units) * kWeaponRowCount, -1);
  firstCarrier_.assign(static_cast<std::size_t>(LineCount()) + 1, 0);
  const SheetControl& number = ControlNamed("番号");
  const SheetControl& name = ControlNamed("名前");

  // Carriers are met unit by unit but stored line by line, so each waits here with its line until
  // the counts are complete.
  struct Found {
    std::int32_t line;
    WeaponCarrier carrier;
  };
  std::vector<Found> found;
  found.reserve(static_cast<std::size_t>(units) * 2);
  // Each entry's line as choosing it reads it: walked to, then split.
  UnitWalk walk(catalog, dataSet.UnitView());
  UnitColumns record;
  Presentation shown;
  for (std::int32_t unit = 0; unit < units; ++unit) {
    const std::optional<Cursor> line = walk.Locate(unit);
    if (!line) continue;
    SplitUnitColumns(dataSet.UnitView(), *line, record);
    bool numbered = false;
    for (int slot = 1; slot <= kWeaponRowCount; ++slot) {
      const SlotWeapon named = index_.Slot(record.fields, slot);
      if (!named.found) continue;
      const std::int32_t weapon = named.line;
      // 番号 is worked out once per unit, at its first slot that finds a weapon; units that carry
      // none skip it.
      if (!numbered) {
        ShowValue(number, record.fields, catalog, shown);
        numbered = true;
      }
      slotLines_[static_cast<std::size_t>(unit) * kWeaponRowCount + slot - 1] = weapon;
      // Counted one place further on, so that the running sum below leaves each line's start at
      // its own index.
      ++firstCarrier_[weapon + 1];
      found.push_back({weapon,
                       {unit, shown.sheet.Int(number.id),
                        record.fields[static_cast<std::size_t>(name.column)], slot}});
    }
  }
  for (std::size_t line = 1; line < firstCarrier_.size(); ++line) {
    firstCarrier_[line] += firstCarrier_[line - 1];
  }
  // Placed line by line, each line's carriers in the order they were met.
  std::vector<std::int32_t> next(firstCarrier_.begin(), firstCarrier_.end() - 1);
  carriers_.resize(found.size());
  for (const Found& slot : found)
    carriers_[static_cast<std::size_t>(next[slot.line]++)] = slot.carrier;
}

void WeaponList::Row(std::int32_t line, std::vector<TableValue>& row) const {
  const std::vector<TableColumn>& columns = WeaponListColumns();
  row.resize(columns.size());
  const WeaponLine& weapon = index_.Lines()[line];
  std::array<std::string_view, kWeaponColumns> fields{};
  RecordScanner(dataSet_.WeaponView()).ViewFields(weapon.start, kWeaponColumns, fields.data());
  SetNumber(weapon.lineNumber, row[0]);
  SetText(weapon.key1, row[1]);
  SetText(weapon.key2, row[2]);
  Presentation shown;
  const std::vector<const SheetControl*>& controls = ValueControls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    // All controls share `shown`, so each value is read out before the next one is shown.
    ShowValue(*controls[i], fields, dataSet_.Catalog(), shown);
    ReadTableValue(columns[3 + i], shown, dataSet_.Catalog(), row[3 + i]);
  }
  SetNumber(Carried(line), row.back());
}

std::span<const WeaponCarrier> WeaponList::CarriersOf(std::int32_t line) const {
  if (line < 0 || line >= LineCount()) return {};
  return std::span<const WeaponCarrier>(carriers_).subspan(
      static_cast<std::size_t>(firstCarrier_[line]), static_cast<std::size_t>(Carried(line)));
}

std::int32_t WeaponList::LineOfSlot(std::int32_t unit, int slot) const {
  // The slot needs its own check: slot 6 of entry 0 would come to index 5, which is slot 1 of
  // entry 1. An entry past the end is caught by the array's size.
  if (unit < 0 || slot < 1 || slot > kWeaponRowCount) return -1;
  const std::size_t at = static_cast<std::size_t>(unit) * kWeaponRowCount + slot - 1;
  return at < slotLines_.size() ? slotLines_[at] : -1;
}

}  // namespace qb
