#include "core/data/file_image.h"

#include <mutex>
#include <utility>
#include <vector>

namespace qb {
namespace {

// Buffers of the two images' capacities no longer held. Two of each are enough: the data set on
// show and the one being read beside it.
class SpareBuffers {
 public:
  std::unique_ptr<char[]> Take(std::int32_t capacity) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::unique_ptr<char[]>>* spare = Of(capacity);
    if (spare == nullptr || spare->empty()) return nullptr;
    std::unique_ptr<char[]> bytes = std::move(spare->back());
    spare->pop_back();
    return bytes;
  }
  void Keep(std::int32_t capacity, std::unique_ptr<char[]> bytes) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::unique_ptr<char[]>>* spare = Of(capacity);
    if (spare != nullptr && spare->size() < kKept) spare->push_back(std::move(bytes));
  }

 private:
  static constexpr std::size_t kKept = 2;
  std::vector<std::unique_ptr<char[]>>* Of(std::int32_t capacity) {
    if (capacity == kUnitImageCapacity) return &units_;
    if (capacity == kWeaponImageCapacity) return &weapons_;
    return nullptr;
  }

  std::mutex mutex_;
  std::vector<std::unique_ptr<char[]>> units_;
  std::vector<std::unique_ptr<char[]>> weapons_;
};

// Never destroyed: an image may outlive any other object of the program.
SpareBuffers& Spares() {
  static auto* spares = new SpareBuffers;
  return *spares;
}

}  // namespace

FileImage::FileImage(std::int32_t capacity) : capacity_(capacity), bytes_(Spares().Take(capacity)) {
  if (!bytes_) bytes_ = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(capacity));
}

FileImage::~FileImage() {
  if (bytes_) Spares().Keep(capacity_, std::move(bytes_));
}

}  // namespace qb
