#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qb {

// How the data exchange reads an integer box back: optional blanks, an optional sign, decimal
// digits, optional blanks, within 32 bits. Anything else (the empty box, "12a", full-width
// digits) is nullopt, and the exchange then shows its message.
std::optional<std::int32_t> ParseIntegerText(std::string_view text);

}  // namespace qb
