// The parts every table window is built from, seen through the windows over other models than
// the unit table's: the selection kept by what each row is across a sort, a filter and a new
// document; the count line; Ctrl+C in the order shown; the menus from the keyboard; a cut cell's
// tooltip; the order of a cell's backgrounds; and Qt's model tester over the findings' and the
// differences' models.
#include "app/windows/parts/table_window_parts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <set>

#include "app/document/folded_text.h"
#include "app/windows/data_check/data_check_window.h"
#include "app/windows/differences/data_set_diff_window.h"
#include "app/windows/parts/column_statistics_panel.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/table_columns_menu.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/unit_table/unit_table_window.h"
#include "app/windows/weapon_list/weapon_list_window.h"
#include "core/export/weapon_list.h"
#include "core/sheet/data_set_document.h"
#include "core/sheet/weapon_index.h"
#include "platform/codec.h"
#include "platform/system_menu.h"
#include "support/core/weapon_list_files.h"
#include "support/gui/data_set_writer.h"
#include "support/gui/gui_test_support.h"

#if defined(QB_MODEL_TESTER)
#include <QAbstractItemModelTester>
#endif

namespace qb {
namespace {

using test::ProcessEvents;

// Reads a file below samples/ in the source tree. One that cannot be read gives an empty array,
// which the tests then notice by their row counts.
QByteArray SampleBytes(const QString& relative) {
  QFile file(QDir(QStringLiteral(QB_SOURCE_DIR)).filePath(QStringLiteral("samples/") + relative));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed read is recorded with EXPECT and null is returned, since gtest's ASSERT macros cannot
// be used in a function that returns a value.
std::shared_ptr<const DataSetDocument> Read(const QString& unitFile) {
  LoadOutcome outcome;
  std::shared_ptr<const DataSetDocument> document =
      DataSetDocument::Read(ToPath(unitFile), outcome);
  EXPECT_NE(document, nullptr) << unitFile.toStdString();
  return document;
}

// Selects the rows shown `rows`, the first current.
void SelectShown(QTableView& view, const std::vector<int>& rows) {
  // The numbers are rows of the view's own model, after its sort and filter, not rows of the model
  // behind it. `rows` must not be empty, because its first entry becomes the current row.
  QItemSelection selection;
  for (const int row : rows) {
    selection.select(view.model()->index(row, 0),
                     view.model()->index(row, view.model()->columnCount() - 1));
  }
  // The current row is set with NoUpdate so that it leaves the selection alone, and the selection
  // then replaces the old one without moving the current row. {3, 5} thus ends with both selected
  // and 3 current.
  view.selectionModel()->setCurrentIndex(view.model()->index(rows.front(), 0),
                                         QItemSelectionModel::NoUpdate);
  view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Owns the windows a test opens, so that each is shown, kept alive through the test and destroyed
// at a known moment.
class TableWindowPartsTest : public ::testing::Test {
 protected:
  // The windows go here, while the folders of the derived fixtures still exist. Left to the
  // destructors they would outlive those folders, since a base class's members are destroyed after
  // the derived class's.
  void TearDown() override {
    windows_.clear();
    ProcessEvents();
  }
  // Takes ownership of `window` and shows it. The reference returned is good until TearDown.
  template <class Window>
  Window& Keep(Window* window) {
    // A window that deleted itself on closing would be deleted a second time by its unique_ptr.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    windows_.emplace_back(window);
    window->show();
    ProcessEvents();
    return *window;
  }
  std::vector<std::unique_ptr<QWidget>> windows_;
};

// --- 武器一覧: a weapon line is known by its two keys and which line of those keys it is ------

class WeaponLinesTest : public TableWindowPartsTest {
 protected:
  // Writes both files and opens the list on them. It also sets `unitFile_`, which ShowAgain reads,
  // so it has to be called first.
  WeaponListWindow& OpenList(bool gunshipFirst = false) {
    unitFile_ = folder_.Write("weapon.dat", "header,line\r\n" + test::WeaponListUnits());
    folder_.Write("warm.dat", test::WeaponListWeapons(gunshipFirst));
    const auto document = Read(unitFile_);
    return Keep(new WeaponListWindow(nullptr, document, WeaponListOf(document)));
  }
  // Rewrites the weapon file alone and gives the same window a newly read document. The rows are
  // new, so what was chosen can be found again only by what each line is.
  void ShowAgain(WeaponListWindow& list, bool gunshipFirst) {
    folder_.Write("warm.dat", test::WeaponListWeapons(gunshipFirst));
    const auto document = Read(unitFile_);
    list.ShowDocument(document, WeaponListOf(document));
    ProcessEvents();
  }
  // The selected lines as "key1:key2@line number", and the current one.
  static QStringList Lines(WeaponListWindow& list, const std::vector<int>& lines) {
    QStringList texts;
    for (const int line : lines) {
      // A negative row stands for no row, as when nothing is current. It is skipped, so a lost
      // current line gives an empty list and a plain mismatch instead of an index out of range.
      if (line < 0) continue;
      const WeaponLine& weapon =
          list.Model().List().Index().Lines()[static_cast<std::size_t>(line)];
      // The keys are held as CP932 bytes and are converted here. The line number tells apart two
      // lines with the same keys.
      texts.append(FromCp932(weapon.key1) + u':' + FromCp932(weapon.key2) + u'@' +
                   QString::number(weapon.lineNumber));
    }
    return texts;
  }
  test::DataSetFolder folder_;
  QString unitFile_;
};

// Both chosen lines are the second of their key pair. Finding them again by keys alone could land
// on gun:mk1@2 or short:k@6, which the line numbers in the expected texts would show.
TEST_F(WeaponLinesTest, SeveralSelectedLinesStayThroughSortsAndFiltersAndALineInsertedAbove) {
  WeaponListWindow& list = OpenList();
  // Sorted by source row, so that the comparison is about which lines are chosen and not about the
  // order the current sort puts them in.
  const auto chosen = [&] {
    std::vector<int> lines = list.Parts().SelectedSourceRows();
    std::sort(lines.begin(), lines.end());
    return Lines(list, lines);
  };
  // Lines in file order: 名称 (1), gun:mk1 (2), gun:mk2 (3), gun:mk1 (5), short:k (6), short:k
  // (7), unused (8). The second gun:mk1 and the second short:k chosen, the first current.
  ASSERT_EQ(list.Shown().rowCount(), 7);
  SelectShown(*list.MainView(), {3, 5});
  const QStringList both = {"gun:mk1@5", "short:k@7"};
  ASSERT_EQ(chosen(), both);
  ASSERT_EQ(Lines(list, {list.CurrentLine()}), QStringList{"gun:mk1@5"});
  list.ClickHeader(WeaponListColumnNamed("火"));
  EXPECT_EQ(chosen(), both);
  list.SortBy(WeaponListColumnNamed("キー2"), Qt::DescendingOrder);
  EXPECT_EQ(chosen(), both);
  list.ScopeBox()->setCurrentIndex(list.ScopeBox()->findData(TableSortFilterProxy::kAllColumns));
  list.FilterEdit()->setText(QStringLiteral("k"));  // every line but 名称's
  EXPECT_EQ(chosen(), both);
  EXPECT_EQ(Lines(list, {list.CurrentLine()}), QStringList{"gun:mk1@5"});
  // The letter is in mk1, mk2, mk1 and the two k, which makes five of the seven lines. Both chosen
  // lines are among them, so the selection still counts two.
  EXPECT_EQ(list.CountLabel()->text(), QStringLiteral("7 件中 5 件（選択 2 件）"));
  // A weapon before every line: each of them one line further down, still the same lines.
  ShowAgain(list, true);
  // The row and the line number of each have moved by one, but each is still the second of its
  // keys.
  EXPECT_EQ(chosen(), (QStringList{"gun:mk1@6", "short:k@8"}));
  EXPECT_EQ(Lines(list, {list.CurrentLine()}), QStringList{"gun:mk1@6"});
}

// --- データチェック: a finding is known by its file, line and text
// --------------------------------

class FindingsTest : public TableWindowPartsTest {
 protected:
  // Copies the faulty sample into a folder of the test's own, so that a test can change the files
  // and have the window read them again.
  DataCheckWindow& OpenCheck() {
    for (const char* name : {"weapon.dat", "warm.dat", "unit/101.bmp", "unit/102.bmp"}) {
      const QByteArray bytes = SampleBytes(QStringLiteral("faults/") + name);
      // The length is passed on because the bitmaps may contain zero bytes, at which a plain C
      // string would end.
      const QString written =
          folder_.Write(name, std::string_view(bytes.constData(), bytes.size()));
      // Compared as a string_view, since == between two char pointers would compare addresses.
      if (std::string_view(name) == "weapon.dat") unitFile_ = written;
    }
    return Keep(new DataCheckWindow(nullptr, Read(unitFile_)));
  }
  // The texts are sorted, so two results are equal when the same findings are chosen, whatever
  // order the table shows them in.
  static QStringList Texts(const DataCheckWindow& check, const std::vector<int>& findings) {
    QStringList texts;
    for (const int finding : findings) {
      if (finding < 0) continue;
      const Finding& found = check.Findings()[static_cast<std::size_t>(finding)];
      texts.append(QStringLiteral("%1:%2:%3")
                       .arg(found.file == FindingFile::kUnit ? "unit" : "weapon")
                       .arg(found.line)
                       .arg(Utf8Text(found.text)));
    }
    texts.sort();
    return texts;
  }
  test::DataSetFolder folder_;
  QString unitFile_;
};

TEST_F(FindingsTest, TheChosenFindingsStayThroughEachKeystrokeASortAndF5) {
  DataCheckWindow& check = OpenCheck();
  // The filter looks in every column first.
  EXPECT_EQ(check.ScopeBox()->currentData().toInt(), TableSortFilterProxy::kAllColumns);
  const int rows = check.Shown().rowCount();
  // The rows picked below and the later count of 23 both rest on this number, so a changed sample
  // stops the test here.
  ASSERT_EQ(rows, 25);
  // The last two findings, of warm.dat, chosen; the last current.
  SelectShown(*check.View(), {rows - 1, rows - 2});
  const TableWindowParts& parts = check.Parts();
  const QStringList chosen = Texts(check, parts.SelectedSourceRows());
  const QStringList current = Texts(check, {parts.CurrentSourceRow()});
  ASSERT_EQ(chosen.size(), 2);
  // The texts are sorted and "unit:" comes before "weapon:", so if the first is of the weapon file
  // the second is too.
  ASSERT_TRUE(chosen[0].startsWith(QStringLiteral("weapon:"))) << chosen[0].toStdString();
  EXPECT_EQ(check.CountLabel()->text(), QStringLiteral("25 件中 25 件（選択 2 件）"));
  QString typed;
  // The filter runs for w, wa, war and warm in turn, as it does while someone types. The check
  // comes after each letter, because a selection dropped on the way might otherwise go unnoticed.
  for (const QChar letter : QStringLiteral("warm")) {
    typed += letter;
    check.FilterEdit()->setText(typed);
    EXPECT_EQ(Texts(check, parts.SelectedSourceRows()), chosen) << typed.toStdString();
    EXPECT_EQ(Texts(check, {parts.CurrentSourceRow()}), current) << typed.toStdString();
  }
  check.FilterEdit()->clear();
  check.Parts().ClickHeader(4);  // 名前
  EXPECT_EQ(Texts(check, parts.SelectedSourceRows()), chosen);
  // 試作戦車ミカヅキ's two findings fixed: every finding after them is two rows earlier.
  QByteArray units = SampleBytes(QStringLiteral("faults/weapon.dat"));
  // Each replacement puts one faulty value right, and the count of 23 after reading (25 less 2)
  // confirms that both were found in the sample.
  units.replace(QByteArray(",11,40,12,0,1,"), QByteArray(",10,40,12,0,1,"));
  units.replace(QByteArray(",120000,"), QByteArray(",4500,"));
  folder_.Write("weapon.dat", std::string_view(units.constData(), units.size()));
  check.ShowDocument(Read(unitFile_));
  ProcessEvents();
  ASSERT_EQ(check.Shown().rowCount(), 23);
  // `parts` is the reference taken before the new document came: the window keeps its parts and
  // only refills them.
  EXPECT_EQ(Texts(check, parts.SelectedSourceRows()), chosen);
  EXPECT_EQ(Texts(check, {parts.CurrentSourceRow()}), current);
}

// The 列 menu, the header's menu and the context menu from the keyboard, Ctrl+C in the order
// shown, and a cut 内容's whole text in its tooltip.
TEST_F(FindingsTest, TheFindingsHaveTheMenusCopyingAndTooltipsOfEveryTable) {
  DataCheckWindow& check = OpenCheck();
  ASSERT_NE(check.ColumnsButton(), nullptr);
  // The menu belongs to the caller and is gone when the lambda returns, so the texts are copied
  // out of it. Separators are left out to keep the first four entries at the positions 0 to 3.
  const QStringList header = [&] {
    QStringList items;
    const std::unique_ptr<QMenu> menu = check.ColumnMenu(3);
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) items.append(action->text());
    }
    return items;
  }();
  EXPECT_EQ(header.mid(0, 4),
            (QStringList{"昇順(&A)", "降順(&D)", "元の順(&L)", "この列を隠す(&H)"}));
  EXPECT_TRUE(header.contains(QStringLiteral("内容")));               // every column may be hidden
  // Of the seven columns this leaves six, and the copied header below must lack 項目 as well.
  check.Parts().columns->SetShown(kFindingContentColumn - 1, false);  // 項目
  check.Parts().SortBy(2, Qt::DescendingOrder);                       // 行
  // Chosen in the order 1, 0 on purpose: the copy has to come out in the order shown, row 0 first.
  SelectShown(*check.View(), {1, 0});
  check.View()->setFocus();
  test::SendKey(check.View(), Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  // One line of headings and two rows. Empty parts are skipped, so a line break at the end would
  // not count as a fourth.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("重要度\tファイル\t行\t列番号\t名前\t内容"));
  for (int row = 0; row < 2; ++row) {
    // The hidden column lies to the right of 行, so 行 is field 2 in the copied line as it is column
    // 2 in the model.
    EXPECT_EQ(lines[row + 1].section(u'\t', 2, 2), check.Shown().index(row, 2).data().toString());
  }

  const QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
  for (const bool menuKey : {true, false}) {
    // Shift+F10 is tried only where the platform takes it as a request for a context menu; the
    // menu key's event is tried in either case.
    if (!menuKey && !AsksForContextMenu(shiftF10)) continue;
    // Shared with the timer's lambda, so the list is still there even if the timer fires after
    // this pass has ended.
    auto items = std::make_shared<QStringList>();
    // Set before the menu is asked for: a menu that runs its own event loop would hold the test
    // until something closes it. If no popup is open when the timer fires, the list stays empty
    // and the check below fails.
    QTimer::singleShot(50, [items] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* action : menu->actions()) items->append(action->text());
      menu->close();
    });
    // The menu key is sent as the context menu event it leads to, marked as coming from the
    // keyboard, while Shift+F10 goes in as a plain key press for the view to translate.
    if (menuKey) {
      const QPoint at = check.View()->viewport()->rect().center();
      QContextMenuEvent event(QContextMenuEvent::Keyboard, at,
                              check.View()->viewport()->mapToGlobal(at));
      QApplication::sendEvent(check.View()->viewport(), &event);
    } else {
      test::SendKey(check.View(), Qt::Key_F10, Qt::ShiftModifier);
    }
    ProcessEvents();
    EXPECT_TRUE(items->contains(QStringLiteral("コピー(&Y)"))) << menuKey;
  }

