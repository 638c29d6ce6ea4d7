#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/file_image.h"

namespace qb::test {

// Code page 932 bytes of texts the fixtures use.
inline constexpr std::string_view kMaru = "\x81\x9B";  // ○

// A unit line of 120 columns: column 1 "unit", column 2 "○", every other column empty unless set.
class UnitLine {
 public:
  UnitLine();
  UnitLine& Set(int column, std::string text);
  // The line with `columns` columns (default 120), joined by "," and ended by `lineEnd`.
  std::string Build(int columns = 120, std::string_view lineEnd = "\r\n") const;

 private:
  std::vector<std::string> columns_;
};

// A weapon line of 21 columns from its texts (fewer given: the rest empty), ended by CR LF.
std::string WeaponLine(std::vector<std::string> columns, int count = 21);

// An image holding exactly `bytes`, with a capacity of `capacity`; the bytes beyond the length are
// filled with a sentinel line that a read past the length would notice.
FileImage MakeImage(std::string_view bytes, std::int32_t capacity = kUnitImageCapacity);

// A fresh temporary folder whose path ends in the game's Japanese folder name, removed with the
// object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes `bytes` to `relative` below the folder (creating folders) and returns the full path.
  std::filesystem::path Write(std::string_view relative, std::string_view bytes) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path path_;  // root_ / the game's Japanese folder name
};

}  // namespace qb::test
