#include "core/check/data_check.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <system_error>
#include <unordered_map>

#include "core/data/game_path.h"
#include "core/data/game_text.h"
#include "core/data/record_scanner.h"
#include "core/data/unit_walk.h"
#include "core/data/utf8_path.h"
#include "core/sheet/class_mask.h"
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

// The code points of a UTF-8 text, one for each character (a cut-off character's first bytes
// give what they hold).
std::u32string CodePointsOf(std::string_view utf8) {
  std::u32string points;
  points.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::uint32_t point = lead;
    std::size_t length = 1;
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
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    i += length;
    points.push_back(static_cast<char32_t>(point));
  }
  return points;
}

// The code points of a UTF-8 text's characters outside ASCII, as "U+3007", space separated.
std::string CodePoints(std::string_view utf8) {
  std::string out;
  for (const char32_t point : CodePointsOf(utf8)) {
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

// --- Files in another encoding ---------------------------------------------------------------

constexpr std::string_view kUtf8TrueMarker = "\xE2\x97\x8B";  // "○" in UTF-8

// UTF-16 by its byte order mark, or by the zero bytes that its ASCII characters carry: the game's
// files hold none.
bool LooksLikeUtf16(ImageView image) {
  const std::string_view bytes(image.bytes, static_cast<std::size_t>(std::max(image.length, 0)));
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
  const std::string_view sample = bytes.substr(0, 4096);
  const auto zeros = std::count(sample.begin(), sample.end(), '\0');
  return sample.size() >= 2 && static_cast<std::size_t>(zeros) * 4 >= sample.size();
}

// The lines that would be unit lines were the file read as UTF-8: column 2 the UTF-8 "○".
int Utf8UnitLines(ImageView image) {
  const RecordScanner scanner(image);
  int lines = 0;
  std::array<std::string_view, 3> columns;
  for (Cursor line = 0; !scanner.AtEnd(line); scanner.SkipLine(line)) {
    if (scanner.ViewFields(line, 3, columns.data()) == 3 && !columns[1].empty() &&
        columns[2] == kUtf8TrueMarker) {
      ++lines;
    }
  }
  return lines;
}

bool HasNonAscii(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string EncodingAdvice(std::string_view file, std::string_view encoding, std::string_view why) {
  std::string text(file);
  text.append(" は ").append(encoding).append(" で保存されているようです（");
  text.append(why).append("）。Shift JIS (CP932) で保存し直してください");
  return text;
}

// --- Line ends -------------------------------------------------------------------------------

struct LineEnds {
  std::int32_t odd = 0;       // lines ended by LF alone or by CR alone
  std::int32_t firstOdd = 0;  // the first of them, 1 for the first line
  bool lineFeedOnly = false;  // one of them ends in LF alone
  bool carriageOnly = false;  // one of them ends in CR alone
};

LineEnds CountLineEnds(ImageView image) {
  LineEnds ends;
  const char* const bytes = image.bytes;
  const std::size_t length = static_cast<std::size_t>(std::max(image.length, 0));
  const auto note = [&](std::size_t at) {
    // The line that the end at `at` ends: the line ends before it, each CR LF counted once.
    std::int32_t line = 1;
    for (std::size_t i = 0; i < at; ++i) {
      if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= length || bytes[i + 1] != '\n')))
        ++line;
    }
    if (ends.firstOdd == 0 || line < ends.firstOdd) ends.firstOdd = line;
  };
  // An LF without its CR, and a CR without its LF, each sought with memchr.
  std::size_t firstOddAt = length;
  for (const void* found = std::memchr(bytes, '\n', length); found != nullptr;) {
    const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
    if (at == 0 || bytes[at - 1] != '\r') {
      ends.lineFeedOnly = true;
      ++ends.odd;
      firstOddAt = std::min(firstOddAt, at);
    }
    found = at + 1 < length ? std::memchr(bytes + at + 1, '\n', length - at - 1) : nullptr;
  }
  for (const void* found = std::memchr(bytes, '\r', length); found != nullptr;) {
    const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
    if (at + 1 >= length || bytes[at + 1] != '\n') {
      ends.carriageOnly = true;
      ++ends.odd;
      firstOddAt = std::min(firstOddAt, at);
    }
    found = at + 1 < length ? std::memchr(bytes + at + 1, '\r', length - at - 1) : nullptr;
  }
  if (ends.odd > 0) note(firstOddAt);
  return ends;
}

// --- Columns one place off -------------------------------------------------------------------

// What a unit column holds, as far as it tells one column from its neighbours.
enum class ColumnKind : std::uint8_t {
  kAny,        // a name, a second key, or a column the sheet does not show
  kNumber,     // ASCII digits
  kFlag,       // "○" (or a look-alike of it)
  kClassMask,  // 8 characters of 0 and 1
  kListText,   // a value-list text: not a number
  kKey,        // a weapon's first key: not a number
};

std::array<ColumnKind, kUnitColumns> MakeColumnKinds() {
  std::array<ColumnKind, kUnitColumns> kinds{};
  for (const SheetControl& control : SheetLayout()) {
    if (control.source != ValueSource::kUnit || control.column < 0 ||
        control.column >= kUnitColumns) {
      continue;
    }
    ColumnKind& kind = kinds[static_cast<std::size_t>(control.column)];
    switch (control.kind) {
      case SheetControlKind::kInteger:
      case SheetControlKind::kNone:
        kind = ColumnKind::kNumber;
        break;
      case SheetControlKind::kCheck:
        kind = ColumnKind::kFlag;
        break;
      case SheetControlKind::kList:
        kind =
            control.rule == ValueRule::kClassName ? ColumnKind::kClassMask : ColumnKind::kListText;
        break;
      case SheetControlKind::kText:
        break;
    }
  }
  kinds[2] = ColumnKind::kFlag;
  for (int slot = 1; slot <= kWeaponRowCount; ++slot) {
    kinds[static_cast<std::size_t>(WeaponKeyColumn(slot))] = ColumnKind::kKey;
    kinds[static_cast<std::size_t>(WeaponKeyColumn(slot) + 1)] = ColumnKind::kAny;
  }
  return kinds;
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsMaskPattern(std::string_view text) {
  return text.size() == 8 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
}

// An empty text fits every kind: an empty column is common and tells nothing.
bool Fits(ColumnKind kind, std::string_view text) {
  if (text.empty()) return true;
  switch (kind) {
    case ColumnKind::kAny:
      return true;
    case ColumnKind::kNumber:
      return AllDigits(text);
    case ColumnKind::kFlag:
      return LooksLikeTrueMarker(text);
    case ColumnKind::kClassMask:
      return IsMaskPattern(text);
    case ColumnKind::kListText:
    case ColumnKind::kKey:
      return !AllDigits(text);
  }
  return true;
}

}  // namespace

