/*
 * Checks the unit file and the weapon file of a data set and gives findings as sentences, with
 * helpers to count them and to write them as a table. Checker::Run goes through the listed units,
 * then the unit lines left out of the list, then the weapon lines. The unit pass notes in
 * firstCarrier_ who carries each weapon, and the weapon pass reads that, so their order matters.
 * Numbers are judged by the same ParseNumber and ShowValue rules as the sheet's display. Fields
 * stay code page 932 bytes while they are compared and are decoded for the sentences.
 */
#include "core/check/data_check.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <system_error>
#include <unordered_map>

#include "core/data/game_path.h"
#include "core/data/game_text.h"
#include "core/data/record_scanner.h"
#include "core/data/unit_walk.h"
#include "core/data/utf8_path.h"
#include "core/sheet/portrait_placement.h"
#include "core/sheet/sheet_layout.h"
#include "core/sheet/show_value.h"
#include "core/sheet/unit_record.h"
#include "core/sheet/unit_sheet.h"
#include "core/sheet/weapon_index.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

// Code page 932 bytes the sentences describe; the text each stands for is beside it.
constexpr std::string_view kIdeographicSpace = "\x81\x40";  // "　" U+3000
constexpr std::string_view kIdeographicZero = "\x81\x5A";   // "〇" U+3007
constexpr std::string_view kLargeCircle = "\x81\xFC";       // "◯" U+25EF
// Used on text that has already been decoded, whereas the three constants above are compared with
// raw file bytes.
constexpr std::string_view kUtf8IdeographicSpace = "\xE3\x80\x80";

std::string Number(std::int64_t value) { return std::to_string(value); }

std::string Quoted(std::string_view utf8) {
  std::string text = "「";
  text.append(utf8).append("」");
  return text;
}

// The code points of a UTF-8 text's characters outside ASCII, as "U+3007", space separated.
std::string CodePoints(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::uint32_t point = lead;
    std::size_t length = 1;
    // The tests go from the highest lead byte down, since each lower bound also admits the longer
    // forms. The mask keeps the payload bits of the lead byte.
    if (lead >= 0xF0) {
      point = lead & 0x07u;
      length = 4;
    } else if (lead >= 0xE0) {
      point = lead & 0x0Fu;
      length = 3;
    } else if (lead >= 0xC0) {
      point = lead & 0x1Fu;
      length = 2;
    }
    // Each further byte adds six bits: for E3 80 87 the lead gives 3, then 0xC0, then 0x3007. A
    // sequence cut off by the end of the text stops early instead of reading past it.
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    i += length;
    if (point < 0x80) continue;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
    if (!out.empty()) out += ' ';
    out += code;
  }
  return out;
}

// 「〇」(U+3007): a text as found, with the code points that tell look-alike characters apart.
std::string Described(std::string_view utf8) {
  std::string text = Quoted(utf8);
  const std::string points = CodePoints(utf8);
  // A four-digit code point takes 6 characters and a space parts two of them, so five make 34 and
  // six make 41: from the sixth on the list is left out. Pure ASCII text has no points and gets no
  // brackets.
  if (!points.empty() && points.size() <= 40) text.append("(").append(points).append(")");
  return text;
}

// `at` must lie inside the text, because text[at] is read without a test. `length` is set just
// when the result is true.
bool IsBlankAt(std::string_view text, std::size_t at, std::size_t& length) {
  if (text[at] == ' ') {
    length = 1;
    return true;
  }
  if (text.substr(at, 2) == kIdeographicSpace) {
    length = 2;
    return true;
  }
  return false;
}

// The text without the blanks (half- and full-width) at either end.
std::string_view Trimmed(std::string_view text) {
  std::size_t length = 0;
  while (!text.empty() && IsBlankAt(text, 0, length)) text.remove_prefix(length);
  while (!text.empty()) {
    // A space, 0x20, lies below the range of second bytes in code page 932, so a last byte with
    // that value is a character of its own.
    if (text.back() == ' ') {
      text.remove_suffix(1);
    } else if (text.size() >= 2 && text.substr(text.size() - 2) == kIdeographicSpace) {
      text.remove_suffix(2);
    } else {
      break;
    }
  }
  return text;
}

