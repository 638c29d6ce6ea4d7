#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/export/unit_table_format.h"

class QWidget;

namespace qb {

class DataSetDocument;

// One type of file a table window writes: how the save dialog names it, its pattern, and the
// text of that type, made only once the file has been chosen and allowed; nothing when it could
// not be made whole.
struct TableWriteType {
  QString filterName;  // "CSV ファイル (*.csv)"
  QString pattern;     // "*.csv"
  std::function<std::optional<std::string>()> text;
};

// The folder the next 書き出し's dialog opens in (empty: the documents folder), which the last
// file written sets.
QString LastTableWriteFolder();
void SetLastTableWriteFolder(const QString& folder);

// The two types every table writes, in the export's forms: CSV (preselected), then JSON.
std::vector<TableWriteType> CsvAndJson(
    const std::function<std::optional<std::string>(TableFormat)>& text);

// A table window's 書き出し: asks in the save dialog (caption `title`, the name `initialName`,
// opening in the folder of the last file written, else the documents folder, or the home folder
// where there is none, never in the game's) for a file and a type, and writes that type's text
// there under the rule of every output: never inside the folder of any of `documents` (refused
// before the text is made), whole or not at all. A name typed with the extension of one of
// `types` is a file of that type; any other name gets the chosen type's extension. A refusal, a
// text that could not be made or a failed write is shown in an error box over `parent`. The
// file written, or nothing.
std::optional<std::filesystem::path> WriteTableThroughDialog(
    QWidget* parent, const QString& title, const QString& initialName,
    std::span<const TableWriteType> types, std::span<const DataSetDocument* const> documents);

}  // namespace qb
