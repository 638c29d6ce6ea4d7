#include "app/unit_table_file.h"

#include <system_error>
#include <vector>

#include "app/output_file.h"
#include "app/table_export.h"
#include "app/unit_table_model.h"
#include "platform/codec.h"
#include "sheet/data_set_document.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInsideDataFolder =
    "書き出し先「%1」はデータのフォルダ「%2」の中です。ゲームのフォルダには書き込みません。"
    "別の場所を選んでください。";

// Whether `path` lies in `folder` or below it: one of its parents is that folder on disk
// (through links, or letter case on a file system that ignores it), or the same path once
// resolved.
bool IsInside(const fs::path& path, fs::path folder) {
  if (!folder.has_filename()) folder = folder.parent_path();  // "…/データ/"
  std::error_code error;
  const fs::path resolvedFolder = fs::weakly_canonical(folder, error);
  fs::path resolved = fs::weakly_canonical(path, error);
  if (error) resolved = path.lexically_normal();
  for (fs::path parent = resolved.parent_path(); !parent.empty(); parent = parent.parent_path()) {
    std::error_code same;
    if (fs::equivalent(parent, folder, same) || parent == resolvedFolder) return true;
    if (parent == parent.root_path()) break;
  }
  return false;
}

}  // namespace

std::string ShownTableText(TableFormat format, const UnitTableModel& model,
                           std::span<const int> units, std::span<const std::size_t> columns,
                           const TableSources& sources) {
  std::size_t next = 0;
  const TableRowSource rows = [&](std::vector<TableValue>& row) {
    if (next >= units.size()) return false;
    model.Values(units[next++], row);
    return true;
  };
  return FormatTableRows(format, columns, rows, sources, ExportDecoder(), units.size());
}

QString WriteShownTable(const std::filesystem::path& path, const DataSetDocument& document,
                        TableFormat format, const UnitTableModel& model,
                        std::span<const int> units, std::span<const std::size_t> columns) {
  if (document.HasFile() && IsInside(path, document.Folder())) {
    return QString::fromUtf8(kInsideDataFolder).arg(ShownPath(path), FolderText(document.Folder()));
  }
  return WriteFileAtomically(
      path, ShownTableText(format, model, units, columns, document.Sources()));
}

}  // namespace qb
