#include "sheet/unit_table.h"

#include <array>
#include <deque>
#include <span>

#include "sheet/class_mask.h"
#include "sheet/show_unit.h"
#include "sheet/unit_sheet.h"
#include "sheet/weapon_slot.h"

namespace qb {
namespace {

struct Named {
  const char* name;
  int control;
};

// The headings of a weapon row, left to right, as the sheet shows them ("補給・装填" spans two
// boxes). The label has no heading.
constexpr const char* kWeaponNumberNames[10] = {"射", "火", "高", "低", "硬",
                                                "軟", "海", "潜", "ミ", "破"};
constexpr const char* kWeaponFlagNames[7] = {"直", "間", "メ", "攻", "防", "Ｅ", "移"};

// The P block, column by column: the five weapon rows, then its four lower rows.
constexpr const char* kPColumnNames[4] = {"P1", "P2", "P3", "P4"};
constexpr const char* kPRowNames[9] = {"武器1", "武器2", "武器3", "武器4", "武器5",
                                       "移動",  "高速",  "ECCM",  "燃料"};
// clang-format off
constexpr int kPCells[4][9] = {
    {1171, 1178, 1179, 1180, 1181, 1194, 1195, 1196, 1197},
    {1175, 1182, 1185, 1188, 1191, 1198, 1201, 1204, 1207},
    {1176, 1183, 1186, 1189, 1192, 1199, 1202, 1205, 1208},
    {1177, 1184, 1187, 1190, 1193, 1200, 1203, 1206, 1209},
};
// clang-format on

constexpr Named kTopFields[6] = {{"番号", 1240}, {"名前", 1011}, {"編成", 1022},
                                 {"耐久", 1023}, {"ｶｳﾝﾄ", 1012}, {"価格", 1027}};
constexpr Named kTopLists[4] = {{"高度", 1018}, {"移動型", 1019}, {"思考型", 1020}, {"兵器型", 1021}};
// The class line has no labels; its eight lists are numbered left to right.
constexpr Named kClassLine[8] = {{"クラス1", 1029}, {"クラス2", 1054}, {"クラス3", 1055},
                                 {"クラス4", 1056}, {"クラス5", 1057}, {"クラス6", 1058},
                                 {"クラス7", 1030}, {"クラス8", 1059}};
constexpr Named kScout[5] = {
    {"索敵.高", 1172}, {"索敵.低", 1210}, {"索敵.地", 1211}, {"索敵.海", 1212}, {"索敵.潜", 1213}};
constexpr Named kEvasion[6] = {{"回避.高", 1031}, {"回避.低", 1060}, {"回避.硬", 1061},
                               {"回避.軟", 1062}, {"回避.海", 1063}, {"回避.潜", 1064}};
constexpr Named kAbilities[10] = {{"ｽﾃﾙｽ", 1025}, {"隠蔽", 1034}, {"可潜", 1035}, {"対潜", 1036},
                                  {"占領", 1037}, {"修復", 1038}, {"工作", 1039}, {"空挺", 1040},
                                  {"生産", 1041}, {"装甲硬", 1042}};
// Four boxes of 補給 are all labelled "？": numbered in the order of their unit columns.
constexpr Named kSupplies[9] = {{"給油機", 1033},    {"補給車", 1073},    {"補給艦", 1074},
                                {"補給.？1", 1075}, {"補給.？2", 1076}, {"補給.？3", 1077},
                                {"空母", 1078},      {"揚陸艦", 1079},    {"補給.？4", 1080}};
// The box without a title has no labels: its left column top to bottom, then its right column.
constexpr Named kUntitledBox[8] = {{"その他.左1", 1081}, {"その他.左2", 1082},
                                   {"その他.左3", 1083}, {"その他.右1", 1173},
                                   {"その他.右2", 1214}, {"その他.右3", 1215},
                                   {"その他.右4", 1216}, {"その他.右5", 1174}};

class ColumnBuilder {
 public:
  void Fields(std::span<const Named> named, std::string_view group) {
    for (const Named& n : named) {
      columns_.push_back({n.name, TableSource::kField, n.control, 0, {}, group});
    }
  }
  void Lists(std::span<const Named> named, std::string_view group) {
    for (const Named& n : named) {
      columns_.push_back({n.name, TableSource::kList, n.control, 0, {}, group});
    }
  }
  void WeaponRow(int row, const WeaponRowControls& controls) {
    const std::string prefix = "武器" + std::to_string(row) + ".";
    const std::string_view group = Keep("武器" + std::to_string(row));
    const auto add = [&](const char* rowName, TableSource source, int control) {
      columns_.push_back({Keep(prefix + rowName), source, control, row, rowName, group});
    };
    add("名前", TableSource::kField, controls.label);
    for (std::size_t i = 0; i < controls.numbers.size(); ++i) {
      add(kWeaponNumberNames[i], TableSource::kField, controls.numbers[i]);
    }
    add("補給・装填1", TableSource::kField, controls.firstSupply);
    add("補給・装填2", TableSource::kField, controls.secondSupply);
    add("武器タイプ", TableSource::kList, controls.typeList);
    for (std::size_t i = 0; i < controls.flags.size(); ++i) {
      add(kWeaponFlagNames[i], TableSource::kField, controls.flags[i]);
    }
  }
  void PBlock() {
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 9; ++r) {
        columns_.push_back({Keep(std::string(kPColumnNames[c]) + "." + kPRowNames[r]),
                            TableSource::kField, kPCells[c][r], 0, {}, kPColumnNames[c]});
      }
    }
  }
  void Picture() {
    columns_.push_back({"画像番号", TableSource::kPicture, 0, 0, {}, "その他"});
  }