// A column 2 that a modder meant as the true marker: "○" with blanks, or a character that looks
// like it ("〇" U+3007, "◯" U+25EF, the letter o).
bool LooksLikeTrueMarker(std::string_view column) {
  // The marker itself passes too, with or without blanks, so a caller has to sort out the lines
  // that are really listed.
  const std::string_view text = Trimmed(column);
  return text == kTrueMarker || text == kIdeographicZero || text == kLargeCircle || text == "o" ||
         text == "O";
}

// What makes a number column's text read as 0, in the words a modder would use.
std::string WhyNotANumber(std::string_view bytes) {
  bool fullWidthDigit = false, blank = false, sign = false, point = false, digitsOnly = true;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < '0' || byte > '9') digitsOnly = false;
    // A two-byte character is taken whole, so that its second byte is not read as the start of
    // another one. For example 82 50 is １ and sets fullWidthDigit.
    if (IsCp932LeadByte(byte) && i + 1 < bytes.size()) {
      const auto trail = static_cast<unsigned char>(bytes[i + 1]);
      if (byte == 0x82 && trail >= 0x4F && trail <= 0x58) fullWidthDigit = true;  // ０ to ９
      if (byte == 0x81 && trail == 0x40) blank = true;                            // "　"
      if (byte == 0x81 && (trail == 0x7B || trail == 0x7C)) sign = true;          // ＋ −
      if (byte == 0x81 && trail == 0x44) point = true;                            // ．
      ++i;
      continue;
    }
    if (byte == ' ' || byte == '\t') blank = true;
    if (byte == '+' || byte == '-') sign = true;
    if (byte == '.' || byte == ',') point = true;
  }
  // The caller passes text that read as 0 and holds more than zeros. If it is digits alone, the
  // value has wrapped round: 4294967296 is 2 to the 32nd and leaves 0 in 32 bits.
  if (digitsOnly) return "桁が多く、32 ビットで一周して";
  std::string why;
  // Joins the reasons in the fixed order of the calls below, not in the order of the text: "-1.5"
  // gives 符号・小数点を含むため.
  const auto add = [&](const char* what) {
    if (!why.empty()) why += "・";
    why += what;
  };
  if (fullWidthDigit) add("全角の数字");
  if (blank) add("空白");
  if (sign) add("符号");
  if (point) add("小数点");
  // Reached by text such as "abc", which has none of the four features.
  if (why.empty()) add("半角数字でない文字");
  return why + "を含むため";
}

// The controls of the sheet that read a column of a unit line as a number or a flag, one per
// column (column 115 is both その他.右1 and the picture number: its first control names it).
struct ColumnControls {
  std::vector<const SheetControl*> unitNumbers;
  std::vector<const SheetControl*> unitFlags;
  std::vector<const SheetControl*> unitRanged;  // fields with a range, from a unit column
  const SheetControl* picture = nullptr;
  std::vector<const SheetControl*> weaponNumbers;  // weapon row 1's, by its headings
  std::vector<const SheetControl*> weaponFlags;
  std::vector<const SheetControl*> weaponRanged;
};

const SheetField* RangedField(const SheetControl& control) {
  const SheetField* field = UnitSheet::Field(control.id);
  return field != nullptr && field->hasRange ? field : nullptr;
}

// Sorts the sheet's controls into lists once, so that the checks of each line need not search the
// layout again.
ColumnControls MakeColumnControls() {
  ColumnControls controls;
  std::array<bool, kUnitColumns> seen{};
  for (const SheetControl& control : SheetLayout()) {
    if (control.source != ValueSource::kUnit) continue;
    if (control.kind == SheetControlKind::kNone) controls.picture = &control;
    // Stands before the `seen` test, so that every ranged control is checked even when two of them
    // read the same column.
    if (RangedField(control) != nullptr) controls.unitRanged.push_back(&control);
    // The range test has to come before seen[] is indexed, and it also makes the columns of
    // unitNumbers and unitFlags valid indexes into a unit's fields.
    if (control.column < 0 || control.column >= kUnitColumns || seen[control.column]) continue;
    if (control.kind == SheetControlKind::kInteger || control.kind == SheetControlKind::kNone) {
      // A column is marked only by a number or flag control, so a control of another kind does not
      // keep a later number control from being listed.
      seen[control.column] = true;
      controls.unitNumbers.push_back(&control);
    } else if (control.kind == SheetControlKind::kCheck) {
      seen[control.column] = true;
      controls.unitFlags.push_back(&control);
    }
  }
  // A weapon line is checked once for itself, whichever slots use it, so the controls of one row
  // are enough.
  for (const SheetControl& control : WeaponRowLayout(1)) {
    if (control.source != ValueSource::kWeapon) continue;
    if (control.kind == SheetControlKind::kInteger) controls.weaponNumbers.push_back(&control);
    if (control.kind == SheetControlKind::kCheck) controls.weaponFlags.push_back(&control);
    if (RangedField(control) != nullptr) controls.weaponRanged.push_back(&control);
  }
  return controls;
}

