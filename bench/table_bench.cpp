// The unit table window on Qt's offscreen platform at the largest data set, and at the first
// quarter and half of its unit file (the same weapon file): opened to painted, sorting, one
// keystroke in the filter, the comparison of eight units with their pictures, 色分け switched on
// and scrolled, and the values of every unit the table and the export are made from. Each step
// ends once the window has painted (SettlePainted).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/document/unit_values.h"
#include "app/main_window/unit_viewer_dialog.h"
#include "app/windows/comparison/unit_comparison_window.h"
#include "app/windows/data_check/data_check_window.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/table_window_parts.h"
#include "app/windows/unit_table/unit_table_window.h"
#include "app/windows/weapon_list/weapon_list_window.h"
#include "app/windows/window_host.h"
#include "app/windows/window_state_store.h"
#include "bench_data.h"
#include "core/export/unit_table.h"
#include "core/export/weapon_list.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"
#include "window_bench_support.h"

namespace qb::bench {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder of the data set with the first `parts`-th of the unit file (cut after a line end),
// written beside the largest once.
fs::path PartFolder(int parts) {
  if (parts <= 1) return DataFolder();
  const fs::path folder = DataFolder() / ("part" + std::to_string(parts));
  if (fs::exists(folder / "weapon.dat")) return folder;
  fs::create_directories(folder);
  const std::string units = ReadFile(DataFolder() / "weapon.dat");
  const std::size_t cut = units.find('\n', units.size() / static_cast<std::size_t>(parts));
  std::ofstream(folder / "weapon.dat", std::ios::binary) << units.substr(0, cut + 1);
  fs::copy_file(DataFolder() / "warm.dat", folder / "warm.dat",
                fs::copy_options::overwrite_existing);
  return folder;
}

// Lets the window lay out and paint what a step changed, running the event loop until it is idle:
// a view lays its rows out on a zero timer and asks for its paint from there, so that one pass of
// the loop may end before the paint.
void SettlePainted() { QCoreApplication::processEvents(QEventLoop::AllEvents, 1000); }

int ColumnNamed(const char* name) {
  for (std::size_t i = 0; i < TableColumns().size(); ++i) {
    if (TableColumns()[i].name == name) return static_cast<int>(i);
  }
  return 0;
}

// The main window with the data set of `parts` open.
std::unique_ptr<UnitViewerDialog> OpenWindow(int parts) {
  App();
  auto window = std::make_unique<UnitViewerDialog>();
  window->ShowModeless();
  window->OpenDataSet(PartFolder(parts) / "weapon.dat");
  Settle();
  return window;
}

UnitTableWindow* OpenTable(UnitViewerDialog& window) {
  UnitTableWindow* table =
      qobject_cast<UnitTableWindow*>(WindowHost::Of(window)->Open(WindowId::kUnitTable));
  Settle();
  return table;
}

// First, with nothing opened before it in the process: the table's peak memory over the main
// window's own with the largest data set open.
void BM_TableMemory(benchmark::State& state) {
  auto window = OpenWindow(1);
  const double before = PeakMegabytes();
  for (auto _ : state) {
    UnitTableWindow* table = OpenTable(*window);
    benchmark::DoNotOptimize(table);
  }
  state.counters["viewer_peak_MB"] = before;
  state.counters["extra_peak_MB"] = PeakMegabytes() - before;
}
BENCHMARK(BM_TableMemory)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

void BM_TableOpenedToPainted(benchmark::State& state) {
  auto window = OpenWindow(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    UnitTableWindow* table = OpenTable(*window);
    SettlePainted();
    state.PauseTiming();
    state.counters["units"] = table->Model().UnitCount();
    table->close();
    SettlePainted();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TableOpenedToPainted)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// The table opened again with what it kept when it closed: a filter on 名前, a sort by 耐久 and
// a group of columns hidden, each put back before the first paint.
void BM_TableReopenedWithKeptState(benchmark::State& state) {
  auto window = OpenWindow(static_cast<int>(state.range(0)));
  UnitTableWindow* table = OpenTable(*window);
  table->FilterEdit()->setText(QStringLiteral("7"));
  table->SortBy(ColumnNamed("耐久"), Qt::DescendingOrder);
  table->SetGroupShown(QStringLiteral("クラス"), false);
  SettlePainted();
  table->close();
  SettlePainted();
  for (auto _ : state) {
    table = OpenTable(*window);
    SettlePainted();
    state.PauseTiming();
    state.counters["shown"] = table->Shown().rowCount();
    table->close();
    SettlePainted();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TableReopenedWithKeptState)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// Notes the top-level windows that have painted since it was made.
class FirstPaints : public QObject {
 public:
  FirstPaints() { QCoreApplication::instance()->installEventFilter(this); }
  bool Painted(const QWidget* window) const {
    return window != nullptr && painted_.contains(window);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType())
      painted_.insert(static_cast<QWidget*>(watched)->window());
    return false;
  }

 private:
  QSet<const QWidget*> painted_;
};

// The largest data set opened in a new main window (File > Open's own steps, OpenDataSet): with
// `back`, the table windows the last run ended with come back (ユニット一覧, 武器一覧,
// データチェック), against the open alone. Each ends with the turn of the event loop in which the
// last of its windows (the main window; and with `back` each of the three, which come once their
// work on other threads is done) ended its first paint after the open: what a player waits for
// before everything is in sight. What Qt paints again after it (the windows shown taking the
// focus in turn and handing it back to the main window, on this platform) is left out. The
// difference of the two is what the windows coming back add to the open.
void OpenedWithWindowsBack(benchmark::State& state, bool back) {
  QString unitFile;
  {
    auto first = OpenWindow(1);
    unitFile = FromPath(WindowHost::Of(*first)->Document()->UnitFileOnDisk());
  }
  for (auto _ : state) {
    state.PauseTiming();
    App();
    auto window = std::make_unique<UnitViewerDialog>();
    window->ShowModeless();
    WindowHost& host = *WindowHost::Of(*window);
    host.States().SetSession(back ? unitFile : QString(),
                             {QStringLiteral("ユニット一覧"), QStringLiteral("武器一覧"),
                              QStringLiteral("データチェック")});
    Settle();
    std::optional<FirstPaints> paints;
    paints.emplace();
    state.ResumeTiming();
    window->OpenDataSet(PartFolder(1) / "weapon.dat");
    const auto allPainted = [&] {
      if (!paints->Painted(window.get())) return false;
      if (!back) return true;
      for (const WindowId id : {WindowId::kUnitTable, WindowId::kWeaponList, WindowId::kDataCheck})
        if (!paints->Painted(host.Window(id))) return false;
      return true;
    };
    // One turn of the event loop at a time; the wait is for the work of the other threads.
    while (!allPainted()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    state.PauseTiming();
    paints.reset();
    SettlePainted();
    state.counters["windows"] = (host.Window(WindowId::kUnitTable) != nullptr) +
                                (host.Window(WindowId::kWeaponList) != nullptr) +
                                (host.Window(WindowId::kDataCheck) != nullptr);
    window.reset();
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(OpenedWithWindowsBack, Alone, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenedWithWindowsBack, WithThreeWindows, true)->Unit(benchmark::kMillisecond);

// 表示 > データチェック from the menu's command to the end of the window's first paint: the check
// of the whole data set, the findings' model, the window.
void BM_DataCheckOpenedToPainted(benchmark::State& state) {
  auto window = OpenWindow(static_cast<int>(state.range(0)));
  WindowHost* host = WindowHost::Of(*window);
  for (auto _ : state) {
    host->Action(WindowId::kDataCheck)->trigger();
    SettlePainted();
    state.PauseTiming();
    state.counters["findings"] = static_cast<double>(
        host->WindowAs<DataCheckWindow>(WindowId::kDataCheck)->Findings().size());
    host->WindowAs<DataCheckWindow>(WindowId::kDataCheck)->close();
    SettlePainted();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DataCheckOpenedToPainted)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// Each sort changes the order: ascending and descending by turns.
void Sort(benchmark::State& state, const char* column) {
  auto window = OpenWindow(static_cast<int>(state.range(0)));
  UnitTableWindow* table = OpenTable(*window);
  const int by = ColumnNamed(column);
  bool ascending = true;
  for (auto _ : state) {
    table->SortBy(by, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    SettlePainted();
    ascending = !ascending;
  }
}
BENCHMARK_CAPTURE(Sort, ByDurability, "耐久")
    ->Arg(4)
    ->Arg(2)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, ByName, "名前")->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// One character typed into the empty filter, to the painted table: "7", which about a quarter
// of the names hold and, among all columns, every unit (the most rows to show again).
void FilterKeystroke(benchmark::State& state, bool allColumns) {
  auto window = OpenWindow(static_cast<int>(state.range(0)));
  UnitTableWindow* table = OpenTable(*window);
  table->ScopeBox()->setCurrentIndex(allColumns ? 1 : 0);
  for (auto _ : state) {
    table->FilterEdit()->insert(QStringLiteral("7"));
    SettlePainted();
    state.PauseTiming();
    state.counters["shown"] = table->Shown().rowCount();
    table->FilterEdit()->clear();
    SettlePainted();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(FilterKeystroke, OnName, false)
    ->Arg(4)
    ->Arg(2)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterKeystroke, OnAllColumns, true)
    ->Arg(4)
    ->Arg(2)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The eight units spread over the table that the comparison shows.
std::vector<int> EightUnits(const UnitTableWindow& table) {
  std::vector<int> rows;
  for (int row = 0; row < 8; ++row) rows.push_back(row * (table.Shown().rowCount() - 1) / 7);
  return rows;
}

// The data set of `parts` with a picture of 400 x 300 pixels, 8 bits a pixel, for each of the
// eight units compared (and the probe 101.bmp), in a folder of its own beside the largest.
fs::path FolderWithPictures(int parts) {
  const fs::path folder = DataFolder() / ("pictured" + std::to_string(parts));
  if (fs::exists(folder / "weapon.dat")) return folder;
  fs::create_directories(folder / "unit");
  for (const char* file : {"weapon.dat", "warm.dat"}) {
    fs::copy_file(PartFolder(parts) / file, folder / file, fs::copy_options::overwrite_existing);
  }
  auto window = OpenWindow(parts);
  UnitTableWindow* table = OpenTable(*window);
  std::vector<int> numbers = {101};
  std::vector<TableValue> values;
  for (const int row : EightUnits(*table)) {
    table->Model().Values(table->UnitAt(row), values);
    numbers.push_back(values[static_cast<std::size_t>(ColumnNamed("画像番号"))].number);
  }
  QImage picture(400, 300, QImage::Format_Indexed8);
  picture.setColorCount(256);
  for (int i = 0; i < 256; ++i) picture.setColor(i, qRgb(i, 255 - i, (i * 7) % 256));
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, (x + y) % 256);
  }
  for (const int number : numbers) {
    picture.save(FromPath(folder / "unit" / (std::to_string(number) + ".bmp")), "BMP");
  }
  return folder;
}

// 比較 chosen with eight units chosen in the table, each with its picture, to the end of the
// comparison's first paint: the values, the pictures read and scaled into the heads, the widths.
void BM_ComparisonOfEight(benchmark::State& state) {
  const fs::path pictured = FolderWithPictures(static_cast<int>(state.range(0)));
  App();
  auto window = std::make_unique<UnitViewerDialog>();
  window->ShowModeless();
  window->OpenDataSet(pictured / "weapon.dat");
  Settle();
  UnitTableWindow* table = OpenTable(*window);
  QItemSelectionModel* selection = table->MainView()->selectionModel();
  selection->clearSelection();
  for (const int at : EightUnits(*table)) {
    selection->select(table->Shown().index(at, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  for (auto _ : state) {
    UnitComparisonWindow* comparison =
        qobject_cast<UnitComparisonWindow*>(WindowHost::Of(*window)->Open(WindowId::kComparison));
    SettlePainted();
    state.PauseTiming();
    int pictures = 0;
    for (int unit = 0; unit < 8; ++unit) pictures += comparison->Picture(unit).isNull() ? 0 : 1;
    state.counters["pictures"] = pictures;
    comparison->close();
    SettlePainted();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ComparisonOfEight)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// 色分け switched on in the table of the whole data set, to the end of the table's paint: the
// values of the columns in sight read over the rows shown, and every cell in sight coloured.
void BM_ColourScaleSwitchedOn(benchmark::State& state) {
  auto window = OpenWindow(static_cast<int>(state.range(0)));
  UnitTableWindow* table = OpenTable(*window);
  QCheckBox* box = table->Parts().colourScaleBox;
  for (auto _ : state) {
    box->setChecked(true);
    SettlePainted();
    state.PauseTiming();
    box->setChecked(false);
    SettlePainted();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColourScaleSwitchedOn)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// With 色分け on, one step of the scroll bar to the painted table: a page down (back to the top
// from the end), or a page sideways onto columns whose values are not read yet (the scale
// switched off and on between the steps, which forgets them); and the page down with it off,
// which it is measured against.
void ColourScaleScrollStep(benchmark::State& state, Qt::Orientation orientation, bool on) {
  auto window = OpenWindow(1);
  UnitTableWindow* table = OpenTable(*window);
  QCheckBox* box = table->Parts().colourScaleBox;
  box->setChecked(on);
  SettlePainted();
  QScrollBar* bar = orientation == Qt::Vertical ? table->MainView()->verticalScrollBar()
                                                : table->MainView()->horizontalScrollBar();
  for (auto _ : state) {
    if (orientation == Qt::Horizontal) {
      state.PauseTiming();
      box->setChecked(false);
      box->setChecked(on);
      SettlePainted();
      state.ResumeTiming();
    }
    bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
    SettlePainted();
  }
}
BENCHMARK_CAPTURE(ColourScaleScrollStep, PageDown, Qt::Vertical, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColourScaleScrollStep, PageSideways, Qt::Horizontal, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColourScaleScrollStep, PageDownWithoutIt, Qt::Vertical, false)
    ->Unit(benchmark::kMillisecond);

// With 色分け on, one character typed into the filter to the painted table: the values in
// sight read again over the rows the filter keeps.
void BM_ColourScaleFilterKeystroke(benchmark::State& state) {
  auto window = OpenWindow(1);
  UnitTableWindow* table = OpenTable(*window);
  table->Parts().colourScaleBox->setChecked(true);
  SettlePainted();
  for (auto _ : state) {
    table->FilterEdit()->insert(QStringLiteral("7"));
    SettlePainted();
    state.PauseTiming();
    table->FilterEdit()->clear();
    SettlePainted();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColourScaleFilterKeystroke)->Unit(benchmark::kMillisecond);

// What the table and the export are made from: every unit's values.
void BM_ValuesOfEveryUnit(benchmark::State& state) {
  auto window = OpenWindow(static_cast<int>(state.range(0)));
  int units = 0;
  for (auto _ : state) {
    units = 0;
    CollectUnitValues(*window->Document(), [&](const std::vector<TableValue>& values) {
      benchmark::DoNotOptimize(values.data());
      ++units;
    });
  }
  state.counters["units"] = units;
}
BENCHMARK(BM_ValuesOfEveryUnit)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// The table's model made from them: decoded texts, sort keys, the filter's folded texts.
void BM_TableModelFilled(benchmark::State& state) {
  auto window = OpenWindow(static_cast<int>(state.range(0)));
  TableModel model;
  for (auto _ : state) {
    model.Refill([&](const UnitValuesSink& sink) { CollectUnitValues(*window->Document(), sink); });
  }
  state.counters["units"] = model.UnitCount();
}
BENCHMARK(BM_TableModelFilled)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// 表示 > 武器一覧 to the painted window, the weapon list made for the data set within it: each
// time a main window that has not made it yet.
void BM_WeaponListOpenedToPainted(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto window = OpenWindow(1);
    state.ResumeTiming();
    WeaponListWindow* list =
        qobject_cast<WeaponListWindow*>(WindowHost::Of(*window)->Open(WindowId::kWeaponList));
    SettlePainted();
    state.PauseTiming();
    state.counters["lines"] = list->Model().rowCount();
    list->close();
    SettlePainted();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WeaponListOpenedToPainted)->Unit(benchmark::kMillisecond);

// Another row made current, to the painted carriers below it: the list sorted by 搭載数, the
// two most carried weapons by turns (the next row, as the arrow keys choose it). With
// `far`, by turns the first row and the last, so that the table scrolls and paints whole.
void WeaponCarriersShown(benchmark::State& state, bool far) {
  auto window = OpenWindow(1);
  WeaponListWindow* list =
      qobject_cast<WeaponListWindow*>(WindowHost::Of(*window)->Open(WindowId::kWeaponList));
  list->SortBy(WeaponListModel::CarriedColumn(), Qt::DescendingOrder);
  SettlePainted();
  const int rows[2] = {0, far ? list->Shown().rowCount() - 1 : 1};
  int turn = 0;
  for (auto _ : state) {
    list->MainView()->setCurrentIndex(list->Shown().index(rows[turn], 3));
    SettlePainted();
    turn = 1 - turn;
  }
  state.counters["most_carriers"] = list->Model().List().Carried(list->LineAt(0));
}
BENCHMARK_CAPTURE(WeaponCarriersShown, NextRow, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WeaponCarriersShown, FirstAndLast, true)->Unit(benchmark::kMillisecond);

// 搭載数 of every weapon line, in process: the weapon index and every unit's five slots.
void BM_CarriedOfEveryLine(benchmark::State& state) {
  auto window = OpenWindow(1);
  const DataSet& dataSet = window->Document()->Data();
  for (auto _ : state) {
    const WeaponList list(dataSet);
    benchmark::DoNotOptimize(list.Carried(0));
  }
}
BENCHMARK(BM_CarriedOfEveryLine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb::bench
