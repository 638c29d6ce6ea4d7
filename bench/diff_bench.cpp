// The differences of two data sets at the largest size: the largest set against a mod of it
// (1 % of the units changed, 10 inserted, 10 removed, 5 weapons changed) and against a set that
// matches nothing of it (every unit paired by position, every value changed), from two loaded
// data sets to the rows made; at the first quarter, the first half and the whole of both unit
// files (with the whole weapon files); and 30,000 units of one name against the same with the
// first and the last renamed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "bench_data.h"
#include "core/data/data_set_files.h"
#include "core/export/data_set_diff.h"
#include "core/sheet/data_set.h"

namespace qb::bench {
namespace {

// The data set in `folder` with only the first `parts` quarters of its unit file's lines.
DataSet ReadPart(const std::filesystem::path& folder, int parts) {
  FileImage unit(kUnitImageCapacity);
  FileImage weapon(kWeaponImageCapacity);
  ReadDataFiles(folder / "weapon.dat", folder, unit, weapon);
  std::int32_t lines = 0;
  for (std::int32_t i = 0; i < unit.length; ++i) lines += unit.Buffer()[i] == '\n';
  const std::int32_t keep = lines * parts / 4;
  std::int32_t seen = 0;
  for (std::int32_t i = 0; i < unit.length; ++i) {
    if (unit.Buffer()[i] == '\n' && ++seen == keep) {
      unit.length = i + 1;
      break;
    }
  }
  DataSet dataSet(std::move(unit), std::move(weapon));
  dataSet.BuildCatalog();
  return dataSet;
}

void Diff(benchmark::State& state, const char* other) {
  const int parts = static_cast<int>(state.range(0));
  const DataSet before = ReadPart(DataFolder(), parts);
  const DataSet after = ReadPart(DataFolder() / other, parts);
  std::size_t rows = 0;
  for (auto _ : state) {
    const DataSetDiff diff = DiffDataSets(before, after);
    rows = diff.rows.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["units"] = static_cast<double>(after.Catalog().units.size());
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_DiffAgainstAMod(benchmark::State& state) { Diff(state, "mod"); }
void BM_DiffAgainstAnUnrelatedSet(benchmark::State& state) { Diff(state, "other"); }

// 30,000 units of one name against the same with the first and the last renamed.
void BM_DiffThirtyThousandOfOneName(benchmark::State& state) {
  const std::filesystem::path folder = DataFolder() / "one-name";
  const DataSet before = ReadPart(folder / "before", 4);
  const DataSet after = ReadPart(folder / "after", 4);
  std::size_t rows = 0;
  for (auto _ : state) {
    const DataSetDiff diff = DiffDataSets(before, after);
    rows = diff.rows.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["units"] = static_cast<double>(after.Catalog().units.size());
  state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_DiffAgainstAMod)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffAgainstAnUnrelatedSet)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffThirtyThousandOfOneName)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb::bench
