#include "app/windows/window_host.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/document/unit_values.h"
#include "app/windows/comparison/unit_comparison_window.h"
#include "app/windows/data_check/data_check_window.h"
#include "app/windows/differences/data_set_diff_window.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/table_columns_menu.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_window_parts.h"
#include "app/windows/unit_table/unit_table_window.h"
#include "app/windows/weapon_list/weapon_list_window.h"
#include "app/windows/window_state_store.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/unit_table_fixture.h"
#include "support/gui/viewer_window_fixture.h"

namespace qb {
namespace {

// The demo set and its mod, copied into a folder of the system's own (a path the file dialog
// takes as typed on every system).
class DemoCopies {
 public:
  DemoCopies() {
    const struct {
      const char* name;
      const char* from;  // in samples/demo/
    } sets[] = {{"demo", ""}, {"copy", ""}, {"mod", "mod/"}};
    for (const auto& set : sets) {
      QDir(folder_.path()).mkpath(QString::fromLatin1(set.name));
      for (const char* file : {"weapon.dat", "warm.dat"}) {
        QFile::copy(QStringLiteral(QB_SOURCE_DIR "/samples/demo/") + QString::fromLatin1(set.from) +
                        QString::fromLatin1(file),
                    Path(set.name) + QString::fromLatin1(file));
      }
    }
  }
  QString Path(const char* set) const {
    return folder_.path() + u'/' + QString::fromLatin1(set) + u'/';
  }

 private:
  QTemporaryDir folder_;
};

// The table a window is about: its main view with frozen columns (in 差分, the tab shown's).
QTableView* MainTableOf(QWidget& window) {
  for (FrozenTableView* view : window.findChildren<FrozenTableView*>()) {
    if (view->isVisibleTo(&window)) return view;
  }
  return window.findChild<QTableView*>();  // 比較's one table
}

// How many of the columns of a window's table hold data (a mark column of a change follows them
// in the unit table and the weapon list); 差分's shown part counts all of its own.
int DataColumnsOf(WindowId id, QWidget& window) {
  QTableView* view = MainTableOf(window);
  const WindowEntry& entry = WindowHost::EntryOf(id);
  if (!entry.tables || id == WindowId::kDifferences) return view->model()->columnCount();
  return static_cast<int>(entry.tables(window).front()->description.columns.size());
}

class WindowHostTest : public test::ViewerWindowTest {
 protected:
  DemoCopies copies_;
  const QString kDemo = copies_.Path("demo") + QStringLiteral("weapon.dat");
  const QString kDemoMod = copies_.Path("mod") + QStringLiteral("weapon.dat");

  WindowHost& Host() const { return *WindowHost::Of(*window_); }
  QMenu& ViewMenu() const { return *window_->findChild<QMenu*>(QStringLiteral("viewMenu")); }

