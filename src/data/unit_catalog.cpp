#include "data/unit_catalog.h"

#include <string>

#include "data/record_scanner.h"

namespace qb {
namespace {

// Reads the columns of one line in order. Once a read or a skip has failed, the line has no
// more columns for the walk: every later column of that line reads as absent, so a short line
// never offers the text of an earlier column or line.
class LineWalk {
 public:
  LineWalk(const RecordScanner& scanner, Cursor lineStart)
      : scanner_(scanner), cursor_(lineStart) {}

  void Skip(int count) {
    if (ok_) ok_ = scanner_.SkipFields(cursor_, count);
  }
  // The next column's text, or nullptr when the line has ended.
  const std::string* Read() {
    if (ok_) ok_ = scanner_.ReadField(cursor_, text_);
    return ok_ ? &text_ : nullptr;
  }
  void OfferNext(ValueList& list) {
    if (const std::string* text = Read()) list.Offer(*text);
  }

 private:
  const RecordScanner& scanner_;
  Cursor cursor_;
  std::string text_;
  bool ok_ = true;
};

void WalkUnitLine(const RecordScanner& scanner, Cursor lineStart, std::int32_t lineNumber,
                  UnitCatalog& catalog) {
  LineWalk walk(scanner, lineStart);
  walk.Skip(1);  // column 0
  // IsUnitLine has read column 1 already, so this read succeeds.
  if (const std::string* name = walk.Read()) catalog.units.push_back({*name, lineNumber});
  walk.Skip(1);                          // column 2, the true marker
  walk.OfferNext(catalog.altitude);      // column 3
  walk.OfferNext(catalog.movementType);  // column 4
  walk.OfferNext(catalog.thinkingType);  // column 5
  walk.OfferNext(catalog.unitType);      // column 6
  walk.Skip(32);                         // columns 7 to 38
  walk.OfferNext(catalog.extra1030);     // column 39
  walk.OfferNext(catalog.extra1059);     // column 40
}

}  // namespace

const ValueList* UnitCatalog::ForControl(int controlId) const {
  switch (controlId) {
    case 1018:
      return &altitude;
    case 1019:
      return &movementType;
    case 1020:
      return &thinkingType;
    case 1021:
      return &unitType;
    case 1030:
      return &extra1030;
    case 1059:
      return &extra1059;
    default:
      break;
  }
  for (const int id : kWeaponTypeLists) {
    if (id == controlId) return &weaponTypes;
  }
  return nullptr;
}

UnitCatalog BuildCatalog(ImageView unitImage, ImageView weaponImage) {
  UnitCatalog catalog;

  const RecordScanner units(unitImage);
  std::int32_t lineNumber = 0;
  for (Cursor cursor = 0; !units.AtEnd(cursor); units.SkipLine(cursor), ++lineNumber) {
    if (units.IsUnitLine(cursor)) WalkUnitLine(units, cursor, lineNumber, catalog);
  }

  const RecordScanner weapons(weaponImage);
  for (Cursor cursor = 0; !weapons.AtEnd(cursor); weapons.SkipLine(cursor)) {
    if (!weapons.IsWeaponLine(cursor)) continue;
    LineWalk walk(weapons, cursor);
    walk.Skip(12);                        // columns 0 to 11
    walk.OfferNext(catalog.weaponTypes);  // column 12
  }
  return catalog;
}

}  // namespace qb
