#include "data/utf8_path.h"

namespace qb {

std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::FILE* OpenForBinaryReading(const std::filesystem::path& path) {
  // The core's one difference between the systems: Windows' narrow names are in the ANSI code
  // page, which cannot hold every name, so the file is opened by its wide-character name there.
#ifdef _WIN32
  return _wfopen(path.c_str(), L"rb");
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace qb