  std::vector<TableColumn> Take() { return std::move(columns_); }

 private:
  // Composed names live as long as the table.
  std::string_view Keep(std::string name) { return names_.emplace_back(std::move(name)); }

  std::vector<TableColumn> columns_;
  static inline std::deque<std::string> names_;
};

std::vector<TableColumn> BuildColumns() {
  ColumnBuilder b;
  b.Fields(std::span(kTopFields).first(2), {});
  b.Fields(std::span(kTopFields).subspan(2), "基本");
  b.Lists(kTopLists, "基本");
  b.Lists(kClassLine, "クラス");
  for (std::size_t r = 0; r < WeaponRows().size(); ++r) {
    b.WeaponRow(static_cast<int>(r) + 1, WeaponRows()[r]);
  }
  b.PBlock();
  b.Fields(kScout, "索敵");
  b.Fields(kEvasion, "回避");
  b.Fields(kAbilities, "特殊能力");
  b.Fields(kSupplies, "補給");
  b.Fields(kUntitledBox, "その他");
  b.Picture();
  return b.Take();
}

bool IsClassList(int control) {
  for (const int id : kClassLists) {
    if (id == control) return true;
  }
  return false;
}

// The text a drop-down list shows with entry `index` selected; empty for no selection.
std::string ListText(int control, int index, const UnitCatalog& catalog) {
  if (index < 0) return std::string();
  if (IsClassList(control)) {
    const auto& names = ClassNames();
    return static_cast<std::size_t>(index) < names.size() ? std::string(names[index]) : std::string();
  }
  const ValueList* list = catalog.ForControl(control);
  if (list == nullptr || index >= list->Size()) return std::string();
  return (*list)[index];
}

void SetValue(const TableColumn& column, const Presentation& shown, const UnitCatalog& catalog,
              TableValue& value) {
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
  static const std::vector<TableColumn> columns = BuildColumns();
  return columns;
}

void TableRow(const Presentation& shown, const UnitCatalog& catalog, std::vector<TableValue>& row) {
  const std::vector<TableColumn>& columns = TableColumns();
  row.resize(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) SetValue(columns[i], shown, catalog, row[i]);
}

UnitTableWalk::UnitTableWalk(const UnitCatalog& catalog, ImageView unitImage,
                             ImageView weaponImage)
    : catalog_(catalog), unitImage_(unitImage), walk_(catalog, unitImage), weapons_(weaponImage) {}

bool UnitTableWalk::Next(Presentation& shown) {
  if (static_cast<std::size_t>(index_) >= catalog_.units.size()) return false;
  const std::optional<Cursor> line = walk_.Locate(index_++);
  if (!line) {
    // As the window: an entry without a line shows the empty sheet, never a stale unit.
    record_ = UnitRecord{};
    shown = EmptyPresentation();
    return true;
  }
  SplitUnitLine(unitImage_, *line, record_);
  shown = ShowUnit(record_, catalog_, weapons_);
  return true;
}

}  // namespace qb
