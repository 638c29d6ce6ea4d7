#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/file_image.h"

namespace qb {

// The weapon file's name, whatever the unit file is called; it always lies beside the unit file.
inline constexpr const char* kWeaponFileName = "warm.dat";
// The unit file's name in the game's folder.
inline constexpr const char* kUnitFileName = "weapon.dat";

// A data set's two files as a written table names them (UTF-8 file names, no folders).
struct TableSources {
  std::string unitFile;
  std::string weaponFile;
};

enum class LoadOutcome {
  kOk,
  kUnitOpenFailed,    // the chosen unit file does not open (missing, a folder, no permission)
  kWeaponOpenFailed,  // "warm.dat" beside it does not open
  kUnitTooLarge,      // longer than the unit image
  kWeaponTooLarge,    // longer than the weapon image
  kUnitReadFailed,    // opened, but measuring or reading it failed
  kWeaponReadFailed,
};

struct LoadReport {
  LoadOutcome outcome = LoadOutcome::kOk;
  // True when an image's contents changed, whatever the outcome: the catalog must then be built
  // again so that the unit list's tags describe the unit image as it now is.
  bool unitImageChanged = false;
  bool weaponImageChanged = false;
};

// Reads the unit file and "warm.dat" from `folder` into the two images. Both files are opened
// and measured before either is read, so that a file that does not open, or is too large,
// leaves both images as they were. A read that fails leaves its image empty (length 0).
LoadReport ReadDataFiles(const std::filesystem::path& unitFile, const std::filesystem::path& folder,
                         FileImage& unitImage, FileImage& weaponImage);

// The file `relative` names below `folder`, as it is named on disk (a game copied from its disc
// may have "UNIT/101.BMP" for "unit/101.bmp"), when it opens for binary reading (it is closed at
// once); nullopt when it does not open.
std::optional<std::filesystem::path> ProbeFile(const std::filesystem::path& folder,
                                               std::string_view relative);

// A data set's two files as their folder lists them: on a file system that ignores letter case
// the names asked for ("warm.dat") may differ from those on disk ("Warm.Dat"). A file that is
// not there keeps the name asked for.
struct DataSetFilesOnDisk {
  std::filesystem::path unitFile;
  std::filesystem::path weaponFile;  // "warm.dat" as the load finds it, in any letter case
};
DataSetFilesOnDisk FilesOnDisk(const std::filesystem::path& unitFile);

// The unit file that `path` names: the path itself, or for a folder the "weapon.dat" inside it
// (found ignoring ASCII letter case, as "warm.dat" is, and named as the folder lists it) when the
// folder holds one. A folder without
// one stays the path given, which then fails to open as a unit file.
std::filesystem::path UnitFileOf(const std::filesystem::path& path);

// True when the two paths name one file on disk, by any path (a link, another spelling of the
// folder, a hard link): the same unit file given as the set before a change and after it. False
// when either cannot be looked at.
bool SameFileOnDisk(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace qb
