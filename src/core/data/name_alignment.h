#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace qb {

// How one entry of the earlier list of names stands against the later list.
enum class AlignedAs : std::uint8_t {
  kSameName,    // a name both lists hold, paired in the order the lists give it
  kByPosition,  // removed and added in one stretch between two names of both: paired there
  kRemoved,     // in the earlier list only
  kAdded,       // in the later list only
  kMoved,       // a name each list holds once, at places the names around it do not pair
};

// One step of the alignment: indexes into the earlier and the later list, -1 where a list has
// no entry (kAdded, kRemoved).
struct AlignedNames {
  AlignedAs as;
  std::int32_t before;
  std::int32_t after;
  bool operator==(const AlignedNames&) const = default;
};

// Pairs the entries of one stretch: `before` and `after` hold the stretch's entries (indexes into
// the two lists, ascending); `pairs` gets (place in `before`, place in `after`) for each pair,
// both ascending (no two pairs cross). The entries left out are removed or added.
using StretchPairing =
    std::function<void(std::span<const std::int32_t> before, std::span<const std::int32_t> after,
                       std::vector<std::pair<std::int32_t, std::int32_t>>& pairs)>;

// Pairs a stretch by position: the first removed with the first added, and so on.
void PairByPosition(std::span<const std::int32_t> before, std::span<const std::int32_t> after,
                    std::vector<std::pair<std::int32_t, std::int32_t>>& pairs);

// What the alignment compares of each entry: its name, and what identifies its whole content
// (for a unit its line; the name itself where nothing more is known).
struct AlignedList {
  std::span<const std::string_view> names;
  std::span<const std::string_view> contents;  // empty: the names
};

// Lines the two lists up as a text diff lines up two files' lines, so that entries inserted or
// removed do not shift the rest:
// 1. Entries of the same content (byte for byte) pair first, then entries of the same name in
//    what is left between them; several of one name pair in the order of both lists. Where a
//    part of the lists holds few pairs of equal keys, it is a longest common subsequence of
//    them; where a part holds many (one name repeated hundreds of times), keys that stand once
//    in both sides of the part are paired first (the longest run of them in the order of both)
//    and the parts between them aligned the same way, and a part with no such key pairs its
//    equal keys in order, each earlier entry with the next later one of its key. No work is
//    done per pair of equal keys: time near linear and memory linear in the lengths.
// 2. An entry whose name each list holds once, left unpaired on both sides, is moved (kMoved).
// 3. The entries left between two pairs (a stretch; also before the first and after the last)
//    are paired by `pairing` (by position when none is given); the rest are removed or added.
// The steps come in the order of both lists: each stretch (for each of its pairs the entries
// removed, then those added, that stand before it, then the pair; then the rest removed, then the
// rest added), then the pair that ends it. A moved entry stands at its later place, where an added
// one would, and nowhere at its earlier one.
std::vector<AlignedNames> AlignNames(const AlignedList& before, const AlignedList& after,
                                     const StretchPairing& pairing = {});

// The same for two lists of names alone, stretches paired by position.
std::vector<AlignedNames> AlignNames(std::span<const std::string_view> before,
                                     std::span<const std::string_view> after);

}  // namespace qb
