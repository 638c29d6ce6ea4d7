// ユニット一覧 and 武器一覧 mark what changed from a set before a change: the cells against the
// differences' rows, the mark column, 変更のみ, F8, and the set before the host holds for them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/windows/differences/data_set_diff_window.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/table_change_marks.h"
#include "app/windows/parts/table_marks_bar.h"
#include "app/windows/parts/table_window_parts.h"
#include "app/windows/unit_table/unit_table_window.h"
#include "app/windows/weapon_list/weapon_list_window.h"
#include "app/windows/window_host.h"
#include "core/export/data_set_diff.h"
#include "core/export/weapon_list.h"
#include "platform/codec.h"
#include "support/gui/data_set_writer.h"
#include "support/gui/unit_table_fixture.h"
#include "support/gui/viewer_window_fixture.h"

// Texts compared in a failure shown as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace qb {
namespace {

using test::ProcessEvents;

std::string DemoBytes(const char* relative) {
  QFile file(QStringLiteral(QB_SOURCE_DIR "/samples/demo/") + QString::fromLatin1(relative));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A unit file's lines (the header first), each without its line end, and back.
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < file.size()) {
    std::size_t end = file.find('\n', start);
    if (end == std::string::npos) end = file.size();
    std::string line = file.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}
std::string Joined(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

// Column `column` of a CSV line set to `text` (UTF-8, written in code page 932).
void SetField(std::string& line, int column, const char* text) {
  std::size_t start = 0;
  for (int c = 0; c < column; ++c) start = line.find(',', start) + 1;
  std::size_t end = line.find(',', start);
  if (end == std::string::npos) end = line.size();
  line.replace(start, end - start, ToCp932(QString::fromUtf8(text)));
}

// A column of the unit line that no column of the table shows, and that leaves the unit in the
// list whatever it holds (column 2, 有効, decides whether a unit is listed at all).
int HiddenColumn() { return DiffHiddenUnitColumns()[1]; }

// A modder's edit of the demo's unit lines (the header is line 0).
using LinesEdit = std::function<void(std::vector<std::string>& lines)>;

// The demo as the set before; the set on show is a copy of it that a test edits.
class TableMarksTest : public test::ViewerWindowTest {
 protected:
  void SetUp() override {
    ViewerWindowTest::SetUp();
    before_.Write("weapon.dat", DemoBytes("weapon.dat"));
    before_.Write("warm.dat", DemoBytes("warm.dat"));
    beforeFile_ = before_.Folder() + QStringLiteral("weapon.dat");
  }

  WindowHost& Host() const { return *WindowHost::Of(*window_); }

  // Opens the demo edited by `edit` (the mod's files when `mod`), then ユニット一覧.
  UnitTableWindow& OpenEdited(const LinesEdit& edit, bool mod = false) {
    std::vector<std::string> lines = Lines(DemoBytes(mod ? "mod/weapon.dat" : "weapon.dat"));
    if (edit) edit(lines);
    after_.Write("weapon.dat", Joined(lines));
    after_.Write("warm.dat", DemoBytes(mod ? "mod/warm.dat" : "warm.dat"));
    window_->OpenDataSet(ToPath(after_.Folder() + QStringLiteral("weapon.dat")));
    ProcessEvents();
    Host().Open(WindowId::kUnitTable);
    ProcessEvents();
    return Table();
  }
  UnitTableWindow& Table() const { return *Host().WindowAs<UnitTableWindow>(WindowId::kUnitTable); }
  DataSetDiffWindow* Diff() const {
    return Host().WindowAs<DataSetDiffWindow>(WindowId::kDifferences);
  }

  // 変更前と比べる... of a table's bar, the demo typed into the dialog.
  void CompareWithDemo(TableMarksBar& bar) {
    test::ModalAnswerer answers;
    test::FileDialogSeen seen;
    answers.TypeFileName(beforeFile_, &seen);
    bar.CompareButton()->click();
    ProcessEvents();
    // Back in the window the button is in, as after the dialog on the screen.
    bar.CompareButton()->window()->activateWindow();
    ProcessEvents();
    EXPECT_EQ(seen.title, QStringLiteral("変更前の兵器データファイルの選択"));
  }

  // The mark column's text of each row shown, "" for none.
  static QStringList MarkTexts(const TableModel& model, const TableSortFilterProxy& shown) {
    QStringList texts;
    for (int row = 0; row < shown.rowCount(); ++row)
      texts.append(model.index(shown.SourceRow(row), model.MarkColumn()).data().toString());
    return texts;
  }

  // Every unit cell marked exactly where the core's differences have a row of a changed value
  // of that unit and column, shown with the tick as it is, its note the row's earlier value.
  void ExpectCellsAsTheDifferences(const UnitTableWindow& table, bool withWeaponValues) {
    const TableModel& model = table.Model();
    const DataSetDiff& diff = *Host().Differences();
    std::map<std::pair<int, int>, const DiffRow*> changes;
    for (const DiffRow& row : diff.rows) {
      if (row.subject == DiffSubject::kUnit && row.state == DiffState::kChanged &&
          DiffRowShown(row, withWeaponValues) && row.item < test::DataColumns()) {
        changes[{row.position - 1, row.item}] = &row;
      }
    }
    int marked = 0;
    for (int unit = 0; unit < model.rowCount(); ++unit) {
      for (int column = 0; column < test::DataColumns(); ++column) {
        const QModelIndex cell = model.index(unit, column);
        const auto found = changes.find({unit, column});
        SCOPED_TRACE(testing::Message() << "unit " << unit << " column " << column);
        ASSERT_EQ(cell.data(kChangeMarkRole).isValid(), found != changes.end());
        if (found == changes.end()) {
          EXPECT_FALSE(cell.data(Qt::AccessibleDescriptionRole).isValid());
          continue;
        }
        ++marked;
        const DiffValue& before = found->second->before;
        const QString earlier = ShownDiffValue(
            before, [&](std::int32_t text) { return ShownDiffText(diff.texts[text]); });
        const QString note = cell.data(Qt::AccessibleDescriptionRole).toString();
        EXPECT_EQ(note.section(u'\n', 0, 0), QStringLiteral("変更前: ") + earlier);
        EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), note);
      }
    }
    EXPECT_EQ(marked, static_cast<int>(changes.size()));
  }

