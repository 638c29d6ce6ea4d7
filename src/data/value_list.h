#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/text_hash.h"

namespace qb {

// The entries of one drop-down list, in the order they were added (code page 932 bytes).
class ValueList {
 public:
  void Clear() {
    entries_.clear();
    firstIndex_.clear();
  }
  int Add(std::string text);
  // Index of the first entry equal to `text` ignoring ASCII letter case only, or -1.
  int FindExact(std::string_view text) const;
  // Adds `text` unless an equal entry is already there; true when it was added.
  bool Offer(std::string_view text);

  int Size() const { return static_cast<int>(entries_.size()); }
  const std::string& operator[](int index) const { return entries_[index]; }
  const std::vector<std::string>& Entries() const { return entries_; }
  bool operator==(const ValueList& other) const { return entries_ == other.entries_; }

 private:
  std::vector<std::string> entries_;
  // Folded text -> index of the first entry with that text. The search gives exactly what a
  // walk over the entries would, without walking them: a catalog of the largest unit file
  // offers thousands of texts to lists of hundreds of entries.
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> firstIndex_;
};

}  // namespace qb
