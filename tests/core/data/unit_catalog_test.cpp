/*
 * Builds small unit and weapon files in memory and checks the catalog that BuildCatalog makes from
 * them. A unit line gives an entry of name and tag, the tag being the number of its line from 0,
 * and offers some of its columns to lists of distinct texts; a weapon line offers its column 12.
 * The tests of BuildCatalog go through Build, which wraps both texts as images and hands on their
 * views. The last test fills no catalog and checks only which list belongs to which column.
 */
#include "core/data/unit_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/core/fixtures.h"

namespace qb {
namespace {

using test::UnitLine;
using test::WeaponLine;
using Texts = std::vector<std::string>;

// Followed by MakeImage's sentinel, which holds unit-line bytes: a walk past the length would
// list a unit named "○".
FileImage Image(std::string_view bytes) {
  return test::MakeImage(bytes, static_cast<std::int32_t>(bytes.size()) + 64);
}

UnitCatalog Build(std::string_view unitBytes, std::string_view weaponBytes = {}) {
  // Both images are gone when Build returns, so the catalog must hold copies of its texts and not
  // refer into the files.
  const FileImage units = Image(unitBytes);
  const FileImage weapons = Image(weaponBytes);
  return BuildCatalog(units.View(), weapons.View());
}

TEST(BuildCatalog, TagsCountEveryLine) {
  const std::string bytes =
      "header,line\r\n"
      "\r\n" +
      UnitLine().Set(1, "First").Build() + "0,NotAUnit,x\r\n" +
      UnitLine().Set(1, "Second").Build() + UnitLine().Set(1, "Second").Set(0, "other").Build();
  const UnitCatalog catalog = Build(bytes);
  EXPECT_EQ(catalog.units, (std::vector<UnitEntry>{{"First", 2}, {"Second", 4}, {"Second", 5}}));
}

TEST(BuildCatalog, LineEndsOtherThanCrLfCountLinesAlike) {
  for (const char* lineEnd : {"\n", "\r"}) {
    const std::string bytes = std::string("header") + lineEnd + lineEnd +
                              UnitLine().Set(1, "A").Build(120, lineEnd) +
                              UnitLine().Set(1, "B").Build(120, "");  // last line unterminated
    EXPECT_EQ(Build(bytes).units, (std::vector<UnitEntry>{{"A", 2}, {"B", 3}}))
        << (lineEnd[0] == '\n' ? "LF" : "CR");
  }
}

// Each text names its own column, so a list fed from a wrong one shows which. Columns 7, 38 and 41
// are filled too: they lie next to columns with a list and must turn up nowhere.
TEST(BuildCatalog, EachColumnFeedsItsList) {
  UnitLine line;
  line.Set(1, "Tank").Set(3, "c3").Set(4, "c4").Set(5, "c5").Set(6, "c6");
  line.Set(7, "c7").Set(38, "c38").Set(39, "c39").Set(40, "c40").Set(41, "c41");
  const UnitCatalog catalog = Build(line.Build());
  EXPECT_EQ(catalog.altitude.Entries(), Texts{"c3"});
  EXPECT_EQ(catalog.movementType.Entries(), Texts{"c4"});
  EXPECT_EQ(catalog.thinkingType.Entries(), Texts{"c5"});
  EXPECT_EQ(catalog.unitType.Entries(), Texts{"c6"});
  EXPECT_EQ(catalog.column39.Entries(), Texts{"c39"});
  EXPECT_EQ(catalog.column40.Entries(), Texts{"c40"});
  EXPECT_TRUE(catalog.weaponTypes.Entries().empty());
}

// Fourteen altitudes leave nine entries, and the first spelling stays: Sky stands for SKY and sky.
// Folding byte by byte would make \x83\x41 equal to \x83\x61, so the comparison has to leave trail
// bytes alone. An empty column is a value too, listed once.
TEST(BuildCatalog, ValueListsHoldDistinctTextsInFirstSeenOrder) {
  const char* altitudes[] = {
      "Sky",      "SKY",      "Ground", "sky",
      "\x82\x60", "\x82\x81",  // full-width Ａ and ａ: not folded
      "\x83\x41", "\x83\x61",  // ア and ヂ: trail bytes 'A' and 'a'
      "\x83\x63", "\x83\x43",  // ツ and イ: trail bytes 'c' and 'C'
      "",         "",         "ground", "\x83\x41",
  };
  std::string bytes;
  for (const char* altitude : altitudes) bytes += UnitLine().Set(3, altitude).Build();
  EXPECT_EQ(Build(bytes).altitude.Entries(),
            (Texts{"Sky", "Ground", "\x82\x60", "\x82\x81", "\x83\x41", "\x83\x61", "\x83\x63",
                   "\x83\x43", ""}));
}

// GUN on w3 differs from Gun only in letter case and adds nothing. Ghost is left out because its
// column 0 is empty. The empty line after it does not end the reading, or Bomb would be absent.
TEST(BuildCatalog, WeaponTypesAtFirstUse) {
  const std::string weapons =
      "header\r\n" + WeaponLine({"w1", "", "", "", "", "", "", "", "", "", "", "", "Gun"}) +
      WeaponLine({"w2", "", "", "", "", "", "", "", "", "", "", "", "Missile"}) +
      WeaponLine({"", "", "", "", "", "", "", "", "", "", "", "", "Ghost"}) + "\r\n" +
      WeaponLine({"w3", "", "", "", "", "", "", "", "", "", "", "", "GUN"}) +
      WeaponLine({"w4", "", "", "", "", "", "", "", "", "", "", "", "Bomb"});
  const UnitCatalog catalog = Build(UnitLine().Build(), weapons);
  // "header" is a weapon line by its column 0; it has no column 12.
  EXPECT_EQ(catalog.weaponTypes.Entries(), (Texts{"Gun", "Missile", "Bomb"}));
}

// Build(n) writes columns 0 to n - 1. A column that is there but empty offers the empty text; one
// cut off offers nothing. So thinkingType gets t1, nothing from FiveColumns, an empty text from
// TwentyColumns and t5 from TrailingComma. FortyColumns ends with column 39, which still counts,
// and has no column 40.
TEST(BuildCatalog, ShortUnitLinesOfferNothingForMissingColumns) {
  const std::string bytes =
      UnitLine()
          .Set(1, "Full")
          .Set(3, "a1")
          .Set(4, "m1")
          .Set(5, "t1")
          .Set(6, "u1")
          .Set(39, "x1")
          .Set(40, "y1")
          .Build() +
      UnitLine().Set(1, "FiveColumns").Set(3, "a2").Set(4, "m2").Build(5) +
      UnitLine().Set(1, "TwentyColumns").Set(6, "u3").Set(7, "seven").Set(8, "eight").Build(20) +
      UnitLine().Set(1, "FortyColumns").Set(39, "x4").Build(40) +
      UnitLine().Set(1, "TrailingComma").Set(5, "t5").Build(7);  // column 6 is the empty last one
  const UnitCatalog catalog = Build(bytes);
  // A line cut short still makes a unit entry; only the lists of its absent columns go without.
  EXPECT_EQ(catalog.units.size(), 5u);
  EXPECT_EQ(catalog.altitude.Entries(), (Texts{"a1", "a2", ""}));
  EXPECT_EQ(catalog.movementType.Entries(), (Texts{"m1", "m2", ""}));
  EXPECT_EQ(catalog.thinkingType.Entries(), (Texts{"t1", "", "t5"}));
  EXPECT_EQ(catalog.unitType.Entries(), (Texts{"u1", "u3", ""}));
  EXPECT_EQ(catalog.column39.Entries(), (Texts{"x1", "x4"}));
  EXPECT_EQ(catalog.column40.Entries(), Texts{"y1"});
}

// Column 12 may be the last of 13 and is read there, as Bomb shows, but when empty it offers
// nothing, unlike an empty column of a unit line.
TEST(BuildCatalog, ShortWeaponLinesOfferNothing) {
  const std::string weapons =
      WeaponLine({"w1", "", "", "", "", "", "", "", "", "", "", "", "Gun"}) +
      WeaponLine({"ShortWeapon"}, 10) +
      WeaponLine({"EmptyLastColumn", "", "", "", "", "", "", "", "", "", "", "", ""}, 13) +
      WeaponLine({"w4", "", "", "", "", "", "", "", "", "", "", "", "Bomb"}, 13);
  EXPECT_EQ(Build("", weapons).weaponTypes.Entries(), (Texts{"Gun", "Bomb"}));
}

TEST(BuildCatalog, EmptyImagesGiveAnEmptyCatalog) {
  EXPECT_EQ(Build("", ""), UnitCatalog{});
  // Default views, with no image behind them, have to work like images of length 0.
  EXPECT_EQ(BuildCatalog({}, {}), UnitCatalog{});
  EXPECT_EQ(Build("just,a,header\r\n\r\n"), UnitCatalog{});
}

TEST(BuildCatalog, EachBuildIsFresh) {
  const std::string first = UnitLine().Set(1, "Old").Set(3, "OldSky").Build();
  const std::string second = UnitLine().Set(1, "New").Set(3, "NewSky").Build();
  const std::string weapons = WeaponLine({"w", "", "", "", "", "", "", "", "", "", "", "", "Gun"});
  const UnitCatalog once = Build(second, weapons);
  // The result is not needed: were anything kept from one build to the next, Old or OldSky would
  // turn up in the build that follows.
  Build(first, weapons);
  EXPECT_EQ(Build(second, weapons), once);
  EXPECT_EQ(once.units, (std::vector<UnitEntry>{{"New", 0}}));
  EXPECT_EQ(once.altitude.Entries(), (Texts{"NewSky"}));
}

// Addresses are compared, not contents, since the lists here are all empty and so would be equal.
// Column 12 has a list in a weapon line but none in a unit line, so the two lookups cannot stand
// in for each other.
TEST(UnitCatalog, EachListIsFoundByItsColumn) {
  UnitCatalog catalog;
  struct Case {
    int column;
    const ValueList* list;
  } unitColumns[] = {
      {3, &catalog.altitude},
      {4, &catalog.movementType},
      {5, &catalog.thinkingType},
      {6, &catalog.unitType},
      {39, &catalog.column39},
      {40, &catalog.column40},
      {0, nullptr},
      {1, nullptr},
      {7, nullptr},
      {33, nullptr},
      {38, nullptr},
      {41, nullptr},
      {12, nullptr},
      {-1, nullptr},
      {120, nullptr},
  };
  for (const Case& c : unitColumns) EXPECT_EQ(catalog.UnitColumnList(c.column), c.list) << c.column;
  EXPECT_EQ(catalog.WeaponColumnList(12), &catalog.weaponTypes);
  for (const int column : {-1, 0, 1, 11, 13, 20}) {
    EXPECT_EQ(catalog.WeaponColumnList(column), nullptr) << column;
  }
}

}  // namespace
}  // namespace qb
