/*
 * Names the files of two data sets by folder and file name, for the differences written between
 * them.
 */
#include "app/document/diff_sources.h"

#include <filesystem>
#include <string>

#include "core/data/utf8_path.h"
#include "core/sheet/data_set_document.h"

namespace qb {
namespace {

TableSources SourcesOf(const DataSetDocument& document) {
  return {NameInItsFolder(document.UnitFileOnDisk()), NameInItsFolder(document.WeaponFileOnDisk())};
}

}  // namespace

std::string NameInItsFolder(const std::filesystem::path& file) {
  const std::string folder = Utf8FromPath(file.parent_path().filename());
  const std::string name = Utf8FromPath(file.filename());
  // The folder's name is empty for a bare file name or a file directly under the root:
  // "/weapon.dat" gives "weapon.dat", without a slash.
  return folder.empty() ? name : folder + "/" + name;
}

DiffSources DiffSourcesOf(const DataSetDocument& before, const DataSetDocument& after) {
  return {SourcesOf(before), SourcesOf(after)};
}

}  // namespace qb
