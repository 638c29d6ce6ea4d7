#include "sheet/unit_table_format.h"

#include <charconv>
#include <vector>

#include "sheet/unit_table.h"
#include "sheet/weapon_index.h"

namespace qb {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kWeaponRowsKey = "武器";

void AppendNumber(std::int32_t number, std::string& out) {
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

void AppendCsvField(std::string_view utf8, std::string& out) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(utf8);
    return;
  }
  out.push_back('"');
  for (const char c : utf8) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

class CsvWriter {
 public:
  CsvWriter(const TextDecoder& decode, std::string& out) : decode_(decode), out_(out) {}

  void Header() {
    out_.append(kBom);
    const std::vector<TableColumn>& columns = TableColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) out_.push_back(',');
      AppendCsvField(columns[i].name, out_);
    }
    out_.append("\r\n");
  }

  void Row(const std::vector<TableValue>& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out_.push_back(',');
      AppendValue(row[i], decode_, text_, out_, AppendCsvField);
    }
    out_.append("\r\n");
  }

 private:
  const TextDecoder& decode_;
  std::string& out_;
  std::string text_;
};

// --- JSON -------------------------------------------------------------------------------------

void AppendJsonString(std::string_view utf8, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (const char c : utf8) {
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

class JsonWriter {
 public:
  JsonWriter(const TextDecoder& decode, std::string& out) : decode_(decode), out_(out) {}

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
    out_.append(units_++ == 0 ? "\n    {" : ",\n    {");
    const std::vector<TableColumn>& columns = TableColumns();
    bool firstKey = true;
    int openRow = 0;  // the weapon row whose object is open, 0 for none
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const TableColumn& column = columns[i];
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
    if (openRow != 0) out_.append("}\n      ]");
    out_.append("\n    }");
  }

  void End() { out_.append(units_ == 0 ? "]\n}\n" : "\n  ]\n}\n"); }

 private:
  void Key(std::string_view name, bool& first) {
    out_.append(first ? "\n      " : ",\n      ");
    first = false;
    AppendJsonString(name, out_);
    out_.append(": ");
  }

  void Value(const TableValue& value) { AppendValue(value, decode_, text_, out_, AppendJsonString); }

  const TextDecoder& decode_;
  std::string& out_;
  std::string text_;
  int units_ = 0;
};

}  // namespace

std::string FormatUnitTable(TableFormat format, const DataSet& dataSet,
                            const TableSources& sources, const TextDecoder& decode) {
  const UnitCatalog& catalog = dataSet.Catalog();
  std::string out;
  // About a kilobyte of CSV a unit; reserving spares the copies of a growing buffer.
  out.reserve(catalog.units.size() * (format == TableFormat::kCsv ? 1024 : 4096) + 4096);
  const WeaponIndex weapons(dataSet.WeaponView());
  DataSetWalk walk = dataSet.Walk(weapons);
  Presentation shown;
  std::vector<TableValue> row;
  if (format == TableFormat::kCsv) {
    CsvWriter csv(decode, out);
    csv.Header();
    while (walk.Next(shown)) {
      TableRow(shown, catalog, row);
      csv.Row(row);
    }
  } else {
    JsonWriter json(decode, out);
    json.Begin(sources);
    while (walk.Next(shown)) {
      TableRow(shown, catalog, row);
      json.Unit(row);
    }
    json.End();
  }
  return out;
}

}  // namespace qb
