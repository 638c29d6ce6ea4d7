#include "sheet/weapon_slot.h"

#include "data/game_text.h"
#include "data/record_scanner.h"

namespace qb {
namespace {

constexpr int kFirstSlotColumn = 59;  // key 1 of slot 1; each slot holds four columns
constexpr int kSlotWidth = 4;
constexpr int kFirstNumberColumn = 2;
constexpr int kTypeColumn = 12;
constexpr int kSupplyColumn = 13;
constexpr int kFirstFlagColumn = 14;

// Every field of the row except the second supply box, which always comes from the unit.
void ClearRow(const WeaponRowControls& row, std::string label, Presentation& presentation) {
  UnitSheet& sheet = presentation.sheet;
  sheet.SetText(row.label, std::move(label));
  for (int id : row.numbers) sheet.SetInt(id, 0);
  presentation.selections.push_back({row.typeList, -1});
  sheet.SetInt(row.firstSupply, 0);
  for (int id : row.flags) sheet.SetCheck(id, false);
}

void FillRow(const WeaponRowControls& row, const WeaponRecord& weapon, const UnitCatalog& catalog,
             Presentation& presentation) {
  UnitSheet& sheet = presentation.sheet;
  sheet.SetText(row.label, weapon.fields[0] + " : " + weapon.fields[1]);
  for (std::size_t i = 0; i < row.numbers.size(); ++i) {
    sheet.SetInt(row.numbers[i], RecordScanner::ParseNumber(weapon.fields[kFirstNumberColumn + i]));
  }
  // The five type lists hold the same entries, those of weapon column 12.
  presentation.selections.push_back(
      {row.typeList, catalog.weaponTypes.FindExact(weapon.fields[kTypeColumn])});
  sheet.SetInt(row.firstSupply, RecordScanner::ParseNumber(weapon.fields[kSupplyColumn]));
  for (std::size_t i = 0; i < row.flags.size(); ++i) {
    sheet.SetCheck(row.flags[i], IsTrueMarker(weapon.fields[kFirstFlagColumn + i]));
  }
}

}  // namespace

const std::array<WeaponRowControls, 5>& WeaponRows() {
  static const std::array<WeaponRowControls, 5> rows = {{
      {1048,
       {1049, 1050, 1051, 1052, 1053, 1065, 1066, 1067, 1068, 1069},
       1087,
       1047,
       1071,
       {1136, 1137, 1138, 1139, 1140, 1141, 1142}},
      {1070,
       {1088, 1092, 1096, 1100, 1104, 1108, 1112, 1113, 1114, 1115},
       1132,
       1084,
       1128,
       {1143, 1147, 1151, 1155, 1159, 1163, 1167}},
      {1072,
       {1089, 1093, 1097, 1101, 1105, 1109, 1116, 1117, 1118, 1119},
       1133,
       1218,
       1129,
       {1144, 1148, 1152, 1156, 1160, 1164, 1168}},
      {1085,
       {1090, 1094, 1098, 1102, 1106, 1110, 1120, 1121, 1122, 1123},
       1134,
       1219,
       1130,
       {1145, 1149, 1153, 1157, 1161, 1165, 1169}},
      {1086,
       {1091, 1095, 1099, 1103, 1107, 1111, 1124, 1125, 1126, 1127},
       1135,
       1220,
       1131,
       {1146, 1150, 1154, 1158, 1162, 1166, 1170}},
  }};
  return rows;
}

bool FindWeapon(ImageView weaponImage, std::string key1, std::string key2, WeaponRecord& record) {
  const RecordScanner scanner(weaponImage);
  Cursor line = 0;
  while (!scanner.AtEnd(line)) {
    if (scanner.IsWeaponLine(line)) {
      Cursor cursor = line;
      std::string_view column0, column1;
      scanner.ViewField(cursor, column0);
      // A line without a readable column 1 (a stray word, say) names no weapon; the lines after
      // it are still looked at. The keys are compared in place: only the line found is copied.
      if (scanner.ViewField(cursor, column1) && column0 == key1 && column1 == key2) {
        record.fields[0].assign(column0);
        record.fields[1].assign(column1);
        // The first line with both keys decides, complete or not.
        for (int column = 2; column < kWeaponColumns; ++column) {
          if (!scanner.ReadField(cursor, record.fields[column])) return false;
        }
        return true;
      }
    }
    scanner.SkipLine(line);
  }
  return false;
}

void ShowWeaponSlot(int slot, const UnitRecord& unit, const UnitCatalog& catalog,
                    ImageView weaponImage, WeaponRecord& working, Presentation& presentation) {
  ShowWeaponSlot(slot, unit, catalog, WeaponScan(weaponImage), working, presentation);
}

void ShowWeaponSlot(int slot, const UnitRecord& unit, const UnitCatalog& catalog,
                    const WeaponLookup& weapons, WeaponRecord& working,
                    Presentation& presentation) {
  if (slot < 1 || slot > static_cast<int>(WeaponRows().size())) return;
  const WeaponRowControls& row = WeaponRows()[static_cast<std::size_t>(slot - 1)];
  const int first = kFirstSlotColumn + kSlotWidth * (slot - 1);
  const std::string& key1 = unit.fields[first];
  const std::string& key2 = unit.fields[first + 1];

  if (key1.empty()) {
    ClearRow(row, std::string(), presentation);
  } else if (weapons.Find(key1, key2, working)) {
    FillRow(row, working, catalog, presentation);
  } else {
    // A weapon missing from the file shows its keys and nothing else: whatever the working
    // record holds after a failed lookup belongs to other lines.
    ClearRow(row, key1 + " : " + key2, presentation);
  }
  presentation.sheet.SetInt(row.secondSupply, RecordScanner::ParseNumber(unit.fields[first + 3]));
}

}  // namespace qb
