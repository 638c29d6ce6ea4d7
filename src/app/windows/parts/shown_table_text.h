#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "core/export/unit_table_format.h"

namespace qb {

class TableModel;

// What the table window writes: the units `units` (list indexes, in the order shown) with the
// columns `columns` (ascending indexes into TableColumns()), in the export's form; nothing when
// it could not be made whole.
std::optional<std::string> ShownTableText(TableFormat format, const TableModel& model,
                                          std::span<const int> units,
                                          std::span<const std::size_t> columns,
                                          const TableSources& sources);
// The same for a table of another shape, `rows` and `columns` indexes of the model's rows and of
// the shape's columns.
std::optional<std::string> ShownTableText(const TableShape& shape, TableFormat format,
                                          const TableModel& model, std::span<const int> rows,
                                          std::span<const std::size_t> columns,
                                          const TableSources& sources);

}  // namespace qb
