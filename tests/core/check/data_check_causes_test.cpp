// The data check names the cause of a modder's mistake once, at its line and column: the demo
// set changed the way a modder's edit changes it, files saved in another encoding, columns one
// place off.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/check/data_check.h"
#include "core/data/game_text.h"
#include "support/core/fixtures.h"

#ifndef QB_SAMPLES_DIR
#error "QB_SAMPLES_DIR must name the samples folder"
#endif

namespace qb {
namespace {

using test::MakeImage;
using test::UnitLine;
using test::WeaponLine;

namespace fs = std::filesystem;

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

void AppendPoint(std::string& out, std::uint32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// Code page 932 decoded one character for one character: each two-byte character becomes a
// private code point of its own, so that positions, and edit distances, count characters as the
// program's real conversion does. A few words the tests name decode to their real UTF-8.
std::string_view CharacterwiseDecode(std::string_view cp932) {
  static thread_local std::string out;
  out.clear();
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp932[i]);
    if (IsLeadByte(byte) && i + 1 < cp932.size()) {
      AppendPoint(out, 0x100000u + (byte << 8) + static_cast<unsigned char>(cp932[i + 1]));
      ++i;
    } else if (byte >= 0xA1 && byte <= 0xDF) {
      AppendPoint(out, 0xFF61u + (byte - 0xA1u));
    } else {
      AppendPoint(out, byte);
    }
  }
  return out;
}

// The characters of a code page 932 text, counted without any decoder.
int Characters(std::string_view cp932) {
  int count = 0;
  for (std::size_t i = 0; i < cp932.size(); ++i, ++count) {
    if (IsLeadByte(static_cast<unsigned char>(cp932[i]))) ++i;
  }
  return count;
}

CheckTexts CharacterwiseTexts() {
  CheckTexts texts;
  texts.decode = CharacterwiseDecode;
  texts.fold = [](std::string_view text) { return FoldAsciiCase(text); };
  return texts;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A data set's two files as lines of columns, to be changed as a modder's editor changes them.
struct Files {
  std::string units;
  std::string weapons;
};

Files Demo() {
  const fs::path demo = fs::path(QB_SAMPLES_DIR) / "demo";
  return {Read(demo / "weapon.dat"), Read(demo / "warm.dat")};
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + separator.size();
  }
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text.append(separator);
    text.append(parts[i]);
  }
  return text;
}

// Line `line` (1 for the first) of `file` changed by `edit` on its columns.
template <typename Edit>
void EditLine(std::string& file, int line, Edit edit) {
  std::vector<std::string> lines = Split(file, "\r\n");
  std::vector<std::string> columns = Split(lines[static_cast<std::size_t>(line - 1)], ",");
  edit(columns);
  lines[static_cast<std::size_t>(line - 1)] = Join(columns, ",");
  file = Join(lines, "\r\n");
}

// Where column `column` starts in line `line` of `file`, in characters from 1.
int PositionIn(const std::string& file, int line, int column) {
  const std::vector<std::string> columns =
      Split(Split(file, "\r\n")[static_cast<std::size_t>(line - 1)], ",");
  int characters = 0;
  for (int i = 0; i < column; ++i)
    characters += Characters(columns[static_cast<std::size_t>(i)]) + 1;
  return characters + 1;
}

struct Checked {
  DataSet dataSet;
  std::vector<Finding> findings;
};

std::unique_ptr<Checked> CheckFiles(const Files& files,
                                    const std::optional<fs::path>& pictures = {}) {
  auto checked = std::make_unique<Checked>();
  checked->dataSet =
      DataSet(MakeImage(files.units), MakeImage(files.weapons, kWeaponImageCapacity));
  checked->dataSet.BuildCatalog();
  checked->findings = CheckDataSet(checked->dataSet, pictures, CharacterwiseTexts());
  return checked;
}

// What tells findings apart in these tests: not the unit-list entry, which a removed unit shifts.
using Key =
    std::tuple<FindingLevel, FindingFile, std::int32_t, std::int32_t, std::int32_t, std::string>;
