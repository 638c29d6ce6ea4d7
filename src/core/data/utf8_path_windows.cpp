#include <cstdio>

#include "core/data/utf8_path.h"

namespace qb {

// Windows' narrow names are in the ANSI code page, which cannot hold every name, so the file is
// opened by its wide-character name.
std::FILE* OpenForBinaryReading(const std::filesystem::path& path) {
  return _wfopen(path.c_str(), L"rb");
}

}  // namespace qb
