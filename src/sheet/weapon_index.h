#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/file_image.h"
#include "data/record_scanner.h"
#include "sheet/weapon_slot.h"

namespace qb {

// Every key pair of the weapon image, walked once, with the line FindWeaponColumns settles on for it:
// the first candidate line with a readable column 1 whose columns 0 and 1 are the pair. When that
// line cannot give all 21 columns the pair is not found, even if a complete line with the same
// keys follows; a line without a readable column 1 (a stray word) names no pair. Lookups are then
// one hash probe instead of a walk of the whole image, so showing every unit of a large file is
// linear in its size.
class WeaponIndex final : public WeaponLookup {
 public:
  explicit WeaponIndex(ImageView weaponImage);

  bool FindColumns(std::string_view key1, std::string_view key2,
                   WeaponColumns& columns) const override;

 private:
  struct Line {
    Cursor start = 0;
    bool complete = false;  // columns 0 to 20 can all be read
  };

  // A lookup's two keys, compared with a line's key as if joined by a comma.
  struct KeyPair {
    std::string_view key1;
    std::string_view key2;
  };
  // Both hash the bytes of the joined key, so that a lookup joins nothing.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view joined) const;
    std::size_t operator()(const KeyPair& keys) const;
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    bool operator()(const KeyPair& keys, std::string_view joined) const;
    bool operator()(std::string_view joined, const KeyPair& keys) const { return (*this)(keys, joined); }
  };

  ImageView image_;
  // Columns 0 and 1 of a line with the comma between them, as they stand in the image: column 0
  // holds no comma, so the key is unambiguous.
  std::unordered_map<std::string_view, Line, KeyHash, KeyEqual> lines_;
};

}  // namespace qb
