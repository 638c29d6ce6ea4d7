#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "support/core/fixtures.h"

namespace qb::test {

// Code page 932 bytes of a text written in the test as UTF-8.
std::string Cp932(const char* utf8);

// A data set in a temporary folder (whose name is the game's Japanese folder name).
class DataSetFolder {
 public:
  // The folder as the program holds it: native separators and a trailing separator.
  QString Folder() const;
  // Writes `bytes` to `relative` (with "/") and gives the full path as the program sees it.
  QString Write(std::string_view relative, std::string_view bytes) const;
  // A small BMP of one colour, e.g. "unit/101.bmp".
  QString WritePicture(std::string_view relative, int width, int height,
                       Qt::GlobalColor colour) const;

 private:
  TempDir dir_;
};

}  // namespace qb::test
