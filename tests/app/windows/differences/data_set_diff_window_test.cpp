// 表示 > 差分: the earlier set chosen through the file-open dialog, the window of what changed,
// and how it follows the set on show.
#include "app/windows/differences/data_set_diff_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <string>
#include <utility>

#include "app/document/load_failure_message.h"
#include "app/main_window/viewer_settings.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/unit_table/unit_table_window.h"
#include "app/windows/window_host.h"
#include "platform/codec.h"
#include "platform/settings_store.h"
#include "support/gui/data_set_writer.h"
#include "support/gui/viewer_window_fixture.h"

namespace qb {
namespace {

using test::ProcessEvents;

QString Demo(const char* relative) {
  return QDir(QStringLiteral(QB_SOURCE_DIR)).filePath(QStringLiteral("samples/demo/") + relative);
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The demo's mod on show, compared with the demo itself (copies of samples/demo/mod and
// samples/demo, so that a test may change them): see make_demo for what the mod changes.
class DataSetDiffWindowTest : public test::ViewerWindowTest {
 protected:
  void SetUp() override {
    ViewerWindowTest::SetUp();
    for (const char* name : {"weapon.dat", "warm.dat"}) {
      before_.Write(name, Bytes(Demo(name)).toStdString());
      after_.Write(name, Bytes(Demo((std::string("mod/") + name).c_str())).toStdString());
    }
    beforeFile_ = before_.Folder() + QStringLiteral("weapon.dat");
    afterFile_ = after_.Folder() + QStringLiteral("weapon.dat");
  }

  WindowHost& Host() const { return *WindowHost::Of(*window_); }
  QAction* DiffAction() const { return Host().Action(WindowId::kDifferences); }
  DataSetDiffWindow* Diff() const {
    return Host().WindowAs<DataSetDiffWindow>(WindowId::kDifferences);
  }
  DataSetDiffWindow& Window() const { return *Diff(); }

  // 表示 > 差分 with `unitFile` typed into the dialog.
  DataSetDiffWindow* Choose(const QString& unitFile, test::FileDialogSeen* seen = nullptr,
                            QString* message = nullptr) {
    test::ModalAnswerer answers;
    answers.TypeFileName(unitFile, seen);
    if (message != nullptr) answers.PressOk(message);
    DiffAction()->trigger();
    ProcessEvents();
    return Diff();
  }

  QString Cell(DiffSubject subject, int row, int column) const {
    return Window().Shown(subject).index(row, column).data().toString();
  }
  // Every row shown as "状態 位置 番号 名前 項目 変更前 変更後" (a weapon has no 番号).
  QStringList Rows(DiffSubject subject) const {
    QStringList rows;
    for (int row = 0; row < Window().Shown(subject).rowCount(); ++row) {
      QStringList cells;
      for (int c = 0; c < DataSetDiffModel::kColumnCount; ++c) cells.append(Cell(subject, row, c));
      rows.append(cells.join(u' ').trimmed());
    }
    return rows;
  }
  QString Counts(DiffSubject subject) const { return Window().CountsLabel(subject)->text(); }
  int SheetUnit() const {
    const auto* list = window_->ItemAs<QListWidget>(kUnitList);
    return list->currentRow();
  }

  test::DataSetFolder before_;
  test::DataSetFolder after_;
  QString beforeFile_;
  QString afterFile_;
};

TEST_F(DataSetDiffWindowTest, TheEarlierSetChosenInTheDialogShowsWhatTheModChanged) {
  EXPECT_FALSE(DiffAction()->isEnabled());  // nothing on show to compare with
  window_->OpenDataSet(ToPath(afterFile_));
  EXPECT_TRUE(DiffAction()->isEnabled());
  const QString lastDir = window_->LastFolder();
  // 表示: ユニット一覧, 比較, 差分, 再読み込み.
  const QList<QAction*> items = window_->findChild<QMenu*>(QStringLiteral("viewMenu"))->actions();
  ASSERT_GE(items.size(), 4);
  EXPECT_EQ(items.indexOf(DiffAction()),
            items.indexOf(WindowHost::Of(*window_)->Action(WindowId::kComparison)) + 1);
  EXPECT_EQ(DiffAction()->text(), QStringLiteral("差分(&D)..."));
  EXPECT_EQ(DiffAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));

  test::FileDialogSeen seen;
  ASSERT_NE(Choose(beforeFile_, &seen), nullptr);
  EXPECT_EQ(seen.title, QStringLiteral("変更前の兵器データファイルの選択"));
  EXPECT_EQ(QDir(seen.folder), QDir(lastDir));  // the last folder, no earlier set chosen yet
  EXPECT_TRUE(Window().isVisible());
  // Both sets named, the one before first.
  EXPECT_TRUE(Window().windowTitle().startsWith(QStringLiteral("差分 — ")));
  EXPECT_TRUE(Window().windowTitle().endsWith(QStringLiteral(" → ") + Host().DataSetTitle()));
  EXPECT_TRUE(Window().FilesLabel(true)->text().startsWith(QStringLiteral("変更前: ")));
  EXPECT_EQ(Counts(DiffSubject::kUnit),
            QStringLiteral("ユニット: 変更 5・追加 1・削除 1（変更なし 15）"));
  EXPECT_EQ(Counts(DiffSubject::kWeapon),
            QStringLiteral("武器: 変更 2・追加 1・削除 1（変更なし 26）"));
  const QStringList units = Rows(DiffSubject::kUnit);
  ASSERT_FALSE(units.isEmpty());
  EXPECT_EQ(units.first(), QStringLiteral("変更 1 1 軽戦車ハヤテ 耐久 40 45"));
  EXPECT_TRUE(units.contains(QStringLiteral("削除 3 3 自走砲アラシ")));
  EXPECT_TRUE(units.contains(QStringLiteral("追加 21 22 重戦車ゴウライ")));
  EXPECT_EQ(Rows(DiffSubject::kWeapon),
            (QStringList{QStringLiteral("変更 3  戦車砲 : 105mm 武器タイプ 砲 大砲"),
                         QStringLiteral("変更 5  機関銃 : 7.7mm 射 1 2"),
                         QStringLiteral("削除 32  焼夷弾 : Ｎ型"),
                         QStringLiteral("追加 33  機関砲 : 40mm")}));
  // The data set on show stays; nothing new is stored.
  EXPECT_EQ(window_->Document()->UnitFile(), ToPath(afterFile_));
  EXPECT_EQ(window_->LastFolder(), lastDir);
  EXPECT_EQ(ViewerSettings::Read(SettingsStore()).lastDir, lastDir);

  // Chosen again, the dialog starts where the earlier set was.
  ASSERT_NE(Choose(beforeFile_, &seen), nullptr);
  EXPECT_EQ(QDir(seen.folder), QDir(before_.Folder()));
}

// Ctrl+D asks for the earlier set from ユニット一覧 as from the main window.
TEST_F(DataSetDiffWindowTest, CtrlShiftDInTheUnitTableAsksForTheEarlierSet) {
  window_->OpenDataSet(ToPath(afterFile_));
  UnitTableWindow* table =
      WindowHost::Of(*window_)->WindowAs<UnitTableWindow>(WindowId::kUnitTable) == nullptr
          ? qobject_cast<UnitTableWindow*>(WindowHost::Of(*window_)->Open(WindowId::kUnitTable))
          : WindowHost::Of(*window_)->WindowAs<UnitTableWindow>(WindowId::kUnitTable);
  ASSERT_NE(table, nullptr);
  ProcessEvents();
  test::FileDialogSeen seen;
  {
    test::ModalAnswerer answers;
    answers.TypeFileName(beforeFile_, &seen);
    test::SendKey(table->MainView(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  }
  ProcessEvents();
  EXPECT_EQ(seen.title, QStringLiteral("変更前の兵器データファイルの選択"));
  ASSERT_NE(Diff(), nullptr);
  EXPECT_TRUE(Window().isVisible());
}

TEST_F(DataSetDiffWindowTest, UntickedTheUnitsPartListsOnlyWhatChangedInTheUnitLines) {
  window_->OpenDataSet(ToPath(afterFile_));
  ASSERT_NE(Choose(beforeFile_), nullptr);
  EXPECT_TRUE(Window().WeaponValuesBox()->isChecked());
  EXPECT_EQ(Window().WeaponValuesBox()->text(), QStringLiteral("武器の値を含める(&W)"));
  EXPECT_TRUE(
      Rows(DiffSubject::kUnit).contains(QStringLiteral("変更 2 2 中戦車イカヅチ 武器3.射 1 2")));
  Window().WeaponValuesBox()->click();
  EXPECT_EQ(Counts(DiffSubject::kUnit),
            QStringLiteral("ユニット: 変更 2・追加 1・削除 1（変更なし 18）"));
  EXPECT_EQ(
      Rows(DiffSubject::kUnit),
      (QStringList{QStringLiteral("変更 1 1 軽戦車ハヤテ 耐久 40 45"),
                   QStringLiteral("削除 3 3 自走砲アラシ"),
                   QStringLiteral("変更 4 5 偵察車ツムジ*改* 名前 偵察車ツムジ 偵察車ツムジ*改*"),
                   QStringLiteral("追加 21 22 重戦車ゴウライ")}));
  // The weapons themselves are listed either way.
  EXPECT_EQ(Window().Shown(DiffSubject::kWeapon).rowCount(), 4);
}

TEST_F(DataSetDiffWindowTest, F8AndShiftF8GoFromUnitToUnitAndChooseThemOnTheSheet) {
  window_->OpenDataSet(ToPath(afterFile_));
  ASSERT_NE(Choose(beforeFile_), nullptr);
  QTableView* view = Window().View(DiffSubject::kUnit);
  const auto currentName = [&] {
    return Cell(DiffSubject::kUnit, view->currentIndex().row(), DataSetDiffModel::kName);
  };
  const auto press = [&](Qt::KeyboardModifiers modifiers) {
    test::SendKey(view, Qt::Key_F8, modifiers);
    ProcessEvents();
  };
  press(Qt::NoModifier);
  EXPECT_EQ(currentName(), QStringLiteral("軽戦車ハヤテ"));
  EXPECT_EQ(SheetUnit(), 0);
  press(Qt::NoModifier);  // past 軽戦車ハヤテ's second row
  EXPECT_EQ(currentName(), QStringLiteral("中戦車イカヅチ"));
  EXPECT_EQ(SheetUnit(), 1);
  press(Qt::NoModifier);  // a removed unit: the sheet stays
  EXPECT_EQ(currentName(), QStringLiteral("自走砲アラシ"));
  EXPECT_EQ(SheetUnit(), 1);
  press(Qt::NoModifier);
  EXPECT_EQ(currentName(), QStringLiteral("偵察車ツムジ*改*"));
  EXPECT_EQ(SheetUnit(), 3);
  press(Qt::ShiftModifier);
  EXPECT_EQ(currentName(), QStringLiteral("自走砲アラシ"));
  press(Qt::ShiftModifier);
  EXPECT_EQ(currentName(), QStringLiteral("中戦車イカヅチ"));
  EXPECT_EQ(Cell(DiffSubject::kUnit, view->currentIndex().row(), DataSetDiffModel::kItem),
            QStringLiteral("武器1.武器タイプ"));
}

// The demo's unit file with two units swapped, the second of them also changed in 耐久, and a
// name holding an escape sequence.
std::string SwappedDemo() {
  QList<QByteArray> lines = Bytes(Demo("weapon.dat")).split('\n');
  std::swap(lines[2], lines[6]);  // 中戦車イカヅチ (place 2) and 戦闘機カモメ (place 6)
  QList<QByteArray> fields = lines[6].split(',');
  fields[8] = "99";
  lines[6] = fields.join(',');
  fields = lines[4].split(',');
  fields[1] += "\x1b[2J";
  lines[4] = fields.join(',');
  return lines.join('\n').toStdString();
}

// A swap is two moves, each one unit's rows: F8 passes a moved unit's 位置 row and its changed
// values as one, the filter finds 移動, and a control character in a name is written out.
TEST_F(DataSetDiffWindowTest, MovedUnitsAreOneUnitEachAndControlCharactersAreWrittenOut) {
  test::DataSetFolder moved;
  moved.Write("warm.dat", Bytes(Demo("warm.dat")).toStdString());
  window_->OpenDataSet(ToPath(moved.Write("weapon.dat", SwappedDemo())));
  ASSERT_NE(Choose(beforeFile_), nullptr);
  const QStringList rows = Rows(DiffSubject::kUnit);
  EXPECT_TRUE(rows.contains(QStringLiteral("移動 2 6 戦闘機カモメ 位置 6 2")));
  const qsizetype move = rows.indexOf(QStringLiteral("移動 6 2 中戦車イカヅチ 位置 2 6"));
  ASSERT_GE(move, 0);
  EXPECT_EQ(rows.value(move + 1), QStringLiteral("変更 6 2 中戦車イカヅチ 耐久 60 99"));
  EXPECT_TRUE(rows.contains(QStringLiteral(
      "変更 4 4 歩兵小隊シグレ\\x1b[2J 名前 歩兵小隊シグレ 歩兵小隊シグレ\\x1b[2J")));

  QTableView* view = Window().View(DiffSubject::kUnit);
  view->setCurrentIndex(Window().Shown(DiffSubject::kUnit).index(static_cast<int>(move) + 1, 0));
  test::SendKey(view, Qt::Key_F8, Qt::ShiftModifier);  // past the move's own 位置 row
  ProcessEvents();
  EXPECT_NE(Cell(DiffSubject::kUnit, view->currentIndex().row(), DataSetDiffModel::kName),
            QStringLiteral("中戦車イカヅチ"));

  TableFilterBar& filter = *Window().Filter(DiffSubject::kUnit);
  filter.Scope()->setCurrentIndex(filter.Scope()->findData(DataSetDiffModel::kState));
  filter.Edit()->setText(QStringLiteral("移動"));
  ProcessEvents();
  EXPECT_EQ(Window().Shown(DiffSubject::kUnit).rowCount(), 2);
}

// The same unit file given as both sets says so.
TEST_F(DataSetDiffWindowTest, TheSameFileAsBothSetsIsSaid) {
  window_->OpenDataSet(ToPath(beforeFile_));
  ASSERT_NE(Choose(beforeFile_), nullptr);
  EXPECT_TRUE(
      Window().FilesLabel(false)->text().endsWith(QStringLiteral("（変更前と同じファイルです）")));
  EXPECT_EQ(Window().Shown(DiffSubject::kUnit).rowCount(), 0);
  ASSERT_NE(Choose(afterFile_), nullptr);
  EXPECT_FALSE(Window().FilesLabel(false)->text().contains(QStringLiteral("同じファイル")));
}

TEST_F(DataSetDiffWindowTest, FollowsFileOpenAndReadsBothSetsAgainOnF5) {
  window_->OpenDataSet(ToPath(afterFile_));
  ASSERT_NE(Choose(beforeFile_), nullptr);
  EXPECT_EQ(Counts(DiffSubject::kUnit),
            QStringLiteral("ユニット: 変更 5・追加 1・削除 1（変更なし 15）"));

  // The mod's weapons undone on disk, and the earlier set given the mod's units: F5 reads both.
  after_.Write("warm.dat", Bytes(Demo("warm.dat")).toStdString());
  before_.Write("weapon.dat", Bytes(Demo("mod/weapon.dat")).toStdString());
  test::SendKey(Window().View(DiffSubject::kUnit), Qt::Key_F5);
  ProcessEvents();
  EXPECT_EQ(Counts(DiffSubject::kUnit),
            QStringLiteral("ユニット: 変更 0・追加 0・削除 0（変更なし 21）"));
  EXPECT_EQ(Counts(DiffSubject::kWeapon),
            QStringLiteral("武器: 変更 0・追加 0・削除 0（変更なし 29）"));
  EXPECT_EQ(Window().Shown(DiffSubject::kUnit).rowCount(), 0);

  // File > Open while the window is open: the new set (the demo) against the same earlier one
  // (the mod's units now), the other way round from the start.
  test::DataSetFolder demo;
  for (const char* name : {"weapon.dat", "warm.dat"})
    demo.Write(name, Bytes(Demo(name)).toStdString());
  window_->OpenDataSet(ToPath(demo.Folder() + QStringLiteral("weapon.dat")));
  ProcessEvents();
  EXPECT_EQ(Window().After().UnitFile(), ToPath(demo.Folder() + QStringLiteral("weapon.dat")));
  EXPECT_EQ(Window().Before().UnitFile(), ToPath(beforeFile_));
  EXPECT_EQ(Counts(DiffSubject::kUnit),
            QStringLiteral("ユニット: 変更 2・追加 1・削除 1（変更なし 18）"));
  EXPECT_EQ(Cell(DiffSubject::kUnit, 0, DataSetDiffModel::kBefore), QStringLiteral("45"));

  // Closed, the earlier set is forgotten.
  Window().close();
  ProcessEvents();
  EXPECT_EQ(Diff(), nullptr);
}

TEST_F(DataSetDiffWindowTest, ASetThatDoesNotLoadGivesFileOpensMessageAndChangesNothing) {
  window_->OpenDataSet(ToPath(afterFile_));
  QString message;
  EXPECT_EQ(Choose(before_.Folder() + QStringLiteral("nothere.dat"), nullptr, &message), nullptr);
  EXPECT_EQ(message,
            LoadFailureMessage(LoadOutcome::kUnitOpenFailed, QStringLiteral("nothere.dat")));
  ASSERT_NE(Choose(beforeFile_), nullptr);
  EXPECT_EQ(Choose(before_.Folder() + QStringLiteral("nothere.dat"), nullptr, &message), &Window());
  EXPECT_EQ(Window().Before().UnitFile(), ToPath(beforeFile_));
}

}  // namespace
}  // namespace qb
