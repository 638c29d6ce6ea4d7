#include "app/windows/parts/table_write.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

#include "app/document/output_file.h"
#include "core/sheet/data_set_document.h"
#include "platform/file_save_dialog.h"
#include "platform/message_box.h"

namespace qb {

std::vector<TableWriteType> CsvAndJson(
    const std::function<std::optional<std::string>(TableFormat)>& text) {
  return {{QStringLiteral("CSV ファイル (*.csv)"), QStringLiteral("*.csv"),
           [text] { return text(TableFormat::kCsv); }},
          {QStringLiteral("JSON ファイル (*.json)"), QStringLiteral("*.json"),
           [text] { return text(TableFormat::kJson); }}};
}

bool WriteTableThroughDialog(QWidget* parent, const QString& title, const QString& initialName,
                             std::span<const TableWriteType> types,
                             std::span<const DataSetDocument* const> documents) {
  FileSaveRequest request;
  request.title = title;
  for (const TableWriteType& type : types)
    request.filters.push_back({type.filterName, {type.pattern}});
  request.initialName = initialName;
  request.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QFileInfo(request.initialFolder).isDir()) request.initialFolder = QDir::homePath();
  const std::optional<FileSaveChoice> choice = RunFileSaveDialog(parent, request);
  if (!choice || choice->filter < 0 || static_cast<std::size_t>(choice->filter) >= types.size()) {
    return false;
  }
  QString failure;
  for (const DataSetDocument* document : documents) {
    if (failure.isEmpty() && document != nullptr) failure = OutputRefusal(choice->path, *document);
  }
  if (failure.isEmpty()) {
    const std::optional<std::string> text = types[static_cast<std::size_t>(choice->filter)].text();
    failure = text ? WriteFileAtomically(choice->path, *text) : TableNotMadeMessage();
  }
  if (failure.isEmpty()) return true;
  ShowErrorBox(parent, failure);
  return false;
}

}  // namespace qb
