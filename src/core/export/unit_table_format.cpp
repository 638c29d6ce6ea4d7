#include "core/export/unit_table_format.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "core/export/csv_writer.h"
#include "core/export/json_writer.h"
#include "core/export/runs_side_by_side.h"
#include "core/export/unit_table.h"
#include "core/sheet/weapon_index.h"

namespace qb {
namespace {

// Rows in either form: the head, the rows, the tail, written apart so that runs of rows made
// side by side can be joined between one head and one tail.
class TableWriter {
 public:
  TableWriter(TableFormat format, std::span<const std::size_t> columns, const TextDecoder& decode,
              TableBuffer& out, std::size_t rowsBefore = 0)
      : TableWriter(UnitTableShape(), format, columns, decode, out, rowsBefore) {}
  TableWriter(const TableShape& shape, TableFormat format, std::span<const std::size_t> columns,
              const TextDecoder& decode, TableBuffer& out, std::size_t rowsBefore = 0)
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
  DataSetWalk walk(dataSet, weapons, static_cast<std::int32_t>(first));
  Presentation shown;
  std::vector<TableValue> row;
  for (std::size_t unit = first; unit < last && NextTableRow(walk, shown, row); ++unit) {
    writer.Row(row);
  }
}

TableText UnitTablePieces(TableFormat format, const DataSet& dataSet, const TableSources& sources,
                          const TextDecoder& decode, std::size_t runs) {
  const std::size_t units = dataSet.Catalog().units.size();
  if (runs == 0) runs = RunsFor(units);
  runs = std::clamp<std::size_t>(runs, 1, std::max<std::size_t>(units, 1));
  const WeaponIndex weapons(dataSet.WeaponView());
  const auto firstOf = [&](std::size_t run) { return units * run / runs; };

  // The head and the tail are pieces of their own, around one piece per run. A decoder keeps
  // what it converted: each run has a copy of its own, made here before any run starts.
  TableText pieces(runs + 2);
  const std::vector<TextDecoder> decoders(runs, decode);
  const std::exception_ptr failure = RunSideBySide(runs, [&](std::size_t run) {
    TableBuffer piece(ExpectedLength(format, firstOf(run + 1) - firstOf(run)));
    TableWriter writer(format, EveryColumn(), decoders[run], piece, firstOf(run));
    WriteUnits(dataSet, weapons, firstOf(run), firstOf(run + 1), writer);
    pieces[run + 1] = piece.Take();
  });
  if (failure) std::rethrow_exception(failure);

  TableBuffer head(4096);
  TableWriter(format, EveryColumn(), decode, head).Head(sources);
  pieces.front() = head.Take();
  TableBuffer tail(64);
  TableWriter(format, EveryColumn(), decode, tail).Tail(units > 0);
  pieces.back() = tail.Take();
  return pieces;
}

std::string TableRows(const TableShape& shape, TableFormat format,
                      std::span<const std::size_t> columns, const TableRowSource& next,
                      const TableSources& sources, const TextDecoder& decode,
                      std::size_t rowsHint) {
  TableBuffer out(ExpectedLength(format, rowsHint));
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

// What a decoder, a row source or an allocation throws while a table is made ends here: the
// program's callers report a table that could not be made, as they report one that could not be
// written.
template <class Make>
auto Whole(const Make& make) -> std::optional<decltype(make())> {
  try {
    return make();
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> FormatTableRows(TableFormat format, std::span<const std::size_t> columns,
                                           const TableRowSource& next, const TableSources& sources,
                                           const TextDecoder& decode, std::size_t rowsHint) {
  return FormatTableRows(UnitTableShape(), format, columns, next, sources, decode, rowsHint);
}

std::optional<std::string> FormatTableRows(const TableShape& shape, TableFormat format,
                                           std::span<const std::size_t> columns,
                                           const TableRowSource& next, const TableSources& sources,
                                           const TextDecoder& decode, std::size_t rowsHint) {
  return Whole([&] { return TableRows(shape, format, columns, next, sources, decode, rowsHint); });
}

std::optional<TableText> FormatUnitTableInPieces(TableFormat format, const DataSet& dataSet,
                                                 const TableSources& sources,
                                                 const TextDecoder& decode, std::size_t runs) {
  return Whole([&] { return UnitTablePieces(format, dataSet, sources, decode, runs); });
}

std::string Joined(const TableText& pieces) {
  std::size_t length = 0;
  for (const std::string& piece : pieces) length += piece.size();
  std::string joined;
  joined.reserve(length);
  for (const std::string& piece : pieces) joined += piece;
  return joined;
}

std::optional<std::string> FormatUnitTable(TableFormat format, const DataSet& dataSet,
                                           const TableSources& sources, const TextDecoder& decode) {
  return Whole([&] { return Joined(UnitTablePieces(format, dataSet, sources, decode, 0)); });
}

}  // namespace qb