  test::DataSetFolder before_;
  test::DataSetFolder after_;
  QString beforeFile_;
};

// The demo's units: 0 軽戦車ハヤテ, 1 中戦車イカヅチ, 2 自走砲アラシ, 3 歩兵小隊シグレ,
// 4 偵察車ツムジ, 5 戦闘機カモメ, ...
struct MarkCase {
  const char* name;
  bool mod;
  LinesEdit edit;
  // The mark column's texts of the rows that have one, in list order ("row: text").
  QStringList marks;
};

TEST_F(TableMarksTest, EachCellAndRowIsMarkedAsTheDifferencesSay) {
  const std::vector<MarkCase> cases = {
      {"the demo's mod",
       true,
       {},
       // (see --diff=samples/demo samples/demo/mod: the second 軽戦車ハヤテ is at 20)
       {QStringLiteral("0: 変更"), QStringLiteral("1: 変更"), QStringLiteral("3: 変更"),
        QStringLiteral("6: 変更"), QStringLiteral("19: 変更"), QStringLiteral("20: 追加")}},
      {"two units swapped",
       false,
       [](std::vector<std::string>& lines) { std::swap(lines[2], lines[6]); },
       {QStringLiteral("1: 移動 (位置 6 → 2)"), QStringLiteral("5: 移動 (位置 2 → 6)")}},
      {"a unit inserted, one renamed, a value changed, and a column no table shows",
       false,
       [](std::vector<std::string>& lines) {
         std::string added = lines[3];
         SetField(added, 1, "自走砲アラシ改");
         SetField(added, 8, "33");
         SetField(lines[1], 8, "45");
         SetField(lines[5], 1, "偵察車ツムジ*改*");
         SetField(lines[4], HiddenColumn(), "7");
         lines.insert(lines.begin() + 4, added);
       },
       {QStringLiteral("0: 変更"), QStringLiteral("3: 追加"), QStringLiteral("4: 他の列"),
        QStringLiteral("5: 変更")}},
  };
  for (const MarkCase& markCase : cases) {
    SCOPED_TRACE(markCase.name);
    UnitTableWindow& table = OpenEdited(markCase.edit, markCase.mod);
    if (Host().Before() == nullptr) CompareWithDemo(table.MarksBar());
    ASSERT_NE(table.MarksBar().Marks(), nullptr);
    ExpectCellsAsTheDifferences(table, true);
    QStringList marks;
    const QStringList texts = MarkTexts(table.Model(), table.Shown());
    for (int row = 0; row < texts.size(); ++row) {
      if (!texts[row].isEmpty()) marks.append(QStringLiteral("%1: %2").arg(row).arg(texts[row]));
    }
    EXPECT_EQ(marks, markCase.marks);
  }
}

