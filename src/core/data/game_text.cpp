/*
 * Compares and folds code page 932 text by character, and rewrites control bytes of UTF-8 text as
 * visible escapes. The three case functions share one walk: a lead byte takes the next byte with
 * it, so they must start on a character boundary. The escaping half scans eight bytes at a time
 * and drops to single bytes near a suspect.
 */
#include "core/data/game_text.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace qb {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (IsCp932LeadByte(ca)) {
      // Both texts are at the same position: a two-byte character compares whole and exactly.
      if (ca != cb) return false;
      // A lead byte that ends the text has no partner and matches on its own; equal sizes keep
      // b[i] in range too.
      if (i + 1 < a.size()) {
        ++i;
        if (a[i] != b[i]) return false;
      }
      continue;
    }
    // Testing only `ca` for a lead byte is enough: folding leaves a lead byte in `b` unchanged, so
    // it cannot match here.
    if (FoldAsciiLetter(a[i]) != FoldAsciiLetter(b[i])) return false;
  }
  return true;
}

std::string FoldAsciiCase(std::string_view text) {
  std::string folded(text);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto c = static_cast<unsigned char>(folded[i]);
    if (IsCp932LeadByte(c)) {
      ++i;  // the second byte stays as it is
    } else {
      folded[i] = FoldAsciiLetter(folded[i]);
    }
  }
  return folded;
}

bool IsFoldedAsciiCase(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsCp932LeadByte(c)) {
      ++i;
    } else if (FoldAsciiLetter(text[i]) != text[i]) {
      return false;
    }
  }
  return true;
}

namespace {

bool IsEscaped(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && byte != '\t') || byte == 0x7F;
}

// True when one of the eight bytes of `word` may be escaped: one below 0x20 (a tab too, which
// the byte test then lets through) or 0x7F.
bool MayHoldControl(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  // Masking with ~word drops bytes from 0x80 up, so UTF-8 multibyte text does not leave the fast
  // path.
  const std::uint64_t below = (word - kOnes * 0x20) & ~word & kHighs;
  const std::uint64_t del = word ^ (kOnes * 0x7F);
  return (below | ((del - kOnes) & ~del & kHighs)) != 0;
}

}  // namespace

void AppendEscapedControlCharacters(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::size_t run = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    while (i + 8 <= utf8.size()) {
      std::uint64_t word;
      std::memcpy(&word, utf8.data() + i, sizeof word);
      if (MayHoldControl(word)) break;
      i += 8;
    }
    // The word loop can stop exactly at the end, where utf8[i] would be out of range.
    if (i >= utf8.size()) break;
    if (!IsEscaped(utf8[i])) continue;
    // For "a", 0x1B, "b" this appends "a", then \x1b follows, and the run restarts at "b".
    out.append(utf8.substr(run, i - run));
    const auto byte = static_cast<unsigned char>(utf8[i]);
    out.append("\\x");
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0F]);
    run = i + 1;
  }
  out.append(utf8.substr(run));
}

std::string EscapeControlCharacters(std::string_view utf8) {
  std::string escaped;
  escaped.reserve(utf8.size());
  AppendEscapedControlCharacters(escaped, utf8);
  return escaped;
}

}  // namespace qb
