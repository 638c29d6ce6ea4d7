#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qb {

// The entries of one drop-down list, in the order they were added (code page 932 bytes).
class ValueList {
 public:
  void Clear() { entries_.clear(); }
  int Add(std::string text);
  // Index of the first entry equal to `text` ignoring ASCII letter case only, or -1.
  int FindExact(std::string_view text) const;
  // Adds `text` unless an equal entry is already there; true when it was added.
  bool Offer(std::string_view text);

  int Size() const { return static_cast<int>(entries_.size()); }
  const std::string& operator[](int index) const { return entries_[index]; }
  const std::vector<std::string>& Entries() const { return entries_; }
  bool operator==(const ValueList&) const = default;

 private:
  std::vector<std::string> entries_;
};

}  // namespace qb
