/*
 * Reads the text in one pass from left to right, and succeeds only if that pass reaches its end.
 */
#include "platform/integer_text.h"

#include <climits>

namespace qb {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<std::int32_t> ParseIntegerText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  const std::size_t digitsStart = at;
  // Gathered as a magnitude up to 2^31, the largest one a negative value can have.
  constexpr std::int64_t kLimit = static_cast<std::int64_t>(INT32_MAX) + 1;
  std::int64_t magnitude = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    magnitude = magnitude * 10 + (text[at] - '0');
    // Checking after each digit keeps the 64-bit value from overflowing, however long the text is.
    if (magnitude > kLimit) return std::nullopt;
    ++at;
  }
  // Blanks alone or a lone sign end here, as no digit was read.
  if (at == digitsStart) return std::nullopt;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at != text.size()) return std::nullopt;
  // 2147483648 fits only with a minus sign, which gives INT32_MIN.
  if (!negative && magnitude == kLimit) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace qb
