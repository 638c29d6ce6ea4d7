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
  // Most texts are folded already (Japanese, lower-case words, numbers): those are searched as
  // they are, without a folded copy.
  const auto found = IsFoldedAsciiCase(text) ? firstIndex_.find(text)
                                             : firstIndex_.find(FoldAsciiCase(text));
  return found == firstIndex_.end() ? -1 : found->second;
}

bool ValueList::Offer(std::string_view text) {
  if (FindExact(text) >= 0) return false;
  firstIndex_.emplace(FoldAsciiCase(text), Size());
  entries_.emplace_back(text);
  return true;
}

}  // namespace qb
