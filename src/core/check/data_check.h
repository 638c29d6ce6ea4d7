#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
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
// Its texts hold the data as the files have it (a name may hold control characters); ShownText
// gives the form to put on a terminal or in a window.
struct Finding {
  FindingLevel level = FindingLevel::kInfo;
  FindingFile file = FindingFile::kUnit;
  std::int32_t line = 0;  // 1 for the first line of the file
  // The game's column of the line the finding is about, counted from 0; -1 for a finding about a
  // whole line or file.
  std::int32_t column = -1;
  // Where that column starts in its line: the 1-based position in characters as the line
  // decodes, as editors count display columns; 1 for a finding about a whole line or file.
  std::int32_t position = 1;
  std::string name;  // UTF-8: the unit's name, or the weapon's keys as the sheet joins them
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
// A file saved in another encoding is recognised from the bytes alone: the unit file by its UTF-8
// reading holding unit lines, the weapon file by the units' keys, decoded, standing in it as they
// are.
struct CheckTexts {
  TextDecoder decode;
  std::function<std::string(std::string_view utf8)> fold;
  std::string unitFileName = "weapon.dat";  // as the sentences name them (UTF-8)
  std::string weaponFileName = "warm.dat";
};

// Every finding of an opened data set whose catalog is built, sorted by file (the unit file
// first) and line. `unitPictureFolder` is the folder the sheet takes the unit pictures from;
// without one, picture numbers are not checked.
std::vector<Finding> CheckDataSet(const DataSet& dataSet,
                                  const std::optional<std::filesystem::path>& unitPictureFolder,
                                  const CheckTexts& texts);

// A unit line read with one column too few or too many, as the kinds of its values (numbers, flags,
// class masks, list texts, weapon keys) tell: the values from some column on stand one place off.
// The kinds cannot say which column was lost or added, only that it is one of `from` to `to`.
struct ColumnShift {
  bool missing = true;  // a column too few; else one too many
  int from = 0;
  int to = 0;
  bool operator==(const ColumnShift&) const = default;
};
// The shift of a unit line whose fields, as read (at most 121), are `fields`; nothing for a line
// of any count but 119 and 121, or one whose values all fit their columns as they stand (such as
// a line that lacks only its last column), or one that no single shift explains.
std::optional<ColumnShift> FindColumnShift(std::span<const std::string_view> fields);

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

// A text of the data made safe to show: its control characters written as "\x1b" and the like.
std::string ShownText(std::string_view utf8);

// One finding as compilers write theirs, so that editors and CI annotations jump to the field:
// "FILE:LINE:COL: 重要度: 名前: 内容" (no "名前: " without a name), COL as Finding::position, the
// files named `unitFile` and `weaponFile` (UTF-8), every text in its shown form. No line end.
std::string FindingLine(const Finding& finding, std::string_view unitFile,
                        std::string_view weaponFile);
// Every finding's line, each ended by "\n", then the count line ("エラー 2・警告 5・情報 14").
std::string FindingLines(const std::vector<Finding>& findings, std::string_view unitFile,
                         std::string_view weaponFile);

// The columns of the findings' table, as the window shows them and its 書き出し writes them:
// 重要度, ファイル, 行, 列番号, 名前, 項目, 内容. 列番号 is Finding::column, empty for a whole
// line or file.
const std::vector<TableColumn>& FindingColumns();
inline constexpr int kFindingLineColumn = 2;
inline constexpr int kFindingColumnColumn = 3;
inline constexpr int kFindingContentColumn = 6;
// How FindingRow gives the texts: as they are shown (control characters escaped, for a window),
// or as data (for CSV and JSON, which carry them as they are).
enum class FindingForm { kShown, kData };
// The values of FindingColumns() for `finding`, the file named as `sources` names it.
void FindingRow(const Finding& finding, const TableSources& sources, std::vector<TableValue>& row,
                FindingForm form = FindingForm::kShown);
// The findings as CSV or JSON: JSON's object holds "unitFile", "weaponFile" and "findings".
std::optional<std::string> FormatFindings(TableFormat format, const std::vector<Finding>& findings,
                                          const TableSources& sources);

}  // namespace qb
