#pragma once

#include <QObject>
#include <QPointer>

class QAction;

namespace qb {

class DataCheckWindow;
class UnitViewerDialog;

// 表示 > データチェック: the window of the data check of the document on show, which follows
// each newly shown document (File > Open, F5), and whose chosen finding shows its unit on the
// sheet.
class DataCheckMenu : public QObject {
  Q_OBJECT
 public:
  explicit DataCheckMenu(UnitViewerDialog& viewer);

  // Opens the window, or raises the one that is open.
  DataCheckWindow* OpenCheck();
  DataCheckWindow* Window() const;
  QAction* CheckAction() const { return checkAction_; }

  // The menu object of a main window.
  static DataCheckMenu* Of(const UnitViewerDialog& viewer);

 private:
  UnitViewerDialog& viewer_;
  QAction* checkAction_ = nullptr;
  QPointer<DataCheckWindow> window_;
};

}  // namespace qb
