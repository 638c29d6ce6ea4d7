// The reload of the data set on show (表示 > 再読み込み, F5), beside the main window's other steps.
#include <utility>

#include "app/unit_viewer_dialog.h"
#include "app/viewer_settings.h"

namespace qb {

bool UnitViewerDialog::Reload() {
  if (openedFile_.fullPath.isEmpty() || !dataSet_.HasImages()) return false;
  const std::int32_t index = currentIndex_;
  const QString fileName = lastFileName_;
  const QString folder = lastFolder_;
  const bool catalogStale = catalogStale_;
  // Read into fresh images, kept only when both files were read: a read that fails half-way
  // would otherwise empty the image of the data set on show.
  DataSet shown = std::exchange(dataSet_, DataSet());
  dataSet_.AllocateImages();
  if (!LoadDataSet(openedFile_)) {
    dataSet_ = std::move(shown);
    catalogStale_ = catalogStale;
    lastFileName_ = fileName;
    lastFolder_ = folder;
    ViewerSettings::Write(settings_, ViewerSettings::Key::kLastDir, lastFolder_);
    return false;
  }
  BuildCatalog();
  const auto units = static_cast<std::int32_t>(dataSet_.Catalog().units.size());
  SelectUnit(index >= 0 && index < units ? index : 0);
  return true;
}

}  // namespace qb
