#pragma once

#include <string>
#include <unordered_map>

#include "data/file_image.h"
#include "data/record_scanner.h"
#include "sheet/weapon_slot.h"

namespace qb {

// Every key pair of the weapon image, walked once, with the line FindWeapon settles on for it:
// the first candidate line with a readable column 1 whose columns 0 and 1 are the pair. When that
// line cannot give all 21 columns the pair is not found, even if a complete line with the same
// keys follows; a line without a readable column 1 (a stray word) names no pair. Lookups are then
// one hash probe instead of a walk of the whole image, so showing every unit of a large file is
// linear in its size.
class WeaponIndex final : public WeaponLookup {
 public:
  explicit WeaponIndex(ImageView weaponImage);

  bool Find(const std::string& key1, const std::string& key2,
            WeaponRecord& record) const override;

 private:
  struct Line {
    Cursor start = 0;
    bool complete = false;  // columns 0 to 20 can all be read
  };

  ImageView image_;
  // Columns 0 and 1 joined by a comma: column 0 holds no comma, so the join is unambiguous.
  std::unordered_map<std::string, Line> lines_;
};

}  // namespace qb
