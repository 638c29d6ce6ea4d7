/*
 * Puts a context menu on the label boxes of the sheet's weapon rows. The constructor marks each
 * box it finds with its slot and installs this object as event filter; eventFilter reads the mark
 * back, works out where the menu opens and runs what SlotMenu builds: the box's standard edit
 * menu, to which the window host adds its weapon item.
 */
#include "app/main_window/weapon_slot_menu.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "app/main_window/unit_viewer_dialog.h"
#include "app/windows/window_host.h"
#include "core/sheet/sheet_layout.h"
#include "platform/system_menu.h"

namespace qb {
namespace {

constexpr const char* kSlotProperty = "weaponSlot";

// The label box of weapon row `slot`: the control that shows its two keys.
int LabelBoxOf(int slot) {
  for (const SheetControl& control : WeaponRowLayout(slot)) {
    if (control.rule == ValueRule::kKeys) return control.id;
  }
  return 0;
}

}  // namespace

WeaponSlotMenu::WeaponSlotMenu(UnitViewerDialog& viewer, WindowHost& host)
    : QObject(&viewer), viewer_(viewer), host_(host) {
  // Of looks for this name among the viewer's direct children, so the name and the parent must
  // stay as they are there.
  setObjectName(QStringLiteral("weaponSlotMenu"));
  for (int slot = 1; slot <= kWeaponRowCount; ++slot) {
    if (auto* box = viewer.ItemAs<QLineEdit>(LabelBoxOf(slot))) {
      box->setProperty(kSlotProperty, slot);
      box->installEventFilter(this);
    }
  }
}

WeaponSlotMenu* WeaponSlotMenu::Of(const UnitViewerDialog& viewer) {
  return viewer.findChild<WeaponSlotMenu*>(QStringLiteral("weaponSlotMenu"),
                                           Qt::FindDirectChildrenOnly);
}

std::unique_ptr<QMenu> WeaponSlotMenu::SlotMenu(int slot) {
  auto* box = viewer_.ItemAs<QLineEdit>(LabelBoxOf(slot));
  // createStandardContextMenu leaves the new menu to its caller, hence the unique_ptr; without a
  // box the host's item goes into an empty menu.
  std::unique_ptr<QMenu> menu(box != nullptr ? box->createStandardContextMenu()
                                             : new QMenu(&viewer_));
  host_.AddShowWeaponItem(*menu, viewer_.CurrentIndex(), slot);
  return menu;
}

bool WeaponSlotMenu::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  const int slot = box != nullptr ? box->property(kSlotProperty).toInt() : 0;
  if (slot == 0) return QObject::eventFilter(watched, event);
  QPoint at;
  if (event->type() == QEvent::ContextMenu) {
    const auto* asked = static_cast<QContextMenuEvent*>(event);
    // A request from the keyboard has no pointer position to go by, so the menu opens at the box's
    // centre.
    at = asked->reason() == QContextMenuEvent::Mouse ? asked->globalPos()
                                                     : box->mapToGlobal(box->rect().center());
  } else if (event->type() == QEvent::KeyPress &&
             AsksForContextMenu(*static_cast<QKeyEvent*>(event))) {
    at = box->mapToGlobal(box->rect().center());
  } else {
    return QObject::eventFilter(watched, event);
  }
  SlotMenu(slot)->exec(at);
  return true;
}

}  // namespace qb
