// 列の統計 in ユニット一覧 over the largest data set on Qt's offscreen platform: the item chosen in
// a column's menu to the end of the panel's paint, for a number column (耐久) and for the name
// column (a value for nearly every unit); the groups by 兵器型 chosen to painted; and the
// statistics alone, without widgets.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <memory>

#include "app/main_window/unit_viewer_dialog.h"
#include "app/windows/parts/column_statistics.h"
#include "app/windows/parts/column_statistics_panel.h"
#include "app/windows/parts/table_window_parts.h"
#include "app/windows/unit_table/unit_table_window.h"
#include "app/windows/window_host.h"
#include "bench_data.h"
#include "core/export/unit_table.h"
#include "window_bench_support.h"

namespace qb::bench {
namespace {

// As the table's benchmarks: the loop run until idle, the views' queued paints done.
void SettlePainted() { QCoreApplication::processEvents(QEventLoop::AllEvents, 1000); }

int ColumnOf(const char* name) {
  for (std::size_t i = 0; i < TableColumns().size(); ++i) {
    if (TableColumns()[i].name == name) return static_cast<int>(i);
  }
  return 0;
}

// The main window with the largest data set open, kept for the process.
UnitViewerDialog& MainWindow() {
  static std::unique_ptr<UnitViewerDialog> window = [] {
    App();
    auto opened = std::make_unique<UnitViewerDialog>();
    opened->ShowModeless();
    opened->OpenDataSet(DataFolder() / "weapon.dat");
    Settle();
    return opened;
  }();
  return *window;
}

UnitTableWindow* OpenTable() {
  auto* opened =
      qobject_cast<UnitTableWindow*>(WindowHost::Of(MainWindow())->Open(WindowId::kUnitTable));
  SettlePainted();
  return opened;
}

// Its unit table, opened once.
UnitTableWindow& Table() {
  static UnitTableWindow* table = OpenTable();
  return *table;
}

void ChooseStatistics(UnitTableWindow& table, int column) {
  const std::unique_ptr<QMenu> menu = table.ColumnMenu(column);
  for (QAction* item : menu->actions()) {
    if (item->text() == QStringLiteral("列の統計(&I)")) item->trigger();
  }
}

// Closed before each step, so that each step opens it as the player does.
void StatisticsOpened(benchmark::State& state, const char* name) {
  UnitTableWindow& table = Table();
  const int column = ColumnOf(name);
  ChooseStatistics(table, column);  // the panel made once, as the first choice makes it
  SettlePainted();
  for (auto _ : state) {
    state.PauseTiming();
    table.Parts().CloseStatistics();
    SettlePainted();
    state.ResumeTiming();
    ChooseStatistics(table, column);
    SettlePainted();
  }
  state.counters["rows"] = table.Parts().statistics->Statistics().count;
  state.counters["values"] = table.Parts().statistics->Statistics().distinct;
}
// The first choice in a window, which makes the panel and widens the window: a new table window
// each time (closed with its panel shut, so that it does not come back open).
void BM_StatisticsFirstOpened(benchmark::State& state) {
  const int column = ColumnOf("耐久");
  for (auto _ : state) {
    state.PauseTiming();
    UnitTableWindow* table = OpenTable();
    state.ResumeTiming();
    ChooseStatistics(*table, column);
    SettlePainted();
    state.PauseTiming();
    table->Parts().CloseStatistics();
    table->close();
    SettlePainted();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StatisticsFirstOpened)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(StatisticsOpened, Durability, "耐久")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StatisticsOpened, Name, "名前")->Unit(benchmark::kMillisecond);

// 兵器型 chosen to group 耐久 by, after 高度.
void BM_GroupsByWeaponType(benchmark::State& state) {
  UnitTableWindow& table = Table();
  ChooseStatistics(table, ColumnOf("耐久"));
  SettlePainted();
  ColumnStatisticsPanel& panel = *table.Parts().statistics;
  for (auto _ : state) {
    state.PauseTiming();
    panel.SetGroupColumn(ColumnOf("高度"));
    SettlePainted();
    state.ResumeTiming();
    panel.SetGroupColumn(ColumnOf("兵器型"));
    SettlePainted();
  }
  state.counters["groups"] = static_cast<double>(panel.Groups().size());
}
BENCHMARK(BM_GroupsByWeaponType)->Unit(benchmark::kMillisecond);

// The statistics alone over every row, as the panel computes them.
void StatisticsComputed(benchmark::State& state, const char* name) {
  UnitTableWindow& table = Table();
  const int column = ColumnOf(name);
  const std::vector<int> rows = table.Parts().ShownSourceRows();
  const bool figures = table.Model().IsNumberColumn(column);
  for (auto _ : state)
    benchmark::DoNotOptimize(ComputeColumnStatistics(table.Model(), rows, column, figures));
}
BENCHMARK_CAPTURE(StatisticsComputed, Durability, "耐久")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StatisticsComputed, Name, "名前")->Unit(benchmark::kMillisecond);

void BM_GroupsComputed(benchmark::State& state) {
  UnitTableWindow& table = Table();
  const std::vector<int> rows = table.Parts().ShownSourceRows();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ComputeGroupFigures(table.Model(), rows, ColumnOf("耐久"), ColumnOf("兵器型")));
  }
}
BENCHMARK(BM_GroupsComputed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb::bench
