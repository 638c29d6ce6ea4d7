// The unit table window: the 表示 menu, the table against the export, sorting, filtering, the
// columns, the tie to the sheet, File > Open while it is open, and copying.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "app/document/unit_values.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/window_host.h"
#include "core/data/data_set_files.h"
#include "core/export/unit_table.h"
#include "platform/codec.h"
#include "platform/system_menu.h"
#include "support/core/awkward_data_set.h"
#include "support/gui/unit_table_fixture.h"

namespace qb {
namespace {

using test::ColumnNamed;

// 耐久 ties between units 0 and 1; the names sort by reading, not by code point (ア before い).
const std::vector<test::SmallUnit> kSix = {{"う", 30}, {"ア", 30},       {"Tank", 50},
                                           {"い", 10}, {"センシャ", 20}, {"ab", 5}};

using test::DemoUnitFile;
using test::ShownForm;

class UnitTableWindowTest : public test::UnitTableTest {
 protected:
  void ExpectTableEqualsExport(const QString& unitFile, int units) {
    const std::vector<std::vector<TableValue>> rows = test::ExportedRows(unitFile);
    ASSERT_EQ(static_cast<int>(rows.size()), units);
    window_->OpenDataSet(ToPath(unitFile));
    test::ProcessEvents();
    UnitTableWindow& table = OpenTable();
    const TableModel& model = table.Model();
    ASSERT_EQ(model.rowCount(), units);
    ASSERT_EQ(table.Shown().rowCount(), units);
    // The data's columns (the mark column of a change only with a set before).
    const auto columns = static_cast<int>(TableColumns().size());
    ASSERT_EQ(model.columnCount(), columns);
    EXPECT_EQ(model.MarkColumn(), -1);
    for (int c = 0; c < columns; ++c) {
      EXPECT_EQ(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
                std::string(TableColumns()[c].name));
    }
    std::vector<TableValue> values;
    for (int row = 0; row < units; ++row) {
      ASSERT_EQ(table.UnitAt(row), row) << "list order";
      model.Values(row, values);
      EXPECT_EQ(values, rows[row]) << "unit " << row;
      for (int c = 0; c < columns; ++c) {
        EXPECT_EQ(model.index(row, c).data().toString(), ShownForm(rows[row][c]))
            << "unit " << row << ", " << TableColumns()[c].name;
      }
    }
    EXPECT_EQ(table.CountLabel()->text(), QStringLiteral("%1 件中 %1 件（選択 1 件）").arg(units));
  }
};

TEST_F(UnitTableWindowTest, TheViewMenuFollowsMenu128WithItsItems) {
  QMenuBar* bar = window_->MenuBar();
  // Menu 128's popups, then 表示 and ヘルプ.
  ASSERT_EQ(bar->actions().size(), 4);
  EXPECT_EQ(bar->actions().at(1)->text(), QStringLiteral("編集(&E)"));
  EXPECT_EQ(bar->actions().at(2)->text(), QStringLiteral("表示(&V)"));
  EXPECT_EQ(bar->actions().at(3)->text(), QStringLiteral("ヘルプ(&H)"));
  QStringList texts;
  for (QAction* item : bar->actions().at(2)->menu()->actions()) texts.append(item->text());
  EXPECT_EQ(texts, (QStringList{
                       QStringLiteral("ユニット一覧(&L)..."), QStringLiteral("武器一覧(&W)..."),
                       QStringLiteral("比較(&C)..."), QStringLiteral("差分(&D)..."),
                       QStringLiteral("データチェック(&K)..."), QStringLiteral("再読み込み(&R)")}));
  EXPECT_EQ(Host().Action(WindowId::kUnitTable)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
  EXPECT_EQ(Host().ReloadAction()->shortcut(), QKeySequence(Qt::Key_F5));
  // Before a data set is open there is nothing to reload or compare.
  EXPECT_FALSE(Host().ReloadAction()->isEnabled());
  EXPECT_FALSE(Host().Action(WindowId::kComparison)->isEnabled());
  OpenUnits(kSix);
  EXPECT_TRUE(Host().ReloadAction()->isEnabled());
}

TEST_F(UnitTableWindowTest, CtrlLOpensTheTableOwnedByTheMainWindowAndOpensItOnlyOnce) {
  OpenUnits(kSix);
  window_->activateWindow();
  test::SendKey(window_->Item(kUnitList), Qt::Key_L, Qt::ControlModifier);
  test::ProcessEvents();
  UnitTableWindow* table = Host().WindowAs<UnitTableWindow>(WindowId::kUnitTable);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->isVisible());
  // The title names the data set on show by its folder and file.
  const QString shown = Host().DataSetTitle();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("/weapon.dat"))) << shown.toStdString();
  EXPECT_EQ(table->windowTitle(), QStringLiteral("ユニット一覧 — ") + shown);
  EXPECT_EQ(table->parentWidget(), window_.get());
  EXPECT_TRUE(table->isWindow());
  EXPECT_EQ(&OpenTable(), table);
  // Esc closes it; the next opening makes a new one.
  test::SendKey(table->MainView(), Qt::Key_Escape);
  test::ProcessEvents();
  EXPECT_EQ(Host().WindowAs<UnitTableWindow>(WindowId::kUnitTable), nullptr);
  EXPECT_NE(&OpenTable(), nullptr);
}

