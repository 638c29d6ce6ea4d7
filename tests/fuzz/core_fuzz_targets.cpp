/*
 * Runs arbitrary bytes through the core's parsing, catalog, weapon lookup, export, diff and data
 * check code, and aborts the process as soon as a result breaks a rule. Much of the checking is by
 * comparison: two routes to the same answer, such as a scan and an index, must agree. ExactImage
 * and ExactFileImage copy the input into buffers of its own length, and the targets build
 * catalogs, data sets and tables from those. A DataSet needs BuildCatalog before its catalog is
 * read or it is formatted, diffed or checked.
 */
#include "fuzz/core_fuzz_targets.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/check/data_check.h"
#include "core/data/game_text.h"
#include "core/data/record_scanner.h"
#include "core/data/unit_catalog.h"
#include "core/data/unit_walk.h"
#include "core/export/data_set_diff.h"
#include "core/export/data_set_diff_format.h"
#include "core/export/unit_table.h"
#include "core/export/unit_table_format.h"
#include "core/sheet/data_set.h"
#include "core/sheet/show_unit.h"
#include "core/sheet/unit_record.h"
#include "core/sheet/weapon_index.h"
#include "core/sheet/weapon_slot.h"
#include "support/core/record_copies.h"

namespace qb::fuzz {
namespace {

using test::UnitRecord;
using test::WeaponRecord;

// The bytes in a heap block of exactly their size (one byte for an empty input, never read).
struct ExactImage {
  // Must stay declared before view: members are built in this order, and view takes its address
  // from bytes. The view dies with this block.
  std::unique_ptr<char[]> bytes;
  ImageView view;
  ExactImage(const std::uint8_t* data, std::size_t size)
      : bytes(new char[size ? size : 1]), view{bytes.get(), static_cast<std::int32_t>(size)} {
    // An empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size) std::memcpy(bytes.get(), data, size);
  }
};

// The same bytes as a file image whose buffer is exactly as long.
FileImage ExactFileImage(ImageView view) {
  FileImage image(view.length);
  if (view.length > 0)
    std::memcpy(image.Buffer(), view.bytes, static_cast<std::size_t>(view.length));
  // The bytes come from memory, not from a file being read, so length and loaded are set by hand.
  image.length = view.length;
  image.loaded = true;
  return image;
}

// Aborts instead of using assert, so the rules also hold in builds with NDEBUG, and a fuzzer or
// test run stops at the failing input.
void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// Viewing the fields in one pass sees what reading them one by one reads.
void CheckViewAgreesWithReads(const RecordScanner& scanner, Cursor start) {
  std::string_view viewed[48];
  const int count = scanner.ViewFields(start, 48, viewed);
  Cursor read = start;
  std::string field;
  for (int i = 0; i < count; ++i) {
    Check(scanner.ReadField(read, field) && field == viewed[i]);
  }
  // Fewer than 48 views means the fields ran out, so one more read must fail as well. At 48 the
  // array is full and a further field may or may not exist.
  Check(count == 48 || !scanner.ReadField(read, field));
}

void UnitImageTarget(const std::uint8_t* data, std::size_t size) {
  if (size > static_cast<std::size_t>(kUnitImageCapacity)) return;
  {
    ExactImage image(data, size);
    const RecordScanner scanner(image.view);
    int lines = 0;
    // The limit of 64 lines bounds the work for an input made mostly of line ends.
    for (Cursor line = 0; !scanner.AtEnd(line) && lines < 64; scanner.SkipLine(line), ++lines) {
      CheckViewAgreesWithReads(scanner, line);
      // Starts one byte into the line as well, so the scanner must cope with a cursor that is not
      // at a line's start. When the last line is a single byte, this cursor stands at the image's
      // end.
      CheckViewAgreesWithReads(scanner, line + 1);
    }
  }
  // The same bytes serve as the unit file and as "warm.dat".
  ExactImage unit(data, size);
  ExactImage weapon(data, size);
  const UnitCatalog catalog = BuildCatalog(unit.view, weapon.view);
  UnitRecord record;
  const auto count = static_cast<std::int32_t>(catalog.units.size());
  // The export's walk shows each unit as the window's one-unit path does.
  DataSetWalk walk(catalog, unit.view, weapon.view);
  Presentation walked;
  // Runs one past both ends: with 3 units, indexes -1 and 3 must give no cursor and 0 to 2 must
  // give one.
  for (std::int32_t index = -1; index <= count; ++index) {
    const auto cursor = LocateUnit(catalog, unit.view, index);
    Check(cursor.has_value() == (index >= 0 && index < count));
    if (!cursor) continue;
    Check(*cursor >= 0 && *cursor < unit.view.length);
    SplitUnitLine(unit.view, *cursor, record);
    const Presentation shown = ShowUnit(record, catalog, WeaponScan(weapon.view));
    // Every selection names an entry of its list, or none.
    for (const ListSelection& s : shown.selections) Check(s.index >= -1);
    // Called once per located unit and never for a refused index, which keeps the walk on the same
    // unit as the loop.
    Check(walk.Next(walked));
    Check(walked.sheet == shown.sheet && walked.selections == shown.selections &&
          walked.pictureNumber == shown.pictureNumber);
  }
  Check(!walk.Next(walked));
  const TextDecoder asIs = [](std::string_view bytes) { return bytes; };
  DataSet dataSet(ExactFileImage(unit.view), ExactFileImage(weapon.view));
  dataSet.BuildCatalog();
  // The catalog must not depend on whether it was built from bare views or from the images a
  // DataSet holds.
  Check(dataSet.Catalog() == catalog);
  for (const TableFormat format : {TableFormat::kCsv, TableFormat::kJson}) {
    const std::optional<std::string> table = FormatUnitTable(format, dataSet, {}, asIs);
    // Holds for a catalog without units too: the table is still some text.
    Check(table && !table->empty());
  }
}

void WeaponImageTarget(const std::uint8_t* data, std::size_t size) {
  if (size > static_cast<std::size_t>(kWeaponImageCapacity)) return;
  // The first two fields of the input are the keys of every slot; the rest is the weapon file.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t first = text.find(',');
  const std::size_t second =
      first == std::string::npos ? std::string::npos : text.find(',', first + 1);
  std::string key1 = first == std::string::npos ? text : text.substr(0, first);
  // With "A,B,C" the commas are at 1 and 3, so this takes 3 - 1 - 1 = 1 character, "B". With a
  // single comma second is npos, the count becomes huge, and substr stops at the end of the text.
  std::string key2 = first == std::string::npos ? "" : text.substr(first + 1, second - first - 1);
  // The image is the whole input, so the two keys also stand at its start.
  ExactImage weapon(data, size);
  WeaponRecord found;
  const bool foundByScan = FindWeapon(weapon.view, key1, key2, found);
  if (foundByScan) {
    Check(found.fields[0] == key1 && found.fields[1] == key2);
  }
  // The export's index settles on the line the scan settles on.
  WeaponRecord indexed;
  // Agreement covers misses too: the index may not find a weapon the scan does not. The fields are
  // compared only after a hit.
  Check(Find(WeaponIndex(weapon.view), key1, key2, indexed) == foundByScan);
  if (foundByScan) Check(indexed.fields == found.fields);
  UnitRecord unit;
  for (int slot = 0; slot < 5; ++slot) {
    // The key pairs lie four fields apart: slot 0 uses 59 and 60, slot 4 uses 75 and 76.
    unit.fields[59 + 4 * slot] = slot == 4 ? "" : key1;
    unit.fields[60 + 4 * slot] = key2;
  }
  const UnitCatalog catalog = BuildCatalog({}, weapon.view);
  WeaponRecord working;
  Presentation shown;
  // ShowWeaponSlot counts slots from 1, unlike the loop above. Its output is not checked; the
  // calls need only finish. One working record and one presentation serve all five, so each call
  // meets what the last one left.
  for (int slot = 1; slot <= 5; ++slot) {
    ShowWeaponSlot(slot, unit, catalog, WeaponScan(weapon.view), working, shown);
  }
}

void ParseNumberTarget(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The plain rule: all digits, value modulo 2^32 read as signed; anything else 0.
  std::uint64_t value = 0;
  // Stays true for an empty input, whose value is 0 either way.
  bool digits = true;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      digits = false;
      break;
    }
    // Reducing at each digit keeps value below 2^32, so the next multiplication by ten cannot
    // overflow 64 bits however long the input is. "4294967297" ends as 1, and "4294967295" is read
    // as -1 below.
    value = (value * 10 + static_cast<std::uint64_t>(c - '0')) % (std::uint64_t{1} << 32);
  }
  const std::int32_t expected =
      digits ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value)) : 0;
  Check(RecordScanner::ParseNumber(text) == expected);
}

