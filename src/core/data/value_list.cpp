#include "core/data/value_list.h"

#include <utility>

#include "core/data/game_text.h"

namespace qb {

int ValueList::FindFolded(std::string_view folded, std::uint64_t hash) const {
  return firstIndex_.Find(
      hash, [&](std::int32_t entry) { return EqualsIgnoringAsciiCase(entries_[entry], folded); });
}

int ValueList::Add(std::string text) {
  const std::string folded = FoldAsciiCase(text);
  const std::uint64_t hash = HashText(folded);
  if (FindFolded(folded, hash) < 0) firstIndex_.Add(hash, Size());
  entries_.push_back(std::move(text));
  return Size() - 1;
}

int ValueList::FindIgnoringAsciiCase(std::string_view text) const {
  // Most texts are folded already (Japanese, lower-case words, numbers): those are searched as
  // they are, without a folded copy.
  if (IsFoldedAsciiCase(text)) return FindFolded(text, HashText(text));
  const std::string folded = FoldAsciiCase(text);
  return FindFolded(folded, HashText(folded));
}

bool ValueList::Offer(std::string_view text) {
  // As FindIgnoringAsciiCase searches, keeping the hash for the index.
  const bool asItIs = IsFoldedAsciiCase(text);
  const std::string folded = asItIs ? std::string() : FoldAsciiCase(text);
  const std::string_view key = asItIs ? text : std::string_view(folded);
  const std::uint64_t hash = HashText(key);
  if (FindFolded(key, hash) >= 0) return false;
  firstIndex_.Add(hash, Size());
  entries_.emplace_back(text);
  return true;
}

}  // namespace qb
