#include "app/document/data_set_reading.h"

#include "app/document/load_failure_message.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"

namespace qb {

// The texts are shown as they stand; the file dialog fits the patterns to the file system.
std::vector<FileFilter> DataFileFilters() {
  return {{QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ (*.dat)"), {QStringLiteral("*.dat")}},
          {QStringLiteral("全てのﾌｧｲﾙ (*.*)"), {QStringLiteral("*.*")}}};
}

std::shared_ptr<const DataSetDocument> ReadDataSet(const std::filesystem::path& unitFile,
                                                   QString& message) {
  LoadOutcome outcome = LoadOutcome::kOk;
  std::shared_ptr<const DataSetDocument> document = DataSetDocument::Read(unitFile, outcome);
  message = document ? QString() : LoadFailureMessage(outcome, FromPath(unitFile.filename()));
  return document;
}

}  // namespace qb
