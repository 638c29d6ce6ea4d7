#include "core/export/unit_table_format.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "core/export/unit_table.h"
#include "core/sheet/weapon_index.h"

namespace qb {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kWeaponRowsKey = "武器";

const TableShape& UnitTableShape() {
  static const TableShape shape{TableColumns(), "units"};
  return shape;
}

// The document as it is written: a buffer made longer ahead of the writes, in steps, so that a
// value goes in with one check of the room left and a copy.
class Document {
 public:
  explicit Document(std::size_t expected) { text_.reserve(expected); }

  void Put(char c) {
    Room(1);
    text_[used_++] = c;
  }
  void Put(std::string_view bytes) {
    if (bytes.empty()) return;
    Room(bytes.size());
    std::memcpy(text_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void PutNumber(std::int32_t number) {
    Room(kLongestNumber);
    char* const at = text_.data() + used_;
    used_ += static_cast<std::size_t>(std::to_chars(at, at + kLongestNumber, number).ptr - at);
  }

  std::string Take() {
    text_.resize(used_);
    return std::move(text_);
  }

 private:
  static constexpr std::size_t kLongestNumber = 11;  // "-2147483648"
  static constexpr std::size_t kStep = 64 * 1024;

  void Room(std::size_t bytes) {
    if (text_.size() - used_ < bytes) [[unlikely]] Lengthen(bytes);
  }
  // Out of line: the writes above stay small enough to be written in place.
  [[gnu::noinline]] void Lengthen(std::size_t bytes) {
    text_.resize(used_ + std::max(bytes, kStep));
  }

  std::string text_;  // its first used_ bytes are the document
  std::size_t used_ = 0;
};

// One value as both forms write it: flags as true/false, numbers in decimal, texts converted
// from code page 932 and quoted the form's own way.
template <class PutText>
void PutValue(const TableValue& value, const TextDecoder& decode, Document& out,
              PutText putText) {
  switch (value.kind) {
    case TableValueKind::kText:
      putText(decode(value.text), out);
      break;
    case TableValueKind::kNumber:
      out.PutNumber(value.number);
      break;
    case TableValueKind::kFlag:
      out.Put(value.flag ? std::string_view("true") : std::string_view("false"));
      break;
  }
}

// --- CSV --------------------------------------------------------------------------------------

bool NeedsCsvQuotes(std::string_view utf8) {
  for (const char c : utf8) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

template <class Out>
void PutCsvField(std::string_view utf8, Out& out) {
  if (!NeedsCsvQuotes(utf8)) {
    out.Put(utf8);
    return;
  }
  out.Put('"');
  for (const char c : utf8) {
    if (c == '"') out.Put('"');
    out.Put(c);
  }
  out.Put('"');
}

class CsvWriter {
 public:
  CsvWriter(const std::vector<TableColumn>& all, std::span<const std::size_t> columns,
            const TextDecoder& decode, Document& out)
      : all_(all), columns_(columns), decode_(decode), out_(out) {}

  void Header() {
    out_.Put(kBom);
    const std::vector<TableColumn>& all = all_;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i > 0) out_.Put(',');
      PutCsvField(all[columns_[i]].name, out_);
    }
    out_.Put("\r\n");
  }

  void Row(const std::vector<TableValue>& row) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i > 0) out_.Put(',');
      PutValue(row[columns_[i]], decode_, out_, PutCsvField<Document>);
    }
    out_.Put("\r\n");
  }

 private:
  const std::vector<TableColumn>& all_;
  std::span<const std::size_t> columns_;
  const TextDecoder& decode_;
  Document& out_;
};

// --- JSON -------------------------------------------------------------------------------------

bool NeedsJsonEscape(char c) {
  return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

template <class Out>
void PutJsonString(std::string_view utf8, Out& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.Put('"');
  if (std::none_of(utf8.begin(), utf8.end(), NeedsJsonEscape)) {
    out.Put(utf8);
    out.Put('"');
    return;
  }
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.Put('\\');
      out.Put(c);
    } else if (byte < 0x20) {
      out.Put("\\u00");
      out.Put(kHex[byte >> 4]);
      out.Put(kHex[byte & 0xF]);
    } else {
      out.Put(c);
    }
  }
  out.Put('"');
}

