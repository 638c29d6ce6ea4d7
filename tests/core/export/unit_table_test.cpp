#include "core/export/unit_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/data/unit_walk.h"
#include "core/resources/templates.h"
#include "core/sheet/class_mask.h"
#include "core/sheet/show_unit.h"
#include "core/sheet/unit_sheet.h"
#include "support/core/awkward_data_set.h"
#include "support/core/fixtures.h"
#include "support/core/record_copies.h"
#include "support/core/sheet_rows.h"

namespace qb {
namespace {

using test::UnitRecord;

using test::WeaponRowControls;
using test::WeaponRows;

using test::MakeImage;
using test::UnitLine;

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const TableColumn& column : TableColumns()) names.emplace_back(column.name);
  return names;
}

// Players' spreadsheets and scripts refer to these names: a change here breaks them.
TEST(TableColumns, TheNamesAreTheseInThisOrder) {
  const std::vector<std::string> expected = {
      "番号",
      "名前",
      "編成",
      "耐久",
      "ｶｳﾝﾄ",
      "価格",
      "高度",
      "移動型",
      "思考型",
      "兵器型",
      "クラス1",
      "クラス2",
      "クラス3",
      "クラス4",
      "クラス5",
      "クラス6",
      "クラス7",
      "クラス8",
      "武器1.名前",
      "武器1.射",
      "武器1.火",
      "武器1.高",
      "武器1.低",
      "武器1.硬",
      "武器1.軟",
      "武器1.海",
      "武器1.潜",
      "武器1.ミ",
      "武器1.破",
      "武器1.補給・装填1",
      "武器1.補給・装填2",
      "武器1.武器タイプ",
      "武器1.直",
      "武器1.間",
      "武器1.メ",
      "武器1.攻",
      "武器1.防",
      "武器1.Ｅ",
      "武器1.移",
      "武器2.名前",
      "武器2.射",
      "武器2.火",
      "武器2.高",
      "武器2.低",
      "武器2.硬",
      "武器2.軟",
      "武器2.海",
      "武器2.潜",
      "武器2.ミ",
      "武器2.破",
      "武器2.補給・装填1",
      "武器2.補給・装填2",
      "武器2.武器タイプ",
      "武器2.直",
      "武器2.間",
      "武器2.メ",
      "武器2.攻",
      "武器2.防",
      "武器2.Ｅ",
      "武器2.移",
      "武器3.名前",
      "武器3.射",
      "武器3.火",
      "武器3.高",
      "武器3.低",
      "武器3.硬",
      "武器3.軟",
      "武器3.海",
      "武器3.潜",
      "武器3.ミ",
      "武器3.破",
      "武器3.補給・装填1",
      "武器3.補給・装填2",
      "武器3.武器タイプ",
      "武器3.直",
      "武器3.間",
      "武器3.メ",
      "武器3.攻",
      "武器3.防",
      "武器3.Ｅ",
      "武器3.移",
      "武器4.名前",
      "武器4.射",
      "武器4.火",
      "武器4.高",
      "武器4.低",
      "武器4.硬",
      "武器4.軟",
      "武器4.海",
      "武器4.潜",
      "武器4.ミ",
      "武器4.破",
      "武器4.補給・装填1",
      "武器4.補給・装填2",
      "武器4.武器タイプ",
      "武器4.直",
      "武器4.間",
      "武器4.メ",
      "武器4.攻",
      "武器4.防",
      "武器4.Ｅ",
      "武器4.移",
      "武器5.名前",
      "武器5.射",
      "武器5.火",
      "武器5.高",
      "武器5.低",
      "武器5.硬",
      "武器5.軟",
      "武器5.海",
      "武器5.潜",
      "武器5.ミ",
      "武器5.破",
      "武器5.補給・装填1",
      "武器5.補給・装填2",
      "武器5.武器タイプ",
      "武器5.直",
      "武器5.間",
      "武器5.メ",
      "武器5.攻",
      "武器5.防",
      "武器5.Ｅ",
      "武器5.移",
      "P1.武器1",
      "P1.武器2",
      "P1.武器3",
      "P1.武器4",
      "P1.武器5",
      "P1.移動",
      "P1.高速",
      "P1.ECCM",
      "P1.燃料",
      "P2.武器1",
      "P2.武器2",
      "P2.武器3",
      "P2.武器4",
      "P2.武器5",
      "P2.移動",
      "P2.高速",
      "P2.ECCM",
      "P2.燃料",
      "P3.武器1",
      "P3.武器2",
      "P3.武器3",
      "P3.武器4",
      "P3.武器5",
      "P3.移動",
      "P3.高速",
      "P3.ECCM",
      "P3.燃料",
      "P4.武器1",
      "P4.武器2",
      "P4.武器3",
      "P4.武器4",
      "P4.武器5",
      "P4.移動",
      "P4.高速",
      "P4.ECCM",
      "P4.燃料",
      "索敵.高",
      "索敵.低",
      "索敵.地",
      "索敵.海",
      "索敵.潜",
      "回避.高",
      "回避.低",
      "回避.硬",
      "回避.軟",
      "回避.海",
      "回避.潜",
      "ｽﾃﾙｽ",
      "隠蔽",
      "可潜",
      "対潜",
      "占領",
      "修復",
      "工作",
      "空挺",
      "生産",
      "装甲硬",
      "給油機",
      "補給車",
      "補給艦",
      "補給.？1",
      "補給.？2",
      "補給.？3",
      "空母",
      "揚陸艦",
      "補給.？4",
      "その他.左1",
      "その他.左2",
      "その他.左3",
      "その他.右1",
      "その他.右2",
      "その他.右3",
      "その他.右4",
      "その他.右5",
      "画像番号",
  };
  EXPECT_EQ(Names(), expected);
}

