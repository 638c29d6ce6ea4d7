#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "app/windows/differences/data_set_diff_model.h"
#include "app/windows/parts/table_sort_filter_proxy.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace qb {

class DataSetDocument;
class FrozenTableView;
class TableFilterBar;
struct TableWindowParts;

// "差分": what changed from the data set before a change to the data set on show. A top-level
// window of `owner` (the main window), holding both documents; one part (a tab) for the units
// and one for the weapons, each a sortable, filterable table of one row per changed value.
// Choosing a unit's row says which unit (UnitChosen); its host reads both sets again on F5.
class DataSetDiffWindow : public QWidget {
  Q_OBJECT
 public:
  // `diff`, when given, is the differences of the two, made once by the host.
  DataSetDiffWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> before,
                    std::shared_ptr<const DataSetDocument> after,
                    std::shared_ptr<const DataSetDiff> diff = nullptr);
  ~DataSetDiffWindow() override;

  // Compares `before` with `after` instead, keeping the part shown, the filters and the sorts.
  void ShowDocuments(std::shared_ptr<const DataSetDocument> before,
                     std::shared_ptr<const DataSetDocument> after,
                     std::shared_ptr<const DataSetDiff> diff = nullptr);
  const DataSetDocument& Before() const { return *before_; }
  const std::shared_ptr<const DataSetDocument>& BeforeDocument() const { return before_; }
  const DataSetDocument& After() const { return *after_; }
  const DataSetDiff& Diff() const { return *diff_; }

  // "武器の値を含める": the units' values from "warm.dat" listed with the units (at first).
  bool WithWeaponValues() const;
  void SetWithWeaponValues(bool with);

  // F8 and Shift+F8: the first row of the next (or the previous) unit or weapon in the part
  // shown, made current.
  void GoToChange(bool forward);
  // The removed units or weapons chosen in their part, shown first (a filter that hides them
  // goes); false when there are none.
  bool ShowRemoved(DiffSubject subject);
  // "書き出し": the save dialog, then the differences as CSV, JSON or change notes.
  void WriteDifferences();

  // The part of the units (0) or of the weapons (1).
  QTableView* View(DiffSubject subject) const;
  TableSortFilterProxy& Shown(DiffSubject subject);
  const DataSetDiffModel& Model(DiffSubject subject) const;
  TableFilterBar* Filter(DiffSubject subject) const;
  QTabWidget* Parts() const { return tabs_; }
  QCheckBox* WeaponValuesBox() const { return weaponValues_; }
  QPushButton* ExportButton() const { return exportButton_; }
  QLabel* CountsLabel(DiffSubject subject) const;
  QLabel* FilesLabel(bool before) const { return before ? beforeLabel_ : afterLabel_; }
  // The parts of a subject's table: its count line, its menus, the selection.
  TableWindowParts& PartsOf(DiffSubject subject) const;
  // The selected rows of a part as tab-separated text with a header line, in the order shown,
  // the shown columns only (Ctrl+C).
  QString SelectedRowsText(DiffSubject subject) const;
  void CopySelectedRows(DiffSubject subject) const;

 signals:
  // The player made the row of unit-list entry `unit` (of the data set on show) current.
  void UnitChosen(std::int32_t unit);

 private:
  struct Part {
    Part();
    ~Part();
    DataSetDiffModel* model = nullptr;
    TableSortFilterProxy* proxy = nullptr;
    std::unique_ptr<TableWindowParts> parts;
    FrozenTableView* view = nullptr;
    TableFilterBar* filter = nullptr;
    QLabel* counts = nullptr;
    bool widthsSet = false;
  };
  QWidget* MakePart(DiffSubject subject, QWidget* beside);
  Part& PartOf(DiffSubject subject) { return parts_[static_cast<int>(subject)]; }
  const Part& PartOf(DiffSubject subject) const { return parts_[static_cast<int>(subject)]; }
  Part& ShownPart();
  void ShowRows();
  void UpdateCounts();
  void OnCurrentRowChanged(const Part& part, const QModelIndex& current);

  std::shared_ptr<const DataSetDocument> before_;
  std::shared_ptr<const DataSetDocument> after_;
  std::shared_ptr<const DataSetDiff> diff_;
  Part parts_[2];  // the units', the weapons'
  QTabWidget* tabs_ = nullptr;
  QCheckBox* weaponValues_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QLabel* beforeLabel_ = nullptr;
  QLabel* afterLabel_ = nullptr;
  bool following_ = false;  // set while the program moves the current row
};

}  // namespace qb
