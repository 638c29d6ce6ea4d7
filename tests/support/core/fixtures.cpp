/*
 * Makes test input in three forms: single comma-joined lines, in-memory file images and real files
 * in a temporary folder. The line builders return plain strings that can be concatenated into a
 * file's bytes and then given to MakeImage or TempDir::Write. Values are joined without quoting,
 * so a comma inside one starts a new column.
 */
#include "support/core/fixtures.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <system_error>

namespace qb::test {

UnitLine::UnitLine() : columns_(120) {
  columns_[1] = "unit";
  columns_[2] = std::string(kMaru);
}

// Grows the list for a column past the end, but Build still writes no more columns than it is
// asked for: column 125 shows only with Build(126) or more.
UnitLine& UnitLine::Set(int column, std::string text) {
  if (column >= static_cast<int>(columns_.size())) columns_.resize(column + 1);
  columns_[column] = std::move(text);
  return *this;
}

std::string UnitLine::Build(int columns, std::string_view lineEnd) const {
  std::string line;
  for (int i = 0; i < columns; ++i) {
    if (i > 0) line += ',';
    if (i < static_cast<int>(columns_.size())) line += columns_[i];
  }
  line += lineEnd;
  return line;
}

std::string WeaponLine(std::vector<std::string> columns, int count) {
  // This never shrinks the list; the loop does the cutting, so 21 texts with count 20 lose the
  // last one, and count 22 adds an empty column.
  columns.resize(std::max<std::size_t>(columns.size(), static_cast<std::size_t>(count)));
  std::string line;
  for (int i = 0; i < count; ++i) {
    if (i > 0) line += ',';
    line += columns[i];
  }
  return line + "\r\n";
}

// `bytes` must fit into `capacity`, since the copy does not check it.
FileImage MakeImage(std::string_view bytes, std::int32_t capacity) {
  FileImage image(capacity);
  static constexpr char kSentinel[] = "STALE,\x81\x9B,\x81\x9B,stale\r\n";
  for (std::int32_t i = 0; i < capacity; ++i) {
    image.Buffer()[i] = kSentinel[i % (sizeof kSentinel - 1)];
  }
  // An empty view may carry a null pointer, which memcpy must not be given.
  if (!bytes.empty()) std::memcpy(image.Buffer(), bytes.data(), bytes.size());
  image.length = static_cast<std::int32_t>(bytes.size());
  image.loaded = true;
  return image;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  root_ = std::filesystem::temp_directory_path() /
          ("quillbrook-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  // The game's own folder name: paths with Japanese names must survive every file call.
  path_ = root_ / std::filesystem::path(std::u8string(u8"リアルタイム版大戦略パーフェクト1.0"));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may take permissions away; give them back so that everything can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // Must come before the increment, which is what opens a subdirectory: a locked one has to be
    // readable by then.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path TempDir::Write(std::string_view relative, std::string_view bytes) const {
  // Copied into char8_t so that the path is read as UTF-8 and not in the platform's narrow
  // encoding.
  const std::u8string name(relative.begin(), relative.end());
  const std::filesystem::path full = (path_ / std::filesystem::path(name)).make_preferred();
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return full;
}

}  // namespace qb::test
