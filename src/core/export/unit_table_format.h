#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_set_files.h"
#include "core/sheet/data_set.h"
#include "core/export/unit_table.h"

namespace qb {

enum class TableFormat { kCsv, kJson };

// The UTF-8 form of a code page 932 text; what it views stays valid until the next call.
using TextDecoder = std::function<std::string_view(std::string_view cp932)>;

// The whole unit table: every unit of the catalog's unit list, in list order, with every value
// of TableColumns() as the sheet shows it.
//
// CSV: a UTF-8 byte order mark, a header row of the column names, one row per unit, CR LF after
// every row, fields quoted as RFC 4180 asks (only where a field holds a comma, a quote or a line
// end); flags are true/false.
//
// JSON: one object holding "unitFile", "weaponFile" and "units", an array with one object per
// unit whose keys are the column names, the five weapon rows gathered under "武器" as an array of
// five objects keyed by their names inside the row; numbers as numbers, flags as true/false,
// UTF-8 without a byte order mark, LF line ends.
// The units are those of the data set's catalog, their weapons found through an index of its
// weapon image.
std::string FormatUnitTable(TableFormat format, const DataSet& dataSet,
                            const TableSources& sources, const TextDecoder& decode);

// A document in pieces, to be written one after another.
using TableText = std::vector<std::string>;

// FormatUnitTable's document in pieces, so that it is written without being copied into one
// buffer. The units are written in `runs` runs side by side, each on a thread of its own (0: as
// many as the machine has cores for, up to eight, one for a short list); each run decodes with
// its own copy of `decode`, so the copies must share nothing they change. The bytes are the same
// whatever the number of runs.
TableText FormatUnitTableInPieces(TableFormat format, const DataSet& dataSet,
                                  const TableSources& sources, const TextDecoder& decode,
                                  std::size_t runs = 0);

// The pieces one after another.
std::string Joined(const TableText& pieces);

// Fills `row` with the value of every column (of TableColumns(), or of the table's shape below) for
// the next row to write;
// false once every row has been given.
using TableRowSource = std::function<bool(std::vector<TableValue>& row)>;

// Ready-made rows in the table's form, in the order `next` gives them, with only `columns`
// (indexes into TableColumns(), ascending). In JSON the values of the other columns are left
// out of their objects, and "武器" holds only the weapon rows with a column written (no "武器"
// at all when none is). `rowsHint` only sizes the buffer.
std::string FormatTableRows(TableFormat format, std::span<const std::size_t> columns,
                            const TableRowSource& next, const TableSources& sources,
                            const TextDecoder& decode, std::size_t rowsHint = 0);

// The columns of a table of another kind of row (weapons, findings, differences), written in the
// unit table's two forms: CSV the same way; JSON one object holding "unitFile", "weaponFile" and
// `rowsKey`, an array of one object per row keyed by the column names. Columns with a weapon row
// are gathered as the unit table's are; a table of plain columns leaves them all 0.
struct TableShape {
  const std::vector<TableColumn>& columns;
  std::string_view rowsKey;
};

// FormatTableRows for a table of that shape: `next` fills a value for every column of
// `shape.columns`, `columns` (ascending indexes into them) are those written.
std::string FormatTableRows(const TableShape& shape, TableFormat format,
                            std::span<const std::size_t> columns, const TableRowSource& next,
                            const TableSources& sources, const TextDecoder& decode,
                            std::size_t rowsHint = 0);

// A UTF-8 text appended to `out` as the CSV form writes a field (quoted only where needed) and
// as the JSON form writes a string, for other tables written in the same forms.
void AppendCsvField(std::string_view utf8, std::string& out);
void AppendJsonString(std::string_view utf8, std::string& out);

}  // namespace qb
