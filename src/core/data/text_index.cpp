/*
 * Inserts by linear probing; Add grows the table before placing, so Place always meets a free
 * slot.
 */
#include "core/data/text_index.h"

#include <utility>

namespace qb {

void TextIndex::Place(std::uint32_t tag, std::int32_t entry) {
  std::size_t i = tag & mask_;
  while (slots_[i].entry >= 0) i = (i + 1) & mask_;
  slots_[i] = {tag, entry};
}

void TextIndex::Grow(std::size_t slots) {
  const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots));
  mask_ = slots - 1;
  // A slot's position depends on the mask, so entries are placed anew, from their stored tags
  // alone.
  for (const Slot& slot : old) {
    if (slot.entry >= 0) Place(slot.tag, slot.entry);
  }
}

// With 16 slots the ninth entry grows the table to 32, as 9 * 2 exceeds 16.
void TextIndex::Add(std::uint64_t hash, std::int32_t entry) {
  // At most half the slots in use keeps every probe short.
  if ((used_ + 1) * 2 > slots_.size()) Grow(slots_.empty() ? 16 : slots_.size() * 2);
  Place(Tag(hash), entry);
  ++used_;
}

void TextIndex::Clear() {
  slots_.clear();
  mask_ = 0;
  used_ = 0;
}

}  // namespace qb