std::optional<ColumnShift> FindColumnShift(std::span<const std::string_view> fields) {
  static const std::array<ColumnKind, kUnitColumns> kinds = MakeColumnKinds();
  const auto count = static_cast<int>(fields.size());
  const auto fits = [&](int field, int column) {
    return column >= 0 && column < kUnitColumns &&
           Fits(kinds[static_cast<std::size_t>(column)], fields[static_cast<std::size_t>(field)]);
  };
  // A value out of place in its own column that fits the neighbouring column's kind, one that
  // does not take anything: the evidence of a shift.
  const auto tellsAShift = [&](int field, int column) {
    return column >= 0 && column < kUnitColumns &&
           kinds[static_cast<std::size_t>(column)] != ColumnKind::kAny && fits(field, column);
  };
  ColumnShift shift;
  if (count == kUnitColumns - 1) {
    // Column p lost: fields before p stand in their columns, fields from p on one column left.
    shift.missing = true;
    int first = count;  // the first field that does not fit its own column: p <= first
    bool evidence = false;
    int misfits = 0;
    for (int i = 0; i < count; ++i) {
      if (fits(i, i)) continue;
      if (first == count) first = i;
      evidence |= tellsAShift(i, i + 1) || ++misfits > 1;
    }
    // All fitting, it shows as a line that only lacks its last column; a single value out of
    // place that fits only a column taking anything is more likely wrong than moved.
    if (!evidence) return std::nullopt;
    int last = -1;  // the last field that does not fit the column after it: p > last
    for (int i = count - 1; i >= 0 && last < 0; --i) {
      if (!fits(i, i + 1)) last = i;
    }
    if (last + 1 > first) return std::nullopt;
    shift.from = last + 1;
    shift.to = first;
  } else if (count == kUnitColumns + 1) {
    // Field p too many: fields before p stand in their columns, fields after p one column right.
    shift.missing = false;
    int first = kUnitColumns;  // the field the sheet never reads cannot fit
    bool evidence = false;
    int misfits = 0;
    for (int i = 0; i < kUnitColumns; ++i) {
      if (fits(i, i)) continue;
      if (first == kUnitColumns) first = i;
      evidence |= tellsAShift(i, i - 1) || ++misfits > 1;
    }
    // The sheet reads 120 columns and leaves the last field unread: nothing to tell.
    if (!evidence) return std::nullopt;
    int last = 0;
    for (int i = count - 1; i > 0 && last == 0; --i) {
      if (!fits(i, i - 1)) last = i;
    }
    if (last > first) return std::nullopt;
    shift.from = last;
    shift.to = first;
  } else {
    return std::nullopt;
  }
  return shift;
}

namespace {

// --- Nearness of keys ------------------------------------------------------------------------

// The edit distance of two texts (one character inserted, deleted or replaced is 1), or
// bound + 1 when it is more than `bound`. Only the band of cells within `bound` of the diagonal
// can stay within it; the rows live on the stack for keys of ordinary length.
int EditDistance(std::u32string_view a, std::u32string_view b, int bound) {
  const int m = static_cast<int>(a.size());
  const int n = static_cast<int>(b.size());
  if (std::abs(m - n) > bound) return bound + 1;
  if (m == 0 || n == 0) return std::min(std::max(m, n), bound + 1);
  constexpr int kOnStack = 64;
  std::array<int, kOnStack + 1> previousRow, currentRow;  // filled before they are read
  std::vector<int> previousHeap, currentHeap;
  int* previous = previousRow.data();
  int* current = currentRow.data();
  if (n > kOnStack) {
    previousHeap.resize(static_cast<std::size_t>(n) + 1);
    currentHeap.resize(static_cast<std::size_t>(n) + 1);
    previous = previousHeap.data();
    current = currentHeap.data();
  }
  const int far = bound + 1;
  for (int j = 0; j <= n; ++j) previous[j] = std::min(j, far);
  for (int i = 1; i <= m; ++i) {
    const int from = std::max(1, i - bound);
    const int to = std::min(n, i + bound);
    current[from - 1] = from == 1 ? std::min(i, far) : far;
    int best = current[from - 1];
    for (int j = from; j <= to; ++j) {
      const int replace = previous[j - 1] + (a[static_cast<std::size_t>(i - 1)] !=
                                             b[static_cast<std::size_t>(j - 1)]);
      const int above = j <= i - 1 + bound ? previous[j] + 1 : far;
      current[j] = std::min({replace, above, current[j - 1] + 1, far});
      best = std::min(best, current[j]);
    }
    if (to < n) current[to + 1] = far;
    if (best > bound) return far;
    std::swap(previous, current);
  }
  return std::min(previous[n], far);
}

// How far a pair of keys may be from a weapon's to be named as meant: one character for short
// keys (up to four characters in all), two beyond, so that short keys do not match almost
// anything.
int NearnessBound(std::size_t characters) { return characters <= 4 ? 1 : 2; }

constexpr std::size_t kMostNamed = 3;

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