namespace {

// Every unit of both sets is named by the rows' counts once, and every row's place lies in its
// set.
void CheckDiff(const DataSetDiff& diff, const DataSet& before, const DataSet& after) {
  const auto beforeUnits = static_cast<std::int32_t>(before.Catalog().units.size());
  const auto afterUnits = static_cast<std::int32_t>(after.Catalog().units.size());
  for (const DiffCounts& counts : {diff.units, diff.unitsInLines}) {
    const std::int32_t paired = counts.changed + counts.unchanged + counts.moved;
    // Paired units exist in both sets, so they count on both sides. With 5 units before and 6
    // after, 4 paired leaves 2 added and 1 removed.
    Check(paired + counts.added == afterUnits && paired + counts.removed == beforeUnits);
  }
  for (const DiffRow& row : diff.rows) {
    Check(row.name >= 0 && row.name < diff.texts.Size());
    if (row.subject != DiffSubject::kUnit) continue;
    // A removed unit has a place only in the old set; the other states give the place in the new
    // one. Places count from 1.
    const std::int32_t units = row.state == DiffState::kRemoved ? beforeUnits : afterUnits;
    Check(row.position >= 1 && row.position <= units);
    Check(row.item < 0 || !DiffItemName(row).empty());
  }
}

}  // namespace