// Performs one check of one data set. It keeps references and views into its arguments, which must
// outlive it, and Run() moves the findings out, so an object serves for a single run.
class Checker {
 public:
  Checker(const DataSet& dataSet, const std::optional<fs::path>& pictureFolder,
          const CheckTexts& texts)
      : catalog_(dataSet.Catalog()),
        unitImage_(dataSet.UnitView()),
        weaponImage_(dataSet.WeaponView()),
        weapons_(weaponImage_),
        pictureFolder_(pictureFolder),
        texts_(texts),
        controls_(MakeColumnControls()),
        firstCarrier_(weapons_.Lines().size(), -1) {}

  // Each step finds in line order (the unit list is in file order): the unlisted lines' findings
  // are merged into the unit lines', then warm.dat's follow.
  std::vector<Finding> Run() {
    // Room for a few findings a line without moving them: a large file may have thousands.
    findings_.reserve(4 * (catalog_.units.size() + weapons_.Lines().size()));
    CheckUnits();
    const auto units = static_cast<std::ptrdiff_t>(findings_.size());
    CheckUnlistedLines();
    // Both parts must already be sorted by line for this merge. It is stable, so several findings
    // of one line stay in the order in which they were made.
    std::inplace_merge(findings_.begin(), findings_.begin() + units, findings_.end(),
                       [](const Finding& a, const Finding& b) { return a.line < b.line; });
    CheckWeaponLines();
    // A member is not moved by a plain return, so without std::move the whole list would be
    // copied.
    return std::move(findings_);
  }

 private:
  std::string Decoded(std::string_view cp932) const { return std::string(texts_.decode(cp932)); }

  void Add(FindingLevel level, FindingFile file, std::int32_t line, std::string name,
           std::string_view item, std::string text, std::int32_t unit) {
    findings_.push_back(
        {level, file, line, std::move(name), std::string(item), std::move(text), unit});
  }

  // --- Unit lines ------------------------------------------------------------------------------

  void CheckUnits() {
    // Fills the unit_, line_ and name members for each unit before its checks, because UnitFinding
    // reads them from there.
    UnitWalk walk(catalog_, unitImage_);
    const RecordScanner scanner(unitImage_);
    std::unordered_map<std::string_view, std::int32_t> firstOfName;
    for (std::int32_t unit = 0; unit < static_cast<std::int32_t>(catalog_.units.size()); ++unit) {
      const UnitEntry& entry = catalog_.units[static_cast<std::size_t>(unit)];
      const std::optional<Cursor> start = walk.Locate(unit);
      if (!start) continue;
      unit_ = unit;
      line_ = entry.tag + 1;
      name_.reset();
      nameBytes_ = entry.name;
      if (SplitUnitColumns(unitImage_, *start, columns_) == LineSplit::kShort) {
        std::array<std::string_view, kUnitColumns> views;
        const int count = scanner.ViewFields(*start, kUnitColumns, views.data());
        // Without its last column (right 5 of その他) a line shows what it would with that
        // column empty, and an empty last column cannot be read: nothing to tell.
        if (count < kUnitColumns - 1) {
          // Columns are numbered from 0: with 10 readable ones, 0 to 9 hold text, and the sentence
          // names 10 as the first empty column. The line still goes through the checks below.
          UnitFinding(FindingLevel::kError, {},
                      "読める列が " + Number(count) + " しかなく、シートの " +
                          Number(kUnitColumns) + " 列に足りません（列 " + Number(count) +
                          " から後は空として表示されます）");
        }
      }
      CheckSlots();
      CheckUnitValues();
      const auto [first, added] = firstOfName.try_emplace(entry.name, entry.tag);
      if (!added) {
        UnitFinding(FindingLevel::kInfo, "名前",
                    "同じ名前のユニットが " + Number(first->second + 1) +
                        " 行目にもあります（一覧では別の項目です）");
      }
    }
  }

