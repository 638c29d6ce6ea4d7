#pragma once

#include <string>
#include <string_view>

namespace qb {

// Texts of the game's files are code page 932 (Shift JIS) bytes. The constants below hold those
// bytes; the text each one stands for is beside it.
inline constexpr std::string_view kTrueMarker = "\x81\x9B";  // ○

// A flag column is on exactly when its whole text is the true marker.
inline bool IsTrueMarker(std::string_view text) { return text == kTrueMarker; }

// True for a lead byte of a two-byte code page 932 character.
inline bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// True when every byte is below 0x80: such a text reads the same in code page 932, UTF-8 and
// Latin-1.
inline bool IsPlainAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// An ASCII capital letter in lower case; every other byte as it is.
inline char FoldAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whole-text equality that ignores the case of ASCII letters only. It walks characters, not
// bytes: the second byte of a two-byte character is compared exactly, since many of them fall
// in the range of ASCII letters (ア is 0x83 0x41, ツ is 0x83 0x63).
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The text with its ASCII letters in lower case, two-byte characters untouched: two texts are
// equal ignoring ASCII case exactly when their folded forms are equal.
std::string FoldAsciiCase(std::string_view text);
// True when FoldAsciiCase gives the text as it is (it holds no ASCII capital outside a two-byte
// character).
bool IsFoldedAsciiCase(std::string_view text);

// A UTF-8 text from the game's files made safe to show on a terminal or in a window's line: each
// control character (U+0000 to U+001F but the tab, and U+007F) is written as "\x" and two hex
// digits, so that an escape sequence in a unit's name cannot clear the screen or move the cursor.
// Every other character, and a byte that is no valid UTF-8, stays as it is.
std::string EscapeControlCharacters(std::string_view utf8);
// The same appended to `out`: the runs without a control character copied whole, eight bytes
// looked at a time.
void AppendEscapedControlCharacters(std::string& out, std::string_view utf8);

}  // namespace qb