TEST_F(UnitTableWindowTest, TheTableClosesWithTheMainWindow) {
  OpenUnits(kSix);
  QPointer<UnitTableWindow> table = &OpenTable();
  window_->done(QDialog::Rejected);
  test::ProcessEvents();
  EXPECT_TRUE(table.isNull() || !table->isVisible());
  window_.reset();
  EXPECT_TRUE(table.isNull());
}

TEST_F(UnitTableWindowTest, EqualsTheExportOnTheDemoDataSet) {
  ASSERT_TRUE(QFileInfo::exists(DemoUnitFile()));
  ExpectTableEqualsExport(DemoUnitFile(), 21);
}

TEST_F(UnitTableWindowTest, EqualsTheExportOnAFileOfAwkwardLines) {
  test::DataSetFolder folder;
  const QString unitFile = folder.Write("weapon.dat", test::AwkwardUnitFile());
  folder.Write("warm.dat", test::AwkwardWeaponFile());
  ExpectTableEqualsExport(unitFile, 8);
}

TEST_F(UnitTableWindowTest, HeaderClicksSortAscendingDescendingAndBackToListOrder) {
  OpenUnits(kSix);
  UnitTableWindow& table = OpenTable();
  const int durability = ColumnNamed("耐久");
  table.ClickHeader(durability);
  EXPECT_EQ(Rows(), (std::vector<int>{5, 3, 4, 0, 1, 2}));
  EXPECT_EQ(table.MainView()->horizontalHeader()->sortIndicatorSection(), durability);
  table.ClickHeader(durability);
  // Ties (units 0 and 1) stay in list order both ways.
  EXPECT_EQ(Rows(), (std::vector<int>{2, 0, 1, 4, 3, 5}));
  EXPECT_EQ(table.MainView()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
  table.ClickHeader(durability);
  EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(table.MainView()->horizontalHeader()->sortIndicatorSection(), -1);
}

TEST_F(UnitTableWindowTest, NamesSortInJapaneseOrderAndTiesKeepListOrderWhateverCameBefore) {
  // By reading, whatever the script: ア before い before う (by code point い and う come first).
  // Where Latin letters stand against kana is the system's collation's to say (ICU on Linux,
  // the system's own on Windows).
  OpenUnits({{"う", 1}, {"ア", 2}, {"い", 4}, {"ア", 5}});
  UnitTableWindow& table = OpenTable();
  // Sorted descending first: the following ascending sort still breaks ties by list index.
  table.SortBy(ColumnNamed("耐久"), Qt::DescendingOrder);
  table.ClickHeader(TableModel::NameColumn());
  EXPECT_EQ(Rows(), (std::vector<int>{1, 3, 2, 0}));
  table.ClickHeader(TableModel::NameColumn());
  EXPECT_EQ(Rows(), (std::vector<int>{0, 2, 1, 3}));
}

TEST_F(UnitTableWindowTest, SortingKeepsTheSelectionAndTheCurrentUnit) {
  OpenUnits(kSix);
  UnitTableWindow& table = OpenTable();
  window_->SelectUnit(3);
  table.SortBy(ColumnNamed("耐久"), Qt::DescendingOrder);
  EXPECT_EQ(table.UnitAt(table.MainView()->currentIndex().row()), 3);
  EXPECT_EQ(table.SelectedUnits(), std::vector<int>{3});
  EXPECT_EQ(window_->CurrentIndex(), 3);
}

TEST_F(UnitTableWindowTest, TheCurrentColumnsMenuSortsFromTheKeyboard) {
  OpenUnits(kSix);
  UnitTableWindow& table = OpenTable();
  const int durability = ColumnNamed("耐久");
  table.MainView()->setCurrentIndex(table.Shown().index(0, durability));
  const std::unique_ptr<QMenu> menu = table.TableMenu();
  QStringList texts;
  for (QAction* item : menu->actions()) texts.append(item->text());
  ASSERT_GE(texts.size(), 3);
  EXPECT_EQ(texts.mid(0, 3), (QStringList{QStringLiteral("昇順(&A)"), QStringLiteral("降順(&D)"),
                                          QStringLiteral("元の順(&L)")}));
  menu->actions().at(1)->trigger();
  EXPECT_EQ(Rows(), (std::vector<int>{2, 0, 1, 4, 3, 5}));
  table.TableMenu()->actions().at(2)->trigger();
  EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// The menu key, and Shift+F10 where the system does not turn it into a context menu itself.
TEST_F(UnitTableWindowTest, TheMenuKeyOpensTheCurrentColumnsMenuAtTheCurrentCell) {
  const QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
  for (const bool menuKey : {true, false}) {
    if (!menuKey && !AsksForContextMenu(shiftF10)) continue;
    SCOPED_TRACE(menuKey ? "the menu key" : "Shift+F10");
    OpenUnits(kSix);
    UnitTableWindow& table = OpenTable();
    table.SortBy(-1);  // the previous case sorted by 耐久
    const int durability = ColumnNamed("耐久");
    table.MainView()->setCurrentIndex(table.Shown().index(1, durability));
    QStringList seen;
    QPoint openedAt;
    bool fitsTheScreen = false;  // moved up from the cell, where the screen ends below it
    QTimer::singleShot(50, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* item : menu->actions()) seen.append(item->text());
      openedAt = menu->pos();
      fitsTheScreen =
          menu->frameGeometry().bottom() == menu->screen()->availableGeometry().bottom();
      // Down twice from the first item, then Return: 降順.
      test::SendKey(menu, Qt::Key_Down);
      test::SendKey(menu, Qt::Key_Down);
      test::SendKey(menu, Qt::Key_Return);
    });
    if (menuKey) {
      QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
      QApplication::sendEvent(table.MainView()->viewport(), &event);
    } else {
      test::SendKey(table.MainView(), Qt::Key_F10, Qt::ShiftModifier);
    }
    test::ProcessEvents();
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen.first(), QStringLiteral("昇順(&A)"));
    EXPECT_TRUE(seen.contains(QStringLiteral("比較(&C)...")));
    const QRect cell = table.MainView()->visualRect(table.Shown().index(1, durability));
    const QPoint centre = table.MainView()->viewport()->mapToGlobal(cell.center());
    EXPECT_EQ(openedAt.x(), centre.x());
    if (!fitsTheScreen) {
      EXPECT_EQ(openedAt.y(), centre.y());
    }
    EXPECT_LE(openedAt.y(), centre.y());
    EXPECT_EQ(Rows(), (std::vector<int>{2, 0, 1, 4, 3, 5}));
  }
}