Key KeyOf(const Finding& f) { return {f.level, f.file, f.line, f.column, f.position, f.item}; }

std::vector<Key> Keys(const std::vector<Finding>& findings) {
  std::vector<Key> keys;
  for (const Finding& finding : findings) keys.push_back(KeyOf(finding));
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string Described(const Key& key) {
  const auto& [level, file, line, column, position, item] = key;
  return std::string(LevelName(level)) + (file == FindingFile::kUnit ? " unit:" : " weapon:") +
         std::to_string(line) + ":" + std::to_string(column) + "@" + std::to_string(position) +
         " " + item;
}

struct Mistake {
  const char* what;
  void (*make)(Files&);
  FindingLevel level;
  FindingFile file;
  int line;
  int column;  // -1: the whole line or file
  const char* item;
  const char* says;  // a piece of the finding's text
};

const std::string kWrongKanji = "\x8B\x40\x8A\x4A\x8F\x65";  // 機開銃 for 機関銃
const std::string kFullWidth30 = "\x82\x52\x82\x4F";         // ３０
const std::string kFullWidth1 = "\x82\x50";                  // １
const std::string kIdeographicZero = "\x81\x5A";             // 〇

const Mistake kMistakes[] = {
    {"a wrong kanji in a weapon key",
     [](Files& f) { EditLine(f.units, 4, [](auto& c) { c[63] = kWrongKanji; }); },
     FindingLevel::kError, FindingFile::kUnit, 4, 63, "武器2.名前", "にありません。もしかして「"},
    {"full-width digits in 耐久, read as 0 and so out of its range",
     [](Files& f) { EditLine(f.units, 4, [](auto& c) { c[8] = kFullWidth30; }); },
     FindingLevel::kWarning, FindingFile::kUnit, 4, 8, "耐久", "全角の数字を含むため 0 と"},
    {"a sign in 編成, read as 0 and so out of its range",
     [](Files& f) { EditLine(f.units, 5, [](auto& c) { c[7] = "-5"; }); }, FindingLevel::kWarning,
     FindingFile::kUnit, 5, 7, "編成", "符号を含むため 0 と"},
    {"a class mask of 7 characters",
     [](Files& f) { EditLine(f.units, 2, [](auto& c) { c[34] = "0000111"; }); },
     FindingLevel::kWarning, FindingFile::kUnit, 2, 34, "クラス2", "0 と 1 の 8 文字ではない"},
    {"a class mask of no class",
     [](Files& f) { EditLine(f.units, 3, [](auto& c) { c[33] = "01010101"; }); },
     FindingLevel::kWarning, FindingFile::kUnit, 3, 33, "クラス1", "9 つのクラスのどれの並び"},
    {"a column deleted inside a unit line",
     [](Files& f) { EditLine(f.units, 6, [](auto& c) { c.erase(c.begin() + 40); }); },
     FindingLevel::kError, FindingFile::kUnit, 6, 39, "", "で列が 1 つ足りません"},
    {"a column doubled inside a unit line",
     [](Files& f) { EditLine(f.units, 7, [](auto& c) { c.insert(c.begin() + 6, c[6]); }); },
     FindingLevel::kError, FindingFile::kUnit, 7, 3, "", "に余分な列が 1 つあります"},
    {"the name deleted, so that column 2 is no longer \"○\"",
     [](Files& f) { EditLine(f.units, 9, [](auto& c) { c.erase(c.begin() + 1); }); },
     FindingLevel::kError, FindingFile::kUnit, 9, 0, "", "のどこかで列が 1 つ足りないため"},
    {"a look-alike of ○ in column 2",
     [](Files& f) { EditLine(f.units, 9, [](auto& c) { c[2] = kIdeographicZero; }); },
     FindingLevel::kWarning, FindingFile::kUnit, 9, 2, "", "(U+"},
    {"a missing picture", [](Files& f) { EditLine(f.units, 2, [](auto& c) { c[115] = "999"; }); },
     FindingLevel::kWarning, FindingFile::kUnit, 2, 115, "画像番号", "「999.bmp」が unit"},
    {"a full-width digit in 射 of a weapon",
     [](Files& f) { EditLine(f.weapons, 3, [](auto& c) { c[2] = kFullWidth1; }); },
     FindingLevel::kWarning, FindingFile::kWeapon, 3, 2, "射", "全角の数字"},
    {"warm.dat saved with LF line ends",
     [](Files& f) { f.weapons = Join(Split(f.weapons, "\r\n"), "\n"); }, FindingLevel::kInfo,
     FindingFile::kWeapon, 1, -1, "", "行末が LF だけです（最初は 1 行目）"},
    {"one line of weapon.dat ended by CR alone",
     [](Files& f) {
       const std::size_t end = f.units.find("\r\n", f.units.find("\r\n") + 2);
       f.units.erase(end + 1, 1);
     },
     FindingLevel::kInfo, FindingFile::kUnit, 2, -1, "", "1 行の行末が CR だけです"},
};

TEST(DataCheckCausesTest, EachMistakeInTheDemoGivesItsOneFindingAtItsLineAndColumn) {
  const fs::path pictures = fs::path(QB_SAMPLES_DIR) / "demo" / "unit";
  const std::vector<Key> before = Keys(CheckFiles(Demo(), pictures)->findings);
  for (const Mistake& mistake : kMistakes) {
    SCOPED_TRACE(mistake.what);
    Files files = Demo();
    mistake.make(files);
    const auto checked = CheckFiles(files, pictures);
    const std::vector<Key> after = Keys(checked->findings);
    std::vector<Key> added, removed;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(added));
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                        std::back_inserter(removed));
    const std::string& file = mistake.file == FindingFile::kUnit ? files.units : files.weapons;
    const int position = mistake.column < 0 ? 1 : PositionIn(file, mistake.line, mistake.column);
    const Key expected{mistake.level,  mistake.file, mistake.line,
                       mistake.column, position,     mistake.item};
    ASSERT_EQ(added.size(), 1u) << (added.empty() ? "none" : Described(added.back()));
    EXPECT_EQ(Described(added[0]), Described(expected));
    // A shift stands for what its columns then show: the line's findings from its column on.
    for (const Key& gone : removed) {
      const bool heldBack = mistake.says == std::string_view("で列が 1 つ足りません") ||
                            mistake.says == std::string_view("に余分な列が 1 つあります");
      EXPECT_TRUE(heldBack && std::get<2>(gone) == mistake.line &&
                  std::get<3>(gone) >= mistake.column)
          << "lost: " << Described(gone);
    }
    const auto found = std::find_if(checked->findings.begin(), checked->findings.end(),
                                    [&](const Finding& f) { return KeyOf(f) == expected; });
    ASSERT_NE(found, checked->findings.end());
    EXPECT_NE(found->text.find(mistake.says), std::string::npos) << found->text;
  }
}