  // Findings sorted by file (the unit file first), line and column.
  std::vector<Finding> Run() {
    // Room for a few findings a line without moving them: a large file may have thousands.
    findings_.reserve(4 * (catalog_.units.size() + weapons_.Lines().size()));
    const bool unitUtf16 = LooksLikeUtf16(unitImage_);
    const bool weaponUtf16 = LooksLikeUtf16(weaponImage_);
    if (unitUtf16) {
      unitMisread_ = true;
      FileFinding(FindingFile::kUnit, EncodingAdvice(texts_.unitFileName, "UTF-16",
                                                     "ゲームはこの形のファイルを読めません"));
    } else if (catalog_.units.empty()) {
      if (const int lines = Utf8UnitLines(unitImage_); lines > 0) {
        unitMisread_ = true;
        FileFinding(FindingFile::kUnit,
                    EncodingAdvice(texts_.unitFileName, "UTF-8",
                                   "UTF-8 として読むとユニットの行が " + Number(lines) +
                                       " 行ありますが、Shift JIS としては 1 行もありません"));
      } else {
        FileFinding(FindingFile::kUnit,
                    "ユニットの行が 1 つもありません（ユニットの行は列 1 に名前、列 2 に「○」"
                    "がある行です）。ゲームのユニットデータファイルか確かめてください");
      }
    }
    if (weaponUtf16) {
      weaponMisread_ = true;
      FileFinding(FindingFile::kWeapon, EncodingAdvice(texts_.weaponFileName, "UTF-16",
                                                       "ゲームはこの形のファイルを読めません"));
    }
    if (!unitUtf16) CheckLineEnds(FindingFile::kUnit, unitImage_);
    if (!weaponUtf16) CheckLineEnds(FindingFile::kWeapon, weaponImage_);

    if (!unitMisread_) {
      CheckUnits();
      CheckUnlistedLines();
    } else if (!weaponMisread_) {
      CountUtf8KeysOfUtf8Units();
    }
    if (!weaponMisread_) {
      if (utf8KeysFound_ > 0 && nonAsciiKeysFound_ == 0) {
        weaponMisread_ = true;
        FileFinding(
            FindingFile::kWeapon,
            EncodingAdvice(texts_.weaponFileName, "UTF-8",
                           "ユニットの武器のキーが UTF-8 としてなら " + Number(utf8KeysFound_) +
                               " 個見つかりますが、Shift JIS としては 1 つも見つかりません"));
      } else if (slotsNamed_ > 0 && !AnyWeaponFound()) {
        noWeapons_ = true;
        FileFinding(FindingFile::kWeapon,
                    texts_.weaponFileName +
                        " に読める武器の行が 1 つもありませんが、ユニットは武器を持っています"
                        "（武器の行は列 0 と列 1 がキーの 21 列の行です）");
      }
    }
    FinishMissingSlots();
    if (!weaponMisread_) CheckWeaponLines();
    // The lines' findings are in order already; the few others are merged in.
    std::stable_sort(others_.begin(), others_.end(), Before);
    std::vector<Finding> all;
    all.reserve(findings_.size() + others_.size());
    std::merge(std::make_move_iterator(findings_.begin()), std::make_move_iterator(findings_.end()),
               std::make_move_iterator(others_.begin()), std::make_move_iterator(others_.end()),
               std::back_inserter(all), Before);
    return all;
  }

 private:
  std::string Decoded(std::string_view cp932) const { return std::string(texts_.decode(cp932)); }

  void Add(FindingLevel level, FindingFile file, std::int32_t line, std::int32_t column,
           std::int32_t position, std::string name, std::string_view item, std::string text,
           std::int32_t unit) {
    sink_->push_back({level, file, line, column, position, std::move(name), std::string(item),
                      std::move(text), unit});
  }

  static bool Before(const Finding& a, const Finding& b) {
    if (a.file != b.file) return a.file < b.file;
    if (a.line != b.line) return a.line < b.line;
    return a.column < b.column;
  }