// The table window hides and shows columns by these groups, which follow the sheet's boxes.
TEST(TableColumns, GroupsFollowTheSheet) {
  std::vector<std::pair<std::string, int>> runs;  // each group in order, with its column count
  for (const TableColumn& column : TableColumns()) {
    if (runs.empty() || runs.back().first != column.group) runs.emplace_back(column.group, 0);
    ++runs.back().second;
  }
  const std::vector<std::pair<std::string, int>> expected = {
      {"", 2},       {"基本", 8},   {"クラス", 8},    {"武器1", 21}, {"武器2", 21}, {"武器3", 21},
      {"武器4", 21}, {"武器5", 21}, {"P1", 9},        {"P2", 9},     {"P3", 9},     {"P4", 9},
      {"索敵", 5},   {"回避", 6},   {"特殊能力", 10}, {"補給", 9},   {"その他", 9}};
  EXPECT_EQ(runs, expected);
}

TEST(TableColumns, EverySheetFieldAndEveryListOnceAndThePicture) {
  std::multiset<int> fields, lists;
  int pictures = 0;
  for (const TableColumn& column : TableColumns()) {
    if (column.source == TableSource::kField) fields.insert(column.control);
    if (column.source == TableSource::kList) lists.insert(column.control);
    if (column.source == TableSource::kPicture) ++pictures;
  }
  std::multiset<int> sheetFields, dropDowns;
  for (const SheetField& field : SheetFields()) sheetFields.insert(field.id);
  for (const int id : BoundLists()) {
    if (id != 1008) dropDowns.insert(id);
  }
  EXPECT_EQ(fields, sheetFields);
  EXPECT_EQ(lists, dropDowns);
  EXPECT_EQ(pictures, 1);

  const std::vector<std::string> names = Names();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

// A weapon row's columns carry the row's number and, inside the row, the name after "武器k.";
// the rows' controls are those of WeaponRows().
TEST(TableColumns, WeaponRowsAreTheSheetsFiveRows) {
  for (int row = 1; row <= 5; ++row) {
    const WeaponRowControls& controls = WeaponRows()[static_cast<std::size_t>(row - 1)];
    std::vector<int> ids;
    std::vector<std::string> rowNames;
    for (const TableColumn& column : TableColumns()) {
      if (column.weaponRow != row) continue;
      ids.push_back(column.control);
      rowNames.emplace_back(column.rowName);
      EXPECT_EQ(std::string(column.name),
                "武器" + std::to_string(row) + "." + std::string(column.rowName));
    }
    std::vector<int> want = {controls.label};
    want.insert(want.end(), controls.numbers.begin(), controls.numbers.end());
    want.insert(want.end(), {controls.firstSupply, controls.secondSupply, controls.typeList});
    want.insert(want.end(), controls.flags.begin(), controls.flags.end());
    EXPECT_EQ(ids, want) << "row " << row;
    EXPECT_EQ(rowNames.front(), "名前");
  }
}

// Where a name is made from the sheet's labels, each part is a text the sheet itself shows: a
// label, a group box's title or a check box's own text (a digit after a repeated label tells the
// boxes apart). The few controls without a label have names of their own.
TEST(TableColumns, LabelledNamesAreMadeOfTheSheetsOwnTexts) {
  std::set<std::string> texts;
  for (const ControlTemplate& control : UnitSheetTemplate().controls) {
    if (control.kind == ControlKind::kLabel || control.kind == ControlKind::kGroupBox ||
        control.kind == ControlKind::kCheckBox) {
      texts.emplace(control.text);
    }
  }
  const std::set<std::string> ownNames = {"番号", "名前", "画像番号"};
  const auto isRowName = [](const std::string& part) {
    return part.rfind("武器", 0) == 0 || part.rfind("クラス", 0) == 0;
  };
  for (const std::string& name : Names()) {
    if (name.rfind("その他.", 0) == 0) continue;  // the box without a title: no labels at all
    std::size_t start = 0;
    for (;;) {
      const std::size_t dot = name.find('.', start);
      std::string part =
          name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      if (!ownNames.count(part) && !isRowName(part)) {
        if (!texts.count(part) && !part.empty() && part.back() >= '1' && part.back() <= '4') {
          part.pop_back();
        }
        EXPECT_TRUE(texts.count(part)) << name << ": \"" << part << "\" is no text of the sheet";
      }
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
  }
}

}  // namespace

void PrintTo(const TableValue& value, std::ostream* out) {
  switch (value.kind) {
    case TableValueKind::kText:
      *out << "text \"" << value.text << '"';
      break;
    case TableValueKind::kNumber:
      *out << "number " << value.number;
      break;
    case TableValueKind::kFlag:
      *out << (value.flag ? "true" : "false");
      break;
  }
}

namespace {

// Each name belongs to its control: it is the name a screen reader gives that control (the
// template's accessible name), with "." for the blank, the flags of 特殊能力 and 補給 named by
// their own text alone, and the weapon label as the row's 名前. The box without a title, whose
// accessible names are bare control numbers, is left out.
std::string FromAccessibleName(std::string name) {
  for (const char* group : {"特殊能力 ", "補給 "}) {
    if (name.rfind(group, 0) == 0 && name.find("？") == std::string::npos) {
      return name.substr(std::string(group).size());
    }
  }
  if (name.rfind("武器", 0) == 0 && name.find(' ') == std::string::npos) return name + ".名前";
  const std::string supply = " 補給・装填 ";
  if (const std::size_t at = name.find(supply); at != std::string::npos) {
    name.replace(at, supply.size(), " 補給・装填");
  }
  for (char& c : name) {
    if (c == ' ') c = '.';
  }
  return name;
}

TEST(TableColumns, EachNameBelongsToItsControl) {
  int checked = 0;
  for (const TableColumn& column : TableColumns()) {
    if (column.source == TableSource::kPicture || column.name.rfind("その他.", 0) == 0) continue;
    const ControlTemplate* control = nullptr;
    for (const ControlTemplate& c : UnitSheetTemplate().controls) {
      if (c.id == column.control) control = &c;
    }
    ASSERT_NE(control, nullptr) << column.name;
    EXPECT_EQ(FromAccessibleName(control->accessibleName), column.name) << column.control;
    ++checked;
  }
  EXPECT_EQ(checked, 198 - 9);
}

const TableValue& ValueOf(const std::vector<TableValue>& row, std::string_view name) {
  const std::vector<TableColumn>& columns = TableColumns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == name) return row[i];
  }
  static const TableValue kMissing{TableValueKind::kText, "<no column>"};
  return kMissing;
}

