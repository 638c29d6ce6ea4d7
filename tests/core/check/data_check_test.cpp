/*
 * Builds small weapon.dat and warm.dat images in memory, runs the data check over them and
 * compares its findings with what the sheet shows for the same bytes. The data goes from the line
 * builders through Check, which makes the data set, its catalogue and then the findings. Shown
 * then asks the same data set for the sheet of one list entry, so several tests take their
 * expectation from the sheet and not from a list of answers. The last test instead writes out two
 * findings by hand and compares their CSV, JSON, table row and terminal forms.
 */
#include "core/check/data_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/data/game_text.h"
#include "core/data/record_scanner.h"
#include "core/sheet/presentation.h"
#include "core/sheet/sheet_layout.h"
#include "core/sheet/show_value.h"
#include "core/sheet/unit_sheet.h"
#include "support/core/fixtures.h"

namespace qb {
namespace {

using test::MakeImage;
using test::TempDir;
using test::UnitLine;
using test::WeaponLine;

// Code page 932 bytes of the look-alike texts.
constexpr std::string_view kZero = "\x81\x5A";                  // 〇 U+3007
constexpr std::string_view kLargeCircle = "\x81\xFC";           // ◯ U+25EF
// Two double-byte characters, none of whose four bytes is an ASCII digit.
constexpr std::string_view kFullWidthTen = "\x82\x50\x82\x4F";  // １０

// The tests read the game's bytes as they are and fold ASCII letters only: what the check does
// with them is the same whatever the shell's conversion.
CheckTexts BytesAsTheyAre() {
  // Because decode hands its input back, a value quoted in a finding keeps its code page 932 bytes
  // inside the UTF-8 message. That is why the tests below build expected texts from kZero or
  // kFullWidthTen directly.
  CheckTexts texts;
  texts.decode = [](std::string_view bytes) { return bytes; };
  // This changes letter case and leaves blanks alone, so a match that also ignores blanks has to
  // come from the check itself.
  texts.fold = [](std::string_view text) { return FoldAsciiCase(text); };
  return texts;
}

// Keeps the data set beside its findings, so that a test can put the same bytes through the sheet
// or the weapon scan after the check has run.
struct CheckedSet {
  DataSet dataSet;
  std::vector<Finding> findings;
};

// The catalogue is built before the check runs, and a finding's `unit` is compared with the
// catalogue's entries in the tests. Returning a pointer leaves the data set at its address.
// Without `pictures` the picture numbers are not checked.
std::unique_ptr<CheckedSet> Check(const std::string& units, const std::string& weapons,
                                  const std::optional<std::filesystem::path>& pictures = {}) {
  auto set = std::make_unique<CheckedSet>();
  set->dataSet = DataSet(MakeImage(units), MakeImage(weapons, kWeaponImageCapacity));
  set->dataSet.BuildCatalog();
  set->findings = CheckDataSet(set->dataSet, pictures, BytesAsTheyAre());
  return set;
}

// Copies the findings that match both the file and the item and keeps their order, so tests can
// index the result. `item` is the column's export name, such as 武器1.名前.
std::vector<Finding> Having(const std::vector<Finding>& findings, FindingFile file,
                            std::string_view item) {
  std::vector<Finding> found;
  for (const Finding& finding : findings) {
    if (finding.file == file && finding.item == item) found.push_back(finding);
  }
  return found;
}

// What the window shows for unit-list entry `unit`: the unit looked up from the first byte, each
// weapon by a scan of warm.dat, as choosing it in the list does.
Presentation Shown(const DataSet& dataSet, std::int32_t unit) {
  Presentation shown;
  dataSet.Show(unit, WeaponScan(dataSet.WeaponView()), shown);
  return shown;
}

// A unit line whose 編成 and 耐久 lie in their ranges and whose last column can be read, as
// every unit's do unless a test says.
UnitLine Unit(const std::string& name) {
  // Columns count from 0, so 119 is the last of the sheet's 120. Tests that start from a bare
  // UnitLine do not set these columns, and they filter the findings for the ones they are about.
  UnitLine line;
  line.Set(1, name).Set(7, "1").Set(8, "1").Set(119, "0");
  return line;
}

// A weapon line of `count` columns: numbers 1, flags ticked, column `column` holding `text`.
std::string Weapon(const std::string& key1, const std::string& key2, int count = 21,
                   int column = -1, const std::string& text = {}) {
  // Weapon("w", "2", 21, 2, "100") gives w, 2, 100, then eleven 1s in columns 3 to 13 and seven
  // ticks in columns 14 to 20. The default `column` of -1 matches no index, so nothing is
  // replaced.
  std::vector<std::string> columns = {key1, key2};
  for (int i = 2; i < count; ++i) {
    columns.push_back(i == column ? text : i >= 14 ? std::string(kTrueMarker) : "1");
  }
  return WeaponLine(columns, count);
}

// The expectation comes from the sheet: a slot whose label is filled while its other weapon values
// are all 0, clear or unselected is one whose weapon was not found. This works because Weapon
// fills its lines with 1s and ticks; a weapon made of zeros would look the same as a missing one.
TEST(DataCheckTest, ASlotIsReportedExactlyWhenTheSheetShowsOnlyItsKeys) {
  // The short line has 20 columns and stands before a full line with the same keys, so the pair
  // short : line is not found. The pair twice : same is found although it occurs twice.
  const std::string weapons = Weapon("gun", "75mm") + Weapon("Cannon", "20 mm") +
                              Weapon("short", "line", 20) + Weapon("short", "line") +
                              Weapon("twice", "same") + Weapon("twice", "same") +
                              WeaponLine({"", "empty", "1"}) + "stray\r\n";
  const std::vector<std::pair<std::string, std::string>> slots = {
      {"gun", "75mm"},   {"gun", "76mm"},   {"cannon", "20mm"},
      {"short", "line"}, {"twice", "same"}, {"", "second only"},
      {"stray", ""},     {"", "empty"},     {"GUN", "75MM"},
  };
  std::string units;
  // Deals the slots out five to a unit: index 7 goes to unit 1, slot 3. Nine slots make two units,
  // and the fifth slot of the second one stays without keys.
  for (std::size_t u = 0; u * 5 < slots.size(); ++u) {
    UnitLine line;
    line.Set(1, "unit" + std::to_string(u));
    for (int slot = 1; slot <= 5 && u * 5 + slot - 1 < slots.size(); ++slot) {
      // The first key goes in the slot's key column and the second in the column after it.
      line.Set(WeaponKeyColumn(slot), slots[u * 5 + slot - 1].first);
      line.Set(WeaponKeyColumn(slot) + 1, slots[u * 5 + slot - 1].second);
    }
    units += line.Build();
  }
  const auto set = Check(units, weapons);

  int reported = 0;
  for (std::int32_t unit = 0; unit < static_cast<std::int32_t>(set->dataSet.Catalog().units.size());
       ++unit) {
    const Presentation shown = Shown(set->dataSet, unit);
    for (int slot = 1; slot <= kWeaponRowCount; ++slot) {
      const std::span<const SheetControl> row = WeaponRowLayout(slot);
      // The first control of a row is the weapon's name, which shows the keys even when the lookup
      // fails. The controls after it are the ones that tell whether a weapon was found.
      const std::string& label = shown.sheet.Text(row.front().id);
      bool anythingElse = false;
      for (const SheetControl& control : row.subspan(1)) {
        // A control fed from elsewhere says nothing about whether the lookup in warm.dat
        // succeeded.
        if (control.source != ValueSource::kWeapon) continue;
        if (control.kind == SheetControlKind::kInteger)
          anythingElse |= shown.sheet.Int(control.id) != 0;
        if (control.kind == SheetControlKind::kCheck) anythingElse |= shown.sheet.Check(control.id);
        if (control.kind == SheetControlKind::kList)
          anythingElse |= shown.SelectionOf(control.id) >= 0;
      }
      // An empty label means the slot carries no weapon, so there is nothing to report.
      const bool keysOnly = !label.empty() && !anythingElse;
      const bool isReported =
          std::any_of(set->findings.begin(), set->findings.end(), [&](const Finding& finding) {
            return finding.unit == unit && finding.file == FindingFile::kUnit &&
                   finding.item == row.front().exportName;
          });
      EXPECT_EQ(isReported, keysOnly) << "unit " << unit << " slot " << slot << ": " << label;
      if (isReported) {
        // The total is compared after the loop, so the test cannot pass by having neither side
        // report anything.
        ++reported;
        // The search just made found a match with this unit and item, so the iterator can be
        // dereferenced.
        const Finding& finding = *std::find_if(
            set->findings.begin(), set->findings.end(),
            [&](const Finding& f) { return f.unit == unit && f.item == row.front().exportName; });
        EXPECT_EQ(finding.level, FindingLevel::kError);
        EXPECT_NE(finding.text.find("「" + label + "」"), std::string::npos) << finding.text;
      }
    }
  }
  // 76mm, cannon : 20mm, the short line, the stray word and GUN : 75MM.
  EXPECT_EQ(reported, 5);
}

// A near match is still reported as missing, since the sheet does not find it; the message merely
// adds the likely weapon and its line in warm.dat. Here cannon : 20MM and Cannon : 20 mm agree
// once case and blanks are ignored, while pistol : 9mm resembles no line and gets no suggestion.
TEST(DataCheckTest, AKeyThatDiffersOnlyInBlanksOrLetterCaseNamesTheWeaponMeant) {
  const std::string weapons = Weapon("Cannon", "20 mm") + Weapon("rifle", "7mm");
  const std::string units = UnitLine().Set(1, "a").Set(59, "cannon").Set(60, "20MM").Build() +
                            UnitLine().Set(1, "b").Set(59, "pistol").Set(60, "9mm").Build();
  const auto set = Check(units, weapons);
  const std::vector<Finding> slots = Having(set->findings, FindingFile::kUnit, "武器1.名前");
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(
      slots[0].text,
      "武器1「cannon : 20MM」が warm.dat にありません。もしかして「Cannon : 20 mm」（1 行目）");
  EXPECT_EQ(slots[1].text, "武器1「pistol : 9mm」が warm.dat にありません");
}

TEST(DataCheckTest, ANumberIsReportedExactlyWhenItsTextReadsAsZeroButSaysOtherwise) {
  struct Case {
    std::string text;
    bool reported;
  };
  // The first six texts show as 0 although they say something else: 1.5 does not become 1, a
  // leading blank or sign spoils the number, and 4294967296 is 2 to the 32nd, one more than 32
  // bits can hold. 0 and 000 really say zero, and an empty column says nothing, so these are not
  // reported.
  const std::vector<Case> cases = {
      {std::string(kFullWidthTen), true},
      {"1.5", true},
      {" 10", true},
      {"-5", true},
      {"+3", true},
      {"4294967296", true},
      {"12", false},
      {"0", false},
      {"000", false},
      {"", false},
  };
  std::string units;
  // Each case gets a line of its own, so list entry i holds case i and a finding's `unit` can be
  // compared with the index.
  for (const Case& c : cases) units += UnitLine().Set(1, "u").Set(9, c.text).Build();
  const auto set = Check(units, "");
  const std::vector<Finding> found = Having(set->findings, FindingFile::kUnit, "ｶｳﾝﾄ");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto unit = static_cast<std::int32_t>(i);
    const bool isReported =
        std::any_of(found.begin(), found.end(), [&](const Finding& f) { return f.unit == unit; });
    EXPECT_EQ(isReported, cases[i].reported) << '"' << cases[i].text << '"';
    // What is reported shows as 0 on the sheet.
    if (isReported) {
      EXPECT_EQ(Shown(set->dataSet, unit).sheet.Int(1012), 0) << cases[i].text;
    }
  }
  const auto fullWidth =
      std::find_if(found.begin(), found.end(), [](const Finding& f) { return f.unit == 0; });
  // Stops the test here if the finding is missing, because the lines below dereference the
  // iterator.
  ASSERT_NE(fullWidth, found.end());
  // The code points after the text are those of the decoded characters (here the bytes as
  // they are); the end names the cause.
  EXPECT_EQ(fullWidth->text.rfind("ｶｳﾝﾄ「" + std::string(kFullWidthTen) + "」(U+", 0), 0u)
      << fullWidth->text;
  EXPECT_TRUE(fullWidth->text.ends_with(")は全角の数字を含むため 0 と読まれます"))
      << fullWidth->text;
}

// The same texts go into a flag column of both files. The unit's check box decides what is
// expected, and the weapon flag has to be judged in the same way.
TEST(DataCheckTest, AFlagIsReportedExactlyWhenItHoldsATextAndTheBoxStaysClear) {
  const std::vector<std::string> texts = {
      std::string(kTrueMarker),       "", std::string(kZero), "o", std::string(kLargeCircle),
      " " + std::string(kTrueMarker), "1"};
  std::string units;
  for (const std::string& text : texts) units += UnitLine().Set(1, "u").Set(12, text).Build();
  std::string weapons;
  // Adding "!" gives each line a different, non-empty second key, so no line is a repeat of an
  // earlier one. Column 14 is the first flag column, and 22 columns are enough for the line to be
  // read.
  for (const std::string& text : texts) weapons += Weapon("w", text + "!", 22, 14, text);
  const auto set = Check(units, weapons);
  const std::vector<Finding> unitFlags = Having(set->findings, FindingFile::kUnit, "ｽﾃﾙｽ");
  const std::vector<Finding> weaponFlags = Having(set->findings, FindingFile::kWeapon, "直");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto unit = static_cast<std::int32_t>(i);
    const bool ticked = Shown(set->dataSet, unit).sheet.Check(1025);
    const bool expected = !ticked && !texts[i].empty();
    // Counting, instead of asking whether there is a finding, also catches a flag that is reported
    // twice.
    EXPECT_EQ(std::count_if(unitFlags.begin(), unitFlags.end(),
                            [&](const Finding& f) { return f.unit == unit; }),
              expected ? 1 : 0)
        << texts[i];
    EXPECT_EQ(std::count_if(weaponFlags.begin(), weaponFlags.end(),
                            [&](const Finding& f) { return f.line == unit + 1; }),
              expected ? 1 : 0)
        << texts[i];
  }
  // The first two texts, the marker and the empty one, give no finding, so the first finding
  // belongs to kZero.
  EXPECT_EQ(unitFlags.front().text.rfind("ｽﾃﾙｽ「" + std::string(kZero) + "」", 0), 0u);
  EXPECT_NE(unitFlags.front().text.find("は「○」(U+25CB) ではないため、オフと読まれます"),
            std::string::npos);
}

