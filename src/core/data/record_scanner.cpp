#include "core/data/record_scanner.h"

#include <algorithm>
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <emmintrin.h>
#define QB_SCAN_SSE2 1
#endif

#include "core/data/game_text.h"

namespace qb {
namespace {

constexpr char kComma = ',';
constexpr char kCr = '\r';
constexpr char kLf = '\n';

int LowestBit(unsigned mask) {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_ctz(mask);
#else
  int bit = 0;
  while (!(mask & (1u << bit))) ++bit;
  return bit;
#endif
}

// The first position in [from, to) holding `a`, `b` or `c`, else `to`. Sixteen bytes at a time
// while a whole block lies before `to`, byte by byte for the rest: nothing at or beyond `to` is
// ever read.
Cursor FindFirstOf(const char* bytes, Cursor from, Cursor to, char a, char b, char c) {
  Cursor at = from;
#ifdef QB_SCAN_SSE2
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  const __m128i vc = _mm_set1_epi8(c);
  for (; to - at >= 16; at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, va), _mm_cmpeq_epi8(block, vb)),
                     _mm_cmpeq_epi8(block, vc));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) return at + LowestBit(mask);
  }
#endif
  for (; at < to; ++at) {
    const char byte = bytes[at];
    if (byte == a || byte == b || byte == c) return at;
  }
  return to;
}

}  // namespace

bool RecordScanner::AtRecordEnd(Cursor cursor) const {
  if (cursor < 0 || cursor >= image_.length) return true;
  const char c = image_.bytes[cursor];
  return c == kCr || c == kLf;
}

// The position of the "," or record end that closes the field starting at `cursor`.
Cursor RecordScanner::FieldEnd(Cursor cursor) const {
  return FindFirstOf(image_.bytes, cursor, image_.length, kComma, kCr, kLf);
}

bool RecordScanner::ViewField(Cursor& cursor, std::string_view& field) const {
  if (AtRecordEnd(cursor)) return false;
  const Cursor end = FieldEnd(cursor);
  field = std::string_view(image_.bytes + cursor, static_cast<std::size_t>(end - cursor));
  cursor = (end < image_.length && image_.bytes[end] == kComma) ? end + 1 : end;
  return true;
}

bool RecordScanner::ReadField(Cursor& cursor, std::string& destination) const {
  std::string_view field;
  if (!ViewField(cursor, field)) return false;
  destination.assign(field);
  return true;
}

int RecordScanner::ViewFields(Cursor cursor, int maxFields, std::string_view* fields) const {
  if (maxFields <= 0 || AtRecordEnd(cursor)) return 0;
  int count = 0;
  Cursor fieldStart = cursor;
  // A comma at `at` closes the field that started at fieldStart; true when enough were found.
  const auto closeField = [&](Cursor at) {
    fields[count++] =
        std::string_view(image_.bytes + fieldStart, static_cast<std::size_t>(at - fieldStart));
    fieldStart = at + 1;
    return count == maxFields;
  };
  // The record ends at `end`: its last field counts unless it starts there (an empty last field
  // cannot be read).
  const auto recordEnds = [&](Cursor end) {
    if (fieldStart < end) {
      fields[count++] =
          std::string_view(image_.bytes + fieldStart, static_cast<std::size_t>(end - fieldStart));
    }
    return count;
  };
  Cursor at = cursor;
#ifdef QB_SCAN_SSE2
  const __m128i comma = _mm_set1_epi8(kComma);
  const __m128i cr = _mm_set1_epi8(kCr);
  const __m128i lf = _mm_set1_epi8(kLf);
  for (; image_.length - at >= 16; at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(image_.bytes + at));
    unsigned commas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, comma)));
    const unsigned ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf))));
    const int endBit = ends ? LowestBit(ends) : 16;
    commas &= (1u << endBit) - 1;
    for (; commas != 0; commas &= commas - 1) {
      if (closeField(at + LowestBit(commas))) return count;
    }
    if (ends) return recordEnds(at + endBit);
  }
#endif
  for (; at < image_.length; ++at) {
    const char byte = image_.bytes[at];
    if (byte == kCr || byte == kLf) return recordEnds(at);
    if (byte == kComma && closeField(at)) return count;
  }
  return recordEnds(image_.length);
}

void RecordScanner::SkipLine(Cursor& cursor) const {
  if (cursor < 0) cursor = 0;
  if (cursor >= image_.length) return;
  const Cursor end = FindFirstOf(image_.bytes, cursor, image_.length, kCr, kLf, kLf);
  cursor = end;
  if (end < image_.length) {
    ++cursor;
    // CR LF is one line end; a CR alone ends its line too.
    if (image_.bytes[end] == kCr && cursor < image_.length && image_.bytes[cursor] == kLf) ++cursor;
  }
}

bool RecordScanner::IsUnitLine(Cursor lineStart) const {
  std::string_view columns[3];
  return IsUnitLine(ViewFields(lineStart, 3, columns), columns);
}

bool RecordScanner::IsUnitLine(int count, const std::string_view* columns) {
  return count >= 3 && !columns[1].empty() && IsTrueMarker(columns[2]);
}

bool RecordScanner::IsWeaponLine(Cursor lineStart) const {
  // Reading column 0 succeeds exactly when the line does not start with a record end; it is
  // non-empty exactly when its first byte is no comma either.
  if (AtRecordEnd(lineStart)) return false;
  return image_.bytes[lineStart] != kComma;
}

std::int32_t RecordScanner::ParseNumber(std::string_view text) {
  std::uint32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10u + static_cast<std::uint32_t>(c - '0');
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace qb
