#include "data/record_scanner.h"

#include <algorithm>

#include "data/game_text.h"

namespace qb {
namespace {

constexpr char kComma = ',';
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr std::size_t kPieceSize = 256;

}  // namespace

bool RecordScanner::AtRecordEnd(Cursor cursor) const {
  if (cursor < 0 || cursor >= image_.length) return true;
  const char c = image_.bytes[cursor];
  return c == kCr || c == kLf;
}

// The position of the "," or record end that closes the field starting at `cursor`.
Cursor RecordScanner::FieldEnd(Cursor cursor) const {
  Cursor end = cursor;
  while (end < image_.length) {
    const char c = image_.bytes[end];
    if (c == kComma || c == kCr || c == kLf) break;
    ++end;
  }
  return end;
}

bool RecordScanner::ReadField(Cursor& cursor, std::string& destination) const {
  if (AtRecordEnd(cursor)) return false;
  const Cursor end = FieldEnd(cursor);
  destination.clear();
  // Gathered in pieces of at most 256 bytes, appended as each one fills.
  for (Cursor at = cursor; at < end;) {
    const std::size_t piece = std::min<std::size_t>(kPieceSize, static_cast<std::size_t>(end - at));
    destination.append(image_.bytes + at, piece);
    at += static_cast<Cursor>(piece);
  }
  cursor = (end < image_.length && image_.bytes[end] == kComma) ? end + 1 : end;
  return true;
}

bool RecordScanner::SkipFields(Cursor& cursor, int count) const {
  Cursor copy = cursor;
  for (int i = 0; i < count; ++i) {
    if (AtRecordEnd(copy)) return false;
    const Cursor end = FieldEnd(copy);
    copy = (end < image_.length && image_.bytes[end] == kComma) ? end + 1 : end;
  }
  cursor = copy;
  return true;
}

bool RecordScanner::SkipLine(Cursor& cursor) const {
  if (cursor < 0) cursor = 0;
  while (cursor < image_.length) {
    const char c = image_.bytes[cursor++];
    if (c == kLf) break;
    if (c == kCr) {
      // CR LF is one line end; a CR alone ends its line too.
      if (cursor < image_.length && image_.bytes[cursor] == kLf) ++cursor;
      break;
    }
  }
  return true;
}

bool RecordScanner::IsUnitLine(Cursor lineStart) const {
  std::string column0, column1, column2;
  Cursor cursor = lineStart;
  if (!ReadField(cursor, column0) || !ReadField(cursor, column1) || !ReadField(cursor, column2)) {
    return false;
  }
  return !column1.empty() && IsTrueMarker(column2);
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
