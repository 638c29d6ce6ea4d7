#include "app/windows/weapon_list/weapon_list_entry.h"

#include <algorithm>

#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/table_marks_bar.h"
#include "app/windows/weapon_list/weapon_list_model.h"
#include "app/windows/weapon_list/weapon_list_window.h"
#include "core/export/weapon_list.h"

namespace qb {
namespace {

WeaponListWindow& ListOf(QWidget& window) { return static_cast<WeaponListWindow&>(window); }

// The index in `weapons`' lines of the line at `lineNumber` of "warm.dat"; -1 for none.
int LineIndexOf(const WeaponList& weapons, std::int32_t lineNumber) {
  const std::vector<WeaponLine>& lines = weapons.Index().Lines();
  const auto at = std::lower_bound(
      lines.begin(), lines.end(), lineNumber,
      [](const WeaponLine& line, std::int32_t number) { return line.lineNumber < number; });
  if (at == lines.end() || at->lineNumber != lineNumber) return -1;
  return static_cast<int>(at - lines.begin());
}

// A new list of the document on show, its rows made beforehand (null: made here).
QWidget* MakeList(WindowHost& host, std::shared_ptr<TableModel::Store> rows) {
  auto* list =
      new WeaponListWindow(&host.Owner(), host.Document(), host.Weapons(), std::move(rows));
  // Choosing a carrier chooses the unit as the list of units does.
  QObject::connect(list, &WeaponListWindow::UnitChosen, &host, &WindowHost::ChooseUnit);
  host.ConnectMarks(list->MarksBar(), DiffSubject::kWeapon, *list);
  host.ShowMarksIn(list->MarksBar());
  return list;
}

}  // namespace

WindowEntry WeaponListEntry() {
  WindowEntry entry(WindowId::kWeaponList, "武器一覧(&W)...", "武器一覧",
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
  entry.tables = [](QWidget& window) {
    return std::vector<TableWindowParts*>{&ListOf(window).Parts()};
  };
  entry.comesBack = true;
  entry.make = [](WindowHost& host) -> QWidget* { return MakeList(host, nullptr); };
  // The weapon list (every unit's five slots looked up) and its rows.
  entry.prepare = [](std::shared_ptr<const DataSetDocument> document) {
    std::shared_ptr<const WeaponList> weapons = WeaponListOf(document);
    std::shared_ptr<TableModel::Store> rows = WeaponListModel::Rows(*weapons);
    return [document, weapons, rows](WindowHost& host) -> QWidget* {
      host.KeepWeapons(document, weapons);
      return MakeList(host, host.Weapons() == weapons ? rows : nullptr);
    };
  };
  entry.show = [](WindowHost& host, QWidget& window) {
    ListOf(window).ShowDocument(host.Document(), host.Weapons());
    host.ShowMarksIn(ListOf(window).MarksBar());
  };
  // The weapon lines changed or added since the set before the host holds.
  entry.showMarks = [](WindowHost& host, QWidget& window) {
    host.ShowMarksIn(ListOf(window).MarksBar());
  };
  entry.usesBefore = true;
  entry.reload = [](WindowHost& host) { host.Reload(true); };
  // A weapon line made current: by its index (the sheet's and the unit table's 武器一覧で表示,
  // which also give it the focus), or by its line in the file (a finding of データチェック).
  entry.jump = [](WindowHost& host, QWidget& window, const WindowJump& jump) {
    WeaponListWindow& list = ListOf(window);
    if (jump.weaponLine >= 0) {
      if (!list.ShowWeaponLine(jump.weaponLine)) return false;
      if (window.isActiveWindow()) list.MainView()->setFocus();
      return true;
    }
    const int line = LineIndexOf(*host.Weapons(), jump.weaponFileLine);
    return line >= 0 && list.ShowWeaponLine(line);
  };
  return entry;
}

}  // namespace qb
