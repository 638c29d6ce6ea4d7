/*
 * Turns UTF-8 text into a filesystem path and back by way of char8_t strings, which the standard
 * library reads and writes as UTF-8 whatever the locale.
 */
#include "core/data/utf8_path.h"

namespace qb {

std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace qb
