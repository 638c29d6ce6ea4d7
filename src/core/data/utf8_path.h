#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace qb {

// Paths cross between Qt, the standard library and the game's fixed names as UTF-8 text, never
// through the locale's narrow encoding, so that Japanese folder names survive whatever the
// process's locale (or Windows' ANSI code page) is.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

// Opens the file at `path` for binary reading, whatever characters its name holds (on Windows
// through the wide-character name); nullptr when it does not open. The caller closes it.
std::FILE* OpenForBinaryReading(const std::filesystem::path& path);

}  // namespace qb