  // The findings of one line, gathered in `line_`, into findings_ by column; the slots waiting
  // for their もしかして keep track of where they went.
  void FlushLine() {
    order_.resize(lineFindings_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
      return lineFindings_[a].column < lineFindings_[b].column;
    });
    const std::size_t base = findings_.size();
    for (std::size_t i = 0; i < order_.size(); ++i) {
      findings_.push_back(std::move(lineFindings_[order_[i]]));
      for (MissingSlot& slot : lineMissing_) {
        if (slot.finding == order_[i])
          missingSlots_.push_back({base + i, std::move(slot.key1), std::move(slot.key2)});
      }
    }
    lineFindings_.clear();
    lineMissing_.clear();
  }

  // An エラー about a whole file, at its line 1.
  void FileFinding(FindingFile file, std::string text) {
    Add(FindingLevel::kError, file, 1, -1, 1, {}, {}, std::move(text), -1);
  }

  // Where column `column` of the line at `lineStart` starts, in characters as the line decodes,
  // counted from 1; 1 when the line has no such column. The positions of a line's columns are
  // found once for all its findings. Each character of code page 932 (a byte below 0x80, a
  // half-width kana, a lead byte with its trail byte) decodes to one; a line that holds any other
  // byte is decoded and its characters counted as they came out. The fields are split at commas,
  // which no two-byte character holds.
  std::int32_t Position(ImageView image, Cursor lineStart, int column) {
    if (column <= 0) return 1;
    if (positionsOf_.bytes != image.bytes || positionsLine_ != lineStart) {
      positionsOf_ = image;
      positionsLine_ = lineStart;
      std::string_view line(image.bytes + lineStart,
                            static_cast<std::size_t>(image.length - lineStart));
      for (const char lineEnd : {'\n', '\r'}) {
        if (const void* at = std::memchr(line.data(), lineEnd, line.size())) {
          line =
              line.substr(0, static_cast<std::size_t>(static_cast<const char*>(at) - line.data()));
        }
      }
      if (!CountCp932Positions(line)) CountDecodedPositions(texts_.decode(line));
    }
    const auto at = static_cast<std::size_t>(column);
    return at < positions_.size() ? positions_[at] : 1;
  }

  // False, leaving the positions to the decoder, at a byte that is no character of code page 932.
  bool CountCp932Positions(std::string_view line) {
    positions_.assign(1, 1);
    std::int32_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto byte = static_cast<unsigned char>(line[i]);
      ++characters;
      if (byte < 0x80) {
        if (byte == ',') positions_.push_back(characters + 1);
      } else if (byte < 0xA1 || byte > 0xDF) {
        if (!IsCp932LeadByte(byte) || i + 1 >= line.size()) return false;
        const auto trail = static_cast<unsigned char>(line[i + 1]);
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return false;
        ++i;
      }
    }
    return true;
  }

  void CountDecodedPositions(std::string_view utf8) {
    positions_.assign(1, 1);
    std::int32_t characters = 0;
    for (const char c : utf8) {
      if ((static_cast<unsigned char>(c) & 0xC0u) == 0x80u) continue;
      ++characters;
      if (c == ',') positions_.push_back(characters + 1);
    }
  }

  void CheckLineEnds(FindingFile file, ImageView image) {
    const LineEnds ends = CountLineEnds(image);
    if (ends.odd == 0) return;
    const char* what = ends.lineFeedOnly && ends.carriageOnly ? "LF だけか CR だけ"
                       : ends.lineFeedOnly                    ? "LF だけ"
                                                              : "CR だけ";
    Add(FindingLevel::kInfo, file, ends.firstOdd, -1, 1, {}, {},
        Number(ends.odd) + " 行の行末が " + what + "です（最初は " + Number(ends.firstOdd) +
            " 行目）。ゲームのファイルは行末がすべて CR LF です",
        -1);
  }

  bool AnyWeaponFound() const {
    return std::any_of(weapons_.Lines().begin(), weapons_.Lines().end(),
                       [](const WeaponLine& l) { return l.reach == WeaponLineReach::kFound; });
  }

  // --- Unit lines ------------------------------------------------------------------------------

  void CheckUnits() {
    UnitWalk walk(catalog_, unitImage_);
    const RecordScanner scanner(unitImage_);
    std::unordered_map<std::string_view, std::int32_t> firstOfName;
    for (std::int32_t unit = 0; unit < static_cast<std::int32_t>(catalog_.units.size()); ++unit) {
      const UnitEntry& entry = catalog_.units[static_cast<std::size_t>(unit)];
      const std::optional<Cursor> start = walk.Locate(unit);
      if (!start) continue;
      sink_ = &lineFindings_;
      unit_ = unit;
      line_ = entry.tag + 1;
      lineStart_ = *start;
      name_.reset();
      nameBytes_ = entry.name;
      heldFrom_ = kUnitColumns;
      rawCount_ = scanner.ViewFields(*start, kUnitColumns + 1, raw_.data());
      SplitUnitColumns(raw_.data(), rawCount_, columns_);
      if (rawCount_ < kUnitColumns - 1) {
        // Without its last column (right 5 of その他) a line shows what it would with that
        // column empty, and an empty last column cannot be read: nothing to tell. Shorter, the
        // columns it lacks show as empty: that is the one finding, not what they then show.
        UnitFinding(FindingLevel::kError, -1, {},
                    "読める列が " + Number(rawCount_) + " しかなく、シートの " +
                        Number(kUnitColumns) + " 列に足りません（列 " + Number(rawCount_) +
                        " から後は空として表示されます）");
        heldFrom_ = rawCount_;
      } else if (const auto shift = FindColumnShift(std::span<const std::string_view>(
                     raw_.data(), static_cast<std::size_t>(rawCount_)))) {
        ShiftFinding(*shift);
      }
      CheckSlots();
      CheckUnitValues();
      CheckClassMasks();
      const auto [first, added] = firstOfName.try_emplace(entry.name, entry.tag);
      if (!added) {
        UnitFinding(FindingLevel::kInfo, 1, "名前",
                    "同じ名前のユニットが " + Number(first->second + 1) +
                        " 行目にもあります（一覧では別の項目です）");
      }
      FlushLine();
    }
    sink_ = &others_;
  }

  void ShiftFinding(const ColumnShift& shift) {
    std::string text = "列 " + Number(shift.from);
    if (shift.to != shift.from) text += "〜" + Number(shift.to) + " のどこか";
    text += shift.missing ? "で列が 1 つ足りません" : "に余分な列が 1 つあります";
    text += "（列 " + Number(shift.from) + " 以降が 1 列ずれています。" +
            (shift.missing ? "抜けた列" : "余分な列") +
            "から後の値は 1 つ隣の項目として表示されます）";
    UnitFinding(FindingLevel::kError, shift.from, {}, std::move(text));
    // What the shifted columns then show follows from the shift alone.
    heldFrom_ = shift.from;
  }

  const std::string& UnitName() {
    // Decoded at the unit's first finding and kept for its further ones, so a unit without
    // findings costs no decoding.
    if (!name_) name_ = Decoded(nameBytes_);
    return *name_;
  }

  // A finding of the unit line being checked, about its column `column` (-1 for the whole line).
  // Those about the columns a shift or a short line accounts for are left out.
  void UnitFinding(FindingLevel level, int column, std::string_view item, std::string text) {
    if (column >= heldFrom_) return;
    Add(level, FindingFile::kUnit, line_, column, Position(unitImage_, lineStart_, column),
        UnitName(), item, std::move(text), unit_);
  }

  void CheckSlots() {
    for (int slot = 1; slot <= kWeaponRowCount; ++slot) {
      const SlotWeapon named = weapons_.Slot(columns_.fields, slot);
      if (named.keys.Empty()) continue;
      ++slotsNamed_;
      const bool nonAscii = HasNonAscii(named.keys.key1) || HasNonAscii(named.keys.key2);
      if (named.found) {
        if (firstCarrier_[named.line] < 0) firstCarrier_[named.line] = unit_;
        if (nonAscii) ++nonAsciiKeysFound_;
        continue;
      }
      // Once a key with other than ASCII is found, the file is read right: no need to ask.
      if (nonAscii && nonAsciiKeysFound_ == 0 && FoundAsUtf8(named.keys)) ++utf8KeysFound_;
      const int column = WeaponKeyColumn(slot);
      if (column >= heldFrom_) continue;
      const SheetControl& label = WeaponRowLayout(slot).front();
      // Written piece by piece: a large file may have thousands of slots to report.
      std::string text;
      text.reserve(192);
      text.append(label.group).append("「");
      AppendKeys(text, named.keys.key1, named.keys.key2);
      text.append("」が ").append(texts_.weaponFileName).append(" にありません");
      if (named.line >= 0) {
        text.append("（")
            .append(Number(weapons_.Lines()[named.line].lineNumber))
            .append(" 行目にこのキーの行がありますが、列が足りないため見つかりません）");
      }
      UnitFinding(FindingLevel::kError, column, label.exportName, std::move(text));
      if (named.line < 0) {
        lineMissing_.push_back(
            {lineFindings_.size() - 1, std::string(named.keys.key1), std::string(named.keys.key2)});
      }
    }
  }

  // The keys, decoded, stand in the weapon file as they are: it is UTF-8.
  bool FoundAsUtf8(const SlotKeys& keys) const {
    const std::string key1 = Decoded(keys.key1);
    const std::string key2 = Decoded(keys.key2);
    const std::int32_t line = weapons_.LineOf(key1, key2);
    return line >= 0 && weapons_.Lines()[line].reach == WeaponLineReach::kFound;
  }

  // A unit file read as UTF-8: its slots' keys looked up as they are.
  void CountUtf8KeysOfUtf8Units() {
    const RecordScanner scanner(unitImage_);
    std::array<std::string_view, kUnitColumns> fields;
    for (Cursor line = 0; !scanner.AtEnd(line); scanner.SkipLine(line)) {
      const int count = scanner.ViewFields(line, kUnitColumns, fields.data());
      if (count < 3 || fields[1].empty() || fields[2] != kUtf8TrueMarker) continue;
      for (int i = count; i < kUnitColumns; ++i) fields[static_cast<std::size_t>(i)] = {};
      for (int slot = 1; slot <= kWeaponRowCount; ++slot) {
        const SlotWeapon named = weapons_.Slot(fields, slot);
        if (named.found && (HasNonAscii(named.keys.key1) || HasNonAscii(named.keys.key2))) {
          ++utf8KeysFound_;
        }
      }
    }
  }

  // The slot findings wait for the weapon file's verdict: under a wrong encoding, or with no
  // weapon at all, that one finding stands for them. The others name the weapons probably meant.
  void FinishMissingSlots() {
    if (weaponMisread_ || noWeapons_) {
      std::erase_if(findings_, [](const Finding& finding) {
        return finding.file == FindingFile::kUnit && finding.level == FindingLevel::kError &&
               IsSlotItem(finding.item);
      });
      return;
    }
    std::unordered_map<std::string, std::string> named;  // keys -> the text that names them
    for (const MissingSlot& slot : missingSlots_) {
      std::string pair = slot.key1;
      pair.append(1, '\0').append(slot.key2);
      auto [found, added] = named.try_emplace(std::move(pair));
      if (added) found->second = MeantWeapons(slot.key1, slot.key2);
      findings_[slot.finding].text.append(found->second);
    }
  }

  static bool IsSlotItem(std::string_view item) {
    for (int slot = 1; slot <= kWeaponRowCount; ++slot) {
      if (item == WeaponRowLayout(slot).front().exportName) return true;
    }
    return false;
  }

  // The two keys as the sheet's row label joins them, in UTF-8.
  void AppendKeys(std::string& text, std::string_view key1, std::string_view key2) const {
    text.append(texts_.decode(JoinedKeys(key1, key2)));
  }

  // "。もしかして「…」（4 行目）": the found weapons nearest to the keys (at most three, nearest
  // first, then in file order), by the edit distance of both keys in their folded forms; empty
  // when none is near enough.
  std::string MeantWeapons(std::string_view key1, std::string_view key2) {
    if (!nearForms_) {
      nearForms_.emplace();
      for (std::size_t i = 0; i < weapons_.Lines().size(); ++i) {
        const WeaponLine& line = weapons_.Lines()[i];
        if (line.reach != WeaponLineReach::kFound) continue;
        nearForms_->push_back(
            {static_cast<std::int32_t>(i), NearForm(line.key1), NearForm(line.key2)});
      }
    }
    const std::u32string form1 = NearForm(key1);
    const std::u32string form2 = NearForm(key2);
    const int bound = NearnessBound(form1.size() + form2.size());
    std::vector<std::pair<int, std::int32_t>> near;  // distance, line
    for (const NearWeapon& weapon : *nearForms_) {
      // Each character the lengths differ by is one edit at least.
      const auto lengthGap = [](std::size_t x, std::size_t y) {
        return static_cast<int>(x > y ? x - y : y - x);
      };
      if (lengthGap(form1.size(), weapon.key1.size()) +
              lengthGap(form2.size(), weapon.key2.size()) >
          bound) {
        continue;
      }
      const int d1 = EditDistance(form1, weapon.key1, bound);
      if (d1 > bound) continue;
      const int d2 = EditDistance(form2, weapon.key2, bound - d1);
      if (d1 + d2 > bound) continue;
      near.emplace_back(d1 + d2, weapon.line);
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (std::size_t i = 0; i < near.size() && i < kMostNamed; ++i) {
      const WeaponLine& weapon = weapons_.Lines()[static_cast<std::size_t>(near[i].second)];
      text.append(i == 0 ? "。もしかして「" : "、「");
      AppendKeys(text, weapon.key1, weapon.key2);
      text.append("」（").append(Number(weapon.lineNumber)).append(" 行目）");
    }
    return text;
  }

  // A key as it is compared for nearness: decoded, folded (letter width and case), without
  // blanks.
  std::u32string NearForm(std::string_view key) const {
    return CodePointsOf(WithoutBlanks(texts_.fold(Decoded(key))));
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
    std::array<bool, kUnitColumns> misread{};
    for (const SheetControl* control : controls_.unitNumbers) {
      if (const auto text = NotANumber(control->exportName, columns_.fields[control->column])) {
        misread[static_cast<std::size_t>(control->column)] = true;
        UnitFinding(FindingLevel::kWarning, control->column, control->exportName, *text);
      }
    }
    for (const SheetControl* control : controls_.unitFlags) {
      if (const auto text = NotAFlag(control->exportName, columns_.fields[control->column])) {
        UnitFinding(FindingLevel::kWarning, control->column, control->exportName, *text);
      }
    }
    for (const SheetControl* control : controls_.unitRanged) {
      // A misread number has its finding already: the 0 it is read as follows from it.
      if (misread[static_cast<std::size_t>(control->column)]) continue;
      if (const auto text = OutOfRange(control->exportName, *control, columns_.fields)) {
        UnitFinding(FindingLevel::kWarning, control->column, control->exportName, *text);
      }
    }
    if (pictureFolder_ && controls_.picture != nullptr && controls_.picture->column < heldFrom_ &&
        !misread[static_cast<std::size_t>(controls_.picture->column)]) {
      ShowValue(*controls_.picture, columns_.fields, catalog_, scratch_);
      const std::int32_t number = scratch_.pictureNumber;
      if (!PictureExists(number)) {
        UnitFinding(FindingLevel::kWarning, controls_.picture->column,
                    controls_.picture->exportName,
                    "画像番号 " + Number(number) + " の画像「" + PictureFileName(number) + "」が " +
                        Utf8FromPath(pictureFolder_->filename()) +
                        " フォルダにありません（画像の枠は黒のままです）");
      }
    }
  }

  // A class pattern (columns 33 to 38) the sheet shows as an empty selection. An empty column is
  // left alone, as empty numbers and flags are.
  void CheckClassMasks() {
    for (int column = kFirstClassColumn; column <= kLastClassColumn; ++column) {
      if (column >= rawCount_ || column >= heldFrom_) return;
      const std::string_view pattern = raw_[static_cast<std::size_t>(column)];
      if (pattern.empty() || IsClassPattern(pattern)) continue;
      const SheetControl* control = ClassControl(column);
      const std::string_view label = control != nullptr ? control->exportName : "クラス";
      std::string text = std::string(label) + Described(Decoded(pattern));
      text += IsMaskPattern(pattern) ? "は 9 つのクラスのどれの並びでもないため"
                                     : "は 0 と 1 の 8 文字ではないため";
      text += "、シートでは何も選ばれません";
      UnitFinding(FindingLevel::kWarning, column, label, std::move(text));
    }
  }

  static const SheetControl* ClassControl(int column) {
    for (const SheetControl& control : SheetLayout()) {
      if (control.source == ValueSource::kUnit && control.column == column &&
          control.rule == ValueRule::kClassName) {
        return &control;
      }
    }
    return nullptr;
  }

  // The picture folder listed once: the names as the picture lookup compares them (its exact
  // name first, else the smallest name equal ignoring ASCII case), each with whether it is a file.
  bool PictureExists(std::int32_t number) {
    if (!pictureNames_) {
      pictureNames_.emplace();
      std::error_code error;
      fs::directory_iterator it(*pictureFolder_, error);
      for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        const bool file = it->is_regular_file(typeError);
        const std::string name = Utf8FromPath(it->path().filename());
        pictureNames_->exact.emplace(name, file);
        const std::string folded = FoldedName(name);
        const auto found = pictureNames_->folded.find(folded);
        if (found == pictureNames_->folded.end()) {
          pictureNames_->folded.emplace(folded, std::make_pair(name, file));
        } else if (name < found->second.first) {
          found->second = {name, file};
        }
      }
    }
    const std::string name = PictureFileName(number);
    if (const auto exact = pictureNames_->exact.find(name); exact != pictureNames_->exact.end()) {
      return exact->second;
    }
    const auto folded = pictureNames_->folded.find(FoldedName(name));
    return folded != pictureNames_->folded.end() && folded->second.second;
  }

  static std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = FoldAsciiLetter(c);
    return folded;
  }

  // --- Values, as the sheet reads them ---------------------------------------------------------

  // A number column whose text ParseNumber reads as 0 although it holds more than zeros.
  std::optional<std::string> NotANumber(std::string_view item, std::string_view text) const {
    if (text.empty() || RecordScanner::ParseNumber(text) != 0) return std::nullopt;
    if (text.find_first_not_of('0') == std::string_view::npos) return std::nullopt;
    return std::string(item) + Described(Decoded(text)) + "は" + WhyNotANumber(text) +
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
    for (Cursor line = 0; !scanner.AtEnd(line); scanner.SkipLine(line), ++number) {
      std::array<std::string_view, 4> columns;
      const int count = scanner.ViewFields(line, 4, columns.data());
      if (RecordScanner::IsUnitLine(count, columns.data())) continue;
      if (count < 3 || !LooksLikeTrueMarker(columns[2])) {
        if (count == 4 && (IsTrueMarker(columns[1]) || IsTrueMarker(columns[3]))) {
          CheckShiftedOutOfTheList(line, number);
        }
        continue;
      }
      // Listed had its column 2 been the marker itself.
      std::array<std::string_view, 3> meant = {columns[0], columns[1], columns[2]};
      meant[2] = kTrueMarker;
      if (!RecordScanner::IsUnitLine(3, meant.data())) continue;
      Add(FindingLevel::kWarning, FindingFile::kUnit, number, 2, Position(unitImage_, line, 2),
          Decoded(columns[1]), {},
          "列 2 が" + Described(Decoded(columns[2])) +
              "で「○」ちょうどではないため、この行はユニット一覧に入りません",
          -1);
    }
  }

  // A line with "○" beside column 2 that a column lost or added among columns 0 to 2 keeps out of
  // the unit list, where the kinds of its values tell so.
  void CheckShiftedOutOfTheList(Cursor line, std::int32_t number) {
    const RecordScanner scanner(unitImage_);
    std::array<std::string_view, kUnitColumns + 1> fields;
    const int count = scanner.ViewFields(line, kUnitColumns + 1, fields.data());
    const auto shift = FindColumnShift(
        std::span<const std::string_view>(fields.data(), static_cast<std::size_t>(count)));
    if (!shift || shift->from > 2) return;
    std::string_view name;
    for (int i = 0; i < 3 && name.empty(); ++i) {
      const std::string_view field = fields[static_cast<std::size_t>(i)];
      if (!AllDigits(field) && !IsTrueMarker(field)) name = field;
    }
    std::string text = "列 " + Number(shift->from);
    if (shift->to != shift->from) text += "〜" + Number(shift->to) + " のどこか";
    text += shift->missing ? "で列が 1 つ足りない" : "に余分な列が 1 つある";
    text += "ため、列 2 が「○」にならず、この行はユニット一覧に入りません";
    Add(FindingLevel::kError, FindingFile::kUnit, number, shift->from,
        Position(unitImage_, line, shift->from), Decoded(name), {}, std::move(text), -1);
  }

  // --- Weapon lines ----------------------------------------------------------------------------

  void CheckWeaponLines() {
    const std::vector<WeaponLine>& lines = weapons_.Lines();
    // With no unit read, that no unit carries a weapon follows from it.
    const bool unitsRead = !unitMisread_ && !catalog_.units.empty();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const WeaponLine& line = lines[i];
      const std::int32_t carrier = firstCarrier_[i];
      // A line without a second key is named by its first alone.
      const auto add = [&](FindingLevel level, int column, std::string_view item,
                           std::string text) {
        Add(level, FindingFile::kWeapon, line.lineNumber, column,
            Position(weaponImage_, line.start, column),
            Decoded(line.key2.empty() && line.reach == WeaponLineReach::kTooShort
                        ? std::string(line.key1)
                        : JoinedKeys(line.key1, line.key2)),
            item, std::move(text), carrier);
      };
      sink_ = &lineFindings_;
      CheckWeaponLine(line, carrier, add, unitsRead);
      FlushLine();
    }
    sink_ = &others_;
  }

  template <typename AddFinding>
  void CheckWeaponLine(const WeaponLine& line, std::int32_t carrier, const AddFinding& add,
                       bool unitsRead) {
    const RecordScanner scanner(weaponImage_);
    const std::vector<WeaponLine>& lines = weapons_.Lines();
    {
      switch (line.reach) {
        case WeaponLineReach::kSameKeysEarlier: {
          const WeaponLine& earlier = lines[static_cast<std::size_t>(line.sameKeysAs)];
          std::string text = "同じキーの行が " + Number(earlier.lineNumber) +
                             " 行目にあるため、この行は使われません";
          if (earlier.reach == WeaponLineReach::kTooShort) {
            text += "（" + Number(earlier.lineNumber) +
                    " 行目は列が足りないため、このキーの武器はどのユニットにも見つかりません）";
          }
          add(FindingLevel::kWarning, -1, {}, std::move(text));
          return;
        }
        case WeaponLineReach::kTooShort: {
          std::array<std::string_view, kWeaponColumns> views;
          const int count = scanner.ViewFields(line.start, kWeaponColumns, views.data());
          add(FindingLevel::kWarning, -1, {},
              "読める列が " + Number(count) + " しかなく、どのキーからも見つかりません（" +
                  Number(kWeaponColumns) +
                  " 列が要ります。最後の列が空なら後ろに「,」が要ります）");
          return;
        }
        case WeaponLineReach::kFound:
          break;
      }
      WeaponColumns columns;
      weapons_.FindColumns(line.key1, line.key2, columns);
      std::array<bool, kWeaponColumns> misread{};
      for (const SheetControl* control : controls_.weaponNumbers) {
        if (const auto text = NotANumber(control->label, columns.fields[control->column])) {
          misread[static_cast<std::size_t>(control->column)] = true;
          add(FindingLevel::kWarning, control->column, control->label, *text);
        }
      }
      for (const SheetControl* control : controls_.weaponFlags) {
        if (const auto text = NotAFlag(control->label, columns.fields[control->column])) {
          add(FindingLevel::kWarning, control->column, control->label, *text);
        }
      }
      for (const SheetControl* control : controls_.weaponRanged) {
        if (misread[static_cast<std::size_t>(control->column)]) continue;
        if (const auto text = OutOfRange(control->label, *control, columns.fields)) {
          add(FindingLevel::kWarning, control->column, control->label, *text);
        }
      }
      if (carrier < 0 && unitsRead) {
        add(FindingLevel::kInfo, -1, {}, "この武器を持つユニットはありません");
      }
    }
  }

  struct MissingSlot {
    std::size_t finding;  // its index in findings_
    std::string key1;
    std::string key2;
  };
  struct NearWeapon {
    std::int32_t line;  // an index into the weapon index's lines
    std::u32string key1;
    std::u32string key2;
  };
  struct PictureNames {
    std::unordered_map<std::string, bool> exact;
    std::unordered_map<std::string, std::pair<std::string, bool>> folded;
  };

  static constexpr int kFirstClassColumn = 33;
  static constexpr int kLastClassColumn = 38;

  const UnitCatalog& catalog_;
  ImageView unitImage_;
  ImageView weaponImage_;
  WeaponIndex weapons_;
  const std::optional<fs::path>& pictureFolder_;
  const CheckTexts& texts_;
  ColumnControls controls_;
  std::vector<std::int32_t> firstCarrier_;  // by weapon line: the first unit found carrying it
  std::vector<Finding> findings_;           // those of the lines, in order
  std::vector<Finding> others_;             // those of whole files, line ends and unlisted lines
  std::vector<Finding>* sink_ = &others_;
  std::vector<Finding> lineFindings_;  // the line being checked
  std::vector<std::size_t> order_;
  std::vector<MissingSlot> lineMissing_;  // indexes into lineFindings_

  // What the whole files tell.
  bool unitMisread_ = false;    // another encoding: no unit line can be read
  bool weaponMisread_ = false;  // another encoding: no unit's weapon can be found
  bool noWeapons_ = false;      // no weapon line can be found, while units name weapons
  std::int32_t slotsNamed_ = 0;
  std::int32_t nonAsciiKeysFound_ = 0;  // slots with a non-ASCII key that find their weapon
  std::int32_t utf8KeysFound_ = 0;      // slots with a non-ASCII key found only in UTF-8
  std::vector<MissingSlot> missingSlots_;

  // The unit being checked.
  UnitColumns columns_;
  std::array<std::string_view, kUnitColumns + 1> raw_;  // its fields as the line has them
  int rawCount_ = 0;
  int heldFrom_ = kUnitColumns;  // its columns from here on are accounted for by one finding
  std::int32_t unit_ = -1;
  std::int32_t line_ = 0;
  Cursor lineStart_ = 0;
  // Raw bytes of the current entry's name, from which UnitName() makes name_.
  std::string_view nameBytes_;
  std::optional<std::string> name_;

  Presentation scratch_;  // what one control shows, by the sheet's own rule
  std::optional<PictureNames> pictureNames_;
  std::optional<std::vector<NearWeapon>> nearForms_;
  // The character positions of the columns of the line last asked about.
  ImageView positionsOf_{};
  Cursor positionsLine_ = -1;
  std::vector<std::int32_t> positions_;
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

