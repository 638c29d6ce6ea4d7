#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_image.h"
#include "data/unit_catalog.h"
#include "sheet/unit_table.h"

namespace qb {

enum class TableFormat { kCsv, kJson };

// Appends the UTF-8 form of a code page 932 text to `out`.
using TextDecoder = std::function<void(std::string_view cp932, std::string& out)>;

// Where the table came from, as the JSON document names it (UTF-8 file names, no folders).
struct TableSources {
  std::string unitFile;
  std::string weaponFile;
};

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
std::string FormatUnitTable(TableFormat format, const UnitCatalog& catalog, ImageView unitImage,
                            ImageView weaponImage, const TableSources& sources,
                            const TextDecoder& decode);

// Fills `row` with the value of every column of TableColumns() for the next row to write;
// false once every row has been given.
using TableRowSource = std::function<bool(std::vector<TableValue>& row)>;

// Ready-made rows in the table's form, in the order `next` gives them, with only `columns`
// (indexes into TableColumns(), ascending). In JSON the values of the other columns are left
// out of their objects, and "武器" holds only the weapon rows with a column written (no "武器"
// at all when none is). `rowsHint` only sizes the buffer.
std::string FormatTableRows(TableFormat format, std::span<const std::size_t> columns,
                            const TableRowSource& next, const TableSources& sources,
                            const TextDecoder& decode, std::size_t rowsHint = 0);

}  // namespace qb