struct FilterCase {
  const char* typed;
  const char* scope;  // a column's name, or nullptr for all columns
  std::vector<int> rows;
};

TEST_F(UnitTableWindowTest, TheFilterNormalisesAndSelectsNumbersByValue) {
  OpenUnits(kSix);
  UnitTableWindow& table = OpenTable();
  const std::vector<FilterCase> cases = {
      {"ｾﾝｼｬ", "名前", {4}},      // half-width kana match full-width
      {"ＴＡＮＫ", "名前", {2}},  // full-width letters, another case
      {"a", "名前", {2, 5}},
      {">=30", "耐久", {0, 1, 2}},
      {"<=10", "耐久", {3, 5}},
      {"10-20", "耐久", {3, 4}},
      {"20 - 10", "耐久", {3, 4}},
      {"=5", "耐久", {5}},
      {"＞＝５０", "耐久", {2}},  // typed full-width
      {"3", "耐久", {0, 1}},      // a plain number is a text in the column
      {">=30", "名前", {}},       // no comparison in a text column
      {"センシャ", nullptr, {4}},
      {"50", nullptr, {2}},
      {"", "名前", {0, 1, 2, 3, 4, 5}},
      // "=" and a text: a cell that shows exactly that text, not folded; "=" alone: an empty one.
      {"=Tank", "名前", {2}},
      {"=tank", "名前", {}},
      {"=Tan", "名前", {}},
      {"=ｾﾝｼｬ", "名前", {}},
      {"=センシャ", nullptr, {4}},
      {"=", "名前", {}},
      {"=", nullptr, {0, 1, 2, 3, 4, 5}},  // every unit has an empty flag
  };
  for (const FilterCase& c : cases) {
    const QString scope =
        c.scope != nullptr ? QString::fromUtf8(c.scope) : QStringLiteral("すべての列");
    table.ScopeBox()->setCurrentIndex(table.ScopeBox()->findText(scope));
    table.FilterEdit()->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(Rows(), c.rows) << c.typed << " in " << scope.toStdString();
    // The selected rows' count follows once the unit chosen shows.
    EXPECT_TRUE(
        table.CountLabel()->text().startsWith(QStringLiteral("6 件中 %1 件").arg(c.rows.size())))
        << table.CountLabel()->text().toStdString();
  }
}

