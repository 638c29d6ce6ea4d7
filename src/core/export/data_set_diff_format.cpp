/*
 * Turns a finished difference of two data sets into one text: a CSV table, a JSON object or
 * Markdown notes. FormatDiff picks the writer, and the writers walk the rows in the order given,
 * skipping those DiffRowShown hides. CSV and JSON share TableRowOf, which decodes a row into seven
 * UTF-8 cells, so the export's writers then receive AsWritten instead of the caller's decoder. The
 * Markdown writer instead passes over the rows once per section and relies on one unit's rows
 * standing together. The difference is read and not changed, and an exception from a writer ends
 * in FormatDiff.
 */
#include "core/export/data_set_diff_format.h"

#include <array>
#include <string_view>

#include "core/data/game_text.h"
#include "core/export/csv_writer.h"
#include "core/export/json_writer.h"
#include "core/export/table_buffer.h"

namespace qb {
namespace {

// The order is a contract: TableRowOf fills cells by these positions, DiffColumnIndexes lists them
// as 0 to 6, and JsonRow uses the names as keys and treats positions 4 to 6 as the item and its
// two values.
constexpr std::array<std::string_view, 7> kCsvHeader = {"種類", "状態",   "位置",  "名前",
                                                        "項目", "変更前", "変更後"};

// The number indexes the texts without a bounds check, so it must come from the same difference as
// `texts`.
std::string Decoded(std::int32_t text, const DiffTexts& texts, const TextDecoder& decode) {
  return std::string(decode(texts[text]));
}

// --- CSV --------------------------------------------------------------------------------------

// The rows as a table of their own: the CSV's columns, each row's values in UTF-8 already (the
// texts of the data decoded here), written by the export's writer.
std::vector<TableColumn> DiffColumns() {
  std::vector<TableColumn> columns;
  for (const std::string_view name : kCsvHeader) columns.push_back({name, TableSource::kField, 0});
  return columns;
}

// Both statics are built on the first call and kept; `columns` has to stand first because `shape`
// is initialized from it.
const TableShape& DiffTableShape() {
  static const std::vector<TableColumn> columns = DiffColumns();
  static const TableShape shape{columns, "rows"};
  return shape;
}

const std::vector<std::size_t>& DiffColumnIndexes() {
  static const std::vector<std::size_t> indexes = {0, 1, 2, 3, 4, 5, 6};
  return indexes;
}

// Assigning a fresh TableValue first clears the kind, number or flag that the previous row left in
// the reused cell.
void SetText(std::string_view utf8, TableValue& value) {
  value = TableValue{};
  value.text.assign(utf8);
}

// The kind decides how the integer is read: with value 1, a text is entry 1 of the texts, a number
// is 1 and a flag is true.
void SetValue(const DiffValue& value, const DiffTexts& texts, const TextDecoder& decode,
              TableValue& out) {
  out = TableValue{};
  out.kind = value.kind;
  switch (value.kind) {
    case TableValueKind::kText:
      out.text = Decoded(value.value, texts, decode);
      break;
    case TableValueKind::kNumber:
      out.number = value.value;
      break;
    case TableValueKind::kFlag:
      out.flag = value.value != 0;
      break;
  }
}

// One row's values in the columns of kCsvHeader.
void TableRowOf(const DiffRow& row, const DiffTexts& texts, const TextDecoder& decode,
                std::vector<TableValue>& values) {
  values.resize(kCsvHeader.size());
  SetText(DiffSubjectName(row.subject), values[0]);
  SetText(DiffStateName(row.state), values[1]);
  values[2] = TableValue{};
  values[2].kind = TableValueKind::kNumber;
  values[2].number = row.position;
  SetText(Decoded(row.name, texts, decode), values[3]);
  // A move passes this test too, since kPlaceItem is 0x7FFF, and shows its two places as numbers.
  // Units and weapons added or removed have item -1 and take the other branch.
  if (row.item >= 0) {
    SetText(DiffItemName(row), values[4]);
    SetValue(row.before, texts, decode, values[5]);
    SetValue(row.after, texts, decode, values[6]);
  } else {
    // The cells are reused from row to row, so without this an added unit would repeat the item
    // and values of the row before it.
    for (std::size_t i = 4; i < values.size(); ++i) SetText({}, values[i]);
  }
}

// Hands text through unchanged, for cells that are UTF-8 already; giving the writers the caller's
// decoder would decode them twice.
const TextDecoder& AsWritten() {
  static const TextDecoder asWritten = [](std::string_view utf8) { return utf8; };
  return asWritten;
}

std::string Csv(const DataSetDiff& diff, bool withWeaponValues, const TextDecoder& decode) {
  TableBuffer out(4096 + 96 * diff.rows.size());
  CsvWriter writer(DiffTableShape().columns, DiffColumnIndexes(), AsWritten(), out);
  writer.Header();
  std::vector<TableValue> values;
  for (const DiffRow& row : diff.rows) {
    if (!DiffRowShown(row, withWeaponValues)) continue;
    TableRowOf(row, diff.texts, decode, values);
    writer.Row(values);
  }
  return out.Take();
}

// --- JSON -------------------------------------------------------------------------------------

void JsonKey(std::string_view key, TableBuffer& out) {
  PutJsonString(key, out);
  out.Put(": ");
}

// The closing comma means that another member must follow; JsonCounts ends the same way, and
// "rows" comes last in the object.
void JsonSources(std::string_view key, const TableSources& sources, TableBuffer& out) {
  out.Put("  ");
  JsonKey(key, out);
  out.Put("{");
  PutJsonSourceFiles(sources, ", ", out);
  out.Put("},\n");
}

// The counts; "移動" only for the units (a weapon is matched by its keys, wherever it stands).
void JsonCounts(std::string_view key, const DiffCounts& counts, bool withMoves, TableBuffer& out) {
  out.Put("  ");
  JsonKey(key, out);
  const std::array<std::pair<std::string_view, std::int32_t>, 5> values = {
      {{"変更", counts.changed},
       {"追加", counts.added},
       {"削除", counts.removed},
       {"移動", counts.moved},
       {"変更なし", counts.unchanged}}};
  out.Put("{");
  bool first = true;
  for (const auto& [name, count] : values) {
    // The moves are recognized by their place in the array, so reordering `values` without
    // changing this index would drop a different count from the weapons.
    if (!withMoves && name == values[3].first) continue;
    if (!first) out.Put(", ");
    first = false;
    JsonKey(name, out);
    out.PutNumber(count);
  }
  out.Put("},\n");
}

void JsonRow(const DiffRow& row, const DiffTexts& texts, const TextDecoder& decode,
             std::vector<TableValue>& values, TableBuffer& out) {
  TableRowOf(row, texts, decode, values);
  out.Put("{");
  for (std::size_t i = 0; i < kCsvHeader.size(); ++i) {
    if (i > 0) out.Put(", ");
    JsonKey(kCsvHeader[i], out);
    // A unit or weapon added or removed has no item or values, which JSON can say with null; the
    // CSV leaves those cells empty.
    if (i >= 4 && row.item < 0) {
      out.Put("null");
    } else {
      PutTableValue(values[i], AsWritten(), out, PutJsonString);
    }
  }
  out.Put("}");
}

std::string Json(const DataSetDiff& diff, const DiffSources& sources, bool withWeaponValues,
                 const TextDecoder& decode) {
  TableBuffer out(4096 + 192 * diff.rows.size());
  out.Put("{\n");
  JsonSources("before", sources.before, out);
  JsonSources("after", sources.after, out);
  // The counts are chosen by the same switch that filters the rows below, so the two agree on
  // whether values from the weapon file count.
  JsonCounts("units", diff.Units(withWeaponValues), true, out);
  JsonCounts("weapons", diff.weapons, false, out);
  out.Put("  ");
  JsonKey("rows", out);
  out.Put("[");
  bool first = true;
  std::vector<TableValue> values;
  for (const DiffRow& row : diff.rows) {
    if (!DiffRowShown(row, withWeaponValues)) continue;
    // The separator goes before a row and after the filter, so hidden rows leave no stray comma.
    // When no row is shown, the bracket closes at once as "[]".
    out.Put(first ? "\n    " : ",\n    ");
    first = false;
    JsonRow(row, diff.texts, decode, values, out);
  }
  out.Put(first ? "]\n}\n" : "\n  ]\n}\n");
  return out.Take();
}

// --- Markdown ---------------------------------------------------------------------------------

// The characters that Markdown reads as marks within a line or a heading (ASCII) with a
// backslash, so that a name like "*改*" or "[試作]" shows as it is written; a control character
// of the data as "\xNN", so that the notes show no invisible character and break no line.
std::string Escaped(std::string_view utf8) {
  constexpr std::string_view kSpecial = "\\`*_[]<>#|~";
  // Control characters go first, so the backslash of a "\xNN" written here is itself escaped below
  // and shows as text.
  const std::string visible = EscapeControlCharacters(utf8);
  std::string escaped;
  escaped.reserve(visible.size());
  for (const char c : visible) {
    // Comparing single bytes works because the text is UTF-8, where the bytes of a multibyte
    // character are all 0x80 or above. In code page 932 a second byte can equal a backslash, so
    // escaping must follow decoding.
    if (kSpecial.find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string MarkdownValue(const DiffValue& value, const DiffTexts& texts,
                          const TextDecoder& decode) {
  if (value.kind != TableValueKind::kText) return DiffValueText(value, texts, decode);
  // Text 0 is the empty text, and a visible word stands in for it so that a line does not end in
  // nothing after the arrow.
  if (value.value == 0) return "（空）";
  return Escaped(Decoded(value.value, texts, decode));
}

// Builds the notes by appending to `out_`, which Write sets anew at its start. It holds references
// to the difference and the decoder, so both must outlive it.
class ChangeNotes {
 public:
  ChangeNotes(const DataSetDiff& diff, bool withWeaponValues, const TextDecoder& decode)
      : diff_(diff), withWeaponValues_(withWeaponValues), decode_(decode) {}

  std::string Write(const DiffSources& sources) {
    out_ = "# 変更点\n\n";
    Source("変更前", sources.before);
    Source("変更後", sources.after);
    out_ += "- ユニット: " + CountsLine(diff_.Units(withWeaponValues_)) + "\n";
    out_ += "- 武器: " + CountsLine(diff_.weapons) + "\n";
    bool any = false;
    for (const DiffState state :
         {DiffState::kChanged, DiffState::kAdded, DiffState::kRemoved, DiffState::kMoved}) {
      // Section has to stand left of `||`: with `any` first, the sections after the first
      // non-empty one would be skipped.
      any = Section(DiffSubject::kUnit, state) || any;
    }
    for (const DiffState state : {DiffState::kChanged, DiffState::kAdded, DiffState::kRemoved}) {
      any = Section(DiffSubject::kWeapon, state) || any;
    }
    if (!any) out_ += "\n違いはありません。\n";
    // `out_` is a member, so without the move the whole text would be copied on return.
    return std::move(out_);
  }

 private:
  void Source(std::string_view which, const TableSources& files) {
    out_ += "- ";
    out_ += which;
    out_ += ": ";
    out_ += Escaped(files.unitFile);
    out_ += "、";
    out_ += Escaped(files.weaponFile);
    out_ += "\n";
  }

  std::string Name(const DiffRow& row) { return Escaped(Decoded(row.name, diff_.texts, decode_)); }

  // "軽戦車ハヤテ（位置 1・番号 101）" for a unit, "戦車砲 : 105mm（行 3）" for a weapon.
  std::string Heading(const DiffRow& row) {
    std::string heading = Name(row);
    if (row.subject == DiffSubject::kUnit) {
      heading +=
          "（位置 " + std::to_string(row.position) + "・番号 " + std::to_string(row.number) + "）";
    } else {
      heading += "（行 " + std::to_string(row.position) + "）";
    }
    return heading;
  }

  // What an added unit is: "兵器型 戦車、武器1 戦車砲 : 105mm、武器2 機関銃 : 7.7mm".
  std::string Detail(const DiffRow& row) {
    // Rows other than added or removed units carry -1; the sign is tested before the cast, which
    // would turn -1 into a huge index.
    if (row.detail < 0 || static_cast<std::size_t>(row.detail) >= diff_.details.size()) return {};
    const DiffUnitDetail& detail = diff_.details[static_cast<std::size_t>(row.detail)];
    std::string text = "兵器型 ";
    text += detail.weaponType == 0 ? std::string("（空）")
                                   : Escaped(Decoded(detail.weaponType, diff_.texts, decode_));
    bool anyWeapon = false;
    for (std::size_t slot = 0; slot < detail.weapons.size(); ++slot) {
      // An empty slot is left out but still counts: with slots 0 and 2 filled, the text names 武器1
      // and 武器3.
      if (detail.weapons[slot] == 0) continue;
      text += "、武器" + std::to_string(slot + 1) + " " +
              Escaped(Decoded(detail.weapons[slot], diff_.texts, decode_));
      anyWeapon = true;
    }
    if (!anyWeapon) text += "、武器なし";
    return text;
  }

  void SectionHeading(DiffSubject subject, DiffState state) {
    out_ += "\n## ";
    if (subject == DiffSubject::kWeapon) out_ += "武器の";
    out_ += DiffStateName(state);
    out_ += "\n";
    // A list needs a blank line after the heading; in the changed section each "###" heading
    // brings its own.
    if (state != DiffState::kChanged) out_ += "\n";
  }

  // The rows of one subject in one state; false when there are none.
  bool Section(DiffSubject subject, DiffState state) {
    const DiffRow* previous = nullptr;
    for (const DiffRow& row : diff_.rows) {
      if (row.subject != subject || row.state != state || !DiffRowShown(row, withWeaponValues_)) {
        continue;
      }
      if (previous == nullptr) SectionHeading(subject, state);
      switch (state) {
        case DiffState::kChanged:
          // The position alone identifies a unit or weapon here, because the filter above has
          // fixed subject and state. Since `previous` is the last row printed, a unit at position
          // 3 with two changed values gets one heading and two items, even if a hidden row stands
          // between them.
          if (previous == nullptr || previous->position != row.position) {
            out_ += "\n### " + Heading(row) + "\n\n";
          }
          out_ += "- ";
          out_ += DiffItemName(row);  // the program's own names, no mark among them
          out_ += ": " + MarkdownValue(row.before, diff_.texts, decode_) + " → " +
                  MarkdownValue(row.after, diff_.texts, decode_) + "\n";
          break;
        case DiffState::kAdded:
        case DiffState::kRemoved:
          out_ += "- " + Heading(row);
          // Only an added unit is described further; a removed one is listed by its heading alone,
          // though its row may have a detail too.
          if (state == DiffState::kAdded && subject == DiffSubject::kUnit) {
            out_ += ": " + Detail(row);
          }
          out_ += "\n";
          break;
        case DiffState::kMoved:
          out_ += "- " + Name(row) + "（番号 " + std::to_string(row.number) + "）: 位置 " +
                  std::to_string(row.before.value) + " → " + std::to_string(row.after.value) + "\n";
          break;
      }
      previous = &row;
    }
    return previous != nullptr;
  }

  const DataSetDiff& diff_;
  bool withWeaponValues_;
  const TextDecoder& decode_;
  std::string out_;
};

}  // namespace

// Gives the text without Markdown escaping, and an empty text as an empty string; MarkdownValue
// uses it for numbers and flags, which need no escaping.
std::string DiffValueText(const DiffValue& value, const DiffTexts& texts,
                          const TextDecoder& decode) {
  switch (value.kind) {
    case TableValueKind::kText:
      return Decoded(value.value, texts, decode);
    case TableValueKind::kNumber:
      return std::to_string(value.value);
    case TableValueKind::kFlag:
      return value.value != 0 ? "true" : "false";
  }
  return {};
}

std::string GroupedCount(std::int32_t count) {
  const std::string digits = std::to_string(count);
  std::string grouped;
  const std::size_t sign = digits[0] == '-' ? 1 : 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one before the 2
    // and one before the 5, giving 1,234,567. Comparing with `sign` keeps -123 from becoming
    // "-,123".
    if (i > sign && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string CountsLine(const DiffCounts& counts) {
  std::string line = "変更 " + GroupedCount(counts.changed) + "・追加 " +
                     GroupedCount(counts.added) + "・削除 " + GroupedCount(counts.removed);
  // Moves appear only when there are some: 1200 changed, 3 added, 0 removed, 0 moved and 45
  // unchanged read "変更 1,200・追加 3・削除 0（変更なし 45）".
  if (counts.moved > 0) line += "・移動 " + GroupedCount(counts.moved);
  return line + "（変更なし " + GroupedCount(counts.unchanged) + "）";
}

std::optional<std::string> FormatDiff(DiffFormat format, const DataSetDiff& diff,
                                      const DiffSources& sources, bool withWeaponValues,
                                      const TextDecoder& decode) {
  // What a decoder or an allocation throws ends here, as it ends for every table the program
  // writes: the caller reports a table that could not be made.
  try {
    switch (format) {
      case DiffFormat::kCsv:
        return Csv(diff, withWeaponValues, decode);
      case DiffFormat::kJson:
        return Json(diff, sources, withWeaponValues, decode);
      case DiffFormat::kMarkdown:
        return ChangeNotes(diff, withWeaponValues, decode).Write(sources);
    }
  } catch (...) {
  }
  // Reached after an exception or for a format outside the enumeration; each writer builds its own
  // buffer, so no partial text gets out.
  return std::nullopt;
}

}  // namespace qb
