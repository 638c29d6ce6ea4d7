/*
 * Feeds the shown units from the model to the table formatter one row at a time, then writes the
 * finished text in one go. A refused path or a text that could not be made ends the call with a
 * message before any writing starts.
 */
#include "app/unit_table_file.h"

#include <vector>

#include "app/output_file.h"
#include "app/table_export.h"
#include "app/unit_table_model.h"
#include "sheet/data_set_document.h"

namespace qb {

std::optional<std::string> ShownTableText(TableFormat format, const UnitTableModel& model,
                                          std::span<const int> units,
                                          std::span<const std::size_t> columns,
                                          const TableSources& sources) {
  std::size_t next = 0;
  // Gives one unit per call and false once they run out; `next` lives outside the lambda, so each
  // call goes on with the following unit.
  const TableRowSource rows = [&](std::vector<TableValue>& row) {
    if (next >= units.size()) return false;
    model.Values(units[next++], row);
    return true;
  };
  return FormatTableRows(format, columns, rows, sources, ExportDecoder(), units.size());
}

QString WriteShownTable(const std::filesystem::path& path, const DataSetDocument& document,
                        TableFormat format, const UnitTableModel& model, std::span<const int> units,
                        std::span<const std::size_t> columns) {
  const QString refusal = OutputRefusal(path, document);
  if (!refusal.isEmpty()) return refusal;
  const std::optional<std::string> text =
      ShownTableText(format, model, units, columns, document.Sources());
  if (!text) return TableNotMadeMessage();
  return WriteFileAtomically(path, *text);
}

}  // namespace qb
