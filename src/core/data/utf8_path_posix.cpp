/*
 * Passes the path's native narrow name straight to fopen, in binary mode, with no conversion
 * between.
 */
#include <cstdio>

#include "core/data/utf8_path.h"

namespace qb {

std::FILE* OpenForBinaryReading(const std::filesystem::path& path) {
  return std::fopen(path.c_str(), "rb");
}

}  // namespace qb
