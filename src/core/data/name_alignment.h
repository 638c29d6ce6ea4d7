#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qb {

// How one entry of the earlier list of names stands against the later list.
enum class AlignedAs : std::uint8_t {
  kSameName,    // a name both lists hold, paired in the order the lists give it
  kByPosition,  // removed and added in one stretch between two names of both: paired by place
  kRemoved,     // in the earlier list only
  kAdded,       // in the later list only
};

// One step of the alignment: indexes into the earlier and the later list, -1 where a list has
// no entry (kAdded, kRemoved).
struct AlignedNames {
  AlignedAs as;
  std::int32_t before;
  std::int32_t after;
  bool operator==(const AlignedNames&) const = default;
};

// Lines the two lists of names up as a text diff lines up two files' lines: a longest common
// subsequence of names (byte for byte), so that entries inserted or removed do not shift the
// rest; several of one name pair in order, the first with the first. Within each stretch
// between two names of the common subsequence (and before the first, after the last), the
// removed and the added entries pair by position, the first removed with the first added, and
// what is left over is removed or added. The steps come in the order of both lists: each
// stretch (its pairs by position, then its removed, then its added entries), then the pair of
// one name that ends it.
//
// The names both lists hold at their start and their end are taken first; the rest is aligned
// by Hunt and Szymanski's method, whose time grows with the pairs of equal names rather than
// with the product of the lengths: unrelated lists cost next to nothing.
std::vector<AlignedNames> AlignNames(std::span<const std::string_view> before,
                                     std::span<const std::string_view> after);

}  // namespace qb