TEST(DataCheckTest, AValueIsReportedExactlyWhenTheEnterCheckWouldStopOnIt) {
  // 編成 (1 to 10) as it stands, 価格 (to 1,000,000) as ten times its column.
  const std::vector<std::pair<int, std::string>> cases = {
      {7, "0"},       {7, "1"},       {7, "10"}, {7, "11"},  {7, ""},
      {32, "100000"}, {32, "100001"}, {32, "0"}, {8, "256"}, {8, "255"},
  };
  std::string units;
  for (const auto& [column, text] : cases) {
    // Unit puts 編成 and 耐久 in range first, and the case then overwrites its own column. Otherwise
    // those two would be out of range in cases that are about another column.
    units += Unit("u").Set(column, text).Build();
  }
  // The second weapon holds 100 in column 2, which is 射, one above its limit of 99.
  const auto set = Check(units, Weapon("w", "1") + Weapon("w", "2", 21, 2, "100"));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto unit = static_cast<std::int32_t>(i);
    const Presentation shown = Shown(set->dataSet, unit);
    bool outOfRange = false;
    for (const SheetField& field : SheetFields()) {
      // Ranges of weapon values are left out, because those are reported against the line in
      // warm.dat and not against the unit.
      if (!field.hasRange || SheetControlOf(field.id)->source != ValueSource::kUnit) continue;
      const std::int32_t value = shown.sheet.Int(field.id);
      outOfRange |= value < field.min || value > field.max;
    }
    const bool isReported =
        std::any_of(set->findings.begin(), set->findings.end(), [&](const Finding& f) {
          return f.unit == unit && f.file == FindingFile::kUnit &&
                 f.text.find("の外です") != std::string::npos;
        });
    EXPECT_EQ(isReported, outOfRange) << cases[i].first << ": " << cases[i].second;
  }
  const std::vector<Finding> shots = Having(set->findings, FindingFile::kWeapon, "射");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].line, 2);
  EXPECT_EQ(shots[0].text,
            "射の値 100 がシートの範囲 0 から 99 の外です（Enter の確認で止まります）");
}