TableValue Text(std::string text) { return {TableValueKind::kText, std::move(text)}; }
TableValue Number(std::int32_t number) { return {TableValueKind::kNumber, {}, number}; }
TableValue Flag(bool flag) { return {TableValueKind::kFlag, {}, 0, flag}; }

// The values are what the sheet shows: the lists' own entry texts (in the entry's letter case),
// the class names, the weapon label of a weapon that is not found.
TEST(TableRow, ValuesAreWhatTheSheetShows) {
  const FileImage units = MakeImage(
      UnitLine().Set(1, "first").Set(3, "AIR").Set(39, "Land").Build() + UnitLine()
                                                                             .Set(0, "41")
                                                                             .Set(1, "second")
                                                                             .Set(3, "air")
                                                                             .Set(4, "none of them")
                                                                             .Set(7, "3")
                                                                             .Set(9, "12")
                                                                             .Set(12, "\x81\x9B")
                                                                             .Set(13, "\x81\x9B ")
                                                                             .Set(33, "00000010")
                                                                             .Set(34, "10000000")
                                                                             .Set(39, "LAND")
                                                                             .Set(59, "gun")
                                                                             .Set(60, "mk1")
                                                                             .Set(62, "7")
                                                                             .Set(63, "none")
                                                                             .Set(64, "x")
                                                                             .Set(115, "103")
                                                                             .Build());
  std::vector<std::string> weapon(21, "5");
  weapon[0] = "gun";
  weapon[1] = "mk1";
  weapon[12] = "cannon";
  weapon[14] = "\x81\x9B";
  const FileImage weapons =
      MakeImage(test::WeaponLine({"x", "y",      "", "", "", "", "", "", "", "", "",
                                  "",  "Cannon", "", "", "", "", "", "", "", "-"}) +
                    test::WeaponLine(weapon),
                kWeaponImageCapacity);
  const UnitCatalog catalog = BuildCatalog(units.View(), weapons.View());
  UnitRecord record;
  SplitUnitLine(units.View(), *LocateUnit(catalog, units.View(), 1), record);
  std::vector<TableValue> row;
  TableRow(ShowUnit(record, catalog, WeaponScan(weapons.View())), catalog, row);
  ASSERT_EQ(row.size(), TableColumns().size());

  const struct {
    const char* name;
    TableValue want;
  } cases[] = {
      {"番号", Number(42)},
      {"名前", Text("second")},
      {"編成", Number(3)},
      {"ｶｳﾝﾄ", Number(120)},
      {"耐久", Number(0)},
      {"高度", Text("AIR")},  // the entry seen first, in its own letter case
      {"移動型", Text("none of them")},
      {"クラス1", Text(std::string(ClassNames()[7]))},  // 歩兵
      {"クラス2", Text("")},                            // "error" is in no class list
      {"クラス7", Text("Land")},
      {"ｽﾃﾙｽ", Flag(true)},
      {"隠蔽", Flag(false)},  // "○ " is not the marker
      {"武器1.名前", Text("gun : mk1")},
      {"武器1.射", Number(5)},
      {"武器1.武器タイプ", Text("Cannon")},
      {"武器1.補給・装填2", Number(7)},
      {"武器1.直", Flag(true)},
      {"武器1.間", Flag(false)},
      {"武器2.名前", Text("none : x")},  // not found: the keys, nothing else
      {"武器2.射", Number(0)},
      {"武器2.武器タイプ", Text("")},
      {"武器3.名前", Text("")},  // an empty slot
      {"その他.右1", Number(103)},
      {"画像番号", Number(103)},
  };
  for (const auto& c : cases) EXPECT_EQ(ValueOf(row, c.name), c.want) << c.name;
}

