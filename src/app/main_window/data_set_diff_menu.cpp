/*
 * Lets the user pick an earlier data set and compares it with the one on show. ChooseEarlierSet
 * gets a path and hands it to CompareWith, which reads the file and then either creates the
 * difference window or refills the open one. After that the comparison is kept current from two
 * sides: CatalogBuilt swaps in the viewer's new document, and the window's ReloadRequested leads
 * to ReloadBoth. The earlier document is kept by the window, not here, so it is asked back from
 * the window whenever only the other side changes.
 */
#include "app/main_window/data_set_diff_menu.h"

#include <QAction>
#include <QMenu>
#include <optional>

#include "app/document/load_failure_message.h"
#include "app/main_window/unit_viewer_dialog.h"
#include "app/main_window/view_menu_controller.h"
#include "app/windows/differences/data_set_diff_window.h"
#include "app/windows/unit_table/unit_table_window.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"
#include "platform/file_open_dialog.h"
#include "platform/message_box.h"

namespace qb {
namespace {

constexpr const char* kChooseTitle = "変更前の兵器データファイルの選択";

}  // namespace

DataSetDiffMenu::DataSetDiffMenu(UnitViewerDialog& viewer) : QObject(&viewer), viewer_(viewer) {
  setObjectName(QStringLiteral("dataSetDiffMenu"));
  action_ = new QAction(QStringLiteral("差分(&D)..."), this);
  action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  connect(action_, &QAction::triggered, this, &DataSetDiffMenu::ChooseEarlierSet);
  // The view menu's controller must already be a child of the viewer here. Without it the action
  // gets no menu entry and works only through its shortcut.
  if (ViewMenuController* view = ViewMenuController::Of(viewer)) {
    view->Menu()->insertAction(view->ReloadAction(), action_);
    // Ctrl+D in ユニット一覧 too, as F5 works there.
    connect(view, &ViewMenuController::TableOpened, this,
            [this](UnitTableWindow* table) { table->addAction(action_); });
  }
  viewer.addAction(action_);
  // Something to compare with once a data set is on show.
  action_->setEnabled(false);
  // The set on show changed (File > Open, a drop, F5): compared again with the same earlier set.
  connect(&viewer, &UnitViewerDialog::CatalogBuilt, this, [this] {
    // The viewer replaces its document before it emits CatalogBuilt, so Document() is already the
    // new set here.
    action_->setEnabled(viewer_.Document()->HasFile());
    if (window_) window_->ShowDocuments(window_->BeforeDocument(), viewer_.Document());
  });
  connect(&viewer, &QDialog::finished, this, [this] {
    if (window_) window_->close();
  });
}

DataSetDiffMenu* DataSetDiffMenu::Of(const UnitViewerDialog& viewer) {
  return viewer.findChild<DataSetDiffMenu*>(QStringLiteral("dataSetDiffMenu"),
                                            Qt::FindDirectChildrenOnly);
}

DataSetDiffWindow* DataSetDiffMenu::Window() const { return window_; }

DataSetDiffWindow* DataSetDiffMenu::ChooseEarlierSet() {
  // The dialog starts in the folder of the last earlier set that loaded, or in the viewer's folder
  // until there is one.
  const FileOpenRequest request{QString::fromUtf8(kChooseTitle), DataFileFilters(),
                                QString::fromUtf8(kFirstFileName),
                                lastFolder_.isEmpty() ? viewer_.LastFolder() : lastFolder_};
  const std::optional<FileOpenChoice> choice = RunFileOpenDialog(&viewer_, request);
  if (!choice) return nullptr;
  return CompareWith(choice->path);
}

std::shared_ptr<const DataSetDocument> DataSetDiffMenu::Read(
    const std::filesystem::path& unitFile) {
  LoadOutcome outcome = LoadOutcome::kOk;
  std::shared_ptr<const DataSetDocument> document = DataSetDocument::Read(unitFile, outcome);
  if (!document) {
    // The message belongs over the difference window when that is open, else over the main window.
    QWidget* over = window_ ? static_cast<QWidget*>(window_) : &viewer_;
    ShowErrorBox(over, LoadFailureMessage(outcome, FromPath(unitFile.filename())));
  }
  return document;
}

DataSetDiffWindow* DataSetDiffMenu::CompareWith(const std::filesystem::path& unitFile) {
  // Read before anything is touched, so that a failure leaves the open comparison and lastFolder_
  // as they were.
  std::shared_ptr<const DataSetDocument> before = Read(unitFile);
  if (!before) return nullptr;
  lastFolder_ = FolderText(unitFile.parent_path());
  if (window_) {
    window_->ShowDocuments(std::move(before), viewer_.Document());
  } else {
    // Connected only on creation: connecting again for each comparison would deliver every signal
    // more than once.
    window_ = new DataSetDiffWindow(&viewer_, std::move(before), viewer_.Document());
    // Choosing a unit's row chooses it on the sheet, and so in the unit table.
    connect(window_, &DataSetDiffWindow::UnitChosen, &viewer_, &UnitViewerDialog::SelectUnit);
    connect(window_, &DataSetDiffWindow::ReloadRequested, this, &DataSetDiffMenu::ReloadBoth);
    window_->addAction(action_);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  return window_;
}

void DataSetDiffMenu::ReloadBoth() {
  if (!window_) return;
  // If the earlier set fails to read, its message is shown and the set on show is still reloaded
  // below.
  if (std::shared_ptr<const DataSetDocument> before = Read(window_->Before().UnitFile())) {
    window_->ShowDocuments(std::move(before), viewer_.Document());
  }
  // Once read, the set on show is compared again through CatalogBuilt.
  if (viewer_.Document()->HasFile()) viewer_.Reload();
}

}  // namespace qb
