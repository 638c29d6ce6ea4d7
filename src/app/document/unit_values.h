#pragma once

#include <functional>
#include <vector>

#include "core/export/unit_table.h"

namespace qb {

class DataSetDocument;

// Takes the values of one unit: every column of TableColumns(), as the export writes them.
using UnitValuesSink = std::function<void(const std::vector<TableValue>& values)>;

// Every unit of `document`, in list order, duplicates kept: what the table window and the export
// are made from. Nothing when no unit file is loaded.
void CollectUnitValues(const DataSetDocument& document, const UnitValuesSink& sink);

}  // namespace qb