// A weapon line the lookup finds: numbers 1, flags ticked, column `column` holding `text`.
std::string Weapon(const std::string& key1, const std::string& key2, int column = -1,
                   const std::string& text = {}, const std::string& marker = "\x81\x9B") {
  std::vector<std::string> columns = {key1, key2};
  for (int i = 2; i < 21; ++i) columns.push_back(i == column ? text : i >= 14 ? marker : "1");
  return WeaponLine(columns);
}

TEST(DataCheckCausesTest, AKeyNamesTheNearestWeaponsByEditDistanceAtMostThree) {
  const std::string gun = "\x8B\x40\x8A\xD6\x8F\x65";     // 機関銃
  const std::string cannon = "\x8B\x40\x8A\xD6\x96\x43";  // 機関砲
  // From 機開銃 : 12.7mm (nine characters, two edits allowed): 1, 2, 2, 2 and 3 edits away.
  const std::string guns = Weapon(gun, "13.7mm") + Weapon(gun, "12.7mm") +
                           Weapon(cannon, "12.7mm") + Weapon(gun, "12.7m") + Weapon(gun, "7.62mm") +
                           // From "ab : 2" (three characters, one edit allowed): 1, 2, 2.
                           Weapon("AB", "1") + Weapon("AC", "1") + Weapon("AD", "12");
  const std::string units = UnitLine().Set(1, "a").Set(59, kWrongKanji).Set(60, "12.7mm").Build() +
                            UnitLine().Set(1, "b").Set(59, "ab").Set(60, "2").Build() +
                            UnitLine().Set(1, "c").Set(59, "XY").Set(60, "1").Build() +
                            UnitLine().Set(1, "d").Set(59, kWrongKanji).Set(60, "12.7mm").Build();
  const auto checked = CheckFiles({units, guns});
  std::vector<std::string> texts;
  for (const Finding& finding : checked->findings) {
    if (finding.item == "武器1.名前") texts.push_back(finding.text);
  }
  ASSERT_EQ(texts.size(), 4u);
  const auto named = [](const std::string& text) {
    std::string lines;
    for (std::size_t at = text.find("（"); at != std::string::npos; at = text.find("（", at + 1)) {
      lines += text.substr(at + 3, text.find(" 行目", at) - at - 3) + ";";
    }
    return lines;
  };
  EXPECT_EQ(named(texts[0]), "2;1;3;");  // nearest first, then in file order; three at most
  EXPECT_EQ(named(texts[1]), "6;");      // letter case folded; AC and AD two edits away
  EXPECT_EQ(named(texts[2]), "");        // nothing that near
  EXPECT_EQ(texts[3], texts[0]);         // the same keys, the same answer
}

