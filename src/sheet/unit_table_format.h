#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "sheet/data_set.h"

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
// The units are those of the data set's catalog, their weapons found through an index of its
// weapon image.
std::string FormatUnitTable(TableFormat format, const DataSet& dataSet,
                            const TableSources& sources, const TextDecoder& decode);

}  // namespace qb
