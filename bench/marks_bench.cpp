// The marks of a mod's changes in ユニット一覧 on Qt's offscreen platform at the largest data set:
// the set on show is its mod (1 % of the units changed, 10 inserted, 10 removed, 5 weapons
// changed) or a set that matches nothing of it (every unit paired by position, every value
// changed), the largest set the one before the change, held by the host for 差分 (opened once,
// which makes the differences) and the table. The table opened with the marks to its painted
// window (the differences reused, not made again), a scroll step of the marked table, and 変更のみ
// switched, each to the painted table.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QScrollBar>
#include <memory>

#include "app/main_window/unit_viewer_dialog.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/table_change_marks.h"
#include "app/windows/parts/table_marks_bar.h"
#include "app/windows/unit_table/unit_table_window.h"
#include "app/windows/window_host.h"
#include "bench_data.h"
#include "window_bench_support.h"

namespace qb::bench {
namespace {

// Runs the event loop until it is idle: a view lays its rows out on a zero timer and asks for
// its paint from there.
void SettlePainted() { QCoreApplication::processEvents(QEventLoop::AllEvents, 1000); }

// The main window with `shown` ("mod" or "other") open and 差分 open against the largest set.
std::unique_ptr<UnitViewerDialog> OpenCompared(const char* shown) {
  App();
  auto window = std::make_unique<UnitViewerDialog>();
  window->ShowModeless();
  window->OpenDataSet(DataFolder() / shown / "weapon.dat");
  Settle();
  WindowHost::Of(*window)->CompareWith(DataFolder() / "weapon.dat");
  SettlePainted();
  return window;
}

UnitTableWindow* OpenTable(UnitViewerDialog& window) {
  auto* table = qobject_cast<UnitTableWindow*>(WindowHost::Of(window)->Open(WindowId::kUnitTable));
  SettlePainted();
  return table;
}

// 表示 > ユニット一覧 with the marks of the differences 差分 made, to the painted window.
void OpenedWithMarks(benchmark::State& state, const char* shown) {
  auto window = OpenCompared(shown);
  WindowHost& host = *WindowHost::Of(*window);
  const int made = host.DifferencesMade();
  int marked = 0;
  for (auto _ : state) {
    UnitTableWindow* table = OpenTable(*window);
    state.PauseTiming();
    marked = 0;
    const TableChangeMarks* marks = table->MarksBar().Marks();
    for (int unit = 0; marks != nullptr && unit < marks->Rows(); ++unit)
      marked += marks->Marked(unit) ? 1 : 0;
    table->close();
    SettlePainted();
    state.ResumeTiming();
  }
  state.counters["marked_units"] = marked;
  // 0: the table took the differences the host holds.
  state.counters["differences_made_again"] = host.DifferencesMade() - made;
}
BENCHMARK_CAPTURE(OpenedWithMarks, AMod, "mod")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenedWithMarks, AnUnrelatedSet, "other")->Unit(benchmark::kMillisecond);

// One page down (back to the top past the last), to the painted table.
void ScrollStep(benchmark::State& state, const char* shown) {
  auto window = OpenCompared(shown);
  UnitTableWindow* table = OpenTable(*window);
  QScrollBar* bar = table->MainView()->verticalScrollBar();
  for (auto _ : state) {
    if (bar->value() >= bar->maximum()) {
      bar->setValue(0);
    } else {
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
    SettlePainted();
  }
  state.counters["rows"] = table->Shown().rowCount();
}
BENCHMARK_CAPTURE(ScrollStep, AMod, "mod")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScrollStep, AnUnrelatedSet, "other")->Unit(benchmark::kMillisecond);

// 変更のみ ticked or cleared, to the painted table.
void ChangesOnlySwitched(benchmark::State& state, const char* shown) {
  auto window = OpenCompared(shown);
  UnitTableWindow* table = OpenTable(*window);
  QCheckBox* box = table->MarksBar().ChangesOnlyBox();
  int onlyChanged = 0;
  for (auto _ : state) {
    box->click();
    SettlePainted();
    if (box->isChecked()) onlyChanged = table->Shown().rowCount();
  }
  state.counters["rows_changed"] = onlyChanged;
}
BENCHMARK_CAPTURE(ChangesOnlySwitched, AMod, "mod")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangesOnlySwitched, AnUnrelatedSet, "other")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb::bench
