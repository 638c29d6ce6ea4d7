#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace qb {

// Texts of the game's files are code page 932 bytes; widgets show Unicode. An invalid byte
// sequence shows as U+FFFD, and a character that code page 932 cannot hold becomes "?".
QString FromCp932(std::string_view bytes);
std::string ToCp932(const QString& text);

// Paths cross between Qt and the standard library as UTF-8, never through the locale, so that
// Japanese folder names survive whatever the process's locale is.
std::filesystem::path ToPath(const QString& text);
QString FromPath(const std::filesystem::path& path);

// A path as the player reads it, with the system's separators.
QString ShownPath(const std::filesystem::path& path);
// A folder as the settings and the file dialog hold it: shown, and ending with a separator so
// that a file name can be appended to it directly.
QString FolderText(const std::filesystem::path& folder);
// A path given as text by the player or the system (typed, chosen, dropped), with the system's
// separators.
std::filesystem::path GivenPath(const QString& text);

}  // namespace qb
