/*
 * Writes a table as CSV text into a TableBuffer. Header and Row walk the same list of column
 * indexes, so each name stands over its values, and both send their fields through PutCsvField for
 * quoting. Header has to run before the first Row, because the byte order mark must open the text.
 */
#include "core/export/csv_writer.h"

#include <string_view>

namespace qb {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool NeedsCsvQuotes(std::string_view utf8) {
  // Looking at single bytes is enough: in UTF-8 every byte of a multi-byte character is 0x80 or
  // above, so none can pass for one of these marks.
  for (const char c : utf8) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

void PutCsvField(std::string_view utf8, TableBuffer& out) {
  if (!NeedsCsvQuotes(utf8)) {
    out.Put(utf8);
    return;
  }
  out.Put('"');
  for (const char c : utf8) {
    // A quote within a quoted field is doubled: 5"x is written as "5""x".
    if (c == '"') out.Put('"');
    out.Put(c);
  }
  out.Put('"');
}

void CsvWriter::Header() {
  out_.Put(kBom);
  const std::vector<TableColumn>& all = all_;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) out_.Put(',');
    PutCsvField(all[columns_[i]].name, out_);
  }
  out_.Put("\r\n");
}

void CsvWriter::Row(const std::vector<TableValue>& row) {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) out_.Put(',');
    PutTableValue(row[columns_[i]], decode_, out_, PutCsvField);
  }
  out_.Put("\r\n");
}

}  // namespace qb