  // 内容 narrower than a finding's text: its tooltip is the whole text; 行 is not cut.
  const int content = kFindingContentColumn;
  // At 40 pixels the text of 内容 no longer fits its cell, which is the condition for a tooltip.
  check.View()->setColumnWidth(content, 40);
  ProcessEvents();
  const auto tooltipOf = [&](int column) {
    // A tooltip hidden goes a moment later.
    QToolTip::hideText();
    QElapsedTimer waited;
    waited.start();
    // An earlier tooltip still on screen would be read as this cell's answer. The wait gives up
    // after two seconds, so a tooltip that stays cannot hang the test.
    while (QToolTip::isVisible() && waited.elapsed() < 2000) {
      ProcessEvents();
      QThread::msleep(20);
    }
    const QModelIndex cell = check.Shown().index(0, column);
    const QRect rect = check.View()->visualRect(cell);
    const QPoint at = rect.center();
    QHelpEvent help(QEvent::ToolTip, at, check.View()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(check.View()->viewport(), &help);
    ProcessEvents();
    // An empty string means that no tooltip came up, which is the expected answer for a cell that
    // is not cut.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(tooltipOf(content), check.Shown().index(0, content).data().toString());
  EXPECT_EQ(tooltipOf(2), QString());
  QToolTip::hideText();
}

// --- 差分: a change is known by its unit or weapon and its item
// -----------------------------------

class ChangesTest : public TableWindowPartsTest {
 protected:
  // The same two file names go into two folders, the demo set as it is and its modified copy, so
  // the differences window compares one pair with the other.
  void SetUp() override {
    for (const char* name : {"weapon.dat", "warm.dat"}) {
      before_.Write(name, SampleBytes(QStringLiteral("demo/") + name).toStdString());
      after_.Write(name, SampleBytes(QStringLiteral("demo/mod/") + name).toStdString());
    }
  }
  // Folder() already ends in a separator, so the file name can be appended directly.
  DataSetDiffWindow& OpenDiff() {
    return Keep(new DataSetDiffWindow(nullptr, Read(before_.Folder() + "weapon.dat"),
                                      Read(after_.Folder() + "weapon.dat")));
  }
  // Reads both sets from disk again into new documents for the same window, as F5 does.
  void ShowAgain(DataSetDiffWindow& diff) {
    diff.ShowDocuments(Read(before_.Folder() + "weapon.dat"), Read(after_.Folder() + "weapon.dat"));
    ProcessEvents();
  }
  // A row of the model as "名前 項目".
  static QStringList Changes(const DataSetDiffWindow& diff, const std::vector<int>& rows) {
    // Reads the units' model only, so the rows given must come from the parts of
    // DiffSubject::kUnit.
    QStringList texts;
    const DataSetDiffModel& model = diff.Model(DiffSubject::kUnit);
    for (const int row : rows) {
      if (row < 0) continue;
      texts.append(model.index(row, DataSetDiffModel::kName).data().toString() + u' ' +
                   model.index(row, DataSetDiffModel::kItem).data().toString());
    }
    return texts;
  }
  test::DataSetFolder before_;
  test::DataSetFolder after_;
};

// A change is compared by its name and item, since its row number may be another once the
// documents are read again.
TEST_F(ChangesTest, CtrlCCopiesInTheOrderShownAndTheChosenChangesStayThroughF5) {
  DataSetDiffWindow& diff = OpenDiff();
  TableWindowParts& parts = diff.PartsOf(DiffSubject::kUnit);
  QTableView& view = *diff.View(DiffSubject::kUnit);
  // The rows 0 and 2 are chosen below, so at least three are needed.
  ASSERT_GE(diff.Shown(DiffSubject::kUnit).rowCount(), 3);
  parts.SortBy(DataSetDiffModel::kName, Qt::DescendingOrder);
  // The row between the two is left out, so copying the whole span from first to last would give
  // one line too many.
  SelectShown(view, {0, 2});
  view.setFocus();
  test::SendKey(&view, Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("状態\t位置\t番号\t名前\t項目\t変更前\t変更後"));
  for (const int i : {0, 1}) {
    const int row = i == 0 ? 0 : 2;
    QStringList cells;
    for (int c = 0; c < DataSetDiffModel::kColumnCount; ++c)
      cells.append(diff.Shown(DiffSubject::kUnit).index(row, c).data().toString());
    EXPECT_EQ(lines[i + 1], cells.join(u'\t'));
  }
  EXPECT_TRUE(parts.CountText().endsWith(QStringLiteral("（選択 2 件）")));
  // The window may add its own words to the count line. UpdateCount makes the line again with
  // them, and they come after the number selected.
  parts.countSuffix = [] { return QStringLiteral("・変更 5・追加 1"); };
  parts.UpdateCount();
  EXPECT_TRUE(
      parts.filterBar->Count()->text().endsWith(QStringLiteral("件（選択 2 件）・変更 5・追加 1")))
      << parts.filterBar->Count()->text().toStdString();

  const QStringList chosen = Changes(diff, parts.SelectedSourceRows());
  const QStringList current = Changes(diff, {parts.CurrentSourceRow()});
  // F5: both sets read again, the same changes chosen.
  ShowAgain(diff);
  EXPECT_EQ(Changes(diff, parts.SelectedSourceRows()), chosen);
  EXPECT_EQ(Changes(diff, {parts.CurrentSourceRow()}), current);
  // Without the weapons' values, the rows of the units' lines are still there.
  diff.SetWithWeaponValues(false);
  ProcessEvents();
  for (const QString& change : Changes(diff, parts.SelectedSourceRows()))
    EXPECT_TRUE(chosen.contains(change)) << change.toStdString();
}

// The filter's quick answers are the folded texts' own, for every row, cell and text typed (one
// after another, as keystrokes come, and again after the weapons' values are left out).
TEST_F(ChangesTest, TheDifferencesFilterFindsWhatTheFoldedTextsHold) {
  DataSetDiffWindow& diff = OpenDiff();
  for (const bool withWeaponValues : {true, false}) {
    diff.SetWithWeaponValues(withWeaponValues);
    for (const DiffSubject subject : {DiffSubject::kUnit, DiffSubject::kWeapon}) {
      const DataSetDiffModel& model = diff.Model(subject);
      // An empty model would let the loops below pass without comparing anything.
      ASSERT_GT(model.rowCount(), 0);
      for (const char* typed : {"1", "10", "変更", "追加", "耐久", "○", "×", "-", "武器", "ｲｶ"}) {
        // RowContains and CellContains are given text that is already folded. The half-width ｲｶ is
        // in the list to try a text that folding changes.
        const QString needle = FoldedText(QString::fromUtf8(typed));
        // Every row is asked for one text before the next text comes, so an answer remembered for
        // "1" must not be given again for "10".
        for (int row = 0; row < model.rowCount(); ++row) {
          const QModelIndex first = model.index(row, 0);
          // The slow way, searching the text the model gives for the role, is the measure for the
          // quick one.
          EXPECT_EQ(model.RowContains(row, needle),
                    first.data(kRowFoldedTextRole).toString().contains(needle))
              << typed << " row " << row;
          // The cells are compared apart from the row, because a filter can look in a single
          // column as well as in the whole row.
          for (int column = 0; column < DataSetDiffModel::kColumnCount; ++column) {
            EXPECT_EQ(model.CellContains(row, column, needle),
                      model.index(row, column).data(kFoldedTextRole).toString().contains(needle))
                << typed << " row " << row << " column " << column;
          }
        }
      }
    }
  }
}

// --- ユニット一覧: the values made once per data set ------------------------------------------

TEST_F(ChangesTest, UnitTablesOfOneDataSetShareItsValuesAndLetItGo) {
  // Kept in a variable that can be let go later, since the end of the test is about who else still
  // holds this document.
  std::shared_ptr<const DataSetDocument> shown = Read(after_.Folder() + "weapon.dat");
  UnitTableWindow& first = Keep(new UnitTableWindow(nullptr, shown, 0));
  const auto values = first.Model().Values();
  UnitTableWindow& second = Keep(new UnitTableWindow(nullptr, shown, 0));
  // The second window is given the same document object, and so must get the values the first one
  // already has.
  EXPECT_EQ(second.Model().Values(), values);
  EXPECT_EQ(second.Model().rowCount(), first.Model().rowCount());
  // Sorted and filtered in one, both still show every unit the same.
  second.SortBy(TableModel::NameColumn(), Qt::DescendingOrder);
  second.FilterEdit()->setText(QStringLiteral("戦車"));
  // These are rows of the models and not of the views, so the sort and filter of the second window
  // must leave them alone.
  for (int row = 0; row < first.Model().rowCount(); ++row) {
    EXPECT_EQ(first.Model().Shown(row, TableModel::NameColumn()),
              second.Model().Shown(row, TableModel::NameColumn()));
  }
  // Another document: its own values; the one before is held by none of them.
  const std::weak_ptr<const DataSetDocument> before = shown;
  const auto other = Read(before_.Folder() + "weapon.dat");
  first.ShowDocument(other, 0);
  second.ShowDocument(other, 0);
  // This is the test's own last hold on the first document. It is let go after both windows have
  // moved on, so a document still alive here would be held by a window or by the shared values.
  shown.reset();
  EXPECT_TRUE(before.expired());
  EXPECT_NE(first.Model().Values(), values);
  // Moving to the new document one after the other, the two windows end up sharing its values as
  // they did before.
  EXPECT_EQ(second.Model().Values(), first.Model().Values());
}

// --- the order of a cell's backgrounds ------------------------------------------------------

TEST(CellBackgroundTest, AChangeMarkOverAColourScaleOverTheComparisonsShadeOverTheModelsOwn) {
  QStandardItemModel model(1, 1);
  const QModelIndex cell = model.index(0, 0);
  // A cell with no layer gives an invalid value, which leaves the painting to the view's own
  // background.
  EXPECT_FALSE(CellBackground(cell).isValid());
  // Listed from the lowest to the highest. Earlier layers stay set while the next is added, so
  // yellow showing over gray, blue over yellow and red over blue proves the whole order.
  const std::pair<int, QColor> layers[] = {{Qt::BackgroundRole, Qt::gray},
                                           {kComparisonShadeRole, Qt::yellow},
                                           {kColourScaleRole, Qt::blue},
                                           {kChangeMarkRole, Qt::red}};
  for (const auto& [role, colour] : layers) {
    model.setData(cell, colour, role);
    EXPECT_EQ(CellBackground(cell).value<QColor>(), colour) << role;
  }
  // Taken away from the top, each layer below shows again.
  model.setData(cell, QVariant(), kChangeMarkRole);
  EXPECT_EQ(CellBackground(cell).value<QColor>(), QColor(Qt::blue));
  model.setData(cell, QVariant(), kColourScaleRole);
  // With the two middle layers gone, the model's own gray is what remains.
  model.setData(cell, QVariant(), kComparisonShadeRole);
  EXPECT_EQ(CellBackground(cell).value<QColor>(), QColor(Qt::gray));
}

// --- Qt's model tester over the findings' and the differences' models ---------------------

#if defined(QB_MODEL_TESTER)
using Mode = QAbstractItemModelTester::FailureReportingMode;

TEST_F(FindingsTest, TheFindingsModelAndItsSortAndFilterPassQtsModelTester) {
  DataCheckWindow& check = OpenCheck();
  // Collecting starts before the testers are made, because a tester already checks its model when
  // it is constructed.
  test::StartCollectingModelTesterComplaints();
  {
    // The tester asks for a model that is not const, while the window hands it out as const.
    // Mode::Warning reports a broken rule as a warning, which is collected, instead of stopping
    // the run.
    QAbstractItemModelTester model(const_cast<TableModel*>(&check.Model()), Mode::Warning);
    QAbstractItemModelTester shown(&check.Shown(), Mode::Warning);
    // Something is chosen first, so that keeping the selection is also exercised by the changes
    // that follow.
    SelectShown(*check.View(), {0, 3});
    check.Parts().ClickHeader(2);
    check.Parts().ClickHeader(2);
    check.SetLevelShown(FindingLevel::kWarning, false);
    check.FilterEdit()->setText(QStringLiteral("warm"));
    // The document is replaced while the filter is still set, so the sort and filter have to
    // follow a refill as well as a change of text.
    check.ShowDocument(Read(unitFile_));
    check.ScopeBox()->setCurrentIndex(check.ScopeBox()->findText(QStringLiteral("行")));
    check.FilterEdit()->setText(QStringLiteral(">=5"));
    // A document without content takes away the rows while a filter is set. The filter is then
    // cleared over the empty model before the findings come back.
    check.ShowDocument(std::make_shared<const DataSetDocument>());
    check.FilterEdit()->clear();
    check.ShowDocument(Read(unitFile_));
  }
  // The testers are gone by now, at the end of the block, so nothing more can be reported once
  // collecting stops.
  const QStringList complaints = test::StopCollectingModelTesterComplaints();
  EXPECT_TRUE(complaints.isEmpty()) << complaints.join(u'\n').toStdString();
}

TEST_F(ChangesTest, TheDifferencesModelsAndTheirSortAndFilterPassQtsModelTester) {
  DataSetDiffWindow& diff = OpenDiff();
  test::StartCollectingModelTesterComplaints();
  {
    // Held by pointer, because a QObject can be neither copied nor moved into a vector.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (const DiffSubject subject : {DiffSubject::kUnit, DiffSubject::kWeapon}) {
      testers.push_back(std::make_unique<QAbstractItemModelTester>(
          const_cast<DataSetDiffModel*>(&diff.Model(subject)), Mode::Warning));
      testers.push_back(
          std::make_unique<QAbstractItemModelTester>(&diff.Shown(subject), Mode::Warning));
    }
    for (const DiffSubject subject : {DiffSubject::kUnit, DiffSubject::kWeapon}) {
      TableWindowParts& parts = diff.PartsOf(subject);
      // The rows 0 and 1 can be chosen only where there are two.
      if (diff.Shown(subject).rowCount() > 1) SelectShown(*diff.View(subject), {0, 1});
      for (int column = 0; column < DataSetDiffModel::kColumnCount; ++column)
        parts.ClickHeader(column);
      parts.filterBar->Edit()->setText(QStringLiteral("1"));
      // The column is changed while "1" is still typed, so the same text is applied again to 位置
      // alone before ">=3" takes its place.
      parts.filterBar->Scope()->setCurrentIndex(
          parts.filterBar->Scope()->findText(QStringLiteral("位置")));
      parts.filterBar->Edit()->setText(QStringLiteral(">=3"));
    }
    // Rows leave with the weapons' values, the documents are read again in that state, and the
    // rows return, all while both tables are still filtered. Only then are the filters cleared and
    // the documents read once more.
    diff.SetWithWeaponValues(false);
    ShowAgain(diff);
    diff.SetWithWeaponValues(true);
    for (const DiffSubject subject : {DiffSubject::kUnit, DiffSubject::kWeapon})
      diff.PartsOf(subject).filterBar->Edit()->clear();
    ShowAgain(diff);
  }
  const QStringList complaints = test::StopCollectingModelTesterComplaints();
  EXPECT_TRUE(complaints.isEmpty()) << complaints.join(u'\n').toStdString();
}
#endif

// 列の統計 over a model other than the unit table's (the differences' texts, read through the
// model's roles): the value counts of the rows shown, a place (位置) without figures, a value
// chosen filtering to exactly it and chosen again giving the filter back.
TEST_F(ChangesTest, TheStatisticsOfAColumnOfChangesCountItsShownTexts) {
  DataSetDiffWindow& diff = OpenDiff();
  TableWindowParts& parts = diff.PartsOf(DiffSubject::kUnit);
  const TableSortFilterProxy& shown = diff.Shown(DiffSubject::kUnit);
  parts.ShowStatistics(DataSetDiffModel::kPosition);
  // The panel is there once statistics have been asked for, so it is checked after the first call
  // and used freely from then on.
  ASSERT_NE(parts.statistics, nullptr);
  EXPECT_FALSE(parts.statistics->Statistics().numbers.has_value()) << "位置 numbers places";
  parts.ShowStatistics(DataSetDiffModel::kItem);
  const ColumnStatistics& statistics = parts.statistics->Statistics();
  // Counted here from the rows shown, independently of the panel, and then compared as whole maps:
  // a missing text, an extra one or a wrong number each makes them differ.
  std::map<QString, int> counts;
  for (int row = 0; row < shown.rowCount(); ++row)
    ++counts[shown.index(row, DataSetDiffModel::kItem).data().toString()];
  EXPECT_EQ(statistics.count, shown.rowCount());
  std::map<QString, int> listed;
  for (const ValueCount& value : statistics.values) listed[value.text] = value.count;
  EXPECT_EQ(listed, counts);
  // isVisibleTo asks whether the list is hidden within the panel, whether or not the panel itself
  // is on screen. A column of texts has no groups to list.
  EXPECT_FALSE(parts.statistics->GroupList()->isVisibleTo(parts.statistics));

  const int all = shown.rowCount();
  // A copy and not a reference, since choosing a value filters the table and the panel's
  // statistics may then be made anew.
  const ValueCount first = statistics.values.front();
  parts.statistics->ChooseValue(0);
  ProcessEvents();
  // The filter must match the whole text. Were it to look for the text inside others, a longer
  // item containing it would raise the number of rows.
  EXPECT_EQ(shown.rowCount(), first.count);
  for (int row = 0; row < shown.rowCount(); ++row)
    EXPECT_EQ(shown.index(row, DataSetDiffModel::kItem).data().toString(), first.text);
  parts.statistics->ChooseValue(0);
  ProcessEvents();
  EXPECT_EQ(shown.rowCount(), all);
  // The filter was empty before the value was chosen, so an empty text is what has to come back.
  EXPECT_EQ(parts.filterBar->Edit()->text(), QString());
}

// In 武器一覧, which has no 兵器型, a number column's groups are by the first text column.
TEST_F(WeaponLinesTest, TheGroupsOfAWeaponsNumbersAreByItsFirstTextColumn) {
  WeaponListWindow& list = OpenList();
  list.Parts().ShowStatistics(WeaponListColumnNamed("火"));
  // Taken after ShowStatistics, which provides the panel. The later call for 行 shows its column in
  // this same panel.
  ColumnStatisticsPanel& panel = *list.Parts().statistics;
  ASSERT_TRUE(panel.Statistics().numbers.has_value());
  EXPECT_EQ(panel.GroupColumn(), WeaponListColumnNamed("キー1"));
  // A set keeps each key once: the three gun lines count as one and the two short lines as one,
  // and the panel must have as many groups.
  std::set<QString> keys;
  for (int row = 0; row < list.Shown().rowCount(); ++row)
    keys.insert(list.Shown().index(row, WeaponListColumnNamed("キー1")).data().toString());
  EXPECT_EQ(panel.Groups().size(), keys.size());
  list.Parts().ShowStatistics(WeaponListColumnNamed("行"));
  // The cells of 行 are digits but name a place in the file, so the panel gives no figures for
  // them, as with 位置 in the differences.
  EXPECT_FALSE(panel.Statistics().numbers.has_value()) << "行 numbers lines";
}

}  // namespace
}  // namespace qb