  const std::string& UnitName() {
    // Decoded at the unit's first finding and kept for its further ones, so a unit without
    // findings costs no decoding.
    if (!name_) name_ = Decoded(nameBytes_);
    return *name_;
  }

  void UnitFinding(FindingLevel level, std::string_view item, std::string text) {
    Add(level, FindingFile::kUnit, line_, UnitName(), item, std::move(text), unit_);
  }

  void CheckSlots() {
    for (int slot = 1; slot <= kWeaponRowCount; ++slot) {
      const std::string_view key1 = columns_.fields[WeaponKeyColumn(slot)];
      const std::string_view key2 = columns_.fields[WeaponKeyColumn(slot) + 1];
      // An empty first key is an empty slot: the row shows nothing and looks nothing up.
      if (key1.empty()) continue;
      const std::int32_t line = weapons_.LineOf(key1, key2);
      // LineOf can give a line that has the keys but too few columns. That is still an error, and
      // `line` then lets the sentence point to that line instead of looking for a similar key.
      const bool found = line >= 0 && weapons_.Lines()[line].reach == WeaponLineReach::kFound;
      if (found) {
        // Units are visited in list order, so the first one to arrive stays; -1 marks a weapon
        // that nobody has carried so far.
        if (firstCarrier_[line] < 0) firstCarrier_[line] = unit_;
        continue;
      }
      const SheetControl& label = WeaponRowLayout(slot).front();
      // Written piece by piece: a large file may have thousands of slots to report.
      std::string text;
      text.reserve(192);
      text.append(label.group).append("「");
      AppendKeys(text, key1, key2);
      text.append("」が ").append(texts_.weaponFileName).append(" にありません");
      if (line >= 0) {
        text.append("（")
            .append(Number(weapons_.Lines()[line].lineNumber))
            .append(" 行目にこのキーの行がありますが、列が足りないため見つかりません）");
      } else if (const std::int32_t near = NearMiss(key1, key2); near >= 0) {
        const WeaponLine& weapon = weapons_.Lines()[near];
        text.append("。もしかして「");
        AppendKeys(text, weapon.key1, weapon.key2);
        text.append("」（").append(Number(weapon.lineNumber)).append(" 行目）");
      }
      UnitFinding(FindingLevel::kError, label.exportName, std::move(text));
    }
  }

  // The two keys as the sheet's row label joins them, in UTF-8.
  void AppendKeys(std::string& text, std::string_view key1, std::string_view key2) const {
    text.append(texts_.decode(JoinedKeys(key1, key2)));
  }

  // The found weapon whose keys differ from these only in letter width, blanks or letter case.
  std::int32_t NearMiss(std::string_view key1, std::string_view key2) {
    // Built at the first slot that needs it, so a data set whose slots all find their weapons
    // skips the work. Later slots cost one hash lookup instead of a pass over all lines.
    if (!nearIndex_) {
      nearIndex_.emplace();
      for (std::size_t i = 0; i < weapons_.Lines().size(); ++i) {
        const WeaponLine& line = weapons_.Lines()[i];
        if (line.reach != WeaponLineReach::kFound) continue;
        // When several weapons share a form, the earliest line is the one suggested.
        nearIndex_->try_emplace(NearForm(line.key1, line.key2), static_cast<std::int32_t>(i));
      }
    }
    const auto found = nearIndex_->find(NearForm(key1, key2));
    return found != nearIndex_->end() ? found->second : -1;
  }

  std::string NearForm(std::string_view key1, std::string_view key2) const {
    std::string form = WithoutBlanks(texts_.fold(Decoded(key1)));
    // The separator keeps the two keys apart: without it, "ab" with "c" and "a" with "bc" would
    // give the same form.
    form += '\x1F';
    form += WithoutBlanks(texts_.fold(Decoded(key2)));
    return form;
  }

