/*
 * Turns chosen rows of a table model into export text by feeding them one at a time to the
 * formatter; the overload for units only supplies the unit table's shape.
 */
#include "app/windows/parts/shown_table_text.h"

#include <vector>

#include "app/document/export_decoder.h"
#include "app/windows/parts/table_model.h"

namespace qb {

std::optional<std::string> ShownTableText(TableFormat format, const TableModel& model,
                                          std::span<const int> units,
                                          std::span<const std::size_t> columns,
                                          const TableSources& sources) {
  return ShownTableText(UnitTableShape(), format, model, units, columns, sources);
}

std::optional<std::string> ShownTableText(const TableShape& shape, TableFormat format,
                                          const TableModel& model, std::span<const int> rows,
                                          std::span<const std::size_t> columns,
                                          const TableSources& sources) {
  // The lambda holds this position by reference, so the rows can be read through once, in the
  // order given.
  std::size_t next = 0;
  const TableRowSource source = [&](std::vector<TableValue>& row) {
    // False ends the rows; with an empty list that is the answer to the very first call.
    if (next >= rows.size()) return false;
    model.Values(rows[next++], row);
    return true;
  };
  return FormatTableRows(shape, format, columns, source, sources, ExportDecoder(), rows.size());
}

}  // namespace qb
