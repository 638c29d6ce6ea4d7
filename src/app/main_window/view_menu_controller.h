#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace qb {

class UnitComparisonWindow;
class UnitTableWindow;
class UnitViewerDialog;

// The controller of the main window's menu "表示" (after menu 128's popups, no part of it) and of
// the windows it opens: the unit table, the comparison and the reload of the data set on show. It
// connects those windows to the main window: they are given the document on show and the unit the
// sheet shows, and the unit chosen in the table is chosen on the sheet.
class ViewMenuController : public QObject {
  Q_OBJECT
 public:
  explicit ViewMenuController(UnitViewerDialog& viewer);

  // ユニット一覧: opens the table, or raises the one that is open.
  UnitTableWindow* OpenTable();
  // 比較: the units selected in the table (two to eight) side by side.
  UnitComparisonWindow* OpenComparison();
  // 再読み込み.
  bool Reload();

  UnitTableWindow* Table() const;
  UnitComparisonWindow* Comparison() const;
  QMenu* Menu() const { return menu_; }
  QAction* TableAction() const { return tableAction_; }
  QAction* CompareAction() const { return compareAction_; }
  QAction* ReloadAction() const { return reloadAction_; }

  // The menu object of a main window.
  static ViewMenuController* Of(const UnitViewerDialog& viewer);

 signals:
  // The unit table window was made (it is shown next).
  void TableOpened(UnitTableWindow* table);

 private:
  void OnCatalogBuilt();
  void UpdateActions();

  UnitViewerDialog& viewer_;
  QMenu* menu_ = nullptr;
  QAction* tableAction_ = nullptr;
  QAction* compareAction_ = nullptr;
  QAction* reloadAction_ = nullptr;
  QPointer<UnitTableWindow> table_;
  QPointer<UnitComparisonWindow> comparison_;
};

}  // namespace qb
