/*
 * Builds unit lines, splits them into a record and checks the presentation ShowUnit makes from it:
 * sheet values, list selections and picture number. kLayout is the expected wiring from column to
 * control, and DistinctText gives the columns texts that tell them apart, so a crossed connection
 * shows up as a wrong value. Present runs the whole path for one line. Tests that hand it the same
 * record twice see what one unit leaves behind for the next.
 */
#include "core/sheet/show_unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "core/sheet/class_mask.h"
#include "core/sheet/weapon_slot.h"
#include "support/core/fixtures.h"
#include "support/core/record_copies.h"
#include "support/core/sheet_rows.h"

namespace qb {
namespace {

using test::UnitRecord;

using test::kClassLists;
using test::WeaponRowControls;
using test::WeaponRows;

using test::MakeImage;
using test::UnitLine;

// How a column's text becomes what its control shows. kKey1 and kKey2 are two columns joined in
// one label, so the label is checked once, at kKey1. kSupply is read as a plain number but belongs
// to a weapon row.
enum class Conv {
  kNotShown,
  kText,
  kNumber,
  kTimes10,
  kPlusOne,
  kFlag,
  kSelection,
  kClass,
  kKey1,
  kKey2,
  kSupply
};

struct ColumnCase {
  int column;
  int control;  // 0: not shown; for the keys, the row's label
  Conv conv;
};

// Every column of a unit line and the control that shows it.
constexpr ColumnCase kLayout[] = {
    {0, 1240, Conv::kPlusOne},    {1, 1011, Conv::kText},       {2, 0, Conv::kNotShown},
    {3, 1018, Conv::kSelection},  {4, 1019, Conv::kSelection},  {5, 1020, Conv::kSelection},
    {6, 1021, Conv::kSelection},  {7, 1022, Conv::kNumber},     {8, 1023, Conv::kNumber},
    {9, 1012, Conv::kTimes10},    {10, 0, Conv::kNotShown},     {11, 0, Conv::kNotShown},
    {12, 1025, Conv::kFlag},      {13, 1034, Conv::kFlag},      {14, 1035, Conv::kFlag},
    {15, 1036, Conv::kFlag},      {16, 1037, Conv::kFlag},      {17, 1038, Conv::kFlag},
    {18, 1039, Conv::kFlag},      {19, 1040, Conv::kFlag},      {20, 1041, Conv::kFlag},
    {21, 1042, Conv::kFlag},      {22, 1172, Conv::kNumber},    {23, 1210, Conv::kNumber},
    {24, 1211, Conv::kNumber},    {25, 1212, Conv::kNumber},    {26, 1213, Conv::kNumber},
    {27, 0, Conv::kNotShown},     {28, 0, Conv::kNotShown},     {29, 0, Conv::kNotShown},
    {30, 0, Conv::kNotShown},     {31, 0, Conv::kNotShown},     {32, 1027, Conv::kTimes10},
    {33, 1029, Conv::kClass},     {34, 1054, Conv::kClass},     {35, 1055, Conv::kClass},
    {36, 1056, Conv::kClass},     {37, 1057, Conv::kClass},     {38, 1058, Conv::kClass},
    {39, 1030, Conv::kSelection}, {40, 1059, Conv::kSelection}, {41, 1031, Conv::kNumber},
    {42, 1060, Conv::kNumber},    {43, 1061, Conv::kNumber},    {44, 1062, Conv::kNumber},
    {45, 1063, Conv::kNumber},    {46, 1064, Conv::kNumber},    {47, 1033, Conv::kFlag},
    {48, 1073, Conv::kFlag},      {49, 1074, Conv::kFlag},      {50, 1075, Conv::kFlag},
    {51, 1076, Conv::kFlag},      {52, 1077, Conv::kFlag},      {53, 1078, Conv::kFlag},
    {54, 1079, Conv::kFlag},      {55, 1080, Conv::kFlag},      {56, 1081, Conv::kNumber},
    {57, 1082, Conv::kNumber},    {58, 1083, Conv::kNumber},    {59, 1048, Conv::kKey1},
    {60, 1048, Conv::kKey2},      {61, 0, Conv::kNotShown},     {62, 1047, Conv::kSupply},
    {63, 1070, Conv::kKey1},      {64, 1070, Conv::kKey2},      {65, 0, Conv::kNotShown},
    {66, 1084, Conv::kSupply},    {67, 1072, Conv::kKey1},      {68, 1072, Conv::kKey2},
    {69, 0, Conv::kNotShown},     {70, 1218, Conv::kSupply},    {71, 1085, Conv::kKey1},
    {72, 1085, Conv::kKey2},      {73, 0, Conv::kNotShown},     {74, 1219, Conv::kSupply},
    {75, 1086, Conv::kKey1},      {76, 1086, Conv::kKey2},      {77, 0, Conv::kNotShown},
    {78, 1220, Conv::kSupply},    {79, 1171, Conv::kNumber},    {80, 1178, Conv::kNumber},
    {81, 1179, Conv::kNumber},    {82, 1180, Conv::kNumber},    {83, 1181, Conv::kNumber},
    {84, 1194, Conv::kNumber},    {85, 1195, Conv::kNumber},    {86, 1196, Conv::kNumber},
    {87, 1197, Conv::kNumber},    {88, 1175, Conv::kNumber},    {89, 1182, Conv::kNumber},
    {90, 1185, Conv::kNumber},    {91, 1188, Conv::kNumber},    {92, 1191, Conv::kNumber},
    {93, 1198, Conv::kNumber},    {94, 1201, Conv::kNumber},    {95, 1204, Conv::kNumber},
    {96, 1207, Conv::kNumber},    {97, 1176, Conv::kNumber},    {98, 1183, Conv::kNumber},
    {99, 1186, Conv::kNumber},    {100, 1189, Conv::kNumber},   {101, 1192, Conv::kNumber},
    {102, 1199, Conv::kNumber},   {103, 1202, Conv::kNumber},   {104, 1205, Conv::kNumber},
    {105, 1208, Conv::kNumber},   {106, 1177, Conv::kNumber},   {107, 1184, Conv::kNumber},
    {108, 1187, Conv::kNumber},   {109, 1190, Conv::kNumber},   {110, 1193, Conv::kNumber},
    {111, 1200, Conv::kNumber},   {112, 1203, Conv::kNumber},   {113, 1206, Conv::kNumber},
    {114, 1209, Conv::kNumber},   {115, 1173, Conv::kNumber},   {116, 1214, Conv::kNumber},
    {117, 1215, Conv::kNumber},   {118, 1216, Conv::kNumber},   {119, 1174, Conv::kNumber},
};

// The position in this array is the class index expected as the list selection, so "00000000" is
// index 0, a real selection, and not the -1 of a text that matches no pattern.
constexpr const char* kClassPatterns[] = {"00000000", "11100000", "01100000",
                                          "00100000", "00011110", "00001110",
                                          "00000110", "00000010", "00000001"};

// Each value list holds the texts of all six selection columns, rotated by its own amount, so
// that reading the wrong column or searching the wrong list gives a wrong index.
struct Lists {
  std::vector<std::string> texts = {"s3", "s4", "s5", "s6", "s39", "s40", "other"};
  UnitCatalog catalog;

