/*
 * Walks the catalogue and hands each unit's values to the sink, reusing one vector, so the sink
 * must copy what it keeps. Without a loaded unit image nothing is handed over; missing weapons
 * become an empty view.
 */
#include "app/unit_table_source.h"

#include "app/unit_viewer_dialog.h"
#include "sheet/presentation.h"

namespace qb {

void CollectUnitValues(const UnitViewerDialog& window, const UnitValuesSink& sink) {
  const FileImage* unitImage = window.UnitImage();
  const FileImage* weaponImage = window.WeaponImage();
  if (unitImage == nullptr || !unitImage->loaded) return;
  const ImageView weapons =
      weaponImage != nullptr && weaponImage->loaded ? weaponImage->View() : ImageView{};
  UnitTableWalk walk(window.Catalog(), unitImage->View(), weapons);
  Presentation shown;
  std::vector<TableValue> values;
  while (walk.Next(shown)) {
    TableRow(shown, window.Catalog(), values);
    sink(values);
  }
}

}  // namespace qb
