#include "core/data/game_path.h"

#include <string>
#include <system_error>
#include <vector>

#include "core/data/game_text.h"
#include "core/data/utf8_path.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

std::vector<std::string_view> Components(std::string_view relative) {
  std::vector<std::string_view> parts;
  while (!relative.empty()) {
    const std::size_t slash = relative.find('/');
    const std::string_view part = relative.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    relative.remove_prefix(slash + 1);
  }
  return parts;
}

// The entry of `directory` named `name` ignoring ASCII case. When several match, the smallest
// name wins, so that the choice does not depend on the order the file system lists them in.
bool FindEntry(const fs::path& directory, std::string_view name, fs::path& found) {
  std::error_code error;
  fs::directory_iterator it(directory, error);
  if (error) return false;
  bool any = false;
  std::string best;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    const std::string entryName = Utf8FromPath(it->path().filename());
    if (SameNameIgnoringAsciiCase(entryName, name) && (!any || entryName < best)) {
      best = entryName;
      any = true;
    }
  }
  if (error || !any) return false;
  found = directory / PathFromUtf8(best);
  return true;
}

}  // namespace

bool SameNameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Byte by byte: file names are UTF-8, whose multi-byte characters hold no ASCII letter.
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAsciiLetter(a[i]) != FoldAsciiLetter(b[i])) return false;
  }
  return true;
}

std::filesystem::path FindGameFile(const std::filesystem::path& folder, std::string_view relative) {
  const std::vector<std::string_view> parts = Components(relative);
  fs::path exact = folder;
  for (const std::string_view part : parts) exact /= PathFromUtf8(part);

  std::error_code error;
  if (fs::exists(exact, error)) return exact;

  fs::path resolved = folder;
  for (const std::string_view part : parts) {
    fs::path next = resolved / PathFromUtf8(part);
    if (!fs::exists(next, error) && !FindEntry(resolved, part, next)) return exact;
    resolved = std::move(next);
  }
  return resolved;
}

std::string NameOnDisk(const std::filesystem::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string asked = Utf8FromPath(file.filename());
  // The exact name first: where letter case counts, "warm.dat" and "WARM.DAT" may both be there.
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (Utf8FromPath(it->path().filename()) == asked) return asked;
  }
  fs::path found;
  return FindEntry(folder, asked, found) ? Utf8FromPath(found.filename()) : asked;
}

}  // namespace qb
