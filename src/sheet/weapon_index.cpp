/*
 * Walks the weapon image once and remembers where the first line of each key pair starts, so
 * FindColumns needs one hash lookup and one line split. The stored keys are views of the image,
 * "key1,key2" as it stands there, so the image must outlive the index. KeyHash and KeyEqual let a
 * separate pair of keys be looked up against that joined form.
 */
#include "sheet/weapon_index.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace qb {

std::size_t WeaponIndex::KeyHash::operator()(std::string_view joined) const {
  return std::hash<std::string_view>{}(joined);
}

// The hash of the two keys joined, joined on the stack for keys of any usual length.
std::size_t WeaponIndex::KeyHash::operator()(const KeyPair& keys) const {
  // Counts the comma too: "ab" and "c" make 4. The joined bytes must match the stored form
  // exactly, or the hashes differ and the pair is not found.
  const std::size_t length = keys.key1.size() + 1 + keys.key2.size();
  char joined[128];
  if (length > sizeof joined) {
    std::string longer;
    longer.reserve(length);
    longer.append(keys.key1).append(1, ',').append(keys.key2);
    return (*this)(std::string_view(longer));
  }
  char* end = std::copy(keys.key1.begin(), keys.key1.end(), joined);
  *end++ = ',';
  std::copy(keys.key2.begin(), keys.key2.end(), end);
  return (*this)(std::string_view(joined, length));
}

bool WeaponIndex::KeyEqual::operator()(const KeyPair& keys, std::string_view joined) const {
  const std::size_t first = keys.key1.size();
  // The size is compared first, which keeps joined[first] in range.
  return joined.size() == first + 1 + keys.key2.size() && joined.substr(0, first) == keys.key1 &&
         joined[first] == ',' && joined.substr(first + 1) == keys.key2;
}

WeaponIndex::WeaponIndex(ImageView weaponImage) : image_(weaponImage) {
  const RecordScanner scanner(weaponImage);
  std::string_view columns[kWeaponColumns];
  for (Cursor line = 0; !scanner.AtEnd(line); scanner.SkipLine(line)) {
    if (!scanner.IsWeaponLine(line)) continue;
    const int count = scanner.ViewFields(line, kWeaponColumns, columns);
    if (count < 2) continue;
    // try_emplace keeps the first line of a pair: a later line with the same keys is never used.
    const std::string_view joined(columns[0].data(),
                                  columns[0].size() + 1 + columns[1].size());
    // The key runs through the image from column 0 to the end of column 1, counting one separator
    // byte between them.
    lines_.try_emplace(joined, Line{line, count == kWeaponColumns});
  }
}

bool WeaponIndex::FindColumns(std::string_view key1, std::string_view key2,
                              WeaponColumns& columns) const {
  const auto found = lines_.find(KeyPair{key1, key2});
  // On false, columns is left untouched.
  if (found == lines_.end() || !found->second.complete) return false;
  RecordScanner(image_).ViewFields(found->second.start, kWeaponColumns, columns.fields.data());
  return true;
}

}  // namespace qb
