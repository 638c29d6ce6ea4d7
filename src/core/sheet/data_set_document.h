#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "core/data/data_set_files.h"
#include "core/sheet/data_set.h"

namespace qb {

// One opened data set: its two images and the catalog built from them, its files as the player
// named them and as their folder lists them, and the picture folders found beside them. Several
// may be open at once (a mod beside the original game); once read, a document does not change,
// so that every window showing it may hold it. Reading one reads files and nothing else: no
// setting, no message, no window.
class DataSetDocument {
 public:
  // The document of no data set, on show until a file opens: both images allocated, nothing
  // loaded, an empty catalog.
  DataSetDocument();

  // Reads the unit file `unitFile` and "warm.dat" beside it into the images of a new document,
  // builds its catalog, and probes for the picture folders beside them. Null, with `outcome`
  // saying why, when either file cannot be read.
  static std::shared_ptr<const DataSetDocument> Read(const std::filesystem::path& unitFile,
                                                     LoadOutcome& outcome);

  // False for the document of no data set.
  bool HasFile() const { return !unitFile_.empty(); }
  const DataSet& Data() const { return dataSet_; }

  // The unit file as the player named it (chosen, typed or dropped).
  const std::filesystem::path& UnitFile() const { return unitFile_; }
  // Its folder, which holds "warm.dat" and the picture folders.
  const std::filesystem::path& Folder() const { return folder_; }
  // The unit file and "warm.dat" as their folder lists them.
  const std::filesystem::path& UnitFileOnDisk() const { return files_.unitFile; }
  const std::filesystem::path& WeaponFileOnDisk() const { return files_.weaponFile; }
  // The names a written table records of its two files.
  TableSources Sources() const;

  // "bmp" and "unit" beside the files, as on disk, when their probe files open
  // ("bmp/panel_btn.bmp", "unit/101.bmp"); nullopt where one does not.
  const std::optional<std::filesystem::path>& SystemPictureFolder() const {
    return systemPictureFolder_;
  }
  const std::optional<std::filesystem::path>& UnitPictureFolder() const {
    return unitPictureFolder_;
  }

 private:
  DataSet dataSet_;
  std::filesystem::path unitFile_;
  std::filesystem::path folder_;
  DataSetFilesOnDisk files_;
  std::optional<std::filesystem::path> systemPictureFolder_;
  std::optional<std::filesystem::path> unitPictureFolder_;
};

}  // namespace qb