// The unit line of the demo that the shift detector is run against, as columns.
std::vector<std::string> DemoUnitLine(int line) {
  return Split(Split(Demo().units, "\r\n")[static_cast<std::size_t>(line - 1)], ",");
}

std::optional<ColumnShift> ShiftOf(const std::vector<std::string>& columns) {
  std::vector<std::string_view> fields(columns.begin(), columns.end());
  // As the scanner reads them: an empty last column cannot be read.
  if (!fields.empty() && fields.back().empty()) fields.pop_back();
  return FindColumnShift(fields);
}

TEST(DataCheckCausesTest, EveryColumnOfAUnitLineDeletedOrDoubledIsFoundInItsRangeOrNotAtAll) {
  const std::vector<std::string> line = DemoUnitLine(3);  // 中戦車イカヅチ
  ASSERT_EQ(line.size(), 120u);
  ASSERT_EQ(ShiftOf(line), std::nullopt);
  std::vector<int> silentDeleted, silentDoubled;
  for (int column = 0; column < 120; ++column) {
    std::vector<std::string> deleted = line;
    deleted.erase(deleted.begin() + column);
    if (const auto shift = ShiftOf(deleted)) {
      EXPECT_TRUE(shift->missing);
      EXPECT_LE(shift->from, column) << "column " << column << " deleted";
      EXPECT_GE(shift->to, column) << "column " << column << " deleted";
    } else {
      silentDeleted.push_back(column);
    }
    std::vector<std::string> doubled = line;
    doubled.insert(doubled.begin() + column, line[static_cast<std::size_t>(column)]);
    if (const auto shift = ShiftOf(doubled)) {
      // Either copy can be the one too many.
      EXPECT_FALSE(shift->missing);
      EXPECT_LE(shift->from, column + 1) << "column " << column << " doubled";
      EXPECT_GE(shift->to, column) << "column " << column << " doubled";
    } else {
      silentDoubled.push_back(column);
    }
  }
  // Where the kinds cannot tell. From column 75 on the line holds weapon 5's keys and numbers
  // only, and its weapon 5 is empty: a value doubled there, or any column from its last weapon
  // key (機関銃 at 67) on deleted, leaves every value in a column of its own kind.
  const auto from = [](int first) {
    std::vector<int> columns;
    for (int column = first; column < 120; ++column) columns.push_back(column);
    return columns;
  };
  EXPECT_EQ(silentDeleted, from(67));
  EXPECT_EQ(silentDoubled, from(75));
}