TEST(DataCheckTest, WeaponLinesTheLookupNeverReachesAndThoseNoUnitCarries) {
  const std::string weapons = Weapon("a", "1") + Weapon("a", "1") + Weapon("b", "2", 20) +
                              Weapon("b", "2") + "memo\r\n" + Weapon("c", "3") + "\r\n" +
                              WeaponLine({"", "header"});
  const std::string units = UnitLine().Set(1, "u").Set(59, "a").Set(60, "1").Build();
  const auto set = Check(units, weapons);
  std::vector<std::pair<int, FindingLevel>> found;
  // Comparing the whole list in order also shows that no line gets a second finding and that
  // nothing else is reported.
  for (const Finding& finding : set->findings) {
    if (finding.file == FindingFile::kWeapon) found.emplace_back(finding.line, finding.level);
  }
  const std::vector<std::pair<int, FindingLevel>> expected = {
      {2, FindingLevel::kWarning},  // the same keys as line 1
      {3, FindingLevel::kWarning},  // 20 columns
      {4, FindingLevel::kWarning},  // the same keys as line 3, which is never found
      {5, FindingLevel::kWarning},  // a stray word
      {6, FindingLevel::kInfo},     // carried by no unit
  };
  EXPECT_EQ(found, expected);
  // A line is reported as never used exactly when the scan of the window, given its own keys,
  // does not come back with its columns.
  const ImageView image = set->dataSet.WeaponView();
  const std::string_view bytes(image.bytes, static_cast<std::size_t>(image.length));
  std::size_t start = 0;
  int asked = 0;
  // Walks the image line by line, counting from 1. It relies on each line ending in \r\n, as the
  // ones built above do.
  for (int line = 1; start < bytes.size(); ++line) {
    const std::size_t end = bytes.find("\r\n", start);
    const std::string_view text = bytes.substr(start, end - start);
    const std::string_view key1 = text.substr(0, text.find(','));
    const std::size_t second = text.find(',');
    // For "a,1,1" the commas stand at 1 and 3, so the key has 3 - 1 - 1 = 1 character, "1". A line
    // without a comma, such as memo, has an empty second key.
    const std::string_view key2 =
        second == std::string_view::npos
            ? std::string_view()
            : text.substr(second + 1, text.find(',', second + 1) - second - 1);
    if (!key1.empty()) {
      WeaponColumns columns;
      const bool itsOwn = FindWeaponColumns(image, key1, key2, columns) &&
                          columns.fields[0].data() == bytes.data() + start;
      const bool unused =
          std::any_of(set->findings.begin(), set->findings.end(), [&](const Finding& f) {
            return f.file == FindingFile::kWeapon && f.line == line &&
                   f.level == FindingLevel::kWarning;
          });
      EXPECT_EQ(unused, !itsOwn) << "line " << line;
      ++asked;
    }
    start = end + 2;
  }
  EXPECT_EQ(asked, 6);
  const auto line4 = std::find_if(set->findings.begin(), set->findings.end(), [](const Finding& f) {
    return f.line == 4 && f.file == FindingFile::kWeapon;
  });
  EXPECT_EQ(line4->text,
            "同じキーの行が 3 行目にあるため、この行は使われません（3 行目は列が足りないため、"
            "このキーの武器はどのユニットにも見つかりません）");
  EXPECT_EQ(line4->name, "b : 2");
}

