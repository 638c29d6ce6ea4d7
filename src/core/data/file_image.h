#pragma once

#include <cstdint>
#include <memory>

namespace qb {

inline constexpr std::int32_t kUnitImageCapacity = 1048576;   // 1 MiB
inline constexpr std::int32_t kWeaponImageCapacity = 262144;  // 256 KiB

// The meaningful bytes of an image: `bytes` holds at least `length` bytes, and nothing reads at
// or beyond `length`.
struct ImageView {
  const char* bytes = nullptr;
  std::int32_t length = 0;
};

// One game data file held whole in memory. Each opened data set reads into images of its own;
// the buffer of an image no longer held is kept for the next image of its capacity, so that
// loading again reuses memory already in use. Bytes beyond `length` are left over from earlier
// loads and are never read.
class FileImage {
 public:
  explicit FileImage(std::int32_t capacity);
  ~FileImage();
  FileImage(FileImage&&) noexcept = default;
  FileImage& operator=(FileImage&&) noexcept = default;

  std::int32_t Capacity() const { return capacity_; }
  char* Buffer() { return bytes_.get(); }
  const char* Buffer() const { return bytes_.get(); }
  ImageView View() const { return {bytes_.get(), length}; }

  std::int32_t length = 0;
  bool loaded = false;  // stays set once a file has been read

 private:
  std::int32_t capacity_;
  std::unique_ptr<char[]> bytes_;
};

}  // namespace qb
