// The export of the whole unit table at the largest data set, and at its first quarter and half
// (the same weapon file), to show that its time grows with the number of units and no faster.
// Each size is timed beside its floor, one memchr pass over the bytes the export reads.
#include <benchmark/benchmark.h>

#include <QDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/data_check_command.h"
#include "app/cli/table_export.h"
#include "app/document/document_findings.h"
#include "bench_data.h"
#include "core/data/data_set_files.h"
#include "core/data/file_image.h"
#include "core/export/unit_table.h"
#include "core/sheet/data_set_document.h"
#include "core/sheet/weapon_index.h"

namespace qb::bench {
namespace {

struct Files {
  FileImage unit{kUnitImageCapacity};
  FileImage weapon{kWeaponImageCapacity};
  Files() { ReadDataFiles(DataFolder() / "weapon.dat", DataFolder(), unit, weapon); }
  static Files& Read() {
    static Files files;
    return files;
  }
};

FileImage Copy(ImageView view) {
  FileImage image(view.length > 0 ? view.length : 1);
  if (view.length > 0)
    std::memcpy(image.Buffer(), view.bytes, static_cast<std::size_t>(view.length));
  image.length = view.length;
  image.loaded = true;
  return image;
}

// The unit image cut after the line that ends the first `parts`-th of its bytes.
ImageView Part(const FileImage& image, int parts) {
  const ImageView whole = image.View();
  if (parts <= 1) return whole;
  const char* cut = static_cast<const char*>(
      std::memchr(whole.bytes + whole.length / parts, '\n',
                  static_cast<std::size_t>(whole.length - whole.length / parts)));
  return {whole.bytes, cut ? static_cast<std::int32_t>(cut - whole.bytes + 1) : whole.length};
}

std::size_t Lines(ImageView view) {
  std::size_t lines = 0;
  const char* end = view.bytes + view.length;
  for (const char* at = view.bytes; at < end;) {
    const void* hit = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    if (!hit) break;
    at = static_cast<const char*>(hit) + 1;
    ++lines;
  }
  return lines;
}

double FloorNanoseconds(ImageView units, ImageView weapons) {
  std::vector<double> times;
  for (int run = 0; run < 51; ++run) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Lines(units) + Lines(weapons));
    times.push_back(
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

// state.range(0): the part of the unit file (4: its first quarter, 2: its first half, 1: all).
void Export(benchmark::State& state, TableFormat format) {
  Files& data = Files::Read();
  const ImageView units = Part(data.unit, static_cast<int>(state.range(0)));
  qb::DataSet dataSet(Copy(units), Copy(data.weapon.View()));
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The catalog is built anew each time, as the export does once it has read the files.
    dataSet.BuildCatalog();
    const std::optional<qb::TableText> text =
        ExportText(format, dataSet, {"weapon.dat", "warm.dat"});
    if (!text) {
      state.SkipWithError("the table could not be made");
      return;
    }
    bytes = 0;
    for (const std::string& piece : *text) bytes += piece.size();
    benchmark::DoNotOptimize(text->data());
  }
  state.counters["unit_lines"] = static_cast<double>(Lines(units));
  state.counters["out_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["floor_ns"] = FloorNanoseconds(units, data.weapon.View());
}

void BM_ExportCsv(benchmark::State& state) { Export(state, TableFormat::kCsv); }
void BM_ExportJson(benchmark::State& state) { Export(state, TableFormat::kJson); }
BENCHMARK(BM_ExportCsv)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportJson)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// Every unit's values of the whole largest data set, without text conversion or formatting: what
// a view of all units needs once per opened data set.
void BM_EveryUnitsValues(benchmark::State& state) {
  Files& data = Files::Read();
  qb::DataSet dataSet(Copy(data.unit.View()), Copy(data.weapon.View()));
  dataSet.BuildCatalog();
  std::size_t values = 0;
  for (auto _ : state) {
    const WeaponIndex weapons(dataSet.WeaponView());
    DataSetWalk walk(dataSet, weapons);
    Presentation shown;
    std::vector<std::vector<TableValue>> rows;
    rows.reserve(dataSet.Catalog().units.size());
    while (walk.Next(shown)) TableRow(shown, dataSet.Catalog(), rows.emplace_back());
    values = rows.size() * TableColumns().size();
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["values"] = static_cast<double>(values);
}
BENCHMARK(BM_EveryUnitsValues)->Unit(benchmark::kMillisecond);

// The same walk with one row reused: the presentations and their values without keeping them.
void BM_EveryUnitsValuesInOneRow(benchmark::State& state) {
  Files& data = Files::Read();
  qb::DataSet dataSet(Copy(data.unit.View()), Copy(data.weapon.View()));
  dataSet.BuildCatalog();
  for (auto _ : state) {
    const WeaponIndex weapons(dataSet.WeaponView());
    DataSetWalk walk(dataSet, weapons);
    Presentation shown;
    std::vector<TableValue> row;
    while (walk.Next(shown)) TableRow(shown, dataSet.Catalog(), row);
    benchmark::DoNotOptimize(row.data());
  }
}
BENCHMARK(BM_EveryUnitsValuesInOneRow)->Unit(benchmark::kMillisecond);

// The whole command as a player runs it, but in process: both files read, the table written to
// a file outside the data's folder, which is never written (through a temporary file renamed into
// place).
void BM_ExportCommandCsv(benchmark::State& state) {
  CommandLine command;
  command.action = CommandAction::kExport;
  command.format = TableFormat::kCsv;
  command.file = std::filesystem::absolute(DataFolder() / "weapon.dat");
  command.output = std::filesystem::temp_directory_path() / "quillbrook-bench-export.csv";
  for (auto _ : state) benchmark::DoNotOptimize(RunExport(command));
  std::error_code error;
  std::filesystem::remove(command.output, error);
}
BENCHMARK(BM_ExportCommandCsv)->Unit(benchmark::kMillisecond);

// The data check of the whole largest data set, in process, once it is open: every unit's line
// and weapon slots, every weapon line, the pictures, the texts of the findings in UTF-8.
void BM_DataCheck(benchmark::State& state) {
  LoadOutcome outcome = LoadOutcome::kOk;
  const auto document = DataSetDocument::Read(DataFolder() / "weapon.dat", outcome);
  std::size_t findings = 0;
  for (auto _ : state) findings = CheckDocument(*document).size();
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["units"] = static_cast<double>(document->Data().Catalog().units.size());
}
BENCHMARK(BM_DataCheck)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb::bench
