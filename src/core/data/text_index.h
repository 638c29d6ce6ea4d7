#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace qb {

// A 64-bit hash of a text's bytes, for the program's own lookup tables only (it may differ from
// one build to another). `seed` chains texts: HashText(b, HashText(a)) hashes the pair a, b.
// Eight bytes are taken at a time, and never a byte beyond the text.
inline std::uint64_t HashText(std::string_view text, std::uint64_t seed = 0) {
  constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
  std::uint64_t hash = (seed ^ text.size()) * kOdd;
  const char* bytes = text.data();
  std::size_t left = text.size();
  auto mix = [&](std::uint64_t word) {
    hash = (hash ^ word) * kOdd;
    hash ^= hash >> 29;
  };
  for (; left >= 8; bytes += 8, left -= 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    mix(word);
  }
  if (left > 0) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, left);
    mix(word);
  }
  hash ^= hash >> 32;
  hash *= 0xD6E8FEB86659FD93ull;
  return hash ^ (hash >> 32);
}

// Where each of a table's texts is, by hash: the table keeps its entries (and their texts)
// itself and numbers them from 0; the index finds an entry's number from a text's hash and a test
// of the entry's text. Open addressing in one array of small slots, so that a lookup reads one or
// two cache lines and never walks a chain of separate allocations.
class TextIndex {
 public:
  // The number of an entry added with `hash` for which `isKey(number)` holds, or -1.
  template <class IsKey>
  std::int32_t Find(std::uint64_t hash, IsKey&& isKey) const {
    if (slots_.empty()) return -1;
    const std::uint32_t tag = Tag(hash);
    for (std::size_t i = tag & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.entry < 0) return -1;
      if (slot.tag == tag && isKey(slot.entry)) return slot.entry;
    }
  }

  // Adds entry `entry` (0 or more) under `hash`. The caller adds no text twice: it adds an entry
  // only when Find has not found its text.
  void Add(std::uint64_t hash, std::int32_t entry);

  void Clear();

 private:
  struct Slot {
    std::uint32_t tag = 0;
    std::int32_t entry = -1;  // -1: free
  };

  static std::uint32_t Tag(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
  }
  void Place(std::uint32_t tag, std::int32_t entry);
  void Grow(std::size_t slots);

  std::vector<Slot> slots_;  // a power of two of them, at most half in use
  std::size_t mask_ = 0;
  std::size_t used_ = 0;
};

}  // namespace qb
