// The real main window on Qt's offscreen platform at the largest data set: File > Open to the
// pushed sheet, choosing the last unit, and the window's start. Peak memory is reported beside.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <memory>

#include "app/main_window/unit_viewer_dialog.h"
#include "bench_data.h"
#include "platform/codec.h"
#include "platform/file_open_dialog.h"
#include "window_bench_support.h"

namespace qb::bench {
namespace {

FileOpenChoice LargestUnitFile() { return {DataFolder() / "weapon.dat"}; }

std::unique_ptr<UnitViewerDialog> ShownWindow() {
  auto window = std::make_unique<UnitViewerDialog>();
  window->ShowModeless();
  Settle();
  return window;
}

void BM_StartToShownWindow(benchmark::State& state) {
  App();
  for (auto _ : state) {
    auto window = ShownWindow();
    benchmark::DoNotOptimize(window.get());
    state.PauseTiming();
    window.reset();
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond);

// To the pushed sheet: list 1008 and every value list filled, the first unit's fields pushed
// into their controls. With `paint`, the window's repaint that follows is measured too.
void OpenLargestDataSet(benchmark::State& state, bool paint) {
  App();
  auto window = ShownWindow();
  for (auto _ : state) {
    AnswerNextFileOpenDialog(LargestUnitFile());
    window->OnFileOpen();
    if (paint) {
      Settle();
    } else {
      state.PauseTiming();
      Settle();
      state.ResumeTiming();
    }
  }
  state.counters["units"] = window->ItemAs<QListWidget>(kUnitList)->count();
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK_CAPTURE(OpenLargestDataSet, ToPushedSheet, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenLargestDataSet, ToPaintedWindow, true)->Unit(benchmark::kMillisecond);

// Choosing the last unit: the longest walk and five weapon lookups over the whole weapon file.
// Each choice follows unit 0, so that the whole sheet changes.
void ChooseLastUnit(benchmark::State& state, bool paint) {
  App();
  auto window = ShownWindow();
  AnswerNextFileOpenDialog(LargestUnitFile());
  window->OnFileOpen();
  Settle();
  const auto last = static_cast<std::int32_t>(window->Catalog().units.size()) - 1;
  for (auto _ : state) {
    window->SelectUnit(last);
    if (paint) Settle();
    state.PauseTiming();
    Settle();
    window->SelectUnit(0);
    Settle();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK_CAPTURE(ChooseLastUnit, ToPushedSheet, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChooseLastUnit, ToPaintedWindow, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb::bench
