#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/data/data_set_files.h"
#include "core/data/file_image.h"
#include "core/data/record_scanner.h"
#include "core/data/unit_catalog.h"
#include "core/data/unit_walk.h"
#include "core/sheet/presentation.h"
#include "core/sheet/unit_record.h"
#include "core/sheet/weapon_index.h"
#include "core/sheet/weapon_slot.h"

namespace qb {

class DataSet;

// The walk over a data set's units: every unit of a unit list in list order, duplicates kept,
// each presented exactly as choosing it in the window presents it (its line split, then shown; the
// empty sheet for an entry without a line). The unit image is walked once for the whole list
// (UnitWalk), never from the first byte per unit. Its weapons are found through the lookup it is
// given, or through an index of the weapon image of its own.
class DataSetWalk {
 public:
  // From list entry `first` on (its line found by a walk from the first byte), the weapons found
  // through `weapons`, which walks running side by side may share (it is only read).
  DataSetWalk(const UnitCatalog& catalog, ImageView unitImage, const WeaponLookup& weapons,
              std::int32_t first = 0);
  DataSetWalk(const DataSet& dataSet, const WeaponLookup& weapons, std::int32_t first = 0);
  // Every unit, the weapons found through an index of `weaponImage` made for this walk.
  DataSetWalk(const UnitCatalog& catalog, ImageView unitImage, ImageView weaponImage);
  // Every unit of an opened data set whose catalog is built, through an index of its own.
  explicit DataSetWalk(const DataSet& dataSet);

  // The walk may look weapons up in an index it holds: it is never copied or moved.
  DataSetWalk(const DataSetWalk&) = delete;
  DataSetWalk& operator=(const DataSetWalk&) = delete;

  // The next unit's presentation; false after the last entry of the list.
  bool Next(Presentation& shown);
  const UnitCatalog& Catalog() const { return catalog_; }

 private:
  const UnitCatalog& catalog_;
  ImageView unitImage_;
  std::optional<WeaponIndex> ownIndex_;  // unless the weapons are looked up elsewhere
  const WeaponLookup& weapons_;          // *ownIndex_, or the lookup given
  UnitWalk walk_;
  UnitColumns record_;  // reused from unit to unit: a split fills or empties every column
  std::int32_t index_ = 0;
};

// An opened data set: the unit and weapon file images, the catalog built from them, and what the
// sheet shows for each unit. Each read of the files (File > Open, F5, the set before a change, a
// command) makes a DataSetDocument that holds its own, which every window showing it shares. How
// weapons are found is the caller's: the sheet walks the weapon image for each slot, the walks
// over every unit (the tables, the export, the check) look them up in an index of it (both give
// the same line).
class DataSet {
 public:
  DataSet() = default;  // no images yet
  // Two images already read whole.
  DataSet(FileImage unitImage, FileImage weaponImage);

  // The two images at their capacities, allocated once for the data set (each document's own).
  void AllocateImages();
  bool HasImages() const { return unitImage_ && weaponImage_; }
  const FileImage* UnitImage() const { return unitImage_.get(); }
  const FileImage* WeaponImage() const { return weaponImage_.get(); }

  // Reads the unit file and the weapon file from `folder` into the images (which must exist).
  LoadReport Load(const std::filesystem::path& unitFile, const std::filesystem::path& folder);

  // True once a unit file has been read.
  bool UnitsLoaded() const { return unitImage_ && unitImage_->loaded; }
  // The images' bytes; an image never loaded gives an empty view.
  ImageView UnitView() const;
  ImageView WeaponView() const;

  // Builds the catalog from the images as they are; false (and the catalog as it was) when no
  // unit file is loaded.
  bool BuildCatalog();
  const UnitCatalog& Catalog() const { return catalog_; }

  // What the sheet shows for unit-list entry `index`, its line walked from the first byte: true
  // when the entry has a line; false, with the empty sheet, for an index without one.
  bool Show(std::int32_t index, const WeaponLookup& weapons, Presentation& shown) const;

 private:
  std::unique_ptr<FileImage> unitImage_;
  std::unique_ptr<FileImage> weaponImage_;
  UnitCatalog catalog_;
};

}  // namespace qb