TEST_F(TableMarksTest, ACellSaysWhatItWasAndTheMarkColumnWhatNoColumnShows) {
  UnitTableWindow& table = OpenEdited([](std::vector<std::string>& lines) {
    SetField(lines[1], 8, "45");
    // The line spells 移動型 otherwise than the list the table shows it from.
    SetField(lines[3], 4, "TRACK");
    SetField(lines[4], HiddenColumn(), "7");
  });
  CompareWithDemo(table.MarksBar());
  const TableModel& model = table.Model();
  // Read as a screen reader reads them, from the view's cells.
  const auto description = [&](int row, int column) {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table.MainView());
    QAccessibleTableInterface* cells = view != nullptr ? view->tableInterface() : nullptr;
    if (cells == nullptr) return QStringLiteral("<no table>");
    QAccessibleInterface* cell = cells->cellAt(row, column);
    return cell != nullptr ? cell->text(QAccessible::Description) : QStringLiteral("<no cell>");
  };
  EXPECT_EQ(description(0, test::ColumnNamed("耐久")), QStringLiteral("変更前: 40"));
  EXPECT_EQ(description(0, test::ColumnNamed("編成")), QString());
  EXPECT_EQ(description(2, test::ColumnNamed("移動型")),
            QStringLiteral("変更前: Track\n行の表記: TRACK（表示: Track）"));
  const QModelIndex mark = model.index(3, model.MarkColumn());
  EXPECT_EQ(mark.data().toString(), QStringLiteral("他の列"));
  const QString hidden = QString::fromUtf8(("列 " + std::to_string(HiddenColumn()) + ": ").c_str());
  EXPECT_TRUE(mark.data(Qt::ToolTipRole).toString().contains(hidden + QStringLiteral("0 → 7")))
      << mark.data(Qt::ToolTipRole).toString().toStdString();
  EXPECT_EQ(mark.data(Qt::AccessibleDescriptionRole), mark.data(Qt::ToolTipRole));
  // The mark column stands first and stays at the left with 番号 and 名前.
  FrozenTableView& view = *table.MainView();
  EXPECT_EQ(view.horizontalHeader()->visualIndex(model.MarkColumn()), 0);
  EXPECT_FALSE(view.isColumnHidden(model.MarkColumn()));
  EXPECT_FALSE(view.Frozen()->isColumnHidden(model.MarkColumn()));
  EXPECT_EQ(model.headerData(model.MarkColumn(), Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("変更"));
}

