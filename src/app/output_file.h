#pragma once

#include <QString>
#include <filesystem>
#include <span>
#include <string>

namespace qb {

// Writes `text` (its pieces one after another) to `output` through a temporary file beside it,
// renamed into place once complete: a failed write never leaves half a file, and a file that was
// there stays untouched. Empty when written, else the Japanese message naming `output` (also when
// it is a folder).
QString WriteFileAtomically(const std::filesystem::path& output,
                            std::span<const std::string> text);
QString WriteFileAtomically(const std::filesystem::path& output, const std::string& text);

}  // namespace qb
