#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_model.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "core/check/data_check.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qb {

class DataSetDocument;
struct TableWindowParts;

// "データチェック": every finding of the data check of a document, one row each, sorted by file
// and line; filtered by level and by a typed text; the counts above. A top-level window of
// `owner` (the main window); it holds the document it shows and says which unit a chosen
// finding concerns (UnitChosen), so that the sheet shows it.
class DataCheckWindow : public QWidget {
  Q_OBJECT
 public:
  DataCheckWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document);

  // The check of a document and the rows of its findings, made beforehand (Check).
  struct Checked {
    std::vector<Finding> findings;
    std::shared_ptr<TableModel::Store> rows;
  };
  // The check of `document` and its findings' rows: on any thread, the document only read.
  static Checked Check(const DataSetDocument& document);
  // Shows the check made beforehand of `document`.
  DataCheckWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document, Checked checked);
  ~DataCheckWindow() override;

  // Checks `document` and shows its findings instead, keeping the levels shown, the filter, the
  // sort and the selected findings, known by their file, line and text (File > Open and F5 come
  // here).
  void ShowDocument(std::shared_ptr<const DataSetDocument> document);
  void ShowDocument(std::shared_ptr<const DataSetDocument> document, Checked checked);
  const DataSetDocument& Document() const { return *document_; }
  const std::vector<Finding>& Findings() const { return findings_; }

  // Whether the findings of `level` are shown.
  void SetLevelShown(FindingLevel level, bool shown);
  // The findings shown, in their order (indexes into Findings()).
  std::vector<int> ShownFindings() const;
  // The finding of a row shown (-1 for none).
  int FindingAt(int row) const { return proxy_.SourceRow(row); }

  // The selected rows as tab-separated text with a header line, in the order shown, the shown
  // columns only.
  QString SelectedRowsText() const;
  void CopySelectedRows();
  // The menu of a column's header: the sort, hiding this column, every column; and the table's
  // context menu: the current column's menu, then copying.
  std::unique_ptr<QMenu> ColumnMenu(int column);
  std::unique_ptr<QMenu> TableMenu();
  // "書き出し": the save dialog, then the findings shown in the format of the type chosen.
  void WriteShownFindings();

  const TableModel& Model() const { return model_; }
  TableSortFilterProxy& Shown() { return proxy_; }
  FrozenTableView* View() const { return view_; }
  TableWindowParts& Parts() const { return *parts_; }
  QLabel* CountsLabel() const { return counts_; }
  QCheckBox* LevelBox(FindingLevel level) const { return levels_[static_cast<int>(level)]; }
  QLineEdit* FilterEdit() const { return filterBar_->Edit(); }
  QComboBox* ScopeBox() const;
  QLabel* CountLabel() const;
  QPushButton* ColumnsButton() const;
  QPushButton* ExportButton() const { return exportButton_; }

 signals:
  // The player chose a finding of unit-list entry `unit`.
  void UnitChosen(std::int32_t unit);
  // The player chose a finding of "warm.dat"'s line `lineNumber` (1 for the first): moved onto
  // it (`open` false), or opened it with Enter or a double click (`open` true).
  void WeaponLineChosen(std::int32_t lineNumber, bool open);

 private:
  void Refilter();
  void UpdateCounts();
  void OnCurrentRowChanged(const QModelIndex& current);
  void OnActivated(const QModelIndex& index);

  std::shared_ptr<const DataSetDocument> document_;
  std::vector<Finding> findings_;
  TableModel model_;
  TableSortFilterProxy proxy_;
  std::unique_ptr<TableWindowParts> parts_;
  FrozenTableView* view_ = nullptr;
  QLabel* counts_ = nullptr;
  std::array<QCheckBox*, 3> levels_{};
  TableFilterBar* filterBar_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  bool following_ = false;  // set while the program moves the current row
  bool widthsSet_ = false;
};

}  // namespace qb
