#include "core/sheet/data_set.h"

#include <utility>

#include "core/sheet/show_unit.h"

namespace qb {
namespace {

ImageView LoadedView(const std::unique_ptr<FileImage>& image) {
  return image && image->loaded ? image->View() : ImageView{};
}

// The one path from a unit's line to what the sheet shows: split, then shown; the empty sheet,
// never a stale unit, when there is no line.
bool Present(const UnitCatalog& catalog, ImageView unitImage, std::optional<Cursor> line,
             const WeaponLookup& weapons, UnitColumns& record, Presentation& shown) {
  if (!line) {
    record = UnitColumns{};
    shown = EmptyPresentation();
    return false;
  }
  // A line with fewer than 120 columns is shown with the columns it has. The columns view the
  // unit image: nothing of the line is copied before it is shown.
  SplitUnitColumns(unitImage, *line, record);
  ShowUnit(record, catalog, weapons, shown);
  return true;
}

}  // namespace

DataSetWalk::DataSetWalk(const UnitCatalog& catalog, ImageView unitImage,
                         const WeaponLookup& weapons, std::int32_t first)
    : catalog_(catalog),
      unitImage_(unitImage),
      weapons_(weapons),
      walk_(catalog, unitImage),
      index_(first < 0 ? 0 : first) {}

DataSetWalk::DataSetWalk(const DataSet& dataSet, const WeaponLookup& weapons, std::int32_t first)
    : DataSetWalk(dataSet.Catalog(), dataSet.UnitView(), weapons, first) {}

DataSetWalk::DataSetWalk(const UnitCatalog& catalog, ImageView unitImage, ImageView weaponImage)
    : catalog_(catalog),
      unitImage_(unitImage),
      ownIndex_(weaponImage),
      weapons_(*ownIndex_),
      walk_(catalog, unitImage) {}

DataSetWalk::DataSetWalk(const DataSet& dataSet)
    : DataSetWalk(dataSet.Catalog(), dataSet.UnitView(), dataSet.WeaponView()) {}

bool DataSetWalk::Next(Presentation& shown) {
  if (static_cast<std::size_t>(index_) >= catalog_.units.size()) return false;
  Present(catalog_, unitImage_, walk_.Locate(index_++), weapons_, record_, shown);
  return true;
}

DataSet::DataSet(FileImage unitImage, FileImage weaponImage)
    : unitImage_(std::make_unique<FileImage>(std::move(unitImage))),
      weaponImage_(std::make_unique<FileImage>(std::move(weaponImage))) {}

void DataSet::AllocateImages() {
  unitImage_ = std::make_unique<FileImage>(kUnitImageCapacity);
  weaponImage_ = std::make_unique<FileImage>(kWeaponImageCapacity);
}

LoadReport DataSet::Load(const std::filesystem::path& unitFile,
                         const std::filesystem::path& folder) {
  return ReadDataFiles(unitFile, folder, *unitImage_, *weaponImage_);
}

ImageView DataSet::UnitView() const { return LoadedView(unitImage_); }

ImageView DataSet::WeaponView() const { return LoadedView(weaponImage_); }

bool DataSet::BuildCatalog() {
  if (!UnitsLoaded()) return false;
  catalog_ = qb::BuildCatalog(UnitView(), WeaponView());
  return true;
}

bool DataSet::Show(std::int32_t index, const WeaponLookup& weapons, Presentation& shown) const {
  UnitColumns record;
  return Present(catalog_, UnitView(), LocateUnit(catalog_, UnitView(), index), weapons, record,
                 shown);
}

}  // namespace qb
