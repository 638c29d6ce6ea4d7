#pragma once

#include <optional>
#include <string>

#include "core/export/data_set_diff.h"
#include "core/export/unit_table_format.h"

namespace qb {

// How the differences are written: the rows as CSV or JSON, or change notes in Markdown.
enum class DiffFormat { kCsv, kJson, kMarkdown };

// The two data sets' files as the written differences name them (UTF-8).
struct DiffSources {
  TableSources before;
  TableSources after;
};

// The rows listed with or without the units' values from "warm.dat" (DiffRowShown), and the
// counts that go with them.
//
// CSV: a UTF-8 byte order mark, the header 種類,状態,位置,名前,項目,変更前,変更後, one row per
// listed row, CR LF after every row, quoted as the export quotes; a unit or weapon added or removed
// has 項目, 変更前 and 変更後 empty.
//
// A moved unit's row has 状態 移動, 項目 位置, 変更前 and 変更後 its two places.
//
// JSON: one object holding "before" and "after" (each "unitFile" and "weaponFile"), the counts
// "units" (変更, 追加, 削除, 移動, 変更なし) and "weapons" (the same but 移動), and "rows", one
// object per row with the CSV's names as keys (null for what an added or removed unit or weapon has
// not); numbers as numbers, flags as true/false, UTF-8 without a byte order mark, LF line ends.
//
// Markdown, to paste into a mod's readme or a forum post: the files and the counts, then a
// heading per state with a subheading per changed unit ("軽戦車ハヤテ（位置 1・番号 101）") and a
// line per value ("- 耐久: 40 → 45"), a line per unit added (with its 兵器型 and weapons) or
// removed, a line per unit moved ("- 偵察車ツムジ（番号 4）: 位置 4 → 9"), then the weapons the
// same way; Markdown's special characters in names and texts escaped and their control
// characters written as "\xNN", UTF-8, LF line ends.
//
// Nothing (std::nullopt) when the text could not be made whole: the decoder or an allocation
// threw. Throws nothing itself.
std::optional<std::string> FormatDiff(DiffFormat format, const DataSetDiff& diff,
                                      const DiffSources& sources, bool withWeaponValues,
                                      const TextDecoder& decode);

// A value as the CSV writes it (UTF-8): a number in decimal, a flag true or false, a text
// converted from code page 932.
std::string DiffValueText(const DiffValue& value, const DiffTexts& texts,
                          const TextDecoder& decode);

// A count as the window and the change notes show it: "2,683".
std::string GroupedCount(std::int32_t count);

// "変更 12・追加 2・削除 1（変更なし 2,683）", with "・移動 3" after 削除 when units moved.
std::string CountsLine(const DiffCounts& counts);

}  // namespace qb
