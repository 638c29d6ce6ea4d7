#include "core/export/data_set_diff_format.h"

#include <array>
#include <string_view>

namespace qb {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::array<std::string_view, 7> kCsvHeader = {"種類", "状態",   "位置",  "名前",
                                                        "項目", "変更前", "変更後"};

std::string Decoded(std::int32_t text, const DiffTexts& texts, const TextDecoder& decode) {
  return std::string(decode(texts[text]));
}

// --- CSV --------------------------------------------------------------------------------------

void CsvRow(const DiffRow& row, const DiffTexts& texts, const TextDecoder& decode,
            std::string& out) {
  AppendCsvField(DiffSubjectName(row.subject), out);
  out += ',';
  AppendCsvField(DiffStateName(row.state), out);
  out += ',';
  out += std::to_string(row.position);
  out += ',';
  AppendCsvField(Decoded(row.name, texts, decode), out);
  out += ',';
  if (row.item >= 0) {
    AppendCsvField(DiffItemName(row), out);
    out += ',';
    AppendCsvField(DiffValueText(row.before, texts, decode), out);
    out += ',';
    AppendCsvField(DiffValueText(row.after, texts, decode), out);
  } else {
    out += ",,";
  }
  out += "\r\n";
}

std::string Csv(const DataSetDiff& diff, bool withWeaponValues, const TextDecoder& decode) {
  std::string out(kBom);
  for (std::size_t i = 0; i < kCsvHeader.size(); ++i) {
    if (i > 0) out += ',';
    out += kCsvHeader[i];
  }
  out += "\r\n";
  for (const DiffRow& row : diff.rows) {
    if (DiffRowShown(row, withWeaponValues)) CsvRow(row, diff.texts, decode, out);
  }
  return out;
}

// --- JSON -------------------------------------------------------------------------------------

void JsonValue(const DiffValue& value, const DiffTexts& texts, const TextDecoder& decode,
               std::string& out) {
  if (value.kind == TableValueKind::kText) {
    AppendJsonString(Decoded(value.value, texts, decode), out);
  } else {
    out += DiffValueText(value, texts, decode);
  }
}

void JsonKey(std::string_view key, std::string& out) {
  AppendJsonString(key, out);
  out += ": ";
}

void JsonSources(std::string_view key, const TableSources& sources, std::string& out) {
  out += "  ";
  JsonKey(key, out);
  out += "{";
  JsonKey("unitFile", out);
  AppendJsonString(sources.unitFile, out);
  out += ", ";
  JsonKey("weaponFile", out);
  AppendJsonString(sources.weaponFile, out);
  out += "},\n";
}

void JsonCounts(std::string_view key, const DiffCounts& counts, std::string& out) {
  out += "  ";
  JsonKey(key, out);
  const std::array<std::pair<std::string_view, std::int32_t>, 4> values = {
      {{"変更", counts.changed},
       {"追加", counts.added},
       {"削除", counts.removed},
       {"変更なし", counts.unchanged}}};
  out += "{";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ", ";
    JsonKey(values[i].first, out);
    out += std::to_string(values[i].second);
  }
  out += "},\n";
}

void JsonRow(const DiffRow& row, const DiffTexts& texts, const TextDecoder& decode,
             std::string& out) {
  out += "{";
  JsonKey(kCsvHeader[0], out);
  AppendJsonString(DiffSubjectName(row.subject), out);
  out += ", ";
  JsonKey(kCsvHeader[1], out);
  AppendJsonString(DiffStateName(row.state), out);
  out += ", ";
  JsonKey(kCsvHeader[2], out);
  out += std::to_string(row.position);
  out += ", ";
  JsonKey(kCsvHeader[3], out);
  AppendJsonString(Decoded(row.name, texts, decode), out);
  out += ", ";
  JsonKey(kCsvHeader[4], out);
  if (row.item >= 0) {
    AppendJsonString(DiffItemName(row), out);
    out += ", ";
    JsonKey(kCsvHeader[5], out);
    JsonValue(row.before, texts, decode, out);
    out += ", ";
    JsonKey(kCsvHeader[6], out);
    JsonValue(row.after, texts, decode, out);
  } else {
    out += "null, ";
    JsonKey(kCsvHeader[5], out);
    out += "null, ";
    JsonKey(kCsvHeader[6], out);
    out += "null";
  }
  out += "}";
}

std::string Json(const DataSetDiff& diff, const DiffSources& sources, bool withWeaponValues,
                 const TextDecoder& decode) {
  std::string out = "{\n";
  JsonSources("before", sources.before, out);
  JsonSources("after", sources.after, out);
  JsonCounts("units", diff.Units(withWeaponValues), out);
  JsonCounts("weapons", diff.weapons, out);
  out += "  ";
  JsonKey("rows", out);
  out += "[";
  bool first = true;
  for (const DiffRow& row : diff.rows) {
    if (!DiffRowShown(row, withWeaponValues)) continue;
    out += first ? "\n    " : ",\n    ";
    first = false;
    JsonRow(row, diff.texts, decode, out);
  }
  out += first ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

// --- Markdown ---------------------------------------------------------------------------------

// The characters that Markdown reads as marks within a line or a heading (ASCII) with a
// backslash, so that a name like "*改*" or "[試作]" shows as it is written.
std::string Escaped(std::string_view utf8) {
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
  if (value.value == 0) return "（空）";
  return Escaped(Decoded(value.value, texts, decode));
}

std::string_view PlaceWord(DiffSubject subject) {
  return subject == DiffSubject::kUnit ? "位置" : "行";
}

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
      if (previous == nullptr) {
        out_ += "\n## ";
        if (subject == DiffSubject::kWeapon) out_ += "武器の";
        out_ += DiffStateName(state);
        out_ += "\n";
        if (state != DiffState::kChanged) out_ += "\n";
      }
      if (state != DiffState::kChanged) {
        out_ += "- " + Heading(row) + "\n";
      } else {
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
