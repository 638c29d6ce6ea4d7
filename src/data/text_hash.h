#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qb {

// The hash of a text, for maps keyed by std::string that are searched with a std::string_view
// (with std::equal_to<>): no copy of the text searched for is made.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace qb