TEST_F(TableMarksTest, TheMarkColumnIsNoColumnOfTheData) {
  UnitTableWindow& table = OpenEdited({}, true);
  CompareWithDemo(table.MarksBar());
  table.Parts().SelectSourceRows({0, 1}, 0);
  // Ctrl+C and 書き出し take the shown columns of the data, the marks none.
  const QString copied = table.SelectedRowsText();
  EXPECT_EQ(copied.section(u'\n', 0, 0).split(u'\t').size(), test::DataColumns());
  EXPECT_FALSE(copied.section(u'\n', 0, 0).contains(QStringLiteral("変更")));
  EXPECT_EQ(table.ShownColumns().size(), static_cast<std::size_t>(test::DataColumns()));
  // Not among the filter's scopes, nor what the table keeps.
  EXPECT_EQ(table.ScopeBox()->findText(QStringLiteral("変更")), -1);
  const QJsonObject state = table.Parts().State();
  EXPECT_FALSE(state.value(QStringLiteral("widths")).toObject().contains(QStringLiteral("変更")));
  EXPECT_FALSE(table.Parts().description.IsDataColumn(table.Model().MarkColumn()));
  // "=変更" in every column finds no row by its marks.
  table.ScopeBox()->setCurrentIndex(table.ScopeBox()->findData(TableSortFilterProxy::kAllColumns));
  table.FilterEdit()->setText(QStringLiteral("=変更"));
  EXPECT_EQ(table.Shown().rowCount(), 0);
  table.FilterEdit()->clear();
  // Sorted by its marks (added last), then the marks let go: the table keeps its rows, in list
  // order, and keeps no sort of a column that is gone.
  const int marks = table.Model().MarkColumn();
  table.ClickHeader(marks);
  table.ClickHeader(marks);
  EXPECT_EQ(table.Shown().index(0, marks).data().toString(), QStringLiteral("追加"));
  EXPECT_FALSE(table.Parts().State().contains(QStringLiteral("sort")));
  // The current cell in the mark column: its row stays current as the column goes.
  table.MainView()->setCurrentIndex(table.Shown().index(2, marks));
  const int current = table.UnitAt(2);
  table.MarksBar().StopButton()->click();
  ProcessEvents();
  EXPECT_EQ(table.UnitAt(table.MainView()->currentIndex().row()), current);
  EXPECT_EQ(table.Shown().rowCount(), table.Model().rowCount());
  EXPECT_EQ(table.Shown().columnCount(), test::DataColumns());
  EXPECT_FALSE(table.Parts().State().contains(QStringLiteral("sort")));
}

// 色分け read its columns before the marks' column came: that column is coloured by nothing.
TEST_F(TableMarksTest, TheColourScaleTakesTheMarksColumnComingAfterIt) {
  UnitTableWindow& table = OpenEdited({}, true);
  table.Parts().colourScaleBox->setChecked(true);
  const int durability = test::ColumnNamed("耐久");
  EXPECT_TRUE(table.Shown().index(0, durability).data(kColourScaleRole).isValid());
  CompareWithDemo(table.MarksBar());
  const int marks = table.Model().MarkColumn();
  ASSERT_GE(marks, 0);
  for (int row = 0; row < table.Shown().rowCount(); ++row) {
    EXPECT_FALSE(table.Shown().index(row, marks).data(kColourScaleRole).isValid()) << row;
  }
  EXPECT_TRUE(table.Shown().index(0, durability).data(kColourScaleRole).isValid());
}

