#include "core/data/unit_catalog.h"

#include <string>

#include "core/data/record_scanner.h"

namespace qb {
namespace {

// The unit walk looks at columns 0 to 40, the weapon walk at columns 0 to 12.
constexpr int kUnitColumnsRead = 41;
constexpr int kWeaponColumnsRead = 13;

// A column the line has is offered; a line that ends early offers nothing for the columns it
// lacks (never the text of an earlier column or line).
void OfferColumn(ValueList& list, int column, int count, const std::string_view* columns) {
  if (column < count) list.Offer(columns[column]);
}

}  // namespace

const ValueList* UnitCatalog::UnitColumnList(int column) const {
  switch (column) {
    case 3:
      return &altitude;
    case 4:
      return &movementType;
    case 5:
      return &thinkingType;
    case 6:
      return &unitType;
    case 39:
      return &column39;
    case 40:
      return &column40;
    default:
      return nullptr;
  }
}

const ValueList* UnitCatalog::WeaponColumnList(int column) const {
  return column == 12 ? &weaponTypes : nullptr;
}

UnitCatalog BuildCatalog(ImageView unitImage, ImageView weaponImage) {
  UnitCatalog catalog;
  std::string_view columns[kUnitColumnsRead];

  const RecordScanner units(unitImage);
  std::int32_t lineNumber = 0;
  for (Cursor cursor = 0; !units.AtEnd(cursor); units.SkipLine(cursor), ++lineNumber) {
    const int count = units.ViewFields(cursor, kUnitColumnsRead, columns);
    if (!RecordScanner::IsUnitLine(count, columns)) continue;
    catalog.units.push_back({std::string(columns[1]), lineNumber});
    OfferColumn(catalog.altitude, 3, count, columns);
    OfferColumn(catalog.movementType, 4, count, columns);
    OfferColumn(catalog.thinkingType, 5, count, columns);
    OfferColumn(catalog.unitType, 6, count, columns);
    OfferColumn(catalog.column39, 39, count, columns);
    OfferColumn(catalog.column40, 40, count, columns);
  }

  const RecordScanner weapons(weaponImage);
  for (Cursor cursor = 0; !weapons.AtEnd(cursor); weapons.SkipLine(cursor)) {
    if (!weapons.IsWeaponLine(cursor)) continue;
    const int count = weapons.ViewFields(cursor, kWeaponColumnsRead, columns);
    OfferColumn(catalog.weaponTypes, 12, count, columns);
  }
  return catalog;
}

}  // namespace qb
