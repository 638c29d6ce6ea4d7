#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/file_image.h"

namespace qb {

// A position of one byte in an image.
using Cursor = std::int32_t;

// Reads the comma-separated lines of the game's data files. Only three bytes mean anything to
// it: ",", CR and LF. A record (the fields of a line) ends at CR; a line ends after its LF.
// Files edited with editors that write LF alone or CR alone are read line by line all the same:
// a bare LF also ends a record, and a bare CR also ends a line. The end of the image ends both,
// so a last line without a line end reads like any other, and nothing at or beyond the image's
// length is ever read.
class RecordScanner {
 public:
  explicit RecordScanner(ImageView image) : image_(image) {}

  // Reads the field at the cursor into `destination` and moves the cursor to the next field (or
  // onto the record's end). At the end of a record it fails, and neither the cursor nor the
  // destination changes.
  bool ReadField(Cursor& cursor, std::string& destination) const;

  // ReadField without the copy: `field` views the field's bytes in the image.
  bool ViewField(Cursor& cursor, std::string_view& field) const;

  // The first `maxFields` fields that ReadField would read one after another from `cursor`, as
  // views into the image, in one pass; gives how many there are (at most `maxFields`).
  int ViewFields(Cursor cursor, int maxFields, std::string_view* fields) const;

  // Moves the cursor to the start of the next line (or to the image's end).
  void SkipLine(Cursor& cursor) const;

  // Columns 0 to 2 readable, column 1 not empty, column 2 exactly the true marker.
  bool IsUnitLine(Cursor lineStart) const;
  // The same rule over a line's first `count` readable columns, as ViewFields gives them.
  static bool IsUnitLine(int count, const std::string_view* columns);

  // Column 0 readable and not empty.
  bool IsWeaponLine(Cursor lineStart) const;

  bool AtEnd(Cursor cursor) const { return cursor >= image_.length; }

  // Unsigned decimal digits to a signed 32-bit value, wrapping modulo 2^32; any byte that is not
  // an ASCII digit makes the whole result 0. Applies to texts of any length.
  static std::int32_t ParseNumber(std::string_view text);

 private:
  bool AtRecordEnd(Cursor cursor) const;
  Cursor FieldEnd(Cursor cursor) const;

  ImageView image_;
};

}  // namespace qb