  // The demo set on show, the unit table open with its first two rows chosen.
  UnitTableWindow& OpenDemoWithTable() {
    window_->OpenDataSet(kDemo.toStdString());
    test::ProcessEvents();
    auto* table = qobject_cast<UnitTableWindow*>(Host().Open(WindowId::kUnitTable));
    table->MainView()->selectionModel()->select(
        QItemSelection(table->Shown().index(0, 0), table->Shown().index(1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    test::ProcessEvents();
    return *table;
  }

  // Lets the windows of the last run come back: their work runs on other threads.
  void WaitForWindowsBack() {
    const QDeadlineTimer deadline(10000);
    while (Host().BringingBack() && !deadline.hasExpired())
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(Host().BringingBack());
    test::ProcessEvents();
  }

  // Esc in the main window, which ends the program.
  void EndRun() {
    window_->activateWindow();
    test::ProcessEvents();
    test::SendKey(window_->focusWidget() != nullptr ? window_->focusWidget() : window_.get(),
                  Qt::Key_Escape);
    test::ProcessEvents();
    ASSERT_FALSE(window_->isVisible());
  }

  // Opens the window of `id` as its item does (差分 with the demo's mod as the set before).
  QWidget* OpenWindow(WindowId id) {
    if (id == WindowId::kDifferences) return Host().CompareWith(kDemoMod.toStdString());
    return Host().Open(id);
  }
};

TEST_F(WindowHostTest, TheViewMenuListsEveryWindowWithItsKeyGrayUntilADataSetIsOnShow) {
  const QList<QAction*> items = ViewMenu().actions();
  const QStringList texts = {
      QStringLiteral("ユニット一覧(&L)..."),   QStringLiteral("武器一覧(&W)..."),
      QStringLiteral("比較(&C)..."),           QStringLiteral("差分(&D)..."),
      QStringLiteral("データチェック(&K)..."), QStringLiteral("再読み込み(&R)")};
  const QList<QKeySequence> keys = {QKeySequence(Qt::CTRL | Qt::Key_L),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K),
                                    QKeySequence(Qt::Key_F5)};
  ASSERT_EQ(items.size(), texts.size());
  for (qsizetype i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->text(), texts[i]);
    EXPECT_EQ(items[i]->shortcut(), keys[i]) << texts[i].toStdString();
  }
  // No key of the menu is a standard key of this system: a text field would take it first.
  const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
  for (int k = 0; k < standard.keyCount(); ++k) {
    const auto key = static_cast<QKeySequence::StandardKey>(standard.value(k));
    for (const QKeySequence& bound : QKeySequence::keyBindings(key)) {
      EXPECT_FALSE(keys.contains(bound) && bound != QKeySequence(Qt::Key_F5))
          << bound.toString().toStdString() << " is " << standard.key(k);
    }
  }
  EXPECT_EQ(window_->MenuAction(57601)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));

  const auto enabled = [&] {
    ViewMenu().aboutToShow();
    std::vector<bool> on;
    for (QAction* item : items) on.push_back(item->isEnabled());
    return on;
  };
  EXPECT_EQ(enabled(), std::vector<bool>(6, false));
  for (int id = 0; id < kWindowCount; ++id) {
    EXPECT_EQ(Host().Open(static_cast<WindowId>(id)), nullptr);  // nothing on show to open with
  }
  window_->OpenDataSet(kDemo.toStdString());
  test::ProcessEvents();
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, true, true, true}));
  OpenDemoWithTable();
  EXPECT_EQ(enabled(), std::vector<bool>(6, true));  // two rows chosen: 比較 too
}

// Each key of 表示, pressed in the unit table's filter field, opens its window and leaves the
// field as it was (Ctrl+D, Ctrl+K and Ctrl+E would have deleted or moved).
TEST_F(WindowHostTest, EachKeyOfTheMenuOpensItsWindowFromAFilterFieldAndLeavesTheField) {
  UnitTableWindow& table = OpenDemoWithTable();
  // A filter that keeps every row, so that the two rows stay chosen.
  table.ScopeBox()->setCurrentIndex(table.ScopeBox()->findText(QStringLiteral("耐久")));
  table.FilterEdit()->setText(QStringLiteral(">=0"));
  test::ProcessEvents();
  ASSERT_TRUE(Host().Action(WindowId::kComparison)->isEnabled());
  for (const WindowId id : {WindowId::kWeaponList, WindowId::kComparison, WindowId::kDifferences,
                            WindowId::kDataCheck, WindowId::kUnitTable}) {
    const WindowEntry& entry = WindowHost::EntryOf(id);
    SCOPED_TRACE(entry.caption);
    table.activateWindow();
    table.FilterEdit()->setFocus();
    table.FilterEdit()->setCursorPosition(1);
    test::ProcessEvents();
    test::ModalAnswerer answers;
    if (id == WindowId::kDifferences) answers.TypeFileName(kDemoMod);
    const QKeyCombination key = entry.shortcut[0];
    test::SendKey(table.FilterEdit(), key.key(), key.keyboardModifiers());
    test::ProcessEvents();
    QWidget* window = Host().Window(id);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isActiveWindow());
    EXPECT_EQ(table.FilterEdit()->text(), QStringLiteral(">=0"));
    EXPECT_EQ(table.FilterEdit()->cursorPosition(), 1);
  }
}