// 検索対象 lists each group's columns under the group's name, a heading the keys pass over, and
// every column once; a name typed into it is completed and chooses its column.
TEST_F(UnitTableWindowTest, TheScopeListsEachGroupsColumnsUnderItsNameAndCompletesANameTyped) {
  OpenUnits(kSix);
  UnitTableWindow& table = OpenTable();
  QComboBox& scope = *table.ScopeBox();
  std::vector<int> columns;
  int headings = 0;
  for (int i = 0; i < scope.count(); ++i) {
    if (scope.itemData(i).isValid()) {
      columns.push_back(scope.itemData(i).toInt());
    } else {
      ++headings;
      EXPECT_TRUE(scope.itemText(i).startsWith(u'［')) << scope.itemText(i).toStdString();
    }
  }
  EXPECT_GT(headings, 3);
  std::sort(columns.begin(), columns.end());
  std::vector<int> every = {TableSortFilterProxy::kAllColumns};
  for (int c = 0; c < test::DataColumns(); ++c) every.push_back(c);
  std::sort(every.begin(), every.end());
  EXPECT_EQ(columns, every);
  // Down from the last column before a heading goes to the first column under it.
  const int heading = scope.findText(QStringLiteral("［武器1］"));
  ASSERT_GT(heading, 0);
  scope.setCurrentIndex(heading - 1);
  scope.setFocus();
  test::SendKey(&scope, Qt::Key_Down);
  EXPECT_EQ(scope.currentIndex(), heading + 1);
  EXPECT_TRUE(scope.currentData().isValid());

  // A name typed in either width chooses its column; one that names none goes back.
  QLineEdit& typed = *scope.lineEdit();
  const auto type = [&](const QString& text) {
    typed.setFocus();
    typed.selectAll();
    typed.insert(text);
    test::SendKey(&typed, Qt::Key_Return);
    test::ProcessEvents();
  };
  type(QStringLiteral("カウント"));
  EXPECT_EQ(scope.currentData().toInt(), ColumnNamed("ｶｳﾝﾄ"));
  EXPECT_EQ(typed.text(), QStringLiteral("ｶｳﾝﾄ"));
  type(QStringLiteral("無い列"));
  EXPECT_EQ(scope.currentData().toInt(), ColumnNamed("ｶｳﾝﾄ"));
  EXPECT_EQ(typed.text(), QStringLiteral("ｶｳﾝﾄ"));
  type(QStringLiteral("［武器1］"));  // a heading is no choice
  EXPECT_EQ(scope.currentData().toInt(), ColumnNamed("ｶｳﾝﾄ"));
  // What is typed is completed with the names that hold it.
  typed.selectAll();
  typed.insert(QStringLiteral("武器5."));
  const QAbstractItemModel* completions = typed.completer()->completionModel();
  ASSERT_GT(completions->rowCount(), 5);
  for (int row = 0; row < completions->rowCount(); ++row) {
    EXPECT_TRUE(completions->index(row, 0).data().toString().startsWith(QStringLiteral("武器5.")));
  }
}