  static std::string WithoutBlanks(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ' || text[i] == '\t') continue;
      // These three bytes can match only at the start of a character, since E3 is a lead byte in
      // UTF-8 and not a continuation byte. The index moves on by two here and by one in the loop
      // header.
      if (text.compare(i, kUtf8IdeographicSpace.size(), kUtf8IdeographicSpace) == 0) {
        i += kUtf8IdeographicSpace.size() - 1;
        continue;
      }
      out += text[i];
    }
    return out;
  }

  void CheckUnitValues() {
    for (const SheetControl* control : controls_.unitNumbers) {
      if (const auto text = NotANumber(control->exportName, columns_.fields[control->column])) {
        UnitFinding(FindingLevel::kWarning, control->exportName, *text);
      }
    }
    for (const SheetControl* control : controls_.unitFlags) {
      if (const auto text = NotAFlag(control->exportName, columns_.fields[control->column])) {
        UnitFinding(FindingLevel::kWarning, control->exportName, *text);
      }
    }
    for (const SheetControl* control : controls_.unitRanged) {
      if (const auto text = OutOfRange(control->exportName, *control, columns_.fields)) {
        UnitFinding(FindingLevel::kWarning, control->exportName, *text);
      }
    }
    if (pictureFolder_ && controls_.picture != nullptr) {
      // Takes the number from what the sheet would show, not from the raw column, so the file
      // looked for is the one the sheet asks for.
      ShowValue(*controls_.picture, columns_.fields, catalog_, scratch_);
      const std::int32_t number = scratch_.pictureNumber;
      if (!PictureExists(number)) {
        UnitFinding(FindingLevel::kWarning, controls_.picture->exportName,
                    "画像番号 " + Number(number) + " の画像「" + PictureFileName(number) + "」が " +
                        Utf8FromPath(pictureFolder_->filename()) +
                        " フォルダにありません（画像の枠は黒のままです）");
      }
    }
  }

  bool PictureExists(std::int32_t number) {
    // The entry is put in as false and corrected below if it is new, so the disk is asked once per
    // picture number, however many units share it.
    const auto [known, added] = pictures_.try_emplace(number, false);
    if (added) {
      std::error_code error;
      // With the error_code overload a failing query gives false instead of throwing, and the
      // picture counts as absent.
      known->second =
          fs::is_regular_file(FindGameFile(*pictureFolder_, PictureFileName(number)), error);
    }
    return known->second;
  }

  // --- Values, as the sheet reads them ---------------------------------------------------------

  // A number column whose text ParseNumber reads as 0 although it holds more than zeros.
  std::optional<std::string> NotANumber(std::string_view item, std::string_view text) const {
    if (text.empty() || RecordScanner::ParseNumber(text) != 0) return std::nullopt;
    // "0" and "000" are proper zeros and pass. What goes on from here, such as a full-width "０",
    // became 0 because it could not be read as written.
    if (text.find_first_not_of('0') == std::string_view::npos) return std::nullopt;
    return std::string(item) + Quoted(Decoded(text)) + "は" + WhyNotANumber(text) +
           " 0 と読まれます";
  }

  // A flag column that is neither empty nor the true marker: the box stays clear.
  std::optional<std::string> NotAFlag(std::string_view item, std::string_view text) const {
    if (text.empty() || IsTrueMarker(text)) return std::nullopt;
    return std::string(item) + Described(Decoded(text)) +
           "は「○」(U+25CB) ではないため、オフと読まれます";
  }

  // A number the sheet shows outside the range its Enter check accepts.
  std::optional<std::string> OutOfRange(std::string_view item, const SheetControl& control,
                                        std::span<const std::string_view> columns) {
    // Not tested for null: the callers pass controls from the ranged lists, which take in a
    // control only if RangedField() gave a field.
    const SheetField* field = RangedField(control);
    // Overwrites scratch_, whose value is read back by control id on the next line, so nothing may
    // use scratch_ in between.
    ShowValue(control, columns, catalog_, scratch_);
    const std::int32_t value = scratch_.sheet.Int(control.id);
    // Both limits belong to the range: with 0 to 255, the value 255 passes and 256 is reported.
    if (value >= field->min && value <= field->max) return std::nullopt;
    return std::string(item) + "の値 " + Number(value) + " がシートの範囲 " + Number(field->min) +
           " から " + Number(field->max) + " の外です（Enter の確認で止まります）";
  }

  // --- Lines the unit list leaves out ----------------------------------------------------------

  void CheckUnlistedLines() {
    const RecordScanner scanner(unitImage_);
    std::int32_t number = 1;
    // The line number advances in the loop header together with the cursor, so the continue
    // statements below cannot put the two out of step.
    for (Cursor line = 0; !scanner.AtEnd(line); scanner.SkipLine(line), ++number) {
      std::array<std::string_view, 3> columns;
      // The count is tested first, because columns[2] holds a field of this line only if three
      // could be read.
      if (scanner.ViewFields(line, 3, columns.data()) < 3 || !LooksLikeTrueMarker(columns[2])) {
        continue;
      }
      if (RecordScanner::IsUnitLine(3, columns.data())) continue;
      // Listed had its column 2 been the marker itself.
      std::array<std::string_view, 3> meant = columns;
      meant[2] = kTrueMarker;
      // Tries the line again with the exact marker in column 2. If it would still not be a unit
      // line, the marker is not what keeps it out, and nothing is reported.
      if (!RecordScanner::IsUnitLine(3, meant.data())) continue;
      Add(FindingLevel::kWarning, FindingFile::kUnit, number, Decoded(columns[1]), {},
          "列 2 が" + Described(Decoded(columns[2])) +
              "で「○」ちょうどではないため、この行はユニット一覧に入りません",
          -1);
    }
  }

  // --- Weapon lines ----------------------------------------------------------------------------

  void CheckWeaponLines() {
    const RecordScanner scanner(weaponImage_);
    const std::vector<WeaponLine>& lines = weapons_.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const WeaponLine& line = lines[i];
      // Filled by CheckUnits; a finding here passes it on as its unit, or -1 when no unit carries
      // the weapon.
      const std::int32_t carrier = firstCarrier_[i];
      // A line without a second key is named by its first alone.
      const auto add = [&](FindingLevel level, std::string_view item, std::string text) {
        Add(level, FindingFile::kWeapon, line.lineNumber,
            Decoded(line.key2.empty() && line.reach == WeaponLineReach::kTooShort
                        ? std::string(line.key1)
                        : JoinedKeys(line.key1, line.key2)),
            item, std::move(text), carrier);
      };
      switch (line.reach) {
        case WeaponLineReach::kSameKeysEarlier: {
          const WeaponLine& earlier = lines[static_cast<std::size_t>(line.sameKeysAs)];
          std::string text = "同じキーの行が " + Number(earlier.lineNumber) +
                             " 行目にあるため、この行は使われません";
          if (earlier.reach == WeaponLineReach::kTooShort) {
            text += "（" + Number(earlier.lineNumber) +
                    " 行目は列が足りないため、このキーの武器はどのユニットにも見つかりません）";
          }
          add(FindingLevel::kWarning, {}, std::move(text));
          // Inside the switch, continue goes to the next weapon line, so the value checks after it
          // see just the lines marked kFound.
          continue;
        }
        case WeaponLineReach::kTooShort: {
          std::array<std::string_view, kWeaponColumns> views;
          const int count = scanner.ViewFields(line.start, kWeaponColumns, views.data());
          add(FindingLevel::kWarning, {},
              "読める列が " + Number(count) + " しかなく、どのキーからも見つかりません（" +
                  Number(kWeaponColumns) +
                  " 列が要ります。最後の列が空なら後ろに「,」が要ります）");
          continue;
        }
        case WeaponLineReach::kFound:
          break;
      }
      WeaponColumns columns;
      // A kFound line is the one its keys lead to, so looking them up again gives the columns of
      // this very line.
      weapons_.FindColumns(line.key1, line.key2, columns);
      for (const SheetControl* control : controls_.weaponNumbers) {
        // Named by the plain label rather than the export name, since a weapon line belongs to no
        // particular slot.
        if (const auto text = NotANumber(control->label, columns.fields[control->column])) {
          add(FindingLevel::kWarning, control->label, *text);
        }
      }
      for (const SheetControl* control : controls_.weaponFlags) {
        if (const auto text = NotAFlag(control->label, columns.fields[control->column])) {
          add(FindingLevel::kWarning, control->label, *text);
        }
      }
      for (const SheetControl* control : controls_.weaponRanged) {
        if (const auto text = OutOfRange(control->label, *control, columns.fields)) {
          add(FindingLevel::kWarning, control->label, *text);
        }
      }
      if (carrier < 0) {
        add(FindingLevel::kInfo, {}, "この武器を持つユニットはありません");
      }
    }
  }

  const UnitCatalog& catalog_;
  ImageView unitImage_;
  ImageView weaponImage_;
  // Members are initialised in the order of declaration: the index needs weaponImage_, and
  // firstCarrier_ takes its size from the index, so these three must stay in this order.
  WeaponIndex weapons_;
  const std::optional<fs::path>& pictureFolder_;
  const CheckTexts& texts_;
  ColumnControls controls_;
  std::vector<std::int32_t> firstCarrier_;  // by weapon line: the first unit found carrying it
  std::vector<Finding> findings_;

  // The unit being checked.
  UnitColumns columns_;
  std::int32_t unit_ = -1;
  std::int32_t line_ = 0;
  // Raw bytes of the current entry's name, from which UnitName() makes name_.
  std::string_view nameBytes_;
  std::optional<std::string> name_;

  Presentation scratch_;  // what one control shows, by the sheet's own rule
  std::unordered_map<std::int32_t, bool> pictures_;
  // An empty optional means "not built yet", which differs from a built index without entries.
  std::optional<std::unordered_map<std::string, std::int32_t>> nearIndex_;
};

}  // namespace

