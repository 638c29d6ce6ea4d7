/*
 * Hands the table values of a document's units to a callback, one unit at a time.
 */
#include "app/document/unit_values.h"

#include "core/sheet/data_set_document.h"

namespace qb {

void CollectUnitValues(const DataSetDocument& document, const UnitValuesSink& sink) {
  const DataSet& dataSet = document.Data();
  if (!dataSet.UnitsLoaded()) return;
  DataSetWalk walk(dataSet);
  Presentation shown;
  // Reused for each unit, so a sink must copy what it keeps.
  std::vector<TableValue> values;
  while (NextTableRow(walk, shown, values)) sink(values);
}

}  // namespace qb