TEST_F(UnitTableWindowTest, TheFilterLooksAtTheNameFirstAndKeepsTheSort) {
  OpenUnits(kSix);
  UnitTableWindow& table = OpenTable();
  EXPECT_EQ(table.ScopeBox()->currentText(), QStringLiteral("名前"));
  EXPECT_EQ(table.ScopeBox()->itemText(1), QStringLiteral("すべての列"));
  table.SortBy(ColumnNamed("耐久"), Qt::DescendingOrder);
  // "50" is no name's part; a number in 耐久 it is.
  table.FilterEdit()->setText(QStringLiteral("50"));
  EXPECT_TRUE(Rows().empty());
  table.FilterEdit()->setText(QStringLiteral("う"));
  EXPECT_EQ(Rows(), std::vector<int>{0});
  table.FilterEdit()->setText(QString());
  EXPECT_EQ(Rows(), (std::vector<int>{2, 0, 1, 4, 3, 5}));
}

TEST_F(UnitTableWindowTest, ColumnsHideAndShowOneByOneAndByGroupButNumberAndNameStay) {
  OpenUnits(kSix);
  UnitTableWindow& table = OpenTable();
  for (int c = 0; c < test::DataColumns(); ++c) EXPECT_TRUE(table.IsColumnShown(c));
  std::vector<int> weaponRow;
  for (std::size_t c = 0; c < TableColumns().size(); ++c) {
    if (TableColumns()[c].group == "武器2") weaponRow.push_back(static_cast<int>(c));
  }
  ASSERT_EQ(weaponRow.size(), 21u);
  table.SetGroupShown(QStringLiteral("武器2"), false);
  for (const int c : weaponRow) EXPECT_FALSE(table.IsColumnShown(c));
  EXPECT_TRUE(table.IsColumnShown(weaponRow.front() - 1));
  EXPECT_TRUE(table.IsColumnShown(weaponRow.back() + 1));
  table.SetGroupShown(QStringLiteral("武器2"), true);
  for (const int c : weaponRow) EXPECT_TRUE(table.IsColumnShown(c));

  // The header's menu of 耐久: hide this column.
  const int durability = ColumnNamed("耐久");
  std::unique_ptr<QMenu> menu = table.ColumnMenu(durability);
  QAction* hide = nullptr;
  for (QAction* item : menu->actions()) {
    if (item->text() == QStringLiteral("この列を隠す(&H)")) hide = item;
  }
  ASSERT_NE(hide, nullptr);
  hide->trigger();
  EXPECT_FALSE(table.IsColumnShown(durability));
  // The group submenu of 基本 shows it again, item by item.
  menu = table.ColumnMenu(-1);
  QMenu* basic = nullptr;
  for (QAction* item : menu->actions()) {
    if (item->text() == QStringLiteral("基本")) basic = item->menu();
  }
  ASSERT_NE(basic, nullptr);
  for (QAction* item : basic->actions()) {
    if (item->text() == QStringLiteral("耐久")) {
      EXPECT_FALSE(item->isChecked());
      item->trigger();
    }
  }
  EXPECT_TRUE(table.IsColumnShown(durability));

  // 番号 and 名前 cannot be hidden, and their menus offer no hiding.
  for (const char* frozen : {"番号", "名前"}) {
    table.SetColumnShown(ColumnNamed(frozen), false);
    EXPECT_TRUE(table.IsColumnShown(ColumnNamed(frozen)));
    const std::unique_ptr<QMenu> frozenMenu = table.ColumnMenu(ColumnNamed(frozen));
    for (QAction* item : frozenMenu->actions()) {
      EXPECT_NE(item->text(), QStringLiteral("この列を隠す(&H)"));
    }
  }
  // The "列" button carries the same menu of groups.
  ASSERT_NE(table.ColumnsButton()->menu(), nullptr);
  EXPECT_EQ(table.ColumnsButton()->text(), QStringLiteral("列(&O)"));
}

