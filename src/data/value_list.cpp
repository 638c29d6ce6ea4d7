#include "data/value_list.h"

#include <utility>

#include "data/game_text.h"

namespace qb {

int ValueList::Add(std::string text) {
  entries_.push_back(std::move(text));
  return Size() - 1;
}

int ValueList::FindExact(std::string_view text) const {
  for (int i = 0; i < Size(); ++i) {
    if (EqualsIgnoringAsciiCase(entries_[i], text)) return i;
  }
  return -1;
}

bool ValueList::Offer(std::string_view text) {
  if (FindExact(text) >= 0) return false;
  Add(std::string(text));
  return true;
}

}  // namespace qb
