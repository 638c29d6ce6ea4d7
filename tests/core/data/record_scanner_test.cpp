/*
 * Checks how RecordScanner walks the raw bytes of a FileImage: reading comma-separated fields,
 * skipping lines, recognising unit and weapon lines, and parsing numbers. The scanner works on a
 * view bounded by the image's length, while the caller owns the cursor that ReadField and SkipLine
 * move forward. Most tests are tables of byte strings with the expected fields and cursor
 * positions. The last ones walk whole images, reuse a buffer that holds older bytes, and compare
 * ViewFields with ReadField on generated lines.
 */
#include "core/data/record_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/core/fixtures.h"

namespace qb {
namespace {

// Every image below is followed by MakeImage's sentinel bytes, so a read at or past the length
// would pick them up. A small capacity keeps the tests quick.
FileImage MakeImage(std::string_view bytes) { return test::MakeImage(bytes, 1024); }

// The fields read in order, and the cursor position at which reading stopped.
struct Reads {
  std::vector<std::string> fields;
  Cursor end = 0;
};

// ReadField from `start` until it fails.
Reads ReadAll(const FileImage& image, Cursor start = 0) {
  const RecordScanner scanner(image.View());
  Reads reads;
  // ReadField advances this cursor in place, so after the loop it shows where the failing read
  // left it.
  reads.end = start;
  std::string text;
  while (scanner.ReadField(reads.end, text)) reads.fields.push_back(text);
  return reads;
}

// A successful read steps over a following comma but stops on a line end. A read that starts on a
// CR, an LF or the image end fails. In "a,,b" the empty middle field starts on a comma and reads
// as "", while in "a,b," the cursor reaches the CR at 4 and the empty last column cannot be read.
TEST(RecordScannerReadField, ReadsTheFieldsOfOneRecord) {
  const std::string longField(600, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> fields;
    Cursor end;  // where the failing read leaves the cursor
  } cases[] = {
      {"empty middle field", "a,,b\r\n", {"a", "", "b"}, 4},
      {"trailing comma: the empty last column is unreadable", "a,b,\r\n", {"a", "b"}, 4},
      {"empty line", "\r\nx,y\r\n", {}, 0},
      {"600-byte field read whole", longField + ",y\r\n", {longField, "y"}, 602},
      {"blanks are kept", " a , b\r\n", {" a ", " b"}, 6},
      {"bare LF ends the record", "a,b\nc\n", {"a", "b"}, 3},
      {"bare CR ends the record", "a,b\rc\r", {"a", "b"}, 3},
      {"image end ends the record", "a,b", {"a", "b"}, 3},
      {"image end after a comma", "a,", {"a"}, 2},
      {"NUL is an ordinary byte", std::string("a\0b,c\r\n", 7), {std::string("a\0b", 3), "c"}, 5},
      {"empty image", "", {}, 0},
  };
  for (const Case& c : cases) {
    const FileImage image = MakeImage(c.bytes);
    const Reads reads = ReadAll(image);
    EXPECT_EQ(reads.fields, c.fields) << c.name;
    EXPECT_EQ(reads.end, c.end) << c.name;
  }
}

TEST(RecordScannerReadField, FailedReadKeepsDestinationAndCursor) {
  const FileImage image = MakeImage("first,second\r\n");
  const RecordScanner scanner(image.View());
  // Offset 6 is the first byte after "first,". The field covers 6 to 11, so the cursor comes to
  // rest at 12.
  Cursor cursor = 6;
  std::string text;
  ASSERT_TRUE(scanner.ReadField(cursor, text));
  EXPECT_EQ(text, "second");
  EXPECT_EQ(cursor, 12);  // on the CR
  EXPECT_FALSE(scanner.ReadField(cursor, text));
  EXPECT_EQ(text, "second");
  EXPECT_EQ(cursor, 12);
}

// The image is 3 bytes long, so 3 is already outside. Offset 1000 still lies within the buffer's
// capacity of 1024, which shows that the length is the limit and not the buffer.
TEST(RecordScannerReadField, CursorOutsideTheImageFails) {
  const FileImage image = MakeImage("a,b");
  const RecordScanner scanner(image.View());
  for (Cursor start : {-1, 3, 4, 1000}) {
    Cursor cursor = start;
    std::string text = "kept";
    EXPECT_FALSE(scanner.ReadField(cursor, text)) << start;
    EXPECT_EQ(text, "kept") << start;
    EXPECT_EQ(cursor, start) << start;
  }
}

// CR LF counts as one line end, and so does a lone CR or LF. In "a\r\r\nb" the first CR ends line
// one, and the CR LF from offset 2 is an empty line of its own. At the image end the cursor stays
// put.
TEST(RecordScannerSkipLine, ReachesTheNextLineStart) {
  struct Case {
    const char* name;
    std::string bytes;
    Cursor start;
    Cursor end;
  } cases[] = {
      {"from the line start", "ab,c\r\nx\r\n", 0, 6},
      {"from the CR", "ab,c\r\nx\r\n", 4, 6},
      {"from the LF", "ab,c\r\nx\r\n", 5, 6},
      {"empty line passes exactly that line", "\r\nx\r\n", 0, 2},
      {"bare LF", "ab\ncd\n", 1, 3},
      {"bare CR", "ab\rcd\r", 1, 3},
      {"CR CR LF: the first CR ends the line", "a\r\r\nb", 0, 2},
      {"unterminated last line", "ab,c", 1, 4},
      {"at the image end", "ab\r\n", 4, 4},
      {"empty image", "", 0, 0},
  };
  for (const Case& c : cases) {
    const FileImage image = MakeImage(c.bytes);
    const RecordScanner scanner(image.View());
    Cursor cursor = c.start;
    scanner.SkipLine(cursor);
    EXPECT_EQ(cursor, c.end) << c.name;
  }
}

// A unit line needs a non-empty column 1 and a column 2 that is exactly the marker; its column 0
// may be empty. A weapon line only needs a non-empty column 0, so one line can be both, and
// callers must not treat the two answers as exclusive.
TEST(RecordScannerLineTests, UnitAndWeaponLines) {
  const std::string maru(test::kMaru);
  struct Case {
    const char* name;
    std::string bytes;
    bool unit;
    bool weapon;
  } cases[] = {
      {"unit line", "7,Tank," + maru + ",x\r\n", true, true},
      {"empty column 0", ",Tank," + maru + ",x\r\n", true, false},
      {"empty column 1", "7,," + maru + ",x\r\n", false, true},
      {"marker with a blank", "7,Tank," + maru + " ,x\r\n", false, true},
      {"empty column 2", "7,Tank,,x\r\n", false, true},
      {"column 2 unreadable", "7,Tank,\r\n", false, true},
      {"two markers", "7,Tank," + maru + maru + "\r\n", false, true},
      {"marker is the last field", "7,Tank," + maru + "\r\n", true, true},
      {"only two columns", "7,Tank\r\n", false, true},
      {"empty line", "\r\n", false, false},
      {"blank column 0 is text", " ,w\r\n", false, true},
      {"bare LF", "7,Tank," + maru + "\n", true, true},
      {"unterminated", "7,Tank," + maru, true, true},
      {"cut inside the marker", "7,Tank,\x81", false, true},
      {"empty image", "", false, false},
  };
  for (const Case& c : cases) {
    const FileImage image = MakeImage(c.bytes);
    const RecordScanner scanner(image.View());
    EXPECT_EQ(scanner.IsUnitLine(0), c.unit) << c.name;
    EXPECT_EQ(scanner.IsWeaponLine(0), c.weapon) << c.name;
  }
}

// Only a text made up entirely of ASCII digits counts; a sign, a blank or another byte anywhere
// gives 0. The value is kept modulo 2^32 and read as signed, so 4294967295 becomes -1 and
// 4294967297 becomes 1. The smallest value is written as -2147483647 - 1 because 2147483648 does
// not fit a 32-bit int.
TEST(RecordScannerParseNumber, WrapsModulo2To32) {
  struct Case {
    std::string text;
    std::int32_t value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"007", 7},
      {"", 0},
      {"-1", 0},
      {"+1", 0},
      {" 1", 0},
      {"1 ", 0},
      {"1.5", 0},
      {"12a", 0},
      {"\x82\x50", 0},  // full-width １
      {std::string("1\0", 2), 0},
      {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},
      {"4294967295", -1},
      {"4294967296", 0},
      {"4294967297", 1},
      {"0000000000000000000000000000000000000012", 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordScanner::ParseNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

// Length must not change the result: leading zeros are harmless, wrapping goes on for every digit,
// and a bad byte at either end still turns the whole text into 0.
TEST(RecordScannerParseNumber, LongTextsFollowTheSameRule) {
  struct Case {
    std::string text;
    std::int32_t value;
  } cases[] = {
      {std::string(290, '0') + "4294967295", -1},
      {"1" + std::string(299, '0'), 0},                 // 10^299 is a multiple of 2^32
      {"4294967296" + std::string(289, '0') + "7", 7},  // 2^32 * 10^290 + 7
      {std::string(299, '9') + "x", 0},
      {"x" + std::string(299, '9'), 0},
  };
  for (const Case& c : cases) {
    // Guards the table itself, where the lengths are put together by hand: 290 zeros and 10 digits
    // make 300.
    ASSERT_EQ(c.text.size(), 300u);
    EXPECT_EQ(RecordScanner::ParseNumber(c.text), c.value) << c.text.substr(0, 12);
  }
}

// Column 0 of every line, as a walk with SkipLine sees it ("-" when it cannot be read).
std::vector<std::string> FirstColumns(const FileImage& image) {
  const RecordScanner scanner(image.View());
  std::vector<std::string> columns;
  // The loop ends only because SkipLine moves forward from any cursor that is not at the end.
  for (Cursor cursor = 0; !scanner.AtEnd(cursor); scanner.SkipLine(cursor)) {
    // The read works on a copy, so SkipLine starts from the line's first byte whatever the read
    // did.
    Cursor read = cursor;
    // A failed ReadField leaves its destination alone, so the dash survives for an empty line.
    std::string text = "-";
    scanner.ReadField(read, text);
    columns.push_back(text);
  }
  return columns;
}

// The line end closing the last line adds no further empty line, and an unterminated last line is
// still listed.
TEST(RecordScannerLines, EveryLineEndStyleReadsLineByLine) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> columns;
  } cases[] = {
      {"CR LF", "a,1\r\nb,2\r\n\r\nc,3\r\n", {"a", "b", "-", "c"}},
      {"LF only", "a,1\nb,2\n\nc,3\n", {"a", "b", "-", "c"}},
      {"CR only", "a,1\rb,2\r\rc,3\r", {"a", "b", "-", "c"}},
      {"unterminated", "a,1\r\nb,2\r\nc,3", {"a", "b", "c"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstColumns(MakeImage(c.bytes)), c.columns) << c.name;
  }
}

TEST(RecordScannerBound, ShorterSecondLoadNeverReadsLeftovers) {
  // The first load left a unit line in the buffer; the second, shorter one ends inside the
  // first line's marker column.
  FileImage image = MakeImage(test::UnitLine().Set(1, "Old").Build());
  const std::string shorter = "9,New";
  // Only the first five bytes are overwritten. The rest of the old line stays in the buffer, and
  // the shorter length set next is all that hides it.
  std::copy(shorter.begin(), shorter.end(), image.Buffer());
  image.length = static_cast<std::int32_t>(shorter.size());

  const RecordScanner scanner(image.View());
  EXPECT_FALSE(scanner.IsUnitLine(0));
  EXPECT_EQ(ReadAll(image).fields, (std::vector<std::string>{"9", "New"}));
  Cursor cursor = 0;
  scanner.SkipLine(cursor);
  // No line end comes before the length, so the skip stops at 5 and does not go looking for the
  // old line's end.
  EXPECT_EQ(cursor, image.length);
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// ViewFields scans whole blocks of bytes at once, ReadField one field at a time; over many random
// lines they must see the same fields and the same texts.
TEST(RecordScannerViewFields, AgreesWithReadingFieldByField) {
  std::uint32_t seed = 1;
  // A fixed seed makes every run produce the same lines, so a failing trial can be repeated. The
  // shift drops the low bits, which repeat quickly in this kind of generator. The first call gives
  // 16838, so the first line has 16838 % 120 = 38 bytes.
  const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  // Three commas among ten characters make empty fields frequent. The array has no terminating
  // NUL, so sizeof is exactly the number of choices.
  const char alphabet[] = {',', ',', ',', 'a', 'b', '\r', '\n', '\x81', '\x9B', '7'};
  for (int trial = 0; trial < 2000; ++trial) {
    std::string bytes;
    const int length = static_cast<int>(next() % 120);
    for (int i = 0; i < length; ++i) bytes += alphabet[next() % sizeof alphabet];
    const FileImage image = test::MakeImage(bytes, 256);
    const RecordScanner scanner(image.View());
    // Starts at every offset, so also in the middle of a field, on line ends and at the image end
    // itself.
    for (Cursor start = 0; start <= image.length; ++start) {
      // ViewFields gives, in one pass, exactly the fields that ReadField reads one by one.
      std::vector<std::string> read;
      std::string field;
      // The size test comes first, so that no 41st field is read; 40 is also the limit given to
      // ViewFields.
      for (Cursor at = start; read.size() < 40 && scanner.ReadField(at, field);)
        read.push_back(field);
      std::string_view viewed[40];
      const int count = scanner.ViewFields(start, 40, viewed);
      // The counts must agree before the loop below, which indexes both lists up to count.
      ASSERT_EQ(count, static_cast<int>(read.size())) << trial << " " << start;
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(viewed[i], read[i]) << trial << " " << start << " " << i;
    }
  }
}

}  // namespace
}  // namespace qb
