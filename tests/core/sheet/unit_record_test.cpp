/*
 * Checks how SplitUnitLine cuts one unit line of a file image into the 120 columns of a record.
 * The tests build the bytes with UnitLine and pass them through Split, which hands back both the
 * record and the completeness flag. False covers two outcomes that the tests keep apart: a line
 * that is no unit leaves the record as it was, while a unit line with too few columns still
 * replaces the old contents. True requires that column 119 could be read too.
 */
#include "core/sheet/unit_record.h"

#include <gtest/gtest.h>

#include <map>

#include "core/sheet/class_mask.h"
#include "support/core/fixtures.h"
#include "support/core/record_copies.h"

namespace qb {
namespace {

using test::UnitRecord;

using test::MakeImage;
using test::UnitLine;

// A unit line whose every column holds its own number ("c0" ... "c119"), with real class masks.
UnitLine NumberedLine() {
  UnitLine line;
  for (int c = 0; c < kUnitColumns; ++c) line.Set(c, "c" + std::to_string(c));
  // Columns 1 and 2 decide whether the line counts as a unit at all: an empty name or anything but
  // the exact marker makes the split refuse it. They therefore get real values instead of their
  // numbers.
  line.Set(1, "name").Set(2, std::string(test::kMaru));
  for (int c = 33; c <= 38; ++c) line.Set(c, "00000010");  // 歩兵
  return line;
}

// Works on its own copy of `record`, so a caller can pass an earlier record in and compare it with
// the result afterwards. The flag is written on each call, whatever it held before.
UnitRecord Split(const std::string& bytes, Cursor lineStart, bool* complete,
                 UnitRecord record = {}) {
  const FileImage image = MakeImage(bytes);
  *complete = SplitUnitLine(image.View(), lineStart, record);
  return record;
}

TEST(SplitUnitLine, CompleteLineFillsAllColumnsAndDecodesClasses) {
  const std::string line = NumberedLine().Build();
  bool complete = false;
  const UnitRecord record = Split(line, 0, &complete);
  EXPECT_TRUE(complete);
  for (int c = 0; c < kUnitColumns; ++c) {
    if (c == 1) {
      EXPECT_EQ(record.fields[c], "name");
    } else if (c == 2) {
      EXPECT_EQ(record.fields[c], test::kMaru);
    } else if (c >= 33 && c <= 38) {
      EXPECT_EQ(record.fields[c], ClassNames()[7]) << c;
    } else {
      EXPECT_EQ(record.fields[c], "c" + std::to_string(c)) << c;
    }
  }
  // Columns after 119 are never read.
  UnitLine longer = NumberedLine();
  for (int c = 120; c < 130; ++c) longer.Set(c, "extra");
  bool longComplete = false;
  EXPECT_EQ(Split(longer.Build(130), 0, &longComplete), record);
  EXPECT_TRUE(longComplete);
}

TEST(SplitUnitLine, LinesThatAreNoUnitLeaveTheRecordAlone) {
  // Values at both ends of the record, columns 0 and 119, would reveal a split that clears or
  // fills it before it has judged the line.
  UnitRecord before;
  before.fields[0] = "kept";
  before.fields[119] = "kept too";
  const std::string cases[] = {
      "",
      "\r\n",
      UnitLine().Set(1, "").Build(),
      UnitLine().Set(2, "\x81\x9B ").Build(),
      UnitLine().Set(2, "").Build(),
      "0,name\r\n",
  };
  for (const std::string& bytes : cases) {
    // Starts as true, so the false expected below has to come from the call.
    bool complete = true;
    EXPECT_EQ(Split(bytes, 0, &complete, before), before) << bytes;
    EXPECT_FALSE(complete) << bytes;
  }
}

// A short line shows only itself: the previous unit's columns never fill its gaps.
TEST(SplitUnitLine, ShortLineLeavesItsMissingColumnsEmpty) {
  bool complete = true;
  const UnitRecord full = Split(NumberedLine().Build(), 0, &complete);
  ASSERT_TRUE(complete);

  struct Case {
    int columns;
    std::map<int, std::string> expected;  // columns beyond these are empty (33-38: "error")
  } cases[] = {
      {3, {{0, "c0"}, {1, "name"}, {2, std::string(test::kMaru)}}},
      {35, {{32, "c32"}, {33, std::string(ClassNames()[7])}, {34, std::string(ClassNames()[7])}}},
      {119, {{118, "c118"}}},
  };
  for (const Case& c : cases) {
    // The complete record goes in as the old contents, so a column that is not reset would still
    // show its earlier text, such as "c50".
    UnitRecord record = Split(NumberedLine().Build(c.columns), 0, &complete, full);
    EXPECT_FALSE(complete) << c.columns;
    for (int col = 0; col < kUnitColumns; ++col) {
      std::string want;
      // With 35 columns, 0 to 34 equal the full record, 35 to 38 are "error" and 39 to 119 are
      // empty.
      if (col < c.columns) {
        want = full.fields[col];
      } else if (col >= 33 && col <= 38) {
        want = "error";  // an absent mask decodes like any other non-pattern
      }
      if (auto it = c.expected.find(col); it != c.expected.end()) {
        EXPECT_EQ(it->second, want) << "case table and line disagree at " << col;
      }
      EXPECT_EQ(record.fields[col], want) << c.columns << " columns, column " << col;
    }
  }

  // An empty last column cannot be read, so 120 columns ending in "," are 119.
  const UnitRecord endsEmpty = Split(NumberedLine().Set(119, "").Build(), 0, &complete, full);
  EXPECT_FALSE(complete);
  EXPECT_EQ(endsEmpty.fields[118], "c118");
  EXPECT_EQ(endsEmpty.fields[119], "");
}

TEST(SplitUnitLine, ReadsTheLineAtTheCursorOnly) {
  // The second line has 40 columns. If the split ran past its end, column 40 would hold text of
  // the third line; if it began too early, column 1 would be "first".
  const std::string first = UnitLine().Set(1, "first").Set(119, "end1").Build();
  const std::string second = UnitLine().Set(1, "second").Set(119, "end2").Build(40);
  const std::string third = UnitLine().Set(1, "third").Build();
  bool complete = true;
  const UnitRecord record =
      Split(first + second + third, static_cast<Cursor>(first.size()), &complete);
  EXPECT_FALSE(complete);
  EXPECT_EQ(record.fields[1], "second");
  EXPECT_EQ(record.fields[39], "");
  EXPECT_EQ(record.fields[40], "");
  EXPECT_EQ(record.fields[119], "");
}

TEST(SplitUnitLine, LastLineWithoutLineEndStopsAtTheImageEnd) {
  // The image's bytes after its length are a sentinel line that must not be read.
  bool complete = true;
  // The empty second argument leaves out the line end, so only the image's length can stop the
  // reading of column 119.
  const UnitRecord record = Split(UnitLine().Set(119, "last").Build(120, ""), 0, &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(record.fields[119], "last");
  const UnitRecord shortRecord = Split(UnitLine().Set(49, "tail").Build(50, ""), 0, &complete);
  EXPECT_FALSE(complete);
  EXPECT_EQ(shortRecord.fields[49], "tail");
  EXPECT_EQ(shortRecord.fields[50], "");
}

}  // namespace
}  // namespace qb
