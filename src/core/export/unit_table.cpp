/*
 * Turns a presented unit into a flat row of typed values, one per control of the sheet layout and
 * in the layout's order. The columns are built from the layout once, and from them one reader per
 * column, so column, reader and value share an index. TableRow fills a row through the readers;
 * NextTableRow feeds it from a walk, and LineTableRow runs it first and then replaces list texts
 * with the line's own. ReadTableValue takes the same path for a single column.
 */
#include "core/export/unit_table.h"

#include <array>
#include <optional>

#include "core/sheet/class_mask.h"
#include "core/sheet/sheet_layout.h"
#include "core/sheet/show_unit.h"
#include "core/sheet/show_value.h"
#include "core/sheet/unit_sheet.h"

namespace qb {
namespace {

TableSource SourceOf(SheetControlKind kind) {
  switch (kind) {
    case SheetControlKind::kList:
      return TableSource::kList;
    case SheetControlKind::kNone:
      return TableSource::kPicture;
    // Every kind that is neither a list nor kNone is read through its sheet field, whose own kind
    // then decides the value's type.
    default:
      return TableSource::kField;
  }
}

std::vector<TableColumn> BuildColumns() {
  std::vector<TableColumn> columns;
  for (const SheetControl& control : SheetLayout()) {
    // The label serves as the name inside the row only for weapon rows; elsewhere that name stays
    // empty.
    columns.push_back({control.exportName, SourceOf(control.kind), control.id, control.weaponRow,
                       control.weaponRow != 0 ? control.label : std::string_view(), control.group});
  }
  return columns;
}

// The text a drop-down list shows with entry `index` selected; empty for no selection.
std::string_view ListText(const SheetControl& shown, int index, const UnitCatalog& catalog) {
  if (index < 0) return {};
  if (shown.rule == ValueRule::kClassName) {
    // Class names come from a fixed list and not from the catalog, so this rule is checked before
    // the catalog is asked.
    const auto& names = ClassNames();
    return static_cast<std::size_t>(index) < names.size() ? names[index] : std::string_view();
  }
  const ValueList* list = CatalogListOf(shown, catalog);
  // A selection past the end of the list reads as empty text, like no selection.
  if (list == nullptr || index >= list->Size()) return {};
  return (*list)[index];
}

// Each value is written over the one the row held before, keeping its text's buffer: a row
// reused from unit to unit allocates nothing once its texts have grown.
void SetText(std::string_view text, TableValue& value) {
  value.kind = TableValueKind::kText;
  value.text.assign(text);
  // The unused members are reset because TableValue compares all of them: a number left from the
  // unit before would make two equal texts differ.
  value.number = 0;
  value.flag = false;
}

void SetNumber(std::int32_t number, TableValue& value) {
  value.kind = TableValueKind::kNumber;
  value.text.clear();
  value.number = number;
  value.flag = false;
}

void SetFlag(bool flag, TableValue& value) {
  value.kind = TableValueKind::kFlag;
  value.text.clear();
  value.number = 0;
  value.flag = flag;
}

// How one column reads its value from a presentation, worked out once from the layout.
struct ColumnReader {
  // The way a value is fetched, finer than TableSource: a field column splits into text, number
  // and flag here.
  enum class Read { kText, kNumber, kFlag, kList, kPicture, kNothing };
  Read read = Read::kNothing;
  int control = 0;
  const SheetControl* list = nullptr;  // kList: the drop-down list
};

ColumnReader ReaderOf(const TableColumn& column) {
  using Read = ColumnReader::Read;
  switch (column.source) {
    case TableSource::kField: {
      // A field column without a field (the layout test rules it out) reads as no text.
      const SheetField* field = UnitSheet::Field(column.control);
      if (field == nullptr) return {Read::kNothing, column.control};
      // Any field kind other than text and integer is read as a check box.
      const Read read = field->kind == FieldKind::kText      ? Read::kText
                        : field->kind == FieldKind::kInteger ? Read::kNumber
                                                             : Read::kFlag;
      return {read, column.control};
    }
    case TableSource::kList: {
      const SheetControl* list = SheetControlOf(column.control);
      // kList is chosen only when the control was found, which lets SetValue follow the pointer
      // without a check.
      return {list != nullptr ? Read::kList : Read::kNothing, column.control, list};
    }
    case TableSource::kPicture:
      return {Read::kPicture, column.control};
  }
  return {};
}

void SetValue(const ColumnReader& reader, const Presentation& shown, const UnitCatalog& catalog,
              TableValue& value) {
  using Read = ColumnReader::Read;
  // Each case sets the value's kind as well, so a reused row needs no clearing beforehand, and
  // kNothing still leaves an empty text instead of the last unit's value.
  switch (reader.read) {
    case Read::kText:
      SetText(shown.sheet.Text(reader.control), value);
      return;
    case Read::kNumber:
      SetNumber(shown.sheet.Int(reader.control), value);
      return;
    case Read::kFlag:
      SetFlag(shown.sheet.Check(reader.control), value);
      return;
    case Read::kList:
      SetText(ListText(*reader.list, shown.SelectionOf(reader.control), catalog), value);
      return;
    case Read::kPicture:
      SetNumber(shown.pictureNumber, value);
      return;
    case Read::kNothing:
      SetText({}, value);
      return;
  }
}

}  // namespace

const std::vector<TableColumn>& TableColumns() {
  static const std::vector<TableColumn> columns = BuildColumns();
  return columns;
}

void TableRow(const Presentation& shown, const UnitCatalog& catalog, std::vector<TableValue>& row) {
  // Built on the first call and only read afterwards; the language makes this initialization
  // happen once even when several threads arrive together.
  static const std::vector<ColumnReader> readers = [] {
    std::vector<ColumnReader> made;
    for (const TableColumn& column : TableColumns()) made.push_back(ReaderOf(column));
    return made;
  }();
  // A row that already has this size keeps its values, and with them the text buffers that the
  // setters reuse.
  row.resize(readers.size());
  for (std::size_t i = 0; i < readers.size(); ++i) SetValue(readers[i], shown, catalog, row[i]);
}

void LineTableRow(const UnitColumns& columns, const UnitCatalog& catalog,
                  const WeaponLookup& weapons, Presentation& shown, std::vector<TableValue>& row) {
  // The order matters: TableRow reads what ShowUnit put into `shown`, and the loop below then
  // overwrites the list texts that TableRow took from the catalog.
  ShowUnit(columns, catalog, weapons, shown);
  TableRow(shown, catalog, row);
  const std::vector<TableColumn>& all = TableColumns();
  // Each slot's weapon is looked up at most once per call, however many list columns the slot has.
  std::array<std::optional<WeaponColumns>, kWeaponRowCount> found;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].source != TableSource::kList) continue;
    const SheetControl* list = SheetControlOf(all[i].control);
    if (list == nullptr) continue;
    if (list->source == ValueSource::kUnit) {
      SetText(columns.fields[list->column], row[i]);
      continue;
    }
    const int slot = list->weaponRow;
    // A list outside the weapon rows keeps the text TableRow gave it. Slots count from 1, so slot
    // 3 uses found[2].
    if (slot < 1 || slot > kWeaponRowCount) continue;
    std::optional<WeaponColumns>& weapon = found[slot - 1];
    // Filled before the lookup, so that a failed search is remembered too and not repeated for the
    // slot's next list.
    if (!weapon) {
      weapon.emplace();
      const int key = WeaponKeyColumn(slot);
      // The weapon is identified by two neighbouring fields of the unit line; an empty first one
      // means no lookup is made.
      if (columns.fields[key].empty() ||
          !weapons.FindColumns(columns.fields[key], columns.fields[key + 1], *weapon)) {
        // Drops whatever the lookup may have left, so the slot's lists read as empty.
        weapon->fields = {};
      }
    }
    SetText(weapon->fields[list->column], row[i]);
  }
}

bool NextTableRow(DataSetWalk& walk, Presentation& shown, std::vector<TableValue>& row) {
  // At the end of the list `row` is left as it was, still holding the previous unit's values.
  if (!walk.Next(shown)) return false;
  TableRow(shown, walk.Catalog(), row);
  return true;
}

const TableShape& UnitTableShape() {
  // The shape refers to the columns without copying them, which holds because they are static as
  // well.
  static const TableShape shape{TableColumns(), "units"};
  return shape;
}

void ReadTableValue(const TableColumn& column, const Presentation& shown,
                    const UnitCatalog& catalog, TableValue& value) {
  // Works out the reader on every call, as the column may belong to another table and have no
  // place among TableRow's stored readers.
  SetValue(ReaderOf(column), shown, catalog, value);
}

}  // namespace qb