TEST(DataCheckCausesTest, AShiftedLineGivesOneErrorInPlaceOfWhatFollowsFromIt) {
  Files files = Demo();
  EditLine(files.units, 3, [](auto& c) { c.erase(c.begin() + 8); });  // 耐久 deleted
  const auto checked = CheckFiles(files);
  std::vector<Finding> line3;
  for (const Finding& finding : checked->findings) {
    if (finding.file == FindingFile::kUnit && finding.line == 3) line3.push_back(finding);
  }
  ASSERT_EQ(line3.size(), 1u);
  EXPECT_EQ(line3[0].level, FindingLevel::kError);
  EXPECT_EQ(line3[0].text.rfind("列 ", 0), 0u) << line3[0].text;
  EXPECT_NE(line3[0].text.find("のどこかで列が 1 つ足りません（列 "), std::string::npos)
      << line3[0].text;
}

TEST(DataCheckCausesTest, TheLastColumnsOfAUnitLineDecideBetweenSilenceAndTooShort) {
  // A line that ends in "," has its last column empty: 119 columns read, shown as it is.
  const std::string ending = UnitLine().Set(1, "u").Set(7, "1").Set(8, "1").Build(120);
  ASSERT_EQ(ending.substr(ending.size() - 3), ",\r\n");
  const auto complete = CheckFiles({ending, ""});
  EXPECT_EQ(CountFindings(complete->findings).errors, 0);
  // One column fewer: 118 read, the too-short error and nothing that follows from it.
  const auto shorter = CheckFiles({UnitLine().Set(1, "u").Set(7, "1").Set(8, "1").Build(119), ""});
  ASSERT_EQ(shorter->findings.size(), 1u);
  EXPECT_EQ(shorter->findings[0].level, FindingLevel::kError);
  EXPECT_EQ(shorter->findings[0].text.rfind("読める列が 118 しかなく", 0), 0u);
}

TEST(DataCheckCausesTest, AWeaponLinesFindingShowsTheFirstOfItsCarriers) {
  const std::string weapons = Weapon("gun", "1", 14, "o");  // 直 "o": a warning of its line
  std::string units = UnitLine().Set(1, "none").Build();
  for (const char* name : {"first", "second", "third"})
    units += UnitLine().Set(1, name).Set(63, "gun").Set(64, "1").Build();
  const auto checked = CheckFiles({units, weapons});
  const auto finding =
      std::find_if(checked->findings.begin(), checked->findings.end(),
                   [](const Finding& f) { return f.file == FindingFile::kWeapon; });
  ASSERT_NE(finding, checked->findings.end());
  EXPECT_EQ(finding->item, "直");
  EXPECT_EQ(finding->unit, 1);  // "first", not "none" and not the last carrier
}

// --- Encodings -------------------------------------------------------------------------------

const std::string kUtf8Marker = "\xE2\x97\x8B";
const std::string kCp932Gun = "\x8B\x40\x8A\xD6\x96\x43";  // 機関砲
const std::string kCp932Tank = "\x90\xED\x8E\xD4";         // 戦車
const std::string kUtf8Gun = "\xE6\xA9\x9F\xE9\x96\xA2\xE7\xA0\xB2";
const std::string kUtf8Tank = "\xE6\x88\xA6\xE8\xBB\x8A";

// The shell's decoder for the words these tests use.
CheckTexts WordTexts() {
  CheckTexts texts;
  texts.decode = [](std::string_view cp932) -> std::string_view {
    static thread_local std::string out;
    out.assign(cp932);
    for (const auto& [from, to] : {std::pair{kCp932Gun, kUtf8Gun}, std::pair{kCp932Tank, kUtf8Tank},
                                   std::pair{std::string("\x81\x9B"), kUtf8Marker}}) {
      for (std::size_t at = out.find(from); at != std::string::npos;
           at = out.find(from, at + to.size())) {
        out.replace(at, from.size(), to);
      }
    }
    return out;
  };
  texts.fold = [](std::string_view text) { return FoldAsciiCase(text); };
  return texts;
}

