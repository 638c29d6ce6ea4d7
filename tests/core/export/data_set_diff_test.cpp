#include "core/export/data_set_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/export/data_set_diff_format.h"
#include "support/core/awkward_data_set.h"
#include "support/core/fixtures.h"

namespace qb {
namespace {

using test::MakeImage;
using test::UnitLine;
using test::WeaponLine;

const TextDecoder kAsIs = [](std::string_view bytes) { return bytes; };

// A unit of the cases: its name, 耐久 (column 8), the keys of its first weapon (empty: none)
// and 高度 (column 3).
struct Unit {
  std::string name;
  std::string durability = "10";
  std::string weapon = "";
  std::string altitude = "";
};

std::string UnitFile(const std::vector<Unit>& units) {
  std::string file;
  for (const Unit& unit : units) {
    UnitLine line;
    line.Set(1, unit.name).Set(8, unit.durability).Set(3, unit.altitude);
    if (!unit.weapon.empty()) line.Set(59, unit.weapon).Set(60, "A");
    file += line.Build();
  }
  return file;
}

// A weapon "key1 : A" with 射 (column 2); the comma after column 20 lets the lookup find it.
std::string Weapon(const std::string& key1, const std::string& range) {
  return WeaponLine({key1, "A", range}, 22);
}

DataSet MakeSet(const std::string& units, const std::string& weapons) {
  DataSet dataSet(MakeImage(units), MakeImage(weapons, kWeaponImageCapacity));
  dataSet.BuildCatalog();
  return dataSet;
}

// Each listed row in one line: subject, state, position, name, then the item with its values
// ("耐久 10>20"), and " w" for a unit's value from "warm.dat".
std::string Rows(const DataSetDiff& diff, bool withWeaponValues = true) {
  std::string rows;
  for (const DiffRow& row : diff.rows) {
    if (!DiffRowShown(row, withWeaponValues)) continue;
    std::string text = std::string(DiffSubjectName(row.subject)) + " " +
                       std::string(DiffStateName(row.state)) + " " + std::to_string(row.position) +
                       " " + diff.texts[row.name];
    if (row.item >= 0) {
      text += " " + std::string(DiffItemName(row)) + " " +
              DiffValueText(row.before, diff.texts, kAsIs) + ">" +
              DiffValueText(row.after, diff.texts, kAsIs);
    }
    if (row.fromWeaponFile) text += " w";
    rows += text + "\n";
  }
  return rows;
}

struct DiffCase {
  const char* what;
  std::vector<Unit> before;
  std::vector<Unit> after;
  std::string beforeWeapons;
  std::string afterWeapons;
  std::vector<std::string> rows;
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(DiffDataSets, FindsWhatAChangeAddedRemovedAndChanged) {
  const std::string gun5 = Weapon("gun", "5");
  const DiffCase cases[] = {
      {"the same set", {{"a"}, {"b"}, {"c"}}, {{"a"}, {"b"}, {"c"}}, gun5, gun5, {}},
      {"a value changed",
       {{"a"}, {"b"}, {"c"}},
       {{"a"}, {"b", "20"}, {"c"}},
       gun5,
       gun5,
       {"ユニット 変更 2 b 耐久 10>20"}},
      {"a unit inserted at the start",
       {{"a"}, {"b"}},
       {{"n"}, {"a"}, {"b"}},
       "",
       "",
       {"ユニット 追加 1 n"}},
      {"a unit inserted in the middle",
       {{"a"}, {"b"}},
       {{"a"}, {"n"}, {"b"}},
       "",
       "",
       {"ユニット 追加 2 n"}},
      {"a unit inserted at the end, the others still matched",
       {{"a"}, {"b", "20"}},
       {{"a"}, {"b", "30"}, {"n"}},
       "",
       "",
       {"ユニット 変更 2 b 耐久 20>30", "ユニット 追加 3 n"}},
      {"a unit removed: its place in the earlier list",
       {{"a"}, {"x"}, {"b"}},
       {{"a"}, {"b"}},
       "",
       "",
       {"ユニット 削除 2 x"}},
      {"two of the same name, the second changed",
       {{"t"}, {"t"}},
       {{"t"}, {"t", "20"}},
       "",
       "",
       {"ユニット 変更 2 t 耐久 10>20"}},
      {"every name changed (a translation)",
       {{"a"}, {"b", "20"}},
       {{"A"}, {"B", "30"}},
       "",
       "",
       {"ユニット 変更 1 A 名前 a>A", "ユニット 変更 2 B 名前 b>B",
        "ユニット 変更 2 B 耐久 20>30"}},
      {"a set before the change with no units",
       {},
       {{"a"}, {"b"}},
       "",
       "",
       {"ユニット 追加 1 a", "ユニット 追加 2 b"}},
      {"unrelated sets: paired by position, the rest removed",
       {{"a"}, {"b"}, {"c"}},
       {{"x"}, {"y", "30"}},
       "",
       "",
       {"ユニット 変更 1 x 名前 a>x", "ユニット 変更 2 y 名前 b>y", "ユニット 変更 2 y 耐久 10>30",
        "ユニット 削除 3 c"}},
      {"a weapon line changed: the weapon, and the unit that carries it from warm.dat",
       {{"a", "10", "gun"}, {"b"}},
       {{"a", "10", "gun"}, {"b"}},
       gun5,
       Weapon("gun", "6"),
       {"ユニット 変更 1 a 武器1.射 5>6 w", "武器 変更 1 gun : A 射 5>6"}},
      {"a unit naming another weapon: its line changed, not warm.dat",
       {{"a", "10", "gun"}},
       {{"a", "10", "cannon"}},
       gun5 + Weapon("cannon", "8"),
       gun5 + Weapon("cannon", "8"),
       {"ユニット 変更 1 a 武器1.名前 gun : A>cannon : A", "ユニット 変更 1 a 武器1.射 5>8"}},
      {"a weapon added, one removed: lines in their own file",
       {{"a"}},
       {{"a"}},
       gun5 + Weapon("old", "1"),
       gun5 + Weapon("mid", "2") + Weapon("new", "3"),
       {"武器 削除 2 old : A", "武器 追加 2 mid : A", "武器 追加 3 new : A"}},
      {"a removed weapon stands after the one before it",
       {{"a"}},
       {{"a"}},
       Weapon("w1", "1") + Weapon("w2", "2") + Weapon("w3", "3"),
       Weapon("w1", "1") + Weapon("w3", "4"),
       {"武器 削除 2 w2 : A", "武器 変更 2 w3 : A 射 3>4"}},
      {"a pair given twice: the line after the first changes nothing",
       {},
       {},
       gun5 + Weapon("gun", "7"),
       gun5 + Weapon("gun", "9"),
       {}},
      {"a pair given twice: the first line decides",
       {},
       {},
       gun5 + Weapon("gun", "7"),
       Weapon("gun", "6") + Weapon("gun", "7"),
       {"武器 変更 1 gun : A 射 5>6"}},
      {"a number written another way reads the same",
       {},
       {},
       Weapon("gun", "05"),
       Weapon("gun", "5"),
       {}},
      {"a weapon line cut short is none the lookup finds",
       {},
       {},
       gun5,
       WeaponLine({"gun", "A", "5"}, 20),
       {"武器 削除 1 gun : A"}},
      // The list shows the first entry equal to a text ignoring ASCII letter case: the
      // second unit's line is the same, but what it shows changed with the first unit's.
      {"a list entry the line did not change",
       {{"a", "10", "", "LOW"}, {"b", "10", "", "low"}},
       {{"a", "10", "", "low"}, {"b", "10", "", "low"}},
       "",
       "",
       {"ユニット 変更 1 a 高度 LOW>low", "ユニット 変更 2 b 高度 LOW>low"}},
  };
  for (const DiffCase& c : cases) {
    const DataSet before = MakeSet(UnitFile(c.before), c.beforeWeapons);
    const DataSet after = MakeSet(UnitFile(c.after), c.afterWeapons);
    EXPECT_EQ(Rows(DiffDataSets(before, after)), Lines(c.rows)) << c.what;
  }
}

TEST(DiffDataSets, CountsEachUnitAndWeaponOnce) {
  const DataSet before = MakeSet(UnitFile({{"a", "10", "gun"}, {"b"}, {"c", "10", "gun"}, {"x"}}),
                                 Weapon("gun", "5") + Weapon("old", "1") + Weapon("same", "1"));
  const DataSet after =
      MakeSet(UnitFile({{"a", "10", "gun"}, {"b", "11"}, {"c", "10", "gun"}, {"n"}, {"m"}}),
              Weapon("gun", "6") + Weapon("same", "1"));
  const DataSetDiff diff = DiffDataSets(before, after);
  // x and n pair by position (changed); m is added. a and c changed only through "gun".
  EXPECT_EQ(diff.units, (DiffCounts{4, 1, 0, 0}));
  EXPECT_EQ(diff.unitsInLines, (DiffCounts{2, 1, 0, 2}));
  EXPECT_EQ(diff.weapons, (DiffCounts{1, 0, 1, 1}));
  EXPECT_EQ(Rows(diff, false),
            Lines({"ユニット 変更 2 b 耐久 10>11", "ユニット 変更 4 n 名前 x>n",
                   "ユニット 追加 5 m", "武器 変更 1 gun : A 射 5>6", "武器 削除 2 old : A"}));
}

// Files of modders with everything odd in them: against themselves nothing differs; with a unit
// added after the last line (which had no line end) only that unit does.
TEST(DiffDataSets, ReadsAwkwardFilesAsTheWindowShowsThem) {
  const std::string units = test::AwkwardUnitFile();
  const std::string weapons = test::AwkwardWeaponFile();
  const DataSet before = MakeSet(units, weapons);
  const DataSetDiff same = DiffDataSets(before, MakeSet(units, weapons));
  EXPECT_TRUE(same.rows.empty());
  EXPECT_EQ(same.units.unchanged, static_cast<std::int32_t>(before.Catalog().units.size()));

  const std::string extra = UnitLine().Set(1, "extra").Build();
  const DataSetDiff added = DiffDataSets(before, MakeSet(units + "\r\n" + extra, weapons));
  EXPECT_EQ(Rows(added),
            "ユニット 追加 " + std::to_string(before.Catalog().units.size() + 1) + " extra\n");
}

// Names that mean something to each form: a quote to CSV and JSON, the marks of Markdown to the
// change notes (a comma cannot stand in a name: it ends the column); each form writes them so
// that they read back as typed.
TEST(FormatDiff, WritesNamesSoThatEachFormReadsThemBackAsTyped) {
  const DataSet before = MakeSet(UnitFile({{"a\"b"}}), "");
  const DataSet after = MakeSet(UnitFile({{"[x]_y", "11"}}), "");
  const DataSetDiff diff = DiffDataSets(before, after);
  const DiffSources sources{{"old/weapon.dat", "old/warm.dat"}, {"new/weapon.dat", "new/warm.dat"}};
  const auto format = [&](DiffFormat form) { return FormatDiff(form, diff, sources, true, kAsIs); };
  EXPECT_EQ(format(DiffFormat::kCsv),
            "\xEF\xBB\xBF種類,状態,位置,名前,項目,変更前,変更後\r\n"
            "ユニット,変更,1,[x]_y,名前,\"a\"\"b\",[x]_y\r\n"
            "ユニット,変更,1,[x]_y,耐久,10,11\r\n");
  const std::string json = format(DiffFormat::kJson);
  EXPECT_NE(json.find("\"units\": {\"変更\": 1, \"追加\": 0, \"削除\": 0, \"変更なし\": 0}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"項目\": \"名前\", \"変更前\": \"a\\\"b\", \"変更後\": \"[x]_y\"}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"項目\": \"耐久\", \"変更前\": 10, \"変更後\": 11}"), std::string::npos)
      << json;
  EXPECT_EQ(format(DiffFormat::kMarkdown),
            "# 変更点\n\n"
            "- 変更前: old/weapon.dat、old/warm.dat\n"
            "- 変更後: new/weapon.dat、new/warm.dat\n"
            "- ユニット: 変更 1・追加 0・削除 0（変更なし 0）\n"
            "- 武器: 変更 0・追加 0・削除 0（変更なし 0）\n\n"
            "## 変更\n\n"
            "### \\[x\\]\\_y（位置 1）\n\n"
            "- 名前: a\"b → \\[x\\]\\_y\n"
            "- 耐久: 10 → 11\n");
  EXPECT_EQ(GroupedCount(2683), "2,683");
  EXPECT_EQ(GroupedCount(1234567), "1,234,567");
  EXPECT_EQ(GroupedCount(999), "999");
}

}  // namespace
}  // namespace qb
