/*
 * Walks the weapon image once, records its weapon lines and indexes the first line of each key
 * pair by hash. A lookup hashes the two keys, probes the index and confirms the candidate against
 * the recorded keys. Column values are not stored: a hit is split again from the image, whose
 * bytes must therefore outlive the index.
 */
#include "core/sheet/weapon_index.h"

namespace qb {

std::uint64_t WeaponIndex::HashKeys(std::string_view key1, std::string_view key2) {
  return HashText(key2, HashText(key1));
}

std::int32_t WeaponIndex::FindLine(std::string_view key1, std::string_view key2,
                                   std::uint64_t hash) const {
  // Different pairs can share a hash, so the keys themselves decide.
  return index_.Find(hash, [&](std::int32_t found) {
    return lines_[found].key1 == key1 && lines_[found].key2 == key2;
  });
}

WeaponIndex::WeaponIndex(ImageView weaponImage) : image_(weaponImage) {
  const RecordScanner scanner(weaponImage);
  std::string_view columns[kWeaponColumns];
  std::int32_t lineNumber = 1;
  for (Cursor line = 0; !scanner.AtEnd(line); scanner.SkipLine(line), ++lineNumber) {
    // The loop step still runs after this, so skipped lines count too: after two of them the next
    // line is number 3.
    if (!scanner.IsWeaponLine(line)) continue;
    const int count = scanner.ViewFields(line, kWeaponColumns, columns);
    WeaponLine found{
        lineNumber, line, columns[0], count >= 2 ? columns[1] : std::string_view(),
        count == kWeaponColumns ? WeaponLineReach::kFound : WeaponLineReach::kTooShort};
    // The position found takes when pushed below. A line with 2 to 20 columns is indexed as well,
    // so it hides a later complete one.
    const auto at = static_cast<std::int32_t>(lines_.size());
    if (count >= 2) {
      // The first line of a pair is kept: a later line with the same keys is never used.
      const std::uint64_t hash = HashKeys(columns[0], columns[1]);
      const std::int32_t earlier = FindLine(columns[0], columns[1], hash);
      if (earlier >= 0) {
        found.reach = WeaponLineReach::kSameKeysEarlier;
        found.sameKeysAs = earlier;
      } else {
        index_.Add(hash, at);
      }
    }
    lines_.push_back(found);
  }
}

std::int32_t WeaponIndex::LineOf(std::string_view key1, std::string_view key2) const {
  return FindLine(key1, key2, HashKeys(key1, key2));
}

SlotWeapon WeaponIndex::Slot(std::span<const std::string_view> unitColumns, int slot) const {
  SlotWeapon named;
  named.keys = WeaponSlotKeys(unitColumns, slot);
  if (named.keys.Empty()) return named;
  named.line = LineOf(named.keys.key1, named.keys.key2);
  // A first match with only 5 columns gives a line of 0 or more, yet found stays false.
  named.found = named.line >= 0 && lines_[named.line].reach == WeaponLineReach::kFound;
  return named;
}

bool WeaponIndex::FindColumns(std::string_view key1, std::string_view key2,
                              WeaponColumns& columns) const {
  const std::int32_t found = LineOf(key1, key2);
  if (found < 0 || lines_[found].reach != WeaponLineReach::kFound) return false;
  RecordScanner(image_).ViewFields(lines_[found].start, kWeaponColumns, columns.fields.data());
  return true;
}

}  // namespace qb
