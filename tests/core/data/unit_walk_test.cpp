/*
 * Checks two ways from a catalog entry to the start of its line in the unit file: LocateUnit,
 * which answers one question by itself, and UnitWalk, one object asked for many entries in turn.
 * The tags are line numbers, so both turn a tag into a byte offset, or into nothing if there is no
 * such entry or line. UnitWalk is held to the answers of LocateUnit, and LocateUnit to offsets
 * worked out from the text, so the first tests mean something only while the later ones pass.
 */
#include "core/data/unit_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/core/fixtures.h"

namespace qb {
namespace {

using test::UnitLine;

// The length stays that of the text while the buffer is 64 bytes larger, so a walk has to stop at
// the length.
FileImage Image(std::string_view bytes) {
  return test::MakeImage(bytes, static_cast<std::int32_t>(bytes.size()) + 64);
}

// Every entry asked in `order` gives exactly what LocateUnit gives for it.
void ExpectSameAsLocateUnit(const UnitCatalog& catalog, const FileImage& image,
                            const std::vector<std::int32_t>& order) {
  // One walk answers the whole order, so whatever it keeps from one question meets the next; a new
  // walk for each index would test first questions only.
  UnitWalk walk(catalog, image.View());
  for (const std::int32_t index : order) {
    EXPECT_EQ(walk.Locate(index), LocateUnit(catalog, image.View(), index)) << "entry " << index;
  }
}

// In a catalog built from an image the tags ascend with the index, so this order goes forward
// through the file.
std::vector<std::int32_t> InListOrder(const UnitCatalog& catalog) {
  std::vector<std::int32_t> order;
  for (std::size_t i = 0; i < catalog.units.size(); ++i)
    order.push_back(static_cast<std::int32_t>(i));
  return order;
}

TEST(UnitWalk, GivesWhatLocateUnitGivesForEveryEntryOfAnyFile) {
  const std::string a = UnitLine().Set(1, "A").Build();
  const std::string twin = UnitLine().Set(1, "A").Set(0, "7").Build();
  const struct {
    const char* what;
    std::string bytes;
  } files[] = {
      {"units only", a + twin + a},
      {"header, empty lines and other lines between the units",
       "header\r\n\r\n" + a + "not,a,unit\r\n\r\n" + twin + "\r\n" + a},
      {"LF line ends", UnitLine().Build(120, "\n") + "x\n\n" + UnitLine().Build(120, "\n")},
      {"CR line ends", UnitLine().Build(120, "\r") + "x\r\r" + UnitLine().Build(120, "\r")},
      {"mixed line ends and a last line without one", UnitLine().Build(120, "\n") + "\r" +
                                                          UnitLine().Build(120, "\r\n") +
                                                          UnitLine().Build(40, "")},
      {"short unit lines", UnitLine().Build(3) + UnitLine().Build(59) + UnitLine().Build(119)},
      {"no unit at all", "header\r\nx,y\r\n"},
      {"empty", ""},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.what);
    const FileImage image = Image(file.bytes);
    const UnitCatalog catalog = BuildCatalog(image.View(), {});
    std::vector<std::int32_t> order = InListOrder(catalog);
    ExpectSameAsLocateUnit(catalog, image, order);
    // Asked again from the end back to the start, and past both ends.
    std::vector<std::int32_t> backwards(order.rbegin(), order.rend());
    // With three units the order becomes -1, 3, 2, 1, 0, 0, the last two asking for the same entry
    // twice running. With no unit it is -1, 0, 0, and none of these is an entry.
    backwards.insert(backwards.begin(), {-1, static_cast<std::int32_t>(order.size())});
    backwards.push_back(0);
    ExpectSameAsLocateUnit(catalog, image, backwards);
  }
}

// Tags that do not ascend, or lie beyond the image, never come from a catalog of the same image;
// the walk still answers as LocateUnit does and reads nothing beyond the image.
TEST(UnitWalk, TagsOutOfOrderOrBeyondTheImageAnswerAsLocateUnit) {
  // Five lines, 0 to 4: h, A, an empty one, B, and C without a line end.
  const FileImage image =
      Image("h\r\n" + UnitLine().Set(1, "A").Build() + "\r\n" + UnitLine().Set(1, "B").Build() +
            UnitLine().Set(1, "C").Build(120, ""));
  UnitCatalog catalog;
  // The order steps back from 3 to 1, leaves the image at 9 and is inside it again at 4, and does
  // the same around 1000. INT32_MAX followed by INT32_MIN would overflow a 32-bit difference
  // between tags.
  for (const std::int32_t tag : {3, 1, 4, 9, 4, -2, 0, 1000, 3, INT32_MAX, INT32_MIN, 1}) {
    catalog.units.push_back({"u", tag});
  }
  ExpectSameAsLocateUnit(catalog, image, InListOrder(catalog));
}

// Reads column 1 through RecordScanner, which tests the offset as a place to read from. Fewer than
// two columns give an empty text. The views lead into the image; the result is a copy.
std::string NameAt(const FileImage& image, Cursor cursor) {
  std::string_view columns[2];
  const int count = RecordScanner(image.View()).ViewFields(cursor, 2, columns);
  return count == 2 ? std::string(columns[1]) : std::string();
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

  // The first offset is 10: 8 bytes of header with its CR LF and 2 of the empty line. The last one
  // includes the line that has no entry but does have bytes. Two units are named A, so only the
  // offset tells entry 0 from entry 2.
  const Cursor starts[] = {
      static_cast<Cursor>(header.size()),
      static_cast<Cursor>(header.size() + a.size()),
      static_cast<Cursor>(header.size() + a.size() + b.size() + other.size()),
  };
  for (std::int32_t index = 0; index < 3; ++index) {
    const std::optional<Cursor> cursor = LocateUnit(catalog, image.View(), index);
    ASSERT_TRUE(cursor.has_value()) << index;
    EXPECT_EQ(*cursor, starts[index]) << index;
    EXPECT_EQ(NameAt(image, *cursor), catalog.units[index].name) << index;
  }
}

// Two units make 0 and 1 the only entries, so 2 is the first index past the end. An empty catalog
// has no entry 0 either, with or without an image.
TEST(LocateUnit, IndexWithoutAnEntryFindsNothing) {
  const FileImage image = Image(UnitLine().Build() + UnitLine().Build());
  const UnitCatalog catalog = BuildCatalog(image.View(), {});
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
  EXPECT_EQ(LocateUnit(catalog, shorter.View(), 0), Cursor{6});
  EXPECT_FALSE(LocateUnit(catalog, shorter.View(), 1));
  const FileImage empty = Image("");
  EXPECT_FALSE(LocateUnit(catalog, empty.View(), 0));

  UnitCatalog huge;
  // The tag asks for far more lines than the three there are, so the image's end has to stop the
  // walk, not the count.
  huge.units.push_back({"far", INT32_MAX});
  EXPECT_FALSE(LocateUnit(huge, shorter.View(), 0));
}

// A negative tag leaves no line to step over, so the answer is the start of the image. There still
// has to be a line there: the empty image gives nothing.
TEST(LocateUnit, NegativeTagWalksNoLine) {
  UnitCatalog catalog;
  catalog.units.push_back({"odd", -1});
  const FileImage image = Image(UnitLine().Build());
  EXPECT_EQ(LocateUnit(catalog, image.View(), 0), Cursor{0});
  const FileImage empty = Image("");
  EXPECT_FALSE(LocateUnit(catalog, empty.View(), 0));
}

}  // namespace
}  // namespace qb