std::vector<Finding> CheckDataSet(const DataSet& dataSet,
                                  const std::optional<fs::path>& unitPictureFolder,
                                  const CheckTexts& texts) {
  // The temporary lives until the end of this statement, so the references it holds stay valid
  // throughout the run.
  return Checker(dataSet, unitPictureFolder, texts).Run();
}

FindingCounts CountFindings(const std::vector<Finding>& findings) {
  FindingCounts counts;
  for (const Finding& finding : findings) {
    switch (finding.level) {
      case FindingLevel::kError:
        ++counts.errors;
        break;
      case FindingLevel::kWarning:
        ++counts.warnings;
        break;
      case FindingLevel::kInfo:
        ++counts.infos;
        break;
    }
  }
  return counts;
}

std::string_view LevelName(FindingLevel level) {
  switch (level) {
    case FindingLevel::kError:
      return "エラー";
    case FindingLevel::kWarning:
      return "警告";
    case FindingLevel::kInfo:
      break;
  }
  // kInfo leaves the switch to end here, which gives every path a return value.
  return "情報";
}

std::string CountsText(const FindingCounts& counts) {
  std::string text;
  text.append(LevelName(FindingLevel::kError)).append(" ").append(Number(counts.errors));
  text.append("・")
      .append(LevelName(FindingLevel::kWarning))
      .append(" ")
      .append(Number(counts.warnings));
  text.append("・").append(LevelName(FindingLevel::kInfo)).append(" ").append(Number(counts.infos));
  return text;
}