// The keys every window of the host answers, window by window.
TEST_F(WindowHostTest, EveryWindowAnswersTheSameKeys) {
  struct Key {
    const char* what;
    std::function<void(WindowHost& host, WindowId id, QWidget& window)> check;
  };
  const Key keys[] = {
      {"a key of 表示 opens another window",
       [](WindowHost& host, WindowId id, QWidget& window) {
         const WindowId other =
             id == WindowId::kDataCheck ? WindowId::kWeaponList : WindowId::kDataCheck;
         const QKeyCombination key = WindowHost::EntryOf(other).shortcut[0];
         test::SendKey(window.focusWidget() ? window.focusWidget() : &window, key.key(),
                       key.keyboardModifiers());
         test::ProcessEvents();
         ASSERT_NE(host.Window(other), nullptr);
         EXPECT_TRUE(host.Window(other)->isActiveWindow());
       }},
      {"F5 reads the data set again",
       [](WindowHost& host, WindowId id, QWidget& window) {
         const auto shown = host.Document();
         const auto before = host.Before();
         const int made = host.DifferencesMade();
         test::SendKey(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_F5);
         test::ProcessEvents();
         EXPECT_NE(host.Document(), shown);
         // In 差分, the set before the change too.
         if (id == WindowId::kDifferences) {
           EXPECT_NE(host.Before(), before);
           // The new pair's differences are made once, and 差分 shows them.
           EXPECT_EQ(host.DifferencesMade(), made + 1);
           EXPECT_EQ(&static_cast<DataSetDiffWindow&>(window).Diff(), host.Differences().get());
         }
       }},
      {"Ctrl+F goes to the filter field with its text chosen",
       [](WindowHost&, WindowId, QWidget& window) {
         QLineEdit* edit = nullptr;
         for (TableFilterBar* bar : window.findChildren<TableFilterBar*>()) {
           if (bar->Edit()->isVisibleTo(&window)) edit = bar->Edit();
         }
         if (edit == nullptr) return;  // 比較 has no filter
         edit->setText(QStringLiteral("xyz"));
         edit->deselect();
         QWidget* focus = MainTableOf(window);
         focus->setFocus();
         test::ProcessEvents();
         test::SendKey(focus, Qt::Key_F, Qt::ControlModifier);
         test::ProcessEvents();
         EXPECT_TRUE(edit->hasFocus());
         EXPECT_EQ(edit->selectedText(), QStringLiteral("xyz"));
       }},
      {"Ctrl+G goes to a column named in a dialog",
       [](WindowHost&, WindowId id, QWidget& window) {
         if (id == WindowId::kComparison) return;  // 比較's columns are its units
         QTableView* view = MainTableOf(window);
         const int last = DataColumnsOf(id, window) - 1;
         const QString name = view->model()->headerData(last, Qt::Horizontal).toString();
         view->setCurrentIndex(view->model()->index(0, 0));
         test::ModalAnswerer answers;
         answers.Answer(
             [](QWidget* dialog) { return dialog->windowTitle() == QStringLiteral("列へ移動"); },
             [name](QWidget* dialog) {
               auto* edit = dialog->findChild<QLineEdit*>();
               edit->setText(name);
               test::SendKey(edit, Qt::Key_Return);
             });
         test::SendKey(view, Qt::Key_G, Qt::ControlModifier);
         test::ProcessEvents();
         EXPECT_EQ(answers.Pending(), 0);
         EXPECT_EQ(view->currentIndex().column(), last);
       }},
      {"Ctrl+C copies the chosen rows, a header line first",
       [](WindowHost&, WindowId, QWidget& window) {
         QTableView* view = MainTableOf(window);
         ASSERT_NE(view, nullptr);
         ASSERT_GT(view->model()->rowCount(), 0);
         // Chosen as a click would: the row becomes current and the only one chosen.
         view->selectionModel()->setCurrentIndex(
             view->model()->index(0, 0),
             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
         QApplication::clipboard()->clear();
         test::SendKey(view, Qt::Key_C, Qt::ControlModifier);
         const QStringList lines =
             QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
         ASSERT_EQ(lines.size(), 2);
         EXPECT_TRUE(lines[0].contains(u'\t'));
       }},
      {"the menu key opens the context menu",
       [](WindowHost&, WindowId id, QWidget& window) {
         if (id == WindowId::kComparison) return;  // 比較 has no menu of its own
         QTableView* view = MainTableOf(window);
         ASSERT_NE(view, nullptr);
         view->setCurrentIndex(view->model()->index(0, 0));
         auto opened = std::make_shared<bool>(false);
         QTimer::singleShot(50, [opened] {
           if (QWidget* menu = QApplication::activePopupWidget()) {
             *opened = true;
             menu->close();
           }
         });
         const QPoint at = view->viewport()->rect().center();
         QContextMenuEvent event(QContextMenuEvent::Keyboard, at,
                                 view->viewport()->mapToGlobal(at));
         QApplication::sendEvent(view->viewport(), &event);
         test::ProcessEvents();
         EXPECT_TRUE(*opened);
       }},
      {"Esc closes it",
       [](WindowHost& host, WindowId id, QWidget& window) {
         test::SendKey(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Escape);
         test::ProcessEvents();
         EXPECT_EQ(host.Window(id), nullptr);
       }},
  };
  for (int w = 0; w < kWindowCount; ++w) {
    const auto id = static_cast<WindowId>(w);
    for (const Key& key : keys) {
      SCOPED_TRACE(std::string(WindowHost::EntryOf(id).caption) + ": " + key.what);
      window_ = std::make_unique<UnitViewerDialog>();
      window_->ShowModeless();
      OpenDemoWithTable();
      QWidget* window = OpenWindow(id);
      ASSERT_NE(window, nullptr);
      window->activateWindow();
      if (QTableView* view = MainTableOf(*window)) view->setFocus();
      test::ProcessEvents();
      ASSERT_TRUE(window->isActiveWindow());
      key.check(Host(), id, *window);
    }
  }
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// The texts of the rows chosen in a window's table, in the order shown: what a row is, whichever
// document it comes from.
QStringList ChosenRows(WindowId id, QWidget& window) {
  QTableView* view = MainTableOf(window);
  QModelIndexList rows = view->selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end());
  QStringList texts;
  for (const QModelIndex& row : rows) {
    QStringList cells;
    for (int c = 0; c < DataColumnsOf(id, window); ++c) {
      cells << view->model()->index(row.row(), c).data().toString();
    }
    texts << cells.join(u'\t');
  }
  return texts;
}

// The document a window shows, or null for one that holds none of its own (比較).
const DataSetDocument* ShownBy(WindowId id, QWidget& window) {
  switch (id) {
    case WindowId::kUnitTable:
      return &static_cast<UnitTableWindow&>(window).Document();
    case WindowId::kWeaponList:
      return &static_cast<WeaponListWindow&>(window).Document();
    case WindowId::kDataCheck:
      return &static_cast<DataCheckWindow&>(window).Document();
    case WindowId::kDifferences:
      return &static_cast<DataSetDiffWindow&>(window).After();
    case WindowId::kComparison:
      break;
  }
  return nullptr;
}

// With every window open, another data set opened through File > Open and then F5 in the main
// window: each window shows the new document and keeps its chosen rows where they still are, and
// 比較, whose units were chosen in the set before, closes.
TEST_F(WindowHostTest, EveryWindowFollowsFileOpenAndF5KeepingItsChosenRows) {
  OpenDemoWithTable();
  std::map<WindowId, QStringList> chosen;
  for (int w = 0; w < kWindowCount; ++w) {
    const auto id = static_cast<WindowId>(w);
    QWidget* window = Host().Window(id) != nullptr ? Host().Window(id) : OpenWindow(id);
    ASSERT_NE(window, nullptr) << WindowHost::EntryOf(id).caption;
    if (id == WindowId::kComparison) continue;
    QTableView* view = MainTableOf(*window);
    ASSERT_GE(view->model()->rowCount(), 4) << WindowHost::EntryOf(id).caption;
    if (id != WindowId::kUnitTable) {
      view->selectionModel()->select(
          QItemSelection(view->model()->index(1, 0), view->model()->index(2, 0)),
          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    chosen[id] = ChosenRows(id, *window);
    ASSERT_EQ(chosen[id].size(), 2);
  }
  const auto expectFollowed = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(Host().Window(WindowId::kComparison), nullptr);
    for (const auto& [id, rows] : chosen) {
      SCOPED_TRACE(WindowHost::EntryOf(id).caption);
      QWidget* window = Host().Window(id);
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(ShownBy(id, *window), Host().Document().get());
      EXPECT_EQ(ChosenRows(id, *window), rows);
    }
  };

  const auto first = Host().Document();
  {
    test::ModalAnswerer answers;
    answers.TypeFileName(copies_.Path("copy") + QStringLiteral("weapon.dat"));
    window_->activateWindow();
    window_->MenuAction(57601)->trigger();
    test::ProcessEvents();
    EXPECT_EQ(answers.Pending(), 0);
  }
  ASSERT_NE(Host().Document(), first);
  EXPECT_TRUE(Host().Document()->UnitFileOnDisk().string().find("copy") != std::string::npos);
  expectFollowed("File > Open");

  const auto opened = Host().Document();
  window_->activateWindow();
  test::ProcessEvents();
  ASSERT_TRUE(window_->isActiveWindow());
  test::SendKey(window_->focusWidget() != nullptr ? window_->focusWidget() : window_.get(),
                Qt::Key_F5);
  test::ProcessEvents();
  ASSERT_NE(Host().Document(), opened);
  expectFollowed("F5");
}

// What a table window kept, read back from the window itself: its table's state and its size.
QJsonObject LookOf(UnitTableWindow& table) {
  QJsonObject look = table.Parts().State();
  look.insert(QStringLiteral("size"),
              QStringLiteral("%1x%2").arg(table.width()).arg(table.height()));
  return look;
}

// The unit table keeps what the player made of it through a close and into the next run, where
// it comes back with the weapon list when the same unit file is opened; another set brings none.
TEST_F(WindowHostTest, TablesKeepTheirStateThroughACloseAndComeBackInTheNextRun) {
  UnitTableWindow* table = &OpenDemoWithTable();
  const int durability = test::ColumnNamed("耐久");
  table->Parts().columns->SetShown(durability, false);
  table->Parts().view->setColumnWidth(test::ColumnNamed("名前"), 151);
  table->ScopeBox()->setCurrentIndex(table->ScopeBox()->findData(test::ColumnNamed("名前")));
  table->FilterEdit()->setText(QStringLiteral("戦車"));
  table->SortBy(test::ColumnNamed("編成"), Qt::DescendingOrder);
  table->resize(640, 410);
  test::ProcessEvents();
  const QJsonObject kept = LookOf(*table);
  ASSERT_LT(table->Shown().rowCount(), table->Model().rowCount());

  table->close();
  test::ProcessEvents();
  ASSERT_EQ(Host().Window(WindowId::kUnitTable), nullptr);
  table = qobject_cast<UnitTableWindow*>(Host().Open(WindowId::kUnitTable));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(LookOf(*table), kept);
  EXPECT_TRUE(table->MainView()->isColumnHidden(durability));
  for (int row = 0; row < table->Shown().rowCount(); ++row) {
    EXPECT_TRUE(table->Shown()
                    .index(row, test::ColumnNamed("名前"))
                    .data()
                    .toString()
                    .contains(QStringLiteral("戦車")));
  }
  ASSERT_NE(Host().Open(WindowId::kWeaponList), nullptr);
  ASSERT_NE(Host().Open(WindowId::kDataCheck), nullptr);
  Host().Window(WindowId::kDataCheck)->close();  // closed before the end: it stays closed
  test::ProcessEvents();

  // The program ends as the player ends it (Enter or Esc), and starts again.
  EndRun();
  window_ = std::make_unique<UnitViewerDialog>();
  window_->ShowModeless();
  EXPECT_EQ(Host().Window(WindowId::kUnitTable), nullptr);  // nothing before the set is open
  window_->OpenDataSet(kDemo.toStdString());
  WaitForWindowsBack();
  table = Host().WindowAs<UnitTableWindow>(WindowId::kUnitTable);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(LookOf(*table), kept);
  EXPECT_NE(Host().Window(WindowId::kWeaponList), nullptr);
  EXPECT_EQ(Host().Window(WindowId::kDataCheck), nullptr);
  EXPECT_EQ(Host().Window(WindowId::kDifferences), nullptr);

  // Ended again with another set on show: the next run opening the demo brings nothing back.
  window_->OpenDataSet(kDemoMod.toStdString());
  test::ProcessEvents();
  EndRun();
  window_ = std::make_unique<UnitViewerDialog>();
  window_->ShowModeless();
  window_->OpenDataSet(kDemo.toStdString());
  test::ProcessEvents();
  EXPECT_EQ(Host().Window(WindowId::kUnitTable), nullptr);
  EXPECT_EQ(Host().Window(WindowId::kWeaponList), nullptr);
}

// The windows that come back are made from work done on other threads while the main window
// paints. Until they are there, the program may end (they come back in the next run), another
// set may be opened (they come with it, as the windows open show it), or one of them may be
// opened from its item (it stays as it is); each shows what a window made from its item shows.
TEST_F(WindowHostTest, WindowsComingBackMeetTheEndAnotherSetAndTheirItems) {
  const std::vector<WindowId> back = {WindowId::kUnitTable, WindowId::kWeaponList,
                                      WindowId::kDataCheck};
  const auto startRun = [&](const QString& unitFile) {
    window_ = std::make_unique<UnitViewerDialog>();
    window_->ShowModeless();
    test::ProcessEvents();
    window_->OpenDataSet(unitFile.toStdString());
  };
  const auto newRun = [&](const QString& unitFile) {
    EndRun();
    startRun(unitFile);
  };
  const auto expectBack = [&](const char* step) {
    SCOPED_TRACE(step);
    WaitForWindowsBack();
    const std::shared_ptr<const DataSetDocument> shown = Host().Document();
    auto* table = Host().WindowAs<UnitTableWindow>(WindowId::kUnitTable);
    auto* weapons = Host().WindowAs<WeaponListWindow>(WindowId::kWeaponList);
    auto* check = Host().WindowAs<DataCheckWindow>(WindowId::kDataCheck);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(&table->Document(), shown.get());
    TableModel fresh;
    fresh.Refill([&](const UnitValuesSink& sink) { CollectUnitValues(*shown, sink); });
    ASSERT_EQ(table->Model().UnitCount(), fresh.UnitCount());
    ASSERT_GT(fresh.UnitCount(), 1);
    for (const int unit : {0, fresh.UnitCount() - 1}) {
      for (int column = 0; column < fresh.columnCount(); ++column)
        EXPECT_EQ(table->Model().Shown(unit, column), fresh.Shown(unit, column)) << column;
    }
    // The list the window shows is the host's, which the sheet's menus look weapons up in.
    EXPECT_EQ(&weapons->Model().List(), Host().Weapons().get());
    EXPECT_EQ(weapons->Model().rowCount(), Host().Weapons()->LineCount());
    EXPECT_EQ(&check->Document(), shown.get());
    const DataCheckWindow checked(nullptr, shown);
    EXPECT_EQ(check->Findings().size(), checked.Findings().size());
    EXPECT_EQ(check->Model().rowCount(), checked.Model().rowCount());
    EXPECT_FALSE(table->isActiveWindow());
  };

  window_->OpenDataSet(kDemo.toStdString());
  test::ProcessEvents();
  for (const WindowId id : back) ASSERT_NE(Host().Open(id), nullptr);
  test::ProcessEvents();

  // Another set opened before the windows are there: they come with it.
  newRun(kDemo);
  window_->OpenDataSet(kDemoMod.toStdString());
  EXPECT_TRUE(Host().BringingBack());
  expectBack("another set opened meanwhile");
  EXPECT_NE(Host().Document()->UnitFileOnDisk().string().find("mod"), std::string::npos);

  // The program ended before the windows are there: they come back in the next run.
  newRun(kDemoMod);
  ASSERT_TRUE(Host().BringingBack());
  test::SendKey(window_.get(), Qt::Key_Escape);  // Esc ends it
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(Host().BringingBack());
  test::ProcessEvents();
  for (const WindowId id : back) EXPECT_EQ(Host().Window(id), nullptr);
  startRun(kDemoMod);
  expectBack("the program ended meanwhile");

  // One opened from its item meanwhile stays the one shown; the others come to it.
  newRun(kDemoMod);
  QWidget* opened = Host().Open(WindowId::kWeaponList);
  ASSERT_NE(opened, nullptr);
  expectBack("武器一覧 opened meanwhile");
  EXPECT_EQ(Host().Window(WindowId::kWeaponList), opened);

  // The main window goes while they are still coming: nothing is made after it.
  newRun(kDemoMod);
  window_.reset();
  test::ProcessEvents();
  window_ = std::make_unique<UnitViewerDialog>();
  window_->ShowModeless();
}

// A kept state naming a column the table no longer has is applied without it.
TEST_F(WindowHostTest, AKeptColumnThatNoLongerExistsIsSkipped) {
  window_->OpenDataSet(kDemo.toStdString());
  test::ProcessEvents();
  const QJsonObject table{
      {QStringLiteral("hidden"), QJsonArray{QStringLiteral("無い列"), QStringLiteral("耐久")}},
      {QStringLiteral("widths"),
       QJsonObject{{QStringLiteral("無い列"), 300}, {QStringLiteral("名前"), 143}}},
      {QStringLiteral("sort"), QStringLiteral("無い列")},
      {QStringLiteral("scope"), QStringLiteral("無い列")},
      {QStringLiteral("filter"), QStringLiteral("戦車")}};
  Host().States().SetWindowState(QStringLiteral("ユニット一覧"),
                                 QJsonObject{{QStringLiteral("tables"), QJsonArray{table}}});
  auto* opened = qobject_cast<UnitTableWindow*>(Host().Open(WindowId::kUnitTable));
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->MainView()->isColumnHidden(test::ColumnNamed("耐久")));
  EXPECT_EQ(opened->MainView()->columnWidth(test::ColumnNamed("名前")), 143);
  EXPECT_EQ(opened->Shown().sortColumn(), -1);
  EXPECT_EQ(opened->FilterEdit()->text(), QStringLiteral("戦車"));
  EXPECT_GT(opened->Shown().rowCount(), 0);
}

// Each window opens down and to the right of the one before and whole inside the screen's free
// area, however small the screen.
TEST_F(WindowHostTest, WindowsOpenCascadedInsideTheScreen) {
  OpenDemoWithTable();
  std::vector<QPoint> places;
  for (int w = 0; w < kWindowCount; ++w) {
    const auto id = static_cast<WindowId>(w);
    QWidget* window = Host().Window(id) != nullptr ? Host().Window(id) : OpenWindow(id);
    ASSERT_NE(window, nullptr) << WindowHost::EntryOf(id).caption;
    const QRect free = window->screen()->availableGeometry();
    EXPECT_TRUE(free.contains(window->frameGeometry())) << WindowHost::EntryOf(id).caption;
    places.push_back(window->pos());
  }
  for (std::size_t i = 1; i < places.size(); ++i) EXPECT_NE(places[i], places[i - 1]);
}

}  // namespace
}  // namespace qb
