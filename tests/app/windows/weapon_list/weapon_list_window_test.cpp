// 武器一覧: its rows and marks, the carriers of a weapon, the jumps to it from the sheet and the
// unit table, its refill on F5, and what it copies and writes.
#include "app/windows/weapon_list/weapon_list_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "app/main_window/weapon_slot_menu.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/window_host.h"
#include "core/data/data_set_files.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"
#include "platform/file_save_dialog.h"
#include "platform/system_menu.h"
#include "support/core/weapon_list_files.h"
#include "support/gui/unit_table_fixture.h"

namespace qb {
namespace {

// The column of the weapon list named `name`.
int WeaponColumn(std::string_view name) {
  const int column = WeaponListColumnNamed(name);
  // A missing name fails here without ending the test, because the ASSERT macros need a void
  // function. The negative column is still returned, so later failures in the same test may only
  // follow from this one.
  EXPECT_GE(column, 0) << name;
  return column;
}

// Each test calls OpenWeapons first, since the list needs a data set on show. The list is then
// opened by OpenList or by one of the jumps. List() asks the host again on each call, so it gives
// null while no list is open and must be checked wherever a test has not opened one itself.
class WeaponListWindowTest : public test::UnitTableTest {
 protected:
  WindowHost& Host() const { return *WindowHost::Of(*window_); }
  WeaponListWindow* List() const {
    return Host().WindowAs<WeaponListWindow>(WindowId::kWeaponList);
  }
  WeaponSlotMenu& Slots() const { return *WeaponSlotMenu::Of(*window_); }
  // With `extra`, a weapon before the others (test::WeaponListWeapons).
  void OpenWeapons(bool extra = false) {
    // A second call in the same test makes a fresh folder and drops the one before, so the two
    // data sets never share a path.
    folder_ = std::make_unique<test::DataSetFolder>();
    unitFile_ = folder_->Write("weapon.dat", "header,line\r\n" + test::WeaponListUnits());
    folder_->Write("warm.dat", test::WeaponListWeapons(extra));
    // Only the unit file is named; warm.dat is read along with it from the same folder, so both
    // must be written before this.
    window_->OpenDataSet(ToPath(unitFile_));
    test::ProcessEvents();
  }
  WeaponListWindow& OpenList() {
    Host().Action(WindowId::kWeaponList)->trigger();
    test::ProcessEvents();
    return *List();
  }
  // The texts of `column` row by row as shown.
  QStringList Column(WeaponListWindow& list, int column) const {
    QStringList texts;
    // Shown() is the sorted and filtered model, so the texts come in the order on screen and
    // without the rows filtered out.
    for (int row = 0; row < list.Shown().rowCount(); ++row) {
      texts.append(list.Shown().index(row, column).data().toString());
    }
    return texts;
  }
  QStringList CarrierNames(WeaponListWindow& list) const {
    QStringList names;
    for (int row = 0; row < list.Carriers().rowCount(); ++row) {
      // Gives "unit name/slot number": a unit carrying the weapon in two slots appears twice, as A
      // does in "A/1", "A/2".
      names.append(list.Carriers().index(row, 1).data().toString() + QLatin1Char('/') +
                   list.Carriers().index(row, 2).data().toString());
    }
    return names;
  }
  QString unitFile_;
};

TEST_F(WeaponListWindowTest, ListsEveryLineWithItsCarriersAndMarksTheLinesNeverReached) {
  OpenWeapons();
  WeaponListWindow& list = OpenList();
  EXPECT_EQ(list.windowTitle(),
            QStringLiteral("武器一覧 — ") + WindowHost::Of(*window_)->DataSetTitle());
  EXPECT_EQ(list.parentWidget(), window_.get());
  EXPECT_TRUE(list.isWindow());
  EXPECT_EQ(Column(list, 0), (QStringList{"2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(Column(list, WeaponColumn("火")), (QStringList{"30", "0", "0", "99", "2", "5", "0"}));
  EXPECT_EQ(Column(list, WeaponColumn("武器タイプ")),
            (QStringList{"Gun", "Gun", "", "", "", "", ""}));
  // Counts slots, not units: gun : mk1 has 3 although only A and C carry it, since A has it in
  // slots 1 and 2.
  EXPECT_EQ(Column(list, WeaponColumn("搭載数")), (QStringList{"3", "1", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(list.CountLabel()->text(), QStringLiteral("7 件中 7 件（選択 1 件）"));
  // The lines take most of the height, the carriers below the rest.
  test::ProcessEvents();
  EXPECT_GT(list.MainView()->height(), 2 * list.CarriersView()->height());
  // 行, キー1 and キー2 stay at the left.
  QTableView* frozen = list.MainView()->Frozen();
  // The frozen view hides the columns that are not fixed, so column 2 (キー2) showing and column 3
  // hidden puts the border just after the keys.
  EXPECT_FALSE(frozen->isColumnHidden(2));
  EXPECT_TRUE(frozen->isColumnHidden(3));
  // The lines the lookup never reaches say why, and are marked and shaded.
  const auto description = [&](int row) {
    return list.Shown().index(row, 1).data(Qt::AccessibleDescriptionRole).toString();
  };
  const QString tooShort = QStringLiteral("検索で見つからない行: 21 列がそろっていません");
  const QStringList descriptions = {
      QString(), QString(),
      tooShort,  QStringLiteral("検索で見つからない行: 同じキーが 2 行目にあります"),
      tooShort,  QStringLiteral("検索で見つからない行: 同じキーが 6 行目にあります"),
      QString()};
  for (int row = 0; row < list.Shown().rowCount(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(description(row), descriptions[row]);
    const bool marked = !descriptions[row].isEmpty();
    EXPECT_EQ(list.Shown().index(row, 0).data(Qt::DecorationRole).isValid(), marked);
    EXPECT_EQ(list.Shown().index(row, 5).data(Qt::BackgroundRole).isValid(), marked);
    // The tooltip repeats the accessible description; a line without a mark gives an empty text on
    // both sides.
    EXPECT_EQ(list.Shown().index(row, 5).data(Qt::ToolTipRole).toString(), descriptions[row]);
  }

  // The first line is current: its carriers show, slot by slot.
  EXPECT_EQ(list.CurrentLine(), 0);
  EXPECT_EQ(CarrierNames(list), (QStringList{"A/1", "A/2", "C/5"}));
  EXPECT_EQ(list.CarriersLabel()->text(), QStringLiteral("搭載ユニット(&U): gun : mk1（3 件）"));
  // Sorted by 搭載数 twice (descending), then choosing gun : mk2 shows B.
  list.ClickHeader(WeaponColumn("搭載数"));
  EXPECT_EQ(Column(list, 0), (QStringList{"4", "5", "6", "7", "8", "3", "2"}));
  EXPECT_EQ(list.CurrentLine(), 0);
  // Descending keeps equal rows in file order too: the zeros are still 4, 5, 6, 7, 8. Simply
  // reversing the ascending order would give 8, 7, 6, 5, 4.
  list.ClickHeader(WeaponColumn("搭載数"));
  EXPECT_EQ(Column(list, 0), (QStringList{"2", "3", "4", "5", "6", "7", "8"}));
  // RowOf turns a line into its row as shown, so the choice holds whatever the sort order.
  list.MainView()->setCurrentIndex(list.Shown().index(list.RowOf(1), 3));
  EXPECT_EQ(CarrierNames(list), (QStringList{"B/2"}));
  list.MainView()->setCurrentIndex(list.Shown().index(list.RowOf(2), 3));
  EXPECT_TRUE(CarrierNames(list).isEmpty());
}

TEST_F(WeaponListWindowTest, ChoosingACarrierChoosesItsUnitOnTheSheetAndInTheUnitTable) {
  OpenWeapons();
  UnitTableWindow& table = OpenTable();
  WeaponListWindow& list = OpenList();
  ASSERT_EQ(list.CurrentLine(), 0);
  list.CarriersView()->setCurrentIndex(list.Carriers().index(2, 0));  // C, slot 5
  test::ProcessEvents();
  EXPECT_EQ(window_->CurrentIndex(), 2);
  EXPECT_EQ(Text(1011), QStringLiteral("C"));
  EXPECT_EQ(table.UnitAt(table.MainView()->currentIndex().row()), 2);
  // Changing the weapon shows other carriers without choosing a unit.
  list.ShowWeaponLine(1);
  EXPECT_EQ(window_->CurrentIndex(), 2);
}

TEST_F(WeaponListWindowTest, TheSheetsWeaponRowsAndTheUnitTablesWeaponNamesJumpToTheirWeapon) {
  OpenWeapons();
  window_->SelectUnit(1);  // B: short : k, gun : mk2, a slot without key 1, missing : x, empty
  // value(0) gives null for an empty menu, so the ASSERT below reports it instead of the test
  // crashing.
  const auto firstItem = [](QMenu& menu) { return menu.actions().value(0); };
  // Only slot 2 names a weapon the lookup reaches. Slot 1 names a line that is in the file but too
  // short to be found, so its item is gray like that of a missing weapon.
  const bool enabled[] = {false, true, false, false, false};
  for (int slot = 1; slot <= 5; ++slot) {
    SCOPED_TRACE(slot);
    const std::unique_ptr<QMenu> menu = Slots().SlotMenu(slot);
    QAction* item = firstItem(*menu);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("武器一覧で表示(&W)"));
    EXPECT_EQ(item->isEnabled(), enabled[slot - 1]);
    // The box's own edit menu follows.
    EXPECT_GT(menu->actions().size(), 3);
  }
  // The menu is owned by the temporary pointer and lives to the end of this statement, long enough
  // for the trigger. No list is open yet, so the jump has to open it as well.
  Slots().SlotMenu(2)->actions().at(0)->trigger();
  test::ProcessEvents();
  ASSERT_NE(List(), nullptr);
  EXPECT_TRUE(List()->isVisible());
  EXPECT_EQ(List()->CurrentLine(), 1);

  // A filter that hides the weapon asked for goes.
  List()->FilterEdit()->setText(QStringLiteral("short"));
  window_->SelectUnit(2);
  Slots().SlotMenu(5)->actions().at(0)->trigger();
  EXPECT_EQ(List()->CurrentLine(), 0);
  EXPECT_TRUE(List()->FilterEdit()->text().isEmpty());

  // The unit table: the 名前 cell of a weapon row offers it, other cells do not.
  UnitTableWindow& table = OpenTable();
  // "offered" means the item heads the menu, "enabled" that its weapon can be found. Slot 1 of B
  // is offered but gray, while the same column for A, unit 0, is enabled.
  const struct {
    const char* column;
    int unit;
    bool offered;
    bool enabled;
  } cells[] = {{"武器2.名前", 1, true, true},
               {"武器1.名前", 1, true, false},
               {"武器1.名前", 0, true, true},
               {"武器2.射", 1, false, false},
               {"名前", 1, false, false}};
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.column);
    // TableMenu() is built for the current cell, so the cell is chosen before the menu is asked
    // for.
    table.MainView()->setCurrentIndex(
        table.Shown().index(table.RowOf(cell.unit), test::ColumnNamed(cell.column)));
    const std::unique_ptr<QMenu> menu = table.TableMenu();
    QAction* item = firstItem(*menu);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text() == QStringLiteral("武器一覧で表示(&W)"), cell.offered);
    if (cell.offered) {
      EXPECT_EQ(item->isEnabled(), cell.enabled);
    }
  }
  table.MainView()->setCurrentIndex(
      table.Shown().index(table.RowOf(1), test::ColumnNamed("武器2.名前")));
  table.TableMenu()->actions().at(0)->trigger();
  EXPECT_EQ(List()->CurrentLine(), 1);
}

// The right button, the menu key and Shift+F10 on a label box open the same menu.
TEST_F(WeaponListWindowTest, TheLabelBoxOpensItsMenuFromTheKeyboard) {
  OpenWeapons();
  window_->SelectUnit(0);
  QLineEdit* box = window_->ItemAs<QLineEdit>(1070);  // weapon row 2
  ASSERT_NE(box, nullptr);
  const QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
  for (const int way : {0, 1, 2}) {
    // Shift+F10 asks for a context menu on some systems only; elsewhere that way is left out.
    if (way == 2 && !AsksForContextMenu(shiftF10)) continue;
    SCOPED_TRACE(way);
    QString first;
    // Set before the menu opens: a menu running its own event loop would keep the test inside the
    // send below until this closes it. If no menu comes up, the text stays empty and the check
    // fails.
    QTimer::singleShot(50, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      first = menu->actions().value(0)->text();
      menu->close();
    });
    if (way == 2) {
      test::SendKey(box, Qt::Key_F10, Qt::ShiftModifier);
    } else {
      QContextMenuEvent event(way == 0 ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard,
                              QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(box, &event);
    }
    test::ProcessEvents();
    EXPECT_EQ(first, QStringLiteral("武器一覧で表示(&W)"));
  }
}

TEST_F(WeaponListWindowTest, F5RefillsTheListKeepingSortFilterAndColumns) {
  OpenWeapons();
  WeaponListWindow& list = OpenList();
  list.ClickHeader(WeaponColumn("火"));
  list.FilterEdit()->setText(QStringLiteral("gun"));
  list.SetColumnShown(WeaponColumn("射"), false);
  EXPECT_EQ(Column(list, 0), (QStringList{"3", "2", "5"}));
  folder_->Write("warm.dat", test::WeaponListWeapons(true));
  test::SendKey(&list, Qt::Key_F5);
  test::ProcessEvents();
  ASSERT_EQ(List(), &list);
  EXPECT_EQ(Column(list, 0), (QStringList{"4", "1", "3", "6"}));
  EXPECT_EQ(Column(list, WeaponColumn("搭載数")), (QStringList{"1", "0", "3", "0"}));
  EXPECT_EQ(list.Shown().sortColumn(), WeaponColumn("火"));
  EXPECT_EQ(list.FilterEdit()->text(), QStringLiteral("gun"));
  EXPECT_FALSE(list.IsColumnShown(WeaponColumn("射")));
  EXPECT_EQ(list.CountLabel()->text(), QStringLiteral("8 件中 4 件（選択 1 件）"));
}

// Neither the list nor the jumps hold a data set once another is on show: its images serve the
// next read.
TEST_F(WeaponListWindowTest, LetsTheDataSetShownBeforeGo) {
  for (const bool listOpen : {false, true}) {
    SCOPED_TRACE(listOpen ? "the list open" : "only the sheet's menu used");
    OpenWeapons();
    if (listOpen) OpenList();
    // The menu is dropped at once; building it is enough to make the jumps look weapons up in this
    // data set.
    Slots().SlotMenu(1);
    // A weak pointer, so that the test itself does not keep the document alive.
    const std::weak_ptr<const DataSetDocument> shown = window_->Document();
    OpenWeapons(true);
    EXPECT_TRUE(shown.expired());
    if (List() != nullptr) List()->close();
    test::ProcessEvents();
  }
}

TEST_F(WeaponListWindowTest, CopiesAndWritesTheRowsAndColumnsShown) {
  OpenWeapons();
  WeaponListWindow& list = OpenList();
  list.ScopeBox()->setCurrentIndex(list.ScopeBox()->findData(WeaponColumn("キー2")));
  list.FilterEdit()->setText(QStringLiteral("mk2"));
  // Hides the columns strictly between 射 and 搭載数, which leaves the five in the copied header line.
  for (int column = WeaponColumn("射") + 1; column < WeaponColumn("搭載数"); ++column) {
    list.SetColumnShown(column, false);
  }
  // Selects the rows shown only, so the filter leaves one line to copy.
  list.MainView()->selectAll();
  EXPECT_EQ(list.SelectedRowsText(),
            QStringLiteral("行\tキー1\tキー2\t射\t搭載数\n3\tgun\tmk2\t3\t1\n"));
  // A folder apart from the data set's, where writing is refused, as the end of this test shows.
  test::TempDir out;
  const QString json = FromPath(out.Path() / "weapons.json");
  // The answer must be waiting before the button is clicked. Choice 1 goes with the .json name
  // here, choice 0 with the .csv name below.
  AnswerNextFileSaveDialog(FileSaveChoice{ToPath(json), 1});
  list.ExportButton()->click();
  test::ProcessEvents();
  QFile file(json);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(document.value(QStringLiteral("unitFile")).toString(), QStringLiteral("weapon.dat"));
  EXPECT_EQ(document.value(QStringLiteral("weaponFile")).toString(), QStringLiteral("warm.dat"));
  const QJsonArray weapons = document.value(QStringLiteral("weapons")).toArray();
  ASSERT_EQ(weapons.size(), 1);
  const QJsonObject weapon = weapons.at(0).toObject();
  // toInt() gives 0 for a JSON string, so this also shows that 行 is written as a number.
  EXPECT_EQ(weapon.value(QStringLiteral("行")).toInt(), 3);
  EXPECT_EQ(weapon.value(QStringLiteral("キー2")).toString(), QStringLiteral("mk2"));
  EXPECT_EQ(weapon.value(QStringLiteral("搭載数")).toInt(), 1);
  // A hidden column is left out of the object altogether, not written as null.
  EXPECT_FALSE(weapon.contains(QStringLiteral("火")));
  // Inside the data set's folder it is refused, as every output is.
  QString message;
  AnswerNextFileSaveDialog(FileSaveChoice{ToPath(folder_->Folder() + "weapons.csv"), 0});
  {
    // Made before the click, since the message has to be answered while the click is still being
    // handled.
    test::ModalAnswerer answers;
    answers.PressOk(&message);
    list.ExportButton()->click();
    test::ProcessEvents();
  }
  // The text stays empty if no message was shown, so this also fails when the file is written
  // without a refusal.
  EXPECT_TRUE(message.startsWith(QStringLiteral("書き出し先"))) << message.toStdString();
}

}  // namespace
}  // namespace qb
