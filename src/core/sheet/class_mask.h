#pragma once

#include <array>
#include <string_view>

namespace qb {

// The nine class names of the six class lists, in list order (code page 932 bytes).
const std::array<std::string_view, 9>& ClassNames();

// The class name for an 8-character pattern of columns 33 to 38, or "error" for any other text.
std::string_view ClassMask(std::string_view pattern);

// True when `pattern` is one of the nine classes' patterns (ClassMask gives no "error").
bool IsClassPattern(std::string_view pattern);

// The index of `name` in the class lists (exact-match search ignoring ASCII case), or -1.
int ClassIndex(std::string_view name);

}  // namespace qb
