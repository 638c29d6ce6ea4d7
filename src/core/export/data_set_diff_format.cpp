/*
 * Writes a DataSetDiff as CSV, JSON or Markdown, as FormatDiff is asked. Each form goes through
 * the stored rows, leaves out those that DiffRowShown turns down, and fetches texts by number from
 * the difference's DiffTexts, decoding them on the way. DiffValueText gives numbers and flags one
 * spelling in all three forms. JSON and Markdown also give the sources and the counts, the units'
 * counts chosen by the same switch that filters the rows.
 */
#include "core/export/data_set_diff_format.h"

#include <array>
#include <string_view>

#include "core/export/csv_writer.h"
#include "core/export/json_writer.h"
#include "core/export/table_buffer.h"

namespace qb {
namespace {

// Only the CSV form opens with a byte order mark.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// The order is that of the fields in CsvRow. JsonRow takes its keys from here by index, so moving
// or renaming an entry changes the JSON as well.
constexpr std::array<std::string_view, 7> kCsvHeader = {"種類", "状態",   "位置",  "名前",
                                                        "項目", "変更前", "変更後"};

// Text numbers have meaning only in the DiffTexts of the same difference. The result is a copy, so
// it doesn't depend on how long the decoder's own result lasts.
std::string Decoded(std::int32_t text, const DiffTexts& texts, const TextDecoder& decode) {
  return std::string(decode(texts[text]));
}

// --- CSV --------------------------------------------------------------------------------------

void CsvRow(const DiffRow& row, const DiffTexts& texts, const TextDecoder& decode,
            TableBuffer& out) {
  PutCsvField(DiffSubjectName(row.subject), out);
  out.Put(',');
  PutCsvField(DiffStateName(row.state), out);
  out.Put(',');
  out.PutNumber(row.position);
  out.Put(',');
  PutCsvField(Decoded(row.name, texts, decode), out);
  out.Put(',');
  if (row.item >= 0) {
    PutCsvField(DiffItemName(row), out);
    out.Put(',');
    PutCsvField(DiffValueText(row.before, texts, decode), out);
    out.Put(',');
    PutCsvField(DiffValueText(row.after, texts, decode), out);
  } else {
    // A whole unit or weapon has no item and no values. With the comma already written after the
    // name, these two leave three empty fields, so the line still has seven.
    out.Put(",,");
  }
  out.Put("\r\n");
}

std::string Csv(const DataSetDiff& diff, bool withWeaponValues, const TextDecoder& decode) {
  TableBuffer out(4096 + 96 * diff.rows.size());
  out.Put(kBom);
  for (std::size_t i = 0; i < kCsvHeader.size(); ++i) {
    if (i > 0) out.Put(',');
    // These fixed names hold no comma, quote or line end, so they need no quoting.
    out.Put(kCsvHeader[i]);
  }
  out.Put("\r\n");
  for (const DiffRow& row : diff.rows) {
    if (DiffRowShown(row, withWeaponValues)) CsvRow(row, diff.texts, decode, out);
  }
  return out.Take();
}

// --- JSON -------------------------------------------------------------------------------------

void JsonValue(const DiffValue& value, const DiffTexts& texts, const TextDecoder& decode,
               TableBuffer& out) {
  // Only texts are quoted. A number or a flag goes out bare, as 12 or true, which JSON reads as
  // its own kinds of value.
  if (value.kind == TableValueKind::kText) {
    PutJsonString(Decoded(value.value, texts, decode), out);
  } else {
    out.Put(DiffValueText(value, texts, decode));
  }
}

void JsonKey(std::string_view key, TableBuffer& out) {
  PutJsonString(key, out);
  out.Put(": ");
}

// Ends with a comma, so another member has to follow; "rows", written last, closes the object.
void JsonSources(std::string_view key, const TableSources& sources, TableBuffer& out) {
  out.Put("  ");
  JsonKey(key, out);
  out.Put("{");
  JsonKey("unitFile", out);
  PutJsonString(sources.unitFile, out);
  out.Put(", ");
  JsonKey("weaponFile", out);
  PutJsonString(sources.weaponFile, out);
  out.Put("},\n");
}

void JsonCounts(std::string_view key, const DiffCounts& counts, TableBuffer& out) {
  out.Put("  ");
  JsonKey(key, out);
  // The number of units or weapons in each state, not of rows: a unit with three changed values
  // adds one here and three rows below.
  const std::array<std::pair<std::string_view, std::int32_t>, 4> values = {
      {{"変更", counts.changed},
       {"追加", counts.added},
       {"削除", counts.removed},
       {"変更なし", counts.unchanged}}};
  out.Put("{");
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out.Put(", ");
    JsonKey(values[i].first, out);
    out.PutNumber(values[i].second);
  }
  out.Put("},\n");
}

void JsonRow(const DiffRow& row, const DiffTexts& texts, const TextDecoder& decode,
             TableBuffer& out) {
  out.Put("{");
  JsonKey(kCsvHeader[0], out);
  PutJsonString(DiffSubjectName(row.subject), out);
  out.Put(", ");
  JsonKey(kCsvHeader[1], out);
  PutJsonString(DiffStateName(row.state), out);
  out.Put(", ");
  JsonKey(kCsvHeader[2], out);
  out.PutNumber(row.position);
  out.Put(", ");
  JsonKey(kCsvHeader[3], out);
  PutJsonString(Decoded(row.name, texts, decode), out);
  out.Put(", ");
  JsonKey(kCsvHeader[4], out);
  if (row.item >= 0) {
    PutJsonString(DiffItemName(row), out);
    out.Put(", ");
    JsonKey(kCsvHeader[5], out);
    JsonValue(row.before, texts, decode, out);
    out.Put(", ");
    JsonKey(kCsvHeader[6], out);
    JsonValue(row.after, texts, decode, out);
  } else {
    // The keys stay even where there is nothing to say, so every row object has the same seven
    // members.
    out.Put("null, ");
    JsonKey(kCsvHeader[5], out);
    out.Put("null, ");
    JsonKey(kCsvHeader[6], out);
    out.Put("null");
  }
  out.Put("}");
}

std::string Json(const DataSetDiff& diff, const DiffSources& sources, bool withWeaponValues,
                 const TextDecoder& decode) {
  TableBuffer out(4096 + 192 * diff.rows.size());
  out.Put("{\n");
  JsonSources("before", sources.before, out);
  JsonSources("after", sources.after, out);
  JsonCounts("units", diff.Units(withWeaponValues), out);
  JsonCounts("weapons", diff.weapons, out);
  out.Put("  ");
  JsonKey("rows", out);
  out.Put("[");
  // Tells whether a row has been written yet. The loop's position wouldn't do, as the first rows
  // may be left out.
  bool first = true;
  for (const DiffRow& row : diff.rows) {
    if (!DiffRowShown(row, withWeaponValues)) continue;
    out.Put(first ? "\n    " : ",\n    ");
    first = false;
    JsonRow(row, diff.texts, decode, out);
  }
  // Without rows the bracket closes at once, giving "rows": []; otherwise it goes on a line of its
  // own.
  out.Put(first ? "]\n}\n" : "\n  ]\n}\n");
  return out.Take();
}

// --- Markdown ---------------------------------------------------------------------------------

// The characters that Markdown reads as marks within a line or a heading (ASCII) with a
// backslash, so that a name like "*改*" or "[試作]" shows as it is written.
std::string Escaped(std::string_view utf8) {
  // The backslash is in the set too, so one in a name is doubled and not taken for an escape. All
  // of these are ASCII, so no byte inside a multi-byte UTF-8 character matches.
  constexpr std::string_view kSpecial = "\\`*_[]<>#|~";
  std::string escaped;
  escaped.reserve(utf8.size());
  for (const char c : utf8) {
    if (kSpecial.find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string MarkdownValue(const DiffValue& value, const DiffTexts& texts,
                          const TextDecoder& decode) {
  if (value.kind != TableValueKind::kText) return DiffValueText(value, texts, decode);
  // Text 0 is the empty text, and equal texts share a number, so this test catches every empty
  // value. A word stands in its place, as otherwise nothing would show beside the arrow.
  if (value.value == 0) return "（空）";
  return Escaped(Decoded(value.value, texts, decode));
}

std::string_view PlaceWord(DiffSubject subject) {
  return subject == DiffSubject::kUnit ? "位置" : "行";
}

// Builds the Markdown text in out_: the sources, the counts, then a section for each subject and
// state that has rows. Write moves out_ to the caller.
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
    for (const DiffSubject subject : {DiffSubject::kUnit, DiffSubject::kWeapon}) {
      for (const DiffState state : {DiffState::kChanged, DiffState::kAdded, DiffState::kRemoved}) {
        // Section stands on the left so that it runs every time; the other way round, || would
        // skip every section after the first one with rows.
        any = Section(subject, state) || any;
      }
    }
    if (!any) out_ += "\n違いはありません。\n";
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

  // The position goes with the name because several units may have the same name; a result looks
  // like "name（位置 3）".
  std::string Heading(const DiffRow& row) {
    std::string heading = Escaped(Decoded(row.name, diff_.texts, decode_));
    heading += "（";
    heading += PlaceWord(row.subject);
    heading += " ";
    heading += std::to_string(row.position);
    heading += "）";
    return heading;
  }

  // The rows of one subject in one state; false when there are none.
  bool Section(DiffSubject subject, DiffState state) {
    const DiffRow* previous = nullptr;
    for (const DiffRow& row : diff_.rows) {
      if (row.subject != subject || row.state != state || !DiffRowShown(row, withWeaponValues_)) {
        continue;
      }
      // The section's heading waits for its first row, so a section without rows leaves no trace.
      if (previous == nullptr) {
        out_ += "\n## ";
        if (subject == DiffSubject::kWeapon) out_ += "武器の";
        out_ += DiffStateName(state);
        out_ += "\n";
        // A blank line before the list. Changed units and weapons don't need it here, as their own
        // headings start with one.
        if (state != DiffState::kChanged) out_ += "\n";
      }
      if (state != DiffState::kChanged) {
        out_ += "- " + Heading(row) + "\n";
      } else {
        // The rows of one unit or weapon stand together and share a position, so a new position
        // starts a new heading, even when the name is the same as before.
        if (previous == nullptr || previous->position != row.position) {
          out_ += "\n### " + Heading(row) + "\n\n";
        }
        out_ += "- ";
        out_ += DiffItemName(row);  // the program's own names, no mark among them
        out_ += ": " + MarkdownValue(row.before, diff_.texts, decode_) + " → " +
                MarkdownValue(row.after, diff_.texts, decode_) + "\n";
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

// Decoded but not quoted or escaped: each form does that in its own way.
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
    // A comma goes before a digit when a multiple of three digits is left, but never before the
    // first one. 1234567 has seven digits, so commas come at i = 1 and i = 4: 1,234,567. In
    // -123456 the sign moves the first digit to i = 1, which gets none: -123,456.
    if (i > sign && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string CountsLine(const DiffCounts& counts) {
  return "変更 " + GroupedCount(counts.changed) + "・追加 " + GroupedCount(counts.added) +
         "・削除 " + GroupedCount(counts.removed) + "（変更なし " + GroupedCount(counts.unchanged) +
         "）";
}

std::string FormatDiff(DiffFormat format, const DataSetDiff& diff, const DiffSources& sources,
                       bool withWeaponValues, const TextDecoder& decode) {
  // The CSV form has no place for the sources, so they are passed to the other two only.
  switch (format) {
    case DiffFormat::kCsv:
      return Csv(diff, withWeaponValues, decode);
    case DiffFormat::kJson:
      return Json(diff, sources, withWeaponValues, decode);
    case DiffFormat::kMarkdown:
      return ChangeNotes(diff, withWeaponValues, decode).Write(sources);
  }
  return {};
}

}  // namespace qb
