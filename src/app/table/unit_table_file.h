#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "core/export/unit_table_format.h"

namespace qb {

class UnitTableModel;

// What the table window writes: the units `units` (list indexes, in the order shown) with the
// columns `columns` (ascending indexes into TableColumns()), in the export's form; nothing when
// it could not be made whole.
std::optional<std::string> ShownTableText(TableFormat format, const UnitTableModel& model,
                                          std::span<const int> units,
                                          std::span<const std::size_t> columns,
                                          const TableSources& sources);

}  // namespace qb