TEST_F(TableMarksTest, ChangesOnlyShowsTheMarkedRowsAndTheCountLineSaysHowMany) {
  UnitTableWindow& table =
      OpenEdited([](std::vector<std::string>& lines) { std::swap(lines[2], lines[6]); }, true);
  TableMarksBar& bar = table.MarksBar();
  EXPECT_FALSE(bar.ChangesOnlyBox()->isVisible());  // nothing to mark yet
  EXPECT_FALSE(bar.StopButton()->isVisible());
  CompareWithDemo(bar);
  EXPECT_TRUE(bar.ChangesOnlyBox()->isVisible());
  EXPECT_EQ(bar.ChangesOnlyBox()->text(), QStringLiteral("変更のみ(&M)"));
  EXPECT_EQ(bar.BeforeLabel()->text(), QStringLiteral("変更前: ") +
                                           QDir(before_.Folder()).dirName() +
                                           QStringLiteral("/weapon.dat"));
  const int all = table.Model().rowCount();
  EXPECT_EQ(table.CountLabel()->text(),
            QStringLiteral("%1 件中 %1 件（選択 1 件）・変更 4・追加 1・移動 2・削除 1").arg(all));
  // The removed unit is counted, and 差分 opens on it.
  EXPECT_EQ(bar.RemovedButton()->text(), QStringLiteral("削除されたユニット 1 件を差分で表示(&R)"));
  // The mod with 中戦車イカヅチ and 攻撃ヘリトンボ swapped: イカヅチ is moved and changed too
  // (counted as moved), the removed 自走砲アラシ moves トンボ from 7.
  bar.ChangesOnlyBox()->click();
  const QStringList shown = MarkTexts(table.Model(), table.Shown());
  EXPECT_EQ(shown,
            (QStringList{QStringLiteral("変更"), QStringLiteral("移動 (位置 7 → 2)"),
                         QStringLiteral("変更"), QStringLiteral("移動 (位置 2 → 6)・変更"),
                         QStringLiteral("変更"), QStringLiteral("変更"), QStringLiteral("追加")}));
  EXPECT_TRUE(table.CountLabel()->text().startsWith(QStringLiteral("%1 件中 7 件").arg(all)));
  // Without the weapons' values the rows changed only by "warm.dat" go (one tick for all).
  bar.WeaponValuesBox()->click();
  EXPECT_FALSE(Host().WithWeaponValues());
  EXPECT_EQ(table.Shown().rowCount(), 5);
  ExpectCellsAsTheDifferences(table, false);
  EXPECT_TRUE(
      table.CountLabel()->text().endsWith(QStringLiteral("・変更 2・追加 1・移動 2・削除 1")));
  bar.WeaponValuesBox()->click();
  EXPECT_EQ(table.Shown().rowCount(), 7);
  // A filter typed narrows the marked rows further: the two 軽戦車ハヤテ, イカヅチ, ゴウライ.
  table.FilterEdit()->setText(QStringLiteral("戦車"));
  EXPECT_EQ(table.Shown().rowCount(), 4);
  table.FilterEdit()->clear();
  bar.ChangesOnlyBox()->click();
  EXPECT_EQ(table.Shown().rowCount(), all);
  // 差分 on the removed unit.
  bar.RemovedButton()->click();
  ProcessEvents();
  ASSERT_NE(Diff(), nullptr);
  EXPECT_EQ(Diff()->Parts()->currentIndex(), 0);
  const QModelIndexList chosen = Diff()->View(DiffSubject::kUnit)->selectionModel()->selectedRows();
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen.front().siblingAtColumn(DataSetDiffModel::kState).data().toString(),
            QStringLiteral("削除"));
  EXPECT_EQ(Host().DifferencesMade(), 1);  // the same pair, made once
}

TEST_F(TableMarksTest, F8AndShiftF8GoFromMarkedRowToMarkedRowAndChooseTheUnit) {
  UnitTableWindow& table = OpenEdited({}, true);
  CompareWithDemo(table.MarksBar());
  const auto* list = window_->ItemAs<QListWidget>(kUnitList);
  const auto press = [&](Qt::KeyboardModifiers modifiers) {
    test::SendKey(table.MainView(), Qt::Key_F8, modifiers);
    ProcessEvents();
    return table.UnitAt(table.MainView()->currentIndex().row());
  };
  // From 軽戦車ハヤテ (the sheet's) on: イカヅチ, ツムジ*改*, アマツバメ, the second ハヤテ, then
  // 重戦車ゴウライ (added); nothing past it.
  std::vector<int> forward;
  for (int i = 0; i < 6; ++i) forward.push_back(press(Qt::NoModifier));
  EXPECT_EQ(forward, (std::vector<int>{1, 3, 6, 19, 20, 20}));
  EXPECT_EQ(list->currentRow(), 20);
  EXPECT_EQ(press(Qt::ShiftModifier), 19);
  EXPECT_EQ(list->currentRow(), 19);
  // In the order shown: sorted by 名前 descending, F8 goes to the next marked row below.
  table.SortBy(test::ColumnNamed("名前"), Qt::DescendingOrder);
  table.MainView()->setCurrentIndex(table.Shown().index(0, 0));
  int next = 1;
  while (!table.MarksBar().Marks()->Marked(table.UnitAt(next))) ++next;
  press(Qt::NoModifier);
  EXPECT_EQ(table.MainView()->currentIndex().row(), next);
}

