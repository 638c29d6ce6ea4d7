/*
 * Writes table rows as one CSV or JSON string. FormatTableRows pulls rows from a callback into a
 * single reused vector and hands each to CsvWriter or JsonWriter, which append to the same output
 * buffer. Both writers share AppendValue for numbers, flags and decoding, and differ in how they
 * quote text and lay out a row. FormatUnitTable supplies the rows by walking a data set and asks
 * for every column.
 */
#include "sheet/unit_table_format.h"

#include <charconv>
#include <vector>

#include "sheet/unit_table.h"
#include "sheet/weapon_index.h"

namespace qb {
namespace {

// Spreadsheet programs commonly need this mark to read a CSV file as UTF-8.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kWeaponRowsKey = "武器";

void AppendNumber(std::int32_t number, std::string& out) {
  // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of room.
  // No terminator is written; result.ptr marks the end.
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, result.ptr);
}

// One value as both forms write it: flags as true/false, numbers in decimal, texts converted
// from code page 932 and quoted the form's own way.
template <class AppendText>
void AppendValue(const TableValue& value, const TextDecoder& decode, std::string& scratch,
                 std::string& out, AppendText appendText) {
  switch (value.kind) {
    case TableValueKind::kText:
      scratch.clear();
      // The decoder appends, hence the clear before it. Quoting has to come after decoding: in
      // code page 932 the second byte of a character can be 0x5C, which JSON escaping would take
      // for a backslash.
      decode(value.text, scratch);
      appendText(scratch, out);
      break;
    case TableValueKind::kNumber:
      AppendNumber(value.number, out);
      break;
    case TableValueKind::kFlag:
      out.append(value.flag ? "true" : "false");
      break;
  }
}

// --- CSV --------------------------------------------------------------------------------------

bool NeedsCsvQuotes(std::string_view utf8) {
  for (const char c : utf8) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

void AppendCsvField(std::string_view utf8, std::string& out) {
  if (!NeedsCsvQuotes(utf8)) {
    out.append(utf8);
    return;
  }
  out.push_back('"');
  for (const char c : utf8) {
    // A quote inside the field is doubled: a"b becomes "a""b".
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

// Keeps views and references to the columns, decoder and output, which must outlive it. Header
// must be called once, before the first Row.
class CsvWriter {
 public:
  CsvWriter(std::span<const std::size_t> columns, const TextDecoder& decode, std::string& out)
      : columns_(columns), decode_(decode), out_(out) {}

  void Header() {
    out_.append(kBom);
    const std::vector<TableColumn>& all = TableColumns();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i > 0) out_.push_back(',');
      AppendCsvField(all[columns_[i]].name, out_);
    }
    out_.append("\r\n");
  }

  void Row(const std::vector<TableValue>& row) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i > 0) out_.push_back(',');
      // The row is indexed by table column, so it must hold the values of all columns even when
      // only a few are written.
      AppendValue(row[columns_[i]], decode_, text_, out_, AppendCsvField);
    }
    out_.append("\r\n");
  }

 private:
  std::span<const std::size_t> columns_;
  const TextDecoder& decode_;
  std::string& out_;
  std::string text_;
};

// --- JSON -------------------------------------------------------------------------------------

