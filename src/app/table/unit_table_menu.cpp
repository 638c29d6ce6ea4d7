/*
 * Adds the view menu to the main window and uses it to open, refresh and close the table and
 * comparison windows. Each window is made when first asked for and reused while its pointer is
 * set. Signals of the viewer drive the rest: a new catalog refills the table, a shown unit moves
 * the table's current row, and finishing closes both windows. A comparison takes its model and
 * units from the table, so it needs a table window first.
 */
#include "app/table/unit_table_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/table/unit_comparison_window.h"
#include "app/table/unit_table_window.h"
#include "app/unit_viewer_dialog.h"

namespace qb {

// The viewer is the parent, so this object is destroyed with it. Of() finds it by the object name
// set here; the two strings must stay equal.
UnitTableMenu::UnitTableMenu(UnitViewerDialog& viewer) : QObject(&viewer), viewer_(viewer) {
  setObjectName(QStringLiteral("unitTableMenu"));
  if (QMenuBar* bar = viewer.MenuBar()) {
    menu_ = bar->addMenu(QStringLiteral("表示(&V)"));
  } else {
    menu_ = new QMenu(QStringLiteral("表示(&V)"), &viewer);
  }
  menu_->setObjectName(QStringLiteral("viewMenu"));
  tableAction_ =
      menu_->addAction(QStringLiteral("ユニット一覧(&L)..."), this, &UnitTableMenu::OpenTable);
  tableAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  compareAction_ =
      menu_->addAction(QStringLiteral("比較(&C)..."), this, &UnitTableMenu::OpenComparison);
  reloadAction_ = menu_->addAction(QStringLiteral("再読み込み(&R)"), this, &UnitTableMenu::Reload);
  reloadAction_->setShortcut(QKeySequence(Qt::Key_F5));
  // The menu keys work on the main window (its menu bar holds them) and on the table window.
  viewer.addAction(tableAction_);
  viewer.addAction(reloadAction_);
  connect(menu_, &QMenu::aboutToShow, this, &UnitTableMenu::UpdateActions);
  connect(&viewer, &UnitViewerDialog::CatalogBuilt, this, &UnitTableMenu::OnCatalogBuilt);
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

UnitTableMenu* UnitTableMenu::Of(const UnitViewerDialog& viewer) {
  return viewer.findChild<UnitTableMenu*>(QStringLiteral("unitTableMenu"),
                                          Qt::FindDirectChildrenOnly);
}

UnitTableWindow* UnitTableMenu::Table() const { return table_; }
UnitComparisonWindow* UnitTableMenu::Comparison() const { return comparison_; }

void UnitTableMenu::UpdateActions() {
  // The null test comes first: without a table window there is no selection to ask about.
  compareAction_->setEnabled(table_ && table_->CanCompare());
  reloadAction_->setEnabled(viewer_.Document()->HasFile());
}

void UnitTableMenu::OnCatalogBuilt() {
  // The units compared are gone or changed.
  if (comparison_) comparison_->close();
  // The comparison was given this table's model, so it is closed before the refill replaces the
  // rows it refers to.
  if (table_) table_->ShowDocument(viewer_.Document(), viewer_.CurrentIndex());
  UpdateActions();
}

UnitTableWindow* UnitTableMenu::OpenTable() {
  // The connections belong inside this block: made again on a later call, they would run each slot
  // twice per signal.
  if (!table_) {
    table_ = new UnitTableWindow(&viewer_, viewer_.Document(), viewer_.CurrentIndex());
    // Choosing a row chooses the unit as the list does.
    connect(table_, &UnitTableWindow::UnitChosen, &viewer_, &UnitViewerDialog::SelectUnit);
    table_->addAction(tableAction_);
    table_->addAction(reloadAction_);
    connect(table_, &UnitTableWindow::CompareRequested, this, &UnitTableMenu::OpenComparison);
    connect(table_, &UnitTableWindow::CompareAvailabilityChanged, this,
            &UnitTableMenu::UpdateActions);
  }
  table_->show();
  table_->raise();
  table_->activateWindow();
  // The window's constructor already emits CompareAvailabilityChanged, before the connection above
  // exists, so the state is read once here.
  UpdateActions();
  return table_;
}

UnitComparisonWindow* UnitTableMenu::OpenComparison() {
  // Returns null when there is no table or its selection does not suit a comparison; callers must
  // allow for that.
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

bool UnitTableMenu::Reload() {
  const bool reloaded = viewer_.Reload();
  UpdateActions();
  return reloaded;
}

}  // namespace qb
