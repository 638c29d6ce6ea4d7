#pragma once

#include <QObject>
#include <memory>

class QMenu;

namespace qb {

class UnitViewerDialog;
class WindowHost;

// The context menu of a weapon row's label box on the sheet (the right button, the menu key or
// Shift+F10): 武器一覧で表示 for the unit on the sheet, which opens the weapon list with that
// slot's weapon current (gray for an empty slot or a weapon not found), then the box's standard
// edit menu.
class WeaponSlotMenu : public QObject {
  Q_OBJECT
 public:
  WeaponSlotMenu(UnitViewerDialog& viewer, WindowHost& host);

  // The menu of weapon row `slot`'s label box (1 to 5).
  std::unique_ptr<QMenu> SlotMenu(int slot);

  // The slot menus of a main window.
  static WeaponSlotMenu* Of(const UnitViewerDialog& viewer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  UnitViewerDialog& viewer_;
  WindowHost& host_;
};

}  // namespace qb
