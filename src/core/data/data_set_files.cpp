#include "core/data/data_set_files.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <system_error>

#include "core/data/game_path.h"
#include "core/data/utf8_path.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens `path` for binary reading. Only a regular file opens: on Windows a folder never does,
// and on Linux fopen would accept one and fail only when reading it.
File OpenForReading(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return nullptr;
  return File(OpenForBinaryReading(path));
}

// The file's length in bytes, or -1 when it cannot be measured.
std::intmax_t MeasureFile(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size > static_cast<std::uintmax_t>(INTMAX_MAX)) return -1;
  return static_cast<std::intmax_t>(size);
}

// Reads `length` bytes into the image from its first byte. The length is set before the read
// and the loaded flag after it; a read that fails or comes up short leaves the image empty.
bool ReadInto(std::FILE* file, std::int32_t length, FileImage& image) {
  image.length = length;
  const std::size_t wanted = static_cast<std::size_t>(length);
  if (wanted > 0 && std::fread(image.Buffer(), 1, wanted, file) != wanted) {
    image.length = 0;
    return false;
  }
  image.loaded = true;
  return true;
}

}  // namespace

LoadReport ReadDataFiles(const std::filesystem::path& unitFile, const std::filesystem::path& folder,
                         FileImage& unitImage, FileImage& weaponImage) {
  LoadReport report;
  const File unit = OpenForReading(unitFile);
  if (!unit) {
    report.outcome = LoadOutcome::kUnitOpenFailed;
    return report;
  }
  const fs::path weaponFile = FindGameFile(folder, kWeaponFileName);
  const File weapon = OpenForReading(weaponFile);
  if (!weapon) {
    report.outcome = LoadOutcome::kWeaponOpenFailed;
    return report;
  }

  // Both files are measured before either is read, so a refusal leaves both images as they were.
  const std::intmax_t unitLength = MeasureFile(unitFile);
  if (unitLength < 0) {
    report.outcome = LoadOutcome::kUnitReadFailed;
    return report;
  }
  if (unitLength > unitImage.Capacity()) {
    report.outcome = LoadOutcome::kUnitTooLarge;
    return report;
  }
  const std::intmax_t weaponLength = MeasureFile(weaponFile);
  if (weaponLength < 0) {
    report.outcome = LoadOutcome::kWeaponReadFailed;
    return report;
  }
  if (weaponLength > weaponImage.Capacity()) {
    report.outcome = LoadOutcome::kWeaponTooLarge;
    return report;
  }

  report.unitImageChanged = true;
  if (!ReadInto(unit.get(), static_cast<std::int32_t>(unitLength), unitImage)) {
    report.outcome = LoadOutcome::kUnitReadFailed;
    return report;
  }
  report.weaponImageChanged = true;
  if (!ReadInto(weapon.get(), static_cast<std::int32_t>(weaponLength), weaponImage)) {
    report.outcome = LoadOutcome::kWeaponReadFailed;
  }
  return report;
}

std::optional<std::filesystem::path> ProbeFile(const std::filesystem::path& folder,
                                               std::string_view relative) {
  fs::path found = FindGameFile(folder, relative);
  if (OpenForReading(found) == nullptr) return std::nullopt;
  return found;
}

DataSetFilesOnDisk FilesOnDisk(const std::filesystem::path& unitFile) {
  const fs::path folder = unitFile.parent_path();
  const fs::path weaponFile = FindGameFile(folder, kWeaponFileName);
  return {folder / PathFromUtf8(NameOnDisk(unitFile)),
          folder / PathFromUtf8(NameOnDisk(weaponFile))};
}

std::filesystem::path UnitFileOf(const std::filesystem::path& path) {
  std::error_code error;
  if (!fs::is_directory(path, error)) return path;
  const fs::path inside = FindGameFile(path, kUnitFileName);
  if (!fs::exists(inside, error)) return path;
  // Named as on disk on every system, so that File > Open proposes the name the folder lists.
  return path / PathFromUtf8(NameOnDisk(inside));
}

bool SameFileOnDisk(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  const bool same = fs::equivalent(a, b, error);
  return !error && same;
}

}  // namespace qb