std::string ShownText(std::string_view utf8) { return EscapeControlCharacters(utf8); }

namespace {

// ShownText appended to `out`.
void AppendShown(std::string& out, std::string_view utf8) {
  AppendEscapedControlCharacters(out, utf8);
}

void AppendFindingLine(std::string& line, const Finding& finding, std::string_view unitFile,
                       std::string_view weaponFile) {
  AppendShown(line, finding.file == FindingFile::kUnit ? unitFile : weaponFile);
  line.append(":")
      .append(Number(finding.line))
      .append(":")
      .append(Number(finding.position))
      .append(": ")
      .append(LevelName(finding.level))
      .append(": ");
  if (!finding.name.empty()) {
    AppendShown(line, finding.name);
    line.append(": ");
  }
  AppendShown(line, finding.text);
}

}  // namespace

std::string FindingLine(const Finding& finding, std::string_view unitFile,
                        std::string_view weaponFile) {
  std::string line;
  AppendFindingLine(line, finding, unitFile, weaponFile);
  return line;
}

std::string FindingLines(const std::vector<Finding>& findings, std::string_view unitFile,
                         std::string_view weaponFile) {
  std::size_t size = 64;
  for (const Finding& finding : findings) {
    size += std::max(unitFile.size(), weaponFile.size()) + finding.name.size() +
            finding.text.size() + 40;
  }
  std::string text;
  text.reserve(size);
  for (const Finding& finding : findings) {
    AppendFindingLine(text, finding, unitFile, weaponFile);
    text.append("\n");
  }
  text.append(CountsText(CountFindings(findings))).append("\n");
  return text;
}

