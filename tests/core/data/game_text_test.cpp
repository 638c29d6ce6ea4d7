#include "core/data/game_text.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(EqualsIgnoringAsciiCase, FoldsAsciiLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Tank", "TANK", true},           {"", "", true}, {"abc", "abd", false}, {"ab", "abc", false},
      {"\x83\x41", "\x83\x61", false},   // ア vs ツ: trail bytes are not letters
      {"\x82\x60", "\x82\x81", false},   // full-width Ａ vs ａ stay apart
      {"\x83\x41x", "\x83\x41X", true},  // ASCII after a two-byte character still folds
      {"\xB1", "\xB1", true},            // half-width katakana, one byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// The folded form must agree with the comparison on every pair, two-byte characters included.
TEST(FoldAsciiCase, AgreesWithTheComparison) {
  const char* texts[] = {"Tank",
                         "TANK",
                         "tAnK",
                         "\x83\x41",
                         "\x83\x61",
                         "\x83\x41x",
                         "\x83\x41X",
                         "\x82\x60",
                         "\x82\x81",
                         "",
                         "a\x83",
                         "A\x83",
                         "\xB1"
                         "A",
                         "\xB1"
                         "a"};
  for (const char* a : texts) {
    for (const char* b : texts) {
      EXPECT_EQ(FoldAsciiCase(a) == FoldAsciiCase(b), EqualsIgnoringAsciiCase(a, b))
          << a << " / " << b;
    }
  }
}

// A text is searched as it is exactly when folding would leave it as it is: a capital in the
// second byte of a two-byte character (ア is 0x83 0x41) is no letter, one after it is.
TEST(IsFoldedAsciiCase, AgreesWithTheFoldedForm) {
  const char* texts[] = {"tank",
                         "Tank",
                         "A",
                         "Ax",
                         "AX",
                         "`",
                         "",
                         "a",
                         "A",
                         "",
                         "±"
                         "A",
                         "12-34"};
  for (const char* text : texts) {
    EXPECT_EQ(IsFoldedAsciiCase(text), FoldAsciiCase(text) == text) << text;
  }
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

TEST(EscapeControlCharacters, WritesControlsAsHexAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {"戦車", "戦車"},
      {"a\tb", "a\tb"},  // a tab is no danger on a terminal
      {"\x1b[2J戦車", "\\x1b[2J戦車"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\r\n\x7f", "\\x0d\\x0a\\x7f"},
      {"\xE6\x88", "\xE6\x88"},  // a cut UTF-8 sequence stays as it is
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.shown);
}

}  // namespace
}  // namespace qb
