/*
 * Passes each row that the walk yields to the sink, or nothing when the document has no units
 * loaded.
 */
#include "app/table/unit_table_source.h"

#include "core/sheet/data_set_document.h"

namespace qb {

void CollectUnitValues(const DataSetDocument& document, const UnitValuesSink& sink) {
  const DataSet& dataSet = document.Data();
  if (!dataSet.UnitsLoaded()) return;
  UnitTableWalk walk(dataSet);
  std::vector<TableValue> values;
  while (walk.NextRow(values)) sink(values);
}

}  // namespace qb