std::vector<Finding> CheckWithWords(const std::string& units, const std::string& weapons) {
  DataSet dataSet(MakeImage(units), MakeImage(weapons, kWeaponImageCapacity));
  dataSet.BuildCatalog();
  return CheckDataSet(dataSet, std::nullopt, WordTexts());
}

std::string Units(const std::string& marker, const std::string& name, const std::string& key) {
  return UnitLine().Set(1, "x").Set(2, "").Build() +  // a header
         UnitLine()
             .Set(1, name)
             .Set(2, marker)
             .Set(7, "1")
             .Set(8, "1")
             .Set(59, key)
             .Set(60, "20mm")
             .Set(119, "0")
             .Build();
}

std::string Weapons(const std::string& key, const std::string& marker = "\x81\x9B") {
  return WeaponLine({"", "header"}) + Weapon(key, "20mm", -1, {}, marker) +
         Weapon("spare", "1", -1, {}, marker);
}

std::string Utf16(std::string_view ascii, bool byteOrderMark) {
  std::string out = byteOrderMark ? "\xFF\xFE" : "";
  for (const char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

TEST(DataCheckCausesTest, AFileInAnotherEncodingGivesOneErrorAtItsFirstLine) {
  struct Case {
    const char* what;
    std::string units;
    std::string weapons;
    FindingFile file;
    const char* says;
  };
  const std::string cpUnits = Units("\x81\x9B", kCp932Tank, kCp932Gun);
  const std::string cpWeapons = Weapons(kCp932Gun);
  const std::vector<Case> cases = {
      {"the unit file in UTF-8", Units(kUtf8Marker, kUtf8Tank, kUtf8Gun), cpWeapons,
       FindingFile::kUnit, "weapon.dat は UTF-8 で保存されているようです"},
      {"the weapon file in UTF-8", cpUnits, Weapons(kUtf8Gun, kUtf8Marker), FindingFile::kWeapon,
       "warm.dat は UTF-8 で保存されているようです"},
      {"the unit file in UTF-16", Utf16(cpUnits, true), cpWeapons, FindingFile::kUnit,
       "weapon.dat は UTF-16 で"},
      {"the weapon file in UTF-16 without its mark", cpUnits, Utf16(Weapons("gun"), false),
       FindingFile::kWeapon, "warm.dat は UTF-16 で"},
      {"a unit file of no unit line (another game's)", cpWeapons, cpWeapons, FindingFile::kUnit,
       "ユニットの行が 1 つもありません"},
      {"a weapon file of no weapon line while units name weapons", cpUnits, "a,b\r\n",
       FindingFile::kWeapon, "に読める武器の行が 1 つもありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Finding> findings = CheckWithWords(c.units, c.weapons);
    std::vector<Finding> errors;
    for (const Finding& finding : findings) {
      if (finding.level == FindingLevel::kError) errors.push_back(finding);
    }
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "none" : errors.back().text);
    EXPECT_EQ(errors[0].file, c.file);
    EXPECT_EQ(errors[0].line, 1);
    EXPECT_EQ(errors[0].column, -1);
    EXPECT_NE(errors[0].text.find(c.says), std::string::npos) << errors[0].text;
    // Nothing that only follows from the misreading: no weapon left without its carriers, no
    // slot without its weapon.
    for (const Finding& finding : findings) {
      EXPECT_EQ(finding.text.find("この武器を持つユニットはありません"), std::string::npos);
      EXPECT_EQ(finding.item.find(".名前"), std::string::npos) << finding.text;
    }
  }
  // Both right: nothing but the weapon no unit carries.
  const std::vector<Finding> right = CheckWithWords(cpUnits, cpWeapons);
  ASSERT_EQ(right.size(), 1u) << right.front().text;
  EXPECT_EQ(right[0].level, FindingLevel::kInfo);
}

}  // namespace
}  // namespace qb
