#include "data/value_list.h"

#include <utility>

#include "data/game_text.h"

namespace qb {

int ValueList::Add(std::string text) {
  firstIndex_.try_emplace(FoldAsciiCase(text), Size());
  entries_.push_back(std::move(text));
  return Size() - 1;
}

int ValueList::FindExact(std::string_view text) const {
  const auto found = firstIndex_.find(FoldAsciiCase(text));
  return found == firstIndex_.end() ? -1 : found->second;
}

bool ValueList::Offer(std::string_view text) {
  std::string folded = FoldAsciiCase(text);
  if (firstIndex_.contains(folded)) return false;
  firstIndex_.emplace(std::move(folded), Size());
  entries_.emplace_back(text);
  return true;
}

}  // namespace qb
