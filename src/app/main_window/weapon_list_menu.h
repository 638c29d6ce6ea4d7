#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>

class QAction;
class QMenu;

namespace qb {

class DataSetDocument;
class UnitTableWindow;
class UnitViewerDialog;
class WeaponList;
class WeaponListWindow;

// 表示 > 武器一覧 (after ユニット一覧) and the window it opens, and the jumps to it: the context
// menu of a weapon row's label box on the sheet and of a 武器k.名前 cell of the unit table begin
// with 武器一覧で表示, which opens the list with that slot's weapon current (grayed for an empty
// slot or a weapon not found). The list follows the document on show; a unit chosen among a
// weapon's carriers is chosen on the sheet.
class WeaponListMenu : public QObject {
  Q_OBJECT
 public:
  explicit WeaponListMenu(UnitViewerDialog& viewer);

  // 武器一覧: opens the list, or raises the one that is open.
  WeaponListWindow* OpenList();
  // Opens the list with weapon line `line` (an index into its lines) current.
  WeaponListWindow* ShowLine(std::int32_t line);
  // Makes the weapon line at line `lineNumber` of "warm.dat" (1 for the first) current in the
  // list: opening the list (`open`), or only when it is open. Null when the list stays closed or
  // no weapon line stands there.
  WeaponListWindow* ShowFileLine(std::int32_t lineNumber, bool open);
  // The line slot `slot` (1 to 5) of unit-list entry `unit` finds in the document on show; -1
  // for an empty slot or a weapon not found.
  std::int32_t LineOfSlot(std::int32_t unit, int slot);

  // The context menu of weapon row `slot`'s label box: 武器一覧で表示 for the unit on the sheet,
  // then the box's standard edit menu.
  std::unique_ptr<QMenu> SlotMenu(int slot);

  WeaponListWindow* List() const;
  QAction* ListAction() const { return listAction_; }

  // The menu object of a main window.
  static WeaponListMenu* Of(const UnitViewerDialog& viewer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The weapon list of the document on show, made the first time it is asked for.
  const std::shared_ptr<const WeaponList>& Weapons();
  // Puts 武器一覧で表示 for slot `slot` of `unit` at the top of `menu`.
  void AddShowItem(QMenu& menu, std::int32_t unit, int slot);
  void OnTableOpened(UnitTableWindow* table);

  UnitViewerDialog& viewer_;
  QAction* listAction_ = nullptr;
  QPointer<WeaponListWindow> list_;
  std::shared_ptr<const DataSetDocument> listedDocument_;  // the document weapons_ is made from
  std::shared_ptr<const WeaponList> weapons_;
};

}  // namespace qb
