/*
 * Flattens a Presentation into a row of typed values, one for each table column. The columns are
 * derived once from SheetLayout(), so their order is the layout's, and position i means the same
 * column in TableColumns() and in a row. For each column, SetValue takes the value from the
 * sheet's fields, from a list selection turned back into text, or from the picture number.
 */
#include "sheet/unit_table.h"

#include "sheet/class_mask.h"
#include "sheet/sheet_layout.h"
#include "sheet/show_value.h"
#include "sheet/unit_sheet.h"

namespace qb {
namespace {

// A layout entry of kind kNone stands for the picture number; kinds not named here are read as
// sheet fields.
TableSource SourceOf(SheetControlKind kind) {
  switch (kind) {
    case SheetControlKind::kList:
      return TableSource::kList;
    case SheetControlKind::kNone:
      return TableSource::kPicture;
    default:
      return TableSource::kField;
  }
}

std::vector<TableColumn> BuildColumns() {
  std::vector<TableColumn> columns;
  for (const SheetControl& control : SheetLayout()) {
    // Weapon row 0 marks a column outside the weapon rows, and its name inside a row stays empty.
    columns.push_back({control.exportName, SourceOf(control.kind), control.id, control.weaponRow,
                       control.weaponRow != 0 ? control.label : std::string_view(),
                       control.group});
  }
  return columns;
}

// The text a drop-down list shows with entry `index` selected; empty for no selection.
std::string ListText(int control, int index, const UnitCatalog& catalog) {
  const SheetControl* shown = SheetControlOf(control);
  // Negative indexes leave here, so the size checks and subscripts below work on 0 and up.
  if (index < 0 || shown == nullptr) return std::string();
  if (shown->rule == ValueRule::kClassName) {
    const auto& names = ClassNames();
    return static_cast<std::size_t>(index) < names.size() ? std::string(names[index]) : std::string();
  }
  const ValueList* list = CatalogListOf(*shown, catalog);
  if (list == nullptr || index >= list->Size()) return std::string();
  return (*list)[index];
}

void SetValue(const TableColumn& column, const Presentation& shown, const UnitCatalog& catalog,
              TableValue& value) {
  // Rows are reused, so the previous unit's value must go first. The text branches set no kind and
  // rely on the one a fresh TableValue has; a control without a field keeps this fresh value.
  value = TableValue{};
  switch (column.source) {
    case TableSource::kField: {
      const SheetField* field = UnitSheet::Field(column.control);
      if (field == nullptr) return;
      if (field->kind == FieldKind::kText) {
        value.text = shown.sheet.Text(column.control);
      } else if (field->kind == FieldKind::kInteger) {
        value.kind = TableValueKind::kNumber;
        value.number = shown.sheet.Int(column.control);
      } else {
        value.kind = TableValueKind::kFlag;
        value.flag = shown.sheet.Check(column.control);
      }
      return;
    }
    case TableSource::kList:
      value.text = ListText(column.control, shown.SelectionOf(column.control), catalog);
      return;
    case TableSource::kPicture:
      value.kind = TableValueKind::kNumber;
      value.number = shown.pictureNumber;
      return;
  }
}

}  // namespace

const std::vector<TableColumn>& TableColumns() {
  // Built on the first call and unchanged afterwards, so callers may keep the reference or indexes
  // into it.
  static const std::vector<TableColumn> columns = BuildColumns();
  return columns;
}

void TableRow(const Presentation& shown, const UnitCatalog& catalog, std::vector<TableValue>& row) {
  const std::vector<TableColumn>& columns = TableColumns();
  row.resize(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) SetValue(columns[i], shown, catalog, row[i]);
}

}  // namespace qb
