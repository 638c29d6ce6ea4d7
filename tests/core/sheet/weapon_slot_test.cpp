/*
 * Checks the path from a unit's weapon keys to the controls of a weapon row. A unit record names
 * up to five weapons by two keys each; the lookup takes the first line of the weapon file with
 * those keys, and its columns fill the label, numbers, type, first supply and flags of the slot's
 * row. The second supply comes from the unit itself and appears even when the weapon is not found.
 * RowShown reads a row back from the presentation so that it can be compared with an expected Row.
 */
#include "core/sheet/weapon_slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sheet/show_unit.h"
#include "support/core/fixtures.h"
#include "support/core/record_copies.h"
#include "support/core/sheet_rows.h"

namespace qb {
namespace {

using test::UnitRecord;
using test::WeaponRecord;

using test::WeaponRowControls;
using test::WeaponRows;

using test::MakeImage;
using test::UnitLine;
using test::WeaponLine;

// Texts are compared as Shift-JIS bytes. This two-byte character is the one that switches a flag
// on.
constexpr const char* kMaru = "\x81\x9B";       // ○
// Looks almost the same but has another second byte, so a flag column holding it must stay off.
constexpr const char* kBigCircle = "\x81\xFC";  // ◯ (U+25EF)

// A weapon line: the keys, ten numbers, a type, a supply number and seven flags.
std::string Weapon(const std::string& key1, const std::string& key2,
                   const std::vector<std::string>& numbers, const std::string& type,
                   const std::string& supply, const std::vector<std::string>& flags,
                   int count = 21) {
  std::vector<std::string> columns = {key1, key2};
  columns.insert(columns.end(), numbers.begin(), numbers.end());
  // Pads or cuts to twelve columns, so the type lands in column 12, the supply in 13 and the flags
  // in 14 to 20, however few numbers were given. With {"8"}, column 2 is "8" and columns 3 to 11
  // are empty.
  columns.resize(12);
  columns.push_back(type);
  columns.push_back(supply);
  columns.insert(columns.end(), flags.begin(), flags.end());
  // Flags not given are off but present, so that column 20 can be read.
  columns.resize(21, "-");
  // A count of 20 drops column 20 and makes the line too short to be found. A count of 22 adds a
  // comma after column 20, which lets an empty column 20 be read.
  return WeaponLine(columns, count);
}

const std::vector<std::string> kTen = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

// The last line of the file has no line end; the image's bytes after it are a sentinel that a
// read past the end would append to column 20.
std::string LastLine() {
  // The last flag is set, so column 20 holds the marker and nothing else. One extra byte read from
  // behind the image would turn that flag off. The two characters cut off below are the line end.
  std::string line = Weapon("last", "z", {"8"}, "", "", {"", "", "", "", "", "", kMaru});
  return line.substr(0, line.size() - 2);
}

// The weapon file of the lookup cases, line by line.
std::string WeaponFile() {
  // The order of the lines matters, because the first line with matching keys decides. The first
  // "dup" line must win over the second, and the 20-column "short" line must come before the
  // complete one to hide it. The stray word and the empty lines stand before other weapons so that
  // the lookup has to get past them.
  return "stray\r\n"  // one word, no column 1
         "\r\n" +
         Weapon("", "mk1", {"9", "9"}, "Cannon", "9", {kMaru}) +  // empty column 0
         Weapon("gun", "mk1", kTen, "cannon", "500", {kMaru, "", kMaru, "", kMaru, "", kMaru}) +
         "\r\n" + Weapon("nokey2", "", {"21", "22"}, "Missile", "7", {"", kMaru}) +
         Weapon("dup", "k", {"1"}, "Cannon", "1", {kMaru}) +
         Weapon("dup", "k", {"2"}, "Missile", "2", {"", kMaru}) +
         Weapon("short", "k", kTen, "Cannon", "5", {kMaru, kMaru, kMaru, kMaru, kMaru, kMaru}, 20) +
         Weapon("short", "k", kTen, "Cannon", "5",
                {kMaru, kMaru, kMaru, kMaru, kMaru, kMaru, kMaru}) +
         Weapon("end20", "k", kTen, "Cannon", "5", {kMaru, kMaru, kMaru, kMaru, kMaru, kMaru, ""}) +
         Weapon("end20x", "k", kTen, "Cannon", "5", {kMaru, kMaru, kMaru, kMaru, kMaru, kMaru, ""},
                22) +
         Weapon("flags", "f", {}, "", "",
                {kMaru, kBigCircle, "o", "1", "\x81\x9B ", " \x81\x9B", kMaru}) +
         Weapon("nums", "n",
                {"12", "", "-1", "1.5", "1 2", " 12", "12 ", "007", "\x82\x50\x82\x51", "+3"},
                "Missile", "99999", {}) +
         Weapon("\xB6\xC9\xDD", "x", {"4"}, "", "", {}) +  // ｶﾉﾝ, half-width
         LastLine();
}

// What a row shows of its weapon. The defaults describe a cleared row: no text, zeros, no type
// selected and all flags off. The second supply is left out because it belongs to the unit and is
// checked on its own.
struct Row {
  std::string label;
  std::array<std::int32_t, 10> numbers{};
  std::int32_t firstSupply = 0;
  int typeIndex = -1;
  std::array<bool, 7> flags{};
};

// The label stays a parameter because a weapon that is not found still shows its keys, as in
// "short : k"; just an empty key 1 leaves the label empty too.
Row Cleared(std::string label) { return Row{std::move(label)}; }

// `slot` counts from 1 to 5, the table of rows from 0.
Row RowShown(const Presentation& p, int slot) {
  const WeaponRowControls& controls = WeaponRows()[slot - 1];
  Row row;
  row.label = p.sheet.Text(controls.label);
  for (int i = 0; i < 10; ++i) row.numbers[i] = p.sheet.Int(controls.numbers[i]);
  row.firstSupply = p.sheet.Int(controls.firstSupply);
  row.typeIndex = p.SelectionOf(controls.typeList);
  for (int i = 0; i < 7; ++i) row.flags[i] = p.sheet.Check(controls.flags[i]);
  return row;
}

// Compares part by part, so that a failure tells which group of controls is wrong.
void ExpectRow(const Row& shown, const Row& want) {
  EXPECT_EQ(shown.label, want.label);
  EXPECT_EQ(shown.numbers, want.numbers);
  EXPECT_EQ(shown.firstSupply, want.firstSupply);
  EXPECT_EQ(shown.typeIndex, want.typeIndex);
  EXPECT_EQ(shown.flags, want.flags);
}

// The order of adding sets the selection index: Cannon is 0 and Missile is 1. The gun's line says
// "cannon" and is still expected at 0, so types match without regard to ASCII case, while the
// weapon keys do not.
UnitCatalog Catalog() {
  UnitCatalog catalog;
  catalog.weaponTypes.Add("Cannon");
  catalog.weaponTypes.Add("Missile");
  return catalog;
}

TEST(ShowWeaponSlot, LookupCases) {
  const FileImage weapons = MakeImage(WeaponFile(), kWeaponImageCapacity);
  const UnitCatalog catalog = Catalog();
  const Row gun{"gun : mk1",
                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                500,
                0,
                {true, false, true, false, true, false, true}};
  const Row shortK{"short : k",
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                   5,
                   0,
                   {true, true, true, true, true, true, true}};
  // Column 20 is present but empty: the weapon counts as found, and its last flag is off.
  const Row end20x{"end20x : k",
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                   5,
                   0,
                   {true, true, true, true, true, true, false}};

  // Members left out of a wanted row keep their cleared defaults, so {21, 22} means eight more
  // zeros. In the "numbers" case a column counts only if it is made of ASCII digits alone: "12"
  // gives 12 and "007" gives 7, while the empty text, "-1", "1.5", "+3", the full-width digits and
  // those with a blank all give 0.
  struct Case {
    const char* what;
    std::string key1, key2;
    bool found;
    Row want;
  } cases[] = {
      {"found past a stray word, an empty line and an empty column 0", "gun", "mk1", true, gun},
      {"empty key 1: cleared, no lookup", "", "mk1", false, Cleared("")},
      {"empty key 2 matches an empty column 1",
       "nokey2",
       "",
       true,
       {"nokey2 : ", {21, 22}, 7, 1, {false, true}}},
      {"the first of two equal lines", "dup", "k", true, {"dup : k", {1}, 1, 0, {true}}},
      {"a 20-column first match hides a complete one", "short", "k", false, Cleared("short : k")},
      {"empty column 20 without a further comma", "end20", "k", false, Cleared("end20 : k")},
      {"empty column 20 with a further comma", "end20x", "k", true, end20x},
      {"flags only for the exact marker",
       "flags",
       "f",
       true,
       {"flags : f", {}, 0, -1, {true, false, false, false, false, false, true}}},
      {"numbers", "nums", "n", true, {"nums : n", {12, 0, 0, 0, 0, 0, 0, 7, 0, 0}, 99999, 1, {}}},
      {"key 1 in another ASCII case", "GUN", "mk1", false, Cleared("GUN : mk1")},
      {"key 2 in another ASCII case", "gun", "MK1", false, Cleared("gun : MK1")},
      {"full-width key", "\x82\x87\x82\x95\x82\x8E", "mk1", false,  // ｇｕｎ
       Cleared("\x82\x87\x82\x95\x82\x8E : mk1")},
      {"full-width against half-width", "\x83\x4A\x83\x6D\x83\x93", "x", false,  // カノン
       Cleared("\x83\x4A\x83\x6D\x83\x93 : x")},
      {"half-width key as written",
       "\xB6\xC9\xDD",
       "x",
       true,
       {"\xB6\xC9\xDD : x", {4}, 0, -1, {}}},
      {"key 2 with a blank", "gun", "mk1 ", false, Cleared("gun : mk1 ")},
      {"the last line, without a line end",
       "last",
       "z",
       true,
       {"last : z", {8}, 0, -1, {false, false, false, false, false, false, true}}},
      {"the stray word itself", "stray", "", false, Cleared("stray : ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitRecord unit;
    // Columns 59 and 60 are the keys of slot 1, and column 62 is its second supply.
    unit.fields[59] = c.key1;
    unit.fields[60] = c.key2;
    unit.fields[62] = "77";
    // New for each case, so that nothing found by an earlier case can make a later one pass.
    WeaponRecord working;
    Presentation shown;
    ShowWeaponSlot(1, unit, catalog, WeaponScan(weapons.View()), working, shown);
    // The stray word shows the difference between an empty column and a missing one: "nokey2" with
    // an empty key 2 is found because its line has a column 1, "stray" is not because its line has
    // none.
    ExpectRow(RowShown(shown, 1), c.want);
    EXPECT_EQ(shown.sheet.Int(1047), 77);  // the second supply box, in every case
    // The slot does no lookup for an empty key 1, so there is no answer to compare in that case.
    if (!c.key1.empty()) {
      WeaponRecord record;
      EXPECT_EQ(FindWeapon(weapons.View(), c.key1, c.key2, record), c.found);
    }
  }
}

TEST(FindWeapon, FillsTheRecordFromTheMatchingLine) {
  const FileImage weapons = MakeImage(WeaponFile(), kWeaponImageCapacity);
  WeaponRecord record;
  ASSERT_TRUE(FindWeapon(weapons.View(), "gun", "mk1", record));
  EXPECT_EQ(record.fields[0], "gun");
  EXPECT_EQ(record.fields[11], "10");
  EXPECT_EQ(record.fields[12], "cannon");
  EXPECT_EQ(record.fields[20], kMaru);
  // The record still holds the gun from the lookup above, so a match must come from the file's
  // bytes and not from fields left over in it.
  for (const char* bytes : {"", "\r\n", "\r\n\r\n", "stray", ",a,b\r\n"}) {
    const FileImage image = MakeImage(bytes, kWeaponImageCapacity);
    EXPECT_FALSE(FindWeapon(image.View(), "STALE", kMaru, record)) << '"' << bytes << '"';
  }
}

// A weapon that is not found shows nothing of whatever the lookups read before it.
TEST(ShowUnit, NotFoundWeaponsShowNothingOfOtherWeapons) {
  const FileImage weapons = MakeImage(WeaponFile(), kWeaponImageCapacity);
  const UnitCatalog catalog = Catalog();
  UnitLine line;
  // Slots 2 and 3 miss right after a hit, one on a line that is too short and one on keys the file
  // lacks, so leftovers of the gun would show there. Slot 4 asks for the gun again to prove that
  // the misses do not disturb a later lookup. Slot 5 has no key 1.
  const char* slots[5][2] = {
      {"gun", "mk1"}, {"short", "k"}, {"missing", "x"}, {"gun", "mk1"}, {"", "mk1"}};
  // Each slot takes four columns of the unit line, starting at 59. For slot 5, k is 4: the keys
  // are in columns 75 and 76 and the supply is in 78.
  for (int k = 0; k < 5; ++k) {
    line.Set(59 + 4 * k, slots[k][0]).Set(60 + 4 * k, slots[k][1]);
    line.Set(62 + 4 * k, std::to_string(k + 1));
  }
  const FileImage unitImage = MakeImage(line.Build());
  UnitRecord record;
  SplitUnitLine(unitImage.View(), 0, record);
  const Presentation shown = ShowUnit(record, catalog, WeaponScan(weapons.View()));
  const Row gun{"gun : mk1",
                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                500,
                0,
                {true, false, true, false, true, false, true}};
  ExpectRow(RowShown(shown, 1), gun);
  ExpectRow(RowShown(shown, 2), Cleared("short : k"));
  ExpectRow(RowShown(shown, 3), Cleared("missing : x"));
  ExpectRow(RowShown(shown, 4), gun);
  ExpectRow(RowShown(shown, 5), Cleared(""));
  // The supplies 1 to 5 must show in all five rows, including the three whose weapon is cleared.
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(shown.sheet.Int(WeaponRows()[k].secondSupply), k + 1) << "slot " << k + 1;
  }
}

// Five weapons, each with its own value in every column, one per slot; flag f alone is set, for
// each f in turn, so that no two boxes can be swapped unnoticed.
TEST(ShowUnit, EachWeaponColumnReachesItsRowControl) {
  UnitCatalog catalog;
  // The name's digit equals the index the type gets, so "type3" is expected as selection 3.
  for (int k = 0; k < 5; ++k) catalog.weaponTypes.Add("type" + std::to_string(k));
  for (int flag = 0; flag < 7; ++flag) {
    SCOPED_TRACE("flag " + std::to_string(flag));
    std::string file;
    UnitLine line;
    for (int k = 0; k < 5; ++k) {
      std::vector<std::string> numbers;
      // The ranges of the weapons do not overlap: the first has 10 to 19, the last 50 to 59.
      // Together with supplies from 800 and from 900, a value in the wrong control cannot look
      // right by chance.
      for (int i = 0; i < 10; ++i) numbers.push_back(std::to_string(10 * (k + 1) + i));
      std::vector<std::string> flags(7, "-");
      // The other six flags hold "-", which is present but not the marker, so they must stay off.
      flags[flag] = kMaru;
      // Listed backwards so that the type index differs from the row number.
      file = Weapon("w" + std::to_string(k), "v", numbers, "type" + std::to_string(4 - k),
                    std::to_string(900 + k), flags) +
             file;
      // Slot k asks for "w" and k, while the file lists w4 first. A row filled by the position of
      // the line instead of by its keys would show the wrong weapon.
      line.Set(59 + 4 * k, "w" + std::to_string(k)).Set(60 + 4 * k, "v");
      line.Set(62 + 4 * k, std::to_string(800 + k));
    }
    const FileImage weapons = MakeImage(file, kWeaponImageCapacity);
    const FileImage unitImage = MakeImage(line.Build());
    UnitRecord record;
    SplitUnitLine(unitImage.View(), 0, record);
    const Presentation shown = ShowUnit(record, catalog, WeaponScan(weapons.View()));
    for (int k = 0; k < 5; ++k) {
      const WeaponRowControls& row = WeaponRows()[static_cast<std::size_t>(k)];
      EXPECT_EQ(shown.sheet.Text(row.label), "w" + std::to_string(k) + " : v");
      for (int i = 0; i < 10; ++i) EXPECT_EQ(shown.sheet.Int(row.numbers[i]), 10 * (k + 1) + i);
      EXPECT_EQ(shown.sheet.Int(row.firstSupply), 900 + k);
      EXPECT_EQ(shown.sheet.Int(row.secondSupply), 800 + k);
      // Weapon k has the type 4 - k, so row 1 selects index 4 and row 5 selects index 0.
      EXPECT_EQ(shown.SelectionOf(row.typeList), 4 - k);
      for (int f = 0; f < 7; ++f) EXPECT_EQ(shown.sheet.Check(row.flags[f]), f == flag) << f;
    }
  }
}

}  // namespace
}  // namespace qb
