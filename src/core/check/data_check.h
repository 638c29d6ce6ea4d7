#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/export/unit_table_format.h"
#include "core/sheet/data_set.h"

namespace qb {

// How serious a finding is: エラー (the sheet cannot show what the line means), 警告 (it shows
// something other than what the line seems to say), 情報 (worth knowing before a release).
enum class FindingLevel { kError, kWarning, kInfo };

// The file a finding is in: the unit file or "warm.dat".
enum class FindingFile { kUnit, kWeapon };

// One fault of a data set, found by asking the viewer's own rules how they read a line.
struct Finding {
  FindingLevel level = FindingLevel::kInfo;
  FindingFile file = FindingFile::kUnit;
  std::int32_t line = 0;  // 1 for the first line of the file
  std::string name;       // UTF-8: the unit's name, or the weapon's keys as the sheet joins them
  std::string item;  // UTF-8: the export's column name, or the weapon row's heading; may be empty
  std::string text;  // UTF-8: what was found, and how the viewer reads it
  // The unit-list entry to show for the finding (for a weapon line, the first unit that carries
  // it); -1 for none.
  std::int32_t unit = -1;
  bool operator==(const Finding&) const = default;
};

// What the check needs from the shell: the game's texts in UTF-8, and a comparison form of a
// UTF-8 text that forgets letter width and letter case (a key that differs from a weapon's only so
// is named as the weapon probably meant).
struct CheckTexts {
  TextDecoder decode;
  std::function<std::string(std::string_view utf8)> fold;
  std::string weaponFileName = "warm.dat";  // as the sentences name it (UTF-8)
};

// Every finding of an opened data set whose catalog is built, sorted by file (the unit file
// first) and line. `unitPictureFolder` is the folder the sheet takes the unit pictures from;
// without one, picture numbers are not checked.
std::vector<Finding> CheckDataSet(const DataSet& dataSet,
                                  const std::optional<std::filesystem::path>& unitPictureFolder,
                                  const CheckTexts& texts);

struct FindingCounts {
  int errors = 0;
  int warnings = 0;
  int infos = 0;
};
FindingCounts CountFindings(const std::vector<Finding>& findings);

// "エラー", "警告", "情報".
std::string_view LevelName(FindingLevel level);
// "エラー 2・警告 5・情報 14".
std::string CountsText(const FindingCounts& counts);

// The columns of the findings' table, as the window shows them and its 書き出し writes them:
// 重要度, ファイル, 行, 名前, 項目, 内容.
const std::vector<TableColumn>& FindingColumns();
inline constexpr int kFindingLineColumn = 2;
// The values of FindingColumns() for `finding`, the file named as `sources` names it.
void FindingRow(const Finding& finding, const TableSources& sources, std::vector<TableValue>& row);
// The findings as CSV or JSON: JSON's object holds "unitFile", "weaponFile" and "findings".
std::optional<std::string> FormatFindings(TableFormat format, const std::vector<Finding>& findings,
                                          const TableSources& sources);

}  // namespace qb
