#include "core/export/data_set_diff.h"

#include <gtest/gtest.h>

#include <new>
#include <span>
#include <string>
#include <vector>

#include "core/data/game_text.h"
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
      // The list shows the first entry equal to a text ignoring ASCII letter case, so what the
      // second unit shows changed with the first unit's line; its own line did not change.
      {"a list entry the line did not change",
       {{"a", "10", "", "LOW"}, {"b", "10", "", "low"}},
       {{"a", "10", "", "low"}, {"b", "10", "", "low"}},
       "",
       "",
       {"ユニット 変更 1 a 高度 LOW>low"}},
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

// A unit line for the pairing cases: its name and a few values that tell it from the others (a
// unit of the game holds a few dozen): 耐久 (8), ｶｳﾝﾄ (9), 索敵 (22 to 26), and 番号 (0) when
// given.
std::string Held(const std::string& name, const std::string& values,
                 const std::string& number = "") {
  UnitLine line;
  line.Set(1, name);
  if (!number.empty()) line.Set(0, number);
  const int columns[] = {8, 9, 22, 23, 24, 25, 26};
  std::size_t at = 0;
  for (const int column : columns) {
    const std::size_t end = values.find(' ', at);
    line.Set(column, values.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return line.Build();
}

struct PairingCase {
  const char* what;
  std::vector<std::string> before;  // unit lines
  std::vector<std::string> after;
  std::vector<std::string> rows;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line;
  return file;
}

TEST(DiffDataSets, PairsUnitsByWhatTheyHold) {
  const std::string a = Held("a", "40 3 5 6 7");
  const std::string b = Held("b", "55 2 9 9 1");
  const std::string c = Held("c", "70 1 2 2 2");
  const std::string x = Held("x", "31 4 1 0 8");
  const std::string y = Held("y", "90 8 3 3 3");
  const std::string n = Held("n", "12 6 4 1 9");
  const PairingCase cases[] = {
      {"a rename beside an insert: the new unit added, the old one renamed",
       {a, b, c},
       {a, n, Held("b2", "55 2 9 9 1"), c},
       {"ユニット 追加 2 n", "ユニット 変更 3 b2 名前 b>b2"}},
      {"a swap: one unit stays, the other moved",
       {a, b, c},
       {b, a, c},
       {"ユニット 移動 2 a 位置 1>2"}},
      {"a move over a distance, a value changed on the way",
       {x, a, b, c, y},
       {a, b, c, y, Held("x", "35 4 1 0 8")},
       {"ユニット 移動 5 x 位置 1>5", "ユニット 変更 5 x 耐久 31>35"}},
      {"two renamed units in one stretch, a new one before them",
       {a, x, y, c},
       {a, n, Held("x2", "31 4 1 0 8"), Held("y2", "90 8 3 3 4"), c},
       {"ユニット 追加 2 n", "ユニット 変更 3 x2 名前 x>x2", "ユニット 変更 4 y2 名前 y>y2",
        "ユニット 変更 4 y2 索敵.地 3>4"}},
      {"a copy of a unit inserted next to it under a new name",
       {a, b, c},
       {a, Held("b copy", "55 2 9 9 1"), b, c},
       {"ユニット 追加 2 b copy"}},
      {"a renumbering after an insert at the top: each unit its 番号",
       {Held("a", "40 3 5 6 7", "0"), Held("b", "55 2 9 9 1", "1")},
       {Held("n", "12 6 4 1 9", "0"), Held("a", "40 3 5 6 7", "1"), Held("b", "55 2 9 9 1", "2")},
       {"ユニット 追加 1 n", "ユニット 変更 2 a 番号 1>2", "ユニット 変更 3 b 番号 2>3"}},
      // A list shows the first entry equal to a text ignoring ASCII letter case, so the new
      // first unit changes the entry the others show; their lines say the same as before.
      {"a spelling that changes in another line",
       {UnitLine().Set(1, "a").Set(4, "Track").Build(),
        UnitLine().Set(1, "b").Set(4, "Track").Build()},
       {UnitLine().Set(1, "n").Set(4, "TRACK").Build(),
        UnitLine().Set(1, "a").Set(4, "Track").Build(),
        UnitLine().Set(1, "b").Set(4, "Track").Build()},
       {"ユニット 追加 1 n"}},
      // A copy of a later unit inserted before a unit that keeps its place, beside a removal and
      // a rename: the names around it may pair across it, but a unit where it stood is no move.
      {"a unit that keeps its place among pairs that cross it",
       {a, b, c, x, y, n, Held("m", "77 7 7 7 7")},
       {a, b, n, x, Held("y2", "90 8 3 3 3"), Held("m", "77 7 7 7 7"), n},
       {"ユニット 削除 3 c", "ユニット 削除 5 y", "ユニット 追加 5 y2", "ユニット 追加 7 n"}},
      {"unrelated units in a stretch are removed and added, not paired",
       {a, x, c},
       {a, y, c},
       {"ユニット 削除 2 x", "ユニット 追加 2 y"}},
      {"a unit the line of which changed in a column no table column shows",
       {a, UnitLine().Set(1, "h").Set(10, "1").Set(77, "x").Build()},
       {a, UnitLine().Set(1, "h").Set(10, "2").Set(77, "y").Build()},
       {"ユニット 変更 2 h 列 10 1>2", "ユニット 変更 2 h 列 77 x>y"}},
  };
  for (const PairingCase& c : cases) {
    const DataSet before = MakeSet(Joined(c.before), "");
    const DataSet after = MakeSet(Joined(c.after), "");
    EXPECT_EQ(Rows(DiffDataSets(before, after)), Lines(c.rows)) << c.what;
  }
}

// Many units of one name, each with values of its own: renaming the first and the last changes
// two units, not one per unit (as pairing the first with the first would).
TEST(DiffDataSets, RenamingTheFirstAndTheLastOfManyUnitsOfOneNameChangesTwo) {
  constexpr int kUnits = 2500;
  std::string earlier;
  std::string later;
  for (int i = 0; i < kUnits; ++i) {
    const std::string values = std::to_string(i % 250 + 1) + " " + std::to_string(i / 250 + 1) +
                               " " + std::to_string(i % 7);
    earlier += Held("t", values);
    later += Held(i == 0 ? "first" : i == kUnits - 1 ? "last" : "t", values);
  }
  const DataSetDiff diff = DiffDataSets(MakeSet(earlier, ""), MakeSet(later, ""));
  EXPECT_EQ(diff.units, (DiffCounts{2, 0, 0, kUnits - 2}));
  EXPECT_EQ(Rows(diff),
            Lines({"ユニット 変更 1 first 名前 t>first", "ユニット 変更 2500 last 名前 t>last"}));
}

// Several units of one name, one of them removed and another changed: the unit whose line is
// the same pairs first, then the others of that name in order (README's rule), never a unit with
// its neighbour's values.
TEST(DiffDataSets, AmongUnitsOfOneNameTheSameLinePairsFirst) {
  const DataSet before = MakeSet(Held("t", "10 1") + Held("t", "20 2") + Held("t", "30 3"), "");
  const DataSet after = MakeSet(Held("t", "20 2") + Held("t", "35 3"), "");
  EXPECT_EQ(Rows(DiffDataSets(before, after)),
            Lines({"ユニット 削除 1 t", "ユニット 変更 2 t 耐久 30>35"}));
}

// A weapon whose only change is a flag: one row, the flag's.
TEST(DiffDataSets, AWeaponWhoseOnlyChangeIsAFlagIsChanged) {
  std::vector<std::string> columns = {"gun", "A", "5", "1", "1", "1",  "1",
                                      "1",   "1", "1", "1", "1", "砲", "10"};
  const std::string earlier = WeaponLine(columns, 22);
  columns.resize(15);
  columns[14] = std::string(kTrueMarker);
  const std::string later = WeaponLine(columns, 22);
  const DataSetDiff diff = DiffDataSets(MakeSet("", earlier), MakeSet("", later));
  EXPECT_EQ(Rows(diff), "武器 変更 1 gun : A 直 false>true\n");
  EXPECT_EQ(diff.weapons, (DiffCounts{1, 0, 0, 0}));
}

// The columns the game reads that no column of the table shows, found from the sheet's layout.
TEST(DiffDataSets, ComparesEveryUnitColumnNoTableColumnShows) {
  const std::span<const int> hidden = DiffHiddenUnitColumns();
  EXPECT_EQ(std::vector<int>(hidden.begin(), hidden.end()),
            (std::vector<int>{2, 10, 11, 27, 28, 29, 30, 31, 61, 65, 69, 73, 77}));
}

// A unit added or removed carries its 番号, 兵器型 and five weapons for the notes; every unit row
// its 番号.
TEST(DiffDataSets, AnAddedUnitCarriesItsNumberTypeAndWeapons) {
  const std::string gun = Weapon("gun", "5");
  const DataSet before = MakeSet(UnitLine().Set(0, "4").Set(1, "a").Build(), gun);
  const DataSet after = MakeSet(
      UnitLine().Set(0, "4").Set(1, "a").Build() +
          UnitLine().Set(0, "9").Set(1, "n").Set(6, "Tank").Set(59, "gun").Set(60, "A").Build(),
      gun);
  const DataSetDiff diff = DiffDataSets(before, after);
  ASSERT_EQ(diff.rows.size(), 1u);
  const DiffRow& row = diff.rows[0];
  EXPECT_EQ(row.number, 10);
  ASSERT_GE(row.detail, 0);
  const DiffUnitDetail& detail = diff.details[row.detail];
  EXPECT_EQ(diff.texts[detail.weaponType], "Tank");
  EXPECT_EQ(diff.texts[detail.weapons[0]], "gun : A");
  EXPECT_EQ(detail.weapons[1], 0);
  const DiffSources sources{{"a/weapon.dat", "a/warm.dat"}, {"b/weapon.dat", "b/warm.dat"}};
  const std::string notes = FormatDiff(DiffFormat::kMarkdown, diff, sources, true, kAsIs).value();
  EXPECT_NE(notes.find("## 追加\n\n- n（位置 2・番号 10）: 兵器型 Tank、武器1 gun : A\n"),
            std::string::npos)
      << notes;
}

// 30,000 alike units of one name (450 million pairs of equal names) take time near linear in
// their number, and renaming the first and the last of them still changes two.
TEST(DiffDataSets, ThirtyThousandUnitsOfOneNameTakeNoWorkPerPair) {
  constexpr int kUnits = 30000;
  std::string earlier;
  std::string later;
  const std::string line = UnitLine().Set(1, "t").Build(3);
  for (int i = 0; i < kUnits; ++i) earlier += line;
  later = UnitLine().Set(1, "first").Build(3);
  for (int i = 2; i < kUnits; ++i) later += line;
  later += UnitLine().Set(1, "last").Build(3);
  const DataSetDiff diff = DiffDataSets(MakeSet(earlier, ""), MakeSet(later, ""));
  EXPECT_EQ(diff.units, (DiffCounts{2, 0, 0, kUnits - 2}));
  EXPECT_EQ(Rows(diff),
            Lines({"ユニット 変更 1 first 名前 t>first", "ユニット 変更 30000 last 名前 t>last"}));
}

// Names that mean something to each form: a quote to CSV and JSON, the marks of Markdown to the
// change notes (a comma cannot stand in a name: it ends the column); each form writes them so
// that they read back as typed.
TEST(FormatDiff, WritesNamesSoThatEachFormReadsThemBackAsTyped) {
  const DataSet before = MakeSet(UnitFile({{"a\"b"}}), "");
  const DataSet after = MakeSet(UnitFile({{"[x]_y", "11"}}), "");
  const DataSetDiff diff = DiffDataSets(before, after);
  const DiffSources sources{{"old/weapon.dat", "old/warm.dat"}, {"new/weapon.dat", "new/warm.dat"}};
  const auto format = [&](DiffFormat form) {
    return FormatDiff(form, diff, sources, true, kAsIs).value();
  };
  EXPECT_EQ(format(DiffFormat::kCsv),
            "\xEF\xBB\xBF種類,状態,位置,名前,項目,変更前,変更後\r\n"
            "ユニット,変更,1,[x]_y,名前,\"a\"\"b\",[x]_y\r\n"
            "ユニット,変更,1,[x]_y,耐久,10,11\r\n");
  const std::string json = format(DiffFormat::kJson);
  EXPECT_NE(
      json.find("\"units\": {\"変更\": 1, \"追加\": 0, \"削除\": 0, \"移動\": 0, \"変更なし\": 0}"),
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
            "### \\[x\\]\\_y（位置 1・番号 1）\n\n"
            "- 名前: a\"b → \\[x\\]\\_y\n"
            "- 耐久: 10 → 11\n");
  EXPECT_EQ(GroupedCount(2683), "2,683");
  EXPECT_EQ(CountsLine(DiffCounts{1, 2, 3, 4, 5}), "変更 1・追加 2・削除 3・移動 5（変更なし 4）");
  EXPECT_EQ(GroupedCount(1234567), "1,234,567");
  EXPECT_EQ(GroupedCount(999), "999");
}

// The data as it is in CSV and JSON, a field with a bare line feed quoted as every line end is;
// in the change notes a control character of the data is written as "\xNN".
TEST(FormatDiff, CarriesTheDataAsItIsAndEscapesItsControlCharactersInTheNotes) {
  DataSetDiff diff;
  DiffRow row;
  row.state = DiffState::kChanged;
  row.item = 1;
  row.position = 1;
  row.number = 1;
  row.name = diff.texts.Add("a\nb");
  row.before = {TableValueKind::kText, diff.texts.Add("x\x1B[2Jy")};
  row.after = {TableValueKind::kText, diff.texts.Add("z")};
  diff.rows.push_back(row);
  diff.units.changed = 1;
  const DiffSources sources{{"new\nline/weapon.dat", "w"}, {"b", "w"}};
  const std::string csv = FormatDiff(DiffFormat::kCsv, diff, sources, true, kAsIs).value();
  EXPECT_NE(csv.find("ユニット,変更,1,\"a\nb\",名前,x\x1B[2Jy,z\r\n"), std::string::npos) << csv;
  const std::string json = FormatDiff(DiffFormat::kJson, diff, sources, true, kAsIs).value();
  EXPECT_NE(json.find("\"名前\": \"a\\u000ab\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"変更前\": \"x\\u001b[2Jy\""), std::string::npos) << json;
  const std::string notes = FormatDiff(DiffFormat::kMarkdown, diff, sources, true, kAsIs).value();
  EXPECT_NE(notes.find("- 変更前: new\\\\x0aline/weapon.dat、w\n"), std::string::npos) << notes;
  EXPECT_NE(notes.find("### a\\\\x0ab（位置 1・番号 1）\n"), std::string::npos) << notes;
  EXPECT_NE(notes.find("- 名前: x\\\\x1b\\[2Jy → z\n"), std::string::npos) << notes;
}

// A decoder that fails makes no table: nothing instead of a part of one.
TEST(FormatDiff, GivesNothingWhenTheTextCannotBeMade) {
  const DataSetDiff diff =
      DiffDataSets(MakeSet(UnitFile({{"a"}}), ""), MakeSet(UnitFile({{"b"}}), ""));
  const TextDecoder failing = [](std::string_view) -> std::string_view { throw std::bad_alloc(); };
  const DiffSources sources{{"a", "b"}, {"c", "d"}};
  for (const DiffFormat form : {DiffFormat::kCsv, DiffFormat::kJson, DiffFormat::kMarkdown}) {
    EXPECT_FALSE(FormatDiff(form, diff, sources, true, failing).has_value());
  }
}

}  // namespace
}  // namespace qb
