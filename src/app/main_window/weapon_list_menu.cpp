/*
 * Adds the weapon list to the main window's menu, keeps at most one list window, and turns a
 * weapon slot into a jump to its line there. The label boxes of the sheet and the cell menus of
 * the unit table both go through AddShowItem, whose entry calls ShowLine and so OpenList. Lookups
 * share the weapon list that Weapons caches for one document; the CatalogBuilt handler drops it
 * and refills an open window.
 */
#include "app/main_window/weapon_list_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

#include "app/main_window/unit_viewer_dialog.h"
#include "app/main_window/view_menu_controller.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/unit_table/unit_table_window.h"
#include "app/windows/weapon_list/weapon_list_model.h"
#include "app/windows/weapon_list/weapon_list_window.h"
#include "core/export/unit_table.h"
#include "core/sheet/sheet_layout.h"
#include "platform/system_menu.h"

namespace qb {
namespace {

constexpr const char* kShowItem = "武器一覧で表示(&W)";
constexpr const char* kSlotProperty = "weaponSlot";

// The label box of weapon row `slot`: the control that shows its two keys.
int LabelBoxOf(int slot) {
  for (const SheetControl& control : WeaponRowLayout(slot)) {
    if (control.rule == ValueRule::kKeys) return control.id;
  }
  return 0;
}

}  // namespace

WeaponListMenu::WeaponListMenu(UnitViewerDialog& viewer) : QObject(&viewer), viewer_(viewer) {
  setObjectName(QStringLiteral("weaponListMenu"));
  ViewMenuController* tables = ViewMenuController::Of(viewer);
  listAction_ = new QAction(QStringLiteral("武器一覧(&W)..."), this);
  connect(listAction_, &QAction::triggered, this, &WeaponListMenu::OpenList);
  if (tables != nullptr) {
    // Right after ユニット一覧.
    const QList<QAction*> items = tables->Menu()->actions();
    // insertAction places the entry before the action it is given. With the table's entry at index
    // 0, the action at index 1 is taken; when the table's entry is last, value returns null and
    // the new entry is appended.
    const qsizetype table = items.indexOf(tables->TableAction());
    tables->Menu()->insertAction(items.value(table + 1), listAction_);
    connect(tables, &ViewMenuController::TableOpened, this, &WeaponListMenu::OnTableOpened);
  }
  for (int slot = 1; slot <= kWeaponRowCount; ++slot) {
    if (auto* box = viewer.ItemAs<QLineEdit>(LabelBoxOf(slot))) {
      // Slots count from 1, so that 0, which toInt gives for a box without the property, can mean
      // "not a label box" in eventFilter.
      box->setProperty(kSlotProperty, slot);
      box->installEventFilter(this);
    }
  }
  connect(&viewer, &UnitViewerDialog::CatalogBuilt, this, [this] {
    // The list made for the document shown before lets it go, so that its images serve the
    // next read.
    weapons_.reset();
    listedDocument_.reset();
    if (list_) list_->ShowDocument(viewer_.Document(), Weapons());
  });
  connect(&viewer, &QDialog::finished, this, [this] {
    if (list_) list_->close();
  });
}

WeaponListMenu* WeaponListMenu::Of(const UnitViewerDialog& viewer) {
  return viewer.findChild<WeaponListMenu*>(QStringLiteral("weaponListMenu"),
                                           Qt::FindDirectChildrenOnly);
}

WeaponListWindow* WeaponListMenu::List() const { return list_; }

const std::shared_ptr<const WeaponList>& WeaponListMenu::Weapons() {
  // The listed document is held as well as compared, so its address cannot pass to a new document
  // while the cached list still counts as current.
  if (!weapons_ || listedDocument_ != viewer_.Document()) {
    listedDocument_ = viewer_.Document();
    weapons_ = WeaponListOf(listedDocument_);
  }
  return weapons_;
}

WeaponListWindow* WeaponListMenu::OpenList() {
  // list_ turns null by itself when the window is deleted, so a later call builds a new one
  // instead of using a dangling pointer.
  if (!list_) {
    list_ = new WeaponListWindow(&viewer_, viewer_.Document(), Weapons());
    // Choosing a carrier chooses the unit as the list of units does.
    connect(list_, &WeaponListWindow::UnitChosen, &viewer_, &UnitViewerDialog::SelectUnit);
    list_->addAction(listAction_);
    if (ViewMenuController* tables = ViewMenuController::Of(viewer_)) {
      list_->addAction(tables->TableAction());
      list_->addAction(tables->ReloadAction());
    }
  }
  list_->show();
  list_->raise();
  list_->activateWindow();
  return list_;
}

WeaponListWindow* WeaponListMenu::ShowLine(std::int32_t line) {
  WeaponListWindow* list = OpenList();
  list->ShowWeaponLine(line);
  list->MainView()->setFocus();
  return list;
}

WeaponListWindow* WeaponListMenu::ShowFileLine(std::int32_t lineNumber, bool open) {
  // Checked before Weapons, so that asking about a closed list does not build the weapon list.
  if (!open && !list_) return nullptr;
  const std::vector<WeaponLine>& lines = Weapons()->Index().Lines();
  // The search relies on the lines being in ascending lineNumber order. With lines numbered 3, 5
  // and 9, asking for 5 gives index 1, while asking for 6 stops at 9, which does not match, and
  // gives null.
  const auto at = std::lower_bound(
      lines.begin(), lines.end(), lineNumber,
      [](const WeaponLine& line, std::int32_t number) { return line.lineNumber < number; });
  if (at == lines.end() || at->lineNumber != lineNumber) return nullptr;
  const auto line = static_cast<std::int32_t>(at - lines.begin());
  if (open) return ShowLine(line);
  list_->ShowWeaponLine(line);
  return list_;
}

std::int32_t WeaponListMenu::LineOfSlot(std::int32_t unit, int slot) {
  if (!viewer_.Document()->Data().UnitsLoaded()) return -1;
  return Weapons()->LineOfSlot(unit, slot);
}

void WeaponListMenu::AddShowItem(QMenu& menu, std::int32_t unit, int slot) {
  const std::int32_t line = LineOfSlot(unit, slot);
  // Taken before the insertion: in an empty menu it is null, the item is simply appended and no
  // separator follows.
  QAction* first = menu.actions().value(0);
  auto* item = new QAction(QString::fromUtf8(kShowItem), &menu);
  item->setEnabled(line >= 0);
  connect(item, &QAction::triggered, this, [this, line] { ShowLine(line); });
  menu.insertAction(first, item);
  if (first != nullptr) menu.insertSeparator(first);
}

std::unique_ptr<QMenu> WeaponListMenu::SlotMenu(int slot) {
  auto* box = viewer_.ItemAs<QLineEdit>(LabelBoxOf(slot));
  std::unique_ptr<QMenu> menu(box != nullptr ? box->createStandardContextMenu()
                                             : new QMenu(&viewer_));
  AddShowItem(*menu, viewer_.CurrentIndex(), slot);
  return menu;
}

void WeaponListMenu::OnTableOpened(UnitTableWindow* table) {
  connect(
      table, &UnitTableWindow::CellMenuOpening, this,
      [this](QMenu* menu, int unit, int column) {
        const std::vector<TableColumn>& columns = TableColumns();
        // The negative test comes first, since the cast would turn -1 into a huge index.
        if (column < 0 || static_cast<std::size_t>(column) >= columns.size()) return;
        const TableColumn& shown = columns[static_cast<std::size_t>(column)];
        // The 名前 of a weapon row: its two keys.
        if (shown.weaponRow == 0 || shown.control != LabelBoxOf(shown.weaponRow)) return;
        AddShowItem(*menu, unit, shown.weaponRow);
      },
      Qt::DirectConnection);
}

bool WeaponListMenu::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  const int slot = box != nullptr ? box->property(kSlotProperty).toInt() : 0;
  if (slot == 0) return QObject::eventFilter(watched, event);
  QPoint at;
  if (event->type() == QEvent::ContextMenu) {
    const auto* asked = static_cast<QContextMenuEvent*>(event);
    at = asked->reason() == QContextMenuEvent::Mouse ? asked->globalPos()
                                                     : box->mapToGlobal(box->rect().center());
  } else if (event->type() == QEvent::KeyPress &&
             AsksForContextMenu(*static_cast<QKeyEvent*>(event))) {
    at = box->mapToGlobal(box->rect().center());
  } else {
    return QObject::eventFilter(watched, event);
  }
  // The temporary that owns the menu lives to the end of this statement, and so through exec.
  // Returning true afterwards keeps the box from opening its own menu as well.
  SlotMenu(slot)->exec(at);
  return true;
}

}  // namespace qb
