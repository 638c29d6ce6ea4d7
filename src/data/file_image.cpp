/*
 * Allocates a file image's buffer at full capacity, leaving its bytes uninitialized.
 */
#include "data/file_image.h"

namespace qb {

FileImage::FileImage(std::int32_t capacity)
    : capacity_(capacity), bytes_(std::make_unique_for_overwrite<char[]>(capacity)) {}

}  // namespace qb
