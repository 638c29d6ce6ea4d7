#include "app/windows/parts/table_write.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

#include "app/document/output_file.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"
#include "platform/file_save_dialog.h"
#include "platform/message_box.h"

namespace qb {
namespace {

// The folder of the last file written in this run; empty before the first.
QString& LastFolder() {
  static QString folder;
  return folder;
}

// "*.csv" gives "csv".
QString SuffixOf(const TableWriteType& type) {
  const qsizetype dot = type.pattern.lastIndexOf(u'.');
  return dot < 0 ? QString() : type.pattern.mid(dot + 1);
}

// The type a typed name asks for by its extension, in any letter case; -1 for none of them.
int TypeOfName(const QString& name, std::span<const TableWriteType> types) {
  const QString suffix = QFileInfo(name).suffix();
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (!suffix.isEmpty() && suffix.compare(SuffixOf(types[i]), Qt::CaseInsensitive) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

QString LastTableWriteFolder() { return LastFolder(); }

void SetLastTableWriteFolder(const QString& folder) { LastFolder() = folder; }

std::vector<TableWriteType> CsvAndJson(
    const std::function<std::optional<std::string>(TableFormat)>& text) {
  return {{QStringLiteral("CSV ファイル (*.csv)"), QStringLiteral("*.csv"),
           [text] { return text(TableFormat::kCsv); }},
          {QStringLiteral("JSON ファイル (*.json)"), QStringLiteral("*.json"),
           [text] { return text(TableFormat::kJson); }}};
}

std::optional<std::filesystem::path> WriteTableThroughDialog(
    QWidget* parent, const QString& title, const QString& initialName,
    std::span<const TableWriteType> types, std::span<const DataSetDocument* const> documents) {
  FileSaveRequest request;
  request.title = title;
  for (const TableWriteType& type : types)
    request.filters.push_back({type.filterName, {type.pattern}});
  request.initialName = initialName;
  // Where the last file went, else the documents folder (the home folder where there is none).
  request.initialFolder = LastFolder();
  if (request.initialFolder.isEmpty() || !QFileInfo(request.initialFolder).isDir()) {
    request.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  }
  if (!QFileInfo(request.initialFolder).isDir()) request.initialFolder = QDir::homePath();
  const std::optional<FileSaveChoice> choice = RunFileSaveDialog(parent, request);
  if (!choice || choice->filter < 0 || static_cast<std::size_t>(choice->filter) >= types.size()) {
    return std::nullopt;
  }
  // A name typed with the extension of one of the types is a file of that type, whatever the
  // dialog's type box says; any other name gets the chosen type's extension.
  std::filesystem::path path = choice->path;
  int type = TypeOfName(FromPath(path.filename()), types);
  if (type < 0) {
    type = choice->filter;
    path += ToPath(QStringLiteral(".") + SuffixOf(types[static_cast<std::size_t>(type)]));
  }
  QString failure;
  for (const DataSetDocument* document : documents) {
    if (failure.isEmpty() && document != nullptr) failure = OutputRefusal(path, *document);
  }
  if (failure.isEmpty()) {
    const std::optional<std::string> text = types[static_cast<std::size_t>(type)].text();
    failure = text ? WriteFileAtomically(path, *text) : TableNotMadeMessage();
  }
  if (failure.isEmpty()) {
    LastFolder() = FolderText(path.parent_path());
    return path;
  }
  ShowErrorBox(parent, failure);
  return std::nullopt;
}

}  // namespace qb