const std::vector<TableColumn>& FindingColumns() {
  // The order is tied to the indexes used in FindingRow: a column added or moved here has to be
  // moved there as well.
  static const std::vector<TableColumn> columns = {
      {"重要度", TableSource::kField, 0}, {"ファイル", TableSource::kField, 0},
      {"行", TableSource::kField, 0},     {"名前", TableSource::kField, 0},
      {"項目", TableSource::kField, 0},   {"内容", TableSource::kField, 0},
  };
  return columns;
}

void FindingRow(const Finding& finding, const TableSources& sources, std::vector<TableValue>& row) {
  // `row` may still hold an earlier finding, so the cells get their kind as well as their value
  // again.
  row.resize(FindingColumns().size());
  const auto text = [&](std::size_t column, std::string_view value) {
    row[column].kind = TableValueKind::kText;
    row[column].text.assign(value);
  };
  text(0, LevelName(finding.level));
  text(1, finding.file == FindingFile::kUnit ? sources.unitFile : sources.weaponFile);
  row[kFindingLineColumn].kind = TableValueKind::kNumber;
  row[kFindingLineColumn].number = finding.line;
  text(3, finding.name);
  text(4, finding.item);
  text(5, finding.text);
}

std::optional<std::string> FormatFindings(TableFormat format, const std::vector<Finding>& findings,
                                          const TableSources& sources) {
  const TableShape shape{FindingColumns(), "findings"};
  std::vector<std::size_t> columns(FindingColumns().size());
  // Selects every column in its own order: 0, 1, 2 and so on up to the last.
  for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = i;
  std::size_t next = 0;
  // The rows are UTF-8 already.
  const TextDecoder asIs = [](std::string_view utf8) { return utf8; };
  return FormatTableRows(
      shape, format, columns,
      [&](std::vector<TableValue>& row) {
        // The formatter draws rows one at a time; false tells it that there are no more, and
        // `next` remembers the position between calls.
        if (next >= findings.size()) return false;
        FindingRow(findings[next++], sources, row);
        return true;
      },
      sources, asIs, findings.size());
}

}  // namespace qb
