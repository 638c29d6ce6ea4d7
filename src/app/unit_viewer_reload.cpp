// The reload of the data set on show (表示 > 再読み込み, F5), beside the main window's other steps.
#include <memory>
#include <utility>

#include "app/unit_viewer_dialog.h"
#include "app/viewer_settings.h"

namespace qb {

bool UnitViewerDialog::Reload() {
  if (openedFile_.fullPath.isEmpty() || !unitImage_ || !weaponImage_) return false;
  const std::int32_t index = currentIndex_;
  const QString fileName = lastFileName_;
  const QString folder = lastFolder_;
  // Read into fresh images, kept only when both files were read: a read that fails half-way
  // would otherwise empty the image of the data set on show.
  auto unitImage = std::make_unique<FileImage>(kUnitImageCapacity);
  auto weaponImage = std::make_unique<FileImage>(kWeaponImageCapacity);
  std::swap(unitImage, unitImage_);
  std::swap(weaponImage, weaponImage_);
  if (!LoadDataSet(openedFile_)) {
    std::swap(unitImage, unitImage_);
    std::swap(weaponImage, weaponImage_);
    lastFileName_ = fileName;
    lastFolder_ = folder;
    settings_.WriteProfileString(QString::fromLatin1(kSettingsSection),
                                 QString::fromLatin1(kLastDirKey), lastFolder_);
    return false;
  }
  BuildCatalog();
  const auto units = static_cast<std::int32_t>(catalog_.units.size());
  SelectUnit(index >= 0 && index < units ? index : 0);
  return true;
}

}  // namespace qb