TEST_F(UnitTableWindowTest, NumberAndNameStayAtTheLeftWhileTheTableScrollsSideways) {
  OpenUnits(kSix);
  UnitTableWindow& table = OpenTable();
  QTableView* frozen = table.FrozenView();
  for (int c = 0; c < test::DataColumns(); ++c) {
    EXPECT_EQ(frozen->isColumnHidden(c), c != ColumnNamed("番号") && c != ColumnNamed("名前")) << c;
  }
  EXPECT_TRUE(frozen->isVisible());
  EXPECT_EQ(frozen->selectionModel(), table.MainView()->selectionModel());
  const QRect before = frozen->geometry();
  table.MainView()->scrollTo(table.Shown().index(0, test::DataColumns() - 1));
  test::ProcessEvents();
  EXPECT_GT(table.MainView()->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(frozen->geometry(), before);
}

TEST_F(UnitTableWindowTest, ChoosingARowChoosesTheUnitAndTheSheetsChoiceMakesItsRowCurrent) {
  OpenUnits(kSix);
  UnitTableWindow& table = OpenTable();
  table.SortBy(ColumnNamed("耐久"), Qt::AscendingOrder);
  // The third row is unit 4 (センシャ).
  table.MainView()->setCurrentIndex(table.Shown().index(2, 3));
  test::ProcessEvents();
  EXPECT_EQ(window_->CurrentIndex(), 4);
  EXPECT_EQ(Text(1011), QStringLiteral("センシャ"));
  auto* list = window_->ItemAs<QListWidget>(kUnitList);
  EXPECT_EQ(list->currentRow(), 4);
  // The player chooses unit 2 in the main window's list.
  list->setCurrentRow(2);
  test::ProcessEvents();
  EXPECT_EQ(window_->CurrentIndex(), 2);
  EXPECT_EQ(table.UnitAt(table.MainView()->currentIndex().row()), 2);
  EXPECT_EQ(table.SelectedUnits(), std::vector<int>{2});
  // Several rows selected: the current row is the unit on the sheet.
  QItemSelectionModel* selection = table.MainView()->selectionModel();
  selection->setCurrentIndex(table.Shown().index(0, 0),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
  test::ProcessEvents();
  EXPECT_EQ(window_->CurrentIndex(), 5);
  EXPECT_EQ(table.SelectedUnits(), (std::vector<int>{5, 2}));
}

// Ctrl+G from the filter field: a column found by its name in either width, made current in the
// current row and shown first when hidden; a cancelled dialog moves nothing.
TEST_F(UnitTableWindowTest, CtrlGGoesToAColumnByItsNameInEitherWidth) {
  window_->OpenDataSet(ToPath(QStringLiteral(QB_SOURCE_DIR "/samples/demo/weapon.dat")));
  test::ProcessEvents();
  UnitTableWindow& table = OpenTable();
  table.SetColumnShown(ColumnNamed("耐久"), false);
  const int row = table.MainView()->currentIndex().row();
  const auto jump = [&](const QString& typed, bool cancel) {
    test::ModalAnswerer answers;
    answers.Answer(
        [](QWidget* dialog) { return dialog->windowTitle() == QStringLiteral("列へ移動"); },
        [typed, cancel](QWidget* dialog) {
          auto* edit = dialog->findChild<QLineEdit*>();
          edit->setText(typed);
          test::SendKey(edit, cancel ? Qt::Key_Escape : Qt::Key_Return);
        });
    table.activateWindow();
    table.FilterEdit()->setFocus();
    test::ProcessEvents();
    test::SendKey(table.FilterEdit(), Qt::Key_G, Qt::ControlModifier);
    test::ProcessEvents();
    EXPECT_EQ(answers.Pending(), 0);
  };
  for (const auto& [typed, column] :
       {std::pair{"カウント", "ｶｳﾝﾄ"}, std::pair{"ｶｳﾝﾄ", "ｶｳﾝﾄ"}, std::pair{"耐久", "耐久"},
        std::pair{"ﾀｲﾌﾟ", "武器1.武器タイプ"}}) {
    SCOPED_TRACE(typed);
    jump(QString::fromUtf8(typed), false);
    EXPECT_EQ(table.MainView()->currentIndex().column(), ColumnNamed(column));
    EXPECT_EQ(table.MainView()->currentIndex().row(), row);
    EXPECT_TRUE(table.IsColumnShown(ColumnNamed(column)));
  }
  EXPECT_TRUE(table.FilterEdit()->text().isEmpty());
  jump(QStringLiteral("価格"), true);
  EXPECT_EQ(table.MainView()->currentIndex().column(), ColumnNamed("武器1.武器タイプ"));
}

// The count line says how many rows are chosen, and past eight why 比較 is gray.
TEST_F(UnitTableWindowTest, TheCountLineSaysTheChosenRowsAndWhyComparingIsGray) {
  window_->OpenDataSet(ToPath(QStringLiteral(QB_SOURCE_DIR "/samples/demo/weapon.dat")));
  test::ProcessEvents();
  UnitTableWindow& table = OpenTable();
  const int units = table.Shown().rowCount();
  ASSERT_GE(units, 9);
  for (const int chosen : {3, 8, 9}) {
    table.MainView()->selectionModel()->select(
        QItemSelection(table.Shown().index(0, 0), table.Shown().index(chosen - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QString line = QStringLiteral("%1 件中 %1 件（選択 %2 件）").arg(units).arg(chosen);
    EXPECT_EQ(table.CountLabel()->text(),
              chosen > 8 ? line + QStringLiteral("・比較できるのは 2～8 件です") : line);
    EXPECT_EQ(table.CanCompare(), chosen <= 8);
  }
}

TEST_F(UnitTableWindowTest, FileOpenRefillsTheTableKeepingSortFilterAndColumns) {
  OpenUnits(kSix);
  UnitTableWindow& table = OpenTable();
  table.SortBy(ColumnNamed("耐久"), Qt::DescendingOrder);
  table.ScopeBox()->setCurrentIndex(table.ScopeBox()->findText(QStringLiteral("耐久")));
  table.FilterEdit()->setText(QStringLiteral(">=20"));
  table.SetGroupShown(QStringLiteral("クラス"), false);
  const int firstClass = ColumnNamed("クラス1");

  // Another data set.
  OpenUnits({{"甲", 20}, {"乙", 5}, {"丙", 90}, {"丁", 40}});
  EXPECT_EQ(Rows(), (std::vector<int>{2, 3, 0}));
  EXPECT_EQ(table.CountLabel()->text(), QStringLiteral("4 件中 3 件（選択 1 件）"));
  EXPECT_FALSE(table.IsColumnShown(firstClass));
  EXPECT_EQ(table.UnitAt(table.MainView()->currentIndex().row()), 0);

  // A failed open leaves it, as it leaves the sheet.
  {
    test::ModalAnswerer answers;
    QString message;
    answers.PressOk(&message);
    window_->OpenDataSet(ToPath(folder_->Folder() + QStringLiteral("missing.dat")));
    test::ProcessEvents();
    EXPECT_FALSE(message.isEmpty());
  }
  EXPECT_EQ(Rows(), (std::vector<int>{2, 3, 0}));
  EXPECT_EQ(Names(), (std::vector<QString>{QStringLiteral("丙"), QStringLiteral("丁"),
                                           QStringLiteral("甲")}));
}

TEST_F(UnitTableWindowTest, CtrlCCopiesTheSelectedRowsAsTabSeparatedTextWithAHeaderLine) {
  OpenUnits({{"い", 10}, {"タブ\t入り", 20}, {"ろ", 30}});
  UnitTableWindow& table = OpenTable();
  table.SetGroupShown(QStringLiteral("基本"), false);
  table.SetColumnShown(ColumnNamed("耐久"), true);
  std::vector<int> hide;
  for (int c = ColumnNamed("耐久") + 1; c < test::DataColumns(); ++c)
    table.SetColumnShown(c, false);
  QItemSelectionModel* selection = table.MainView()->selectionModel();
  selection->select(table.Shown().index(2, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  selection->select(table.Shown().index(1, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QApplication::clipboard()->clear();
  table.MainView()->setFocus();
  test::SendKey(table.MainView(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("番号\t名前\t耐久\n1\tい\t10\n2\tタブ 入り\t20\n3\tろ\t30\n"));
}

TEST_F(UnitTableWindowTest, EveryControlHasAJapaneseAccessibleName) {
  OpenUnits(kSix);
  UnitTableWindow& table = OpenTable();
  EXPECT_EQ(table.MainView()->accessibleName(), QStringLiteral("ユニット一覧表"));
  for (QWidget* control : std::initializer_list<QWidget*>{
           table.FilterEdit(), table.ScopeBox(), table.ColumnsButton(), table.CompareButton(),
           table.ExportButton(), table.MainView(), table.FrozenView()}) {
    EXPECT_FALSE(control->accessibleName().isEmpty());
    EXPECT_NE(control->focusPolicy() == Qt::NoFocus, control != table.FrozenView());
  }
  // Each labelled control is reached by its label's mnemonic.
  for (QLabel* label : table.findChildren<QLabel*>()) {
    if (label->buddy() != nullptr) {
      EXPECT_TRUE(label->text().contains(u'&'));
    }
  }
}

}  // namespace
}  // namespace qb
