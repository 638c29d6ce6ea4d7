#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/data/unit_catalog.h"
#include "core/data/value_list.h"
#include "core/sheet/presentation.h"
#include "core/sheet/sheet_layout.h"

namespace qb {

// The value list drop-down `control` shows from the catalog: the list of its unit or weapon
// column; nullptr for the class lists (they hold the nine class names) and for any other control.
const ValueList* CatalogListOf(const SheetControl& control, const UnitCatalog& catalog);

// Puts what `control` shows into `out`, taken by the control's rule from `columns`: the unit's
// columns or the weapon line's, as the control's source says.
void ShowValue(const SheetControl& control, std::span<const std::string_view> columns,
               const UnitCatalog& catalog, Presentation& out);

// What `control` shows when there is nothing to show: an empty text, 0, an unticked box, no
// selection.
void ShowNothing(const SheetControl& control, Presentation& out);

// Two key columns as the sheet shows them together.
std::string JoinedKeys(std::string_view key1, std::string_view key2);

}  // namespace qb