TEST(DataCheckTest, ALineMeantAsAUnitButLeftOutOfTheListIsReported) {
  const std::string marker(kTrueMarker);
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"listed", marker},
      {"zero", std::string(kZero)},
      {"circle", std::string(kLargeCircle)},
      {"letter", "o"},
      {"blank", " " + marker},
      {"after", marker + "\x81\x40"},
      {"", std::string(kZero)},
      {"other", "x"},
      {"none", ""},
  };
  std::string units;
  for (const auto& [name, column2] : lines)
    units += UnitLine().Set(1, name).Set(2, column2).Build();
  const auto set = Check(units, "");
  std::vector<std::int32_t> reported;
  for (const Finding& finding : set->findings) {
    // A negative `unit` marks a finding on a line that has no entry in the list. Findings on the
    // listed line have an entry and are passed over here.
    if (finding.unit < 0) reported.push_back(finding.line);
  }
  EXPECT_EQ(reported, (std::vector<std::int32_t>{2, 3, 4, 5, 6}));
  // The lines reported are exactly those the list leaves out.
  for (const std::int32_t line : reported) {
    // `tag` counts lines from 0 and a finding's line from 1, hence the + 1.
    for (const UnitEntry& entry : set->dataSet.Catalog().units) EXPECT_NE(entry.tag + 1, line);
  }
}

