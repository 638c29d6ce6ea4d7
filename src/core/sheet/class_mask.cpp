#include "core/sheet/class_mask.h"

#include "core/data/game_text.h"

namespace qb {
namespace {

// Each class name beside the 8-character pattern that stands for it in unit columns 33 to 38.
// The first equal pattern decides; the comparison is exact (no trimming).
constexpr std::array<std::string_view, 9> kNames = {
    "\x82\xC8\x82\xB5",          // なし
    "\x8A\xCD\x8D\xDA\x8B\x40",  // 艦載機
    "VTOL",                      // VTOL
    "\x83\x77\x83\x8A",          // ヘリ
    "\x8F\x64\x8E\xD4\x97\xBC",  // 重車両
    "\x8E\xD4\x97\xBC",          // 車両
    "\x8C\x79\x8E\xD4\x97\xBC",  // 軽車両
    "\x95\xE0\x95\xBA",          // 歩兵
    "\x83\x7A\x83\x6F\x81\x5B",  // ホバー
};

constexpr std::array<std::string_view, 9> kPatterns = {
    "00000000", "11100000", "01100000", "00100000", "00011110",
    "00001110", "00000110", "00000010", "00000001",
};

constexpr std::string_view kError = "error";

}  // namespace

const std::array<std::string_view, 9>& ClassNames() { return kNames; }

std::string_view ClassMask(std::string_view pattern) {
  for (std::size_t i = 0; i < kPatterns.size(); ++i) {
    if (pattern == kPatterns[i]) return kNames[i];
  }
  return kError;
}

bool IsClassPattern(std::string_view pattern) {
  for (const std::string_view known : kPatterns) {
    if (pattern == known) return true;
  }
  return false;
}

int ClassIndex(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (EqualsIgnoringAsciiCase(name, kNames[i])) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace qb