void AppendJsonString(std::string_view utf8, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (const char c : utf8) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters in the test against 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20) {
      out.append("\\u00");
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

// Builds the document in the order Begin, Unit for each row, End. units_ counts the units written,
// which decides the commas between them and how the array is closed.
class JsonWriter {
 public:
  JsonWriter(std::span<const std::size_t> columns, const TextDecoder& decode, std::string& out)
      : columns_(columns), decode_(decode), out_(out) {}

  void Begin(const TableSources& sources) {
    out_.append("{\n  \"unitFile\": ");
    AppendJsonString(sources.unitFile, out_);
    out_.append(",\n  \"weaponFile\": ");
    AppendJsonString(sources.weaponFile, out_);
    out_.append(",\n  \"units\": [");
  }

  // One unit: the keys in column order, one a line; the weapon rows, one object a line, stand
  // where the first weapon row's columns stand.
  void Unit(const std::vector<TableValue>& row) {
    // The comma goes in front of every unit but the first, so none trails before the closing
    // bracket.
    out_.append(units_++ == 0 ? "\n    {" : ",\n    {");
    const std::vector<TableColumn>& all = TableColumns();
    bool firstKey = true;
    // Columns of weapon rows 0, 1, 1, 2, 0 give a plain key, then an array of two objects with two
    // values and one, then a plain key. This needs the weapon columns to stand together, row by
    // row: a plain column between them would close the array, and the next weapon column would
    // write the same key again.
    int openRow = 0;  // the weapon row whose object is open, 0 for none
    for (const std::size_t i : columns_) {
      const TableColumn& column = all[i];
      if (column.weaponRow == 0) {
        if (openRow != 0) out_.append("}\n      ]");
        openRow = 0;
        Key(column.name, firstKey);
        Value(row[i]);
        continue;
      }
      if (openRow == 0) {
        Key(kWeaponRowsKey, firstKey);
        out_.append("[\n        {");
      } else if (column.weaponRow != openRow) {
        out_.append("},\n        {");
      } else {
        out_.append(", ");
      }
      openRow = column.weaponRow;
      AppendJsonString(column.rowName, out_);
      out_.append(": ");
      Value(row[i]);
    }
    // When the last column belongs to a weapon row, no plain column follows to close the array.
    if (openRow != 0) out_.append("}\n      ]");
    out_.append("\n    }");
  }

  // Without units the bracket closes at once, giving an empty array.
  void End() { out_.append(units_ == 0 ? "]\n}\n" : "\n  ]\n}\n"); }

 private:
  void Key(std::string_view name, bool& first) {
    out_.append(first ? "\n      " : ",\n      ");
    first = false;
    AppendJsonString(name, out_);
    out_.append(": ");
  }

  void Value(const TableValue& value) { AppendValue(value, decode_, text_, out_, AppendJsonString); }

  std::span<const std::size_t> columns_;
  const TextDecoder& decode_;
  std::string& out_;
  std::string text_;
  int units_ = 0;
};

}  // namespace

// Calls next until it first returns false. Every row it fills must have one value for each entry
// of TableColumns(), whichever columns are written.
std::string FormatTableRows(TableFormat format, std::span<const std::size_t> columns,
                            const TableRowSource& next, const TableSources& sources,
                            const TextDecoder& decode, std::size_t rowsHint) {
  std::string out;
  // About a kilobyte of CSV a unit; reserving spares the copies of a growing buffer.
  out.reserve(rowsHint * (format == TableFormat::kCsv ? 1024 : 4096) + 4096);
  std::vector<TableValue> row;
  if (format == TableFormat::kCsv) {
    CsvWriter csv(columns, decode, out);
    csv.Header();
    while (next(row)) csv.Row(row);
  } else {
    JsonWriter json(columns, decode, out);
    json.Begin(sources);
    while (next(row)) json.Unit(row);
    json.End();
  }
  return out;
}

std::string FormatUnitTable(TableFormat format, const DataSet& dataSet,
                            const TableSources& sources, const TextDecoder& decode) {
  // Every index in order, 0, 1, 2 and so on. It can be kept between calls because TableColumns()
  // does not change once built.
  static const std::vector<std::size_t> every = [] {
    std::vector<std::size_t> columns(TableColumns().size());
    for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = i;
    return columns;
  }();
  UnitTableWalk walk(dataSet);
  // Captures the walk by reference, which is fine because next is used only during the call below.
  // The walk moves on with each row, so next serves one pass.
  const TableRowSource next = [&](std::vector<TableValue>& row) { return walk.NextRow(row); };
  return FormatTableRows(format, every, next, sources, decode, dataSet.Catalog().units.size());
}

}  // namespace qb
