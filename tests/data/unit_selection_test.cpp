/*
 * Checks the way back from a unit's index to the byte where its line starts. The tests join an
 * image from text pieces, let BuildCatalog collect the units, and compare LocateUnit's cursor with
 * an offset worked out from the sizes of those pieces. Others pair a catalog with an image it was
 * not built from, or fill one by hand, to reach tags that match no line.
 */
#include "data/unit_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "support/core/fixtures.h"

namespace qb {
namespace {

using test::UnitLine;

FileImage Image(std::string_view bytes) {
  return test::MakeImage(bytes, static_cast<std::int32_t>(bytes.size()) + 64);
}

// Steps over field 0 and reads field 1, where the tests put the name. The cursor is a copy, so the
// caller's stays at the line start.
std::string NameAt(const FileImage& image, Cursor cursor) {
  const RecordScanner scanner(image.View());
  std::string name;
  scanner.SkipFields(cursor, 1);
  scanner.ReadField(cursor, name);
  return name;
}

TEST(LocateUnit, EachEntryLandsOnItsLineStart) {
  const std::string header = "header\r\n\r\n";
  const std::string a = UnitLine().Set(1, "A").Build();
  const std::string b = UnitLine().Set(1, "B").Build(120, "\n");
  const std::string other = "not,a,unit\r\n";
  const std::string twin = UnitLine().Set(1, "A").Set(0, "twin").Build(120, "");
  const FileImage image = Image(header + a + b + other + twin);
  const UnitCatalog catalog = BuildCatalog(image.View(), {});
  ASSERT_EQ(catalog.units.size(), 3u);

  // The header is 10 bytes, so the first unit starts at 10. The line that is no unit takes 12
  // bytes but no index, so it counts only in the third offset.
  const Cursor starts[] = {
      static_cast<Cursor>(header.size()),
      static_cast<Cursor>(header.size() + a.size()),
      static_cast<Cursor>(header.size() + a.size() + b.size() + other.size()),
  };
  for (std::int32_t index = 0; index < 3; ++index) {
    const std::optional<Cursor> cursor = LocateUnit(catalog, image.View(), index);
    ASSERT_TRUE(cursor.has_value()) << index;
    EXPECT_EQ(*cursor, starts[index]) << index;
    // Units 0 and 2 are both named "A": the name alone could not tell them apart, the offset above
    // does.
    EXPECT_EQ(NameAt(image, *cursor), catalog.units[index].name) << index;
  }
}

TEST(LocateUnit, IndexWithoutAnEntryFindsNothing) {
  const FileImage image = Image(UnitLine().Build() + UnitLine().Build());
  const UnitCatalog catalog = BuildCatalog(image.View(), {});
  // Two units give the valid indexes 0 and 1, so 2 is the first one past the end.
  for (std::int32_t index : {-1, 2, 3, 1000, INT32_MIN, INT32_MAX}) {
    EXPECT_FALSE(LocateUnit(catalog, image.View(), index)) << index;
    EXPECT_FALSE(LocateUnit(UnitCatalog{}, image.View(), index)) << index;
  }
  EXPECT_FALSE(LocateUnit(UnitCatalog{}, image.View(), 0));
  EXPECT_FALSE(LocateUnit(UnitCatalog{}, {}, 0));
}

TEST(LocateUnit, TagsBeyondTheImageFindNothing) {
  // A catalog of a longer image, used with a shorter one: the walk stops at the image's end.
  const FileImage longer = Image("x\r\ny\r\n" + UnitLine().Build() + UnitLine().Build());
  const UnitCatalog catalog = BuildCatalog(longer.View(), {});
  ASSERT_EQ(catalog.units.size(), 2u);
  const FileImage shorter = Image("x\r\ny\r\n" + UnitLine().Build());
  // "x\r\ny\r\n" is 6 bytes long, so unit 0 starts at 6 in both images. Unit 1 would start just
  // where the shorter one ends.
  EXPECT_EQ(LocateUnit(catalog, shorter.View(), 0), Cursor{6});
  EXPECT_FALSE(LocateUnit(catalog, shorter.View(), 1));
  const FileImage empty = Image("");
  EXPECT_FALSE(LocateUnit(catalog, empty.View(), 0));

  UnitCatalog huge;
  huge.units.push_back({"far", INT32_MAX});
  EXPECT_FALSE(LocateUnit(huge, shorter.View(), 0));
}

TEST(LocateUnit, NegativeTagWalksNoLine) {
  UnitCatalog catalog;
  catalog.units.push_back({"odd", -1});
  const FileImage image = Image(UnitLine().Build());
  // With no line to walk, the cursor stays at 0, the first line. In the empty image below, 0 is
  // already the end, so nothing is found.
  EXPECT_EQ(LocateUnit(catalog, image.View(), 0), Cursor{0});
  const FileImage empty = Image("");
  EXPECT_FALSE(LocateUnit(catalog, empty.View(), 0));
}

}  // namespace
}  // namespace qb
