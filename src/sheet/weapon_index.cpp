#include "sheet/weapon_index.h"

#include <string_view>

namespace qb {
namespace {

std::string PairKey(std::string_view key1, std::string_view key2) {
  std::string key;
  key.reserve(key1.size() + 1 + key2.size());
  key.append(key1);
  key.push_back(',');
  key.append(key2);
  return key;
}

}  // namespace

WeaponIndex::WeaponIndex(ImageView weaponImage) : image_(weaponImage) {
  const RecordScanner scanner(weaponImage);
  std::string_view columns[kWeaponColumns];
  for (Cursor line = 0; !scanner.AtEnd(line); scanner.SkipLine(line)) {
    if (!scanner.IsWeaponLine(line)) continue;
    const int count = scanner.ViewFields(line, kWeaponColumns, columns);
    if (count < 2) continue;
    // try_emplace keeps the first line of a pair: a later line with the same keys is never used.
    lines_.try_emplace(PairKey(columns[0], columns[1]), Line{line, count == kWeaponColumns});
  }
}

bool WeaponIndex::Find(const std::string& key1, const std::string& key2,
                       WeaponRecord& record) const {
  const auto found = lines_.find(PairKey(key1, key2));
  if (found == lines_.end() || !found->second.complete) return false;
  const RecordScanner scanner(image_);
  std::string_view columns[kWeaponColumns];
  scanner.ViewFields(found->second.start, kWeaponColumns, columns);
  for (int column = 0; column < kWeaponColumns; ++column) record.fields[column].assign(columns[column]);
  return true;
}

}  // namespace qb
