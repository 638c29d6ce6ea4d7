#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/data/file_image.h"
#include "core/data/record_scanner.h"
#include "core/data/text_index.h"
#include "core/sheet/weapon_slot.h"

namespace qb {

// What the lookup makes of one weapon line.
enum class WeaponLineReach {
  kFound,            // the lookup finds it by its two keys
  kSameKeysEarlier,  // an earlier line has the same two keys and is found (or not) instead
  kTooShort,         // it cannot give its keys and all 21 columns, so no pair of keys finds it
};

// A line of the weapon image whose column 0 can be read and is not empty, as the lookup sees it.
struct WeaponLine {
  std::int32_t lineNumber = 0;  // in the file, 1 for the first
  Cursor start = 0;
  std::string_view key1;  // columns 0 and 1 as they stand; key2 is empty when column 1 cannot
  std::string_view key2;  // be read
  WeaponLineReach reach = WeaponLineReach::kFound;
  // kSameKeysEarlier: the earlier line with the same keys (an index into Lines()); else -1.
  std::int32_t sameKeysAs = -1;
};

// What a unit's weapon slot names, by the rule the sheet, the weapon list and the data check share.
struct SlotWeapon {
  SlotKeys keys;
  std::int32_t line = -1;  // the line of WeaponIndex::Lines() the keys name, found or not; -1 for
                           // none and for an empty slot
  bool found = false;      // the row shows the weapon's values: the line's reach is kFound
};

// Every weapon line of the image, walked once, and for each key pair the line FindWeaponColumns
// settles on for it:
// the first candidate line with a readable column 1 whose columns 0 and 1 are the pair. When that
// line cannot give all 21 columns the pair is not found, even if a complete line with the same
// keys follows; a line without a readable column 1 (a stray word) names no pair. Lookups are then
// one probe of an index instead of a walk of the whole image, so showing every unit of a large file
// is linear in its size.
class WeaponIndex final : public WeaponLookup {
 public:
  explicit WeaponIndex(ImageView weaponImage);

  bool FindColumns(std::string_view key1, std::string_view key2,
                   WeaponColumns& columns) const override;

  // Every weapon line of the image, in file order, with what the lookup makes of it.
  const std::vector<WeaponLine>& Lines() const { return lines_; }
  // The line of Lines() that the keys name (the first line with those two keys), found or not;
  // -1 when no line has them. FindColumns finds a weapon exactly when its reach is kFound.
  std::int32_t LineOf(std::string_view key1, std::string_view key2) const;
  // What weapon slot `slot` (1 to 5) of a unit line's columns names: an empty slot looks nothing
  // up; any other finds the weapon exactly when the sheet's row shows it.
  SlotWeapon Slot(std::span<const std::string_view> unitColumns, int slot) const;

 private:
  static std::uint64_t HashKeys(std::string_view key1, std::string_view key2);
  std::int32_t FindLine(std::string_view key1, std::string_view key2, std::uint64_t hash) const;

  ImageView image_;
  std::vector<WeaponLine> lines_;
  TextIndex index_;  // key pair -> the first line with it
};

}  // namespace qb