TEST(DataCheckTest, ShortLinesSameNamesAndMissingPicturesAreReportedOnTheirLines) {
  TempDir folder;
  folder.Write("unit/101.bmp", "BM");
  folder.Write("unit/102.BMP", "BM");
  const std::string units = Unit("a").Set(115, "101").Build() + Unit("b").Set(115, "102").Build() +
                            Unit("a").Set(115, "103").Build() + "\r\n" +
                            Unit("short").Set(9, "7").Build(50);
  const auto set = Check(units, "", folder.Path() / "unit");
  std::vector<std::tuple<std::int32_t, FindingLevel, std::string>> found;
  for (const Finding& finding : set->findings)
    found.emplace_back(finding.line, finding.level, finding.item);
  // In a line, by column; the short line's picture number, 0, follows from its shortness.
  const std::vector<std::tuple<std::int32_t, FindingLevel, std::string>> expected = {
      {3, FindingLevel::kInfo, "名前"},
      {3, FindingLevel::kWarning, "画像番号"},
      {5, FindingLevel::kError, ""},
  };
  EXPECT_EQ(found, expected);
  // The indexes 0 and 2 depend on the order compared just above.
  EXPECT_EQ(set->findings[0].text,
            "同じ名前のユニットが 1 行目にもあります（一覧では別の項目です）");
  EXPECT_EQ(
      set->findings[2].text,
      "読める列が 49 しかなく、シートの 120 列に足りません（列 49 から後は空として表示されます）");
  // Without the picture folder, the numbers are not checked.
  EXPECT_EQ(Having(Check(units, "")->findings, FindingFile::kUnit, "画像番号").size(), 0u);
}

