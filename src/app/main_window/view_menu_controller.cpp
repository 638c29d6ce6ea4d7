/*
 * Builds the view menu and manages the unit table and the comparison opened from it. The viewer
 * drives the updates: CatalogBuilt gives the table the new document and closes the comparison, and
 * UnitShown moves the table to the unit on the sheet. In the other direction, a row chosen in the
 * table goes to the viewer's SelectUnit. A comparison needs an open table, since both its model
 * and its units come from there.
 */
#include "app/main_window/view_menu_controller.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/main_window/unit_viewer_dialog.h"
#include "app/windows/comparison/unit_comparison_window.h"
#include "app/windows/unit_table/unit_table_window.h"

namespace qb {

ViewMenuController::ViewMenuController(UnitViewerDialog& viewer)
    : QObject(&viewer), viewer_(viewer) {
  // Of() finds the controller by this name among the viewer's direct children, so the two strings
  // must stay the same.
  setObjectName(QStringLiteral("unitTableMenu"));
  if (QMenuBar* bar = viewer.MenuBar()) {
    menu_ = bar->addMenu(QStringLiteral("表示(&V)"));
  } else {
    menu_ = new QMenu(QStringLiteral("表示(&V)"), &viewer);
  }
  menu_->setObjectName(QStringLiteral("viewMenu"));
  tableAction_ =
      menu_->addAction(QStringLiteral("ユニット一覧(&L)..."), this, &ViewMenuController::OpenTable);
  tableAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  compareAction_ =
      menu_->addAction(QStringLiteral("比較(&C)..."), this, &ViewMenuController::OpenComparison);
  reloadAction_ =
      menu_->addAction(QStringLiteral("再読み込み(&R)"), this, &ViewMenuController::Reload);
  reloadAction_->setShortcut(QKeySequence(Qt::Key_F5));
  // The menu keys work on the main window (its menu bar holds them) and on the table window.
  viewer.addAction(tableAction_);
  viewer.addAction(reloadAction_);
  connect(menu_, &QMenu::aboutToShow, this, &ViewMenuController::UpdateActions);
  connect(&viewer, &UnitViewerDialog::CatalogBuilt, this, &ViewMenuController::OnCatalogBuilt);
  connect(&viewer, &UnitViewerDialog::UnitShown, this, [this](std::int32_t unit) {
    if (table_) table_->FollowUnit(unit);
  });
  // The owned windows go with the main window, also when it only hides.
  connect(&viewer, &QDialog::finished, this, [this] {
    if (comparison_) comparison_->close();
    if (table_) table_->close();
  });
  UpdateActions();
}

ViewMenuController* ViewMenuController::Of(const UnitViewerDialog& viewer) {
  return viewer.findChild<ViewMenuController*>(QStringLiteral("unitTableMenu"),
                                               Qt::FindDirectChildrenOnly);
}

UnitTableWindow* ViewMenuController::Table() const { return table_; }
UnitComparisonWindow* ViewMenuController::Comparison() const { return comparison_; }

void ViewMenuController::UpdateActions() {
  // Without a table there is no selection to compare, so the action is off until one is open and
  // reports that it can compare.
  compareAction_->setEnabled(table_ && table_->CanCompare());
  reloadAction_->setEnabled(viewer_.Document()->HasFile());
}

void ViewMenuController::OnCatalogBuilt() {
  // The units compared are gone or changed.
  if (comparison_) comparison_->close();
  // On an open or reload the index is still the previous one, and UnitShown corrects it right
  // after. With unit 40 on show and a new set of 30 units, the table is given 40 here and then
  // follows unit 0.
  if (table_) table_->ShowDocument(viewer_.Document(), viewer_.CurrentIndex());
  UpdateActions();
}

UnitTableWindow* ViewMenuController::OpenTable() {
  if (!table_) {
    table_ = new UnitTableWindow(&viewer_, viewer_.Document(), viewer_.CurrentIndex());
    // Choosing a row chooses the unit as the list does.
    connect(table_, &UnitTableWindow::UnitChosen, &viewer_, &UnitViewerDialog::SelectUnit);
    table_->addAction(tableAction_);
    table_->addAction(reloadAction_);
    connect(table_, &UnitTableWindow::CompareRequested, this, &ViewMenuController::OpenComparison);
    connect(table_, &UnitTableWindow::CompareAvailabilityChanged, this,
            &ViewMenuController::UpdateActions);
    // Emitted once for each table created, not each time it is raised, so that listeners add their
    // actions to it a single time.
    emit TableOpened(table_);
  }
  table_->show();
  table_->raise();
  table_->activateWindow();
  UpdateActions();
  return table_;
}

UnitComparisonWindow* ViewMenuController::OpenComparison() {
  // Checked here too, because the table's CompareRequested arrives without passing through the
  // menu action's enabled state.
  if (!table_ || !table_->CanCompare()) return nullptr;
  const std::vector<int> units = table_->SelectedUnits();
  if (comparison_) {
    comparison_->Show(table_->Model(), units);
  } else {
    comparison_ = new UnitComparisonWindow(&viewer_, table_->Model(), units);
  }
  comparison_->show();
  comparison_->raise();
  comparison_->activateWindow();
  return comparison_;
}

bool ViewMenuController::Reload() {
  // A successful reload has already run OnCatalogBuilt by the time it returns; a failed one emits
  // nothing, so the actions are refreshed below in either case.
  const bool reloaded = viewer_.Reload();
  UpdateActions();
  return reloaded;
}

}  // namespace qb
