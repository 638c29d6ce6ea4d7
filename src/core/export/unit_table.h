#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/file_image.h"
#include "core/data/unit_catalog.h"
#include "core/sheet/data_set.h"
#include "core/sheet/presentation.h"
#include "core/sheet/unit_record.h"
#include "core/sheet/weapon_index.h"

namespace qb {

// Where a column of the unit table takes its value from in a unit's presentation.
enum class TableSource {
  kField,    // the sheet field of `control`: a text, a number or a flag by the field's kind
  kList,     // the text of the entry selected in drop-down list `control`, or empty
  kPicture,  // the picture number
};

// One column of the unit table: the name it goes by (UTF-8), and the weapon row it belongs to
// (1 to 5; 0 for the rest of the sheet) with its name inside that row, and the group of the sheet
// it belongs to (基本, クラス, 武器1 … 武器5, P1 … P4, 索敵, 回避, 特殊能力, 補給, その他; empty
// for 番号 and 名前, which belong to none).
struct TableColumn {
  std::string_view name;
  TableSource source;
  int control;
  int weaponRow = 0;
  std::string_view rowName{};
  std::string_view group{};
};

// Every exported value of the sheet, in the order they are written: the top line, the class line,
// the five weapon rows, the P block, 索敵 and 回避, the flags of 特殊能力 and 補給, the untitled
// box and the picture number. The names are the sheet's labels, joined with their group or row
// where the label alone repeats; they are what players' spreadsheets and scripts refer to, so they
// stay as they are.
const std::vector<TableColumn>& TableColumns();

// The columns of a table and the name of its array of rows in JSON. The unit table's are
// TableColumns() and "units"; a table of another kind of row (weapons, findings, differences)
// has columns of its own, written in the unit table's two forms. Columns with a weapon row are
// gathered in JSON as the unit table's are; a table of plain columns leaves them all 0.
struct TableShape {
  const std::vector<TableColumn>& columns;
  std::string_view rowsKey;
};
const TableShape& UnitTableShape();

enum class TableValueKind { kText, kNumber, kFlag };

// One value as the sheet shows it. Texts are code page 932 bytes.
struct TableValue {
  TableValueKind kind = TableValueKind::kText;
  std::string text;
  std::int32_t number = 0;
  bool flag = false;
  bool operator==(const TableValue&) const = default;
};

// The value of every column of TableColumns() for one presented unit. The list texts are the
// entries the lists hold (the catalog's value lists, the nine class names).
void TableRow(const Presentation& shown, const UnitCatalog& catalog, std::vector<TableValue>& row);

// The value of every column of TableColumns() for one split unit line, as what changed in it is
// judged: presented into `shown` as the sheet presents it and read as TableRow reads it, except
// that each drop-down list's text is the one the line spells (the decoded class names for
// クラス1 to クラス6, the weapon line's own for 武器タイプ, empty where the weapon is not found),
// not the list's entry, whose spelling is the first of the whole file's.
void LineTableRow(const UnitColumns& columns, const UnitCatalog& catalog,
                  const WeaponLookup& weapons, Presentation& shown, std::vector<TableValue>& row);

// The next unit's values of `walk`, every column of TableColumns() (what the export writes and the
// table window shows), presented into `shown`; false after the last entry of the list.
bool NextTableRow(DataSetWalk& walk, Presentation& shown, std::vector<TableValue>& row);

// The value of one column (of TableColumns(), or of another table's columns that name a control of
// the sheet) in a presentation, read as TableRow reads each of its columns.
void ReadTableValue(const TableColumn& column, const Presentation& shown,
                    const UnitCatalog& catalog, TableValue& value);

}  // namespace qb
