#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/file_image.h"
#include "data/record_scanner.h"
#include "data/text_index.h"
#include "sheet/weapon_slot.h"

namespace qb {

// Every key pair of the weapon image, walked once, with the line FindWeaponColumns settles on for it:
// the first candidate line with a readable column 1 whose columns 0 and 1 are the pair. When that
// line cannot give all 21 columns the pair is not found, even if a complete line with the same
// keys follows; a line without a readable column 1 (a stray word) names no pair. Lookups are then
// one probe of an index instead of a walk of the whole image, so showing every unit of a large file is
// linear in its size.
class WeaponIndex final : public WeaponLookup {
 public:
  explicit WeaponIndex(ImageView weaponImage);

  bool FindColumns(std::string_view key1, std::string_view key2,
                   WeaponColumns& columns) const override;

  // The first line of a key pair.
  struct Line {
    std::string_view key1;  // columns 0 and 1 as they stand in the image
    std::string_view key2;
    Cursor start = 0;
    std::int32_t number = 0;  // 1 for the image's first line (every line counts)
    bool complete = false;    // columns 0 to 20 can all be read: the lookup finds the pair
  };
  // Every key pair, in image order.
  const std::vector<Line>& Lines() const { return lines_; }
  // The place in Lines() of the pair `key1`, `key2`, or -1.
  std::int32_t FindLine(std::string_view key1, std::string_view key2) const {
    return FindLine(key1, key2, HashKeys(key1, key2));
  }

 private:
  static std::uint64_t HashKeys(std::string_view key1, std::string_view key2);
  std::int32_t FindLine(std::string_view key1, std::string_view key2, std::uint64_t hash) const;

  ImageView image_;
  std::vector<Line> lines_;  // the first line of each key pair, in image order
  TextIndex index_;          // key pair -> its line
};

}  // namespace qb