  Lists() {
    ValueList* lists[] = {&catalog.altitude, &catalog.movementType, &catalog.thinkingType,
                          &catalog.unitType, &catalog.column39,     &catalog.column40};
    // List i starts with texts[i], so each selection column finds its own text at index 0. A
    // mix-up moves the index: "s4" looked up in list 0 gives 1, and "s3" in list 1 gives 6.
    for (int i = 0; i < 6; ++i) {
      for (std::size_t e = 0; e < texts.size(); ++e) {
        lists[i]->Add(texts[(e + static_cast<std::size_t>(i)) % texts.size()]);
      }
    }
    catalog.weaponTypes.Add("Cannon");
  }
  // The index at which list `listNumber` (0 to 5) holds `text`.
  int IndexIn(int listNumber, const std::string& text) const {
    // Undoes the rotation of the constructor; adding the size keeps the left side of % from going
    // negative. For "s3" in list 2 this is (0 + 7 - 2) % 7 = 5. The text must be one of texts,
    // since a failed search ends at 7 and would give the same index as "s3".
    const auto at = std::find(texts.begin(), texts.end(), text) - texts.begin();
    return static_cast<int>((at + static_cast<long>(texts.size()) - listNumber) %
                            static_cast<long>(texts.size()));
  }
};

// The order here must match that of lists[] in the Lists constructor, because the position is used
// as the list number: 1030 gives 4, the list of column 39. A control that is not in the array
// gives 6, which is no list.
int ListNumber(int control) {
  const int order[] = {1018, 1019, 1020, 1021, 1030, 1059};
  return static_cast<int>(std::find(std::begin(order), std::end(order), control) -
                          std::begin(order));
}

std::string DistinctText(const ColumnCase& c) {
  const std::string n = std::to_string(c.column);
  switch (c.conv) {
    case Conv::kNotShown:
      return c.column == 2 ? std::string(test::kMaru) : "junk" + n;
    case Conv::kText:
      return "name";
    case Conv::kFlag:
      return std::string(test::kMaru);
    case Conv::kSelection:
      return "s" + n;
    case Conv::kClass:
      // Columns 33 to 38 take patterns 1 to 6, so the six class lists expect six different
      // indexes.
      return kClassPatterns[c.column - 33 + 1];
    case Conv::kKey1:
    case Conv::kKey2:
      return "k" + n;
    default:
      // The number carries its column: column 7 holds 1007 and column 115 holds 1115. Tests work
      // out the expected value from the column in the same way, so the two must change together.
      return std::to_string(1000 + c.column);
  }
}

// Returns the builder and not the finished text, so that a test can still overwrite columns or
// build the line with fewer or more of them.
UnitLine DistinctLine() {
  UnitLine line;
  for (const ColumnCase& c : kLayout) line.Set(c.column, DistinctText(c));
  return line;
}

const FileImage& WeaponImage() {
  // Static, because each call of Present scans a view of this image. Its one weapon has the keys
  // "gun" and "mk1", which differ from the "k59", "k60" and so on of DistinctLine.
  static const FileImage image =
      MakeImage(test::WeaponLine({"gun", "mk1", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                  "Cannon", "500", "\x81\x9B"}),
                kWeaponImageCapacity);
  return image;
}

Presentation Present(const std::string& line, const UnitCatalog& catalog,
                     UnitRecord* record = nullptr) {
  // Without a record from the caller, each call starts from a fresh one and nothing carries over
  // from an earlier line.
  UnitRecord local;
  UnitRecord& target = record != nullptr ? *record : local;
  // The image ends with this call, while callers go on reading the presentation and the record, so
  // neither may point into its buffer.
  const FileImage image = MakeImage(line);
  // ShowUnit runs even when the text was not a unit line; NotAUnitLineShowsTheRecordAsItStands
  // depends on that.
  SplitUnitLine(image.View(), 0, target);
  return ShowUnit(target, catalog, WeaponScan(WeaponImage().View()));
}

void ExpectSame(const Presentation& a, const Presentation& b) {
  EXPECT_EQ(a.sheet, b.sheet);
  EXPECT_EQ(a.selections, b.selections);
  EXPECT_EQ(a.pictureNumber, b.pictureNumber);
}

TEST(ShowUnit, LayoutTableCoversEveryColumnAndEveryField) {
  std::set<int> shown;
  for (int i = 0; i < kUnitColumns; ++i) {
    // Row i must describe column i. The assertion stops the test at the first row out of place,
    // before its control is collected.
    ASSERT_EQ(kLayout[i].column, i);
    // Selections and classes go to drop-down lists, which are kept in the presentation's
    // selections and not among the sheet's fields.
    if (kLayout[i].control != 0 && kLayout[i].conv != Conv::kSelection &&
        kLayout[i].conv != Conv::kClass) {
      shown.insert(kLayout[i].control);
    }
  }
  // The numbers and flags of a weapon row have no unit column of their own, so they are added from
  // the row table. Comparing whole sets then catches both a field that nothing fills and a control
  // that is not a field.
  for (const WeaponRowControls& row : WeaponRows()) {
    shown.insert(row.numbers.begin(), row.numbers.end());
    shown.insert(row.flags.begin(), row.flags.end());
    shown.insert(row.firstSupply);
  }
  std::set<int> fields;
  for (const SheetField& f : SheetFields()) fields.insert(f.id);
  EXPECT_EQ(shown, fields);
}

TEST(ShowUnit, EveryColumnReachesItsControlThroughItsConversion) {
  const Lists lists;
  const Presentation shown = Present(DistinctLine().Build(), lists.catalog);
  const UnitSheet& sheet = shown.sheet;
  for (const ColumnCase& c : kLayout) {
    const std::int32_t value = 1000 + c.column;
    SCOPED_TRACE("column " + std::to_string(c.column));
    switch (c.conv) {
      case Conv::kNotShown:
        // There is no control to look at here; ColumnsThatAreNotShownChangeNothing covers these
        // columns by changing them.
        break;
      case Conv::kText:
        EXPECT_EQ(sheet.Text(c.control), "name");
        break;
      case Conv::kNumber:
      case Conv::kSupply:
        EXPECT_EQ(sheet.Int(c.control), value);
        break;
      case Conv::kTimes10:
        EXPECT_EQ(sheet.Int(c.control), value * 10);
        break;
      case Conv::kPlusOne:
        EXPECT_EQ(sheet.Int(c.control), value + 1);
        break;
      case Conv::kFlag:
        EXPECT_TRUE(sheet.Check(c.control));
        break;
      case Conv::kSelection:
        EXPECT_EQ(shown.SelectionOf(c.control),
                  lists.IndexIn(ListNumber(c.control), "s" + std::to_string(c.column)));
        break;
      case Conv::kClass:
        EXPECT_EQ(shown.SelectionOf(c.control), c.column - 33 + 1);
        break;
      case Conv::kKey1:
        // Columns 59 and 60 together give "k59 : k60" on control 1048.
        EXPECT_EQ(sheet.Text(c.control),
                  "k" + std::to_string(c.column) + " : k" + std::to_string(c.column + 1));
        break;
      case Conv::kKey2:
        break;
    }
  }
  // None of the five weapons is in the weapon file: their rows show the keys alone.
  for (const WeaponRowControls& row : WeaponRows()) {
    for (int id : row.numbers) EXPECT_EQ(sheet.Int(id), 0) << id;
    for (int id : row.flags) EXPECT_FALSE(sheet.Check(id)) << id;
    EXPECT_EQ(sheet.Int(row.firstSupply), 0);
    EXPECT_EQ(shown.SelectionOf(row.typeList), -1);
  }
  // The picture number comes from column 115, which holds 1000 + 115.
  EXPECT_EQ(shown.pictureNumber, 1115);

  // SelectionOf also gives -1 for a control that has no entry, so the checks above cannot tell a
  // cleared list from one left out. Comparing the ids shows that each list is set once and in this
  // order, including the last five, which no row of kLayout names.
  std::vector<int> order;
  for (const ListSelection& s : shown.selections) order.push_back(s.controlId);
  EXPECT_EQ(order, (std::vector<int>{1018, 1019, 1020, 1021, 1029, 1054, 1055, 1056, 1057, 1058,
                                     1030, 1059, 1071, 1128, 1129, 1130, 1131}));
}

// DistinctLine ticks all unit flags at once, which would hide two swapped boxes. Here one column
// is marked at a time and every check field of the sheet is looked at, those of the weapon rows
// included.
TEST(ShowUnit, EachFlagColumnTicksItsOwnBoxOnly) {
  const Lists lists;
  for (const ColumnCase& c : kLayout) {
    if (c.conv != Conv::kFlag) continue;
    const Presentation shown =
        Present(UnitLine().Set(c.column, std::string(test::kMaru)).Build(), lists.catalog);
    for (const SheetField& f : SheetFields()) {
      if (f.kind != FieldKind::kCheck) continue;
      EXPECT_EQ(shown.sheet.Check(f.id), f.id == c.control)
          << "column " << c.column << ", box " << f.id;
    }
  }
}

// The text is compared as it stands, without trimming: a space before or after the marker, or a
// similar looking circle, leaves the box empty.
TEST(ShowUnit, FlagNeedsTheExactMarker) {
  const Lists lists;
  const std::string texts[] = {"", "1", "o", "\x81\x9B ", " \x81\x9B", "\x81\xFC"};  // ..., ◯
  for (const std::string& text : texts) {
    EXPECT_FALSE(Present(UnitLine().Set(12, text).Build(), lists.catalog).sheet.Check(1025))
        << text;
  }
}

TEST(ShowUnit, ColumnsThatAreNotShownChangeNothing) {
  const Lists lists;
  UnitLine other = DistinctLine();
  for (int column : {10, 11, 27, 28, 29, 30, 31, 61, 65, 69, 73, 77}) {
    // Odd columns get the flag marker and even ones digits, so a column wrongly tied to a check
    // box or a number would change the sheet.
    other.Set(column, column % 2 ? std::string(test::kMaru) : "12345");
  }
  ExpectSame(Present(DistinctLine().Build(), lists.catalog), Present(other.Build(), lists.catalog));
}

TEST(ShowUnit, EveryClassPatternInEveryClassList) {
  const Lists lists;
  for (int list = 0; list < 6; ++list) {
    for (int index = 0; index < 9; ++index) {
      UnitLine line;
      // The other five columns hold a text that is no pattern, so their lists must stay at -1.
      // With "00011110" in column 35, kClassLists[2] shows 4 and the rest show nothing.
      for (int c = 33; c <= 38; ++c) line.Set(c, "bad");
      line.Set(33 + list, kClassPatterns[index]);
      const Presentation shown = Present(line.Build(), lists.catalog);
      for (int other = 0; other < 6; ++other) {
        EXPECT_EQ(shown.SelectionOf(kClassLists[other]), other == list ? index : -1)
            << "pattern " << kClassPatterns[index] << " in column " << 33 + list;
      }
    }
  }
  for (const char* bad : {"10000000", "00000010 ", "0000001", ""}) {
    EXPECT_EQ(Present(UnitLine().Set(33, bad).Build(), lists.catalog).SelectionOf(1029), -1)
        << '"' << bad << '"';
  }
}

// Build(130) writes ten columns more than the layout has. They must neither show anywhere nor
// disturb the columns before them.
TEST(ShowUnit, ColumnsAfter119AreIgnored) {
  const Lists lists;
  UnitLine longer = DistinctLine();
  for (int c = 120; c < 130; ++c) longer.Set(c, "77");
  ExpectSame(Present(longer.Build(130), lists.catalog),
             Present(DistinctLine().Build(), lists.catalog));
}

TEST(ShowUnit, ShortLineShowsItselfAndNothingOfThePreviousUnit) {
  const Lists lists;
  UnitRecord record;
  // Fills the record with all columns first, so a value that the shorter line fails to clear would
  // appear below. Column 35 must show class 3 from the new line, while column 36 must fall back to
  // -1.
  Present(DistinctLine().Build(), lists.catalog, &record);
  // 36 columns: 0 to 35, so the first three class masks are this line's own.
  const Presentation shown = Present(DistinctLine().Build(36), lists.catalog, &record);
  for (const ColumnCase& c : kLayout) {
    SCOPED_TRACE("column " + std::to_string(c.column));
    const bool own = c.column < 36;
    switch (c.conv) {
      case Conv::kNumber:
      case Conv::kSupply:
        EXPECT_EQ(shown.sheet.Int(c.control), own ? 1000 + c.column : 0);
        break;
      case Conv::kTimes10:
        EXPECT_EQ(shown.sheet.Int(c.control), own ? (1000 + c.column) * 10 : 0);
        break;
      case Conv::kFlag:
        EXPECT_EQ(shown.sheet.Check(c.control), own);
        break;
      case Conv::kClass:
        EXPECT_EQ(shown.SelectionOf(c.control), own ? c.column - 33 + 1 : -1);
        break;
      case Conv::kSelection:
        // The selections of columns 3 to 6 are checked with the full line; here it matters that
        // those of columns 39 and 40 are gone.
        if (!own) {
          EXPECT_EQ(shown.SelectionOf(c.control), -1);
        }
        break;
      case Conv::kKey1:
        // The first key column is 59, past the end of the short line, so each label is empty,
        // without even the " : " between the keys.
        EXPECT_EQ(shown.sheet.Text(c.control), "");
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(shown.pictureNumber, 0);
}

// A text with anything but digits counts as 0 as a whole: "1 2" does not give 1, and "-1" does not
// give a negative number. Column 0 still adds its one, so both "" and "x" show 1. Arithmetic is
// modulo 2^32, which is why 4294967295 plus one shows 0.
TEST(ShowUnit, NumberConversions) {
  const Lists lists;
  struct Case {
    int column;
    const char* text;
    int control;
    std::int32_t shown;
  } cases[] = {
      {0, "41", 1240, 42},        {0, "", 1240, 1},
      {0, "x", 1240, 1},          {0, "2147483647", 1240, INT32_MIN},  // wraps
      {0, "4294967295", 1240, 0}, {7, "-1", 1022, 0},
      {7, "007", 1022, 7},        {9, "12", 1012, 120},
      {9, "", 1012, 0},           {9, "429496730", 1012, 4},  // 4294967300 modulo 2^32
      {32, "15", 1027, 150},      {32, "100001", 1027, 1000010},
      {115, "101", 1173, 101},    {115, "x", 1173, 0},
      {62, "1 2", 1047, 0},
  };
  for (const Case& c : cases) {
    const Presentation shown = Present(UnitLine().Set(c.column, c.text).Build(), lists.catalog);
    EXPECT_EQ(shown.sheet.Int(c.control), c.shown) << c.column << " \"" << c.text << '"';
    // Column 115 feeds both control 1173 and the picture number, so the two must agree, also at 0
    // for a text that is no number.
    if (c.column == 115) {
      EXPECT_EQ(shown.pictureNumber, c.shown);
    }
  }
}

// Case folding has to step over two-byte characters whole. The second bytes 0x41 and 0x61 are "A"
// and "a" in ASCII, so folding byte by byte would make two different characters equal and select
// index 0 where -1 is expected.
TEST(ShowUnit, SelectionIgnoresAsciiCaseOnly) {
  UnitCatalog catalog;
  catalog.altitude.Add("Low");
  catalog.altitude.Add("HIGH");
  catalog.altitude.Add("high");
  catalog.column40.Add("\x83\x41");  // ア
  struct Case {
    int column;
    const char* text;
    int control;
    int index;
  } cases[] = {
      {3, "high", 1018, 1},  // the first equal entry
      {3, "low", 1018, 0},
      {3, "hig", 1018, -1},
      {3, "\x82\x67\x82\x68\x82\x66\x82\x67", 1018, -1},  // full-width ＨＩＧＨ
      {3, "", 1018, -1},
      {40, "\x83\x61", 1059, -1},  // ツ: its second byte is an ASCII letter's, not folded
      {40, "\x83\x41", 1059, 0},
      {4, "Low", 1019, -1},  // another list's entry
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Present(UnitLine().Set(c.column, c.text).Build(), catalog).SelectionOf(c.control),
              c.index)
        << c.column << " \"" << c.text << '"';
  }
}

TEST(ShowUnit, NotAUnitLineShowsTheRecordAsItStands) {
  const Lists lists;
  UnitRecord record;
  const Presentation first = Present(DistinctLine().Build(), lists.catalog, &record);
  // The second text leaves the record untouched, so the first unit is shown again. A split that
  // cleared the record before recognising the line would break this.
  ExpectSame(Present("no unit,here\r\n", lists.catalog, &record), first);
}

TEST(EmptyPresentation, IsTheSheetOfStartUp) {
  const Presentation empty = EmptyPresentation();
  EXPECT_EQ(empty.sheet, UnitSheet());
  EXPECT_EQ(empty.pictureNumber, 0);
  std::set<int> cleared;
  for (const ListSelection& s : empty.selections) {
    // Each list gets an entry of its own with -1, so that applying the empty presentation clears
    // what an earlier unit had selected.
    EXPECT_EQ(s.index, -1) << s.controlId;
    cleared.insert(s.controlId);
  }
  std::set<int> dropDowns(BoundLists().begin(), BoundLists().end());
  // Control 1008 is a bound list that the display of a unit must leave alone, so it may not be
  // among the cleared ones.
  dropDowns.erase(1008);
  EXPECT_EQ(cleared, dropDowns);
  // A unit shows the same lists; an empty record shows the sheet of start-up but for 1240.
  const Presentation blank = ShowUnit(UnitRecord{}, UnitCatalog{}, WeaponScan(ImageView{}));
  EXPECT_EQ(blank.selections, empty.selections);
  UnitSheet expected;
  // Control 1240 shows column 0 plus one, and an empty column counts as 0, so it reads 1 even for
  // an empty record.
  expected.SetInt(1240, 1);
  EXPECT_EQ(blank.sheet, expected);
}

// Entries stand in the order they were set, so a later one for the same control replaces an
// earlier one: 1018 gets 3 and then 5, and 5 counts. A control without an entry gives -1, the same
// as a cleared list.
TEST(Presentation, SelectionOfIsTheLastOneSet) {
  Presentation p;
  EXPECT_EQ(p.SelectionOf(1018), -1);
  p.selections = {{1018, 3}, {1019, 2}, {1018, 5}};
  EXPECT_EQ(p.SelectionOf(1018), 5);
  EXPECT_EQ(p.SelectionOf(1019), 2);
  EXPECT_EQ(p.SelectionOf(1020), -1);
}

}  // namespace
}  // namespace qb
