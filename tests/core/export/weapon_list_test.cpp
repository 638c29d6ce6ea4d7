#include "core/export/weapon_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/data/unit_walk.h"
#include "core/sheet/sheet_layout.h"
#include "core/sheet/unit_record.h"
#include "support/core/fixtures.h"
#include "support/core/record_copies.h"
#include "support/core/weapon_list_files.h"
#include "tools/bench_data_set.h"

namespace qb {
namespace {

using test::MakeImage;

struct Carrier {
  std::int32_t unit;
  int slot;
  bool operator==(const Carrier&) const = default;
};

int ColumnOf(const std::vector<TableColumn>& columns, std::string_view name) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The slots that find each line, worked out slot by slot with FindWeaponColumns (the lookup that
// choosing a unit makes): the line found is the one whose column 0 the found fields view.
std::map<std::int32_t, std::vector<Carrier>> CarriersByScan(const DataSet& dataSet,
                                                            const WeaponIndex& index) {
  std::map<Cursor, std::int32_t> lineAt;
  for (std::size_t i = 0; i < index.Lines().size(); ++i) {
    lineAt[index.Lines()[i].start] = static_cast<std::int32_t>(i);
  }
  const ImageView weapons = dataSet.WeaponView();
  std::map<std::int32_t, std::vector<Carrier>> carriers;
  test::UnitRecord record;
  for (std::size_t unit = 0; unit < dataSet.Catalog().units.size(); ++unit) {
    const auto line =
        LocateUnit(dataSet.Catalog(), dataSet.UnitView(), static_cast<std::int32_t>(unit));
    if (!line) continue;
    SplitUnitLine(dataSet.UnitView(), *line, record);
    for (int slot = 1; slot <= kWeaponRowCount; ++slot) {
      const std::string& key1 = record.fields[WeaponKeyColumn(slot)];
      const std::string& key2 = record.fields[WeaponKeyColumn(slot) + 1];
      WeaponColumns found;
      if (key1.empty() || !FindWeaponColumns(weapons, key1, key2, found)) continue;
      const Cursor start = static_cast<Cursor>(found.fields[0].data() - weapons.bytes);
      carriers[lineAt.at(start)].push_back({static_cast<std::int32_t>(unit), slot});
    }
  }
  return carriers;
}

// 搭載数, the carriers and each slot's line agree with the lookup slot by slot; every found line's
// values are those the sheet shows in the weapon row of a unit that carries it (the unit table's
// 武器k columns), and the carriers' 番号 and 名前 those of the sheet.
void ExpectListAsTheSheetShowsIt(const DataSet& dataSet) {
  const WeaponList list(dataSet);
  const std::map<std::int32_t, std::vector<Carrier>> expected =
      CarriersByScan(dataSet, list.Index());
  std::vector<std::vector<TableValue>> units;
  DataSetWalk walk(dataSet);
  Presentation shown;
  for (std::vector<TableValue> row; NextTableRow(walk, shown, row);) units.push_back(row);

  const std::vector<TableColumn>& columns = WeaponListColumns();
  std::vector<TableValue> row;
  for (std::int32_t line = 0; line < list.LineCount(); ++line) {
    SCOPED_TRACE("line " + std::to_string(list.Index().Lines()[line].lineNumber));
    const auto found = expected.find(line);
    const std::vector<Carrier> carriers =
        found != expected.end() ? found->second : std::vector<Carrier>();
    list.Row(line, row);
    ASSERT_EQ(row.size(), columns.size());
    EXPECT_EQ(row.back().number, static_cast<std::int32_t>(carriers.size()));
    EXPECT_EQ(list.Carried(line), static_cast<std::int32_t>(carriers.size()));
    std::vector<Carrier> listed;
    for (const WeaponCarrier& carrier : list.CarriersOf(line)) {
      listed.push_back({carrier.unit, carrier.slot});
      EXPECT_EQ(list.LineOfSlot(carrier.unit, carrier.slot), line);
      const std::vector<TableValue>& unit = units[static_cast<std::size_t>(carrier.unit)];
      EXPECT_EQ(carrier.number,
                unit[static_cast<std::size_t>(ColumnOf(TableColumns(), "番号"))].number);
      EXPECT_EQ(carrier.name,
                unit[static_cast<std::size_t>(ColumnOf(TableColumns(), "名前"))].text);
      // The weapon row of the carrying unit shows these very values.
      const std::string rowName = "武器" + std::to_string(carrier.slot) + ".";
      for (std::size_t c = 3; c + 1 < columns.size(); ++c) {
        std::string name = rowName + std::string(columns[c].name);
        if (columns[c].name == "補給・装填") name += "1";
        const int shown = ColumnOf(TableColumns(), name);
        ASSERT_GE(shown, 0) << name;
        EXPECT_EQ(row[c], unit[static_cast<std::size_t>(shown)]) << name;
      }
    }
    EXPECT_EQ(listed, carriers);
    if (!carriers.empty()) {
      EXPECT_EQ(list.Index().Lines()[line].reach, WeaponLineReach::kFound);
    }
  }
  // A slot that finds no line says so.
  for (std::size_t unit = 0; unit < units.size(); ++unit) {
    for (int slot = 1; slot <= kWeaponRowCount; ++slot) {
      const std::int32_t line = list.LineOfSlot(static_cast<std::int32_t>(unit), slot);
      if (line < 0) continue;
      const auto& carriers = expected.at(line);
      EXPECT_NE(std::find(carriers.begin(), carriers.end(),
                          Carrier{static_cast<std::int32_t>(unit), slot}),
                carriers.end());
    }
  }
}

DataSet SmallDataSet() {
  DataSet dataSet(MakeImage(test::WeaponListUnits()),
                  MakeImage(test::WeaponListWeapons(), kWeaponImageCapacity));
  dataSet.BuildCatalog();
  return dataSet;
}

TEST(WeaponList, ListsEveryCandidateLineWithItsReachAndTheSlotsThatFindIt) {
  const DataSet dataSet = SmallDataSet();
  const WeaponList list(dataSet);
  struct Expected {
    std::int32_t lineNumber;
    const char* key1;
    const char* key2;
    WeaponLineReach reach;
    std::int32_t sameKeysAs;
    std::int32_t carried;
  };
  const Expected expected[] = {
      {2, "gun", "mk1", WeaponLineReach::kFound, -1, 3},
      {3, "gun", "mk2", WeaponLineReach::kFound, -1, 1},
      {4, "stray", "", WeaponLineReach::kTooShort, -1, 0},
      {5, "gun", "mk1", WeaponLineReach::kSameKeysEarlier, 0, 0},
      {6, "short", "k", WeaponLineReach::kTooShort, -1, 0},
      {7, "short", "k", WeaponLineReach::kSameKeysEarlier, 4, 0},
      {8, "unused", "", WeaponLineReach::kFound, -1, 0},
  };
  ASSERT_EQ(list.LineCount(), static_cast<std::int32_t>(std::size(expected)));
  std::vector<TableValue> row;
  for (std::int32_t i = 0; i < list.LineCount(); ++i) {
    const WeaponLine& line = list.Index().Lines()[i];
    SCOPED_TRACE(line.lineNumber);
    EXPECT_EQ(line.lineNumber, expected[i].lineNumber);
    EXPECT_EQ(line.reach, expected[i].reach);
    EXPECT_EQ(line.sameKeysAs, expected[i].sameKeysAs);
    list.Row(i, row);
    EXPECT_EQ(row[0].number, expected[i].lineNumber);
    EXPECT_EQ(row[1].text, expected[i].key1);
    EXPECT_EQ(row[2].text, expected[i].key2);
    EXPECT_EQ(row.back().number, expected[i].carried);
  }
  // Unit A carries gun mk1 twice, unit C once; B's short weapon, its slot without key 1 and its
  // missing weapon find nothing.
  std::vector<std::pair<std::int32_t, int>> carriers;
  for (const WeaponCarrier& carrier : list.CarriersOf(0)) {
    carriers.emplace_back(carrier.unit, carrier.slot);
  }
  EXPECT_EQ(carriers, (std::vector<std::pair<std::int32_t, int>>{{0, 1}, {0, 2}, {2, 5}}));
  EXPECT_EQ(list.CarriersOf(0)[2].number, 8);
  EXPECT_EQ(list.CarriersOf(0)[2].name, "C");
  EXPECT_EQ(list.LineOfSlot(1, 1), -1);  // short : k, too short to be found
  EXPECT_EQ(list.LineOfSlot(1, 2), 1);
  EXPECT_EQ(list.LineOfSlot(1, 3), -1);  // key 1 empty
  EXPECT_EQ(list.LineOfSlot(1, 4), -1);  // no such weapon
  EXPECT_EQ(list.LineOfSlot(1, 5), -1);  // empty
  EXPECT_EQ(list.LineOfSlot(3, 1), -1);  // no such unit
  EXPECT_EQ(list.LineOfSlot(0, 6), -1);
  // The values as the row shows them: numbers parsed (x is 0), the type as the list holds it,
  // the flags by the true marker.
  list.Row(1, row);
  const std::vector<TableColumn>& columns = WeaponListColumns();
  EXPECT_EQ(row[ColumnOf(columns, "射")].number, 3);
  EXPECT_EQ(row[ColumnOf(columns, "火")].number, 0);
  EXPECT_EQ(row[ColumnOf(columns, "武器タイプ")].text, "Gun");
  EXPECT_EQ(row[ColumnOf(columns, "補給・装填")].number, 7);
  EXPECT_FALSE(row[ColumnOf(columns, "直")].flag);
  EXPECT_TRUE(row[ColumnOf(columns, "間")].flag);
  ExpectListAsTheSheetShowsIt(dataSet);
}

TEST(WeaponList, NamesItsColumnsByTheSheetsHeadings) {
  std::vector<std::string_view> names;
  for (const TableColumn& column : WeaponListColumns()) names.push_back(column.name);
  EXPECT_EQ(names, (std::vector<std::string_view>{
                       "行", "キー1", "キー2", "射", "火", "高",         "低",         "硬",
                       "軟", "海",    "潜",    "ミ", "破", "武器タイプ", "補給・装填", "直",
                       "間", "メ",    "攻",    "防", "Ｅ", "移",         "搭載数"}));
  EXPECT_TRUE(WeaponListColumns()[2].group.empty());
  EXPECT_FALSE(WeaponListColumns()[3].group.empty());
}

// The largest data set, and the same with stray words, short lines and second copies of lines.
TEST(WeaponList, AgreesWithTheLookupForEverySlotOfTheBenchmarkData) {
  const bench_data::BenchFiles files = bench_data::MakeBenchFiles();
  std::string awkward;
  for (std::size_t at = 0, n = 0; at < files.weapons.size(); ++n) {
    const std::size_t end = files.weapons.find('\n', at) + 1;
    const std::string line = files.weapons.substr(at, end - at);
    at = end;
    if (n % 97 == 0) awkward += line.substr(0, line.find(',')) + "\r\n";
    if (n % 89 == 0) awkward += line.substr(0, line.rfind(',')) + "\r\n";
    awkward += line;
    if (n % 83 == 0) awkward += line;
  }
  const std::string* const weaponFiles[] = {&files.weapons, &awkward};
  for (const std::string* weapons : weaponFiles) {
    DataSet dataSet(MakeImage(files.units),
                    MakeImage(*weapons, static_cast<std::int32_t>(weapons->size()) + 64));
    dataSet.BuildCatalog();
    ExpectListAsTheSheetShowsIt(dataSet);
  }
}

}  // namespace
}  // namespace qb
