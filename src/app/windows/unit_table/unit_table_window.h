#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/windows/parts/table_columns_menu.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_model.h"
#include "app/windows/parts/table_sort_filter_proxy.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace qb {

class DataSetDocument;
class FrozenTableView;
class TableMarksBar;
struct TableWindowParts;

// "ユニット一覧": every unit of a document in one sortable, filterable table. A top-level window
// of `owner` (the main window, whose modal loop then leaves it usable); it holds the document it
// shows and says which unit the player chose in it (UnitChosen), and is told which unit the
// sheet shows (FollowUnit).
class UnitTableWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows `document`, the row of unit-list entry `currentUnit` current.
  UnitTableWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document,
                  std::int32_t currentUnit);
  // The same with the values of `document` made beforehand (Values), which it then shares.
  UnitTableWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document,
                  std::int32_t currentUnit, std::shared_ptr<TableModel::Store> values);
  // The table's values of `document`, every unit read: on any thread, the document only read.
  static std::shared_ptr<TableModel::Store> Values(const DataSetDocument& document);
  ~UnitTableWindow() override;

  // Shows `document` instead, keeping the sort, the filter and the shown columns.
  void ShowDocument(std::shared_ptr<const DataSetDocument> document, std::int32_t currentUnit);
  // The same with the values of `document` made beforehand (null: found or made here).
  void ShowDocument(std::shared_ptr<const DataSetDocument> document, std::int32_t currentUnit,
                    std::shared_ptr<TableModel::Store> values);
  const DataSetDocument& Document() const { return *document_; }
  // Makes the row of unit-list entry `unit` current (the sheet chose it).
  void FollowUnit(std::int32_t unit);

  // A header click on `column`: ascending, then descending, then list order again.
  void ClickHeader(int column);
  // Column -1 is list order.
  void SortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);

  void SetColumnShown(int column, bool shown);
  bool IsColumnShown(int column) const;
  // Every column of TableColumns() whose group is `group`.
  void SetGroupShown(const QString& group, bool shown);

  // The menu of a column's header, for the pointer and the keyboard: the sort, hiding this
  // column, and every group and column to show or hide.
  std::unique_ptr<QMenu> ColumnMenu(int column);
  // The table's own context menu: what the receivers of CellMenuOpening put at its top, the
  // current column's menu, then copying and the comparison.
  std::unique_ptr<QMenu> TableMenu();

  // The selected units, in the order shown.
  std::vector<int> SelectedUnits() const;
  bool CanCompare() const;
  // The selected rows as tab-separated text with a header line, the shown columns only.
  QString SelectedRowsText() const;
  void CopySelectedRows();
  // "書き出し": the save dialog, then the shown rows and columns in the format of the type
  // chosen.
  void WriteShownTable();

  // The shown columns, ascending; the units shown, in their order.
  std::vector<std::size_t> ShownColumns() const;
  std::vector<int> ShownUnits() const;

  // The units' values, in list order; the rows shown (sorted and filtered) map to them.
  const TableModel& Model() const { return model_; }
  TableSortFilterProxy& Shown() { return proxy_; }
  const TableSortFilterProxy& Shown() const { return proxy_; }
  // The unit of a row shown (-1 for none), and the row of a unit (-1 when filtered out).
  int UnitAt(int row) const { return proxy_.SourceRow(row); }
  int RowOf(int unit) const { return proxy_.RowOf(unit); }
  FrozenTableView* MainView() const { return view_; }
  TableWindowParts& Parts() const { return *parts_; }
  // The marks of the changes from a set before, and what the window offers for them.
  TableMarksBar& MarksBar() const { return *marksBar_; }
  QTableView* FrozenView() const;
  QLineEdit* FilterEdit() const { return filterBar_->Edit(); }
  QComboBox* ScopeBox() const { return filterBar_->Scope(); }
  QLabel* CountLabel() const { return filterBar_->Count(); }
  QPushButton* ColumnsButton() const { return columnsButton_; }
  QPushButton* CompareButton() const { return compareButton_; }
  QPushButton* ExportButton() const { return exportButton_; }

 signals:
  // The player made the row of unit-list entry `unit` current.
  void UnitChosen(std::int32_t unit);
  void CompareRequested();
  void CompareAvailabilityChanged(bool available);
  // The context menu of the current cell, of `unit` in `column`, is being made: a receiver may
  // insert items at its top (connected directly, before the menu opens).
  void CellMenuOpening(QMenu* menu, int unit, int column);

 private:
  void ApplyFilter();
  void UpdateCount();
  void UpdateButtons();
  void Resort(const std::function<void()>& sort);
  void UpdateSortIndicator();
  void SetInitialWidths();
  void ShowHeaderMenu(QTableView* view, const QPoint& position);
  void ShowTableMenu(const QPoint& position);
  void OnCurrentRowChanged(const QModelIndex& current);
  // Runs `change` of the shown rows, then selects the units that were selected and still show,
  // and makes the unit on the sheet current, without telling the sheet.
  template <class Change>
  void KeepingSelection(Change change);
  // The current cell in `column`, or in the current cell's column for -1.
  void SelectUnits(const std::vector<int>& units, int current, int column = -1);

  std::shared_ptr<const DataSetDocument> document_;
  std::int32_t currentUnit_ = 0;  // the unit the sheet shows
  TableModel model_;
  TableSortFilterProxy proxy_;
  std::unique_ptr<TableWindowParts> parts_;
  TableMarksBar* marksBar_ = nullptr;
  FrozenTableView* view_ = nullptr;
  TableFilterBar* filterBar_ = nullptr;
  TableColumnsMenu* columns_ = nullptr;
  QPushButton* columnsButton_ = nullptr;
  QPushButton* compareButton_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  bool following_ = false;  // set while the program moves the current row
  bool widthsSet_ = false;
};

}  // namespace qb