TEST(DataCheckTest, AFindingsColumnStartsAtTheCharacterItsLineDecodesTo) {
  // Nine commas, 戦車, ○ and the 1s of 編成 and 耐久 before column 9: it starts at character 15.
  // A line that holds a byte of no character (0x80) is counted as the decoder gives it: here the
  // bytes as they are, of which 0x80 and both bytes of ○ continue a character (12).
  const std::string valid = Unit("\x90\xED\x8E\xD4").Set(9, "1.5").Build();
  const std::string invalid = Unit("\x80\x80").Set(9, "1.5").Build();
  for (const auto& [line, position] : {std::pair{valid, 15}, std::pair{invalid, 12}}) {
    const auto set = Check(line, "");
    const std::vector<Finding> found = Having(set->findings, FindingFile::kUnit, "ｶｳﾝﾄ");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].column, 9);
    EXPECT_EQ(found[0].position, position);
  }
}

TEST(DataCheckTest, FindingsAreSortedByFileAndLineAndCounted) {
  const std::string units = Unit("a").Set(59, "x").Build() +
                            Unit("b").Set(2, std::string(kZero)).Build() +
                            Unit("a").Set(12, "o").Build();
  const auto set = Check(units, Weapon("w", "1") + Weapon("w", "1"));
  std::vector<std::pair<FindingFile, std::int32_t>> order;
  for (const Finding& finding : set->findings) order.emplace_back(finding.file, finding.line);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  const FindingCounts counts = CountFindings(set->findings);
  EXPECT_EQ(CountsText(counts), "エラー 1・警告 3・情報 2");
}