// The walk gives, unit after unit, what choosing each unit of the list in turn gives in the
// window: the data set's one unit, its line walked from the first byte, the weapon image scanned
// for every slot. A short line after a long one shows nothing of the long one.
// A walk may look its weapons up in an index it holds: a copy or a move would refer to the first.
static_assert(!std::is_copy_constructible_v<DataSetWalk> &&
              !std::is_move_constructible_v<DataSetWalk> &&
              !std::is_copy_assignable_v<DataSetWalk>);

TEST(DataSetWalk, PresentsEveryUnitAsChoosingItInTheWindowDoes) {
  const std::string longThenShort =
      UnitLine().Set(1, "Long").Set(3, "Sky").Set(59, "gun").Set(60, "a").Set(119, "9").Build() +
      UnitLine().Set(1, "Short").Build(5);
  const struct {
    const char* what;
    std::string units;
    std::string weapons;
  } sets[] = {
      {"awkward lines", test::AwkwardUnitFile(), test::AwkwardWeaponFile()},
      {"no weapon file content", test::AwkwardUnitFile(), ""},
      {"a short line after a long one", longThenShort, "gun,a,1,2,3\r\n"},
      {"no unit", "header\r\n", test::AwkwardWeaponFile()},
  };
  for (const auto& set : sets) {
    SCOPED_TRACE(set.what);
    DataSet window(MakeImage(set.units), MakeImage(set.weapons, kWeaponImageCapacity));
    ASSERT_TRUE(window.BuildCatalog());
    const UnitCatalog& catalog = window.Catalog();
    DataSetWalk walk(catalog, window.UnitView(), window.WeaponView());
    Presentation walked, shown;
    std::vector<TableValue> walkedRow, windowRow;
    std::size_t count = 0;
    while (walk.Next(walked)) {
      const auto index = static_cast<std::int32_t>(count++);
      ASSERT_TRUE(window.Show(index, WeaponScan(window.WeaponView()), shown)) << index;
      EXPECT_EQ(walked.sheet, shown.sheet) << "unit " << index;
      EXPECT_EQ(walked.selections, shown.selections) << "unit " << index;
      EXPECT_EQ(walked.pictureNumber, shown.pictureNumber) << "unit " << index;
      TableRow(walked, catalog, walkedRow);
      TableRow(shown, catalog, windowRow);
      EXPECT_EQ(walkedRow, windowRow) << "unit " << index;
    }
    EXPECT_EQ(count, catalog.units.size());
  }
}

}  // namespace
}  // namespace qb