void DataSetDiffTarget(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view parts[4];
  std::size_t at = 0;
  // The fourth part takes all that is left, further NUL pairs included. After a separator at the
  // very end, at equals the size, which substr still accepts and yields an empty part.
  for (int part = 0; part < 4 && at <= input.size(); ++part) {
    // The length 2 is spelled out because a plain C string would end at its first NUL.
    const std::size_t end =
        part == 3 ? std::string_view::npos : input.find(std::string_view("\0\0", 2), at);
    parts[part] =
        input.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (end == std::string_view::npos) break;
    at = end + 2;
  }
  const auto set = [](std::string_view units, std::string_view weapons) {
    // These blocks end with the lambda; the returned set keeps working because ExactFileImage
    // copied their bytes.
    const ExactImage unit(reinterpret_cast<const std::uint8_t*>(units.data()), units.size());
    const ExactImage weapon(reinterpret_cast<const std::uint8_t*>(weapons.data()), weapons.size());
    DataSet dataSet(ExactFileImage(unit.view), ExactFileImage(weapon.view));
    dataSet.BuildCatalog();
    return dataSet;
  };
  const DataSet before = set(parts[0], parts[1]);
  const DataSet after = set(parts[2], parts[3]);
  const DataSetDiff diff = DiffDataSets(before, after);
  CheckDiff(diff, before, after);
  const TextDecoder asIs = [](std::string_view bytes) { return bytes; };
  const DiffSources sources{{"a/weapon.dat", "a/warm.dat"}, {"b/weapon.dat", "b/warm.dat"}};
  for (const DiffFormat format : {DiffFormat::kCsv, DiffFormat::kJson, DiffFormat::kMarkdown}) {
    for (const bool withWeaponValues : {true, false}) {
      const std::optional<std::string> text =
          FormatDiff(format, diff, sources, withWeaponValues, asIs);
      Check(text && !text->empty());
    }
  }
  // A set against a copy of itself differs in nothing.
  const DataSet again = set(parts[2], parts[3]);
  const DataSetDiff same = DiffDataSets(after, again);
  CheckDiff(same, after, again);
  // Repeated units must also pair up in place: two identical lines count as unchanged, not as
  // moved.
  Check(same.rows.empty() &&
        same.units.unchanged == static_cast<std::int32_t>(after.Catalog().units.size()));
}

void DataCheckTarget(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return;
  // The top byte is widened to unsigned first, since a value of 128 or more shifted by 24 would
  // not fit a signed int.
  const std::uint32_t declared =
      data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
  // A declared length beyond the input is cut to what is there: 10 bytes declaring 100 give a unit
  // file of 6 and an empty weapon file.
  const std::size_t unitSize = std::min<std::size_t>(declared, size - 4);
  const std::size_t weaponSize = size - 4 - unitSize;
  if (unitSize > static_cast<std::size_t>(kUnitImageCapacity) ||
      weaponSize > static_cast<std::size_t>(kWeaponImageCapacity)) {
    return;
  }
  const ExactImage unit(data + 4, unitSize);
  const ExactImage weapon(data + 4 + unitSize, weaponSize);
  DataSet dataSet(ExactFileImage(unit.view), ExactFileImage(weapon.view));
  dataSet.BuildCatalog();
  CheckTexts texts;
  texts.decode = [](std::string_view bytes) { return bytes; };
  texts.fold = [](std::string_view text) { return FoldAsciiCase(text); };
  // A picture folder that is not there: every picture number is looked up, none found.
  const std::optional<std::filesystem::path> pictures =
      std::filesystem::path("/nonexistent-quillbrook-pictures");
  const std::vector<Finding> findings = CheckDataSet(dataSet, pictures, texts);
  const auto units = static_cast<std::int32_t>(dataSet.Catalog().units.size());
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& finding = findings[i];
    Check(finding.line >= 1 && finding.position >= 1);
    Check(finding.column >= -1 && finding.column <= kUnitColumns);
    Check(finding.unit >= -1 && finding.unit < units);
    // A finding without a column (-1) must carry position 1.
    Check(finding.column >= 0 || finding.position == 1);
    if (i > 0) {
      const Finding& before = findings[i - 1];
      // Findings come ordered by file, then line; several on one line are allowed.
      Check(std::tie(before.file, before.line) <= std::tie(finding.file, finding.line));
    }
  }
  const std::string lines = FindingLines(findings, "weapon.dat", "warm.dat");
  // One line per finding plus one more, so 3 findings give 4 line ends. A line end copied from the
  // data into a finding's text would break the count.
  Check(std::count(lines.begin(), lines.end(), '\n') ==
        static_cast<std::ptrdiff_t>(findings.size() + 1));
  const TableSources sources{"weapon.dat", "warm.dat"};
  for (const TableFormat format : {TableFormat::kCsv, TableFormat::kJson}) {
    Check(FormatFindings(format, findings, sources).has_value());
  }
}

}  // namespace qb::fuzz
