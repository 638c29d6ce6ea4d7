#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/data/text_index.h"

namespace qb {

// The entries of one drop-down list, in the order they were added (code page 932 bytes).
class ValueList {
 public:
  void Clear() {
    entries_.clear();
    firstIndex_.Clear();
  }
  int Add(std::string text);
  // Index of the first entry equal to `text` ignoring ASCII letter case only, or -1.
  int FindIgnoringAsciiCase(std::string_view text) const;
  // Adds `text` unless an equal entry is already there; true when it was added.
  bool Offer(std::string_view text);

  int Size() const { return static_cast<int>(entries_.size()); }
  const std::string& operator[](int index) const { return entries_[index]; }
  const std::vector<std::string>& Entries() const { return entries_; }
  bool operator==(const ValueList& other) const { return entries_ == other.entries_; }

 private:
  // The first entry equal to `folded` (a folded text whose hash is `hash`) ignoring ASCII letter
  // case, or -1.
  int FindFolded(std::string_view folded, std::uint64_t hash) const;

  std::vector<std::string> entries_;
  // Hash of the folded text -> the first entry with that text. The search gives exactly what a walk
  // over the entries would, without walking them: a catalog of the largest unit file offers
  // thousands of texts to lists of hundreds of entries, and every unit shown looks up eleven.
  TextIndex firstIndex_;
};

}  // namespace qb
