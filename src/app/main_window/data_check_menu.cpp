#include "app/main_window/data_check_menu.h"

#include <QAction>
#include <QMenu>

#include "app/main_window/unit_viewer_dialog.h"
#include "app/main_window/view_menu_controller.h"
#include "app/main_window/weapon_list_menu.h"
#include "app/windows/data_check/data_check_window.h"

namespace qb {

DataCheckMenu::DataCheckMenu(UnitViewerDialog& viewer) : QObject(&viewer), viewer_(viewer) {
  setObjectName(QStringLiteral("dataCheckMenu"));
  ViewMenuController* view = ViewMenuController::Of(viewer);
  checkAction_ = new QAction(QStringLiteral("データチェック(&K)..."), this);
  // Before 再読み込み, which ends the menu.
  view->Menu()->insertAction(view->ReloadAction(), checkAction_);
  connect(checkAction_, &QAction::triggered, this, &DataCheckMenu::OpenCheck);
  // Nothing to check before a data set is open.
  const auto update = [this] { checkAction_->setEnabled(viewer_.Document()->HasFile()); };
  connect(view->Menu(), &QMenu::aboutToShow, this, update);
  connect(&viewer, &UnitViewerDialog::CatalogBuilt, this, [this, update] {
    update();
    if (window_) window_->ShowDocument(viewer_.Document());
  });
  update();
  connect(&viewer, &QDialog::finished, this, [this] {
    if (window_) window_->close();
  });
}

DataCheckMenu* DataCheckMenu::Of(const UnitViewerDialog& viewer) {
  return viewer.findChild<DataCheckMenu*>(QStringLiteral("dataCheckMenu"),
                                          Qt::FindDirectChildrenOnly);
}

DataCheckWindow* DataCheckMenu::Window() const { return window_; }

DataCheckWindow* DataCheckMenu::OpenCheck() {
  if (!viewer_.Document()->HasFile()) return nullptr;
  if (!window_) {
    window_ = new DataCheckWindow(&viewer_, viewer_.Document());
    connect(window_, &DataCheckWindow::UnitChosen, &viewer_, &UnitViewerDialog::SelectUnit);
    // A weapon line's finding makes it current in 武器一覧 when that is open, and opens it there
    // when the finding is opened.
    connect(window_, &DataCheckWindow::WeaponLineChosen, this,
            [this](std::int32_t lineNumber, bool open) {
              WeaponListMenu::Of(viewer_)->ShowFileLine(lineNumber, open);
            });
    // F5 works on the window too.
    window_->addAction(ViewMenuController::Of(viewer_)->ReloadAction());
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  return window_;
}

}  // namespace qb