const std::vector<TableColumn>& FindingColumns() {
  static const std::vector<TableColumn> columns = {
      {"重要度", TableSource::kField, 0}, {"ファイル", TableSource::kField, 0},
      {"行", TableSource::kField, 0},     {"列番号", TableSource::kField, 0},
      {"名前", TableSource::kField, 0},   {"項目", TableSource::kField, 0},
      {"内容", TableSource::kField, 0},
  };
  return columns;
}

void FindingRow(const Finding& finding, const TableSources& sources, std::vector<TableValue>& row,
                FindingForm form) {
  row.resize(FindingColumns().size());
  const auto text = [&](std::size_t column, std::string_view value) {
    row[column].kind = TableValueKind::kText;
    if (form == FindingForm::kShown) {
      row[column].text = ShownText(value);
    } else {
      row[column].text.assign(value);
    }
  };
  text(0, LevelName(finding.level));
  text(1, finding.file == FindingFile::kUnit ? sources.unitFile : sources.weaponFile);
  row[kFindingLineColumn].kind = TableValueKind::kNumber;
  row[kFindingLineColumn].number = finding.line;
  if (finding.column >= 0) {
    row[kFindingColumnColumn].kind = TableValueKind::kNumber;
    row[kFindingColumnColumn].number = finding.column;
  } else {
    text(kFindingColumnColumn, {});
  }
  text(4, finding.name);
  text(5, finding.item);
  text(kFindingContentColumn, finding.text);
}

std::optional<std::string> FormatFindings(TableFormat format, const std::vector<Finding>& findings,
                                          const TableSources& sources) {
  const TableShape shape{FindingColumns(), "findings"};
  std::vector<std::size_t> columns(FindingColumns().size());
  for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = i;
  std::size_t next = 0;
  // The rows are UTF-8 already.
  const TextDecoder asIs = [](std::string_view utf8) { return utf8; };
  return FormatTableRows(
      shape, format, columns,
      [&](std::vector<TableValue>& row) {
        if (next >= findings.size()) return false;
        FindingRow(findings[next++], sources, row, FindingForm::kData);
        return true;
      },
      sources, asIs, findings.size());
}

}  // namespace qb
