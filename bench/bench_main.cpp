// Benchmarks of the viewer at the largest data set it accepts.
// Usage: <bench> DATA_FOLDER [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench_data.h"

namespace qb::bench {
namespace {

std::filesystem::path gFolder;

// The console table, with each step's time as a ratio to its floor where the step reports one.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> withRatio = runs;
    for (Run& run : withRatio) {
      const auto floor = run.counters.find("floor_ns");
      if (floor == run.counters.end() || run.iterations == 0 || floor->second.value <= 0) continue;
      const double stepNs = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      run.counters["ratio"] = stepNs / floor->second.value;
    }
    ConsoleReporter::ReportRuns(withRatio);
  }
};

}  // namespace

const std::filesystem::path& DataFolder() { return gFolder; }

}  // namespace qb::bench

int main(int argc, char** argv) {
  if (argc < 2 || std::strncmp(argv[1], "--", 2) == 0) {
    std::fprintf(stderr, "usage: %s DATA_FOLDER [benchmark options]\n", argv[0]);
    return 2;
  }
  qb::bench::gFolder = argv[1];
  argv[1] = argv[0];
  ++argv;
  --argc;
  benchmark::Initialize(&argc, argv);
  qb::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