class JsonWriter {
 public:
  // `unitsBefore`: how many rows stand before the first one written here.
  JsonWriter(const TableShape& shape, std::span<const std::size_t> columns,
             const TextDecoder& decode, Document& out, std::size_t unitsBefore = 0)
      : shape_(shape), columns_(columns), decode_(decode), out_(out), units_(unitsBefore) {}

  void Begin(const TableSources& sources) {
    out_.Put("{\n  \"unitFile\": ");
    PutJsonString(sources.unitFile, out_);
    out_.Put(",\n  \"weaponFile\": ");
    PutJsonString(sources.weaponFile, out_);
    out_.Put(",\n  ");
    PutJsonString(shape_.rowsKey, out_);
    out_.Put(": [");
  }

  // One unit: the keys in column order, one a line; the weapon rows, one object a line, stand
  // where the first weapon row's columns stand.
  void Unit(const std::vector<TableValue>& row) {
    out_.Put(units_++ == 0 ? "\n    {" : ",\n    {");
    const std::vector<TableColumn>& all = shape_.columns;
    bool firstKey = true;
    int openRow = 0;  // the weapon row whose object is open, 0 for none
    for (const std::size_t i : columns_) {
      const TableColumn& column = all[i];
      if (column.weaponRow == 0) {
        if (openRow != 0) out_.Put("}\n      ]");
        openRow = 0;
        Key(column.name, firstKey);
        Value(row[i]);
        continue;
      }
      if (openRow == 0) {
        Key(kWeaponRowsKey, firstKey);
        out_.Put("[\n        {");
      } else if (column.weaponRow != openRow) {
        out_.Put("},\n        {");
      } else {
        out_.Put(", ");
      }
      openRow = column.weaponRow;
      PutJsonString(column.rowName, out_);
      out_.Put(": ");
      Value(row[i]);
    }
    if (openRow != 0) out_.Put("}\n      ]");
    out_.Put("\n    }");
  }

  void End(bool anyUnits) { out_.Put(anyUnits ? "\n  ]\n}\n" : "]\n}\n"); }

 private:
  void Key(std::string_view name, bool& first) {
    out_.Put(first ? "\n      " : ",\n      ");
    first = false;
    PutJsonString(name, out_);
    out_.Put(": ");
  }

  void Value(const TableValue& value) { PutValue(value, decode_, out_, PutJsonString<Document>); }

  const TableShape& shape_;
  std::span<const std::size_t> columns_;
  const TextDecoder& decode_;
  Document& out_;
  std::size_t units_;
};

// Rows in either form: the head, the rows, the tail, written apart so that runs of rows made
// side by side can be joined between one head and one tail.
class TableWriter {
 public:
  TableWriter(TableFormat format, std::span<const std::size_t> columns, const TextDecoder& decode,
              Document& out, std::size_t rowsBefore = 0)
      : TableWriter(UnitTableShape(), format, columns, decode, out, rowsBefore) {}
  TableWriter(const TableShape& shape, TableFormat format, std::span<const std::size_t> columns,
              const TextDecoder& decode, Document& out, std::size_t rowsBefore = 0)
      : format_(format),
        csv_(shape.columns, columns, decode, out),
        json_(shape, columns, decode, out, rowsBefore) {}

  void Head(const TableSources& sources) {
    if (format_ == TableFormat::kCsv) {
      csv_.Header();
    } else {
      json_.Begin(sources);
    }
  }
  void Row(const std::vector<TableValue>& row) {
    if (format_ == TableFormat::kCsv) {
      csv_.Row(row);
    } else {
      json_.Unit(row);
    }
  }
  void Tail(bool anyRows) {
    if (format_ == TableFormat::kJson) json_.End(anyRows);
  }

 private:
  TableFormat format_;
  CsvWriter csv_;
  JsonWriter json_;
};

// About a kilobyte of CSV a unit, four of JSON; room made ahead spares the copies of a growing
// buffer.
std::size_t ExpectedLength(TableFormat format, std::size_t rows) {
  return rows * (format == TableFormat::kCsv ? 1024 : 4096) + 4096;
}

const std::vector<std::size_t>& EveryColumn() {
  static const std::vector<std::size_t> every = [] {
    std::vector<std::size_t> columns(TableColumns().size());
    for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = i;
    return columns;
  }();
  return every;
}

// A large unit list is written in runs of units, each formatted on a thread of its own into a
// piece of its own; the pieces one after another are the bytes one run gives. A run is worth its
// thread from a few hundred units on.
constexpr std::size_t kUnitsPerRun = 256;
constexpr std::size_t kMostRuns = 8;

