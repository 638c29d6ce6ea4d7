// The reload of the data set on show (表示 > 再読み込み, F5), beside the main window's other steps.
#include "app/main_window/unit_viewer_dialog.h"
#include "platform/codec.h"

namespace qb {

bool UnitViewerDialog::Reload() {
  if (!document_->HasFile()) return false;
  const std::filesystem::path unitFile = document_->UnitFile();
  LoadOutcome outcome = LoadOutcome::kOk;
  std::shared_ptr<const DataSetDocument> reloaded = DataSetDocument::Read(unitFile, outcome);
  if (!reloaded) {
    ReportLoadFailure(outcome, FromPath(unitFile.filename()));
    return false;
  }
  // The file is opened again as File > Open opened it: its folder stored, then the picture
  // folders found.
  RememberFile(unitFile);
  ShowDocument(std::move(reloaded), currentIndex_);
  return true;
}

}  // namespace qb