TEST_F(TableMarksTest, TheWeaponListMarksItsChangedAndAddedLines) {
  OpenEdited({}, true);
  Host().Open(WindowId::kWeaponList);
  ProcessEvents();
  auto& weapons = *Host().WindowAs<WeaponListWindow>(WindowId::kWeaponList);
  CompareWithDemo(weapons.MarksBar());
  // Both tables mark the one pair the host holds.
  EXPECT_NE(Table().MarksBar().Marks(), nullptr);
  EXPECT_EQ(Host().DifferencesMade(), 1);
  const TableModel& model = weapons.Model();
  const auto lineNamed = [&](const char* keys) {
    for (int line = 0; line < model.rowCount(); ++line) {
      if (model.index(line, 1).data().toString() + QStringLiteral(" : ") +
              model.index(line, 2).data().toString() ==
          QString::fromUtf8(keys))
        return line;
    }
    return -1;
  };
  const int gun = lineNamed("機関銃 : 7.7mm");
  const int cannon = lineNamed("機関砲 : 40mm");
  ASSERT_GE(gun, 0);
  ASSERT_GE(cannon, 0);
  const int fire = WeaponListColumnNamed("射");
  EXPECT_TRUE(model.index(gun, fire).data(kChangeMarkRole).isValid());
  EXPECT_EQ(model.index(gun, fire).data(Qt::AccessibleDescriptionRole).toString(),
            QStringLiteral("変更前: 1"));
  EXPECT_FALSE(model.index(gun, fire + 1).data(kChangeMarkRole).isValid());
  EXPECT_EQ(model.index(gun, model.MarkColumn()).data().toString(), QStringLiteral("変更"));
  EXPECT_EQ(model.index(cannon, model.MarkColumn()).data().toString(), QStringLiteral("追加"));
  EXPECT_TRUE(weapons.CountLabel()->text().endsWith(QStringLiteral("・変更 2・追加 1・削除 1")))
      << weapons.CountLabel()->text().toStdString();
  EXPECT_EQ(weapons.MarksBar().WeaponValuesBox(), nullptr);  // no weapon brings values of others
  weapons.MarksBar().ChangesOnlyBox()->click();
  EXPECT_EQ(weapons.Shown().rowCount(), 3);
  weapons.MainView()->setCurrentIndex(weapons.Shown().index(0, 0));
  test::SendKey(weapons.MainView(), Qt::Key_F8);
  EXPECT_EQ(weapons.MainView()->currentIndex().row(), 1);
  // 差分 on the removed weapon, in its part.
  weapons.MarksBar().RemovedButton()->click();
  ProcessEvents();
  ASSERT_NE(Diff(), nullptr);
  EXPECT_EQ(Diff()->Parts()->currentIndex(), 1);
}