std::size_t RunsFor(std::size_t units) {
  const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(units / kUnitsPerRun, 1, std::min(threads, kMostRuns));
}

// Units [first, last) of the list, written with `writer`.
void WriteUnits(const DataSet& dataSet, const WeaponIndex& weapons, std::size_t first,
                std::size_t last, TableWriter& writer) {
  UnitTableWalk walk(dataSet, weapons, static_cast<std::int32_t>(first));
  std::vector<TableValue> row;
  for (std::size_t unit = first; unit < last && walk.NextRow(row); ++unit) writer.Row(row);
}

// A string written to as the document is.
struct StringOut {
  std::string& text;
  void Put(char c) { text.push_back(c); }
  void Put(std::string_view bytes) { text.append(bytes); }
};

}  // namespace

void AppendCsvField(std::string_view utf8, std::string& out) {
  StringOut to{out};
  PutCsvField(utf8, to);
}

void AppendJsonString(std::string_view utf8, std::string& out) {
  StringOut to{out};
  PutJsonString(utf8, to);
}

std::string FormatTableRows(TableFormat format, std::span<const std::size_t> columns,
                            const TableRowSource& next, const TableSources& sources,
                            const TextDecoder& decode, std::size_t rowsHint) {
  return FormatTableRows(UnitTableShape(), format, columns, next, sources, decode, rowsHint);
}

std::string FormatTableRows(const TableShape& shape, TableFormat format,
                            std::span<const std::size_t> columns, const TableRowSource& next,
                            const TableSources& sources, const TextDecoder& decode,
                            std::size_t rowsHint) {
  Document out(ExpectedLength(format, rowsHint));
  TableWriter writer(shape, format, columns, decode, out);
  writer.Head(sources);
  std::vector<TableValue> row;
  bool anyRows = false;
  while (next(row)) {
    writer.Row(row);
    anyRows = true;
  }
  writer.Tail(anyRows);
  return out.Take();
}

TableText FormatUnitTableInPieces(TableFormat format, const DataSet& dataSet,
                                  const TableSources& sources, const TextDecoder& decode,
                                  std::size_t runs) {
  const std::size_t units = dataSet.Catalog().units.size();
  if (runs == 0) runs = RunsFor(units);
  runs = std::clamp<std::size_t>(runs, 1, std::max<std::size_t>(units, 1));
  const WeaponIndex weapons(dataSet.WeaponView());
  const auto firstOf = [&](std::size_t run) { return units * run / runs; };

  // The head and the tail are pieces of their own, around one piece per run.
  TableText pieces(runs + 2);
  const auto writeRun = [&](std::size_t run, const TextDecoder& runDecode) {
    Document piece(ExpectedLength(format, firstOf(run + 1) - firstOf(run)));
    TableWriter writer(format, EveryColumn(), runDecode, piece, firstOf(run));
    WriteUnits(dataSet, weapons, firstOf(run), firstOf(run + 1), writer);
    pieces[run + 1] = piece.Take();
  };
  // Runs 1 on each on a thread, with a copy of the decoder of its own (a decoder keeps what it
  // converted); run 0 here, and here too any run the system would give no thread.
  std::vector<std::thread> threads;
  std::size_t run = 1;
  for (; run < runs; ++run) {
    try {
      threads.emplace_back([&writeRun, run, runDecode = decode] { writeRun(run, runDecode); });
    } catch (const std::system_error&) {
      break;
    }
  }
  writeRun(0, decode);
  for (; run < runs; ++run) writeRun(run, decode);
  for (std::thread& thread : threads) thread.join();

  Document head(4096);
  TableWriter(format, EveryColumn(), decode, head).Head(sources);
  pieces.front() = head.Take();
  Document tail(64);
  TableWriter(format, EveryColumn(), decode, tail).Tail(units > 0);
  pieces.back() = tail.Take();
  return pieces;
}

std::string Joined(const TableText& pieces) {
  std::size_t length = 0;
  for (const std::string& piece : pieces) length += piece.size();
  std::string joined;
  joined.reserve(length);
  for (const std::string& piece : pieces) joined += piece;
  return joined;
}

std::string FormatUnitTable(TableFormat format, const DataSet& dataSet,
                            const TableSources& sources, const TextDecoder& decode) {
  return Joined(FormatUnitTableInPieces(format, dataSet, sources, decode));
}

}  // namespace qb
