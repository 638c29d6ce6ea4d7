/*
 * Writes a table as JSON text straight into a buffer, with no tree built first. Begin opens the
 * object and its array, Unit adds one object per call and End closes both; separate writers may
 * each do one of these parts if their outputs are joined in that order. The running unit count
 * decides whether a comma goes before an object.
 */
#include "core/export/json_writer.h"

#include <algorithm>

#include "core/export/unit_table_format.h"

namespace qb {
namespace {

constexpr std::string_view kWeaponRowsKey = "武器";

bool NeedsJsonEscape(char c) {
  // Without the cast, a signed char would make the bytes of multibyte UTF-8 characters negative,
  // and so below 0x20.
  return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

}  // namespace

void PutJsonString(std::string_view utf8, TableBuffer& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.Put('"');
  // A text with nothing to escape goes in with one copy instead of byte by byte.
  if (std::none_of(utf8.begin(), utf8.end(), NeedsJsonEscape)) {
    out.Put(utf8);
    out.Put('"');
    return;
  }
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.Put('\\');
      out.Put(c);
    } else if (byte < 0x20) {
      out.Put("\\u00");
      out.Put(kHex[byte >> 4]);
      out.Put(kHex[byte & 0xF]);
    } else {
      out.Put(c);
    }
  }
  out.Put('"');
}

void PutJsonSourceFiles(const TableSources& sources, std::string_view between, TableBuffer& out) {
  out.Put("\"unitFile\": ");
  PutJsonString(sources.unitFile, out);
  out.Put(between);
  out.Put("\"weaponFile\": ");
  PutJsonString(sources.weaponFile, out);
}

void JsonWriter::Begin(const TableSources& sources) {
  out_.Put("{\n  ");
  PutJsonSourceFiles(sources, ",\n  ", out_);
  out_.Put(",\n  ");
  PutJsonString(shape_.rowsKey, out_);
  out_.Put(": [");
}

void JsonWriter::Unit(const std::vector<TableValue>& row) {
  // A count that started above 0 puts a comma before this writer's first unit too, so its output
  // can follow another writer's.
  out_.Put(units_++ == 0 ? "\n    {" : ",\n    {");
  const std::vector<TableColumn>& all = shape_.columns;
  bool firstKey = true;
  int openRow = 0;  // the weapon row whose object is open, 0 for none
  // The columns of the weapon rows must stand together: a plain column between them closes the
  // array, and the next weapon column would open a second one under the same key.
  for (const std::size_t i : columns_) {
    const TableColumn& column = all[i];
    if (column.weaponRow == 0) {
      if (openRow != 0) out_.Put("}\n      ]");
      openRow = 0;
      Key(column.name, firstKey);
      Value(row[i]);
      continue;
    }
    if (openRow == 0) {
      Key(kWeaponRowsKey, firstKey);
      out_.Put("[\n        {");
    } else if (column.weaponRow != openRow) {
      out_.Put("},\n        {");
    } else {
      out_.Put(", ");
    }
    openRow = column.weaponRow;
    PutJsonString(column.rowName, out_);
    out_.Put(": ");
    Value(row[i]);
  }
  if (openRow != 0) out_.Put("}\n      ]");
  out_.Put("\n    }");
}

// The caller tells whether there were units, since a writer used only for the tail has counted
// none. An empty array closes on the line that opened it.
void JsonWriter::End(bool anyUnits) { out_.Put(anyUnits ? "\n  ]\n}\n" : "]\n}\n"); }

void JsonWriter::Key(std::string_view name, bool& first) {
  out_.Put(first ? "\n      " : ",\n      ");
  first = false;
  PutJsonString(name, out_);
  out_.Put(": ");
}

void JsonWriter::Value(const TableValue& value) {
  PutTableValue(value, decode_, out_, PutJsonString);
}

}  // namespace qb