TEST_F(TableMarksTest, TheSetBeforeIsHeldWhileAWindowUsesItAndFollowsF5AndFileOpen) {
  UnitTableWindow& table = OpenEdited({}, true);
  const QString lastFolder = window_->LastFolder();
  const QStringList keys = QSettings().allKeys();
  CompareWithDemo(table.MarksBar());
  ASSERT_NE(Host().Before(), nullptr);
  // Nothing of the set before is written to the settings.
  EXPECT_EQ(window_->LastFolder(), lastFolder);
  EXPECT_EQ(QSettings().allKeys(), keys);
  // 差分 shows the same pair without asking, and its tick is the tables'.
  Host().Open(WindowId::kDifferences);
  ProcessEvents();
  ASSERT_NE(Diff(), nullptr);
  EXPECT_EQ(Diff()->BeforeDocument()->UnitFile(), ToPath(beforeFile_));
  EXPECT_EQ(Host().DifferencesMade(), 1);
  Diff()->WeaponValuesBox()->click();
  EXPECT_FALSE(table.MarksBar().WeaponValuesBox()->isChecked());
  ExpectCellsAsTheDifferences(table, false);
  Diff()->WeaponValuesBox()->click();
  // 差分 closed: the table still shows the marks, the set before held.
  Diff()->close();
  ProcessEvents();
  ASSERT_NE(Host().Before(), nullptr);
  ASSERT_NE(table.MarksBar().Marks(), nullptr);
  // F5 and File > Open: the marks are made again for the set then on show.
  const std::string edited = Lines(DemoBytes("mod/weapon.dat"))[1];
  std::vector<std::string> lines = Lines(DemoBytes("mod/weapon.dat"));
  SetField(lines[2], 8, "61");
  after_.Write("weapon.dat", Joined(lines));
  table.activateWindow();
  ProcessEvents();
  test::SendKey(table.MainView(), Qt::Key_F5);
  ProcessEvents();
  EXPECT_EQ(table.Model().index(1, test::ColumnNamed("耐久")).data(Qt::ToolTipRole).toString(),
            QStringLiteral("変更前: 60"));
  ExpectCellsAsTheDifferences(table, true);
  window_->OpenDataSet(ToPath(beforeFile_));
  ProcessEvents();
  ASSERT_NE(table.MarksBar().Marks(), nullptr);
  EXPECT_EQ(MarkTexts(table.Model(), table.Shown()).join(QString()), QString());  // no change
  // 変更前との比較をやめる: the marks go, in every window.
  Host().Open(WindowId::kWeaponList);
  ProcessEvents();
  auto* weapons = Host().WindowAs<WeaponListWindow>(WindowId::kWeaponList);
  ASSERT_NE(weapons->MarksBar().Marks(), nullptr);
  table.MarksBar().StopButton()->click();
  ProcessEvents();
  EXPECT_EQ(Host().Before(), nullptr);
  EXPECT_EQ(table.MarksBar().Marks(), nullptr);
  EXPECT_EQ(weapons->MarksBar().Marks(), nullptr);
  EXPECT_EQ(table.Model().MarkColumn(), -1);
  EXPECT_EQ(table.Model().columnCount(), test::DataColumns());
  EXPECT_FALSE(table.MarksBar().ChangesOnlyBox()->isVisible());
  // Chosen again, then the last window using it closed: let go.
  CompareWithDemo(table.MarksBar());
  ASSERT_NE(Host().Before(), nullptr);
  weapons->close();
  ProcessEvents();
  EXPECT_NE(Host().Before(), nullptr);
  table.close();
  ProcessEvents();
  EXPECT_EQ(Host().Before(), nullptr);
}

// The mark is readable over a light and a dark palette: the text's colour keeps a contrast of at
// least 4.5 to 1 over it, as it has over the base.
TEST(ChangeMarkBrushTest, KeepsTheTextReadableInLightAndDarkPalettes) {
  const auto luminance = [](const QColor& colour) {
    const auto channel = [](double c) {
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
  };
  const auto contrast = [&](const QColor& a, const QColor& b) {
    const double x = luminance(a) + 0.05;
    const double y = luminance(b) + 0.05;
    return std::max(x, y) / std::min(x, y);
  };
  const QPalette original = QGuiApplication::palette();
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
  dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
  dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  QPalette light;
  light.setColor(QPalette::Base, Qt::white);
  light.setColor(QPalette::Text, Qt::black);
  light.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
  for (const QPalette& palette : {original, light, dark}) {
    QGuiApplication::setPalette(palette);
    const QColor mark = ChangeMarkBrush().color();
    EXPECT_NE(mark, palette.color(QPalette::Base));
    EXPECT_GE(contrast(mark, palette.color(QPalette::Text)), 4.5) << mark.name().toStdString();
  }
  QGuiApplication::setPalette(original);
}

}  // namespace
}  // namespace qb
