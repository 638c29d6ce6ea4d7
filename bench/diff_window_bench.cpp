// The window 差分 on Qt's offscreen platform at the largest data set: the earlier set (the
// largest) compared with the set on show, a mod of it (1 % of the units changed, 10 inserted,
// 10 removed, 5 weapons changed) or a set that matches nothing of it (every unit paired by
// position, every value changed). The file chosen to the painted window, a keystroke in the
// filter, a scroll to the last row, and the peak memory of both sets with the window open.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <memory>

#include "app/main_window/unit_viewer_dialog.h"
#include "app/windows/differences/data_set_diff_window.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/window_host.h"
#include "bench_data.h"
#include "window_bench_support.h"

namespace qb::bench {
namespace {

// Runs the event loop until it is idle: a view lays its rows out on a zero timer and asks for
// its paint from there.
void SettlePainted() { QCoreApplication::processEvents(QEventLoop::AllEvents, 1000); }

// The main window with `shown` ("mod" or "other", beside the largest set) open.
std::unique_ptr<UnitViewerDialog> OpenWindow(const char* shown) {
  App();
  auto window = std::make_unique<UnitViewerDialog>();
  window->ShowModeless();
  window->OpenDataSet(DataFolder() / shown / "weapon.dat");
  Settle();
  return window;
}

// The file chosen in the dialog (its answer given), to the painted window.
DataSetDiffWindow* Compare(UnitViewerDialog& window) {
  DataSetDiffWindow* diff = qobject_cast<DataSetDiffWindow*>(
      WindowHost::Of(window)->CompareWith(DataFolder() / "weapon.dat"));
  SettlePainted();
  return diff;
}

// First, with nothing opened before it in the process: both sets unrelated, every value a row.
void BM_DiffWindowMemory(benchmark::State& state) {
  auto window = OpenWindow("other");
  const double before = PeakMegabytes();
  for (auto _ : state) benchmark::DoNotOptimize(Compare(*window));
  state.counters["viewer_peak_MB"] = before;
  state.counters["extra_peak_MB"] = PeakMegabytes() - before;
}
BENCHMARK(BM_DiffWindowMemory)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

void ChosenToPainted(benchmark::State& state, const char* shown) {
  auto window = OpenWindow(shown);
  for (auto _ : state) {
    DataSetDiffWindow* diff = Compare(*window);
    state.PauseTiming();
    state.counters["rows"] = diff->Shown(DiffSubject::kUnit).rowCount();
    diff->close();
    SettlePainted();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(ChosenToPainted, AMod, "mod")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChosenToPainted, AnUnrelatedSet, "other")->Unit(benchmark::kMillisecond);

// "7" typed into the units' empty filter (on 名前, or on every column), to the painted table.
void FilterKeystroke(benchmark::State& state, const char* shown, bool allColumns) {
  auto window = OpenWindow(shown);
  DataSetDiffWindow* diff = Compare(*window);
  QLineEdit* edit = diff->Filter(DiffSubject::kUnit)->Edit();
  if (allColumns) {
    QComboBox* scope = diff->Filter(DiffSubject::kUnit)->Scope();
    scope->setCurrentIndex(scope->findData(TableSortFilterProxy::kAllColumns));
    SettlePainted();
  }
  for (auto _ : state) {
    edit->insert(QStringLiteral("7"));
    SettlePainted();
    state.PauseTiming();
    state.counters["shown"] = diff->Shown(DiffSubject::kUnit).rowCount();
    edit->clear();
    SettlePainted();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(FilterKeystroke, AMod, "mod", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterKeystroke, AnUnrelatedSet, "other", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterKeystroke, AModOnEveryColumn, "mod", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterKeystroke, AnUnrelatedSetOnEveryColumn, "other", true)
    ->Unit(benchmark::kMillisecond);

// From the first row to the last and back, each painted: the rows are made once, not per paint.
void BM_ScrollUnrelatedToTheEnd(benchmark::State& state) {
  auto window = OpenWindow("other");
  DataSetDiffWindow* diff = Compare(*window);
  QTableView* view = diff->View(DiffSubject::kUnit);
  bool down = true;
  for (auto _ : state) {
    if (down) {
      view->scrollToBottom();
    } else {
      view->scrollToTop();
    }
    SettlePainted();
    down = !down;
  }
  state.counters["rows"] = diff->Shown(DiffSubject::kUnit).rowCount();
}
BENCHMARK(BM_ScrollUnrelatedToTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb::bench
