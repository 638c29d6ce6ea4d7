#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <memory>

class QAction;

namespace qb {

class DataSetDiffWindow;
class DataSetDocument;
class UnitViewerDialog;

// 表示 > 差分: the data set before a change, chosen in the file-open dialog and held in a
// document of its own for as long as the window "差分" is open, compared with the data set on
// show. Nothing of it is stored in the settings. File > Open (or a drop) while the window is
// open compares the newly opened set with the same earlier one; F5 in the window reads both
// again.
class DataSetDiffMenu : public QObject {
  Q_OBJECT
 public:
  // Puts "差分(&D)..." (Ctrl+D) after 比較 in the main window's 表示.
  explicit DataSetDiffMenu(UnitViewerDialog& viewer);

  // The file-open dialog for the earlier set, then CompareWith; nullptr when it is cancelled or
  // the set does not load.
  DataSetDiffWindow* ChooseEarlierSet();
  // Reads `unitFile` (and "warm.dat" beside it) as the earlier set and opens the window, or
  // shows the comparison with it in the window that is open. A set that does not load gives
  // File > Open's message and changes nothing (nullptr).
  DataSetDiffWindow* CompareWith(const std::filesystem::path& unitFile);
  // F5: both sets read again; a set that does not load gives File > Open's message and stays as
  // it was.
  void ReloadBoth();

  DataSetDiffWindow* Window() const;
  QAction* Action() const { return action_; }

  static DataSetDiffMenu* Of(const UnitViewerDialog& viewer);

 private:
  std::shared_ptr<const DataSetDocument> Read(const std::filesystem::path& unitFile);

  UnitViewerDialog& viewer_;
  QAction* action_ = nullptr;
  QPointer<DataSetDiffWindow> window_;
  QString lastFolder_;  // of the last earlier set chosen in this run
};

}  // namespace qb
