#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "core/export/table_buffer.h"
#include "core/export/unit_table.h"

namespace qb {

// One field as the CSV form writes it: quoted only where it holds a comma, a quote or a line end.
void PutCsvField(std::string_view utf8, TableBuffer& out);

// The table as CSV: a UTF-8 byte order mark, a header row of the column names, one row per
// unit, CR LF after every row, fields quoted as RFC 4180 asks (only where a field holds a comma,
// a quote or a line end); flags are true/false.
class CsvWriter {
 public:
  // `columns`: indexes into `all` (TableColumns() unless given), ascending; they stay alive
  // while this writes.
  CsvWriter(std::span<const std::size_t> columns, const TextDecoder& decode, TableBuffer& out)
      : CsvWriter(TableColumns(), columns, decode, out) {}
  CsvWriter(const std::vector<TableColumn>& all, std::span<const std::size_t> columns,
            const TextDecoder& decode, TableBuffer& out)
      : all_(all), columns_(columns), decode_(decode), out_(out) {}

  void Header();
  void Row(const std::vector<TableValue>& row);

 private:
  const std::vector<TableColumn>& all_;
  std::span<const std::size_t> columns_;
  const TextDecoder& decode_;
  TableBuffer& out_;
};

}  // namespace qb
