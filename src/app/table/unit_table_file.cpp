/*
 * Feeds the chosen units one at a time to the export's formatter, in the order of `units`.
 */
#include "app/table/unit_table_file.h"

#include <vector>

#include "app/cli/table_export.h"
#include "app/table/unit_table_model.h"

namespace qb {

std::optional<std::string> ShownTableText(TableFormat format, const UnitTableModel& model,
                                          std::span<const int> units,
                                          std::span<const std::size_t> columns,
                                          const TableSources& sources) {
  std::size_t next = 0;
  // Each call fills one row and steps on, which makes the source good for one pass: with units {4,
  // 2} two calls give 4 and 2, and the third returns false.
  const TableRowSource rows = [&](std::vector<TableValue>& row) {
    if (next >= units.size()) return false;
    model.Values(units[next++], row);
    return true;
  };
  return FormatTableRows(format, columns, rows, sources, ExportDecoder(), units.size());
}

}  // namespace qb
