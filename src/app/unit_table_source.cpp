#include "app/unit_table_source.h"

#include "app/unit_viewer_dialog.h"

namespace qb {

void CollectUnitValues(const UnitViewerDialog& window, const UnitValuesSink& sink) {
  const DataSet& dataSet = window.OpenedDataSet();
  if (!dataSet.UnitsLoaded()) return;
  UnitTableWalk walk(dataSet);
  std::vector<TableValue> values;
  while (walk.NextRow(values)) sink(values);
}

}  // namespace qb
