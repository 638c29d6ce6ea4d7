#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/data/data_set_files.h"
#include "core/export/table_buffer.h"
#include "core/export/unit_table.h"
#include "core/sheet/data_set.h"

namespace qb {

enum class TableFormat { kCsv, kJson };

// The whole unit table: every unit of the catalog's unit list, in list order, with every value
// of TableColumns() as the sheet shows it, as CsvWriter or JsonWriter write it (in JSON the five
// weapon rows of every unit). The units are those of the data set's catalog, their weapons found
// through an index of its weapon image.
//
// Every function that makes a table gives nothing (std::nullopt) when it could not be made
// whole: the decoder or an allocation threw. They throw nothing themselves.
std::optional<std::string> FormatUnitTable(TableFormat format, const DataSet& dataSet,
                                           const TableSources& sources, const TextDecoder& decode);

// A document in pieces, to be written one after another.
using TableText = std::vector<std::string>;

// FormatUnitTable's document in pieces, so that it is written without being copied into one
// buffer. The units are written in `runs` runs side by side (RunSideBySide; 0: as many as the
// machine has cores for, up to eight, one for a short list); each run decodes with its own copy
// of `decode`, made before any run starts, so the copies must share nothing they change. The
// bytes are the same whatever the number of runs. A run that throws gives nothing, once every
// run has ended.
std::optional<TableText> FormatUnitTableInPieces(TableFormat format, const DataSet& dataSet,
                                                 const TableSources& sources,
                                                 const TextDecoder& decode, std::size_t runs = 0);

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
std::optional<std::string> FormatTableRows(TableFormat format, std::span<const std::size_t> columns,
                                           const TableRowSource& next, const TableSources& sources,
                                           const TextDecoder& decode, std::size_t rowsHint = 0);

// FormatTableRows for a table of another shape: `next` fills a value for every column of
// `shape.columns`; `columns` (ascending indexes into them) are those written.
std::optional<std::string> FormatTableRows(const TableShape& shape, TableFormat format,
                                           std::span<const std::size_t> columns,
                                           const TableRowSource& next, const TableSources& sources,
                                           const TextDecoder& decode, std::size_t rowsHint = 0);

}  // namespace qb
