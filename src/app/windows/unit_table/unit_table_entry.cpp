#include "app/windows/unit_table/unit_table_entry.h"

#include <QMenu>

#include "app/windows/parts/table_marks_bar.h"
#include "app/windows/unit_table/unit_table_window.h"
#include "core/export/unit_table.h"
#include "core/sheet/sheet_layout.h"

namespace qb {
namespace {

UnitTableWindow& TableOf(QWidget& window) { return static_cast<UnitTableWindow&>(window); }

// The weapon row whose 名前 (its two keys) `column` of TableColumns() is; 0 for none.
int WeaponNameRowOf(int column) {
  const std::vector<TableColumn>& columns = TableColumns();
  if (column < 0 || static_cast<std::size_t>(column) >= columns.size()) return 0;
  const TableColumn& shown = columns[static_cast<std::size_t>(column)];
  if (shown.weaponRow == 0) return 0;
  for (const SheetControl& control : WeaponRowLayout(shown.weaponRow)) {
    if (control.rule == ValueRule::kKeys) return control.id == shown.control ? shown.weaponRow : 0;
  }
  return 0;
}

// A new table of the document on show, its values made beforehand (null: shared or made).
QWidget* MakeTable(WindowHost& host, std::shared_ptr<TableModel::Store> values) {
  auto* table =
      new UnitTableWindow(&host.Owner(), host.Document(), host.CurrentUnit(), std::move(values));
  // Choosing a row chooses the unit as the list does.
  QObject::connect(table, &UnitTableWindow::UnitChosen, &host, &WindowHost::ChooseUnit);
  QObject::connect(table, &UnitTableWindow::CompareRequested, &host,
                   [&host] { host.Open(WindowId::kComparison); });
  QObject::connect(table, &UnitTableWindow::CompareAvailabilityChanged, &host,
                   &WindowHost::UpdateActions);
  // The 名前 of a weapon row begins its menu with 武器一覧で表示.
  QObject::connect(
      table, &UnitTableWindow::CellMenuOpening, &host,
      [&host](QMenu* menu, int unit, int column) {
        if (const int row = WeaponNameRowOf(column)) host.AddShowWeaponItem(*menu, unit, row);
      },
      Qt::DirectConnection);
  host.ConnectMarks(table->MarksBar(), DiffSubject::kUnit, *table);
  host.ShowMarksIn(table->MarksBar());
  host.unitChoice = [&host, table] {
    // Only while this table is the one open.
    if (host.Window(WindowId::kUnitTable) != table) return UnitChoice();
    return UnitChoice{&table->Model(), table->SelectedUnits()};
  };
  return table;
}

}  // namespace

WindowEntry UnitTableEntry() {
  WindowEntry entry(WindowId::kUnitTable, "ユニット一覧(&L)...", "ユニット一覧",
                    QKeySequence(Qt::CTRL | Qt::Key_L));
  entry.tables = [](QWidget& window) {
    return std::vector<TableWindowParts*>{&TableOf(window).Parts()};
  };
  entry.comesBack = true;
  entry.make = [](WindowHost& host) -> QWidget* { return MakeTable(host, nullptr); };
  // The values of every unit, the longest part of making the table.
  entry.prepare = [](std::shared_ptr<const DataSetDocument> document) {
    std::shared_ptr<TableModel::Store> values = UnitTableWindow::Values(*document);
    return [document, values](WindowHost& host) -> QWidget* {
      return MakeTable(host, host.Document() == document ? values : nullptr);
    };
  };
  entry.show = [](WindowHost& host, QWidget& window) {
    TableOf(window).ShowDocument(host.Document(), host.CurrentUnit());
    host.ShowMarksIn(TableOf(window).MarksBar());
  };
  // The marks of the changes from the set before the host holds, which F5 reads again too.
  entry.showMarks = [](WindowHost& host, QWidget& window) {
    host.ShowMarksIn(TableOf(window).MarksBar());
  };
  entry.usesBefore = true;
  entry.reload = [](WindowHost& host) { host.Reload(true); };
  entry.follow = [](QWidget& window, std::int32_t unit) { TableOf(window).FollowUnit(unit); };
  return entry;
}

}  // namespace qb
