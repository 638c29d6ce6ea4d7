// The core steps at the largest data set, each beside its floor: one memchr pass over the bytes
// the step has to look at, timed in the same run. The "ratio" column is the step's time over
// its floor's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench_data.h"
#include "core/data/data_set_files.h"
#include "core/data/file_image.h"
#include "core/data/unit_catalog.h"
#include "core/sheet/data_set.h"

namespace qb::bench {
namespace {

struct DataSet {
  FileImage unit{kUnitImageCapacity};
  FileImage weapon{kWeaponImageCapacity};
  UnitCatalog catalog;

  DataSet() {
    ReadDataFiles(DataFolder() / "weapon.dat", DataFolder(), unit, weapon);
    catalog = BuildCatalog(unit.View(), weapon.View());
  }
};

DataSet& Data() {
  static DataSet data;
  return data;
}

// Lines counted with memchr over `bytes`: the least any step that looks at them can cost.
std::size_t MemchrPass(const char* bytes, std::size_t length) {
  std::size_t lines = 0;
  const char* end = bytes + length;
  for (const char* at = bytes; at < end;) {
    const void* hit = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    if (!hit) break;
    at = static_cast<const char*>(hit) + 1;
    ++lines;
  }
  return lines;
}

// Median time of `passes` over the given byte ranges, in nanoseconds.
double FloorNanoseconds(const std::vector<ImageView>& ranges) {
  std::vector<double> times;
  for (int run = 0; run < 51; ++run) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t lines = 0;
    for (const ImageView& r : ranges)
      lines += MemchrPass(r.bytes, static_cast<std::size_t>(r.length));
    benchmark::DoNotOptimize(lines);
    times.push_back(
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

// The reporter (bench_main.cpp) divides the step's time by this floor into the "ratio" column.
void ReportFloor(benchmark::State& state, double floorNs) { state.counters["floor_ns"] = floorNs; }

void BM_ReadDataFiles(benchmark::State& state) {
  DataSet& data = Data();
  FileImage unit(kUnitImageCapacity);
  FileImage weapon(kWeaponImageCapacity);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ReadDataFiles(DataFolder() / "weapon.dat", DataFolder(), unit, weapon));
  }
  ReportFloor(state, FloorNanoseconds({data.unit.View(), data.weapon.View()}));
}
BENCHMARK(BM_ReadDataFiles)->Unit(benchmark::kMicrosecond);

void BM_BuildCatalog(benchmark::State& state) {
  DataSet& data = Data();
  for (auto _ : state) {
    UnitCatalog catalog = BuildCatalog(data.unit.View(), data.weapon.View());
    benchmark::DoNotOptimize(catalog.units.data());
  }
  state.counters["units"] = static_cast<double>(data.catalog.units.size());
  ReportFloor(state, FloorNanoseconds({data.unit.View(), data.weapon.View()}));
}
BENCHMARK(BM_BuildCatalog)->Unit(benchmark::kMicrosecond);

// The last unit as the window shows it: the longest walk through the unit image, and five
// weapon lookups that each scan the whole weapon image.
void BM_ShowLastUnit(benchmark::State& state) {
  DataSet& data = Data();
  qb::DataSet opened;
  opened.AllocateImages();
  opened.Load(DataFolder() / "weapon.dat", DataFolder());
  opened.BuildCatalog();
  const auto last = static_cast<std::int32_t>(data.catalog.units.size()) - 1;
  for (auto _ : state) {
    Presentation shown;
    opened.Show(last, WeaponScan(opened.WeaponView()), shown);
    benchmark::DoNotOptimize(shown.pictureNumber);
  }
  const ImageView w = data.weapon.View();
  ReportFloor(state, FloorNanoseconds({data.unit.View(), w, w, w, w, w}));
}
BENCHMARK(BM_ShowLastUnit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qb::bench
