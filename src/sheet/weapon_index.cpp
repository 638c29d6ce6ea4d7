#include "sheet/weapon_index.h"

#include <cstdint>
#include <string_view>

namespace qb {
namespace {

// FNV-1a, 64 bits: short keys, hashed in pieces.
constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

std::uint64_t Hashed(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
  return hash;
}

}  // namespace

std::size_t WeaponIndex::KeyHash::operator()(std::string_view joined) const {
  return static_cast<std::size_t>(Hashed(kOffsetBasis, joined));
}

std::size_t WeaponIndex::KeyHash::operator()(const KeyPair& keys) const {
  return static_cast<std::size_t>(Hashed(Hashed(Hashed(kOffsetBasis, keys.key1), ","), keys.key2));
}

bool WeaponIndex::KeyEqual::operator()(const KeyPair& keys, std::string_view joined) const {
  const std::size_t first = keys.key1.size();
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
    lines_.try_emplace(joined, Line{line, count == kWeaponColumns});
  }
}

bool WeaponIndex::FindColumns(std::string_view key1, std::string_view key2,
                              WeaponColumns& columns) const {
  const auto found = lines_.find(KeyPair{key1, key2});
  if (found == lines_.end() || !found->second.complete) return false;
  RecordScanner(image_).ViewFields(found->second.start, kWeaponColumns, columns.fields.data());
  return true;
}

}  // namespace qb
