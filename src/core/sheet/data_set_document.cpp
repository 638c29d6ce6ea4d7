#include "core/sheet/data_set_document.h"

#include <optional>

#include "core/data/utf8_path.h"

namespace qb {
namespace {

// The folder that holds `relative` below `folder`, as on disk, when that file opens.
std::optional<std::filesystem::path> PictureFolder(const std::filesystem::path& folder,
                                                   std::string_view relative) {
  const std::optional<std::filesystem::path> found = ProbeFile(folder, relative);
  if (!found) return std::nullopt;
  return found->parent_path();
}

}  // namespace

DataSetDocument::DataSetDocument() { dataSet_.AllocateImages(); }

std::shared_ptr<const DataSetDocument> DataSetDocument::Read(const std::filesystem::path& unitFile,
                                                             LoadOutcome& outcome) {
  auto document = std::make_shared<DataSetDocument>();
  document->unitFile_ = unitFile;
  document->folder_ = unitFile.parent_path();
  outcome = document->dataSet_.Load(unitFile, document->folder_).outcome;
  if (outcome != LoadOutcome::kOk) return nullptr;
  document->files_ = FilesOnDisk(unitFile);
  // The picture folders are taken only from a folder that holds the game's files.
  document->systemPictureFolder_ = PictureFolder(document->folder_, "bmp/panel_btn.bmp");
  document->unitPictureFolder_ = PictureFolder(document->folder_, "unit/101.bmp");
  document->dataSet_.BuildCatalog();
  return document;
}

TableSources DataSetDocument::Sources() const {
  return {Utf8FromPath(files_.unitFile.filename()), Utf8FromPath(files_.weaponFile.filename())};
}

}  // namespace qb