TEST(DataCheckTest, TheFindingsWriteAsTheTablesDo) {
  // The numbers are line, column and position, and the last value is the list entry. The second
  // finding concerns a whole line of warm.dat, so its column and its entry are -1.
  const std::vector<Finding> findings = {
      {FindingLevel::kError, FindingFile::kUnit, 3, 59, 201, "戦車\x1b[2J", "武器1.名前",
       "武器1「a, b」が無い", 0},
      {FindingLevel::kInfo, FindingFile::kWeapon, 7, -1, 1, "w : 1", "", "\"引用\"", -1},
  };
  const TableSources sources{"weapon.dat", "warm.dat"};
  // The data as the files have it: a control character stays, the whole line's column is empty.
  EXPECT_EQ(FormatFindings(TableFormat::kCsv, findings, sources),
            "\xEF\xBB\xBF重要度,ファイル,行,列番号,名前,項目,内容\r\n"
            "エラー,weapon.dat,3,59,戦車\x1b[2J,武器1.名前,\"武器1「a, b」が無い\"\r\n"
            "情報,warm.dat,7,,w : 1,,\"\"\"引用\"\"\"\r\n");
  const std::string json = FormatFindings(TableFormat::kJson, findings, sources).value();
  EXPECT_NE(json.find("\"unitFile\": \"weapon.dat\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"findings\": ["), std::string::npos) << json;
  // Line and column are written as JSON numbers, without quotes.
  EXPECT_NE(json.find("\"行\": 7"), std::string::npos) << json;
  EXPECT_NE(json.find("\"列番号\": 59"), std::string::npos) << json;
  // Shown, in a window or on a terminal, the control character is written out.
  std::vector<TableValue> row;
  FindingRow(findings[0], sources, row);
  // Index 4 is the name, the fifth column of the table. Written raw, the escape character would
  // start a sequence that a terminal acts on.
  EXPECT_EQ(row[4].text, "戦車\\x1b[2J");
  // Each line gives path, line and position, so it says 201 where the table says column 59. The
  // item is left out, and the closing count names a level even when it has no findings.
  EXPECT_EQ(FindingLines(findings, "faults/weapon.dat", "faults/warm.dat"),
            "faults/weapon.dat:3:201: エラー: 戦車\\x1b[2J: 武器1「a, b」が無い\n"
            "faults/warm.dat:7:1: 情報: w : 1: \"引用\"\n"
            "エラー 1・警告 0・情報 1\n");
}

}  // namespace
}  // namespace qb
