#pragma once

#include <QString>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "sheet/unit_table_format.h"

namespace qb {

class DataSetDocument;
class UnitTableModel;

// What the table window writes: the units `units` (list indexes, in the order shown) with the
// columns `columns` (ascending indexes into TableColumns()), in the export's form; nothing when
// it could not be made whole.
std::optional<std::string> ShownTableText(TableFormat format, const UnitTableModel& model,
                                          std::span<const int> units,
                                          std::span<const std::size_t> columns,
                                          const TableSources& sources);

// Writes that text of `document`'s units to `path` as the export writes its file (whole or not
// at all, never inside the data set's folder: refused before anything is written). Empty when
// written, else the Japanese message to show (TableNotMadeMessage() when the text could not be
// made).
QString WriteShownTable(const std::filesystem::path& path, const DataSetDocument& document,
                        TableFormat format, const UnitTableModel& model, std::span<const int> units,
                        std::span<const std::size_t> columns);

}  // namespace qb
